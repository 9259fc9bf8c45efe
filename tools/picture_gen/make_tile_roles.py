"""Writes tile_roles_data.h, the ground sheets of tools/terrain/tile_roles.py as
a C++ table for the picture generator. Run it after changing tile_roles.py:

    python3 tools/picture_gen/make_tile_roles.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "terrain"))

import tile_roles  # noqa: E402


def main():
    lines = [
        "// Written by make_tile_roles.py from tools/terrain/tile_roles.py; do not edit.",
        "#pragma once",
        "",
        "namespace pg::tiles {",
        "",
        "struct Tile {",
        "  const char* role;",
        "  int links;  // road and bridge exits: 1 north, 2 east, 4 south, 8 west",
        "  unsigned char r, g, b;",
        "};",
        "",
        "struct Sheet {",
        "  const char* picture;  // the file name, or two names joined by \" + \"",
        "  int columns, rows, tileWidth, tileHeight;",
        "  int count;",
        "  const Tile* tiles;",
        "};",
        "",
    ]
    names = []
    for n, (key, s) in enumerate(tile_roles.SHEETS.items()):
        name = "kSheet%d" % n
        names.append((name, key, s))
        lines.append("inline constexpr Tile %sTiles[] = {" % name)
        for role in s.tiles:
            r, g, b = tile_roles.role_colour(role)
            lines.append('    {"%s", %d, %d, %d, %d},' % (role, tile_roles.role_links(role), r, g, b))
        lines.append("};")
        lines.append("")
    lines.append("inline constexpr Sheet kSheets[] = {")
    for name, key, s in names:
        lines.append('    {"%s", %d, %d, %d, %d, %d, %sTiles},' %
                     (s.picture, s.columns, s.rows, s.tile[0], s.tile[1], len(s.tiles), name))
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace pg::tiles")
    out = os.path.join(HERE, "tile_roles_data.h")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
