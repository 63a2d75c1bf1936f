#pragma once

#include <optional>
#include <string>

#include "energy.h"
#include "tool_context.h"
#include "view_tools.h"

namespace waves::ui {

// Where the energy goes: ENERGY VIEW shows it along the chain in the graph's
// band, and below the events a read-out gives each medium's share once the
// pulse has split, beside the continuum's, and how well the run kept the
// total. The reason the shares differ from the continuum's is its tooltip,
// and is told with it.
class EnergyTools {
 public:
  EnergyTools(ToolContext& context, ViewTools& views) : c_(context), views_(views) {}

  void toggle();
  // A frame was shown (or measured): the read-out follows the run.
  void frameShown();
  // The shares with why they are not the continuum's, once per run when they
  // are first known with the energy's view on; "" otherwise. Said with
  // whatever else the frame tells, in one announcement.
  Told takeFresh();
  // A new run, or none: the books start afresh.
  void forget();

  void relabel();
  void refresh();

 private:
  std::string readoutText() const;
  std::string whyText() const;
  // The largest departure of the total from row 0's over the rows computed so
  // far, as a share; worked out only for the rows not yet seen.
  double drift();

  ToolContext& c_;
  ViewTools& views_;
  int driftTo_ = -1;
  double start_ = 0.0;
  double largest_ = 0.0;
  bool told_ = false;  // the shares of this run have been told
  Told fresh_;         // to be told
};

}  // namespace waves::ui
