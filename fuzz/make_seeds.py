#!/usr/bin/env python3
"""Makes the seed corpora of the fuzz targets from the sample data files.

usage: make_seeds.py OUT DATA_DIR [MORE_DATA_DIR ...]

Each target gets the files it reads, found by name (case-blind) anywhere
under the data folders. A file larger than a few kilobytes is cut into pieces
of whole lines as well, so that the fuzzer starts from short inputs that still
show every form the file has. The key decoder and the rotctld answers have no
sample files: their seeds are written here, as is a hostile horizon profile.
Inputs that once broke a target are kept in fuzz/regressions/<reader>/ and go
into its seeds, so that every run tries them first.
"""
import hashlib
import os
import sys

PIECE_LINES = 24
WHOLE_LIMIT = 8192

# target -> file names (lower case) it is seeded from
FILES = {
    "settings": ["satellit.ini"],
    "element_file": ["elemente.dat", "amateur.tle", "all.tle", "verbose.txt"],
    "observer_list": ["observer.dat"],
    "mode_schedule": ["satmode.dat"],
    "rotor_settings": ["rotor.ini"],
    "world_map": ["welt.map"],
    "horizon_profile": ["umgebung.dat"],
    "editor_loader": ["satinfo.eng", "satinfo.txt", "satmode.dat"],
    "element_import": ["amateur.tle", "elemente.dat"],
    "transponder_file": ["transponders.dat"],
}

WRITTEN = {
    "key_decoder": [
        b"a", b"\r", b"\n", b"\x7f", b"\x08", b"\t", b"\x1b", b"\x13",
        b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1bOA", b"\x1bOP",
        b"\x1b[1;5C", b"\x1b[1;2D", b"\x1b[5~", b"\x1b[6;5~", b"\x1b[2~", b"\x1b[3~",
        b"\x1b[H", b"\x1b[F", b"\x1b[1~", b"\x1b[4~", b"\x1b[15~", b"\x1b[24;2~",
        b"\x1b[13;5u", b"\x1b[27;5;13~", b"\x1b[<0;10;5M", b"\x1b[<0;10;5m",
        b"\x1b[<32;11;6M", b"\x1b[<2;1;1M", b"\x1b[<64;3;3M", b"\x1b[M !!", b"\x1b[M#!!",
        "äöüß°".encode(), b"\xc3", b"\xe2\x86\x91", b"\x1b\x1b[A", b"x\x1b[<0;1;1Mx",
    ],
    # A hostile profile: every line's ends far off the surface, in turn.
    "horizon_profile": [
        b"20000 -1000000\n-20000 1000000\n" * 8 + b"1e9 1e9\n-1e9 -1e9\n",
    ],
    "rigctld_reply": [
        b"\x07RPRT 0\n", b"\x03145800000\n", b"\x00145800000.000000\r\n", b"\x02RPRT -11\n",
        b"\x00-5\n", b"\x00nan\n", b"\x001e13\n", b"\x00 435000000\n", b"\x00VFOA\n",
    ],
    "omm_json": [
        b'[{"OBJECT_NAME":"ISS (ZARYA)","OBJECT_ID":"1998-067A","EPOCH":"2018-01-20T21:33:15.000000",'
        b'"MEAN_MOTION":15.54277920,"ECCENTRICITY":0.0003487,"INCLINATION":51.6418,'
        b'"RA_OF_ASC_NODE":235.9567,"ARG_OF_PERICENTER":302.1519,"MEAN_ANOMALY":150.9614,'
        b'"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":25544,"ELEMENT_SET_NO":999,'
        b'"REV_AT_EPOCH":9639,"BSTAR":3.5634e-5,"MEAN_MOTION_DOT":1.882e-5,"MEAN_MOTION_DDOT":0}]\n',
        b'[{"OBJECT_NAME":"X","NORAD_CAT_ID":"A0001","EPOCH":"2056-12-31T23:59:59.999999",'
        b'"MEAN_MOTION":"1.0027","ECCENTRICITY":0.9999999,"INCLINATION":0,"RA_OF_ASC_NODE":0,'
        b'"ARG_OF_PERICENTER":0,"MEAN_ANOMALY":0}]',
        b"[]", b"{}", b'[{"a":[1,{"b":null}]},"x",3]',
    ],
    "omm_csv": [
        b"OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        b"ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
        b"ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n"
        b"ISS (ZARYA),1998-067A,2018-01-20T21:33:15.000000,15.54277920,.0003487,51.6418,"
        b"235.9567,302.1519,150.9614,0,U,25544,999,9639,.35634E-4,.1882E-4,0\r\n",
        b'NORAD_CAT_ID,OBJECT_NAME,EPOCH,MEAN_MOTION,ECCENTRICITY\n7,"A, ""B""",2018-01-20 12:00:00Z,15,0.1\n8,SHORT\n',
    ],
    "transmitter_json": [
        b'[{"uuid":"x","description":"Mode V/U FM","alive":true,"type":"Transceiver",'
        b'"uplink_low":145990000,"uplink_high":null,"downlink_low":437800000,"downlink_high":null,'
        b'"mode":"FM","uplink_mode":"FM","invert":false,"baud":null,"norad_cat_id":25544}]',
        b'[{"norad_cat_id":7530,"description":"Mode B\\n linear","uplink_low":432125000,'
        b'"uplink_high":432175000,"downlink_low":145975000,"downlink_high":145925000,'
        b'"mode":"USB","uplink_mode":"LSB","invert":true,"alive":true}]',
        b"[]", b"{}", b"[1, null, \"x\"]",
    ],
    "rotctld_reply": [
        b"RPRT 0\n", b"RPRT -1\n", b"RPRT -8\r\n", b"RPRT 1\n", b"12.50\n45.00\n",
        b"180.000000\r\n0.000000\r\n", b"-12.5\nnan\n", b"az\nel\n", b"1e308\n-1e308\n",
        b"12.5\nRPRT -5\n", b"\n\n",
    ],
}


def pieces(data):
    """The file itself when short, and pieces of PIECE_LINES whole lines."""
    out = []
    if len(data) <= WHOLE_LIMIT:
        out.append(data)
    lines = data.splitlines(keepends=True)
    if len(lines) > PIECE_LINES:
        for start in range(0, len(lines), PIECE_LINES):
            out.append(b"".join(lines[start:start + PIECE_LINES]))
    return out


def write(folder, data):
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = sys.argv[1]
    found = {}
    for root in sys.argv[2:]:
        if not root or not os.path.isdir(root):
            continue
        for folder, _, names in os.walk(root):
            for name in names:
                found.setdefault(name.lower(), []).append(os.path.join(folder, name))
    for target, names in FILES.items():
        folder = os.path.join(out, target)
        for name in names:
            for path in found.get(name, []):
                with open(path, "rb") as f:
                    for piece in pieces(f.read()):
                        write(folder, piece)
        os.makedirs(folder, exist_ok=True)
    for target, seeds in WRITTEN.items():
        for seed in seeds:
            write(os.path.join(out, target), seed)
    regressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "regressions")
    for target in sorted(os.listdir(regressions)) if os.path.isdir(regressions) else []:
        folder = os.path.join(regressions, target)
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                write(os.path.join(out, target), f.read())


if __name__ == "__main__":
    main()
