#!/usr/bin/env bash
# Sets up, builds and starts Tolv; "./run.sh setwell" starts the installer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tolv_install_packages
tolv_build build -DCMAKE_BUILD_TYPE=Release
program=${1:-tolv}
exec "build/$program"
