#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Builds the Win32 tree and makes the release packages from its program folder:
#   build/win/packages/velkor-setup-<version>.exe   the installer (NSIS)
#   build/win/packages/velkor-<version>-portable.zip the portable program folder
# The version is VELKOR_VERSION in CMakeLists.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
"$root/scripts/setup.sh"
if [ ! -f "$B/win/CMakeCache.txt" ]; then
  cmake -S . -B "$B"/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
else
  cmake -S . -B "$B"/win >/dev/null
fi
cmake --build "$B"/win --target packages -j"${VELKOR_JOBS:-$(nproc)}"
