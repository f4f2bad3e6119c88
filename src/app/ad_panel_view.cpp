/*
 * Shows the ad network's full-screen panel over the game: a dark page with a caption and
 * countdown, and a close button. The view keeps no ad state; each frame it reads the network's
 * panel and copies visibility, text and button placement from it. A tap on the button goes back
 * the other way, asking the panel to close, and the view hides on a later update once the panel
 * stops covering.
 */
#include "app/ad_panel_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/adsdk/ad_network.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_kit.h"

namespace torre {

AdPanelView* AdPanelView::Create() {
  platform::GameObject* root = platform::CreateUIObject("AdPanel");
  root->AddComponent<platform::Canvas>()->sortingOrder = 100;  // over every screen of the game
  platform::DontDestroyOnLoad(root);
  auto* view = root->AddComponent<AdPanelView>();
  platform::Image* page = kit::Panel("pagina", root->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                                     {0.06f, 0.07f, 0.1f, 0.96f});
  view->page_ = page->gameObject();
  view->caption_ = kit::Label("anuncio", page->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 300}, 64,
                              platform::Color::white(), "", true);
  // On the canvas itself (not the page), so its anchors are the screen's corner.
  view->close_ = kit::Button("cerrar", root->transform(), {0, 0}, {0, 0}, {140, 140}, {1, 1, 1, 0.2f}, "X");
  view->closeMark_ = view->close_->gameObject()->GetComponentInChildren<platform::Text>();
  // The network is looked up at the moment of the tap, not captured, because the view outlives
  // scene changes and there may be no network by then.
  view->close_->onClick.AddListener([] {
    if (platform::AdNetwork* ads = platform::AdNetwork::Current()) ads->panel().Close();
  });
  page->gameObject()->SetActive(false);
  view->close_->gameObject()->SetActive(false);
  return view;
}

// Only the page and the button are switched on and off. The root stays active, so this keeps
// running while hidden and can notice the next ad.
void AdPanelView::Update() {
  platform::AdNetwork* ads = platform::AdNetwork::Current();
  const bool covering = ads && ads->panel().covering();
  if (page_) page_->SetActive(covering);
  if (close_) close_->gameObject()->SetActive(covering);
  if (!covering) return;
  const platform::FullScreenAdPanel& panel = ads->panel();
  const bool rewarded = panel.format() == platform::AdFormat::Rewarded;
  // Rounded up, so 4.2 s left shows 5 and the closing text appears only when no time remains.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, panel.secondsLeft())));
  if (caption_) {
    caption_->text = std::string(rewarded ? "Rewarded ad" : "Advertisement") +
                     (seconds > 0 ? "\n" + std::to_string(seconds) : std::string("\nClose it when you like"));
  }
  if (platform::Button* close = close_.get()) {
    close->SetInteractable(panel.closeEnabled());
    if (platform::Text* mark = closeMark_.get()) mark->SetColor({1, 1, 1, panel.closeEnabled() ? 1.0f : 0.3f});
    // The button sits where the network says its close button is (screen pixels).
    const platform::AdRect area = panel.closeButtonRect();
    // Turns screen pixels into canvas units: at a scale of 2, a 120 px button becomes 60 units
    // wide. The floor keeps a zero scale from dividing.
    const float scale = std::max(gameObject()->GetComponent<platform::Canvas>()->scaleFactor(), 1e-3f);
    auto* rect = close->gameObject()->GetComponent<platform::RectTransform>();
    rect->SetValues({{0, 0}, {0, 0}, {0, 0}, {area.x / scale, area.y / scale}, {area.width / scale, area.height / scale}});
  }
}

}  // namespace torre
