#!/usr/bin/env bash
# Sets up a fresh machine, builds the program, lays out its folder with the demonstration data and
# starts it, with the catalogue disc image mounted read-only as a disc would be.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/installer-dependances.sh"
"$racine/scripts/construire.sh"

# The program runs from a folder of the user's own, outside the build tree: the collections kept in its
# personal database survive a build folder deleted to rebuild cleanly.
construit="$racine/build/programme"
programme="${XDG_DATA_HOME:-$HOME/.local/share}/orvalen"
montage="$programme/disque-monte"
image="$programme/DisqueCatalogue.iso"
mkdir -p "$programme"

# Each file goes in under a name of its own, then takes its real name in one step: a copy cut short never
# stands in the folder under a name the program reads.
poser() {
    local source="$1" cible="$2" temporaire
    temporaire="$(mktemp "$programme/.$(basename "$cible").XXXXXX.copie-en-cours")"
    if cp "$source" "$temporaire" && chmod --reference="$source" "$temporaire"; then
        mv -f "$temporaire" "$cible"
    else
        rm -f "$temporaire"
        return 1
    fi
}

# What comes with the program is brought up to date at each start. The disc image is left alone while it is
# mounted (another start of this script is running), since the program reads the disc through that mount.
for fichier in orvalen FR_BIN.DOV OVFRANCE.HLP CarteDepartements.png DisqueCatalogue.iso; do
    if [ "$fichier" = DisqueCatalogue.iso ] && mountpoint -q "$montage" 2>/dev/null; then
        continue
    fi
    cmp -s "$construit/$fichier" "$programme/$fichier" || poser "$construit/$fichier" "$programme/$fichier"
done
# The collector's own files are laid out once, when absent, and never replaced: whatever is in the folder
# is the collector's work. A personal database is looked for under any case of its name, as the program does.
personnelle="$(find "$programme" -maxdepth 1 -iname ovlcfr02.mdb -print -quit)"
if [ -z "$personnelle" ]; then
    poser "$construit/ovlcfr02.mdb" "$programme/ovlcfr02.mdb"
    echo "Base personnelle créée : $programme/ovlcfr02.mdb"
fi
if [ -z "$(find "$programme" -maxdepth 1 -iname orvalen.MDW -print -quit)" ]; then
    poser "$construit/orvalen.MDW" "$programme/orvalen.MDW"
fi
echo "Dossier du programme : $programme (vos collections : $(find "$programme" -maxdepth 1 -iname ovlcfr02.mdb -print -quit))"

demonter() {
    if mountpoint -q "$montage" 2>/dev/null; then
        fusermount -u "$montage" 2>/dev/null || umount "$montage" 2>/dev/null || true
    fi
}

# Ended by a signal (Ctrl+C, kill, the terminal closed), the script ends the program, which reads the disc
# while it runs, unmounts the disc, then ends by that same signal so that its caller sees the usual status.
monte=0
enfant=
interrompu() {
    trap - EXIT INT TERM HUP
    if [ -n "$enfant" ]; then
        kill -TERM "$enfant" 2>/dev/null || true
        wait "$enfant" 2>/dev/null || true
    fi
    if ((monte)); then
        demonter
    fi
    kill -s "$1" $$
}
for signal in INT TERM HUP; do
    trap "interrompu $signal" "$signal"
done

mkdir -p "$montage"
# A mount left by a start that was killed outright answers nothing: it goes before the disc is mounted again.
if grep -qs " $montage " /proc/mounts && ! ls "$montage/DATAS" >/dev/null 2>&1; then
    fusermount -u "$montage" 2>/dev/null || umount -l "$montage" 2>/dev/null || true
fi
if mountpoint -q "$montage" 2>/dev/null; then
    # Another start of this script mounted it and unmounts it when its program ends.
    echo "Disque du catalogue déjà monté sur $montage"
elif [ -e /dev/fuse ] && fuseiso "$image" "$montage" -o ro 2>/dev/null && mountpoint -q "$montage"; then
    monte=1
    trap demonter EXIT
    echo "Disque du catalogue monté en lecture seule sur $montage"
else
    echo "FUSE n'est pas disponible ici : le programme démarre sans le disque du catalogue, donc sans images."
fi

# Started in the background and waited for, so that a signal is handled at once, not when the program ends.
"$programme/orvalen" "$@" &
enfant=$!
wait "$enfant"
