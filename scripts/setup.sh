#!/usr/bin/env bash
# Installs what building, running and testing Orvanta needs on Debian 12, as root. Safe to run
# again: apt skips what is already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    cmake ninja-build g++ python3
    libgtest-dev libgmock-dev
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine64
    xvfb xdotool x11-apps x11-utils imagemagick
    fonts-wqy-microhei fonts-wine locales
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The window's texts are Chinese: the tool and the tests run under a Chinese locale.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
    sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen
fi

# The 32-bit release build runs under Debian's 32-bit Wine, which needs a kernel that runs 32-bit
# programs; only trying one tells (a kernel may be built for it and still refuse it).
if ia32_finding=$(python3 "$root/tests/e2e/harness/ia32_support.py"); then
    if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
        dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine32:i386
    fi
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo "Setup: this machine runs 32-bit programs, but the 32-bit Wine loader" \
            "(/usr/lib/wine/wine from wine32) does not start." >&2
        exit 1
    fi
else
    echo "Setup: $ia32_finding, so wine32 is not installed and the 32-bit (i686) release build" \
        "will not be run; its end-to-end tests will be skipped."
fi
