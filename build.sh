#!/usr/bin/env bash
# tolvex: install what is missing, build, and run the program, its tests or
# its benchmarks.
#   ./build.sh run     build in Release and start the program
#   ./build.sh test    build and run every test, headless
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh deps    only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
          xvfb xauth xdotool x11-utils openbox xdg-utils desktop-file-utils
          python3 x11-apps x11-xserver-utils wmctrl chromium)

deps() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

build() {  # build DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

case "${1:-run}" in
deps)
    deps ;;
run)
    deps
    build build
    exec ./build/app/tolvex ;;
test)
    deps
    build build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$(nproc)" ;;
bench)
    deps
    build build
    bench/run-perf build ;;
*)
    echo "usage: $0 [run|test|bench|deps]" >&2; exit 2 ;;
esac
