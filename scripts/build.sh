#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Configures and builds the three trees under build/: native, fuzz, win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
jobs=${VELKOR_JOBS:-$(nproc)}
cmake -S . -B "$B"/native -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$B"/native -j"$jobs"
cmake -S . -B "$B"/fuzz -DVELKOR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$B"/fuzz -j"$jobs"
cmake -S . -B "$B"/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$B"/win -j"$jobs"
# One CTest file over all three trees, so one run prints one summary.
printf 'subdirs("native" "fuzz" "win")\n' > "$B"/CTestTestfile.cmake
