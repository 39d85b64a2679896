#!/usr/bin/env bash
# Sets up, builds, creates the demo installation when it is missing, and runs
# the program's main job on it: with a display, the desktop program opens on
# the demo installation; without one, the March 2011 export runs from the
# command line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
DEMO=${DEMO_DIR:-$PWD/demo}
CLI="$BUILD_DIR/sagrespi-cli"
if [ ! -f "$DEMO/Veld.ini" ]; then
  "$CLI" demo "$DEMO"
fi
export VELD_PROGRAM_DIR="$DEMO"
"$CLI" info
if [ -n "${DISPLAY:-}" ]; then
  exec "$BUILD_DIR/sagrespi" vd "${USER:-usuario}"
fi
if "$CLI" help 2>/dev/null | grep -q '^ *export'; then
  mkdir -p "$DEMO/SAGRES"
  exec "$CLI" export --month 03 --entity 1 --out "$DEMO/SAGRES/" --continue
fi
