// sormelic-waves in a web browser: the same program, its windows played by the
// page's viewport. The page's entry: it links the windows to the browser's
// platform, as desktop_main.cpp links them to Qt.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "program.h"
#include "web_page.h"

namespace {
// clang-format off
EM_JS(void, js_show_ended, (), { WavesDom.ended(); });
// The lesson in the page's address (after its '#'), as the program reads it:
// the raw text, which it parses strictly; it never leaves the page. Written
// into the buffer, cut at its size; its whole length in bytes returned.
EM_JS(int, js_lesson, (char* buffer, int size), {
  const text = location.hash.slice(1);
  stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});
// For tests and measurements, which read the clock and the paints through them;
// and for the address, whose lesson the program hears of when it changes.
EM_JS(void, js_keep_program, (void* program, void* page), {
  WavesDom.program = program;
  WavesDom.page = page;
  window.addEventListener('hashchange', () => Module._waves_address_changed(program));
  // Once the first window is on the screen, what NEXT will need.
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => Module._waves_prepare(program))));
});
EM_JS(void, js_reload, (), { location.reload(); });
// clang-format on

// The page and the program, made once and kept for the page's life.
struct PageProgram {
  waves::ui::WebPage page;
  waves::ui::Program program{waves::ui::WebPlatform(page), [] { js_show_ended(); }};
};

// The lesson in the address. One longer than this is refused by the parser
// anyway: it is cut to one byte more than the parser takes, so that it says so.
std::string LessonInAddress() {
  std::string lesson(1024, '\0');
  const int length = js_lesson(lesson.data(), static_cast<int>(lesson.size()));
  lesson.resize(static_cast<std::size_t>(std::clamp(length, 0, 1023)));
  return lesson;
}
}  // namespace

int main() {
  auto running = std::make_unique<PageProgram>();
  running->program.start(LessonInAddress());
  // From here on the page's events run the program, until the page is
  // unloaded: the page owns it, and tests read its clock through it.
  PageProgram* kept = running.release();
  js_keep_program(&kept->program, &kept->page);
  emscripten_exit_with_live_runtime();
  return 0;
}

// A lesson pasted into the tab's address, or reached by back or forward: the
// page opens afresh with it, exactly as opening it so would; one that cannot
// be opened is said, and nothing else changes.
extern "C" EMSCRIPTEN_KEEPALIVE void waves_address_changed(waves::ui::Program* program) {
  if (program->lessonInAddress(LessonInAddress())) js_reload();
}

// For the browser tests: the animation clock, the row shown next.
// The chain, made while the class reads the introduction rather than before
// it is shown or when NEXT is pressed: its histories are cleared as made.
extern "C" EMSCRIPTEN_KEEPALIVE void waves_prepare(waves::ui::Program* program) {
  program->chain();
}
extern "C" EMSCRIPTEN_KEEPALIVE int waves_clock(waves::ui::Program* program) {
  return program->chain().clock;
}
