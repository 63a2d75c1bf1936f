#pragma once

#include <vector>

#include "chain.h"

namespace waves {

// A wave of one frequency in one medium of the chain, as theory has it. A
// chain of particles carries ω (radians a frame) only as ω = 2√c·sin(k/2),
// k in radians a particle: λ·f is the pulse's speed √c only for long waves,
// less as the frequency rises, and above 2√c a frame nothing travels; the
// particles only shiver, each e^(−κ) of the one before, cosh κ = ω²/2c − 1.
struct MediumTheory {
  double c = 0.0;
  double highestHz = 0.0;  // 60√c/π: the medium's cutoff
  bool carries = false;    // the frequency is below the cutoff
  // While it carries: the wavelength in particles, the chain's and the
  // continuum's (2π√c/ω), and the chain's λ·f in particles a frame.
  double wavelength = 0.0;
  double continuumWavelength = 0.0;
  double speed = 0.0;
  // Above the cutoff: each particle's shiver over the one before's.
  double shiverRatio = 0.0;
};

MediumTheory TheoryOfMedium(float c, double hertz);

// How much of a wave's amplitude an open end sends back into a medium of c
// at `hertz`: its damper, √c per unit mass, is what the continuum's
// impedance asks; a chain's own asks c·sin(k)/ω and a spring of c·(cos k − 1)
// as well, so long waves leave almost whole and short ones are partly sent
// back: |R|² = (c²(1 − cos k)² + (ω√c − c·sin k)²) / (c²(1 − cos k)² +
// (ω√c + c·sin k)²). 1 where the medium cannot carry the frequency.
double OpenEndReflection(float c, double hertz);

// The chain's own frequencies with particle 59 held: its normal modes, the
// lowest first, in hertz (60 frames a second). An open end has none: it lets
// the wave go. `count` at most.
std::vector<double> Resonances(const Chain& chain, int count);

// The particles that stand still in the normal mode of `hertz` (its nodes,
// particle 59's held place not counted): where the mode's shape changes sign,
// the particle nearer to zero.
std::vector<int> ModeNodes(const Chain& chain, double hertz);

// The wavelength a medium shows in the frames up to `frame`, measured: the
// mean distance between the displacement's zero crossings over the particles
// the wave has reached, averaged over the last second of frames (or a whole
// period of a slower drive), each frame weighted by how far its particles
// stand from rest (a standing wave passes through rest all along the medium
// twice a period, where its crossings mean nothing). Not measured while the
// wave has not yet laid a whole wavelength into the medium (three
// crossings).
struct MeasuredWavelength {
  bool measured = false;
  double wavelength = 0.0;  // particles
};

// Medium 1 (particles 0..17) or 2 (18..58), of a driven chain.
MeasuredWavelength MeasureWavelength(const Chain& chain, int frame, int medium);

// Above a medium's cutoff, the shiver's fall from one particle to the next,
// measured: the largest displacement over the last second of frames of the
// particle after the one the wave comes from, over that one's (the drive's
// for medium 2, particle 17's for medium 1). 0 before a second has passed.
double MeasureShiverRatio(const Chain& chain, int frame, int medium);

// When a driven wave first reaches the junction (particle 18 moves by a
// tenth of the drive), the left medium (particle 17) and the left end
// (particle 0), in frames 0..upTo; -1 for not yet.
struct WaveArrivals {
  int junction = -1;
  int leftMedium = -1;
  int leftEnd = -1;
};
WaveArrivals ArrivalsOfWave(const Chain& chain, int upTo);

}  // namespace waves
