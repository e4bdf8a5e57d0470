#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Vellum need, and only the ones
# that are missing, so that `make run` and `make test` work alone on a fresh Debian 12 machine.
set -euo pipefail

packages=(
    make cmake g++ clang libclang-rt-14-dev
    qt6-base-dev libx11-dev zlib1g-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgtest-dev libbenchmark-dev valgrind pngcheck python3
    fonts-dejavu-core xvfb xauth xdotool imagemagick
    dbus-daemon at-spi2-core python3-pyatspi python3-gi
    desktop-file-utils shared-mime-info groff-base appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
# Without --no-install-recommends, Qt pulls in GTK and Vulkan drivers that nothing here uses.
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
