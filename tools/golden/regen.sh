#!/bin/sh
# Regenerates the NRBF golden files in tests/game/core/fixtures with the .NET (Mono) formatter,
# then has .NET read files written by our encoder (see README.md). Needs mcs, mono, g++, python3
# and a configured build of game_core (BUILD_DIR, default build-profile).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fixtures="$root/tests/game/core/fixtures"
build="${BUILD_DIR:-$root/build-profile}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The formatter records the assembly name, so the program is built as the game's assembly.
mcs -out:"$work/Assembly-CSharp.exe" "$here/Golden.cs"
mono "$work/Assembly-CSharp.exe" write "$fixtures"

cmake --build "$build" --target game_core -j8 >/dev/null
g++ -std=c++20 -I"$root" "$here/profile_cli.cpp" "$build/game/core/libgame_core.a" -o "$work/profile"

for input in "$here"/ours/*.json; do
  name=$(basename "$input" .json)
  rm -f "$fixtures/$name.nrbf"
  "$work/profile" write "$input" "$fixtures/$name.nrbf"
  mono "$work/Assembly-CSharp.exe" read "$fixtures/$name.nrbf" > "$fixtures/$name.net.json"
  "$work/profile" dump "$fixtures/$name.nrbf" > "$work/$name.ours.json"
  python3 - "$fixtures/$name.net.json" "$work/$name.ours.json" <<'PY'
import json, sys
net, ours = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:])
if net != ours:
    sys.exit("mismatch between .NET and us: " + sys.argv[1])
PY
  echo ".NET read $name.nrbf as we wrote it"
done
