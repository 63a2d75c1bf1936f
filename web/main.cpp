// sormelic-waves in a web browser: the same program, its windows played by the
// page's viewport.
#include <emscripten.h>

#include <memory>

#include "program.h"
#include "web_form.h"

namespace {
// clang-format off
EM_JS(void, js_show_ended, (), { WavesDom.ended(); });
EM_JS(void, js_keep_program, (void* program), { WavesDom.program = program; });
// clang-format on
}  // namespace

int main() {
  auto program =
      std::make_unique<waves::ui::Program>(waves::ui::WebPlatform(), [] { js_show_ended(); });
  program->Main();
  // From here on the page's events run the program, until the page is
  // unloaded: the page owns it, and tests read its clock through it.
  js_keep_program(program.release());
  emscripten_exit_with_live_runtime();
  return 0;
}

// For the browser tests: the animation clock, the row shown next.
extern "C" EMSCRIPTEN_KEEPALIVE int waves_clock(waves::ui::Program* program) {
  return program->chain().clock;
}
