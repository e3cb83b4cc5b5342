#!/usr/bin/env bash
# Installs the Debian 12 packages that the build needs, only when some are missing (run as root).
set -euo pipefail
# libasan8 and libubsan1 (the sanitizer build's run-time libraries) come with g++; named so that they are checked.
packages=(g++ libasan8 libubsan1 cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
