#pragma once

#include "chain_window_port.h"

namespace waves {

// A simulation window reduced to its scroll values and its timer interval,
// with drawing that goes nowhere. For running the engine without a screen.
class FixedControls : public ChainWindowPort {
 public:
  FixedControls(int medium1, int medium2, int amplitude, int interval = 1)
      : medium1_(medium1), medium2_(medium2), amplitude_(amplitude), interval_(interval) {}

  int scrollValue(ChainControl control) const override {
    switch (control) {
      case ChainControl::Medium1:
        return medium1_;
      case ChainControl::Medium2:
        return medium2_;
      case ChainControl::Amplitude:
        return amplitude_;
    }
    return 0;
  }
  int timerInterval() const override { return interval_; }
  void setLineWidth(int) override {}
  void setLineStyle(LineStyle) override {}
  void drawLine(float, float, float, float, Rgb) override {}
  void setBarVisible(int, bool) override {}
  void setBarLeft(int, float) override {}

 private:
  int medium1_;
  int medium2_;
  int amplitude_;
  int interval_;
};

}  // namespace waves
