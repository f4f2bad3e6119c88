/*
 * Checks the on-screen test for UI rectangles and the components that hide or destroy objects once
 * they leave the screen. Rectangles are placed directly in screen pixels, while the floating
 * objects are placed through the camera's screen-to-world conversion. The components find the
 * camera by themselves, so a test that wants a normal answer has to create the main camera before
 * stepping.
 */
#include "ball/renderer_extensions.h"

#include "ball/destroy_when_above_screen.h"
#include "ball/disable_when_above_screen.h"
#include "ball/hide_if_outside_screen.h"
#include "platform/ui/rect_transform.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;
using torre::RendererExtensions;

// A 100 x 100 pixel UI rectangle centred at `centre` (screen pixels).
platform::RectTransform* UIRect(glm::vec2 centre) {
  GameObject* object = platform::CreateUIObject("Label");
  object->transform().SetPosition({centre, 0});
  return object->GetComponent<platform::RectTransform>();
}

// The corners lie 50 px from the centre on both axes, and the screen is half open: 0 is inside,
// width and height are outside. One corner inside makes a rectangle visible, four make it fully
// visible. A centre at (w + 49, h + 49) has its bottom-left corner at (1079, 1919), just inside.
TEST_F(WorldObjectsTest, CornersCountWhenInsideTheScreen) {
  const platform::Camera* camera = MainCamera();
  struct Case {
    glm::vec2 centre;
    bool visible;
    bool fully;
  };
  const float w = kScreenWidth;
  const float h = kScreenHeight;
  for (const Case& c : {Case{{540, 960}, true, true},          // well inside
                        Case{{50, 50}, true, true},            // the bottom-left corner at (0, 0) counts
                        Case{{w - 50, 960}, true, false},      // right edge at x = width: outside
                        Case{{0, 960}, true, false},           // half off the left
                        Case{{w + 49, h + 49}, true, false},   // one corner in
                        Case{{-51, 960}, false, false},        // just off the left
                        Case{{540, h + 50}, false, false}}) {  // bottom edge at y = height
    const platform::RectTransform* rect = UIRect(c.centre);
    EXPECT_EQ(RendererExtensions::IsVisibleFrom(*rect, camera), c.visible) << c.centre.x << "," << c.centre.y;
    EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(*rect, camera), c.fully) << c.centre.x << "," << c.centre.y;
  }
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*UIRect({540, 960}), nullptr)) << "no camera, nothing visible";
}

TEST_F(WorldObjectsTest, HideIfOutsideScreenLooksEveryFifthFrame) {
  // The return value isn't needed, but the camera is: without one even the label in the middle
  // would be hidden.
  MainCamera();
  GameObject* inside = UIRect({540, 960})->gameObject();
  GameObject* outside = UIRect({-500, 960})->gameObject();
  for (GameObject* object : {inside, outside}) object->AddComponent<torre::HideIfOutsideScreen>();
  Steps(4);
  EXPECT_TRUE(outside->activeSelf()) << "not looked at before the fifth frame";
  Step();
  EXPECT_FALSE(outside->activeSelf());
  EXPECT_TRUE(inside->activeSelf());

  // Moved out right after a look: seen only at the next fifth frame.
  inside->transform().SetPosition({540, -500, 0});
  // The count starts again after a look, so these are steps six to nine and the tenth looks again.
  Steps(4);
  EXPECT_TRUE(inside->activeSelf());
  Step();
  EXPECT_FALSE(inside->activeSelf());
}

TEST_F(WorldObjectsTest, HideIfOutsideScreenWithoutCameraHidesWithoutCrashing) {
  GameObject* label = UIRect({540, 960})->gameObject();
  label->AddComponent<torre::HideIfOutsideScreen>();
  Steps(5);
  EXPECT_FALSE(label->activeSelf());
}

// Objects whose screen height is `aboveTop` pixels over the top edge.
class AboveScreenTest : public WorldObjectsTest {
 protected:
  GameObject* At(float aboveTop) {
    GameObject* object = GameObject::Create("Floater");
    // Depth 10 from a camera at z = -10 puts the object on the plane z = 0.
    object->transform().SetPosition(camera->ScreenToWorldPoint({540, kScreenHeight + aboveTop, 10}));
    return object;
  }
  // Initialised after the base constructor has run, so the camera is created with the screen size
  // already set.
  platform::Camera* camera = MainCamera({0, 0, -10});
};

TEST_F(AboveScreenTest, TopEdgeAndAMarginOfAThirdOfAPixelStay) {
  struct Case {
    float aboveTop;
    bool gone;
  };
  // 0.25 and 0.4 lie on either side of the margin and clear of it, so rounding in the trip through
  // world space can't flip a case.
  for (const Case& c : {Case{-100, false}, Case{0, false}, Case{0.25f, false}, Case{0.4f, true}, Case{300, true}}) {
    GameObject* destroyed = At(c.aboveTop);
    destroyed->AddComponent<torre::DestroyWhenAboveScreen>();
    // The reference reads null once the object is destroyed; the raw pointer would dangle after
    // the step.
    const platform::Ref<GameObject> destroyedRef(destroyed);
    GameObject* disabled = At(c.aboveTop);
    disabled->AddComponent<torre::DisableWhenAboveScreen>();
    Step();
    EXPECT_EQ(destroyedRef.get() == nullptr, c.gone) << c.aboveTop;
    EXPECT_EQ(!disabled->activeSelf(), c.gone) << c.aboveTop;
  }
}

}  // namespace
}  // namespace world_objects_test
