# Sourced by run.sh and test.sh: installs what a fresh Debian 12 machine lacks,
# then configures and builds into the folder given as $1 with CMake options $2...
# Xvfb, openbox and Qt's GTK platform theme are for the tests: a real X server,
# a window manager, and a desktop theme that hands the program a dark palette;
# weston, XWayland and Qt's Wayland plugin a Wayland desktop, whose clipboard
# wl-copy and xclip write, and whose windows xprop reads (x11-utils); mutter
# and kwin-wayland the compositors of GNOME's and KDE's desktops (their
# recommends, whole desktops, are left out), each under a D-Bus session of
# its own (dbus-daemon), and xdotool a person's keys and clicks on them.
# TOLV_JOBS limits the parallel jobs of builds and tests (default: every core).
PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libarchive-dev liblzma-dev libarchive-tools libpugixml-dev libqcustomplot-dev fonts-dejavu-core
          fonts-dejavu-extra fonts-liberation2 locales-all lld poppler-utils xvfb openbox qt6-gtk-platformtheme
          weston xwayland qt6-wayland wl-clipboard xclip x11-utils dbus-daemon xdotool)
LEAN_PACKAGES=(mutter kwin-wayland)

# Extra packages a caller needs (clang for clang builds and fuzzing) come as arguments.
tolv_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "${LEAN_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

tolv_install_packages() {
  local missing
  missing=$(tolv_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local lean=() plain=()
  for p in $missing; do
    if [[ " ${LEAN_PACKAGES[*]} " == *" $p "* ]]; then lean+=("$p"); else plain+=("$p"); fi
  done
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    [ ${#plain[@]} -eq 0 ] || echo "  sudo apt-get update && sudo apt-get install -y ${plain[*]}" >&2
    [ ${#lean[@]} -eq 0 ] || echo "  sudo apt-get install -y --no-install-recommends ${lean[*]}" >&2
    exit 1
  fi
  echo "Installing: $missing"
  apt-get update -qq
  [ ${#plain[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${plain[@]}" >/dev/null
  [ ${#lean[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${lean[@]}" >/dev/null
}

# How files are batched (.ci/run sets all three): TOLV_UNITY_BATCH_SIZE files
# a batch in the plain build (0: a target's files in one batch, where any two
# that would collide in some batching do); TOLV_SANITIZE_UNITY=OFF compiles
# every file of the sanitizer build alone, where a file that leans on another
# file's includes fails; TOLV_HEADERS_ALONE=ON compiles there each header
# with no source file of its own alone too. TOLV_PLAIN_SEEDS=OFF leaves the
# seed tests to the sanitizer build, which compiles their sources for the
# fuzz programs anyway; TOLV_PLAIN_BENCHMARKS=OFF leaves the benchmarks out
# of the plain build until they are asked for (.ci/run builds them later).
TOLV_UNITY_BATCH_SIZE=${TOLV_UNITY_BATCH_SIZE:-8}

# Warnings are errors in every build these scripts make, CI's and a
# developer's alike, whatever the environment: what fails CI's build fails
# ./test.sh first, in the same words.
# The plain build (build/: ./run.sh, ./test.sh, ./test.sh --alone).
TOLV_PLAIN_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DTOLV_WERROR=ON -DTOLV_UNITY_BATCH_SIZE=$TOLV_UNITY_BATCH_SIZE
  -DTOLV_SEEDS=${TOLV_PLAIN_SEEDS:-ON} -DTOLV_BENCHMARKS=${TOLV_PLAIN_BENCHMARKS:-ON})
# The sanitizer build (./test.sh --sanitize), which the fuzz programs share
# (tools/fuzz.sh): clang, ASan and UBSan, line tables only. .ci/run builds
# both in folders of its own (TOLV_BUILD_DIR, TOLV_SANITIZE_DIR), as its
# batching is not a developer's.
TOLV_SANITIZE_DIR=${TOLV_SANITIZE_DIR:-build-asan}
TOLV_SANITIZE_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DTOLV_FUZZ=ON -DTOLV_BENCHMARKS=OFF -DTOLV_WERROR=ON
  -DTOLV_UNITY=${TOLV_SANITIZE_UNITY:-ON} -DTOLV_HEADERS_ALONE=${TOLV_HEADERS_ALONE:-OFF})

# tolv_build DIR [CMAKE_OPTIONS...] [--target TARGET]
tolv_build() {
  local dir=$1 options=() target=()
  shift
  while [ $# -gt 0 ]; do
    case $1 in --target) target=(--target "$2"); shift 2 ;; *) options+=("$1"); shift ;; esac
  done
  cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null
  if ! cmake --build "$dir" "${target[@]}" -j "${TOLV_JOBS:-$(nproc)}"; then
    # The failed steps run again, quietly, to name the source files behind
    # what the compiler and the linker name by batch: a symbol defined twice
    # (the linker names the unity objects) and a file-local function left
    # unused beside another file's overload (the compiler names one file).
    local log
    log=$(cmake --build "$dir" "${target[@]}" -j "${TOLV_JOBS:-$(nproc)}" 2>&1) || true
    tools/defined-twice.sh "$dir" <<< "$log"
    tools/unused-overloads.sh <<< "$log"
    tolv_remove_stale_programs "$dir" "${target[@]}"
    return 1
  fi
}

# After a failed build: the programs it would still link (those of the
# failed steps and all that depend on them) are older than their sources,
# and go, so that no later ctest runs them as if they were this change's
# (CTest fails on a program that is missing); the next build links them
# again.
tolv_remove_stale_programs() {
  local dir=$1 stale
  shift
  stale=$(cmake --build "$dir" "$@" -- -n 2>/dev/null |
    sed -nE 's/^\[[0-9]+\/[0-9]+\] Linking CXX executable (.+)$/\1/p') || true
  [ -n "$stale" ] || return 0
  echo "The build failed: these programs were not made again, and are removed, so that no test runs them as they were:" >&2
  local program
  for program in $stale; do
    echo "  $dir/$program" >&2
    rm -f "$dir/$program"
  done
}
