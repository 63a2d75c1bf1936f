#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one filler of "%s" messages: a window's translated texts, a lesson's
// error and chain-trace's all go through it. Its own small library, so that
// a command-line tool can fill a message without the windows' kit.
namespace waves::ui {

// The length of the placeholder at s[i] ('%' there): "%s" and "%%" 2, "%2$s"
// 4; 0 if none starts there.
std::size_t PlaceholderLength(std::string_view s, std::size_t i);

// Fills a format's placeholders: "%s" takes the next argument, "%2$s" the
// second, "%%" is a percent sign; a placeholder with no argument is left
// empty.
std::string FillFormat(std::string_view format, std::span<const std::string_view> args);
std::string FillFormat(std::string_view format, const std::vector<std::string>& args);

// The placeholders a format uses, in a comparable form ("1 2" for "%s %s",
// "2 1" for "%2$s %1$s" reads "1 2" too: the set, sorted): a translation must
// use the same as its English.
std::string PlaceholdersOf(std::string_view format);

}  // namespace waves::ui
