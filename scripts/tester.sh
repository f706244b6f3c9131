#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the whole test suite.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
"$racine/scripts/construire.sh"
cd "$racine/build"

# Each suite notes there the rows it skipped (tests/CMakeLists.txt): a suite passes with rows it could not
# try (a full disk where nothing may be mounted), and only this line says so at the end of the run.
non_essayees="$racine/build/lignes-non-essayees"
rm -rf "$non_essayees"

# One line per suite that skipped rows: how many, which, then each reason given once.
annoncer_non_essayees() {
    local notes suite nombre dit=0
    for notes in "$non_essayees"/*; do
        [[ -s $notes ]] || continue
        suite="$(basename "$notes")"
        nombre="$(wc -l <"$notes")"
        if ((nombre == 1)); then
            printf '%s : 1 ligne non essayée — ' "$suite"
        else
            printf '%s : %d lignes non essayées — ' "$suite" "$nombre"
        fi
        cut -f1 "$notes" | awk '{ printf "%s%s", (NR > 1 ? " ; " : ""), $0 } END { print "" }'
        cut -f2- "$notes" | awk '!vu[$0]++ { print "    " $0 }'
        dit=1
    done
    ((!dit)) || echo
}

# CTest's output as it comes, the skipped rows named just before its summary line, which stays last.
filtrer() {
    local ligne annonce=0
    while IFS= read -r ligne || [[ -n $ligne ]]; do
        if ((!annonce)) && [[ $ligne == *"% tests passed"* ]]; then
            annoncer_non_essayees
            annonce=1
        fi
        printf '%s\n' "$ligne"
    done
    ((annonce)) || annoncer_non_essayees
}

# The status is CTest's (pipefail), whatever the report says.
ctest --output-on-failure -j "$(nproc)" | filtrer
