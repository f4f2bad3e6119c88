/*
 * Turns the strip's x position into a page number and back. During a drag, Update clamps the
 * strip, measures the pages against the reference point and makes the nearest one current;
 * otherwise it eases the strip towards the current page's offset. Dragging, NextPage and PrevPage
 * all change minPageNum, and OnPageChange passes it on to the dots, the title and the store
 * controller. Start has to run first, as it sizes distances and sets the page spacing.
 */
#include "store/store_scroll_rect_snap.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "localisation/strings.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/store_controller.h"
#include "store/store_page_dots_controller.h"

namespace torre {

namespace {

// After this much drag the reference point stands kCenterShift away from the middle.
constexpr float kFullShiftDrag = 278;
constexpr float kCenterShift = 250;

std::string PageTitle(std::string_view page) {
  if (page == "Shapes") return Strings::STORE_UI_PAGE_SHAPES;
  if (page == "Fruits") return Strings::STORE_UI_PAGE_FRUITS;
  if (page == "Objects") return Strings::STORE_UI_PAGE_OBJECTS;
  if (page == "Emojis") return Strings::STORE_UI_PAGE_EMOJIS;
  if (page == "Planetas") return Strings::STORE_UI_PAGE_PLANETAS;
  return {};
}

float AnchoredX(const platform::Ref<platform::GameObject>& page) {
  const auto* rect = page ? page->GetComponent<platform::RectTransform>() : nullptr;
  return rect ? rect->anchoredPosition().x : 0.0f;
}

}  // namespace

void StoreScrollRectSnap::Start() {
  // Update indexes this by page number, so pages must keep its length after Start.
  distances.assign(pages.size(), 0.0f);
  // The store has at least two pages; their spacing is the snap step.
  if (pages.size() >= 2) pageDistance = static_cast<int>(std::fabs(AnchoredX(pages[1]) - AnchoredX(pages[0])));
  minPageNum = 0;
  OnPageChange();
}

void StoreScrollRectSnap::Update() {
  if (!panel) return;
  if (!dragging) {
    // Page i rests at -pageDistance * i: with pages 600 apart, page 2 puts the strip at x = -1200.
    LerpToPage(-static_cast<float>(pageDistance * minPageNum));
    return;
  }
  AdjustLimitsOnDrag();
  const glm::vec3 centerWorld = center ? center->transform().position() : glm::vec3(0.0f);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    distances[i] = pages[i] ? std::fabs(centerWorld.x - pages[i]->transform().position().x) : INFINITY;
  }
  const float nearest = distances.empty() ? 0.0f : *std::min_element(distances.begin(), distances.end());
  if (center) {
    // The point moves against the finger, so the page being pulled in becomes the nearest sooner:
    // 139 units of travel to the left give 139 / 278 = 0.5, hence a shift of +125. The distances
    // were measured above, so the shift counts from the next frame.
    const float moved = std::fabs(panelPositionAtStartDrag.x - panel->anchoredPosition().x) / kFullShiftDrag;
    center->transform().SetLocalPosition(
        {std::min(moved, 1.0f) * kCenterShift * static_cast<float>(-dragDirection), 0, 0});
  }
  for (std::size_t i = 0; i < distances.size(); ++i) {
    // nearest is a copy of one of these values, so exact comparison works; on a tie the last page
    // wins.
    if (distances[i] != nearest) continue;
    minPageNum = static_cast<int>(i);
    OnPageChange();
  }
}

void StoreScrollRectSnap::AdjustLimitsOnDrag() {
  glm::vec2 position = panel->anchoredPosition();
  // Five pages 600 apart end at -2400. The size becomes an int before the subtraction because an
  // unsigned 0 - 1 would wrap.
  const float leftEnd = -static_cast<float>(pageDistance) * static_cast<float>(static_cast<int>(pages.size()) - 1);
  if (position.x < leftEnd) {
    position.x = leftEnd;
  } else if (position.x > 0) {
    position.x = 0;
  } else {
    return;
  }
  panel->SetAnchoredPosition(position);
}

void StoreScrollRectSnap::LerpToPage(float position) {
  if (!panel) return;
  glm::vec2 p = panel->anchoredPosition();
  // The share of the remaining way covered this frame: 0.02 s at ease 10 gives a fifth. The clamp
  // makes a long frame land on the target instead of passing it.
  const float t = std::clamp(platform::Time::deltaTime() * lerpEase, 0.0f, 1.0f);
  p.x += (position - p.x) * t;
  panel->SetAnchoredPosition(p);
}

void StoreScrollRectSnap::StartDrag(const platform::PointerEventData&) {
  dragging = true;
  dragStartPosition = platform::Input::touchCount() > 0 ? platform::Input::GetTouch(0).position : glm::vec2(0.0f);
  const glm::vec2 p = panel ? panel->anchoredPosition() : glm::vec2(0.0f);
  panelPositionAtStartDrag = {p.x, p.y, 0};
}

void StoreScrollRectSnap::Dragging(const platform::PointerEventData&) {
  const float x = platform::Input::touchCount() > 0 ? platform::Input::GetTouch(0).position.x : 0.0f;
  dragDirection = x > dragStartPosition.x ? 1 : (x < dragStartPosition.x ? -1 : 0);
}

void StoreScrollRectSnap::EndDrag(const platform::PointerEventData&) {
  dragging = false;
  // Back to the middle, so the next drag starts without an old shift.
  if (center) center->transform().SetLocalPosition({0, 0, 0});
}

// The answer is for the page after the step: with pages 0 to 4, NextPage(true) on page 3 moves to
// 4 and returns false.
bool StoreScrollRectSnap::NextPage(bool changePage) {
  const int last = static_cast<int>(pages.size()) - 1;
  if (changePage && minPageNum < last) {
    ++minPageNum;
    OnPageChange();
  }
  return minPageNum < last;
}

bool StoreScrollRectSnap::PrevPage(bool changePage) {
  if (changePage && minPageNum > 0) {
    --minPageNum;
    OnPageChange();
  }
  return minPageNum > 0;
}

void StoreScrollRectSnap::OnPageChange() {
  if (spdc) spdc->ActivarDot(minPageNum);
  if (pageText) {
    const bool valid = minPageNum >= 0 && minPageNum < static_cast<int>(pages.size()) && pages[minPageNum];
    pageText->text = valid ? PageTitle(pages[minPageNum]->name) : std::string();
  }
  if (sc) sc->PrepararBotones();
}

}  // namespace torre
