#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "form.h"

namespace waves::ui {

// Rounds on the exact decimal expansion of x (printf prints a double's digits
// exactly), so 0.125 goes to 0.13, and the binary 0.005, which lies a hair
// above (0.005000000000000000104...), to 0.01: the nearest value, with an
// exact half away from zero.
std::string FormatValue(double x, NumberPattern pattern) {
  const int decimals = pattern == NumberPattern::TwoDecimals ? 2 : 0;
  if (!std::isfinite(x)) x = 0.0;

  // Digits only, with the point removed: "12.3456…" becomes "123456…".
  char exact[400];
  const int length = std::snprintf(exact, sizeof exact, "%.40f", std::fabs(x));
  if (length <= 0 || length >= static_cast<int>(sizeof exact)) return decimals == 2 ? "0.00" : "0";
  const char* point = std::strchr(exact, '.');
  const int wholeDigits = static_cast<int>(point - exact);
  char digits[400];
  int count = 0;
  for (int i = 0; i < wholeDigits; ++i) digits[count++] = exact[i];
  for (int i = 0; i < decimals; ++i) digits[count++] = point[1 + i];
  const bool roundUp = point[1 + decimals] >= '5';

  // Carry the rounding into a buffer one digit wider at the front.
  char rounded[401];
  rounded[0] = '0';
  std::memcpy(rounded + 1, digits, static_cast<std::size_t>(count));
  if (roundUp) {
    int i = count;
    while (rounded[i] == '9') rounded[i--] = '0';
    ++rounded[i];
  }
  const char* first = rounded[0] == '0' ? rounded + 1 : rounded;
  const int kept = static_cast<int>((rounded + count + 1) - first);

  bool showsZero = true;
  for (int i = 0; i < kept; ++i) showsZero = showsZero && first[i] == '0';

  std::string text;
  if (std::signbit(x) && !showsZero) text.push_back('-');
  text.append(first, static_cast<std::size_t>(kept - decimals));
  if (decimals > 0) {
    text.push_back('.');
    text.append(first + kept - decimals, static_cast<std::size_t>(decimals));
  }
  return text;
}

}  // namespace waves::ui
