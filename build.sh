#!/usr/bin/env bash
# tolvex: install what is missing, build, and run the program, its tests or
# its benchmarks.
#   ./build.sh run     build in Release and start the program
#   ./build.sh test    build and run every test, headless; then the unit and
#                      ui tests again under the sanitizers (build-asan/)
#   ./build.sh bench   build and run the benchmarks
#   ./build.sh deps    only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
          xvfb xauth xdotool x11-utils openbox xdg-utils desktop-file-utils
          python3 python3-pytest x11-apps x11-xserver-utils wmctrl chromium)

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
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The unit and ui tests again under AddressSanitizer, LeakSanitizer and
    # UndefinedBehaviorSanitizer. Every report ends its test with an error
    # (-fno-sanitize-recover=all, halt_on_error), so any report fails the
    # run. tests/lsan.supp holds the leaks of system libraries only.
    cmake -S . -B build-asan -DTOLVEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-asan -j"$(nproc)"
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
        ctest --test-dir build-asan -L 'unit|ui' --output-on-failure -j"$(nproc)" ;;
bench)
    deps
    build build
    bench/run-perf build ;;
*)
    echo "usage: $0 [run|test|bench|deps]" >&2; exit 2 ;;
esac
