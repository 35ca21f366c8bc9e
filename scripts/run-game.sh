#!/usr/bin/env bash
# Installs what the project needs, builds the game, its bundle and the local
# game and social servers (README's online section runs them) in the
# optimised tree, and runs the game: in a window when there is a display,
# otherwise the headless shell for a few seconds, writing a screenshot.
# Extra arguments go to the program.
# Usage: bash scripts/run-game.sh [zororare options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
bash scripts/configure-optimised.sh
cmake --build build -j "$(nproc)" --target zororare bundle zororare-fake-servers

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/zororare "$@"
fi

shots="$root/build/screenshots"
mkdir -p "$shots"
script="$root/build/headless-demo.txt"
cat > "$script" <<'SCRIPT'
# The game without a display: the loading screen, then the main menu.
100 shot loading.png
1500 shot main-menu.png
1500 end
SCRIPT
./build/zororare --headless --script "$script" --shots "$shots" "$@"
echo "no display: ran the headless shell; screenshots are in $shots"
