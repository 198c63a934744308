#!/usr/bin/env bash
# Runs a Windows build of a GLFW/OpenGL program under Wine on a private Xvfb
# and checks it the way a person would: the window shows up with the right
# title and size, it draws, it reacts to keys, and closing it ends the program
# with exit status 0 (or the one given with --status).
#
#   tests/e2e/wine_check.sh [options] [--] PROGRAM.exe [ARGS...]
#
# After the window appears, the step options run in the order given:
#   --expect-color HEX MIN   at least MIN pixels of the current --region
#                            within the current --fuzz of colour HEX
#                            (e.g. '#ffff00')
#   --reject-color HEX MAX   at most MAX such pixels
#   --region WxH+X+Y         count colours only in this part of the window
#                            (X, Y from its top left corner); 'all' for the
#                            whole window again (the default)
#   --key KEYS               focus the window and press KEYS, xdotool names
#                            separated by spaces (Up, space, ctrl+r, '1 Up'
#                            for 1 and at once Up), then let it draw
#   --wait SECONDS           let the program run
#   --screenshot FILE        save the window's picture (PNG)
#   --fuzz PERCENT           colour tolerance for the colour steps (default 10)
# Other options:
#   --title TEXT             the window's exact title (default: the first window
#                            whose X class is the program's file name)
#   --size WxH               the window's expected client size
#   --stdout REGEX           the program's standard output must match (grep -E),
#                            checked after it exits; may be given more than once
#   --stderr REGEX           the same for its standard error
#   --status N               the exit status wanted after the close (0)
#   --timeout SECONDS        for the window to appear and for the exit (60)
#   --prefix DIR             use the Wine prefix DIR, made if missing, and keep
#                            it (saves the 8-11 s of a new prefix per run)
#   --keep                   keep the Wine prefix, logs and screenshots
#
# Example:
#   tests/e2e/wine_check.sh --title 'My demo' --size 1280x1080 \
#       --expect-color '#ffff00' 200 --key Up --expect-color '#ff8000' 50 \
#       dist/orbital-kick.exe
#
# The window is closed the way a window manager does when its close button is
# clicked: a WM_DELETE_WINDOW message, which Wine turns into SC_CLOSE/WM_CLOSE.
# (xdotool windowclose destroys the X window behind Wine's back and leaves the
# program running; Alt+F4 needs keyboard focus, which only works reliably
# without a window manager because nothing else competes for it.)
#
# Rendering uses Mesa's llvmpipe through Wine's opengl32 → winex11 → GLX.
set -euo pipefail

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
die() { printf 'wine_check: FAIL: %s\n' "$*" >&2; exit 1; }
log() { printf 'wine_check: %s\n' "$*"; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# --- options -----------------------------------------------------------------
title="" size="" timeout=60 keep=0 want_status=0 prefix=""
stdout_patterns=() stderr_patterns=()
steps=()  # "verb<TAB>arg1<TAB>arg2"
while [[ $# -gt 0 ]]; do
    case "$1" in
        --title) title=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --stdout) stdout_patterns+=("$2"); shift 2 ;;
        --stderr) stderr_patterns+=("$2"); shift 2 ;;
        --status) want_status=$2; shift 2 ;;
        --prefix) prefix=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        --expect-color|--reject-color) steps+=("${1#--}"$'\t'"$2"$'\t'"$3"); shift 3 ;;
        --key|--wait|--screenshot|--fuzz|--region) steps+=("${1#--}"$'\t'"$2"); shift 2 ;;
        -h|--help) usage ;;
        --) shift; break ;;
        -*) echo "unknown option $1" >&2; usage ;;
        *) break ;;
    esac
done
[[ $# -ge 1 ]] || usage
exe=$(realpath "$1")
shift
[[ -f $exe ]] || die "no such program: $exe"
[[ -z $size || $size =~ ^[0-9]+x[0-9]+$ ]] || die "--size wants WxH, got '$size'"
[[ $want_status =~ ^[0-9]+$ ]] || die "--status wants a number, got '$want_status'"
for step in "${steps[@]}"; do
    IFS=$'\t' read -r verb a _ <<<"$step"
    [[ $verb != region || $a == all || $a =~ ^[0-9]+x[0-9]+\+[0-9]+\+[0-9]+$ ]] ||
        die "--region wants WxH+X+Y or all, got '$a'"
done

# --- packages ----------------------------------------------------------------
# Wine loads the X extension libraries and libGL at run time, so they are not
# package dependencies of wine64 itself.
packages=(wine wine64 xvfb xauth xdotool imagemagick x11-utils python3 python3-xlib
          libgl1 libglx-mesa0 libgl1-mesa-dri libxrandr2 libxi6 libxrender1 libxcursor1
          libxfixes3 libxinerama1 libxcomposite1 libxxf86vm1)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    log "installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# --- private X server and Wine prefix ----------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/wine_check.XXXXXX")
xvfb_pid="" app_pid=""
if [[ -n $prefix ]]; then
    mkdir -p "$prefix"
    WINEPREFIX=$(realpath "$prefix")
else
    WINEPREFIX=$work/prefix
fi
export WINEPREFIX WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=${WINE_CHECK_WINEDEBUG:--all}
# Software rendering, whatever GPU the machine may have.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

cleanup() {
    local status=$?
    set +e
    if [[ -d $WINEPREFIX ]]; then
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
    fi
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null
        { wait "$app_pid"; } 2>/dev/null
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if [[ $status -ne 0 ]]; then
        for f in wineboot.log stdout stderr; do
            [[ -s $work/$f ]] && { echo "--- $f (last lines)"; tail -n 20 "$work/$f"; } >&2
        done
    fi
    if [[ $keep -eq 1 ]]; then
        echo "wine_check: kept $work" >&2
    elif [[ $status -ne 0 ]] && compgen -G "$work/*.png" >/dev/null; then
        # Keep the pictures and logs of a failed run, not the 700 MB prefix.
        rm -rf "$work/prefix"
        echo "wine_check: screenshots and logs kept in $work" >&2
    else
        rm -rf "$work"
    fi
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -displayfd lets Xvfb pick a free display number itself.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[[ -s $work/display ]] || die "Xvfb reported no display"
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

t=$(now)
if [[ -f $WINEPREFIX/system.reg ]]; then
    log "Wine prefix $WINEPREFIX (display $DISPLAY)"
else
    wineboot -i >"$work/wineboot.log" 2>&1 || die "wineboot -i failed"
    log "Wine prefix ready in $(since "$t") s (display $DISPLAY)"
fi

# --- helpers for the steps ---------------------------------------------------
wid="" win_x=0 win_y=0 win_w=0 win_h=0 fuzz=10 shot_no=0 region=all

geometry() {
    local info
    info=$(xwininfo -id "$wid") || die "window $wid went away"
    win_x=$(awk '/Absolute upper-left X:/ { print $NF }' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y:/ { print $NF }' <<<"$info")
    win_w=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    win_h=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# The window's picture as drawn on the screen (root window cropped, so child
# windows that Wine may render GL into are included).
screenshot() {
    geometry
    import -display "$DISPLAY" -window root -crop "${win_w}x${win_h}+${win_x}+${win_y}" +repage "$1"
}

# Pixels within $fuzz percent of colour $2 in picture $1.
count_color() {
    local w h differing
    read -r w h < <(identify -format '%w %h\n' "$1")
    differing=$(compare -metric AE -fuzz "$fuzz%" "$1" -size "${w}x${h}" "xc:$2" null: 2>&1 || true)
    # Large counts come out as e.g. 1.3824e+06.
    [[ $differing =~ ^[0-9.]+(e\+[0-9]+)?$ ]] || { echo "compare: $differing" >&2; return 1; }
    differing=$(awk -v n="$differing" 'BEGIN { printf "%d", n }')
    echo $((w * h - differing))
}

still_running() { kill -0 "$app_pid" 2>/dev/null; }

# Sends WM_DELETE_WINDOW, as a window manager's close button does.
close_window() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
if delete not in (w.get_wm_protocols() or []):
    sys.exit("window does not take WM_DELETE_WINDOW")
w.send_event(protocol.event.ClientMessage(window=w, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0])),
             event_mask=X.NoEventMask)
d.flush()
EOF
}

run_step() {
    local verb=$1 a=${2:-} b=${3:-} file counted where n rw rh rx ry keys
    case "$verb" in
        expect-color|reject-color)
            file=$work/shot-$((++shot_no)).png
            screenshot "$file"
            counted=$file where=""
            if [[ $region != all ]]; then
                IFS='x+' read -r rw rh rx ry <<<"$region"
                [[ $((rx + rw)) -le $win_w && $((ry + rh)) -le $win_h ]] ||
                    die "region $region lies outside the ${win_w}x${win_h} window"
                counted=$work/shot-$shot_no-region.png
                convert "$file" -crop "$region" +repage "$counted"
                where=" in $region"
            fi
            if ! n=$(count_color "$counted" "$a") || [[ ! $n =~ ^[0-9]+$ ]]; then
                die "cannot count colours in $counted"
            fi
            if [[ $verb == expect-color ]]; then
                [[ $n -ge $b ]] || die "only $n pixels near $a$where (want >= $b), see $file"
                log "ok: $n pixels near $a$where (>= $b)"
            else
                [[ $n -le $b ]] || die "$n pixels near $a$where (want <= $b), see $file"
                log "ok: $n pixels near $a$where (<= $b)"
            fi ;;
        region) region=$a ;;
        key)
            read -ra keys <<<"$a"
            timeout 10 xdotool windowfocus --sync "$wid" || die "cannot focus window $wid"
            xdotool key --clearmodifiers "${keys[@]}"
            sleep 0.5
            log "pressed $a" ;;
        wait) sleep "$a" ;;
        screenshot) screenshot "$a"; log "saved $a" ;;
        fuzz) fuzz=$a ;;
    esac
    still_running || die "the program exited during '$verb $a'"
}

# --- run ---------------------------------------------------------------------
t=$(now)
# The subshell outlives a wine killed by a signal, so its status is recorded
# instead of being reported by bash as a dead job.
(
    cd "$(dirname "$exe")"
    status=0
    wine "$exe" "$@" >"$work/stdout" 2>"$work/stderr" || status=$?
    echo "$status" >"$work/status"
) 2>"$work/launcher.log" &
app_pid=$!

if [[ -n $title ]]; then
    # xdotool matches a regular expression: escape the title, then compare
    # exactly to rule out other windows containing it.
    pattern="^$(sed 's/[][\.*^$?+(){}|/]/\\&/g' <<<"$title")\$"
    search=(xdotool search --onlyvisible --name "$pattern")
else
    pattern="^$(basename "$exe" | sed 's/[][\.*^$?+(){}|/]/\\&/g')\$"
    search=(xdotool search --onlyvisible --classname "$pattern")
fi
deadline=$(($(date +%s) + timeout))
while :; do
    for w in $("${search[@]}" 2>/dev/null); do
        if [[ -z $title || $(xdotool getwindowname "$w") == "$title" ]]; then
            wid=$w
            break 2
        fi
    done
    still_running || die "the program exited before its window appeared"
    [[ $(date +%s) -lt $deadline ]] || die "no window${title:+ titled \"$title\"} within ${timeout} s"
    sleep 0.1
done
log "window $wid '$(xdotool getwindowname "$wid")' after $(since "$t") s"

if [[ -n $size ]]; then
    # The window can show at Wine's first size before the program's own
    # size reaches it (seen on a loaded machine): what counts is the size
    # it settles at, so look again until it is right or the time is up.
    size_deadline=$(($(date +%s) + 20))
    geometry
    [[ ${win_w}x${win_h} == "$size" ]] || log "window first ${win_w}x${win_h}"
    while [[ ${win_w}x${win_h} != "$size" && $(date +%s) -lt $size_deadline ]]; do
        still_running || die "the program exited while its window was ${win_w}x${win_h}"
        sleep 0.2
        geometry
    done
    [[ ${win_w}x${win_h} == "$size" ]] || die "window is ${win_w}x${win_h}, want $size"
    log "ok: size $size"
fi

# Let the first frames reach the screen before looking at it.
sleep 1
for step in "${steps[@]}"; do
    IFS=$'\t' read -r verb a b <<<"$step"
    run_step "$verb" "$a" "$b"
done

t=$(now)
close_window "$wid" || die "could not send WM_DELETE_WINDOW to $wid"
deadline=$(($(date +%s) + timeout))
while still_running; do
    [[ $(date +%s) -lt $deadline ]] || die "still running ${timeout} s after its window was closed"
    sleep 0.1
done
wait "$app_pid"
app_pid=""
status=$(cat "$work/status")
log "exited with status $status $(since "$t") s after the close"
[[ $status -eq $want_status ]] || die "exit status $status, want $want_status"

for re in "${stdout_patterns[@]}"; do
    grep -Eq -- "$re" "$work/stdout" || die "standard output does not match '$re'"
    log "ok: output matches '$re'"
done
for re in "${stderr_patterns[@]}"; do
    grep -Eq -- "$re" "$work/stderr" || die "standard error does not match '$re'"
    log "ok: standard error matches '$re'"
done
log "passed"
