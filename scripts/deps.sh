#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game use; does nothing when all are present.
# `deps.sh fuzz` adds clang and libFuzzer for `make fuzz`; `deps.sh bench-peer` Node and npm for `make bench-peer`.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libglm-dev
  libbullet-dev librecast-dev libenet-dev libsodium-dev
  redis-server libhiredis-dev
  libsdl2-dev libepoxy-dev libfreetype-dev fonts-dejavu-core fonts-noto-cjk fonts-noto-core libopenal-dev libstb-dev libnotify-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  iproute2 iputils-ping nftables vde-switch vde-wirefilter
)
if [ "${1:-}" = "fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi
# Some Node packages carry their own npm, which Debian's npm would conflict with.
if [ "${1:-}" = "bench-peer" ]; then packages+=(nodejs); command -v npm > /dev/null || packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
