/*
 * Builds the whole star store on its own canvas, hidden, and connects its widgets to the store's
 * controllers. BuildStoreScreen makes the StoreController first, because the section builders fill
 * its fields as they go; the balls and skills sections come next, then the tabs that need both
 * roots, and the more-stars panel last. Widgets that other code writes to are collected in
 * StoreScreens, which is returned by value. The balls themselves are not built here but by the
 * buildItems callback. The game manager's menuUI and hudUI must already exist.
 */
#include "scenes/store_screen.h"

#include <string>

#include "ball/player_animation.h"
#include "game/game_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "scenes/achievements_icons.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/skills_bar.h"
#include "scenes/store_icons.h"
#include "scenes/store_prices.h"
#include "store/ball_catalogue.h"
#include "store/more_stars_button_controller.h"
#include "store/skill_about_texts.h"
#include "store/store_controller.h"
#include "store/store_page_dots_controller.h"
#include "store/store_scroll_rect_snap.h"
#include "store/store_sections_controller.h"

namespace torre {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.11f, 0.97f};
constexpr Color kCard{0.12f, 0.14f, 0.24f, 1};
using kit::kInk;
constexpr Color kCaption{1, 1, 1, 0.72f};
using kit::kAccent;
using kit::kGold;
constexpr Color kKnob{1, 1, 1, 0.1f};
using kit::kShade;
constexpr Color kClear{0, 0, 0, 0};

constexpr float kPageWidth = 1000;  // also the spacing of the pages on the strip
constexpr float kItemSize = 300;
// A step of 320 leaves 20 units between items of 300. Three columns span 940 and so fit in the
// page's 1000.
constexpr float kItemStep = 320;
constexpr int kPages = 5;
// Together with kPages this makes 45 items, so the catalogue needs at least that many entries.
constexpr int kPerPage = 9;
// One name per page, in the order the catalogue groups its balls, nine at a time.
constexpr const char* kPageNames[kPages] = {"Shapes", "Fruits", "Objects", "Emojis", "Planetas"};

platform::Image* Icon(const std::string& name, platform::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                      float size, const std::string& sprite, const Color& color) {
  platform::Image* icon = kit::Panel(name, parent, anchor, offset, {size, size}, color);
  icon->sprite = sprite;
  // Pictures and marks lie over buttons here and must not take their presses.
  icon->raycastTarget = false;
  return icon;
}

// The message line fades in, holds and fades out; "reset" starts a showing message over.
std::shared_ptr<const platform::AnimatorController> InfoTextController() {
  // Built on the first call and shared after that. It holds only the states and their rules; each
  // Animator that uses it is a component of its own.
  static const auto controller = [] {
    auto show = std::make_shared<platform::AnimationClip>("InfoTextAnimate", platform::WrapMode::Once);
    // Opaque after 0.15 s, held until 1.9 s and gone at 2.3 s.
    show->SetCurve("", platform::AnimatedProperty::ColorA,
                   platform::AnimationCurve::Linear({{0, 0}, {0.15f, 1}, {1.9f, 1}, {2.3f, 0}}));
    auto idle = std::make_shared<platform::AnimationClip>("InfoTextIdle", platform::WrapMode::ClampForever);
    // Idle is a flat zero rather than an empty clip, so the message stays invisible between
    // showings although its label is built opaque.
    idle->SetCurve("", platform::AnimatedProperty::ColorA, platform::AnimationCurve::Linear({{0, 0}, {1, 0}}));
    auto c = std::make_shared<platform::AnimatorController>("InfoText");
    c->AddParameter("animate", platform::AnimatorParameterType::Trigger);
    c->AddParameter("reset", platform::AnimatorParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Show", show);
    c->AddTransition("Idle", "Show").If("animate");
    // Show has no way back into itself, so a restart passes through Idle: "reset" leaves Show, and
    // "animate" then enters it again from the beginning.
    c->AddTransition("Show", "Idle").If("reset");
    // Without a reset, the clip's end brings the line back to Idle by itself.
    c->AddTransition("Show", "Idle").ExitTime();
    return c;
  }();
  return controller;
}

// One item: a button over the frame, the ball's picture, the lock with the price, and
// the selected marker. A picture nobody registered draws nothing.
GameObject* BuildItem(const BallCatalogueEntry& ball, platform::Transform& page, glm::vec2 offset) {
  // The clear image draws nothing but covers the full 300 units, so a press anywhere on the item
  // reaches its button.
  platform::Image* face =
      kit::Panel(std::string(ball.name), page, {0.5f, 0.5f}, offset, {kItemSize, kItemSize}, kClear);
  GameObject* item = face->gameObject();
  item->AddComponent<platform::Button>()->targetGraphic = face;
  platform::Transform& t = item->transform();
  kit::Panel("marco", t, {0.5f, 0.5f}, {0, 0}, {kItemSize, kItemSize}, {0, 0, 0, 0.4f})->raycastTarget = false;
  const std::string sprite = "ball_" + std::string(ball.name);
  platform::Image* picture = Icon("imagen", t, {0.5f, 0.5f}, {0, 14}, 220, sprite, kInk);
  // Decided when the item is built, so the ball sprites have to be registered before that; one
  // registered later would stay hidden.
  picture->SetEnabled(platform::UISprites::Find(sprite) != nullptr);
  // The price, the star and the padlock hang from one object, so the locked look can be switched
  // off as a whole. The selected marker below is grouped the same way.
  GameObject* lock = kit::Rect("candado", t, {0.5f, 0.5f}, {0, 0}, {kItemSize, kItemSize});
  platform::Text* price = kit::Label("precio", lock->transform(), {0.5f, 0}, {20, 42}, {200, 64}, 46, kGold,
                                     std::to_string(store_prices::PriceOf(ball.name)), true);
  price->alignment = TextAnchor::MiddleCenter;
  Icon("estrella", lock->transform(), {0.5f, 0}, {-70, 42}, 48, game_icons::kStar, kGold);
  Icon("icono", lock->transform(), {1, 1}, {-42, -42}, 56, store_icons::kLock, kCaption);
  GameObject* marker = kit::Rect("seleccionada", t, {0.5f, 0.5f}, {0, 0}, {kItemSize, kItemSize});
  Icon("tick", marker->transform(), {1, 1}, {-44, -44}, 64, achievements_icons::kTick, kAccent);
  // Items start unselected; the lock, in contrast, starts visible.
  marker->SetActive(false);
  return item;
}

// What BuildStoreScreen needs from the balls section to finish the wiring. The objects belong to
// the scene.
struct BallsSection {
  GameObject* root = nullptr;
  StoreScrollRectSnap* snap = nullptr;
  platform::Button *prev = nullptr, *next = nullptr;
};

// The strip of pages in a masked view the finger drags, the page title, the dots and
// the page buttons.
BallsSection BuildBallsSection(platform::Transform& screen, StoreController& store) {
  BallsSection s;
  s.root = kit::Fill("sectionBalls", screen);
  platform::Transform& section = s.root->transform();
  platform::Text* title = kit::Label("pageText", section, {0.5f, 0.5f}, {0, 485}, {900, 80}, 50, kCaption, "", true);
  title->alignment = TextAnchor::MiddleCenter;

  GameObject* view = kit::Rect("storeScroll", section, {0.5f, 0.5f}, {0, -20}, {kPageWidth, kPageWidth});
  // The clear image gives the view a surface that catches drags, also in the gaps between items.
  view->AddComponent<platform::Image>()->SetColor(kClear);
  view->AddComponent<platform::RectMask2D>();
  // The strip is only one page wide; the other pages are placed outside its rect and are cut off
  // by the view's mask until the strip moves.
  GameObject* strip = kit::Rect("panel", view->transform(), {0.5f, 0.5f}, {0, 0}, {kPageWidth, kPageWidth});
  auto* scroll = view->AddComponent<platform::ScrollRect>();
  scroll->content = strip->GetComponent<platform::RectTransform>();
  scroll->vertical = false;
  // The snap script decides where the strip comes to rest, so the scroll view adds neither limits
  // nor inertia that would work against it.
  scroll->movementType = platform::ScrollRect::MovementType::Unrestricted;
  scroll->inertia = false;
  // A fixed mark in the middle of the view, outside the strip, so it stays put while the pages
  // pass.
  GameObject* center = kit::Rect("center", view->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1});

  s.snap = view->AddComponent<StoreScrollRectSnap>();
  s.snap->sc = &store;
  s.snap->panel = strip->GetComponent<platform::RectTransform>();
  s.snap->center = center->GetComponent<platform::RectTransform>();
  s.snap->lerpEase = 10;
  s.snap->pageText = title;
  // The scroll view reports each phase of the drag to the snap script, which sits on the same
  // object, so the plain pointer in the listeners is enough.
  scroll->onBeginDrag.AddListener([snap = s.snap](const platform::PointerEventData& e) { snap->StartDrag(e); });
  scroll->onDrag.AddListener([snap = s.snap](const platform::PointerEventData& e) { snap->Dragging(e); });
  scroll->onEndDrag.AddListener([snap = s.snap](const platform::PointerEventData& e) { snap->EndDrag(e); });

  auto* dots = view->AddComponent<StorePageDotsController>();
  dots->alphaActivado = 100;
  dots->alphaDesactivado = 35;
  s.snap->spdc = dots;
  // Kept as a callback so that the 45 items are made when the store runs it, not while the scene
  // is built. Each run appends pages and items, so a second run would add them all again.
  store.buildItems = [store = &store, strip = platform::Ref(strip), snap = platform::Ref(s.snap)] {
    // The strip and the snap script may be gone by the time this runs, so both are held as checked
    // references and a missing one ends the work.
    if (!strip || !snap) return;
    const auto& catalogue = BallCatalogue();
    for (int p = 0; p < kPages; ++p) {
      // Pages stand side by side: page 0 is centred, page 2 lies at x 2000, and moving the strip
      // to -2000 brings it into view.
      GameObject* page = kit::Rect(kPageNames[p], strip->transform(), {0.5f, 0.5f},
                                   {kPageWidth * static_cast<float>(p), 0}, {kPageWidth, kPageWidth});
      snap->pages.push_back(page);
      for (int i = 0; i < kPerPage; ++i) {
        // Row by row from the top left: item 0 is at (-320, 320), item 5 at (320, 0) and item 8 at
        // (320, -320).
        const glm::vec2 at{kItemStep * static_cast<float>(i % 3 - 1), kItemStep * static_cast<float>(1 - i / 3)};
        // The flat index p * 9 + i runs through the catalogue in order, so an item's place in the
        // store's list equals its place in the catalogue: page 2, item 4 is entry 22.
        store->items.push_back(BuildItem(catalogue[static_cast<std::size_t>(p * kPerPage + i)], page->transform(), at));
      }
    }
  };
  // The dots belong to the section, not the view, so they neither scroll nor get masked.
  // Subtracting 2 centres five of them, from -112 to 112; another page count needs another middle.
  for (int p = 0; p < kPages; ++p) {
    dots->dots.push_back(
        Icon("dot", section, {0.5f, 0.5f}, {(static_cast<float>(p) - 2) * 56, -575}, 30, store_icons::kDot, kInk));
  }
  // The arrows stand at -330 and 330, which leaves the row of dots free between them. Their
  // listeners are added in BuildStoreScreen.
  s.prev = kit::Button("prevPageBtn", section, {0.5f, 0.5f}, {-330, -575}, {120, 120}, kKnob, "");
  Icon("icono", s.prev->transform(), {0.5f, 0.5f}, {0, 0}, 80, store_icons::kPrev, kInk);
  s.next = kit::Button("nextPageBtn", section, {0.5f, 0.5f}, {330, -575}, {120, 120}, kKnob, "");
  Icon("icono", s.next->transform(), {0.5f, 0.5f}, {0, 0}, 80, store_icons::kNext, kInk);
  return s;
}

// One skill's card: its icon and name, what the player owns, the buy button with the
// price, and across the foot of the card what the skill does. Returns that last line.
platform::Text* BuildSkillCard(platform::Transform& section, float y, const std::string& icon, int price,
                               platform::Ref<platform::Text>& name, platform::Ref<platform::Text>& youHave,
                               platform::Ref<platform::Text>& priceText, platform::Ref<platform::Button>& buy) {
  // Cards are 380 high and centred at 260 and -160, so they span 70 to 450 and -350 to 30, with 40
  // units between them.
  platform::Image* card = kit::Panel("skill", section, {0.5f, 0.5f}, {0, y}, {920, 380}, kCard);
  card->raycastTarget = false;
  platform::Transform& c = card->transform();
  Icon("icono", c, {0, 0.5f}, {150, 40}, 200, icon, kAccent);
  // Measured from the card's left edge: the icon ends at 250 and this text starts at 290.
  platform::Text* label = kit::Label("nombre", c, {0, 0.5f}, {470, 100}, {360, 100}, 60, kInk, "", true);
  label->alignment = TextAnchor::MiddleLeft;
  // The reference parameters write straight into the caller's StoreScreens and StoreController
  // fields, so a card needs no struct of its own.
  name = label;
  platform::Text* owned = kit::Label("tienes", c, {0, 0.5f}, {470, 0}, {360, 80}, 44, kCaption);
  owned->alignment = TextAnchor::MiddleLeft;
  youHave = owned;
  platform::Button* button = kit::Button("comprar", c, {1, 0.5f}, {-150, 40}, {240, 150}, kAccent, "");
  Icon("estrella", button->transform(), {0.5f, 0.5f}, {-60, 0}, 56, game_icons::kStar, kInk);
  // The label takes its number from the same price constant that BuildSkillsSection passes in, so
  // the table stays the one source of the shown price.
  platform::Text* cost = kit::Label("precio", button->transform(), {0.5f, 0.5f}, {30, 0}, {140, 100}, 52, kInk,
                                    std::to_string(price), true);
  cost->alignment = TextAnchor::MiddleCenter;
  priceText = cost;
  buy = button;
  platform::Text* about = kit::Label("descripcion", c, {0.5f, 0.5f}, {0, -125}, {860, 100}, 42, kInk);
  about->bestFit = true;
  return about;
}

// Fills both controllers' skill fields through BuildSkillCard and keeps the two description lines
// in a component on the section's root. The names and descriptions are left blank here.
GameObject* BuildSkillsSection(platform::Transform& screen, StoreScreens& screens, StoreController& store) {
  GameObject* root = kit::Fill("sectionSkills", screen);
  auto* about = root->AddComponent<SkillAboutTexts>();
  about->boost =
      BuildSkillCard(root->transform(), 260, store_icons::kBolt, store_prices::kSkillBoost, screens.storeSkillBoostUI,
                     store.skillsBoostYouHave, store.skillsBoostPrice, store.skillsBoostBtn);
  about->shield = BuildSkillCard(root->transform(), -160, store_icons::kShield, store_prices::kSkillShield,
                                 screens.storeSkillShieldUI, store.skillsShieldYouHave, store.skillsShieldPrice,
                                 store.skillsShieldBtn);
  return root;
}

// The two tabs and the indicator under them, placed by the flexible widths either side.
StoreSectionsController* BuildTabs(GameObject& screen, GameManager& gm, StoreScreens& screens, GameObject& balls,
                                   GameObject& skills) {
  platform::Transform& top = screen.transform();
  platform::Button* ballsTab = kit::Button("tabBolas", top, {0.5f, 1}, {-245, -330}, {480, 120}, kKnob, "");
  platform::Button* skillsTab = kit::Button("tabSkills", top, {0.5f, 1}, {245, -330}, {480, 120}, kKnob, "");
  screens.storeSectionBallsUI =
      kit::Label("texto", ballsTab->transform(), {0.5f, 0.5f}, {0, 0}, {460, 110}, 50, kInk, "", true);
  screens.storeSectionSkillsUI =
      kit::Label("texto", skillsTab->transform(), {0.5f, 0.5f}, {0, 0}, {460, 110}, 50, kInk, "", true);
  // The row spans -485 to 485, the outer edges of the two tabs, so half of it lies under each.
  GameObject* row = kit::Rect("indicador", top, {0.5f, 1}, {0, -400}, {970, 10});
  auto* layout = row->AddComponent<platform::HorizontalLayoutGroup>();
  // Forced expansion would give the left filler a share as well, although its width is meant to be
  // 0.
  layout->childForceExpandWidth = false;
  auto* sections = screen.AddComponent<StoreSectionsController>();
  const auto filler = [&](const char* name, float width) {
    auto* element = platform::CreateUIObject(name, &row->transform())->AddComponent<platform::LayoutElement>();
    element->flexibleWidth = width;
    return element;
  };
  // Children are laid out in the order they are made: left filler, bar, right filler. Shares of 0,
  // 0.5 and 0.5 put the bar on the left 485 units, under the balls tab; moving the right filler's
  // share to the left one takes it under the skills tab.
  sections->fillerIzq = filler("fillerIzq", 0);
  platform::GameObject* bar = platform::CreateUIObject("barra", &row->transform());
  bar->AddComponent<platform::Image>()->SetColor(kAccent);
  bar->AddComponent<platform::LayoutElement>()->flexibleWidth = 0.5f;
  sections->fillerDer = filler("fillerDer", 0.5f);
  sections->gm = &gm;
  sections->damp = 12;
  // The controller gets both section roots, which is why the sections must be built before the
  // tabs. Neither is hidden here.
  sections->sectionBalls = &balls;
  sections->sectionSkills = &skills;
  ballsTab->onClick.AddListener([sections] { sections->MostrarBolas(); });
  skillsTab->onClick.AddListener([sections] { sections->MostrarSkills(); });
  return sections;
}

// The more-stars button (its content, or the countdown after the day's last reward),
// the wait text in its place, and the confirmation panel over the whole store (built
// last, so it draws on top, and inside the store, so closing the store closes it too).
void BuildMoreStars(platform::Transform& screen, GameManager& gm, StoreScreens& screens, StoreController& store) {
  platform::Button* button = kit::Button("botonMoreStarsUI", screen, {0.5f, 0}, {0, 170}, {620, 150}, kAccent, "");
  // The button's normal content has its own parent, with the countdown beside it, so the two can
  // be swapped by switching one off and the other on.
  GameObject* content = kit::Fill("container", button->transform());
  Icon("anuncio", content->transform(), {0, 0.5f}, {80, 0}, 80, store_icons::kPlay, kInk);
  store.moreStarsAmountText =
      kit::Label("moreStarsAmountText", content->transform(), {0.5f, 0.5f}, {-30, 0}, {200, 110}, 66, kInk, "", true);
  Icon("estrella", content->transform(), {0.5f, 0.5f}, {90, 0}, 70, game_icons::kStar, kGold);
  screens.storeMoreStarsCallsCountUI =
      kit::Label("storeMoreStarsCallsCountUI", content->transform(), {1, 0.5f}, {-80, 0}, {130, 90}, 44, kInk);
  platform::Text* countdown =
      kit::Label("countdown", button->transform(), {0.5f, 0.5f}, {0, 0}, {560, 130}, 64, kInk, "", true);
  countdown->gameObject()->SetActive(false);
  // The timer sits on the button and not on the countdown, which starts inactive, so hiding the
  // text does not stop the script.
  auto* timer = button->gameObject()->AddComponent<MoreStarsButtonController>();
  timer->gm = &gm;
  timer->container = content;
  timer->countdown = countdown;
  screens.botonMoreStarsUI = button;
  // Same anchor and offset as the button, so one can stand in for the other without the layout
  // moving.
  screens.storeMoreStarsPleaseWaitUI =
      kit::Label("storeMoreStarsPleaseWaitUI", screen, {0.5f, 0}, {0, 170}, {900, 110}, 50, kInk);

  // Larger than the 1080 x 1920 reference screen, so the shade also covers other shapes of screen.
  // It stays a raycast target, which keeps presses from reaching the store under the question.
  platform::Image* dim = kit::Panel("youSureRewardedUI", screen, {0.5f, 0.5f}, {0, 0}, {2400, 2400}, kShade);
  platform::Image* box = kit::Panel("caja", dim->transform(), {0.5f, 0.5f}, {0, 0}, {900, 560}, kCard);
  screens.youSureRewarded_TextUI =
      kit::Label("youSureRewarded_TextUI", box->transform(), {0.5f, 1}, {0, -160}, {800, 240}, 52, kInk);
  screens.botonMoreStars_OkUI =
      kit::Button("botonMoreStars_OkUI", box->transform(), {0.5f, 0}, {190, 120}, {320, 140}, kAccent, "OK");
  screens.botonMoreStars_CancelUI =
      kit::Button("botonMoreStars_CancelUI", box->transform(), {0.5f, 0}, {-190, 120}, {320, 140}, kKnob, "X");
  screens.youSureRewardedUI = dim->gameObject();
  dim->gameObject()->SetActive(false);
}

}  // namespace

StoreScreens BuildStoreScreen(GameManager& gm, GameObject& ball, GameObject& playerForma, PlayerAnimation& look,
                              SettingsManager& sm) {
  StoreScreens screens;
  // The icon sets are registered first, so the names given to images below already stand for
  // sprites.
  game_icons::Register();
  achievements_icons::Register();
  store_icons::Register();
  GameObject* canvas = platform::CreateUIObject("canvas_Store");
  // Sorted above canvases of order 0, so the open store covers them.
  canvas->AddComponent<platform::Canvas>()->sortingOrder = 1;
  GameObject* screen = kit::Fill("starStoreUI", canvas->transform());
  screen->AddComponent<platform::Image>()->SetColor(kBackdrop);
  platform::Transform& top = screen->transform();
  // The controller comes before the sections because they write their buttons and labels into it.
  auto* store = screen->AddComponent<StoreController>();
  store->gm = &gm;
  store->pa = &look;
  store->playerForma = &playerForma;
  store->moreStarsAmount = store_prices::kMoreStarsAmount;

  platform::Button* back = kit::Button("botonEstrellasVolverUI", top, {0, 1}, {130, -145}, {150, 150}, kKnob, "");
  Icon("icono", back->transform(), {0.5f, 0.5f}, {0, 0}, 100, achievements_icons::kBack, kInk);
  screens.botonEstrellasVolverUI = back;
  screens.storeTitleUI = kit::Label("storeTitleUI", top, {0.5f, 1}, {-20, -145}, {500, 160}, 62, kInk, "", true);
  platform::Image* balance = kit::Panel("saldo", top, {1, 1}, {-165, -145}, {250, 110}, kKnob);
  balance->raycastTarget = false;
  Icon("estrella", balance->transform(), {0, 0.5f}, {55, 0}, 70, game_icons::kStar, kGold);
  platform::Text* stars =
      kit::Label("storeStarTexUI", balance->transform(), {1, 0.5f}, {-80, 0}, {140, 100}, 48, kGold, "", true);
  stars->alignment = TextAnchor::MiddleRight;
  screens.storeStarTexUI = stars;
  // The balance label is shared: the store and the StoreScreens both hold this one text.
  store->starsText = stars;

  const BallsSection balls = BuildBallsSection(top, *store);
  store->ssrn = balls.snap;
  store->prevPageBtn = balls.prev;
  store->nextPageBtn = balls.next;
  // The arrows are children of the screen that carries the controller, so the plain pointer in
  // these listeners does not outlive it in normal teardown.
  balls.prev->onClick.AddListener([store] { store->OnPrevPage(); });
  balls.next->onClick.AddListener([store] { store->OnNextPage(); });
  GameObject* skills = BuildSkillsSection(top, screens, *store);
  StoreSectionsController* sections = BuildTabs(*screen, gm, screens, *balls.root, *skills);

  platform::Text* info = kit::Label("infoText", top, {0.5f, 0}, {0, 290}, {1000, 80}, 46, kGold, "", true);
  // The animator drives the label's alpha from its own object, and the store keeps both: the text
  // to set the message and the animator to show it.
  info->gameObject()->AddComponent<platform::Animator>()->SetController(InfoTextController());
  store->infoText = info;
  store->infoTextAnim = info->gameObject()->GetComponent<platform::Animator>();
  BuildMoreStars(top, gm, screens, *store);
  // Hidden after all parts are in place. The ball items are still missing at this point and come
  // from buildItems.
  screen->SetActive(false);
  screens.starStoreUI = screen;

  // The start screen's store button, with the count of balls bought.
  platform::Button* open =
      kit::Button("botonEstrellasUI", gm.menuUI->transform(), {0.74f, 0.06f}, {0, 0}, {150, 150}, {0, 0, 0, 0.45f}, "");
  Icon("icono", open->transform(), {0.5f, 0.5f}, {0, 14}, 90, store_icons::kBag, kInk);
  screens.progresoTiendaUI =
      kit::Label("progresoTiendaUI", open->transform(), {0.5f, 0}, {0, 26}, {150, 50}, 34, kGold, "", true);
  screens.botonEstrellasUI = open;

  // The skills bar comes last because its buy button needs the tabs' controller and its count
  // labels go into the store. It fills the remaining fields of the screens before they are
  // returned.
  BuildSkillsBar(gm, screens, ball, *sections, *store, sm);
  return screens;
}

}  // namespace torre
