#!/usr/bin/env bash
# Refdexor's two commands on a fresh Debian machine:
#   ./build.sh run    install what is missing, build, start the program on examples/sample.rdx
#   ./build.sh test   install what is missing, build, run every test (also under ASan/UBSan)
#   ./build.sh bench  install what the benchmarks use, build them in build-bench (Release)
#   ./build.sh fuzz   install clang, build the fuzz targets in build-fuzz, run each briefly
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

# What the build and the tests use.
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libcli11-dev
          qt6-base-dev qt6-base-dev-tools libgl-dev libqt6printsupport6
          cups printer-driver-cups-pdf poppler-utils
          libqt6dbus6 libdbus-1-dev dbus-daemon libglib2.0-bin)
# The install test checks the desktop entry and the AppStream metainfo with these.
packages+=(desktop-file-utils appstream)
# ... and reads the scalable icon with Qt's SVG module.
packages+=(qt6-svg-dev)
# ICU transliterates the characters code page 1252 cannot hold.
packages+=(libicu-dev)
# CSL styles: pandoc's citeproc formats them, the styles package brings some 10,000 of them
# (the tests use copies of their own).
packages+=(pandoc citation-style-language-styles)
# The shared library on PostgreSQL: libpq to reach the server, and the server itself, which
# the tests start on a socket of their own.
packages+=(libpq-dev postgresql)
# The Writer extension's test: headless Writer, its Python bridge (the system's python3) and
# the bus from that Python.
packages+=(libreoffice-writer-nogui python3-uno python3-dbus)
# The format test checks every source against .clang-format with this one.
packages+=(clang-format)
# A virtual X display, only for `run` on a machine without a display.
display_packages=(xvfb xauth)
# Google Benchmark and the outside tools the scripts of bench/ time the program beside.
bench_packages=(libbenchmark-dev python3-biopython time bc libbtparse-dev)
# clang and its libFuzzer runtime build the fuzz targets.
fuzz_packages=(clang libclang-rt-dev)

install_missing() { # package...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() { # dir, cmake options...
    local dir=$1; shift
    cmake -S "$top" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
    run)
        install_missing "${packages[@]}"
        configure_and_build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
        # The program opens its style file by bare name, so it runs in the folder
        # where the build put the sample database and the starter styles.
        cd "$top/build/examples"
        program=("$top/build/src/gui/refdexor" sample.rdx)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            install_missing "${display_packages[@]}"
            echo "No display found: running Refdexor on a virtual X display (xvfb-run), where it" \
                 "cannot be seen; Ctrl+C ends it." >&2
            exec xvfb-run -a "${program[@]}"
        fi
        exec "${program[@]}"
        ;;
    bench)
        install_missing "${packages[@]}" "${bench_packages[@]}"
        configure_and_build "$top/build-bench" -DCMAKE_BUILD_TYPE=Release -DREFDEX_BENCH=ON \
            -DREFDEX_GUI=OFF -DREFDEX_TESTS=OFF
        echo "Built the benchmarks in build-bench; run bench/*/compare.sh build-bench." >&2
        ;;
    test)
        install_missing "${packages[@]}"
        configure_and_build "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREFDEX_WERROR=ON
        ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
        # The Qt-free libraries and their tests once more under the sanitizers.
        configure_and_build "$top/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DREFDEX_WERROR=ON \
            -DREFDEX_SANITIZE=ON -DREFDEX_GUI=OFF
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs"
        ;;
    fuzz)
        # Every fuzz target built with clang under the sanitizers and run from its seeds for a
        # moment: one that no longer builds, or fails at once, fails here. Long runs: fuzz/run.sh.
        install_missing "${packages[@]}" "${fuzz_packages[@]}"
        FUZZ_JOBS=$(( jobs < 4 ? jobs : 4 )) FUZZ_BUILD="$top/build-fuzz" "$top/fuzz/run.sh" 60 2000
        ;;
    *)
        echo "usage: $0 run|test|bench|fuzz" >&2
        exit 2
        ;;
esac
