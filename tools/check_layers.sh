#!/usr/bin/env bash
# The layer check: every library uses only the layers below it, in one written order
#   platform < base < base/fonts < base/display < base/net < code/services < code/database
#   < the game subsystems (code/<sub>/) < their screens (code/<sub>/screens/) < code/shell < app
# An include that climbs fails the check, and so does game code naming a platform back-end
# (platform/sdl/, platform/headless/) or an SDL or POSIX system header outside platform/.
# Tools, tests and benchmarks stand beside the game and may use any layer (but no back-end header except
# in the tests of the platform and of the program).
# Among the game subsystems, an include of another subsystem's header is allowed only along an edge of
# tools/subsystem_edges.txt, whose edges form no cycle (their screens may use every subsystem).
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

# The game subsystems among themselves.
edges_file=tools/subsystem_edges.txt
if [ ! -f "$edges_file" ]; then
  fail "$edges_file is missing"
else
  edge_pairs=$(awk '$1 == "edge" { print $2, $3 }' "$edges_file")
  if ! loop=$(printf '%s\n' "$edge_pairs" | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
    fail "the subsystem edges of $edges_file form a cycle:"$'\n'"$loop"
  fi
  crossings=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"code/' --include='*.cpp' --include='*.h' --include='*.inc' \
                code 2>/dev/null | awk -v edges_file="$edges_file" '
    BEGIN {
      while ((getline line < edges_file) > 0) {
        n = split(line, w, /[[:space:]]+/)
        if (w[1] == "edge" && n >= 3) allowed[w[2] " " w[3]] = 1
        if (w[1] == "crossing" && n >= 3) { owed[w[2] " " w[3]] = 1; unseen[w[2] " " w[3]] = 1 }
      }
    }
    function subsystem(p,   parts) {
      split(p, parts, "/")
      if (parts[1] != "code" || parts[3] == "screens") return ""
      if (parts[2] ~ /^(services|database|shell)$/) return ""
      return parts[2]
    }
    {
      split($0, parts, ":"); file = parts[1]; number = parts[2]
      if (!match($0, /#[[:space:]]*include[[:space:]]*"[^"]+"/)) next
      header = substr($0, RSTART, RLENGTH); sub(/^#[[:space:]]*include[[:space:]]*"/, "", header); sub(/"$/, "", header)
      from = subsystem(file); to = subsystem(header)
      if (from == "" || to == "" || from == to || ((from " " to) in allowed)) next
      if ((file " " header) in owed) { delete unseen[file " " header]; next }
      print file ":" number " includes " header " of " to ", along no edge from " from
    }
    END { for (k in unseen) print "crossing no longer found: " k }' | sort)
  [ -n "$crossings" ] && fail "$crossings"
fi

if [ -n "$failures" ]; then
  printf '%s' "$failures"
  exit 1
fi
echo "layers clean"
