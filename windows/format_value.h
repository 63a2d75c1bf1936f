#pragma once

#include <string>

namespace waves::ui {

enum class NumberPattern { TwoDecimals, Whole };  // "0.00" and "0"

// "0.00": to the nearest hundredth; "0": to the nearest whole number. An exact
// half goes away from zero; a value that shows as zero has no minus sign.
std::string FormatValue(double x, NumberPattern pattern);

// A scale's edge: two decimals, or as many more (up to six) as give it two
// significant digits, so that a small edge never reads "0.00" beside a curve
// it scales.
std::string FormatEdge(double x);

// The same rounding to any number of decimals (0 to 6), always with a point:
// a person's number goes through Texts::number for the language's separator.
std::string FormatDecimals(double x, int decimals);

// A number for a file, a link or a machine: seventeen significant digits,
// which read back as the same double, as chain-trace's "%.17g" writes them,
// and always with a point, whatever the C library's locale.
std::string MachineNumber(double x);

// The same digits worked out exactly from the double, as printf's "%.17g"
// gives them in the C locale, without printf (the browser's edition has no
// other use for it, and it would be the largest part of the page).
std::string SeventeenDigits(double x);

}  // namespace waves::ui
