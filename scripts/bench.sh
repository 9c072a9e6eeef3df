#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the mirroring benchmark under Wine on a private
# display, printing its table. Arguments go to the benchmark (--seconds, --rate, --keys, --smoke).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export ORVANTA_WIN_BIN_DIR=${ORVANTA_WIN_BIN_DIR:-$root/build/windows-x86_64/bin}
export PYTHONPATH="$root/tests/e2e/harness${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONDONTWRITEBYTECODE=1
exec python3 "$root/tests/bench/run_bench.py" "$@"
