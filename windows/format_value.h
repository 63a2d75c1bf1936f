#pragma once

#include <string>

namespace waves::ui {

enum class NumberPattern { TwoDecimals, Whole };  // "0.00" and "0"

// "0.00": to the nearest hundredth; "0": to the nearest whole number. An exact
// half goes away from zero; a value that shows as zero has no minus sign.
std::string FormatValue(double x, NumberPattern pattern);

}  // namespace waves::ui
