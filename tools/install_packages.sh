#!/usr/bin/env bash
# Installs the Debian packages that building, running and checking the game need, if any are missing.
set -euo pipefail

packages=(
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config ccache mold clang-format python3
    libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev libjpeg-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    xvfb xdotool
    libfreetype-dev libharfbuzz-dev libharfbuzz-bin fonts-noto-core fonts-noto-cjk librsvg2-bin lame
    libsqlite3-dev libcurl4-openssl-dev libicu-dev libcpp-httplib-dev libzip-dev libmd-dev
    nlohmann-json3-dev libglm-dev libfmt-dev libspdlog-dev libcli11-dev libgtest-dev libgmock-dev
    libbenchmark-dev
)

if ! command -v apt-get >/dev/null; then
    [ -n "${KLONDIKE_HAVE_PACKAGES:-}" ] && exit 0
    echo "Install the equivalents of these Debian packages, then set KLONDIKE_HAVE_PACKAGES=1: ${packages[*]}" >&2
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
