// The read-outs' number formatting, held to the C library's exact decimal
// expansion of a double (printf writes every digit of it exactly).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "format_value.h"
#include "form.h"

namespace waves::ui {
namespace {

// The nearest value with `decimals` digits after the point, an exact half
// away from zero, no minus sign on a value that shows as zero: read off
// printf's exact digits.
std::string Expected(double x, int decimals) {
  char exact[1200];
  std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(x));
  std::string digits(exact);
  const std::size_t point = digits.find('.');
  std::string kept(1, '0');
  kept.append(digits, 0, point);
  kept.append(digits, point + 1, static_cast<std::size_t>(decimals));
  if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = kept.size() - 1;
    while (kept[i] == '9') kept[i--] = '0';
    ++kept[i];
  }
  if (kept.size() > 1 && kept[0] == '0') kept.erase(0, 1);
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  const std::size_t whole = kept.size() - static_cast<std::size_t>(decimals);
  std::string text = (std::signbit(x) && !zero) ? "-" : "";
  text.append(kept, 0, whole);
  if (decimals > 0) {
    text.push_back('.');
    text.append(kept, whole);
  }
  return text;
}

TEST(FormatValue, AgreesWithTheExactDecimalExpansion) {
  std::mt19937_64 random(7);
  std::vector<double> values = {0.0,    -0.0,    0.125,     -0.125,  0.005,  0.995,
                                99.995, -99.995, 1e300,     -1e-300, 5e-324, 1.7976931348623157e308,
                                2.5,    9.995,   1e15 + 0.5};
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = random();
    double any = 0.0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(std::uniform_real_distribution<double>(-300.0, 300.0)(random));
    values.push_back(std::uniform_int_distribution<int>(-2000, 2000)(random) / 100.0F);
    values.push_back(std::uniform_int_distribution<int>(-30000, 30000)(random) / 1000.0);
  }
  for (const double x : values) {
    ASSERT_EQ(FormatValue(x, NumberPattern::TwoDecimals), Expected(x, 2)) << x;
    ASSERT_EQ(FormatValue(x, NumberPattern::Whole), Expected(x, 0)) << x;
  }
  EXPECT_EQ(FormatValue(std::nan(""), NumberPattern::TwoDecimals), "0.00");
}

}  // namespace
}  // namespace waves::ui
