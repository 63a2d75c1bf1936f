#pragma once

#include "chain.h"
#include "chain_window_port.h"

namespace waves {

// Computes the next frame of the history from the frame `clock` points at, in
// sub-steps of a tenth of the timer interval, and advances `clock` by the
// interval. At the end of the table the pulse is laid out afresh, the state
// computed for the missing row is dropped and `clock` stays 0, so the next
// tick shows the new frame 0.
void AdvanceFrame(Chain& chain, ChainWindowPort& window);

// The clock counts model time in timer intervals (milliseconds); a frame is
// one interval. The animation's interval is 1 (the timer's interval read-out
// says so), so the clock is also the row of the history that the next tick
// shows: these two name that reading of it.
inline int RowShownNext(const Chain& chain) { return chain.clock; }
// After `row` has been shown by a step of the lesson tools: the next tick
// shows the row after it, as after any tick.
inline void ShowRowNext(Chain& chain, int row) { chain.clock = row + 1; }

// The same frame advance through RkfStep, one derivative call per component
// per stage: the definition that AdvanceFrame is held to, bit for bit.
void AdvanceFramePerComponent(Chain& chain, ChainWindowPort& window);

}  // namespace waves
