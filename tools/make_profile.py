#!/usr/bin/env python3
"""Writes "profiles.dat" with one fresh player profile into a user folder, for trying the saved
game in ./run until the player-choice screen makes profiles: the game selects that profile at
start, writes the running level into it when the window is closed, and continues there next time.

  python3 tools/make_profile.py DIR [NAME [LEVEL]]    then    ./run --user DIR

NAME defaults to "Player", LEVEL (the level the profile is at, a folder of data/levels) to
"level1". An existing "profiles.dat" in DIR is left alone.
"""
import os
import struct
import sys


def profile_record(name, level_name="level1"):
    raw = name.encode("utf-8")[:31]
    level = level_name.encode("ascii")[:31]
    # name, custom cursor 1, tutorial 1, level name, reserved 0, no saved game
    return bytes([len(raw)]) + raw + b"\x01\x01" + bytes([len(level)]) + level + struct.pack("<II", 0, 0)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    folder = sys.argv[1]
    name = sys.argv[2] if len(sys.argv) >= 3 else "Player"
    level = sys.argv[3] if len(sys.argv) == 4 else "level1"
    path = os.path.join(folder, "profiles.dat")
    if os.path.exists(path):
        sys.exit(path + " exists; nothing written")
    os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"09.000.019" + b"\x01" + profile_record(name, level))
    print("wrote " + path)


if __name__ == "__main__":
    main()
