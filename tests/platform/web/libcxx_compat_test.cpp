// The browser build's stand-ins for the float conversions its libc++ lacks must write
// and read exactly what the real ones do.
#include "platform/web/libcxx_compat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference text: plain to_chars without a format or precision gives the fewest digits that
// read back to the same float. It writes no terminator, so the string is cut at result.ptr.
std::string Real(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A failed conversion is reported here, but the text is still returned, so the caller's comparison
// runs as well.
std::string StandIn(float value) {
  char buffer[64];
  const auto result = platform::libcxx_compat::ShortestFloatText(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

TEST(LibcxxCompat, FloatTextIsTheShortestAsToChars) {
  std::vector<float> values{0.0f,
                            -0.0f,
                            1.0f,
                            0.5f,
                            2.5f,
                            100.0f,
                            1e6f,
                            1234567.0f,
                            1e7f,
                            0.1f,
                            0.001f,
                            1e-4f,
                            1e-5f,
                            3.14159265f,
                            123.456f,
                            1e38f,
                            -7.25f,
                            16777216.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns, not random magnitudes, spread the values over all exponents, subnormals
    // included.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // How a NaN is spelled can differ between standard libraries, so there is no single text to
    // match.
    if (!std::isnan(value)) values.push_back(value);
  }
  // The game's own: a progress amount, a percentage, a score multiplier.
  for (int i = 0; i <= 1000; ++i) values.push_back(static_cast<float>(i) / 10.0f);
  // Comparing texts also tells -0 from 0; the bits in the message identify the exact float.
  for (const float value : values) ASSERT_EQ(StandIn(value), Real(value)) << std::bit_cast<std::uint32_t>(value);
}

TEST(LibcxxCompat, FloatTextRefusesATooSmallBuffer) {
  // "123.5" needs five characters, two more than fit.
  char buffer[3];
  const auto result = platform::libcxx_compat::ShortestFloatText(buffer, buffer + sizeof buffer, 123.5f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  // As with to_chars, a refusal points at the buffer's end, not at the last character written.
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(LibcxxCompat, FloatReadingMatchesFromChars) {
  for (const std::string text :
       {"1.5", "-2", "40",   "0.25px", "1e3", "1e",  ".5",    "-.5",  "5.",           "inf",  "-nan",
        " 1",  "+1", "0x10", "",       "-",   "abc", "1e-50", "1e50", "3.4028235e38", "12 34"}) {
    SCOPED_TRACE(text);
    float real = -1, standIn = -1;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), real);
    const auto got = platform::libcxx_compat::ReadFloat(text.data(), text.data() + text.size(), standIn);
    EXPECT_EQ(got.ec, want.ec);
    // Offsets show how much was consumed: "0.25px" stops at 4, and "1e" at 1 because an exponent
    // without digits is not part of the number.
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data());
    // NaN equals nothing, itself included, so "-nan" is checked by its error code and offset
    // alone.
    if (want.ec == std::errc() && !std::isnan(real)) {
      EXPECT_EQ(standIn, real);
    }
  }
}

}  // namespace
