/*
 * Checks the slider's table both ways: positions 0 to 10 give 0.5 to 2.0, by 0.1 up to 1.0 and by
 * 0.2 beyond it.
 */
#include <gtest/gtest.h>

#include "settings_screen/sensitivity_slider_script.h"

using torre::SensitivitySliderScript;

TEST(SensitivitySlider, ElevenStepsBothWays) {
  const float real[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};
  for (int step = 0; step <= 10; ++step) {
    EXPECT_EQ(SensitivitySliderScript::GetValorReal(static_cast<float>(step)), real[step]) << step;
    EXPECT_EQ(SensitivitySliderScript::GetValorSlider(real[step]), static_cast<float>(step)) << step;
  }
  // Position 11 is past the end and 4.5 lies between two entries; both give 1.0.
  EXPECT_EQ(SensitivitySliderScript::GetValorReal(11), 1.0f);
  EXPECT_EQ(SensitivitySliderScript::GetValorReal(4.5f), 1.0f);
  EXPECT_EQ(SensitivitySliderScript::GetValorSlider(1.1f), 1.0f) << "a value off the table shows at position 1";
}
