/*
 * Finds and fills the placeholders of a message format. One recogniser, PlaceholderLength, decides
 * what counts as a placeholder for both the filling and the listing, so the two agree on every
 * format. Both scan left to right and jump over each placeholder whole; a '%' that starts none is
 * ordinary text.
 */
#include "placeholders.h"

#include <algorithm>

namespace waves::ui {

std::size_t PlaceholderLength(std::string_view s, std::size_t i) {
  if (i + 1 >= s.size()) return 0;
  if (s[i + 1] == 's' || s[i + 1] == '%') return 2;
  std::size_t j = i + 1;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  // For "%12$s" at i = 0, j stops at 3, on the '$', and the length is 3 + 2 - 0 = 5.
  if (j > i + 1 && j + 1 < s.size() && s[j] == '$' && s[j + 1] == 's') return j + 2 - i;
  return 0;
}

namespace {

// The number of "%N$s" (N capped: a catalog is the program's own text).
int PlaceholderIndex(std::string_view s, std::size_t i, std::size_t length) {
  int n = 0;
  // The cap keeps a long run of digits from overflowing the int.
  for (std::size_t j = i + 1; j < i + length - 2; ++j) n = std::min(n * 10 + (s[j] - '0'), 99);
  return n;
}

}  // namespace

std::string FillFormat(std::string_view format, std::span<const std::string_view> args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::size_t length = format[i] == '%' ? PlaceholderLength(format, i) : 0;
    if (length == 0) {
      out += format[i];
      continue;
    }
    if (format[i + 1] == '%') {
      out += '%';
    } else {
      std::size_t index = next++;
      // A numbered placeholder leaves `next` alone: in "%2$s %s" the plain one still takes the
      // first argument.
      if (length > 2) index = static_cast<std::size_t>(PlaceholderIndex(format, i, length) - 1);
      if (index < args.size()) out += args[index];
    }
    i += length - 1;
  }
  return out;
}

std::string FillFormat(std::string_view format, const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return FillFormat(format, views);
}

std::string PlaceholdersOf(std::string_view format) {
  std::vector<int> used;
  int next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const std::size_t length = format[i] == '%' ? PlaceholderLength(format, i) : 0;
    if (length == 0) continue;
    if (format[i + 1] != '%') {
      used.push_back(length > 2 ? PlaceholderIndex(format, i, length) : ++next);
    }
    i += length - 1;
  }
  std::sort(used.begin(), used.end());
  std::string out;
  for (const int n : used) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n);
  }
  return out;
}

}  // namespace waves::ui
