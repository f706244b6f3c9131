#!/usr/bin/env bash
# Sets up a fresh machine, builds the program, lays out its folder with the demonstration data and
# starts it, with the catalogue disc image mounted read-only as a disc would be.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

# A local X display answers on its socket, a file or (on Linux) an abstract one, which the system's list
# of sockets names; a remote one is tried on its port, for three seconds at most: a display forwarded by
# a remote session outlives that session in the variable.
affichage_x() {
    local affichage="${DISPLAY:-}" hote numero
    [ -n "$affichage" ] || return 1
    hote="${affichage%:*}"
    numero="${affichage##*:}"
    numero="${numero%%.*}"
    [[ $numero =~ ^[0-9]+$ ]] || return 1
    case "$hote" in
    "" | unix)
        [ -S "/tmp/.X11-unix/X$numero" ] || grep -qE "[ @]/tmp/\.X11-unix/X$numero\$" /proc/net/unix 2>/dev/null
        ;;
    *)
        timeout 3 bash -c ': <>"/dev/tcp/$1/$2"' - "$hote" "$((6000 + numero))" 2>/dev/null
        ;;
    esac
}
affichage_wayland() {
    local affichage="${WAYLAND_DISPLAY:-}"
    [ -n "$affichage" ] || return 1
    case "$affichage" in
    /*) [ -S "$affichage" ] ;;
    *) [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/$affichage" ] ;;
    esac
}
# Said before anything is installed or built: without a display the program could only end on Qt's own
# message, after minutes of work.
if ! affichage_x && ! affichage_wayland; then
    indiques=()
    [ -z "${DISPLAY:-}" ] || indiques+=("DISPLAY=$DISPLAY")
    [ -z "${WAYLAND_DISPLAY:-}" ] || indiques+=("WAYLAND_DISPLAY=$WAYLAND_DISPLAY")
    if ((${#indiques[@]})); then
        detail="celui qui est indiqué ne répond pas (${indiques[*]})"
    else
        detail="aucun n'est indiqué (ni DISPLAY ni WAYLAND_DISPLAY)"
    fi
    echo "Le programme a besoin d'un affichage graphique, et $detail. Lancez cette commande depuis une session de bureau, ou avec DISPLAY désignant un serveur X en marche." >&2
    exit 1
fi

# The program runs from a folder of the user's own, outside the build tree: the collections kept in its
# personal database survive a build folder deleted to rebuild cleanly. A relative XDG_DATA_HOME is
# ignored, as the XDG rules want: taken from the current folder, it would give another folder, and
# another collection, at each start made from elsewhere.
if [[ ${XDG_DATA_HOME:-} == /* ]]; then
    donnees="$XDG_DATA_HOME"
elif [[ ${HOME:-} == /* ]]; then
    donnees="$HOME/.local/share"
else
    echo "Le dossier du programme ne peut pas être choisi : ni XDG_DATA_HOME ni HOME ne désignent un dossier (chemin absolu)." >&2
    exit 1
fi

"$racine/scripts/installer-dependances.sh"
"$racine/scripts/construire.sh"

construit="$racine/build/programme"
programme="$donnees/orvalen"

# What a command that failed said, in the collector's words; its own message is English.
raison() {
    case "$1" in
    *"No space left"* | *"Disk quota exceeded"*) echo "le disque est plein" ;;
    *"Read-only file system"*) echo "le disque est en lecture seule" ;;
    *"Permission denied"* | *"Operation not permitted"*) echo "l'écriture y est refusée" ;;
    *) echo "le système a refusé l'écriture" ;;
    esac
}

if ! sortie="$(LC_ALL=C mkdir -p "$programme" 2>&1)"; then
    echo "Le dossier du programme $programme ne peut pas être créé ($(raison "$sortie")) : le programme ne peut pas démarrer." >&2
    exit 1
fi
# The mounts are listed under the folder's absolute path, links resolved.
programme="$(cd "$programme" && pwd -P)"
montage="$programme/disque-monte"
image="$programme/DisqueCatalogue.iso"
# An earlier version of this script noted the disc's FUSE process here; the processes are now found by their
# arguments, and the note only removed (rm never follows a link, nor waits on a pipe).
rm -f -- "$programme/.disque-monte.processus" 2>/dev/null || true

# Every look at the mount gives up after five seconds: a FUSE process stopped or hung answers nothing, and
# whatever waits on it would wait forever. The mount table itself is read without a look at the folder.
regarder() {
    timeout -k 1 5 "$@"
}
# A mount on the folder, whether its FUSE process still answers or not: one whose process died fails
# every look at the folder (mountpoint and stat too), while the mount table still names it.
monte() {
    local statut=0
    regarder findmnt -C -M "$montage" >/dev/null 2>&1 || statut=$?
    ((statut == 0 || statut == 124 || statut == 137))
}
mort() {
    monte && ! regarder ls "$montage" >/dev/null 2>&1
}
disque_lisible() {
    monte && regarder ls "$montage/DATAS" >/dev/null 2>&1
}
# One mount taken down, lazily when it is busy or answers nothing; false when none could be.
un_demontage() {
    regarder fusermount -u "$montage" 2>/dev/null || regarder fusermount -uz "$montage" 2>/dev/null ||
        regarder umount "$montage" 2>/dev/null || regarder umount -l "$montage" 2>/dev/null
}
# Every mount on the folder, one stacked on another too.
demonter() {
    local essais=0
    while monte && ((essais++ < 10)); do
        un_demontage || return 0
    done
}
# The FUSE processes serving this folder's disc: a start killed before its mount answered, or a mount taken down
# lazily, leaves one that serves nothing. Only this account's own processes in this mount namespace count (another
# account's, or one where this path names another mount, serve another disc), and only living ones (a zombie
# serves nothing and cannot be ended). The look costs the same whatever else runs on the machine: /proc is read
# with the shell's own reads, one process started per look (the limit of five seconds), none per process. Only
# the names, owners, namespaces and states are read of every process (none of which waits on a process's memory,
# as its arguments may for a process stuck on a disc that no longer answers); the arguments of this account's
# living fuseiso alone. A number that has gone to another process since, or another folder's disc, is never
# taken for this one's: an argument must be the mount's path, whole.
balayer() {
    local montage="$1" entree nom etat arguments argument
    for entree in /proc/[0-9]*; do
        { read -r nom <"$entree/comm"; } 2>/dev/null || continue
        [ "$nom" = fuseiso ] && [ -O "$entree" ] && [ "$entree/ns/mnt" -ef /proc/self/ns/mnt ] || continue
        { read -r etat <"$entree/stat"; } 2>/dev/null || continue
        etat="${etat##*) }"
        [[ $etat != [ZX]* ]] || continue
        { mapfile -d '' -t arguments <"$entree/cmdline"; } 2>/dev/null || continue
        for argument in "${arguments[@]}"; do
            if [ "$argument" = "$montage" ]; then
                echo "${entree#/proc/}"
                break
            fi
        done
    done
}
processus_du_disque() {
    regarder bash -c "$(declare -f balayer)"'; balayer "$1"' balayer "$montage" 2>/dev/null || true
}
# A FUSE process stopped or hung holds whatever waits on its disc, a program that ends too: a file of the
# disc closed at its end waits for an answer, and holds the program's locks meanwhile. Ended, it gives them
# all their answer, an error. Each is waited for a moment, so that its mount is gone from the table.
arreter() {
    local pid etat attente
    for pid; do
        kill -KILL "$pid" 2>/dev/null || continue
        for ((attente = 0; attente < 60; attente++)); do
            etat="$(regarder cat "/proc/$pid/stat" 2>/dev/null)" || break
            [[ ${etat##*) } != Z* ]] || break
            sleep 0.05
        done
    done
}
arreter_processus_du_disque() {
    local processus
    mapfile -t processus < <(processus_du_disque)
    ((${#processus[@]} == 0)) || arreter "${processus[@]}"
}
# The disc's FUSE process runs in a session of its own, so that Ctrl+C in the terminal reaches the script
# alone, and in the foreground, so that its number is known; started from a subshell, it is no job of the
# script's, whose end bash would otherwise report in English. The mount is waited for ten seconds in all,
# and a mount that is there but gives no answer in the five seconds of a look is not looked at again: a
# disc that stops answering at once would otherwise hold the start silent at every look. Such a disc is
# ended and taken down, and `sans_reponse` tells it. fuseiso keeps no list of its mounts (-n): that list is
# one file in the account's home, whoever the start, and two FUSE processes mounting or unmounting at once
# can leave one of them copying the file into itself for good, filling the disk and answering nothing.
sans_reponse=0
monter() {
    local processus fin=$((SECONDS + 10)) statut
    processus="$(setsid fuseiso -n "$image" "$montage" -f -o ro {verrou}<&- {disque}<&- </dev/null >/dev/null 2>&1 &
        echo $!)"
    while :; do
        if monte; then
            statut=0
            regarder ls "$montage/DATAS" >/dev/null 2>&1 || statut=$?
            ((statut != 0)) || return 0
            if ((statut == 124 || statut == 137)); then
                sans_reponse=1
                break
            fi
        fi
        kill -0 "$processus" 2>/dev/null || return 1
        ((SECONDS < fin)) || break
        sleep 0.05
    done
    arreter "$processus"
    return 1
}
# Only the mounts that no longer answer: they serve nobody, so any start may take them down. `repris` tells
# that one was.
repris=0
demonter_morts() {
    local essais=0
    while mort && ((essais++ < 10)); do
        if ((essais == 1)); then
            echo "Le disque du catalogue monté sur $montage ne répond plus : il est démonté."
            arreter_processus_du_disque
            repris=1
        fi
        un_demontage || return 0
    done
}

# A mount whose FUSE process died (killed, or the machine short of memory) blocks whatever looks at the
# folder: it goes first, whatever else runs.
demonter_morts

# Each start holds a lock on the folder for as long as it runs; the program inherits it, so that a program
# whose script was killed still counts as a start running (and keeps it from the processes it starts itself:
# a browser it opened must not stand for a start). Only a start that finds no other may take down
# a mount, replace the disc image or remove what a start cut short left; a start that ends last takes the
# disc down. The lock is taken alone only for a moment (setting up, ending), so a start waits for that.
exec {verrou}<"$programme"
seul=
attente_dite=0
# A program that waited on a disc taken down just now may still be ending, its lock still held: it is given
# the few moments its end takes.
if ((repris)) && flock -x -w 3 "$verrou"; then
    seul=1
fi
while [ -z "$seul" ]; do
    if flock -xn "$verrou"; then
        seul=1
    elif flock -sn "$verrou"; then
        seul=0
    else
        if ((!attente_dite)); then
            echo "Un autre lancement prépare le dossier du programme : attente…"
            attente_dite=1
        fi
        sleep 0.2
    fi
done

# Ended, the last start running takes the disc down, its own or one a start killed outright left. The lock
# is given up, not only left to the end of the process: a process the program started may still hold it.
terminer() {
    if flock -xn "$verrou"; then
        demonter
        arreter_processus_du_disque
    fi
    flock -u "$verrou"
}
# Whether a process of the script's has ended, its end not yet collected: read from the system's table, as a
# `wait` could not give up on a process that never ends.
fini() {
    local etat
    { read -r etat <"/proc/$1/stat"; } 2>/dev/null || return 0
    etat="${etat##*) }"
    [[ $etat == [ZX]* ]]
}
# A process given five seconds to end.
attendre_fin() {
    local fin=$((SECONDS + 5))
    until fini "$1"; do
        ((SECONDS < fin)) || return 1
        sleep 0.05
    done
}
# Ended by a signal (Ctrl+C, kill, the terminal closed), the script ends the program, which reads the disc
# while it runs, takes the disc down, then ends by that same signal so that its caller sees the usual status.
# A program waiting on a disc whose FUSE process is stopped or hung cannot end, not even killed: the disc's file
# it closes at its end waits for an answer. Once its five seconds are out, a disc that does not answer its look
# either is ended, which gives the program its answer, an error; a program still there five seconds later is
# killed. So the start ends within moments whatever its disc does, and another Ctrl+C meanwhile, which would
# leave the program, its disc or both behind, is not heeded.
enfant=
interrompu() {
    trap - EXIT
    trap '' INT TERM HUP
    if [ -n "$enfant" ]; then
        kill -TERM "$enfant" 2>/dev/null || true
        if ! attendre_fin "$enfant"; then
            disque_lisible || arreter_processus_du_disque
            attendre_fin "$enfant" || kill -KILL "$enfant" 2>/dev/null || true
        fi
        ! fini "$enfant" || wait "$enfant" 2>/dev/null || true
    fi
    terminer
    trap - "$1"
    kill -s "$1" $$
}
trap terminer EXIT
for signal in INT TERM HUP; do
    trap "interrompu $signal" "$signal"
done

if ((seul)); then
    # A mount found now was left by a start killed outright: the disc is mounted again from a fresh image. A
    # FUSE process of this folder left running serves nobody now.
    demonter
    arreter_processus_du_disque
    # A copy cut short by a kill never took its real name: nothing reads it.
    for reste in "$programme"/.*.??????.copie-en-cours; do
        if [ -f "$reste" ]; then
            rm -f -- "$reste" 2>/dev/null || true
        fi
    done
fi

# Each file is copied beside its place under a name of its own, then takes its real name in one step: a copy
# cut short never stands in the folder under a name the program reads. A failure leaves its reason in `echec`.
echec=
copie=
copier() {
    local source="$1" cible="$2" temporaire sortie
    if ! temporaire="$(LC_ALL=C mktemp "$programme/.${cible##*/}.XXXXXX.copie-en-cours" 2>&1)"; then
        echec="$(raison "$temporaire")"
        return 1
    fi
    if sortie="$(LC_ALL=C cp "$source" "$temporaire" 2>&1 && LC_ALL=C chmod --reference="$source" "$temporaire" 2>&1)"; then
        copie="$temporaire"
        return 0
    fi
    rm -f -- "$temporaire" 2>/dev/null || true
    echec="$(raison "$sortie")"
    return 1
}
renommer() {
    local sortie
    if ! sortie="$(LC_ALL=C mv -f "$1" "$2" 2>&1)"; then
        rm -f -- "$1" 2>/dev/null || true
        echec="$(raison "$sortie")"
        return 1
    fi
}
poser() {
    copier "$1" "$2" && renommer "$copie" "$2"
}

# What comes with the program is brought up to date at each start, as one build: the program, its catalogue,
# help and map must agree with its disc. Every file that changed is copied first; only once all the copies
# are whole do they take their real names, so that a folder with room for some of them keeps the earlier
# build whole. (A start killed between two renames leaves the rest of the copies, which the next start
# sweeps: their room is then free again for the copies still to make.) Nothing is replaced while another
# start runs, or while a mount could not be taken down: a program may be reading the disc.
livres=(orvalen FR_BIN.DOV OVFRANCE.HLP CarteDepartements.png DisqueCatalogue.iso)
a_poser=()
for fichier in "${livres[@]}"; do
    if ! cmp -s "$construit/$fichier" "$programme/$fichier"; then
        a_poser+=("$fichier")
    fi
done
non_mis_a_jour=
if ((${#a_poser[@]})); then
    if ((!seul)); then
        # The lock tells that the folder is in use, not by whom: a start, one still ending, or the program of
        # a start killed outright.
        non_mis_a_jour="un autre lancement, ou son programme, n'est pas encore terminé"
    elif monte; then
        non_mis_a_jour="le disque du catalogue n'a pas pu être démonté"
    else
        copies=()
        for fichier in "${a_poser[@]}"; do
            if ! copier "$construit/$fichier" "$programme/$fichier"; then
                non_mis_a_jour="$echec"
                break
            fi
            copies+=("$copie")
        done
        if [ -n "$non_mis_a_jour" ]; then
            rm -f -- "${copies[@]}" 2>/dev/null || true
        else
            for i in "${!a_poser[@]}"; do
                if ! renommer "${copies[$i]}" "$programme/${a_poser[$i]}"; then
                    non_mis_a_jour="$echec"
                    rm -f -- "${copies[@]:i}" 2>/dev/null || true
                    break
                fi
            done
        fi
    fi
fi
non_poses=()
# The collector's own files are laid out once, when absent, and never replaced: whatever is in the folder
# is the collector's work. A personal database is looked for under any case of its name, as the program does.
cherche() {
    find "$programme" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null
}
if [ -z "$(cherche ovlcfr02.mdb)" ]; then
    if poser "$construit/ovlcfr02.mdb" "$programme/ovlcfr02.mdb"; then
        # The program used to run from build/programme itself: a database there that is no longer the one
        # the build makes holds collections kept in it, and those are what the collector finds now.
        if cmp -s "$construit/ovlcfr02.mdb" "$racine/build/donnees/ovlcfr02.mdb"; then
            echo "Base personnelle créée : $programme/ovlcfr02.mdb"
        else
            echo "Collections reprises de l'ancien dossier du programme ($construit/ovlcfr02.mdb) : $programme/ovlcfr02.mdb"
        fi
    else
        non_poses+=(ovlcfr02.mdb)
    fi
fi
if [ -z "$(cherche orvalen.MDW)" ]; then
    poser "$construit/orvalen.MDW" "$programme/orvalen.MDW" || non_poses+=(orvalen.MDW)
fi

# The folder is an update of what an earlier start laid out: when it cannot be made, the program starts
# from what is there, as long as nothing it needs is missing.
manquants=()
for fichier in "${livres[@]}"; do
    if [ ! -f "$programme/$fichier" ] || { [ "$fichier" = orvalen ] && [ ! -x "$programme/$fichier" ]; }; then
        manquants+=("$fichier")
    fi
done
[ -n "$(cherche ovlcfr02.mdb)" ] || manquants+=(ovlcfr02.mdb)
[ -n "$(cherche orvalen.MDW)" ] || manquants+=(orvalen.MDW)
liste() {
    local texte
    printf -v texte '%s, ' "$@"
    echo "${texte%, }"
}
# The same, its last two joined by "et".
enumerer() {
    if (($# > 1)); then
        echo "$(liste "${@:1:$#-1}") et ${!#}"
    else
        echo "$1"
    fi
}
if ((${#manquants[@]})); then
    if [ -n "$non_mis_a_jour" ]; then
        echo "Le dossier du programme $programme ne peut pas être mis à jour ($non_mis_a_jour)." >&2
    elif ((${#non_poses[@]})); then
        echo "Le dossier du programme $programme ne peut pas être mis à jour ($echec)." >&2
    fi
    echo "Le programme ne peut pas démarrer : il manque dans $programme : $(liste "${manquants[@]}")." >&2
    exit 1
fi
# Said with the day the version running was laid out: the program's own copy is made at that start. A start
# killed between two renames leaves files of both builds, and the folder is then said to hold two.
if [ -n "$non_mis_a_jour" ]; then
    nouveaux=()
    anciens=()
    for fichier in "${livres[@]}"; do
        if cmp -s "$construit/$fichier" "$programme/$fichier"; then
            nouveaux+=("$fichier")
        else
            anciens+=("$fichier")
        fi
    done
    if ((${#nouveaux[@]} == 0)); then
        echo "Le dossier du programme $programme n'a pas pu être mis à jour ($non_mis_a_jour) : le programme démarre dans la version déjà en place, celle qu'un lancement y a mise le $(date -r "$programme/orvalen" '+%d/%m/%Y à %H:%M'), sans rien de la nouvelle." >&2
    else
        echo "Le dossier du programme $programme n'a pas pu être mis à jour ($non_mis_a_jour) et mêle deux versions : le programme démarre avec $(enumerer "${nouveaux[@]}") de la nouvelle, $(enumerer "${anciens[@]}") d'une version antérieure." >&2
    fi
fi
echo "Dossier du programme : $programme (vos collections : $(cherche ovlcfr02.mdb))"

# The disc is mounted by one start at a time: two starts that run beside another whose disc went would
# otherwise mount it twice, and each take down the other's.
exec {disque}<"$image"
flock -x "$disque"
if disque_lisible; then
    # Another start mounted it; the last one to end takes it down.
    echo "Disque du catalogue déjà monté sur $montage"
else
    demonter_morts
    # Under the disc's lock no other start is mounting: a FUSE process of this folder with no mount left (one
    # taken down lazily) serves nobody, and may hold a program that waits on it, and that program the lock.
    monte || arreter_processus_du_disque
    if ! sortie="$(LC_ALL=C timeout -k 1 5 mkdir -p "$montage" 2>&1)"; then
        echo "Le dossier $montage ne peut pas être créé ($(raison "$sortie")) : le programme démarre sans le disque du catalogue, donc sans images."
    elif monter; then
        echo "Disque du catalogue monté en lecture seule sur $montage"
    elif ((sans_reponse)); then
        # Its process ended, the mount serves nobody: any start may take it down.
        demonter
        echo "Le disque du catalogue monté sur $montage ne répond pas : il est démonté, et le programme démarre sans le disque du catalogue, donc sans images."
    else
        if ((seul)); then
            demonter
        else
            demonter_morts
        fi
        echo "FUSE n'est pas disponible ici : le programme démarre sans le disque du catalogue, donc sans images."
    fi
fi
exec {disque}<&-
# Set up: other starts may now run beside this one.
flock -s "$verrou"

# Started in the background and waited for, so that a signal is handled at once, not when the program ends.
"$programme/orvalen" "$@" &
enfant=$!
# A program ended by a signal (killed, or crashed) is said in French; bash's own notice of it is English.
statut=0
wait "$enfant" 2>/dev/null || statut=$?
if ((statut > 128)); then
    echo "Le programme s'est arrêté brusquement (signal $(kill -l "$((statut - 128))" 2>/dev/null || echo "$((statut - 128))"))." >&2
fi
exit "$statut"
