// A canvas lays out again only after a change its layout reads, and a pass it skips
// would have changed nothing.
#include <functional>
#include <vector>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_changes.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::ContentSizeFitter;
using platform::GameObject;
using platform::LayoutElement;
using platform::RectTransform;
using platform::Text;

// A fitted column hanging from the top of the canvas: a label, a row of two boxes
// and more boxes, the kinds of input a layout reads.
class LayoutDirtyTest : public UiTest {
 protected:
  LayoutDirtyTest() {
    canvas = MakeCanvas();
    column = platform::CreateUIObject("column", &canvas->transform());
    Rect(column)->SetValues({{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 0}});
    group = column->AddComponent<platform::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    label = platform::CreateUIObject("label", &column->transform())->AddComponent<Text>();
    label->text = "Stars";
    row = platform::CreateUIObject("row", &column->transform());
    row->AddComponent<platform::HorizontalLayoutGroup>();
    left = Box(row->transform(), 50);
    right = Box(row->transform(), 70);
    for (float height : {30, 40, 50, 60, 70, 80}) boxes.push_back(Box(column->transform(), height));
    bare = platform::CreateUIObject("bare", &column->transform());
    // A row that keeps its children's widths: a fitted label, a fixed box, a box.
    keeper = platform::CreateUIObject("keeper", &column->transform());
    auto* keeperRow = keeper->AddComponent<platform::HorizontalLayoutGroup>();
    keeperRow->childControlWidth = false;
    keeperRow->childForceExpandWidth = false;
    tag = platform::CreateUIObject("tag", &keeper->transform())->AddComponent<Text>();
    tag->text = "Tag";
    tag->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fixed = platform::CreateUIObject("fixed", &keeper->transform());
    platform::CreateUIObject("after", &keeper->transform());
    Settle();
  }

  static GameObject* Box(platform::Transform& parent, float height) {
    GameObject* box = platform::CreateUIObject("box", &parent);
    box->AddComponent<LayoutElement>()->preferredHeight = height;
    return box;
  }
  static RectTransform* Rect(const GameObject* object) { return object->GetComponent<RectTransform>(); }
  static LayoutElement* Element(const GameObject* object) { return object->GetComponent<LayoutElement>(); }

  // Frames until a frame lays nothing out; fails when the layout never settles.
  void Settle() {
    for (int frame = 0; frame < 5; ++frame) {
      const auto before = canvas->layoutPasses();
      Frame();
      if (canvas->layoutPasses() == before) return;
    }
    ADD_FAILURE() << "the layout still runs after five frames with no change";
  }

  // Every rect's values and local position in the column: what a layout pass writes.
  std::vector<float> Geometry() const {
    std::vector<float> out;
    const std::function<void(const platform::Transform&)> add = [&](const platform::Transform& node) {
      const RectTransform::Values v = Rect(node.gameObject())->values();
      for (const glm::vec2 pair : {v.anchorMin, v.anchorMax, v.pivot, v.anchoredPosition, v.sizeDelta})
        out.insert(out.end(), {pair.x, pair.y});
      out.insert(out.end(), {node.localPosition().x, node.localPosition().y});
      for (const platform::Transform* child : node.children()) add(*child);
    };
    add(column->transform());
    return out;
  }

  platform::Canvas* canvas = nullptr;
  GameObject* column = nullptr;
  platform::VerticalLayoutGroup* group = nullptr;
  ContentSizeFitter* fitter = nullptr;
  Text* label = nullptr;
  GameObject* row = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  std::vector<GameObject*> boxes;
  GameObject* bare = nullptr;  // a rect with no layout element
  GameObject* keeper = nullptr;
  Text* tag = nullptr;
  GameObject* fixed = nullptr;
};

TEST_F(LayoutDirtyTest, NoChangeNoPass) {
  const auto passes = canvas->layoutPasses();
  const std::vector<float> settled = Geometry();
  for (int frame = 0; frame < 3; ++frame) Frame();
  platform::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas->layoutPasses(), passes);
  // Moving objects outside the UI, or turning a UI object (layout never reads
  // rotation), is no change either.
  GameObject::Create("ball")->transform().SetLocalPosition({1, 2, 3});
  boxes[0]->transform().SetLocalEulerAngles({0, 0, 10});
  Frame();
  EXPECT_EQ(canvas->layoutPasses(), passes);
  EXPECT_EQ(Geometry(), settled);
}

// A rect moved by hand keeps the move unless a layout group places it: only there is
// the move a change, wherever the rect has been since.
TEST_F(LayoutDirtyTest, AMoveCountsWhereAGroupPlacesTheRect) {
  GameObject* free = platform::CreateUIObject("free", &canvas->transform());
  Settle();
  const auto MovedBy = [&](GameObject* object, glm::vec3 offset) {
    object->transform().SetLocalPosition(object->transform().localPosition() + offset);
    const auto passes = canvas->layoutPasses();
    Frame();
    return canvas->layoutPasses() > passes;
  };
  const auto ExpectSkippedPassChangesNothing = [&] {
    const std::vector<float> settled = Geometry();
    const glm::vec3 freeAt = free->transform().localPosition();
    platform::LayoutChanges::Mark();
    Frame();
    EXPECT_EQ(Geometry(), settled);
    EXPECT_EQ(free->transform().localPosition(), freeAt);
  };

  EXPECT_FALSE(MovedBy(free, {5, 5, 0}));
  EXPECT_FALSE(MovedBy(column, {0, -30, 0})) << "the column's own group places its children, not it";
  ExpectSkippedPassChangesNothing();

  free->transform().SetParent(&column->transform(), false);
  Settle();
  const std::vector<float> inGroup = Geometry();
  EXPECT_TRUE(MovedBy(free, {5, 5, 0}));
  EXPECT_EQ(Geometry(), inGroup) << "the group puts it back";

  group->SetEnabled(false);
  Settle();
  EXPECT_FALSE(MovedBy(boxes[0], {5, 5, 0}));
  ExpectSkippedPassChangesNothing();
  group->SetEnabled(true);
  Settle();
  EXPECT_TRUE(MovedBy(boxes[0], {5, 5, 0}));
}

// A canvas lays out again after the changes in its own tree; a rect that goes from
// one tree to another changes both.
TEST_F(LayoutDirtyTest, AChangeLaysOutItsOwnCanvas) {
  platform::Canvas* other = MakeCanvas("other");
  GameObject* panel = platform::CreateUIObject("panel", &other->transform());
  auto* panelGroup = panel->AddComponent<platform::VerticalLayoutGroup>();
  Settle();
  Frame();
  struct Change {
    const char* kind;
    std::function<void()> make;
    bool here;
    bool there;
  };
  const std::vector<Change> changes = {
      {"a size here",
       [&] {
         Rect(boxes[0])->SetSizeDelta({10, 10});
       },
       true, false},
      {"a child added there", [&] { Box(panel->transform(), 30); }, false, true},
      {"a child hidden here", [&] { boxes[1]->SetActive(false); }, true, false},
      {"a rect moved from here to there", [&] { boxes[2]->transform().SetParent(&panel->transform(), false); }, true,
       true},
      {"a group switched off there", [&] { panelGroup->SetEnabled(false); }, false, true},
      {"many changes here, frame after frame",
       [&] {
         for (int i = 0; i < 40; ++i) {
           Element(boxes[3])->preferredHeight = static_cast<float>(i);
           Rect(bare)->SetSizeDelta({static_cast<float>(i), 1});
           Frame();
         }
       },
       true, false},
      {"a change there, then more here than are remembered",
       [&] {
         Box(panel->transform(), 20);
         for (int i = 0; i < 40; ++i) Rect(bare)->SetSizeDelta({static_cast<float>(i), 2});
       },
       true, true},
      {"a change that may be anywhere", [] { platform::LayoutChanges::Mark(); }, true, true},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.kind);
    const auto here = canvas->layoutPasses();
    const auto there = other->layoutPasses();
    change.make();
    Frame();
    EXPECT_EQ(canvas->layoutPasses() > here, change.here);
    EXPECT_EQ(other->layoutPasses() > there, change.there);
    Settle();
  }
  // The other canvas laid out as its own tree says: the moved box sits in its panel.
  const glm::vec3 inPanel = boxes[2]->transform().localPosition();
  platform::LayoutChanges::Mark();
  Frame();
  EXPECT_EQ(boxes[2]->transform().localPosition(), inPanel);
}

// Each kind of change lays the canvas out again, and the passes that follow it are
// all it needs: a pass forced afterwards moves nothing.
TEST_F(LayoutDirtyTest, EachKindOfChangeLaysOutAgain) {
  struct Change {
    const char* kind;
    std::function<void()> make;
    bool undone = false;  // the layout puts back what the change did
  };
  const std::vector<Change> changes = {
      {"a text", [&] { label->text = "Stars and more stars and still more stars, enough to wrap"; }},
      {"a font size", [&] { label->fontSize = 80; }},
      {"a rect's size",
       [&] {
         Rect(column)->SetSizeDelta({300, 0});
       }},
      {"an anchor",
       [&] {
         Rect(column)->SetAnchors({0, 1}, {0, 1});
       }},
      {"a hidden object", [&] { left->SetActive(false); }},
      {"a size a group keeps",
       [&] {
         Rect(fixed)->SetSizeDelta({250, 100});
       }},
      {"a fitted text a group reads", [&] { tag->text = "A much longer tag"; }},
      {"a disabled layout element", [&] { Element(right)->SetEnabled(false); }},
      {"a layout element's size", [&] { Element(boxes[0])->preferredHeight = 90; }},
      {"a child that ignores layout", [&] { Element(boxes[1])->ignoreLayout = true; }},
      {"a layout element added", [&] { bare->AddComponent<LayoutElement>()->preferredHeight = 20; }},
      {"a group's spacing", [&] { group->spacing = 25; }},
      {"a group's padding", [&] { group->padding.top = 40; }},
      {"a fitter's mode", [&] { fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize; }},
      {"a disabled text", [&] { label->SetEnabled(false); }},
      // Texts measure at the canvas scale: hidden, they leave the scale to the canvas.
      {"hidden texts",
       [&] {
         label->gameObject()->SetActive(false);
         keeper->SetActive(false);
       }},
      {"the screen size", [&] { platform::Screen::SetSize(1080, 2400); }},
      {"the reference resolution",
       [&] {
         canvas->referenceResolution = {540, 960};
       }},
      {"a child added", [&] { Box(column->transform(), 45); }},
      {"a child moved to another parent", [&] { boxes[2]->transform().SetParent(&row->transform(), false); }},
      {"the sibling order", [&] { boxes[3]->transform().SetSiblingIndex(0); }},
      {"a group child moved by hand",
       [&] {
         boxes[4]->transform().SetLocalPosition({5, 5, 0});
       },
       true},
      {"a child destroyed", [&] { platform::Destroy(boxes[5]); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.kind);
    const std::vector<float> before = Geometry();
    const auto passes = canvas->layoutPasses();
    change.make();
    Frame();
    Frame();  // a destroyed object goes at the end of its frame
    EXPECT_GT(canvas->layoutPasses(), passes);
    if (change.undone) {
      EXPECT_EQ(Geometry(), before);
    } else {
      EXPECT_NE(Geometry(), before) << "the case should change the layout";
    }
    Settle();
    const std::vector<float> settled = Geometry();
    platform::LayoutChanges::Mark();
    Frame();
    EXPECT_EQ(Geometry(), settled) << "a skipped pass would have changed the layout";
  }
}

}  // namespace
}  // namespace ui_test
