#!/usr/bin/env bash
# Bakes the art twice into fresh folders and fails if any output byte differs.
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
echo "art baking is deterministic: $(find "$tmp/a" -type f | wc -l) files identical"
