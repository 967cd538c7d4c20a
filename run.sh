#!/usr/bin/env bash
# Sets up, builds and starts Tolv; "./run.sh setwell" starts the installer.
# Only the program it starts is built; ./test.sh builds the rest in the same
# folder.
set -euo pipefail
cd "$(dirname "$0")"
tools/rules.sh  # the house rules before the build, in their words, not the linker's
source tools/setup.sh
tolv_install_packages
program=${1:-tolv}
tolv_build build "${TOLV_PLAIN_OPTIONS[@]}" --target "$program"
exec "build/$program"
