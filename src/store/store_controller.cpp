/*
 * Runs the store screen: ActualizarStore reads ownership, selection and skill counts from
 * PlayerPrefs and paints them onto the models, items and labels, and from then on clicks drive the
 * changes. ShowItem gives an item's button either OnBuy or OnSelect as its listener, and a
 * purchase swaps the first for the second. Selecting a ball swaps the visible model, moves the
 * marker and writes the selection key. Items can be built later than that first fill, so OnEnable
 * paints them itself once they exist. Purchases are paid from Data::estrellas, which is saved
 * after each one.
 */
#include "store/store_controller.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "ball/player_animation.h"
#include "localisation/strings.h"
#include "platform/animation/animator.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/data.h"
#include "store/ball_catalogue.h"
#include "store/store_host.h"
#include "store/store_keys.h"
#include "store/store_scroll_rect_snap.h"

namespace torre {

using platform::GameObject;
using platform::PlayerPrefs;

namespace {

// An item's parts, by position.
constexpr int kFrame = 0;
constexpr int kPicture = 1;
constexpr int kLock = 2;
constexpr int kMarker = 3;

// Only the upper bound is checked: an item with too few children gives nullptr, which the callers
// skip, but the index must not be negative.
GameObject* Part(const GameObject& item, int index) {
  const platform::Transform& t = item.transform();
  return index < t.childCount() ? t.GetChild(index)->gameObject() : nullptr;
}

// Replaces the alpha alone, so the image keeps its tint.
void SetAlpha(platform::Image* image, float alpha) {
  if (!image) return;
  platform::Color c = image->color;
  c.a = alpha;
  image->SetColor(c);
}

void SetShown(GameObject* part, bool shown) {
  if (part) part->SetActive(shown);
}

platform::Button* ButtonOf(const GameObject& item) {
  return item.GetComponent<platform::Button>();
}

}  // namespace

// Trims blanks at both ends before judging the rest: " 50 " gives 50, while "5 0", "-50" and "0"
// give nullopt.
std::optional<int> ParsePrice(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // Digits only: a sign would let a price of "-50" pay the player.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int, such as 99999999999, comes back from from_chars as an error. The
  // last test refuses zero, so nothing can be sold for free.
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

const platform::OperationTable& StoreController::Operations() const {
  static const auto table = platform::MakeOperations<StoreController>({
      {"ActualizarStore", &StoreController::ActualizarStore},
      {"PrepararBotones", &StoreController::PrepararBotones},
      {"OnNextPage", &StoreController::OnNextPage},
      {"OnPrevPage", &StoreController::OnPrevPage},
  });
  return table;
}

// The first enable that finds a builder makes the items and paints them; later enables return at
// once, because the builder is gone by then.
void StoreController::OnEnable() {
  if (!buildItems) return;
  // Taken out and cleared before it is called, so the build cannot run twice even if it causes
  // another enable. The explicit nullptr is needed because a moved-from std::function has an
  // unspecified state.
  const std::function<void()> build = std::move(buildItems);
  buildItems = nullptr;
  build();
  // The loop in ActualizarStore sees only items that already exist, so the ones just built get
  // their look and their click listener here.
  const std::string selected = PlayerPrefs::GetString(store_keys::kSelectedBall);
  for (const auto& item : items) {
    if (item) ShowItem(*item, selected);
  }
}

void StoreController::Start() {
  PrepararBotones();
}

// The default selection and the ball keys are written before the items are painted, because
// ShowItem depends on both. The bought count is added to and the skill listeners are attached
// without a reset, so a second call would count each owned ball twice and make one click buy two
// skills.
void StoreController::ActualizarStore() {
  // A new player's defaults (a key per ball, the skills) reach the disk in one go.
  const PlayerPrefs::Batch together;
  ShowBalance();
  GameObject* models = playerForma.get();
  // The first model is the scene's stand-in; it goes at the end of this frame.
  if (models && models->transform().childCount() > 0) platform::Destroy(models->transform().GetChild(0)->gameObject());

  if (PlayerPrefs::HasKey(store_keys::kSelectedBall)) {
    const std::string selected = PlayerPrefs::GetString(store_keys::kSelectedBall);
    GameObject* shown = nullptr;
    // The name must be in the catalogue and also belong to a model; otherwise shown stays null and
    // the models are left as they are.
    if (models && FindBall(selected)) {
      for (platform::Transform* child : models->transform().children()) {
        if (child->gameObject()->name == selected) shown = child->gameObject();
      }
    }
    if (shown) {
      // The scene starts with the free ball shown: it goes, or both would be drawn.
      // An unknown name keeps it, so the player never plays without a ball.
      for (platform::Transform* child : models->transform().children()) {
        child->gameObject()->SetActive(child->gameObject() == shown);
      }
      if (pa) pa->SetIsBolaEmoji(*shown);
    }
  } else {
    // Without a stored selection the free ball becomes both selected and owned. Its key is written
    // before the counting loop below, which therefore includes it in itemsComprados.
    PlayerPrefs::SetString(store_keys::kSelectedBall, kFreeBall);
    PlayerPrefs::SetInt(store_keys::BallKey(kFreeBall), 1);
    if (models) {
      for (platform::Transform* child : models->transform().children()) {
        if (child->gameObject()->name == kFreeBall) {
          child->gameObject()->SetActive(true);
          break;
        }
      }
    }
  }

  for (const BallCatalogueEntry& ball : BallCatalogue()) {
    const std::string key = store_keys::BallKey(ball.name);
    // A missing key is created as 0, not owned. Only the exact value 1 counts as bought, the same
    // test that ShowItem makes.
    if (!PlayerPrefs::HasKey(key)) {
      PlayerPrefs::SetInt(key, 0);
    } else if (PlayerPrefs::GetInt(key) == 1) {
      ++itemsComprados;
    }
  }
  const std::string selected = PlayerPrefs::GetString(store_keys::kSelectedBall);
  for (const auto& item : items) {
    if (item) ShowItem(*item, selected);
  }
  store_keys::ResetMoreStarsWindowIfOver(platform::Clock::Current().Now());
  ConfigurarClicksBotonesSkills();
  for (const char* skill : {store_keys::kSkillBoost, store_keys::kSkillShield}) {
    if (!PlayerPrefs::HasKey(skill)) PlayerPrefs::SetInt(skill, 0);
  }
  const auto youHave = [](const platform::Ref<platform::Text>& label, const char* key) {
    if (label) label->text = Strings::Format(Strings::STORE_UI_SKILLS_YOU_HAVE, PlayerPrefs::GetInt(key, 0));
  };
  youHave(skillsBoostYouHave, store_keys::kSkillBoost);
  youHave(skillsShieldYouHave, store_keys::kSkillShield);
  if (moreStarsAmountText) moreStarsAmountText->text = "+" + std::to_string(moreStarsAmount);
}

// Attaches a click listener through either branch, so calling it again for the same item would
// make one click act twice. The marker is only switched on here; BolaCompradaSelected is what
// takes it off the other items.
void StoreController::ShowItem(GameObject& item, const std::string& selected) {
  if (PlayerPrefs::GetInt(store_keys::BallKey(item.name), 0) == 1) {
    BolaComprada(item);
  } else {
    BolaNoComprada(item);
  }
  if (item.name == selected) SetShown(Part(item, kMarker), true);
}

// The output is cleared first, so every false return leaves it empty. The answer comes from the
// tag on the model, not from the catalogue, so a selected name with no model gives false.
bool StoreController::BolaSelecionadaEsCustomColor(std::string& nombre) const {
  nombre.clear();
  if (!PlayerPrefs::HasKey(store_keys::kSelectedBall) || !playerForma) return false;
  const std::string selected = PlayerPrefs::GetString(store_keys::kSelectedBall);
  for (const platform::Transform* child : playerForma->transform().children()) {
    const GameObject& model = *child->gameObject();
    if (model.name != selected) continue;
    if (!model.CompareTag(Strings::CUSTOM_COLOR_TAG)) return false;
    nombre = model.name;
    return true;
  }
  return false;
}

std::string StoreController::GetTranslatedObjectName(std::string_view name) {
  const BallCatalogueEntry* ball = FindBall(name);
  return ball ? *ball->displayName : std::string();
}

void StoreController::mostrarInfo(const std::string& text) {
  platform::Animator* anim = infoTextAnim.get();
  // A message still showing starts over.
  if (anim && anim->GetCurrentAnimatorClipName(0) == "InfoTextAnimate") anim->SetTrigger("reset");
  if (infoText) infoText->text = text;
  if (anim) anim->SetTrigger("animate");
}

// Gives the item its owned look and a click that selects. It adds a listener without removing any,
// so an item that was for sale must lose its old one first, as OnBuy does.
void StoreController::BolaComprada(GameObject& go) {
  if (GameObject* picture = Part(go, kPicture)) SetAlpha(picture->GetComponent<platform::Image>(), 1.0f);
  SetShown(Part(go, kLock), false);
  // The listener outlives this call, so it captures a Ref that it can test at click time instead
  // of the reference parameter.
  const platform::Ref<GameObject> item = &go;
  if (platform::Button* button = ButtonOf(go)) {
    button->onClick.AddListener([this, item] {
      if (item) OnSelect(*item);
    });
  }
}

// The locked counterpart of BolaComprada: a half-transparent picture under the lock, and a click
// that tries to buy.
void StoreController::BolaNoComprada(GameObject& go) {
  if (GameObject* picture = Part(go, kPicture)) SetAlpha(picture->GetComponent<platform::Image>(), 0.5f);
  SetShown(Part(go, kLock), true);
  const platform::Ref<GameObject> item = &go;
  if (platform::Button* button = ButtonOf(go)) {
    button->onClick.AddListener([this, item] {
      if (item) OnBuy(*item);
    });
  }
}

// The marker tells whether the ball is already in use. If it is on, or the item has none, the
// click only makes its sound and nothing is written.
void StoreController::OnSelect(GameObject& go) {
  const GameObject* marker = Part(go, kMarker);
  if (marker && !marker->activeSelf()) {
    if (playerForma && playerForma->transform().childCount() > 0) {
      playerForma->transform().GetChild(0)->gameObject()->SetActive(false);
    }
    BolaCompradaSelected(go);
    mostrarInfo(Strings::Format(Strings::STORE_UI_SELECTED, GetTranslatedObjectName(go.name)));
  }
  PlayClick();
}

// Puts the named ball into play everywhere at once: model, colours, item frames, marker and stored
// key. Models and items are matched by name, so an item must be named exactly like its model.
void StoreController::BolaCompradaSelected(GameObject& go) {
  StoreHost* host = HostOf(gm);
  if (playerForma) {
    for (platform::Transform* child : playerForma->transform().children()) {
      GameObject& model = *child->gameObject();
      if (model.name != go.name) {
        model.SetActive(false);
        continue;
      }
      model.SetActive(true);
      // The host is also called for a model without the tag, so that it learns of a change away
      // from a custom-coloured ball.
      if (host) host->CambiarColoresPorCustomColor(model.CompareTag(Strings::CUSTOM_COLOR_TAG) ? model.name : "");
      if (pa) pa->SetIsBolaEmoji(model);
    }
  }
  for (const auto& item : items) {
    if (!item) continue;
    const bool selected = item->name == go.name;
    if (GameObject* frame = Part(*item, kFrame)) {
      // The frame stays black and only its opacity tells the state: 0.75 for the chosen ball, 0.4
      // for the others.
      if (auto* image = frame->GetComponent<platform::Image>()) image->SetColor({0, 0, 0, selected ? 0.75f : 0.4f});
    }
    SetShown(Part(*item, kMarker), selected);
  }
  PlayerPrefs::SetString(store_keys::kSelectedBall, go.name);
}

// The price is read from the label under the lock, so the player is charged what the screen shows.
// A balance equal to the price is enough: 50 stars buy a ball at 50 and leave 0, while 49 only
// bring up the refusal message.
void StoreController::OnBuy(GameObject& go) {
  const GameObject* lock = Part(go, kLock);
  const GameObject* priceLabel = lock ? Part(*lock, 0) : nullptr;
  const platform::Text* priceText = priceLabel ? priceLabel->GetComponent<platform::Text>() : nullptr;
  const std::optional<int> price = priceText ? ParsePrice(priceText->text) : std::nullopt;
  // A price the designer mistyped sells nothing.
  if (!price) return;
  if (Data::estrellas < *price) {
    mostrarInfo(Strings::STORE_UI_CANT_BUY);
  } else {
    PlayerPrefs::SetInt(store_keys::BallKey(go.name), 1);
    platform::Button* button = ButtonOf(go);
    // The buying listener has to go before BolaComprada adds the selecting one; otherwise the
    // Invoke below would reach OnBuy again and charge a second time.
    if (button) button->onClick.RemoveAllListeners();
    BolaComprada(go);
    // Raised before the host is told, so the progress it receives includes this ball.
    ++itemsComprados;
    Data::estrellas -= *price;
    Data::Save();
    ShowBalance();
    if (StoreHost* host = HostOf(gm)) host->MostrarProgresoTienda(itemsComprados, static_cast<int>(kBallCount));
    mostrarInfo(Strings::Format(Strings::STORE_UI_BOUGHT, GetTranslatedObjectName(go.name)));
    // The new ball is selected at once.
    if (button) button->onClick.Invoke();
  }
  PlayClick();
}

// Writes the store's label and the menu's from the same value, so the two agree. Call it after
// changing Data::estrellas, since nothing here watches the balance.
void StoreController::ShowBalance() const {
  if (starsText) starsText->text = std::to_string(Data::estrellas);
  if (StoreHost* host = HostOf(gm)) host->MostrarEstrellasEnMenu(Data::estrellas);
}

void StoreController::PlayClick() const {
  if (StoreHost* host = HostOf(gm)) host->PlayButtonClick();
}

// ---- Page buttons ------------------------------------------------------------

void StoreController::PrepararBotones() {
  if (!ssrn) return;
  // With three pages last is 2, so page 0 enables only the next button, page 1 both and page 2
  // only the previous one. With no pages last is -1 and page 0 disables both.
  const int last = static_cast<int>(ssrn->pages.size()) - 1;
  if (nextPageBtn) nextPageBtn->SetInteractable(ssrn->minPageNum < last);
  if (prevPageBtn) prevPageBtn->SetInteractable(ssrn->minPageNum > 0);
}

void StoreController::OnNextPage() {
  if (ssrn) {
    // NextPage moves the page itself, and its result decides whether the next button stays usable.
    const bool further = ssrn->NextPage(true);
    if (nextPageBtn) nextPageBtn->SetInteractable(further);
    if (prevPageBtn) prevPageBtn->SetInteractable(true);
  }
  PlayClick();
}

void StoreController::OnPrevPage() {
  if (ssrn) {
    // Going back lowers the page number here, so OnPageChange must follow to apply it. The test
    // keeps the number from falling below 0.
    if (ssrn->minPageNum > 0) {
      --ssrn->minPageNum;
      ssrn->OnPageChange();
    }
    if (prevPageBtn) prevPageBtn->SetInteractable(ssrn->minPageNum > 0);
    if (nextPageBtn) nextPageBtn->SetInteractable(true);
  }
  PlayClick();
}

// ---- Skills ------------------------------------------------------------------

void StoreController::ConfigurarClicksBotonesSkills() {
  if (skillsBoostBtn) {
    // The price label is handed over rather than a number, so the price is parsed at each click.
    // These listeners are added, not replaced, so this belongs in the one fill per scene start.
    skillsBoostBtn->onClick.AddListener([this] {
      BuySkill(skillsBoostPrice, store_keys::kSkillBoost, Strings::STORE_UI_SKILL_BOOST, skillsBoostYouHave,
               boostUIAmountText);
    });
  }
  if (skillsShieldBtn) {
    skillsShieldBtn->onClick.AddListener([this] {
      BuySkill(skillsShieldPrice, store_keys::kSkillShield, Strings::STORE_UI_SKILL_SHIELD, skillsShieldYouHave,
               shieldUIAmountText);
    });
  }
}

// Shared by both skills; key says which count grows. An unreadable price ends the click silently,
// while too few stars bring up a message. With 80 stars, a price of 30 and 2 owned, it stores 3,
// leaves 50 stars and updates both the store's label and the one on the skills bar.
void StoreController::BuySkill(const platform::Ref<platform::Text>& price, const char* key,
                               const std::string& skillName, const platform::Ref<platform::Text>& youHave,
                               const platform::Ref<platform::Text>& amount) {
  const std::optional<int> cost = price ? ParsePrice(price->text) : std::nullopt;
  if (!cost) return;
  const std::int32_t had = PlayerPrefs::GetInt(key, 0);
  // At the largest count the store holds one more would be no more: the stars stay.
  if (had == std::numeric_limits<std::int32_t>::max()) {
    PlayClick();
    return;
  }
  if (Data::estrellas < *cost) {
    mostrarInfo(Strings::STORE_UI_CANT_BUY);
  } else {
    // Cannot overflow, because the largest count has already returned above.
    const std::int32_t owned = had + 1;
    PlayerPrefs::SetInt(key, owned);
    if (youHave) youHave->text = Strings::Format(Strings::STORE_UI_SKILLS_YOU_HAVE, owned);
    Data::estrellas -= *cost;
    Data::Save();
    if (amount) amount->text = std::to_string(owned);
    ShowBalance();
    mostrarInfo(Strings::Format(Strings::STORE_UI_BOUGHT, skillName));
  }
  PlayClick();
}

}  // namespace torre
