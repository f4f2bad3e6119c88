/*
 * Drives a slider through its setters and checks the two things that follow from a value: the
 * change events and the placement of the fill and handle. Both tests use the fixture's 1080 x 1920
 * screen, where one canvas unit is one pixel, so the expected positions can be worked out directly
 * from the track's size.
 */
#include "platform/ui/slider.h"

#include <vector>

#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using SliderTest = UiTest;

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
  platform::Canvas* canvas = MakeCanvas();
  auto* slider =
      MakeImage("slider", canvas->transform(), Centered({0, 0}, {400, 40}))->AddComponent<platform::Slider>();
  std::vector<float> reported;
  slider->onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });

  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  struct Step {
    float set;
    float value;
    bool reports;
  };
  const Step steps[] = {
      {4, 4, true},     {4, 4, false},  // the same value again: no event
      {4.4f, 4, false},                 // rounds to the same whole number
      {4.6f, 5, true},  {-3, 0, true}, {25, 10, true}, {10, 10, false},
  };
  for (const Step& s : steps) {
    // Counting from here isolates this step's events, since the list keeps growing over the whole
    // table.
    const std::size_t before = reported.size();
    slider->SetValue(s.set);
    EXPECT_FLOAT_EQ(slider->value(), s.value) << s.set;
    EXPECT_EQ(reported.size() - before, s.reports ? 1u : 0u) << s.set;
  }
  // The full list also shows that setting the range and whole numbers above, with the listener
  // already attached, reported nothing.
  EXPECT_EQ(reported, (std::vector<float>{4, 5, 0, 10}));

  slider->SetValueWithoutNotify(7);
  EXPECT_FLOAT_EQ(slider->value(), 7);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
  // The list ended in 10, so a 5 at its back can only come from this call.
  slider->SetMaxValue(5);  // a narrower range pulls the value in, and says so
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_EQ(reported.back(), 5);
  // Not a number cannot be clamped into the range, so the old value has to stay.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
  platform::Canvas* canvas = MakeCanvas();
  platform::GameObject* track = MakeImage("track", canvas->transform(), Centered({0, 0}, {400, 40}));
  auto* slider = track->AddComponent<platform::Slider>();
  auto* fill = MakeImage("fill", track->transform(), platform::RectTransform::Stretched())
                   ->GetComponent<platform::RectTransform>();
  auto* handle =
      MakeImage("handle", track->transform(), Centered({0, 0}, {20, 0}))->GetComponent<platform::RectTransform>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // The track spans 340 to 740: a quarter of its 400 units is a fill 100 wide, with the handle
  // centred at 340 + 100 = 440.
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->rect().width(), 100);
  EXPECT_FLOAT_EQ(handle->screenRect().center().x, 440);

  slider->direction = platform::SliderDirection::RightToLeft;
  // Filling from the right end, 0.75 covers 300 units: 740 back to 440.
  slider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(fill->screenRect().min().x, 440);
  EXPECT_FLOAT_EQ(fill->screenRect().max().x, 740);

  // A filled image shows the value as its fill amount instead.
  auto* bar = fill->gameObject()->GetComponent<platform::Image>();
  bar->type = platform::ImageType::Filled;
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace ui_test
