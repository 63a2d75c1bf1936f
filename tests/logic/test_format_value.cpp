// The read-outs' number formatting: worked values where it differs from the
// C library (exact halves, zeros), the C library's own rounding elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "format_value.h"

namespace waves::ui {
namespace {

// Worked values: the exact halves, which the read-outs take away from zero
// (the C library would take them to the even digit), and the zeros, which
// show no sign.
TEST(FormatValue, RoundsHalfAwayFromZeroWithoutNegativeZero) {
  const struct {
    double x;
    NumberPattern pattern;
    const char* shown;
  } cases[] = {
      {0.05F, NumberPattern::TwoDecimals, "0.05"},
      {0.125, NumberPattern::TwoDecimals, "0.13"},
      {-0.125, NumberPattern::TwoDecimals, "-0.13"},
      {0.005, NumberPattern::TwoDecimals, "0.01"},
      {-0.004, NumberPattern::TwoDecimals, "0.00"},
      {-0.0, NumberPattern::TwoDecimals, "0.00"},
      {0.999, NumberPattern::TwoDecimals, "1.00"},
      {-99.995, NumberPattern::TwoDecimals, "-100.00"},
      {12.0, NumberPattern::TwoDecimals, "12.00"},
      {1.0, NumberPattern::Whole, "1"},
      {2.5, NumberPattern::Whole, "3"},
      {-2.5, NumberPattern::Whole, "-3"},
      {-0.4, NumberPattern::Whole, "0"},
      {10.0, NumberPattern::Whole, "10"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.x, c.pattern), c.shown) << c.x;
}

// Every other value: no exact half, so the C library's correctly rounded
// digits are the read-outs' own. A value is an exact half when its exact
// expansion ends with the digit 5 right after the digits kept.
bool ExactHalf(double x, int decimals) {
  char exact[1200];
  std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(x));
  const std::string digits(exact);
  const std::size_t next = digits.find('.') + 1 + static_cast<std::size_t>(decimals);
  return digits[next] == '5' && digits.find_first_not_of('0', next + 1) == std::string::npos;
}

std::string Printed(double x, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  std::string s(text);
  // A value that shows as zero has no minus sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

TEST(FormatValue, AgreesWithTheCLibrarysRoundingAwayFromExactHalves) {
  std::mt19937_64 random(7);
  std::vector<double> values = {0.0,    -0.0,       0.126, -0.124,  0.0051, 0.995,
                                99.995, -99.995,    1e300, -1e-300, 5e-324, 1.7976931348623157e308,
                                9.995,  1e15 + 0.25};
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double any = 0.0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(std::uniform_real_distribution<double>(-300.0, 300.0)(random));
    values.push_back(std::uniform_int_distribution<int>(-2000, 2000)(random) / 100.0F);
    values.push_back(std::uniform_int_distribution<int>(-30000, 30000)(random) / 1000.0);
  }
  int halves = 0;
  for (const double x : values) {
    for (const auto& [pattern, decimals] :
         {std::pair{NumberPattern::TwoDecimals, 2}, std::pair{NumberPattern::Whole, 0}}) {
      if (ExactHalf(x, decimals)) {
        ++halves;
        continue;
      }
      ASSERT_EQ(FormatValue(x, pattern), Printed(x, decimals)) << x;
    }
  }
  EXPECT_GT(halves, 0) << "the worked table above holds the halves";
  EXPECT_EQ(FormatValue(std::nan(""), NumberPattern::TwoDecimals), "0.00");
}

// The numbers for files: seventeen significant digits exactly as printf's
// "%.17g" writes them in the C locale (the locale the tests run in), from
// the smallest double to the largest, halves rounded to the even digit; the
// worked-out digits (the browser's) and the library's (the desktop's) alike.
TEST(MachineNumber, SeventeenDigitsAsPrintfWritesThem) {
  std::mt19937_64 random(11);
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1e-5,
                                1e-4,
                                9.99999999999999999e-5,
                                1e16,
                                1e17,
                                -1e17,
                                123.0,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                0.1,
                                1.0 / 3,
                                9007199254740993.0,
                                std::ldexp(1.0, -60),
                                99999999999999999.0,
                                0.30000000000000004};
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double any = 0.0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(std::uniform_real_distribution<double>(-1000.0, 1000.0)(random));
    values.push_back(std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                std::uniform_int_distribution<int>(-80, 80)(random)));
  }
  // Exact halves at the eighteenth digit: 1 + k / 2^17 has 17 decimals, the
  // last a 5, for every odd k.
  for (int k = 1; k < 200; k += 2) values.push_back(std::ldexp(131072.0 + k, -17));
  for (const double x : values) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17g", x);
    ASSERT_EQ(SeventeenDigits(x), printed) << x;
    ASSERT_EQ(MachineNumber(x), printed) << x;
  }
}

}  // namespace
}  // namespace waves::ui
