#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: host unit tests (plain, ASan/UBSan,
# TSan) and the end-to-end tests under Wine on Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
status=0
ctest --output-on-failure --parallel "${ORVANTA_TEST_JOBS:-$(nproc)}" --timeout 600 || status=$?
if ! ia32_finding=$(python3 "$root/tests/e2e/harness/ia32_support.py"); then
    echo "The 32-bit (i686) release build was not run: $ia32_finding; its end-to-end tests" \
        "(e2e_*_i686) were skipped."
fi
exit "$status"
