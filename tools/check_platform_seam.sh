#!/usr/bin/env bash
# Fails when a file outside platform/ includes an SDL or POSIX system header.
set -u
root=${1:-.}
cd "$root" || exit 2
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL[^>]*|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|sys/[^>]*|netinet/[^>]*|arpa/[^>]*|netdb\.h|poll\.h|signal\.h|dlfcn\.h|termios\.h|png\.h)>'
hits=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' --include='*.c' \
        base code app tools tests bench 2>/dev/null | grep -v '^tests/platform/' | grep -v '^tests/app/' | grep -v '^tests/support/')
if [ -n "$hits" ]; then
  echo "platform headers used outside platform/:"
  echo "$hits"
  exit 1
fi
echo "platform seam clean"
