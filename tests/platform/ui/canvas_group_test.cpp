/*
 * Checks how a canvas group changes what lies beneath it: the alpha in the draw list, whether
 * touches land, and whether widgets can be used. Each test builds a small tree, changes the groups
 * and looks at the result. Alpha and raycasts are read straight after a change, while the widget
 * test needs an event system and frames to pass. Nested groups combine with those above them
 * unless one is told to ignore its parents.
 */
#include "platform/ui/canvas_group.h"

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_raycaster.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::CanvasGroup;
using platform::GameObject;

using CanvasGroupTest = UiTest;

// Collects a new draw list on every call, so it sees group changes made just before. An object
// that is not in the list fails the test without ending it, and the -1 lies outside the range of
// any alpha expected here.
float AlphaOf(const platform::Canvas& canvas, const GameObject* object) {
  std::vector<platform::UIDrawItem> items;
  canvas.CollectDrawList(items);
  for (const platform::UIDrawItem& item : items) {
    if (item.graphic->gameObject() == object) return item.alpha;
  }
  ADD_FAILURE() << object->name << " is not drawn";
  return -1;
}

// panel (outer group) > card (inner group, own image) > label.
TEST_F(CanvasGroupTest, AlphasMultiplyDownTheTreeUnlessAGroupStartsAfresh) {
  platform::Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeImage("panel", canvas->transform(), Centered({0, 0}, {800, 800}));
  GameObject* card = MakeImage("card", panel->transform(), Centered({0, 0}, {400, 400}));
  GameObject* label = MakeImage("label", card->transform(), Centered({0, 0}, {100, 100}));
  auto* outer = panel->AddComponent<CanvasGroup>();
  auto* inner = card->AddComponent<CanvasGroup>();

  struct Case {
    float outer;
    float inner;
    bool ignoreParents;
    bool innerEnabled;
    float panel, card;  // the label always follows the card
  };
  // In order: nothing dimmed; 0.5 times 0.4 gives 0.2; ignoring the parents leaves the card's own
  // 0.4; a disabled inner group leaves the panel's 0.5; 1.5 and -1 are clamped to 1 and 0; a card
  // ignoring its parents shows fully on an invisible panel. Alpha 0 must still appear in the draw
  // list, or AlphaOf would report the object as not drawn.
  const Case cases[] = {
      {1, 1, false, true, 1, 1},
      {0.5f, 0.4f, false, true, 0.5f, 0.2f},
      {0.5f, 0.4f, true, true, 0.5f, 0.4f},
      {0.5f, 0.4f, false, false, 0.5f, 0.5f},
      {1.5f, -1, false, true, 1, 0},
      {0, 1, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    // All four settings are written for each case, so nothing carries over from the one before.
    outer->alpha = c.outer;
    inner->alpha = c.inner;
    inner->ignoreParentGroups = c.ignoreParents;
    inner->SetEnabled(c.innerEnabled);
    SCOPED_TRACE(testing::Message() << c.outer << " " << c.inner << " " << c.ignoreParents << c.innerEnabled);
    EXPECT_FLOAT_EQ(AlphaOf(*canvas, panel), c.panel);
    EXPECT_FLOAT_EQ(AlphaOf(*canvas, card), c.card);
    EXPECT_FLOAT_EQ(AlphaOf(*canvas, label), c.card);
  }
}

// A sheet over a button: while it does not block raycasts taps reach the button
// under it, and a group that blocks below one that does not still lets them through.
TEST_F(CanvasGroupTest, GroupsThatDoNotBlockRaycastsLetTouchesThrough) {
  platform::Canvas* canvas = MakeCanvas();
  GameObject* button = MakeImage("button", canvas->transform(), Centered({0, 0}, {200, 200}));
  GameObject* sheet = MakeImage("sheet", canvas->transform(), Centered({0, 0}, {600, 600}));
  // A child of the sheet and drawn last, so it is the topmost hit at the centre while nothing lets
  // touches through.
  GameObject* inset = MakeImage("inset", sheet->transform(), Centered({0, 0}, {300, 300}));
  auto* sheetGroup = sheet->AddComponent<CanvasGroup>();
  auto* insetGroup = inset->AddComponent<CanvasGroup>();
  const glm::vec2 centre(540, 960);
  EXPECT_EQ(platform::UIRaycaster::Raycast(centre)->gameObject(), inset);

  sheetGroup->blocksRaycasts = false;
  // The inset's own group still blocks, but the sheet's setting reaches down to it, so both are
  // passed over.
  EXPECT_EQ(platform::UIRaycaster::Raycast(centre)->gameObject(), button);
  // Cut off from the sheet's group, the inset counts by its own setting and is hit again, though
  // the sheet still lets touches through.
  insetGroup->ignoreParentGroups = true;
  EXPECT_EQ(platform::UIRaycaster::Raycast(centre)->gameObject(), inset);
  insetGroup->ignoreParentGroups = false;
  sheetGroup->blocksRaycasts = true;
  sheetGroup->alpha = 0;
  EXPECT_EQ(platform::UIRaycaster::Raycast(centre)->gameObject(), inset) << "invisible still blocks";
}

TEST_F(CanvasGroupTest, NonInteractableGroupsDisableTheirWidgetsAndShowIt) {
  GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  platform::Canvas* canvas = MakeCanvas();
  GameObject* panel = MakeImage("panel", canvas->transform(), Centered({0, 0}, {800, 800}));
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* button =
      MakeImage("button", panel->transform(), Centered({0, 0}, {200, 200}))->AddComponent<platform::Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  const auto* image = button->gameObject()->GetComponent<platform::Image>();
  const glm::vec2 centre(540, 960);
  Frame();

  // Locked mid-press: the press ends, no click follows, the look turns disabled.
  Down(centre);
  EXPECT_EQ(button->state(), platform::SelectionState::Pressed);
  // Setting the field alone does not restyle the button here; the following frame brings the new
  // state and colour.
  group->interactable = false;
  Frame();
  EXPECT_EQ(button->state(), platform::SelectionState::Disabled);
  EXPECT_EQ(image->tint, button->colors.disabledColor);
  // The release belongs to the press that was cut short, the tap is a whole new one. Neither may
  // click.
  Up(centre);
  Tap(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());

  group->interactable = true;
  Frame();
  EXPECT_EQ(image->tint, button->colors.normalColor);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // A disabled group has no say; turning it off shows at once.
  group->interactable = false;
  // No frame runs between this call and the colour check, unlike after the changes of interactable
  // above: switching the group off has to update the button within the call.
  group->SetEnabled(false);
  EXPECT_EQ(image->tint, button->colors.normalColor);
  Tap(centre);
  // The counter is not reset: one click from the unlocked group and one from this tap.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace ui_test
