#pragma once

#include <string>

#include "hand_tools.h"
#include "predict_tools.h"
#include "tool_context.h"
#include "wave_tools.h"

namespace waves::ui {

// What leaves the program: a link to the lesson as it stands, the run's data
// for a spreadsheet, a picture of the drawing; and a read-out of what was
// copied or saved, or why not.
class ExportTools {
 public:
  ExportTools(ToolContext& context, const PredictTools& predict, const WaveTools& waves,
              const HandTools& hand)
      : c_(context), predict_(predict), waves_(waves), hand_(hand) {}

  void copyLink();
  void saveData();
  void savePicture();

  void relabel();

 private:
  ToolContext& c_;
  const PredictTools& predict_;
  const WaveTools& waves_;
  const HandTools& hand_;
};

}  // namespace waves::ui
