#!/usr/bin/env bash
# The layer check on small trees of its own: among the game subsystems an include is allowed only along an
# edge of tools/subsystem_edges.txt; a new edge, a cycle of edges and a listed crossing that went all fail.
# Usage: check_layers_test.sh <source root>
set -u
check="$1/tools/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# make_tree NAME EDGES-TEXT then "file:included header" pairs
make_tree() {
  local tree="$work/$1" edges="$2"
  shift 2
  mkdir -p "$tree/tools"
  printf '%s\n' "$edges" > "$tree/tools/subsystem_edges.txt"
  for pair in "$@"; do
    local file=${pair%%:*} header=${pair#*:}
    mkdir -p "$tree/$(dirname "$file")" "$tree/$(dirname "$header")"
    touch "$tree/$header"
    printf '#include "%s"\n' "$header" >> "$tree/$file"
  done
  echo "$tree"
}

# expect CASE WANTED-EXIT WANTED-TEXT TREE
expect() {
  local output status
  output=$("$check" "$4" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || ! grep -q -- "$3" <<<"$output"; then
    echo "FAILED: $1 (exit $status, wanted $2 and \"$3\")"
    echo "$output"
    failed=1
  else
    echo "ok: $1"
  fi
}

expect "an include along an edge" 0 "layers clean" \
  "$(make_tree along 'edge comp news' 'code/comp/a.cpp:code/news/b.h' 'code/news/c.cpp:code/services/d.h')"
expect "an include along no edge" 1 "code/news/c.cpp:1 includes code/comp/a.h of comp, along no edge from news" \
  "$(make_tree against 'edge comp news' 'code/news/c.cpp:code/comp/a.h')"
expect "a cycle of edges" 1 "form a cycle" \
  "$(make_tree cycle $'edge comp news\nedge news match\nedge match comp' 'code/comp/a.cpp:code/news/b.h')"
expect "a listed crossing" 0 "layers clean" \
  "$(make_tree listed $'edge comp news\ncrossing code/news/c.cpp code/comp/a.h' 'code/news/c.cpp:code/comp/a.h')"
expect "a listed crossing that went" 1 "crossing no longer found: code/news/c.cpp code/comp/a.h" \
  "$(make_tree gone $'edge comp news\ncrossing code/news/c.cpp code/comp/a.h' 'code/comp/a.cpp:code/news/b.h')"
expect "screens use every subsystem" 0 "layers clean" \
  "$(make_tree screens 'edge comp news' 'code/news/screens/s.cpp:code/comp/a.h')"
exit $failed
