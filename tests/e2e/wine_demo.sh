#!/usr/bin/env bash
# The Windows build of the demo, run under Wine with tests/e2e/wine_check.sh
# and looked at as a user would:
#   window    the window's title and size, both bodies, the readout panel,
#             no kick arrow before a key; after "1 Up" (back to the start
#             orbit, then a prograde kick) the orange arrow at the kick point
#             and the green predicted orbit reaching out to its apoapsis;
#             exit status 0 after the window is closed
#   startfailure with OpenGL 3.3 core unavailable, the one-line reason on
#             standard error and in a message box, exit status 1 after the
#             box is closed
# Ends with "windows: N passed, M failed" and exit status 1 if any failed.
#
#   tests/e2e/wine_demo.sh [PROGRAM.exe]     (default dist/orbital-kick.exe)
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$root/dist/orbital-kick.exe}
check=$root/tests/e2e/wine_check.sh
# The window's title, as the program has it.
title=$(sed -n '/windowtitle =/,/;/{s/.*"\(.*\)".*/\1/p}' "$root/app/scene/scene.h")
[[ -n $title ]] || { echo "wine_demo.sh: no window title in app/scene/scene.h" >&2; exit 1; }

# One Wine prefix for both runs (a new one takes 8-11 s and about 700 MB).
work=$(mktemp -d "${TMPDIR:-/tmp}/wine_demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

passed=0 failed=0
run() {
    local name=$1
    shift
    echo "-- windows: $name"
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "-- windows: $name FAILED" >&2
    fi
}

if [[ ! -f $exe ]]; then
    echo "wine_demo: no $exe (build it with scripts/build-windows)" >&2
    failed=1
else
    # The view spans 40 units over the 1080-pixel height: 13.5 px a unit,
    # the central body at the window's middle (640, 540), the test body
    # starting 10 units to its right and moving up the screen. The prograde
    # kick from there gives an apoapsis 25.7 units to the left, x = 293.
    # The overlay's text is white too: the test body is looked for around
    # the middle only.
    run window "$check" --prefix "$work/prefix" --title "$title" --size 1280x1080 --fuzz 15 \
        --region 80x80+600+500 --expect-color '#ffff00' 100 \
        --region 600x600+340+240 --expect-color '#ffffff' 30 \
        --region 330x280+10+40 --expect-color '#ffffff' 300 \
        --region 100x200+240+440 --reject-color '#8cff78' 0 \
        --region all --reject-color '#ff8c00' 0 \
        --key '1 Up' --expect-color '#ff8c00' 100 \
        --region 100x160+725+400 --expect-color '#ff8c00' 100 \
        --region 100x200+240+440 --expect-color '#8cff78' 50 \
        "$exe"

    # Mesa told to offer no more than OpenGL 3.0: no 3.3 core context.
    run startfailure env MESA_GL_VERSION_OVERRIDE=3.0 \
        "$check" --prefix "$work/prefix" --title orbital-kick --status 1 \
        --stderr '^orbital-kick: OpenGL 3\.3 core is not available' \
        "$exe"
fi

echo "windows: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
