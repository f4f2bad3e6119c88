/*
 * Draws the game's own full-screen advertisement, a card showing one of the store's balls with its
 * price, whenever the ad network's panel covers the screen. Create builds the widgets once,
 * hidden, on a canvas that outlives scene changes. From then on Update reads the network's panel
 * every frame and copies its state into them: visibility, kind, countdown and close button. The
 * timing and the closing stay with the network, and the button only passes the tap on to it. Each
 * new advertisement moves on to the next ball in the price table.
 */
#include "app/ad_panel_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "localisation/strings.h"
#include "platform/adsdk/ad_network.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "scenes/ball_pictures.h"
#include "scenes/game_icons.h"
#include "scenes/scene_kit.h"
#include "scenes/store_prices.h"

namespace torre {
namespace {

constexpr platform::Color kPage{0.06f, 0.07f, 0.1f, 0.96f};
constexpr platform::Color kCard{0.14f, 0.16f, 0.24f, 1};
constexpr platform::Color kMuted{0.7f, 0.73f, 0.8f, 1};  // the ad's kind, quieter than the card's headline
constexpr platform::Color kSpotlight{0.22f, 0.25f, 0.36f, 1};

}  // namespace

AdPanelView* AdPanelView::Create() {
  // Must come before the disc and star sprites are named below.
  game_icons::Register();
  platform::GameObject* root = platform::CreateUIObject("AdPanel");
  root->AddComponent<platform::Canvas>()->sortingOrder = 100;  // over every screen of the game
  platform::DontDestroyOnLoad(root);
  auto* view = root->AddComponent<AdPanelView>();
  // Far larger than the card and centred, so the backdrop reaches past the screen's edges at any
  // aspect ratio.
  platform::Image* page = kit::Panel("pagina", root->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 4000}, kPage);
  view->page_ = page->gameObject();
  platform::Image* card = kit::Panel("tarjeta", page->transform(), {0.5f, 0.5f}, {0, 0}, {800, 1080}, kCard);
  platform::Transform& face = card->transform();
  view->kind_ = kit::Label("tipo", face, {0.5f, 1}, {0, -60}, {740, 60}, 40, kMuted);
  view->headline_ = kit::Label("titular", face, {0.5f, 1}, {0, -150}, {740, 100}, 72, kit::kInk, "", true);
  // Made before the picture so that it lies behind it: on the same centre, 500 against 420 leaves
  // a 40-unit rim.
  platform::Image* spotlight = kit::Panel("foco", face, {0.5f, 0.5f}, {0, 60}, {500, 500}, kSpotlight);
  spotlight->sprite = game_icons::kDisc;
  view->picture_ = kit::Panel("imagen", face, {0.5f, 0.5f}, {0, 60}, {420, 420}, platform::Color::white());
  kit::Panel("estrella", face, {0.5f, 0}, {-80, 250}, {90, 90}, kit::kGold)->sprite = game_icons::kStar;
  view->price_ = kit::Label("precio", face, {0.5f, 0}, {60, 250}, {200, 100}, 80, kit::kGold, "", true);
  // Left-aligned so the number starts beside the star however many digits it has.
  view->price_->alignment = platform::TextAnchor::MiddleLeft;
  view->countdown_ = kit::Label("cuenta", face, {0.5f, 0}, {0, 110}, {740, 100}, 56, kit::kInk, "", true);
  // On the canvas itself (not the page), so its anchors are the screen's corner.
  view->close_ = kit::Button("cerrar", root->transform(), {0, 0}, {0, 0}, {140, 140}, {1, 1, 1, 0.2f}, "X");
  view->closeMark_ = view->close_->gameObject()->GetComponentInChildren<platform::Text>();
  // Looks the network up at the tap and captures nothing, so it does not depend on the network
  // that was current at creation.
  view->close_->onClick.AddListener([] {
    if (platform::AdNetwork* ads = platform::AdNetwork::Current()) ads->panel().Close();
  });
  // Only the page and the button are hidden. The root stays active, because Update runs on it and
  // has to bring them back.
  page->gameObject()->SetActive(false);
  view->close_->gameObject()->SetActive(false);
  view->ballIndex_ = std::size(store_prices::kBalls) - 1;  // the first ad shows the first ball
  return view;
}

std::string_view AdPanelView::ball() const {
  return store_prices::kBalls[ballIndex_].ball;
}

void AdPanelView::ShowNextBall() {
  // Wraps to the first ball after the last. The table must not be empty: both this remainder and
  // the starting index need at least one entry.
  ballIndex_ = (ballIndex_ + 1) % std::size(store_prices::kBalls);
  const store_prices::BallPrice& shown = store_prices::kBalls[ballIndex_];
  if (platform::Image* picture = picture_.get()) {
    picture->sprite = BallPictureName(shown.ball);
    // Drawn once a run where a GL backend draws; none yet leaves the spotlight bare.
    picture->SetEnabled(platform::UISprites::Find(picture->sprite) != nullptr);
  }
  if (price_) price_->text = std::to_string(shown.stars);
}

void AdPanelView::Update() {
  platform::AdNetwork* ads = platform::AdNetwork::Current();
  const bool covering = ads && ads->panel().covering();
  // Only the change from uncovered to covered counts, so the ball moves on once per advertisement
  // and not once per frame.
  if (covering && !covering_) ShowNextBall();
  covering_ = covering;
  if (page_) page_->SetActive(covering);
  // The button hangs from the root, not the page, so hiding the page does not hide it.
  if (close_) close_->gameObject()->SetActive(covering);
  // Below this point `ads` is not null, since covering requires it.
  if (!covering) return;
  const platform::FullScreenAdPanel& panel = ads->panel();
  const bool rewarded = panel.format() == platform::AdFormat::Rewarded;
  if (kind_) kind_->text = rewarded ? Strings::AD_UI_REWARDED : Strings::AD_UI_ADVERTISEMENT;
  if (headline_) headline_->text = Strings::AD_UI_IN_THE_STORE;
  // The seconds the close button waits for, or that it works now.
  if (countdown_) {
    // Rounded up, so 4.2 s reads 5 and 0.3 s still reads 1; 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, panel.secondsLeft())));
    countdown_->text = panel.closeEnabled() ? Strings::AD_UI_CLOSE_WHEN_READY : std::to_string(seconds);
  }
  if (platform::Button* close = close_.get()) {
    close->SetInteractable(panel.closeEnabled());
    if (platform::Text* mark = closeMark_.get()) mark->SetColor({1, 1, 1, panel.closeEnabled() ? 1.0f : 0.3f});
    // The button sits where the network says its close button is (screen pixels).
    const platform::AdRect area = panel.closeButtonRect();
    // Canvas units are screen pixels divided by the scale: at 1.5, an x of 30 and a width of 150
    // become 20 and 100. The floor avoids dividing by a zero scale.
    const float scale = std::max(gameObject()->GetComponent<platform::Canvas>()->scaleFactor(), 1e-3f);
    auto* rect = close->gameObject()->GetComponent<platform::RectTransform>();
    rect->SetValues(
        {{0, 0}, {0, 0}, {0, 0}, {area.x / scale, area.y / scale}, {area.width / scale, area.height / scale}});
  }
}

}  // namespace torre
