#!/usr/bin/env bash
# Rebuilds the picture generator in the native tree and rewrites res/images/ with its output.
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
cmake -S . -B "$B"/native -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$B"/native --target imagegen -j8
mkdir -p res/images
"$B"/native/imagegen res/images
echo "pictures written to res/images/"
