#include "tool_layout.h"

#include <algorithm>

namespace waves::ui {
namespace {

// Button sizes, as tall as the window's own buttons; widths for the longest
// caption of the ten languages at the window's smallest font.
constexpr int kHeight = 495;
constexpr int kGap = 120;
constexpr std::array<int, kToolButtons> kWidths = {1500, 1650, 1950, 1350, 1650, 1950,
                                                   1650, 1050, 1050, 1350, 1200, 1950};
// The stepping buttons stay together in the first row.
constexpr int kFirstRow = 3;
// The read-outs below the buttons: the frame number, the measured ratios.
constexpr int kReadoutHeight = 375;
constexpr int kFrameWidth = 1350;
// The probe's scroll bar and read-out: right of the amplitude's read-out,
// below the window's buttons, above the bars.
constexpr TwipsRect kProbePlace = {2400, 2400, 2700, 255};
// The read-outs among the guides hold several lines of the window's font
// (13 pixels a line) and end above the bars' tops, which stand at about half
// the window's height: 293 pixels in a window squeezed into a netbook's
// 1024 x 600 screen. The probes' two particles and the front, which may
// take two lines.
constexpr int kLine = 210;
constexpr int Lines(int n) { return n * kLine + 60; }
constexpr TwipsRect kProbeShown = {2400, 2775, 6600, Lines(4)};
// Right of the probe's scroll bar, below END and below the middle of the
// lowest row of tools a window of 1024 has (a line of its own for the keyboard):
// where the wave is, spoken, heard.
constexpr TwipsRect kWhere = {5220, 2280, 1800, 495};
constexpr TwipsRect kSpeak = {kWhere.left + kWhere.width + kGap, kWhere.top, 1260, 495};
constexpr TwipsRect kSound = {kSpeak.left + kSpeak.width + kGap, kWhere.top, 1260, 495};
// What happens to the pulse: the latest two events, below the probe's read-out.
// Two events, one of them long enough to take two lines.
constexpr TwipsRect kEvents = {2400, kProbeShown.top + kProbeShown.height + 30, 6600, Lines(3)};

// Below the row of TIMER INT and END, above WHERE IS THE WAVE: where the
// energy goes, and the students' own prediction first.
constexpr TwipsRect kEnergy = {5220, 1755, 1800, 495};
constexpr TwipsRect kPredict = {kEnergy.left + kEnergy.width + kGap, kEnergy.top, 1800, 495};
// Where the energy went, below the events.
constexpr TwipsRect kEnergyShown = {2400, kEvents.top + kEvents.height + 60, 6600,
                                    2 * kReadoutHeight};
// The theory's box, {960, 120, 4215, 375}, in four: "A1/A0 =", an entry,
// "B1/A0 =", an entry.
constexpr TwipsRect kTheoryBox = {960, 120, 4215, 375};
constexpr TwipsRect kGuessReflectionLabel = {960, 120, 1020, 375};
constexpr TwipsRect kGuessReflection = {2010, 120, 1020, 375};
constexpr TwipsRect kGuessTransmissionLabel = {3090, 120, 1020, 375};
constexpr TwipsRect kGuessTransmission = {4140, 120, 1035, 375};

// SOURCE, and the frequency's and damping's read-outs beside their bars.
constexpr int kSourceWidth = 2100;
constexpr int kShownWidth = 1500;
constexpr int kBarWidth = 1800;
constexpr int kBarHeight = 255;

// Each row as [first, end) of the buttons, with its top.
struct Row {
  int first, end, top;
};

int RowWidth(int first, int end) {
  int width = 0;
  for (int i = first; i < end; ++i) width += kWidths[static_cast<std::size_t>(i)] + kGap;
  return width;
}

// The buttons from `first` on, as many to a row as fit in `width`, rows one
// below another from `top`.
void Pack(std::vector<Row>& rows, int first, int top, int width) {
  while (first < kToolButtons) {
    int end = first + 1;
    while (end < kToolButtons && RowWidth(first, end + 1) <= width) ++end;
    rows.push_back({first, end, top});
    first = end;
    top += kHeight + kGap;
  }
}

std::vector<Row> Rows(int clientWidth) {
  const int room = clientWidth - kWindowControls.width;
  const int widestButton = *std::max_element(kWidths.begin(), kWidths.end()) + kGap;
  std::vector<Row> rows;
  if (RowWidth(0, kToolButtons) <= room) {
    rows = {{0, kToolButtons, kGap}};
  } else if (RowWidth(0, kFirstRow) <= room && widestButton <= room) {
    rows = {{0, kFirstRow, kGap}};
    Pack(rows, kFirstRow, kGap + kHeight + kGap, room);
  } else {
    Pack(rows, 0, kWindowControls.height, clientWidth);
  }
  return rows;
}

}  // namespace

std::vector<TwipsRect> ToolPlaces::all() const {
  std::vector<TwipsRect> places(buttons.begin(), buttons.end());
  places.insert(places.end(), {frame,
                               measured,
                               linkShown,
                               guessReflectionLabel,
                               guessReflection,
                               guessTransmissionLabel,
                               guessTransmission,
                               source,
                               frequencyShown,
                               frequency,
                               openEnd,
                               dampingShown,
                               damping,
                               probePlace,
                               probeShown,
                               where,
                               speak,
                               sound,
                               events,
                               energy,
                               predict,
                               energyShown});
  return places;
}

ToolPlaces LayOutTools(int clientWidth, bool rightToLeft) {
  ToolPlaces p;
  int widest = 0;
  const std::vector<Row> rows = Rows(clientWidth);
  for (const Row& row : rows) {
    int left = std::max(clientWidth - RowWidth(row.first, row.end), 0);
    widest = std::max(widest, RowWidth(row.first, row.end));
    for (int i = row.first; i < row.end; ++i) {
      const int width = kWidths[static_cast<std::size_t>(i)];
      p.buttons[static_cast<std::size_t>(i)] = {left, row.top, width, kHeight};
      left += width + kGap;
    }
  }
  const int top = rows.back().top + kHeight + kGap;
  const int left = std::max(clientWidth - widest, 0);
  p.frame = {left, top, kFrameWidth, kReadoutHeight};
  // Three lines: a student's prediction beside the measured and the theory's.
  p.measured = {left + kFrameWidth + kGap, top,
                std::max(widest - kFrameWidth - 2 * kGap, kFrameWidth), 3 * kReadoutHeight};
  // What LINK copied, below them.
  p.linkShown = {left, top + 3 * kReadoutHeight + kGap, std::max(widest - kGap, kFrameWidth),
                 2 * kReadoutHeight};
  // SOURCE with FREQUENCY beside it, OPEN END with DAMPING in the row below,
  // in the tools' column.
  const int waveTop = p.linkShown.top + p.linkShown.height + kGap;
  const int column = std::max(widest - kGap, kSourceWidth + kShownWidth + kBarWidth + 2 * kGap);
  const int columnLeft = std::max(clientWidth - column - kGap, 0);
  const int barLeft = columnLeft + kSourceWidth + kShownWidth + 2 * kGap;
  const int barWidth = column - kSourceWidth - kShownWidth - 2 * kGap;
  const int barTop = (kHeight - kBarHeight) / 2;
  p.source = {columnLeft, waveTop, kSourceWidth, kHeight};
  p.frequencyShown = {columnLeft + kSourceWidth + kGap, waveTop + barTop, kShownWidth, kBarHeight};
  p.frequency = {barLeft, waveTop + barTop, barWidth, kBarHeight};
  const int dampingTop = waveTop + kHeight + kGap;
  p.openEnd = {columnLeft, dampingTop, kSourceWidth, kHeight};
  p.dampingShown = {columnLeft + kSourceWidth + kGap, dampingTop + barTop, kShownWidth, kBarHeight};
  p.damping = {barLeft, dampingTop + barTop, barWidth, kBarHeight};
  // Three lines, as wide as the guides leave room for left of the tools.
  const int waveWidth = std::max(kEvents.width, std::min(columnLeft, left) - kGap - kEvents.left);
  p.waveShown = {kEvents.left, kEvents.top, waveWidth, Lines(4)};
  p.probePlace = kProbePlace;
  p.probeShown = kProbeShown;
  p.where = kWhere;
  p.speak = kSpeak;
  p.sound = kSound;
  p.events = kEvents;
  p.energy = kEnergy;
  p.predict = kPredict;
  p.energyShown = kEnergyShown;
  p.guessReflectionLabel = kGuessReflectionLabel;
  p.guessReflection = kGuessReflection;
  p.guessTransmissionLabel = kGuessTransmissionLabel;
  p.guessTransmission = kGuessTransmission;
  if (rightToLeft) {
    for (TwipsRect* r : {&p.guessReflectionLabel, &p.guessReflection, &p.guessTransmissionLabel,
                         &p.guessTransmission}) {
      r->left = 2 * kTheoryBox.left + kTheoryBox.width - r->left - r->width;
    }
  }
  return p;
}

}  // namespace waves::ui
