#pragma once

#include <cstdio>
#include <functional>

#include "chain.h"
#include "trace_options.h"

namespace waves {

// Enters the simulation with the given scroll values, starts it and computes
// the requested frames, as the program would tick by tick. beforeFrame, if
// given, runs before frame f is advanced (to change the chain mid-run, as a
// user does).
void RunTrace(const TraceOptions& options, Chain& chain,
              const std::function<void(int frame, Chain& chain)>& beforeFrame = {});

// Frames 0..options.frames as CSV, every number with 17 significant digits so
// that each double reads back exactly.
void WriteTraceCsv(const TraceOptions& options, const Chain& chain, std::FILE* out);

// Frames 0..options.frames' energy books as CSV
// (frame,kinetic1,spring1,kinetic2,spring2,total), 17 significant digits.
void WriteEnergyCsv(const TraceOptions& options, const Chain& chain, std::FILE* out);

// The predicted ratios; the measured ones (or why they could not be measured,
// or, on a run cut short before the measurement is final, what the window
// shows then); the measured speeds beside the predicted ones; and the shares
// of the energy in each medium beside the continuum's, with the total's drift.
// For a driven run: each medium's wavelength measured at the last frame
// beside the chain's theory and the continuum's, λ·f beside √c, above a
// cutoff the shiver; the resonances (or the open end's reflection); and the
// energy's flows.
void WriteWaveMeasurement(const Chain& chain, int frames, std::FILE* out);

void WriteMeasurement(const Chain& chain, int frames, std::FILE* out);

}  // namespace waves
