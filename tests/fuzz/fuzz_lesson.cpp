// The lesson string is the program's door to the outside: any link a student
// clicks reaches it. Whatever the text, reading it must neither crash nor
// take what it cannot give back: every lesson it accepts is written back to a
// text that reads as the very same lesson, and every refusal names a message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lesson.h"
#include "placeholders.h"

namespace {

void Check(std::string_view text, std::span<const std::string_view> languages) {
  const waves::LessonRequest read = waves::ParseLesson(text, languages);
  if (const auto* error = std::get_if<waves::LessonError>(&read)) {
    if (waves::ui::FillFormat(error->format, error->args).empty()) std::abort();
    return;
  }
  const waves::Lesson& lesson = std::get<waves::Lesson>(read);
  const std::string written = waves::LessonText(lesson);
  const waves::LessonRequest back = waves::ParseLesson(written, languages);
  const auto* again = std::get_if<waves::Lesson>(&back);
  if (again == nullptr || !(*again == lesson)) std::abort();
  // What a lesson writes it writes once: the same text again.
  if (waves::LessonText(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // As chain-trace reads it (any tag) and as the program does (its own).
  static constexpr std::string_view kTags[] = {"en", "el", "pt-BR", "zh-CN", "ar"};
  Check(text, {});
  Check(text, kTags);
  (void)waves::FieldsGiven(text);
  return 0;
}
