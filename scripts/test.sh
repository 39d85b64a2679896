#!/usr/bin/env bash
# Sets up, checks the sources' format, builds (a compiler warning fails the
# build), runs every test through CTest, then builds the Debian package and
# checks it (scripts/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh -DSAGRES_WARNINGS_AS_ERRORS=ON
BUILD_DIR=${BUILD_DIR:-build}
(cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
bash scripts/package.sh
bash scripts/check-package.sh
