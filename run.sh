#!/usr/bin/env bash
# Installs what is missing, builds, and starts the worksheet book on the demo content.
# Extra arguments go to the app (for example --scene NAME or --log-level warning).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
args=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless."
    args+=(--headless)
fi
exec build/release/caiet "${args[@]}" "$@"
