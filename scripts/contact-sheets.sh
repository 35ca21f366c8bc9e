#!/usr/bin/env bash
# Builds the game with its screen tour and runs the tour twice, the device
# held upright and then turned: the real game, headless, led through every
# screen and state a player reaches (menus, options, help, scores, the
# classic, action and endless games, the one-minute mode offline and against
# the local servers of tests/fakes on loopback). Writes each screen's
# picture and one contact sheet per orientation, each picture named under it.
# Usage: bash scripts/contact-sheets.sh [OUT_DIR]   (default build/contact-sheets)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
out="${1:-$root/build/contact-sheets}"

bash scripts/install-deps.sh

export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zororare-ccache}"
# The optimised tree that scripts/run-tests.sh builds the programs in.
bash scripts/configure-optimised.sh
cmake --build build -j "$(nproc)" --target zororare-screen-tour bundle

rm -rf "$out"
mkdir -p "$out"
for orientation in portrait landscape; do
  flag=""
  [ "$orientation" = landscape ] && flag="--landscape"
  ./build/zororare-screen-tour --out "$out/$orientation" $flag >"$out/$orientation.log" 2>&1 || {
    echo "the $orientation tour stopped short: see $out/$orientation.log" >&2
    exit 1
  }
  cp "$out/$orientation/contact-sheet.png" "$out/contact-sheet-$orientation.png"
done
echo "contact sheets: $out/contact-sheet-portrait.png and $out/contact-sheet-landscape.png"
