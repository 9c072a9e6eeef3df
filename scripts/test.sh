#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: host unit tests (plain, ASan/UBSan,
# TSan) and the end-to-end tests under Wine on Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure --parallel "${ORVANTA_TEST_JOBS:-$(nproc)}" --timeout 600
