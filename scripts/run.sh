#!/usr/bin/env bash
# Sets the machine up, builds everything and runs Orvanta under Wine beside two stand-in target
# windows (on a virtual display, with a screenshot, when there is no display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec python3 "$root/scripts/run_tool.py"
