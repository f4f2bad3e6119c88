// Texts and images sizing the rows of layout groups and size fitters.
#include <cmath>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using platform::ContentSizeFitter;
using platform::GameObject;
using platform::RectTransform;
using platform::Text;

constexpr float kLineHeight = 1.25f;  // of the em, as the text layout spaces lines
const char* const kLong = "Fall through three rings in one go and the ball smashes the next one, whatever colour it is";

// Builds labels and reads their sizes back in lines rather than units, so that the tests need not
// know where the font breaks the text.
class PreferredSizeTest : public UiTest {
 protected:
  static Text* Label(platform::Transform& parent, const std::string& text, float fontSize = 40) {
    auto* label = platform::CreateUIObject("label", &parent)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
  }
  static RectTransform* RectOf(const platform::Component* c) { return RectOf(c->gameObject()); }
  static RectTransform* RectOf(GameObject* object) { return object->GetComponent<RectTransform>(); }
  // Counts lines from the rect's height: at font size 40 a line is 50 units, so a height of 150
  // gives 3. This is a line count only where the layout set the height from the text.
  static float Lines(const Text* label) { return RectOf(label)->rect().height() / (label->fontSize * kLineHeight); }
};

// A list of wrapped labels in a fitted column: each row as tall as its lines at the
// column's width, the list as tall as its rows, and both follow text and width changes.
TEST_F(PreferredSizeTest, WrappedLabelsSizeTheirRowsToTheColumnsWidth) {
  platform::Canvas* canvas = MakeCanvas();
  GameObject* list = platform::CreateUIObject("list", &canvas->transform());
  // Anchored to the top centre with a fixed width of 600; the height of 0 is left for the fitter
  // to fill in.
  list->GetComponent<RectTransform>()->SetValues({{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 0}});
  auto* column = list->AddComponent<platform::VerticalLayoutGroup>();
  column->spacing = 10;
  // Each row gets just the height it asks for, which Lines relies on.
  column->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Text* shortLabel = Label(list->transform(), "Stars");
  Text* longLabel = Label(list->transform(), kLong);
  Frame();

  EXPECT_FLOAT_EQ(Lines(shortLabel), 1);
  // The exact count depends on the font's glyph widths, so the test asks only for at least two
  // whole lines and uses the measured count in the sums below.
  const float wrapped = Lines(longLabel);
  EXPECT_GE(wrapped, 2) << "the long text wraps at 600 units";
  EXPECT_FLOAT_EQ(wrapped, std::round(wrapped)) << "whole lines";
  EXPECT_FLOAT_EQ(RectOf(shortLabel)->rect().width(), 600) << "the column gives its width";
  // If the long label took 3 lines, the list would be (1 + 3) * 50 + 10 = 210 tall.
  EXPECT_FLOAT_EQ(RectOf(list)->rect().height(), (1 + wrapped) * 40 * kLineHeight + 10);
  EXPECT_FLOAT_EQ(RectOf(longLabel)->screenRect().max().y, 1920 - 50 - 10);

  // Narrower, the same text needs more lines; a new text is measured again.
  RectOf(list)->SetSizeDelta({300, RectOf(list)->sizeDelta().y});
  shortLabel->text = kLong;
  Frame();
  // Both labels now hold the same text at the same size and width, so they must agree on the line
  // count.
  EXPECT_GT(Lines(longLabel), wrapped);
  EXPECT_FLOAT_EQ(Lines(shortLabel), Lines(longLabel));
  EXPECT_FLOAT_EQ(RectOf(list)->rect().height(), 2 * Lines(longLabel) * 40 * kLineHeight + 10);
}

// A row of an icon and labels sized to their content, at both ends of the screens
// the game runs on: canvas units stay the same, so the row reads the same.
TEST_F(PreferredSizeTest, RowsTakeTheirIconsNativeSizeAndTheirLabelsUnwrappedWidth) {
  // A mask sprite takes one byte a pixel, hence 64 * 72 bytes.
  platform::UISprites::Register("star", {64, 72}, std::vector<std::uint8_t>(64 * 72, 255));
  // The second screen is half the first in both directions. The expected sizes are in canvas
  // units, so the same numbers hold for both.
  for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
    platform::Screen::SetSize(screen.x, screen.y);
    platform::Canvas* canvas = MakeCanvas();
    GameObject* row = platform::CreateUIObject("row", &canvas->transform());
    auto* group = row->AddComponent<platform::HorizontalLayoutGroup>();
    group->spacing = 8;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    // The row starts without a set size, and the fitter takes both its width and height from the
    // children.
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* icon = platform::CreateUIObject("icon", &row->transform())->AddComponent<platform::Image>();
    icon->sprite = "star";
    Text* twice = Label(row->transform(), "3/10 3/10");
    Text* once = Label(row->transform(), "3/10");
    Frame();

    EXPECT_EQ(RectOf(icon)->rect().size, glm::vec2(64, 72)) << screen.x;
    const float onceWidth = RectOf(once)->rect().width();
    // Makes sure the label was really measured: the comparison below is relative to this width and
    // would mean little if it were near zero.
    EXPECT_GT(onceWidth, 40) << screen.x;
    // The longer text is the shorter one twice with a space between. The space is taken as 0.4 of
    // the em, 16 units, give or take 8, as its real width depends on the font.
    EXPECT_NEAR(RectOf(twice)->rect().width(), 2 * onceWidth + 0.4f * 40, 0.2f * 40) << "plus a space";
    EXPECT_FLOAT_EQ(Lines(twice), 1) << "its unwrapped width holds it on one line";
    EXPECT_FLOAT_EQ(RectOf(row)->rect().height(), 72) << "the icon is the tallest";
    // Three children have two gaps of 8 between them.
    EXPECT_NEAR(RectOf(row)->rect().width(), 64 + 8 + RectOf(twice)->rect().width() + 8 + onceWidth, 0.01f);
    // Each round builds its own canvas, so the old one is removed before the next screen size.
    platform::Destroy(canvas->gameObject());
  }
}

// What asks for nothing, and a LayoutElement's word over its text's.
TEST_F(PreferredSizeTest, ElementsOverrideAndSpritelessImagesAskNothing) {
  platform::Canvas* canvas = MakeCanvas();
  GameObject* column = platform::CreateUIObject("column", &canvas->transform());
  // With forced expansion the rows would share the column's spare height, and those that ask for
  // nothing would not stay at 0.
  column->AddComponent<platform::VerticalLayoutGroup>()->childForceExpandHeight = false;
  column->GetComponent<RectTransform>()->SetSizeDelta({400, 900});
  auto* plain = platform::CreateUIObject("plain", &column->transform())->AddComponent<platform::Image>();
  auto* unknown = platform::CreateUIObject("unknown", &column->transform())->AddComponent<platform::Image>();
  // No sprite is registered under this name, and the image is expected to ask for nothing, just
  // like one with no sprite name.
  unknown->sprite = "missing";
  Text* fixed = Label(column->transform(), kLong);
  // The text alone would need at least one line of 50 units, so a height of 30 can only come from
  // the element.
  fixed->gameObject()->AddComponent<platform::LayoutElement>()->preferredHeight = 30;
  Text* hidden = Label(column->transform(), kLong);
  // Only the text component is switched off. Its object stays active and keeps its place in the
  // column, with a height of 0.
  hidden->SetEnabled(false);
  Frame();
  EXPECT_FLOAT_EQ(RectOf(plain)->rect().height(), 0);
  EXPECT_FLOAT_EQ(RectOf(unknown)->rect().height(), 0);
  EXPECT_FLOAT_EQ(RectOf(fixed)->rect().height(), 30);
  EXPECT_FLOAT_EQ(RectOf(hidden)->rect().height(), 0) << "a disabled label asks nothing";

  platform::UISprites::Register("badge", {120, 48}, std::vector<std::uint8_t>(120 * 48, 255));
  auto* loose = MakeImage("loose", canvas->transform(), Centered({0, 0}, {1, 1}))->GetComponent<platform::Image>();
  loose->sprite = "badge";
  // This image is in no layout group, and its size is read without another frame: the call itself
  // must replace the 1 x 1 rect.
  loose->SetNativeSize();
  EXPECT_EQ(RectOf(loose)->rect().size, glm::vec2(120, 48));
}

// Both kinds of sprite are checked against their pixel count: a 4 x 2 picture needs 32 bytes in
// colour and 8 as a mask. Each wrong size used here is the right one for the other kind, so mixing
// the two up throws.
TEST(UISpritesTest, ColourSpritesTakeFourBytesAPixelAndMasksKeepOne) {
  platform::UISprites::RegisterColor("picture", {4, 2}, std::vector<std::uint8_t>(4 * 2 * 4, 128));
  const auto picture = platform::UISprites::Find("picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->colored());
  EXPECT_TRUE(picture->coverage.empty());
  EXPECT_THROW(platform::UISprites::RegisterColor("picture", {4, 2}, std::vector<std::uint8_t>(4 * 2)),
               std::invalid_argument);
  EXPECT_THROW(platform::UISprites::Register("mask", {4, 2}, std::vector<std::uint8_t>(4 * 2 * 4)),
               std::invalid_argument);
  // A refused registration leaves the sprite that was there.
  EXPECT_EQ(platform::UISprites::Find("picture"), picture);
  // The refused attempt does not block the name: a mask of the right size can still be registered
  // under it.
  platform::UISprites::Register("mask", {4, 2}, std::vector<std::uint8_t>(4 * 2, 255));
  EXPECT_FALSE(platform::UISprites::Find("mask")->colored());
}

}  // namespace
}  // namespace ui_test
