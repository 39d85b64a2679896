#!/usr/bin/env bash
# Checks the package that scripts/package.sh built into dist/ without
# installing it: lintian finds no error, the programs unpacked from it into a
# temporary root create the demo installation, say which installation they
# read and write the March delivery as tests/data/reference holds it (so a
# file the package forgets fails here), and the manual page and the shell
# completion cover every command and option the program's help lists.
set -euo pipefail
cd "$(dirname "$0")/.."

debs=(dist/sagrespi_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "check-package: no single dist/sagrespi_*.deb" >&2; exit 1; }
deb=${debs[0]}
lintian --fail-on error --info "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
cli="$root/usr/bin/sagrespi-cli"
[ -x "$root/usr/bin/sagrespi" ] || { echo "check-package: no /usr/bin/sagrespi in $deb" >&2; exit 1; }

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# The demo installation and its March export, from the unpacked program.
demo="$root/demo"
"$cli" demo "$demo"
info=$(VELD_PROGRAM_DIR="$demo" "$cli" info)
echo "$info"
grep -qx "Instalação: $demo (VELD_PROGRAM_DIR)" <<<"$info" || fail "info does not name the installation"
mkdir -p "$demo/SAGRES"
code=0
VELD_PROGRAM_DIR="$demo" "$cli" export --month 03 --entity 1 --out "$demo/SAGRES/" --continue || code=$?
# 3: written, with the data errors the demo year carries on purpose.
[ "$code" -eq 3 ] || fail "the March export ended with $code"
diff -r tests/data/reference/03/SAGRES "$demo/SAGRES" || fail "the March delivery differs from tests/data/reference/03"
cmp tests/data/reference/03/LOG_ERROS.XML "$demo/LOG_ERROS.XML" || fail "the March error log differs"

# A portable installation: Veld.ini beside the program is found without the variable.
cp "$demo/Veld.ini" "$root/usr/bin/"
env -u VELD_PROGRAM_DIR "$cli" info | grep -qx "Instalação: $root/usr/bin (pasta do programa)" ||
  fail "info does not find Veld.ini beside the program"
rm "$root/usr/bin/Veld.ini"

# Every command in the manual page and the completion, every option of its help in the completion.
page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/sagrespi-cli.1.gz" 2>&1)
man -l "$root/usr/share/man/man1/sagrespi.1.gz" >/dev/null
completion="$root/usr/share/bash-completion/completions/sagrespi-cli"
complete_words() { # the completions offered for the words given
  bash -c 'source /usr/share/bash-completion/bash_completion; source "$0"
           COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
           _sagrespi_cli; printf "%s\n" "${COMPREPLY[@]}"' "$completion" sagrespi-cli "$@"
}
commands=$("$cli" help | sed -n 's/^  \([a-z][a-z-]*\)  *.*/\1/p')
[ -n "$commands" ] || fail "sagrespi-cli help lists no command"
for command in $commands; do
  grep -q "^COMMAND ${command^^}$" <<<"$page" || fail "the manual page has no section for $command"
  complete_words "" | grep -qx "$command" || fail "the completion does not offer $command"
  offered=$(complete_words "$command" ARG "-") # past an annex's name too
  for option in $("$cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $command $option"
  done
done
complete_words annex "" | grep -qx XII || fail "the completion does not offer the annex names"
complete_words export --month "" | grep -qx 03 || fail "the completion does not offer the months"
echo "check-package: $deb passed"
