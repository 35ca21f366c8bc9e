#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: packages already
# present are skipped, so a second run costs only the dpkg query.
set -euo pipefail

# package            why
PACKAGES=(
  build-essential      # C++20 compiler and make
  cmake                # build system (3.25)
  ninja-build          # fast incremental builds
  ccache               # keeps CI rebuilds cheap
  pkg-config           # finds the libraries below
  libgtest-dev         # unit tests
  libgmock-dev         # unit tests (matchers)
  libbenchmark-dev     # programs in bench/
  libsdl2-dev          # window shell, input, audio device
  libgles-dev          # OpenGL ES 1.1 headers and loader
  libegl-dev           # EGL for the headless GL surface
  libgl1-mesa-dri      # Mesa's software rasteriser behind EGL/GLES
  libpng-dev           # PNG reader and screenshot writer
  libjpeg62-turbo-dev  # JPEG reader
  zlib1g-dev           # inflate for PNG and update packages
  libssl-dev           # MD5 digest
  libcurl4-openssl-dev # HTTP for the game and content servers
  nlohmann-json3-dev   # JSON for the game-server protocol
  libcpp-httplib-dev   # fake servers in tests (loopback only)
  libbrotli-dev        # named by cpp-httplib's pkg-config file, which the build reads
  libfreetype-dev      # glyph sheets in the asset generator
  fonts-dejavu-core    # the typefaces the asset generator rasterises
  libcairo2-dev        # shapes and gradients in the asset generator
  libxmp-dev           # tracker music for the alternative audio backend
  libx11-dev           # the window tests' browser stand-in takes the X input focus
  xvfb                 # window tests without a display
  xauth                # xvfb-run needs it
  xfonts-base          # X core fonts: SDL draws a message box with them, on Xvfb too
  clang                # the compiler of every tree, libFuzzer targets under fuzz/
  libclang-rt-14-dev   # libFuzzer runtime
  lld                  # fast linker for the many test executables
  iproute2             # ip: routes in the private networks of the reachability tests
  xdg-utils            # xdg-open and xdg-email: the login, links and log mail reach the desktop's browser and mail client
  faketime             # libfaketime: the program started with its clock a year and more away from the servers'
  btrfs-progs          # mkfs.btrfs and btrfs: a Documents folder in use on a btrfs subvolume (skipped where mounting is refused)
  e2fsprogs            # mkfs.ext4: the same on an ext4 image
  mount                # mount and umount: the file systems of those tests, on loop devices
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
