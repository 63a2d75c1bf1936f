#include "format_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace waves::ui {
namespace {

// A double's exact value as a whole number over a power of two, in base 2^32
// words (least significant first): enough to write every digit of it without
// the C library's printf, which the browser edition would otherwise carry.
class ExactValue {
 public:
  explicit ExactValue(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);  // [0.5, 1) * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    words_ = {static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32)};
    const int shift = exponent - 53;
    if (shift >= 0) {
      for (int i = 0; i < shift; ++i) multiply(2);
    } else {
      fractionBits_ = -shift;
    }
  }

  // The whole part's decimal digits.
  std::string wholeDigits() const {
    ExactValue whole = *this;
    whole.dropFraction();
    std::string digits;
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + whole.divide(10)));
    } while (!whole.isZero());
    return digits;
  }

  // The first `count` digits after the point, cut (not rounded).
  std::string fractionDigits(int count) const {
    ExactValue rest = *this;
    rest.keepFraction();
    std::string digits;
    for (int i = 0; i < count; ++i) {
      rest.multiply(10);
      ExactValue digit = rest;
      digit.dropFraction();
      digits.push_back(static_cast<char>('0' + (digit.isZero() ? 0 : digit.words_[0])));
      rest.keepFraction();
    }
    return digits;
  }

  // The first `count` significant digits, cut; the power of ten of the first;
  // and whether anything but zeros follows them. Not for zero.
  struct Significant {
    std::string digits;
    int exponent = 0;
    bool more = false;
  };
  Significant significant(std::size_t count) const {
    Significant s;
    const std::string whole = wholeDigits();
    ExactValue rest = *this;
    rest.keepFraction();
    if (whole != "0") {
      s.exponent = static_cast<int>(whole.size()) - 1;
      s.digits = whole.substr(0, count);
      s.more = whole.find_first_not_of('0', std::min(count, whole.size())) != std::string::npos;
    } else {
      s.exponent = -1;
    }
    while (s.digits.size() < count) {
      rest.multiply(10);
      ExactValue digit = rest;
      digit.dropFraction();
      const int d = digit.isZero() ? 0 : static_cast<int>(digit.words_[0]);
      rest.keepFraction();
      if (s.digits.empty() && d == 0) {
        --s.exponent;  // a leading zero after the point
        continue;
      }
      s.digits.push_back(static_cast<char>('0' + d));
    }
    s.more = s.more || !rest.isZero();
    return s;
  }

 private:
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& w : words_) {
      const std::uint64_t product = std::uint64_t{w} * factor + carry;
      w = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Divides the whole number by divisor, returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto w = words_.rbegin(); w != words_.rend(); ++w) {
      const std::uint64_t value = (remainder << 32) | *w;
      *w = static_cast<std::uint32_t>(value / divisor);
      remainder = value % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
  }
  bool isZero() const {
    for (const std::uint32_t w : words_) {
      if (w != 0) return false;
    }
    return true;
  }
  // Shifts the fraction bits out: the whole part is left.
  void dropFraction() {
    const int wordsOut = fractionBits_ / 32;
    const int bitsOut = fractionBits_ % 32;
    std::vector<std::uint32_t> shifted;
    for (std::size_t i = static_cast<std::size_t>(wordsOut); i < words_.size(); ++i) {
      std::uint64_t v = words_[i] >> bitsOut;
      if (bitsOut != 0 && i + 1 < words_.size())
        v |= std::uint64_t{words_[i + 1]} << (32 - bitsOut);
      shifted.push_back(static_cast<std::uint32_t>(v));
    }
    if (shifted.empty()) shifted.push_back(0);
    words_ = shifted;
    fractionBits_ = 0;
  }
  // Clears the whole part: the fraction is left.
  void keepFraction() {
    const auto wordsKept = static_cast<std::size_t>(fractionBits_ / 32);
    const int bitsKept = fractionBits_ % 32;
    if (words_.size() > wordsKept) {
      words_.resize(wordsKept + (bitsKept != 0 ? 1 : 0));
      if (bitsKept != 0) words_.back() &= (std::uint32_t{1} << bitsKept) - 1;
    }
    if (words_.empty()) words_.push_back(0);
  }

  std::vector<std::uint32_t> words_;
  int fractionBits_ = 0;  // the value is words_ / 2^fractionBits_
};

}  // namespace

// Rounds on the exact decimal expansion of x, so 0.125 goes to 0.13, and the
// binary 0.005, which lies a hair above (0.005000000000000000104...), to
// 0.01: the nearest value, with an exact half away from zero.
std::string FormatValue(double x, NumberPattern pattern) {
  return FormatDecimals(x, pattern == NumberPattern::TwoDecimals ? 2 : 0);
}

std::string FormatDecimals(double x, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  if (!std::isfinite(x)) x = 0.0;

  const ExactValue exact(std::fabs(x));
  const std::string after = exact.fractionDigits(decimals + 1);
  // Digits only, with the point removed, and a leading 0 for a carry.
  std::string rounded(1, '0');
  rounded.append(exact.wholeDigits());
  rounded.append(after, 0, static_cast<std::size_t>(decimals));
  if (after[static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = rounded.size() - 1;
    while (rounded[i] == '9') rounded[i--] = '0';
    ++rounded[i];
  }
  if (rounded.size() > 1 && rounded[0] == '0') rounded.erase(0, 1);
  const bool showsZero = rounded.find_first_not_of('0') == std::string::npos;

  std::string text;
  if (std::signbit(x) && !showsZero) text.push_back('-');
  text.append(rounded, 0, rounded.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    text.push_back('.');
    text.append(rounded, rounded.size() - static_cast<std::size_t>(decimals));
  }
  return text;
}

std::string SeventeenDigits(double x) {
  constexpr std::size_t kDigits = 17;
  const std::string sign = std::signbit(x) ? "-" : "";
  if (std::isnan(x)) return sign + "nan";
  if (std::isinf(x)) return sign + "inf";
  if (x == 0.0) return sign + "0";
  // One digit more than kept, and whether anything follows it: enough to
  // round to the nearest, an exact half to the even digit, as printf does.
  ExactValue::Significant s = ExactValue(std::fabs(x)).significant(kDigits + 1);
  const char next = s.digits.back();
  s.digits.pop_back();
  const bool odd = (s.digits.back() - '0') % 2 == 1;
  if (next > '5' || (next == '5' && (s.more || odd))) {
    std::size_t i = s.digits.size();
    while (i > 0 && s.digits[i - 1] == '9') s.digits[--i] = '0';
    if (i == 0) {
      s.digits.insert(s.digits.begin(), '1');
      s.digits.pop_back();
      ++s.exponent;
    } else {
      ++s.digits[i - 1];
    }
  }
  const int e = s.exponent;
  std::string text;
  if (e >= -4 && e < static_cast<int>(kDigits)) {
    if (e >= 0) {
      text = s.digits.substr(0, static_cast<std::size_t>(e) + 1) + "." +
             s.digits.substr(static_cast<std::size_t>(e) + 1);
    } else {
      text = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s.digits;
    }
  } else {
    text = s.digits.substr(0, 1) + "." + s.digits.substr(1);
  }
  // No trailing zeros, nor a point with nothing after it.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  if (e < -4 || e >= static_cast<int>(kDigits)) {
    const int magnitude = std::abs(e);
    text +=
        std::string(e < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  }
  return sign + text;
}

// to_chars takes no locale, so a comma-locale desktop still writes points;
// where the C++ library has no floating to_chars yet (the browser's), the
// digits are worked out exactly here, without printf.
std::string MachineNumber(double x) {
#if defined(__cpp_lib_to_chars)
  char text[32];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, x, std::chars_format::general, 17);
  return error == std::errc{} ? std::string(text, end) : SeventeenDigits(x);
#else
  return SeventeenDigits(x);
#endif
}

std::string FormatEdge(double x) {
  int decimals = 2;
  const double size = std::fabs(x);
  while (decimals < 6 && size > 0.0 && size < 10.0 * std::pow(10.0, -decimals)) ++decimals;
  return FormatDecimals(x, decimals);
}

}  // namespace waves::ui
