#!/usr/bin/env python3
"""Writes small WUS inputs shaped to make the tables as large as possible,
for measuring that the report and the page are written in memory bounded
by the aggregate, not by the tables' size (bench/run.sh crafted).

    crafted.py wide OUT PLAYERS WEAPONS   PLAYERS players, the last with WEAPONS
                                          weapons: tables of PLAYERS x WEAPONS cells
    crafted.py bones OUT BONES WEAPONS    one weapon hit on BONES distinct bones,
                                          then WEAPONS more weapons
    crafted.py far OUT WEAPONS            WEAPONS weapons, each with one hit at the
                                          farthest distance column
    crafted.py many DIR FILES             FILES files, each a player of its own
                                          with a weapon of its own
"""
import os
import struct
import sys

HIT_FAR = 1000.0


def text(name):
    return name.encode("ascii") + b"\0"


def header(players):
    # Signature, version 2, the nine team totals, the player count.
    return b" WUS" + struct.pack("<I", 2) + struct.pack("<9I", *[0] * 9) + struct.pack("<I", players)


def player(name, weapons):
    # Name, total shots, the nine team figures, the weapons.
    return (text(name) + struct.pack("<I", 1) + struct.pack("<9I", *[0] * 9) +
            struct.pack("<I", len(weapons)) + b"".join(weapons))


def hit(distance, bone):
    # From the origin to (distance, 0, 0), not lethal, an empty text, the bone.
    return (struct.pack("<6f", 0, 0, 0, distance, 0, 0) + struct.pack("<HB", 0, 1) + text("") +
            text(bone))


def weapon(key, shown, hits=()):
    # Bought once, one shot, hit and kill, one purchase in the first bucket.
    return (text(key) + text(shown) + struct.pack("<5I", 1, 0, 1, 1, 1) +
            struct.pack("<102I", 1, *[0] * 101) + struct.pack("<I", len(hits)) + b"".join(hits))


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    kind, out, counts = argv[1], argv[2], [int(n) for n in argv[3:]]
    if kind == "wide":
        players, weapons = counts
        crowd = [player("p%d" % i, []) for i in range(players - 1)]
        armed = player("armed", [weapon("wpn_%d" % i, "w%d" % i) for i in range(weapons)])
        write(out, header(players) + b"".join(crowd) + armed)
    elif kind == "bones":
        bones, weapons = counts
        boned = weapon("wpn_bones", "bones", [hit(1.0, "b%d" % i) for i in range(bones)])
        rest = [weapon("wpn_%d" % i, "w%d" % i) for i in range(weapons)]
        write(out, header(1) + player("p", [boned] + rest))
    elif kind == "far":
        (weapons,) = counts
        far = [weapon("wpn_%d" % i, "w%d" % i, [hit(HIT_FAR, "bip01_head")]) for i in range(weapons)]
        write(out, header(1) + player("p", far))
    elif kind == "many":
        (files,) = counts
        os.makedirs(out, exist_ok=True)
        for i in range(files):
            own = player("p%d" % i, [weapon("wpn_%d" % i, "w%d" % i)])
            write(os.path.join(out, "f%05d.wus" % i), header(1) + own)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
