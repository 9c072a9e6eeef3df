#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the mirroring benchmark under Wine on a private
# display, printing its table: the 32-bit release build where the machine runs 32-bit programs, the
# x86_64 build otherwise. Arguments go to the benchmark (--seconds, --rate, --keys, --smoke).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export PYTHONDONTWRITEBYTECODE=1
exec python3 "$root/tests/bench/run_bench.py" "$@"
