#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config ccache libsdl2-dev libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core libsodium-dev libhpdf-dev poppler-utils lld)
# clang only when the build asks for it; its runtime libraries hold the sanitizers' and the fuzzing engine.
case "$(basename "${CXX:-}")" in
  clang*) packages+=(clang libclang-rt-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
