#!/usr/bin/env bash
# Builds the Debian package into dist/ (dist/sagrespi_VERSION_ARCH.deb):
# dpkg-buildpackage on a copy of the sources, so the tree stays as it is.
# Only the programs are compiled, with the flags of scripts/build.sh, so a
# package built after the test build takes its objects from the compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

work=dist/build
source="$work/sagrespi"
rm -rf "$work" dist/sagrespi_*.deb
mkdir -p "$source"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The files of the tree as they are now, new ones included; ignored ones left out.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$source"
else
  tar --exclude=./dist --exclude='./build*' --exclude=./demo -cf - . | tar -xf - -C "$source"
fi

# debhelper gives the build a home of its own: the cache is named explicitly.
CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
export CCACHE_DIR
(cd "$source" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b)
mv "$work"/sagrespi_*.deb dist/
rm -rf "$work"
ls dist/sagrespi_*.deb
