#pragma once

namespace waves::ui {

// What a pointer (a mouse, a pen, a finger) did, as a platform that draws
// its own controls reports it. The browser's script gets these numbers at
// start-up, as it gets the painting's opcodes.
enum class PointerPhase {
  Down,  // pressed
  Move,  // moved while pressed
  Up,    // let go over the control: it counts (a click follows on a button)
  Lost   // cancelled, taken away, or let go off the control: it does not count
};

}  // namespace waves::ui
