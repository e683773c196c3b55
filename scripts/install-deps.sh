#!/usr/bin/env bash
# Installs everything the build, the programs under Wine and the tests need on a
# fresh Debian 12 machine (run as root). Does nothing when it is all there already.
set -euo pipefail

packages=(
    # native build and unit tests
    build-essential cmake ninja-build python3 googletest libgtest-dev libgmock-dev libbenchmark-dev
    # Windows builds: MinGW-w64 with posix threads, 64-bit (run here) and 32-bit (shipped)
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    # running the programs: Wine, a virtual X display, tools to look at and click windows
    wine64 xvfb xdotool x11-utils imagemagick
    # Chinese captions: a CJK font and the zh_CN.UTF-8 locale
    fonts-wqy-microhei locales
    # fuzzing with sanitizers, and the libraries the benchmarks compare against
    clang libclang-rt-14-dev rapidjson-dev nlohmann-json3-dev
    # LLVM's linker, which links the Windows test programs (see below)
    lld
    # the formatting check
    clang-format
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
fi

# MinGW's gcc takes LLVM's linker for -fuse-ld=lld under the name of its own linker with ".lld" added; Debian
# does not make that name.
for target in x86_64-w64-mingw32 i686-w64-mingw32; do
    [ -e "/usr/bin/$target-ld.lld" ] || ln -s ld.lld "/usr/bin/$target-ld.lld"
done

if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
    sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
