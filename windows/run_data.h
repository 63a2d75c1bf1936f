#pragma once

#include <string>
#include <vector>

#include "chain.h"
#include "lesson.h"

namespace waves::ui {

// What the window shows, as a lab report takes it: the run up to a frame as
// CSV that a spreadsheet opens as it is. First three rows of text (the
// lesson, the predicted and the measured ratios), then a row for each event
// told of the run so far, an empty row, a header,
// then per frame and particle: the frame, the particle, its position (as
// chain-trace writes it, to the last digit), its displacement from rest, its
// velocity (0 for the held particle, as chain-trace writes it) and the
// stretch of the spring to its right (empty where there is none), its
// kinetic energy v²/(2c) and the energy ½·stretch² of the spring to its left
// (the wall's for particle 0 with FIXED END). Numbers
// with a point and 17 significant digits: each reads back exactly.
std::string RunCsv(const Chain& chain, int lastFrame, const std::string& lesson,
                   const std::string& predicted, const std::string& measured,
                   const std::vector<std::string>& events = {});

// A file's name from the lesson: "waves-c1-0.05-c2-0.30-free-frame-110.csv".
std::string FileNameOf(const Lesson& lesson, const char* extension);

}  // namespace waves::ui
