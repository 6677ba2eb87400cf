#!/usr/bin/python3
"""Reference TEME states from the independent SGP4 of python3-sgp4 (Debian).

Run from the repository root:
    /usr/bin/python3 tests/data/sgp4/make_python_reference.py > tests/data/sgp4/python_reference.txt

Every amateur set of data/elements/amateur.tle and a few deep-space sets of
data/elements/all.tle, each at several times around its epoch (minutes since
epoch, lines "M") and at the demo time 2018-01-21 18:00 UTC (a UTC day number
counted from 1977-12-31 00:00, lines "D"). Columns after the time: TEME
position x y z in km and velocity in km/s, or "error" and the model's error
code.
"""
from sgp4.api import Satrec, jday

DEEP_SPACE = ("MOLNIYA 1-53", "GPS BIIR-10 (PRN 22)", "GOES 16", "CLUSTER II-FM5 (RUMBA)")
MINUTES = (-1440.0, 0.0, 97.5, 720.0, 4320.0)
DEMO_JD, DEMO_FR = jday(2018, 1, 21, 18, 0, 0.0)
DAY_NUMBER_ORIGIN_JD = 2443508.5


def three_line_sets(path):
    with open(path) as f:
        lines = [line.rstrip("\n") for line in f]
    for i in range(0, len(lines) - 2, 3):
        yield lines[i], lines[i + 1], lines[i + 2]


def main():
    sets = list(three_line_sets("data/elements/amateur.tle"))
    sets += [s for s in three_line_sets("data/elements/all.tle") if s[0] in DEEP_SPACE]
    for _, line1, line2 in sets:
        sat = Satrec.twoline2rv(line1, line2)
        rows = [("M", m, sat.sgp4_tsince(m)) for m in MINUTES]
        day_number = (DEMO_JD - DAY_NUMBER_ORIGIN_JD) + DEMO_FR
        rows.append(("D", day_number, sat.sgp4(DEMO_JD, DEMO_FR)))
        for kind, time, (error, r, v) in rows:
            if error == 0:
                print("%s %5d %.9f %.9f %.9f %.9f %.12f %.12f %.12f"
                      % (kind, sat.satnum, time, *r, *v))
            else:
                print("%s %5d %.9f error %d" % (kind, sat.satnum, time, error))


main()
