// A mission of the tests' own for runs along the front end: the field, the
// player's machine, cleared and over after 60 frames.
#pragma once

inline constexpr char kRoadMission[] =
    "0 OBJ CREA 21999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 24999 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 25001 -1 0 -60000 0 0 0 0\n"
    "0 OBJ CREA 39900 -1 0 0 0 0 0 0\n"
    "0 OBJ CREA 0 -1 0 -900 -6000 0 18000 0\n"
    "0 PLY MANU\n"
    "0 CMR AUTO\n"
    "50 SEN SAVE 0\n"
    "60 SEN TITL 0\n";
