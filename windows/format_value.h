#pragma once

#include <string>

namespace waves::ui {

enum class NumberPattern { TwoDecimals, Whole };  // "0.00" and "0"

// "0.00": to the nearest hundredth; "0": to the nearest whole number. An exact
// half goes away from zero; a value that shows as zero has no minus sign.
std::string FormatValue(double x, NumberPattern pattern);

// The same rounding to any number of decimals (0 to 6), always with a point:
// a person's number goes through Texts::number for the language's separator.
std::string FormatDecimals(double x, int decimals);

// A number for a file, a link or a machine: the shortest text that reads
// back as the same double ("%.17g" digits, never the C library's locale), as
// chain-trace writes it.
std::string MachineNumber(double x);

}  // namespace waves::ui
