/*
 * Checks how rows and columns place and size their children, down to exact coordinates on a 1080 x
 * 1920 canvas. Each test builds a small tree of images, runs a frame so that the layout writes the
 * rects, and reads them back. The same tree is then changed and run through another frame, so the
 * tests also cover laying out again over earlier results.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::GameObject;
using platform::LayoutElement;
using platform::RectTransform;

using LayoutGroupTest = UiTest;

RectTransform* RectOf(GameObject* object) {
  return object->GetComponent<RectTransform>();
}

// A tab bar: two fillers whose flexible widths place the indicator between them.
TEST_F(LayoutGroupTest, FlexibleWidthsShareTheSpaceLeftInTheRow) {
  platform::Canvas* canvas = MakeCanvas();                                               // units are pixels
  GameObject* bar = MakeImage("bar", canvas->transform(), Centered({0, 0}, {600, 20}));  // x 240..840
  auto* row = bar->AddComponent<platform::HorizontalLayoutGroup>();
  // The first two numbers are the horizontal padding, 10 at each end; the last two are the
  // vertical.
  row->padding = {10, 10, 0, 0};
  row->spacing = 5;
  // The space left over then goes only by the flexible widths, and the indicator, which sets none,
  // stays at 200.
  row->childForceExpandWidth = false;
  auto* left = MakeImage("left", bar->transform(), Centered({0, 0}, {1, 1}))->AddComponent<LayoutElement>();
  auto* indicator = MakeImage("indicator", bar->transform(), Centered({0, 0}, {1, 1}))->AddComponent<LayoutElement>();
  auto* right = MakeImage("right", bar->transform(), Centered({0, 0}, {1, 1}))->AddComponent<LayoutElement>();
  indicator->preferredWidth = 200;

  // Only the ratio of the two flexible widths matters, even when their sum is below 1. With 1 and
  // 3 the left filler gets 370 / 4 = 92.5, so the indicator starts at 10 + 92.5 + 5 = 107.5; with
  // 0.25 each, both get 185 and it starts at 200.
  struct Case {
    float left;
    float right;
    float indicatorX;  // from the bar's left edge
    float leftWidth;
  };
  // 600 less padding 20, spacing 10 and the indicator's 200 leaves 370 to share.
  const Case cases[] = {{0, 0.5f, 15, 0}, {0.5f, 0, 385, 370}, {0.25f, 0.25f, 200, 185}, {1, 3, 107.5f, 92.5f}};
  for (const Case& c : cases) {
    left->flexibleWidth = c.left;
    right->flexibleWidth = c.right;
    Frame();
    const platform::Rect placed = RectOf(indicator->gameObject())->screenRect();
    // The bar is 600 wide around x = 540, so its left edge is at 240.
    EXPECT_FLOAT_EQ(placed.min().x - 240, c.indicatorX) << c.left << "/" << c.right;
    EXPECT_FLOAT_EQ(placed.width(), 200);
    EXPECT_FLOAT_EQ(placed.height(), 20) << "rows fill the height by default";
    EXPECT_FLOAT_EQ(RectOf(left->gameObject())->rect().width(), c.leftWidth);
  }
}

// A list: rows one under another, hidden rows left out, nested rows sized by their
// own children, and the list as tall as its rows.
TEST_F(LayoutGroupTest, ColumnsSkipHiddenRowsNestAndFitTheirContent) {
  platform::Canvas* canvas = MakeCanvas();
  // Hangs from the top centre of the 1080 x 1920 canvas, 400 wide.
  GameObject* list = MakeImage("list", canvas->transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 0}});
  auto* column = list->AddComponent<platform::VerticalLayoutGroup>();
  column->padding = {0, 0, 20, 20};
  column->spacing = 10;
  column->childAlignment = platform::TextAnchor::UpperCenter;
  // The rows keep the 300 they were made with, while their heights of 1 are replaced by the
  // preferred ones.
  column->childControlWidth = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  // The fitter writes the list's height, which starts at 0. With the pivot on the top edge the
  // list grows downwards and its top stays at 1920.
  list->AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;

  GameObject* first = MakeImage("first", list->transform(), Centered({0, 0}, {300, 1}));
  first->AddComponent<LayoutElement>()->preferredHeight = 100;
  GameObject* hidden = MakeImage("hidden", list->transform(), Centered({0, 0}, {300, 1}));
  hidden->AddComponent<LayoutElement>()->preferredHeight = 100;
  hidden->SetActive(false);
  GameObject* nested = MakeImage("nested", list->transform(), Centered({0, 0}, {300, 1}));
  // This row has no layout element: the height it asks for comes from its own group, the larger of
  // 60 and 80.
  nested->AddComponent<platform::HorizontalLayoutGroup>();
  GameObject* a = MakeImage("a", nested->transform(), Centered({0, 0}, {1, 1}));
  a->AddComponent<LayoutElement>()->preferredHeight = 60;
  GameObject* b = MakeImage("b", nested->transform(), Centered({0, 0}, {1, 1}));
  b->AddComponent<LayoutElement>()->preferredHeight = 80;
  Frame();

  // The hidden row adds neither its height nor a gap, so there is one spacing of 10 and the total
  // is 230.
  EXPECT_FLOAT_EQ(RectOf(list)->rect().height(), 20 + 100 + 10 + 80 + 20);
  const platform::Rect firstRect = RectOf(first)->screenRect();
  EXPECT_FLOAT_EQ(firstRect.max().y, 1900);
  EXPECT_FLOAT_EQ(firstRect.height(), 100);
  EXPECT_FLOAT_EQ(firstRect.min().x, 390) << "centred in the 400-wide list, its own width kept";
  // The first row ends at 1900 - 100 = 1800, and the gap of 10 puts the next top at 1790.
  EXPECT_FLOAT_EQ(RectOf(nested)->screenRect().max().y, 1790);
  EXPECT_FLOAT_EQ(RectOf(nested)->rect().height(), 80) << "the tallest of its children";
  EXPECT_FLOAT_EQ(RectOf(a)->rect().width(), 150) << "the nested row's children share its width";
  // The nested row spans x 390 to 690, so its second half starts at 540.
  EXPECT_FLOAT_EQ(RectOf(b)->screenRect().min().x, 540);

  hidden->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(RectOf(list)->rect().height(), 20 + 100 + 10 + 100 + 10 + 80 + 20);
  // The row shown again takes 100 plus a gap of 10, which moves the nested row from 1790 down to
  // 1680.
  EXPECT_FLOAT_EQ(RectOf(nested)->screenRect().max().y, 1680);
}

}  // namespace
}  // namespace ui_test
