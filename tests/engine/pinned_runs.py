#!/usr/bin/env python3
"""The pinned whole runs of the determinism test, computed a second way.

A plain re-statement of the chain's arithmetic (the equations of motion, the
Fehlberg step, the pulse's layout and the frame loop of ten sub-steps), in
Python's doubles, with the medium coefficients rounded to single precision as
the chain keeps them. It shares no code with the engine; it prints the FNV-1a
hash of both history tables for each run, which the determinism test pins.
Takes a few minutes: it is run by hand, not by the test command. With
--layout it prints at once the pulse's frame-0 places the pulse test pins.
"""
import struct

FRAMES = 3501
N = 60  # the last particle


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def spacing_of(c1, c2):
    a, b = c1, c2
    q = 950.0 / ((1.0 + b / a) * 30.0)
    return ((b * q) / a) / 2.0


def derivative(y, i, c1, c2, spacing, fixed):
    c = c1 if i < 35 else c2
    if i == 0:
        a = c * ((y[3] - y[1]) - spacing)
        b = c * (y[1] - spacing)
        return a - b if fixed else a
    if i == 1:
        return y[0]
    if i == 2 * N - 1 or i == 2 * N:
        return 0.0
    if i % 2 == 0:
        a = c * ((y[i + 3] - y[i + 1]) - spacing)
        b = c * ((y[i + 1] - y[i - 1]) - spacing)
        return a - b
    return y[i - 1]


def step(y, h, c1, c2, spacing, fixed):
    n = 2 * N + 1
    r = range(n)
    w = y[:n] + [0.0]
    d = lambda w: [h * derivative(w, i, c1, c2, spacing, fixed) for i in r]
    k1 = d(w)
    w = [k1[i] / 4.0 + y[i] for i in r] + [0.0]
    k2 = d(w)
    w = [(k2[i] * 3.0 + k1[i]) * (3.0 / 32.0) + y[i] for i in r] + [0.0]
    k3 = d(w)
    w = [(1932.0 / 2197.0) * k1[i] + y[i] - (7200.0 / 2197.0) * k2[i]
         + (7296.0 / 2197.0) * k3[i] for i in r] + [0.0]
    k4 = d(w)
    w = [(439.0 / 216.0) * k1[i] + y[i] - k2[i] * 8.0 + (3680.0 / 513.0) * k3[i]
         - (845.0 / 4104.0) * k4[i] for i in r] + [0.0]
    k5 = d(w)
    return [(25.0 / 216.0) * k1[i] + y[i] + (1408.0 / 2565.0) * k3[i]
            + (2197.0 / 4104.0) * k4[i] - k5[i] / 5.0 for i in r]


def layout(m1, m2, amplitude):
    """Frame 0: the particles' places as the pulse's layout sums them."""
    c1, c2 = single(m1 / 100.0), single(m2 / 100.0)
    spacing = spacing_of(c1, c2)
    d = (amplitude * spacing) / 9.0
    a = [0.0] * (N + 1)
    a[0] = spacing
    for k in range(1, 55):
        a[k] = a[k - 1] + spacing
    for k in range(55, N):
        a[k] = (a[k - 1] + spacing) + d
    return a  # a[60] is never set: the last column holds 0 in every row


def run(m1, m2, amplitude, fixed, free_from):
    c1, c2 = single(m1 / 100.0), single(m2 / 100.0)
    spacing = spacing_of(c1, c2)
    x = [[0.0] * (N + 1) for _ in range(FRAMES)]
    v = [[0.0] * (N + 1) for _ in range(FRAMES)]
    x[0] = layout(m1, m2, amplitude)
    for f in range(FRAMES - 1):
        if f == free_from:
            fixed = False
        y = [v[f][i // 2] if i % 2 == 0 else x[f][i // 2] for i in range(2 * N + 1)]
        for _ in range(10):
            y = step(y, 0.1, c1, c2, spacing, fixed)
        for i in range(2 * N + 1):
            (v if i % 2 == 0 else x)[f + 1][i // 2] = y[i]
    h = 14695981039346656037
    for table in (x, v):
        for row in table:
            for b in struct.pack("<%dd" % (N + 1), *row):
                h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


if __name__ == "__main__":
    import sys
    if "--layout" in sys.argv:
        # The places the pulse test pins, at the design values.
        for amplitude in (5, -20, 0):
            a = layout(5, 30, amplitude)
            print(amplitude, " ".join("%d:%s" % (k, a[k].hex()) for k in (0, 1, 54, 55, 59)))
        sys.exit(0)
    for name, args in [("design values, fixed end", (5, 30, 5, True, -1)),
                       ("c1 2.00, c2 0.01, amplitude -20, free end", (200, 1, -20, False, -1)),
                       ("c1 = c2 = 0.30, amplitude 9, freed at frame 1000", (30, 30, 9, True, 1000))]:
        print("0x%016xULL  %s" % (run(*args), name), flush=True)
