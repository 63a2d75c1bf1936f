#pragma once

#include <array>
#include <vector>

#include "twips.h"

namespace waves::ui {

// The tools' buttons, in the order they stand in a row (and the keyboard
// visits them).
enum class ToolButton {
  Pause,
  Back,
  Forward,
  Speed,
  Graph,
  Projector,
  FullScreen,
  Link,
  Data,
  Picture,
  Probe,
  Introduction
};
inline constexpr int kToolButtons = 12;

// The corner the simulation window's own controls take (its scroll bars,
// labels and buttons end 650 pixels from the left and 240 from the top),
// with a margin: the tools keep clear of it.
inline constexpr TwipsRect kWindowControls = {0, 0, 9735 + 150, 3600};

// Where every tool stands in a window of a width, all in twips.
struct ToolPlaces {
  std::array<TwipsRect, kToolButtons> buttons;
  TwipsRect frame, measured, linkShown;  // the read-outs below the buttons
  TwipsRect probePlace, probeShown;      // the probe's scroll bar and read-out
  // The tools that tell the wave in words and sound, and what happens to it.
  TwipsRect where, speak, sound, events;
  // ENERGY VIEW and PREDICT FIRST above WHERE IS THE WAVE; where the energy
  // went below the events (where it stands until the energy's view gives it
  // the graph's band).
  TwipsRect energy, predict, energyShown;
  // The student's ratios where the theory's box stands: a label and an entry
  // for each.
  TwipsRect guessReflectionLabel, guessReflection, guessTransmissionLabel, guessTransmission;
  // SOURCE, FREQUENCY, OPEN END and DAMPING below what LINK copied; the wave's read-out
  // where the events and the energy's read-out stand (a wave has neither).
  TwipsRect source, frequencyShown, frequency, openEnd, dampingShown, damping, waveShown;
  const TwipsRect& operator[](ToolButton b) const { return buttons[static_cast<int>(b)]; }
  std::vector<TwipsRect> all() const;
};

// Right-aligned at the top right: in one row where it fits beside the
// window's own controls, else the stepping buttons in the first row and the
// rest in as many rows below as they need; on a window too narrow for that,
// in rows below the window's own controls. The read-outs below the buttons,
// as wide as their rows; the probe's scroll bar and read-out where the
// window has only its guides, with the buttons that tell the wave beside the
// scroll bar and the events' read-out below the probe's. Right to left, the
// student's ratios stand mirrored in the theory's box, so that each label
// is read before its own entry and A1/A0's pair comes first.
ToolPlaces LayOutTools(int clientWidth, bool rightToLeft);

}  // namespace waves::ui
