#!/usr/bin/env bash
# Builds the Debian package into dist/ (dist/sagrespi_VERSION_ARCH.deb) with
# dpkg-buildpackage. Only the programs are compiled, in this tree and with the
# flags of scripts/build.sh, so a package built after the test build takes
# every object from the compiler cache. The tree is left as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dist=$PWD/dist
mkdir -p "$dist"
rm -f "$dist"/sagrespi_* "$dist"/sagrespi-dbgsym_*
# debhelper gives the build a home of its own: the cache is named explicitly.
CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
export CCACHE_DIR
# The build's every command goes to dist/package.log; its end is shown when it fails.
log=$dist/package.log
if ! SAGRES_PACKAGE_DIR=$dist DEB_BUILD_OPTIONS="nocheck parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b --buildinfo-option=-u"$dist" --changes-option=-u"$dist" \
  --buildinfo-file="$dist/sagrespi.buildinfo" --changes-file="$dist/sagrespi.changes" >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "package: dpkg-buildpackage failed; the whole log is $log" >&2
  exit 1
fi
debian/rules clean >>"$log" 2>&1
ls "$dist"/sagrespi_*.deb
