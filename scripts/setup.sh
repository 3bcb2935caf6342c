#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, idempotently.
# Quick when everything is already there: it only asks apt when something is missing.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

pkgs=(cmake make g++ clang libclang-rt-14-dev g++-mingw-w64-i686 mingw-w64-tools
      googletest libgtest-dev libbenchmark-dev libgif-dev
      wine wine32:i386 wine64 xvfb xauth x11-apps imagemagick xdotool
      locales fonts-wqy-zenhei nsis zip unzip libssl-dev libgnutls30:i386)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  updated=0
fi
for p in "${pkgs[@]}"; do have_pkg "$p" || need+=("$p"); done

SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"

if [ ${#need[@]} -gt 0 ] || [ "${updated:-1}" = 0 ]; then
  echo "setup: installing ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi

# ACP 936 under Wine follows LC_ALL=zh_CN.UTF-8; the locale must exist.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  echo "setup: generating zh_CN.UTF-8"
  $SUDO sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
