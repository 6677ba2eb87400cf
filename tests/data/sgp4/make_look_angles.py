#!/usr/bin/python3
"""Reference azimuth and elevation of every two-line set of the demo element
file, seen from the demo site, from the independent SGP4 of python3-sgp4
(Debian) and a look-angle computation of its own.

Run from the repository root:
    /usr/bin/python3 tests/data/sgp4/make_look_angles.py > tests/data/sgp4/look_angles.txt

The demo site is the south-west corner of locator JO50SE (11.5 E, 50.1666...
N) at 500 m. The TEME position goes to the Earth-fixed frame through the IAU-82
Greenwich mean sidereal angle of python3-sgp4 (UTC for UT1, no polar motion);
the site vector and the local up, north and east axes follow the program's
observer geometry (geodetic latitude, its flattening terms). One line per set
and instant: catalogue number, the instant (ISO 8601), azimuth and elevation
in degrees, or "error" and the model's error code.
"""
import math
from sgp4.api import Satrec, jday
from sgp4.propagation import gstime

INSTANTS = ((2018, 1, 21, 18, 0, 0), (2018, 1, 22, 5, 17, 30))
LATITUDE = 50.0 + 4 * 2.5 / 60
LONGITUDE = 11.5
HEIGHT_M = 500.0
EARTH_RADIUS = 6378.135
FLATTENING_BASE = 0.9983230480279045
FLATTENING_TERM = 0.0016769519720955192
GEOCENTRIC_FACTOR = 0.9933034407832848


def site_vector():
    lat = math.radians(LATITUDE)
    lon = math.radians(LONGITUDE)
    radius = EARTH_RADIUS * (FLATTENING_BASE + FLATTENING_TERM * math.cos(2 * lat)) + HEIGHT_M / 1000
    psi = math.atan(GEOCENTRIC_FACTOR * math.tan(lat))
    return (math.cos(psi) * radius * math.cos(lon), math.cos(psi) * radius * math.sin(lon),
            math.sin(psi) * radius)


def look_angles(r, jd, fr):
    g = gstime(jd + fr)
    x = math.cos(g) * r[0] + math.sin(g) * r[1]
    y = -math.sin(g) * r[0] + math.cos(g) * r[1]
    z = r[2]
    sx, sy, sz = site_vector()
    dx, dy, dz = x - sx, y - sy, z - sz
    lat = math.radians(LATITUDE)
    lon = math.radians(LONGITUDE)
    rng = math.sqrt(dx * dx + dy * dy + dz * dz)
    h = dx * math.cos(lon) + dy * math.sin(lon)
    up = h * math.cos(lat) + dz * math.sin(lat)
    north = -h * math.sin(lat) + dz * math.cos(lat)
    east = dy * math.cos(lon) - dx * math.sin(lon)
    azimuth = math.degrees(math.atan2(east, north)) % 360.0
    return azimuth, math.degrees(math.asin(up / rng))


def main():
    with open("data/demo/ELEMENTE.DAT") as f:
        lines = [line.rstrip("\n") for line in f]
    for i in range(len(lines) - 1):
        if not (lines[i].startswith("1 ") and lines[i + 1].startswith("2 ")):
            continue
        sat = Satrec.twoline2rv(lines[i], lines[i + 1])
        for instant in INSTANTS:
            jd, fr = jday(*instant)
            when = "%04d-%02d-%02dT%02d:%02d:%02dZ" % instant
            error, r, _ = sat.sgp4(jd, fr)
            if error == 0:
                print("%5d %s %.9f %.9f" % (sat.satnum, when, *look_angles(r, jd, fr)))
            else:
                print("%5d %s error %d" % (sat.satnum, when, error))


main()
