#!/usr/bin/env bash
# Renders every sound recipe twice and fails if any output byte differs.
# Usage: check_determinism.sh <bake_sound> <sound-dir>
set -euo pipefail
bake="$1" dir="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0
for recipe in "$dir"/sfx/*.txt "$dir"/music/*.txt; do
  [ -e "$recipe" ] || continue
  name=$(basename "$recipe" .txt)
  "$bake" "$recipe" "$tmp/a-$name.ogg" >/dev/null
  "$bake" "$recipe" "$tmp/b-$name.ogg" >/dev/null
  cmp -s "$tmp/a-$name.ogg" "$tmp/b-$name.ogg" || { echo "not deterministic: $name" >&2; exit 1; }
  n=$((n + 1))
done
echo "sound baking is deterministic: $n files identical"
