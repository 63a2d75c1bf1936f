#include "run_data.h"

#include <algorithm>

#include "energy.h"
#include "format_value.h"

namespace waves::ui {
namespace {

// Points, never the system's decimal comma: the file is comma-separated.
std::string Number(double x) { return MachineNumber(x); }

// A text cell: quoted, its quotes doubled.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string RunCsv(const Chain& chain, int lastFrame, const std::string& lesson,
                   const std::string& predicted, const std::string& measured,
                   const std::vector<std::string>& events) {
  std::string csv = "lesson," + Quoted(lesson) + "\npredicted," + Quoted(predicted) +
                    "\nmeasured," + Quoted(measured) + "\n";
  for (const std::string& event : events) csv += "event," + Quoted(event) + "\n";
  csv +=
      "\nframe,particle,position,displacement,velocity,stretch,kinetic energy,"
      "left spring's energy\n";
  const double spacing = chain.spacing;
  // Masses 1/c: only once START has put the coefficients into the equations.
  const bool masses = chain.c1Eq > 0.0F && chain.c2Eq > 0.0F;
  const int last = std::clamp(lastFrame, 0, kFrameCount - 1);
  for (int f = 0; f <= last; ++f) {
    for (int p = 0; p < kParticleCount; ++p) {
      const double x = chain.positionHistory(f, p);
      // A driven particle 59 moves as the drive moves it.
      const bool held = p == kHeldParticle && !chain.heldMoves();
      const double velocity = held ? 0.0 : chain.velocityHistory(f, p);
      // Particle 60 is no particle of the chain: its column holds the right
      // end's 0, as chain-trace writes it; it has no place at rest.
      const bool real = p < kLastParticle;
      const double rest = (p + 1) * spacing;
      csv += std::to_string(f) + "," + std::to_string(p) + "," + Number(x) + "," +
             (real ? Number(x - rest) : std::string()) + "," + Number(velocity) + ",";
      if (p < kHeldParticle) csv += Number(chain.positionHistory(f, p + 1) - x - spacing);
      csv += ",";
      // The energy books by particle, as chain-trace --energy sums them: rows
      // 0..17 add up to medium 1 and rows 18..59 to medium 2.
      if (masses && real) {
        const ParticleEnergy e = EnergyOfParticle(chain, f, p);
        csv += Number(e.kinetic) + "," + Number(e.leftSpring);
      } else {
        csv += ",";
      }
      csv += "\n";
    }
  }
  return csv;
}

std::string FileNameOf(const Lesson& lesson, const char* extension) {
  std::string name = "waves-c1-" + CoefficientText(lesson.c1) + "-c2-" +
                     CoefficientText(lesson.c2) +
                     (lesson.openEnd    ? "-open"
                      : lesson.fixedEnd ? "-fixed"
                                        : "-free");
  if (lesson.wave()) name += "-wave-" + CoefficientText(lesson.frequency) + "-hz";
  if (lesson.hand()) name += "-hand";
  if (lesson.damping != 0) name += "-damping-" + ThousandthsText(lesson.damping);
  if (lesson.amplitude != Lesson{}.amplitude)
    name += "-amplitude-" + std::to_string(lesson.amplitude);
  if (lesson.frame) name += "-frame-" + std::to_string(*lesson.frame);
  return name + "." + extension;
}

}  // namespace waves::ui
