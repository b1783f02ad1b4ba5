#!/usr/bin/env bash
# Bakes the art twice into fresh folders and fails if any output byte differs, for the full-size
# art and for every smaller set the manifest asks for (Scale<S>x/).
# Usage: check_determinism.sh <bake_art> <manifest> <svg-root>
set -euo pipefail
bake="$1" manifest="$2" root="$3"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bake" "$manifest" "$root" "$tmp/a" >/dev/null
"$bake" "$manifest" "$root" "$tmp/b" >/dev/null
if ! diff -r -q "$tmp/a" "$tmp/b"; then
  echo "art baking is not deterministic" >&2
  exit 1
fi
# A set the manifest names must really be baked, atlases and all, or the diff above proves nothing.
for scale in $(awk '$1 == "set" { print $2 + 0 }' "$manifest"); do
  set_dir="$tmp/a/Scale${scale}x"
  if ! ls "$set_dir"/Atlas/*.png >/dev/null 2>&1; then
    echo "the set at scale $scale was not baked (no $set_dir/Atlas/*.png)" >&2
    exit 1
  fi
  echo "set Scale${scale}x: $(find "$set_dir" -type f | wc -l) files"
done
echo "art baking is deterministic: $(find "$tmp/a" -type f | wc -l) files identical"
