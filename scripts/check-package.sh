#!/usr/bin/env bash
# Checks the package that scripts/package.sh built into dist/ without
# installing it: lintian finds no error, the programs unpacked from it into a
# temporary root create the demo installation, say which installation they
# read and write the January and March deliveries as tests/data/reference
# holds them (so a file the package forgets fails here), and the manual page and the shell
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

# The demo installation and the January and March deliveries, in the order a
# municipality sends them (March follows the insertion dates January stamps),
# from the unpacked program.
demo="$root/demo"
"$cli" demo "$demo"
info=$(VELD_PROGRAM_DIR="$demo" "$cli" info)
echo "$info"
grep -qx "Instalação: $demo (VELD_PROGRAM_DIR)" <<<"$info" || fail "info does not name the installation"
for month in 01 03; do
  mkdir -p "$root/$month/SAGRES"
  code=0
  VELD_PROGRAM_DIR="$demo" "$cli" export --month "$month" --entity 1 --out "$root/$month/SAGRES/" --continue || code=$?
  # 3: written, with the data errors the demo year carries on purpose.
  [ "$code" -eq 3 ] || fail "the export of month $month ended with $code"
  cp "$demo/LOG_ERROS.XML" "$root/$month/"
  diff -r -x RELATORIO_ERROS.pdf "tests/data/reference/$month" "$root/$month" ||
    fail "the delivery of month $month differs from tests/data/reference/$month"
done

# A portable installation: Veld.ini beside the program is found without the variable.
cp "$demo/Veld.ini" "$root/usr/bin/"
grep -qx "Instalação: $root/usr/bin (pasta do programa)" <<<"$(env -u VELD_PROGRAM_DIR "$cli" info)" ||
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
  grep -qx "$command" <<<"$(complete_words "")" || fail "the completion does not offer $command"
  offered=$(complete_words "$command" ARG "-") # past an annex's name too
  for option in $("$cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $command $option"
  done
done
grep -qx XII <<<"$(complete_words annex "")" || fail "the completion does not offer the annex names"
grep -qx 03 <<<"$(complete_words export --month "")" || fail "the completion does not offer the months"
echo "check-package: $deb passed"
