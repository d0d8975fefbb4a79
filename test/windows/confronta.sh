#!/usr/bin/env bash
# The Windows build writes what the Linux build writes, byte for byte: scenario-build's
# built-in run (its six files beside the program), and scenario-compile on an author's
# pair of descriptions named after a line with an accent (Città, from the examples of
# docs/esempi), in a folder given on the command line. The Windows programs run under
# Wine, in the prefix WINEPREFIX names (script/test makes one under the build folder).
#   test/windows/confronta.sh LINUX_BIN WINDOWS_BIN
# Exit status 0 when every file is the same, 1 naming each one that differs or is missing.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "uso: $0 CARTELLA_PROGRAMMI_LINUX CARTELLA_PROGRAMMI_WINDOWS" >&2
    exit 64
fi
radice="$(cd "$(dirname "$0")/../.." && pwd)"
linux="$(cd "$1" && pwd)"
windows="$(cd "$2" && pwd)"
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix of the Windows tests}"
export WINEDEBUG=-all
# Wine reads the command line's bytes in the locale's character set: UTF-8, as the names are.
export LC_ALL=C.UTF-8

lavoro="$(mktemp -d "${TMPDIR:-/tmp}/scenario-confronta.XXXXXX")"
trap 'rm -rf "$lavoro"' EXIT
differenze=0

# Every file of two folders, but the programs, the same by name and by bytes.
confronta_cartelle() {
    local cosa="$1" a="$2" b="$3"
    local nomi_a nomi_b
    nomi_a="$(cd "$a" && find . -type f ! -name 'scenario-*' | LC_ALL=C sort)"
    nomi_b="$(cd "$b" && find . -type f ! -name 'scenario-*' | LC_ALL=C sort)"
    if [ "$nomi_a" != "$nomi_b" ]; then
        echo "$cosa: file diversi" >&2
        diff <(echo "$nomi_a") <(echo "$nomi_b") | sed 's/^/    /' >&2 || true
        differenze=1
        return
    fi
    local n=0
    while IFS= read -r f; do
        [ -n "$f" ] || continue
        n=$((n + 1))
        if ! cmp -s "$a/$f" "$b/$f"; then
            echo "$cosa: ${f#./} diverso ($(cmp "$a/$f" "$b/$f" 2>&1 | head -1))" >&2
            differenze=1
        fi
    done <<<"$nomi_a"
    echo "$cosa: $n file confrontati"
}

# Runs a program in a folder (`cartella`, then the command); a failure is told with its
# standard error and counts as a difference.
esegui() {
    local cosa="$1" cartella="$2"
    shift 2
    local errori
    if ! errori="$(cd "$cartella" && "$@" 2>&1 >/dev/null)"; then
        echo "$cosa: non riuscito in $cartella:" >&2
        printf '%s\n' "$errori" | sed 's/^/    /' >&2
        differenze=1
    fi
}

# scenario-build's run, each program in a folder of its own as an author starts it.
mkdir -p "$lavoro/build/linux" "$lavoro/build/windows"
cp "$linux/scenario-build" "$lavoro/build/linux/"
cp "$windows/scenario-build.exe" "$lavoro/build/windows/"
esegui "scenario-build (Linux)" "$lavoro/build/linux" ./scenario-build
esegui "scenario-build (Windows)" "$lavoro/build/windows" wine ./scenario-build.exe
confronta_cartelle "scenario-build" "$lavoro/build/linux" "$lavoro/build/windows"
contati="$(find "$lavoro/build/linux" -type f ! -name 'scenario-*' | wc -l)"
if [ "$contati" -ne 6 ]; then
    echo "scenario-build: $contati file scritti, non 6" >&2
    differenze=1
fi

# scenario-compile on the author's pair under an accented line name, with the notes beside
# it: the binary files and the documents in a folder of their own, the descriptions left
# as they were (the whole folder is compared).
linea="Città"
for host in linux windows; do
    d="$lavoro/compile/$host"
    mkdir -p "$d/in" "$d/out"
    cp "$radice/docs/esempi/Colle_linea.txt" "$d/in/${linea}_linea.txt"
    cp "$radice/docs/esempi/Colle_Navetta-.txt" "$d/in/${linea}_Navetta-.txt"
    # The author's notes in UTF-8, as an editor saves them: the documents are written
    # in Windows-1252, through iconv on Linux and the code page's conversion on Windows.
    printf 'Note dell\x27autore: fermata a richiesta a %s alta.\r\n' "$linea" \
        >"$d/in/${linea}_Navetta_note.txt"
done
coppia=(--out out "in/${linea}_linea.txt" "in/${linea}_Navetta-.txt")
esegui "scenario-compile (Linux)" "$lavoro/compile/linux" "$linux/scenario-compile" "${coppia[@]}"
esegui "scenario-compile (Windows)" "$lavoro/compile/windows" \
    wine "$windows/scenario-compile.exe" "${coppia[@]}"
confronta_cartelle "scenario-compile ${linea}" "$lavoro/compile/linux" "$lavoro/compile/windows"
# The three binary files and the three documents, the notes among them.
scritti="$(find "$lavoro/compile/linux/out" -type f | wc -l)"
if [ "$scritti" -ne 6 ] || [ ! -f "$lavoro/compile/linux/out/${linea}_linea.dat" ]; then
    echo "scenario-compile ${linea}: $scritti file scritti in out, non i 6 attesi" >&2
    differenze=1
fi
exit "$differenze"
