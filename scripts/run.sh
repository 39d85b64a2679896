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
mkdir -p "$DEMO/SAGRES"
code=0
"$CLI" export --month 03 --entity 1 --out "$DEMO/SAGRES/" --continue || code=$?
echo
echo "Files written to:  $DEMO/SAGRES/"
echo "Error log:         $DEMO/LOG_ERROS.XML"
# 3 means the files were written and data errors were logged: the demo year
# carries a few on purpose, so the error log has something to show.
[ "$code" -eq 0 ] || [ "$code" -eq 3 ] || exit "$code"
