#!/usr/bin/env bash
# Builds the game and starts it on the project's own content in build/game.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake --preset default >/dev/null
cmake --build build --target torvax content sounds music pictures
cd build/game
exec ../torvax "$@"
