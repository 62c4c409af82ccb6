#!/usr/bin/env bash
# The layer check: every library uses only the layers below it, in one written order
#   platform < base < base/fonts < base/display < base/net < code/services < code/database
#   < the game subsystems (code/<sub>/) < their screens (code/<sub>/screens/) < code/shell < app
# An include that climbs fails the check, and so does game code naming a platform back-end
# (platform/sdl/, platform/headless/) or an SDL or POSIX system header outside platform/.
# Tools, tests and benchmarks stand beside the game and may use any layer (but no back-end header except
# in the tests of the platform and of the program).
# Usage: check_layers.sh [source root]
set -u
root=${1:-.}
cd "$root" || exit 2

failures=""
fail() { failures+="$1"$'\n'; }

system_headers='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL[^>]*|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|sys/[^>]*|netinet/[^>]*|arpa/[^>]*|netdb\.h|poll\.h|signal\.h|dlfcn\.h|termios\.h|png\.h)>'
hits=$(grep -rnE "$system_headers" --include='*.cpp' --include='*.h' --include='*.c' \
        base code app tools tests bench 2>/dev/null | grep -v '^tests/platform/' | grep -v '^tests/app/' | grep -v '^tests/support/')
[ -n "$hits" ] && fail "platform headers used outside platform/:"$'\n'"$hits"

climbs=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' --include='*.c' \
           platform base code app 2>/dev/null | awk '
  function layer(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^base\/fonts\//) return 2
    if (p ~ /^base\/display\//) return 3
    if (p ~ /^base\/net\//) return 4
    if (p ~ /^base\//) return 1
    if (p ~ /^code\/services\//) return 5
    if (p ~ /^code\/database\//) return 6
    if (p ~ /^code\/shell\//) return 9
    if (p ~ /^code\/[^\/]+\/screens\//) return 8
    if (p ~ /^code\//) return 7
    if (p ~ /^app\//) return 10
    return -1
  }
  {
    split($0, parts, ":"); file = parts[1]; number = parts[2]
    if (!match($0, /#[[:space:]]*include[[:space:]]*"[^"]+"/)) next
    header = substr($0, RSTART, RLENGTH); sub(/^#[[:space:]]*include[[:space:]]*"/, "", header); sub(/"$/, "", header)
    if (header ~ /^platform\/(sdl|headless)\//) {
      if (file !~ /^(platform|app)\//) print file ":" number " names a platform back-end: " header
      next
    }
    if (header ~ /^(tests|tools|bench)\//) { print file ":" number " game code includes " header; next }
    from = layer(file); to = layer(header)
    if (from >= 0 && to > from) print file ":" number " climbs from its layer to " header
  }')
[ -n "$climbs" ] && fail "$climbs"

if [ -n "$failures" ]; then
  printf '%s' "$failures"
  exit 1
fi
echo "layers clean"
