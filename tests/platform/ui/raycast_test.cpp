#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::GameObject;
using platform::Graphic;

class RaycastTest : public UiTest {
 protected:
  // On a 1080 x 1920 screen (units are pixels), centre (540, 960):
  //   main canvas (order 0): "panel" 600x600 at the centre;
  //     under it "button" 200x200 at the centre, with "icon" 50x50 inside it,
  //     and a later sibling "overlap" 200x200 at (690, 960) that covers the button's right quarter;
  //     "hidden" (child of the inactive "closed") right of the panel, 100x100 at (940, 960);
  //     "list" (a mask, 200x200 at (540, 1400)) with "row" 200x400 sticking out above it;
  //     a caption text over the whole canvas, which takes no touches.
  //   popup canvas (order 1, made first): "popup" 100x100 at (440, 960), over the button's left part.
  RaycastTest() {
    popup = MakeCanvas("popup canvas", 1);
    MakeImage("popup", popup->transform(), Centered({-100, 0}, {100, 100}));
    main = MakeCanvas("main canvas", 0);
    GameObject* panel = MakeImage("panel", main->transform(), Centered({0, 0}, {600, 600}));
    GameObject* button = MakeImage("button", panel->transform(), Centered({0, 0}, {200, 200}));
    MakeImage("icon", button->transform(), Centered({0, 0}, {50, 50}));
    MakeImage("overlap", panel->transform(), Centered({150, 0}, {200, 200}));
    closed = platform::CreateUIObject("closed", &main->transform());
    MakeImage("hidden", closed->transform(), Centered({400, 0}, {100, 100}));
    closed->SetActive(false);
    GameObject* list = MakeImage("list", main->transform(), Centered({0, 440}, {200, 200}));
    list->AddComponent<platform::RectMask2D>();
    MakeImage("row", list->transform(), Centered({0, 100}, {200, 400}));
    auto* caption = platform::CreateUIObject("caption", &main->transform())->AddComponent<platform::Text>();
    caption->gameObject()->GetComponent<platform::RectTransform>()->SetValues(platform::RectTransform::Stretched());
    caption->text = "over everything";
    Frame();
  }

  static std::string HitAt(glm::vec2 point) {
    platform::Canvas::ForceUpdateCanvases();
    const Graphic* hit = platform::UIRaycaster::Raycast(point);
    return hit ? hit->gameObject()->name : "nothing";
  }

  platform::Canvas* popup = nullptr;
  platform::Canvas* main = nullptr;
  GameObject* closed = nullptr;
};

TEST_F(RaycastTest, TopmostGraphicWins) {
  struct Case {
    glm::vec2 point;
    const char* expected;
  };
  const Case cases[] = {
      {{540, 960}, "icon"},      // deeper child over its parent
      {{460, 960}, "popup"},     // higher canvas order, though made first
      {{480, 900}, "button"},    // the button where nothing covers it
      {{620, 960}, "overlap"},   // later sibling over the button's right quarter
      {{300, 700}, "panel"},     // only the panel
      {{940, 960}, "nothing"},   // "hidden" is under an inactive parent; text takes no touches
      {{540, 1350}, "row"},      // the row inside its mask
      {{540, 1580}, "nothing"},  // the row outside its mask
      {{100, 100}, "nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;

  closed->SetActive(true);
  EXPECT_EQ(HitAt({940, 960}), "hidden");
}

TEST_F(RaycastTest, DisabledGraphicsNonTargetsAndDisabledCanvasesLetTouchesThrough) {
  auto* icon = platform::GameObject::Find("icon")->GetComponent<Graphic>();
  icon->SetEnabled(false);
  EXPECT_EQ(HitAt({540, 960}), "button");
  platform::GameObject::Find("button")->GetComponent<Graphic>()->raycastTarget = false;
  EXPECT_EQ(HitAt({540, 960}), "panel");
  popup->SetEnabled(false);
  EXPECT_EQ(HitAt({460, 960}), "panel");
  main->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt({540, 960}), "nothing");
}

TEST_F(RaycastTest, PointerOverUiUsesTheFingersCurrentPosition) {
  platform::InputFeed::FingerDown(3, {540, 960});
  platform::InputFeed::FingerDown(4, {100, 100});
  Frame();
  EXPECT_TRUE(platform::EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(platform::EventSystem::IsPointerOverGameObject(4));
  EXPECT_FALSE(platform::EventSystem::IsPointerOverGameObject(5));  // no such finger

  platform::InputFeed::FingerMove(3, {100, 1800});
  Frame();
  EXPECT_FALSE(platform::EventSystem::IsPointerOverGameObject(3));
  // A panel shown during the frame counts at once.
  closed->SetActive(true);
  platform::InputFeed::FingerMove(4, {940, 960});
  Frame();
  EXPECT_TRUE(platform::EventSystem::IsPointerOverGameObject(4));
}

}  // namespace
}  // namespace ui_test
