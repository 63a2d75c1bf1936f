#pragma once

#include <string>

#include "chain.h"
#include "measure.h"

namespace waves {

// The energy the chain's motion keeps, from one row of the history.
//
// The equations give particle k the acceleration c·(pull of the right spring
// − pull of the left spring), c its medium's coefficient: a particle of mass
// 1/c between springs of unit stiffness. So the quantity the motion keeps is
//   E = Σ v²/(2c) over the particles that move (0..58; the held particle 59
//       does not: its velocity slot is integrated but moves nothing)
//     + Σ ½·stretch² over the springs that move (wall–0 with FIXED END, then
//       k–(k+1) for k = 0..58; the spring beyond the held particle never
//       changes and is left out).
// Differentiating: each spring's ½s² changes by s·(v_right − v_left), each
// particle's v²/(2c) by v·(s_right − s_left), and the two cancel term by
// term. Only the integrator's error moves the total.
//
// Medium 1 is particles 0..17 with the springs to their left (the wall's
// included); medium 2 is particles 18..58 with theirs, from the junction's
// spring 17–18 to 58–59.
struct EnergyBooks {
  double kinetic1 = 0.0;
  double spring1 = 0.0;
  double kinetic2 = 0.0;
  double spring2 = 0.0;
  double medium1() const { return kinetic1 + spring1; }
  double medium2() const { return kinetic2 + spring2; }
  double total() const { return medium1() + medium2(); }
};

EnergyBooks EnergyAt(const Chain& chain, int row);

// The books by particle: its kinetic energy (none for the held particle) and
// the energy of the spring to its left (the wall's for particle 0 with FIXED
// END, none with FREE END), as the data's columns give them. Particles 0..17
// add up to medium 1, 18..59 to medium 2. Zeros before the run's first START.
struct ParticleEnergy {
  double kinetic = 0.0;
  double leftSpring = 0.0;
  double total() const { return kinetic + leftSpring; }
};
ParticleEnergy EnergyOfParticle(const Chain& chain, int row, int particle);

// Where a driven or damped chain's energy comes from and goes: the work the
// drive did on it (the last spring's stretch times particle 59's velocity),
// what damping took (γ/c·v² of each moving particle) and what an open end
// took (v²/√c1 of particle 0), over rows 0..frame, each a frame's power
// integrated by Simpson's rule. The books' total at the frame less row 0's is
// given − damped − opened, to the integrator's error.
struct EnergyFlows {
  double given = 0.0;
  double damped = 0.0;
  double opened = 0.0;
};
EnergyFlows EnergyFlowsUpTo(const Chain& chain, int frame);

// The largest departure of the total from row 0's over rows 0..frames, as a
// share of row 0's total (0 with no pulse).
double EnergyDrift(const Chain& chain, int frames);

// The shares of the pulse's energy in each medium once it has split, read off
// the frames while the two parts are apart (at the last of the frames the
// ratios are measured over: the junction stands level, nothing crosses it),
// beside the continuum's R = ((Z1 − Z2)/(Z1 + Z2))², T = 1 − R, Z = 1/√c.
// Medium 1 holds the part going on; medium 2 the part sent back and the
// ripples that lag behind the pulse there.
struct EnergyShares {
  bool measured = false;
  bool final = false;              // as the run's measurement: more frames change nothing
  std::string why;                 // when not measured: the reason, as MeasureRun gives it
  double transmitted = 0.0;        // medium 1's share of the total
  double reflected = 0.0;          // medium 2's share
  int frame = 0;                   // the row the shares are read at
  double theoryTransmitted = 0.0;  // T = 1 − R
  double theoryReflected = 0.0;    // R
};

// From the run's measurement up to `frames` (MeasureRun's ratios and final).
EnergyShares MeasureEnergyShares(const Chain& chain, const Measurement& measured);

}  // namespace waves
