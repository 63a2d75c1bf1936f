// sormelic-waves in a web browser: the same program, its windows played by the
// page's viewport.
#include <emscripten.h>

#include <memory>

#include "program.h"
#include "web_page.h"

namespace {
// clang-format off
EM_JS(void, js_show_ended, (), { WavesDom.ended(); });
// For tests and measurements, which read the clock and the paints through them.
EM_JS(void, js_keep_program, (void* program, void* page), {
  WavesDom.program = program;
  WavesDom.page = page;
});
// clang-format on

// The page and the program, made once and kept for the page's life.
struct PageProgram {
  waves::ui::WebPage page;
  waves::ui::Program program{waves::ui::WebPlatform(page), [] { js_show_ended(); }};
};
}  // namespace

int main() {
  auto running = std::make_unique<PageProgram>();
  running->program.Main();
  // From here on the page's events run the program, until the page is
  // unloaded: the page owns it, and tests read its clock through it.
  PageProgram* kept = running.release();
  js_keep_program(&kept->program, &kept->page);
  emscripten_exit_with_live_runtime();
  return 0;
}

// For the browser tests: the animation clock, the row shown next.
extern "C" EMSCRIPTEN_KEEPALIVE int waves_clock(waves::ui::Program* program) {
  return program->chain().clock;
}
