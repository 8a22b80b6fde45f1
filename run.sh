#!/usr/bin/env bash
# Installs what is missing, builds, and starts the worksheet book on the demo content.
# Extra arguments go to the app (for example --scene NAME or --log-level warning).
# Without a display and without arguments it plays the demo tour headless and keeps its screenshots.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
args=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    if [[ $# -eq 0 ]]; then
        tour="$PWD/build/release/tour"
        echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): playing the demo tour headless."
        # A fresh data folder each time, so every tour starts as a first run.
        rm -rf "$tour" && mkdir -p "$tour"
        status=0
        (cd "$tour" && ../caiet --data-root "$tour/data" --seed 1 --script ../content/tour.script) || status=$?
        echo "Screenshots of the tour: $tour/tour-*.png"
        exit "$status"
    fi
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless."
    args+=(--headless)
fi
exec build/release/caiet "${args[@]}" "$@"
