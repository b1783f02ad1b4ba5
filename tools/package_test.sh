#!/usr/bin/env bash
# Builds the Debian package, installs it into this machine, plays it as a user would (from
# another folder, data in the user's XDG data folder), validates the menu entry and the
# software-centre file, then removes it and checks nothing of it is left behind.
# Needs root (dpkg -i); CI runs as root.
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$(pwd)
DEB_BUILD="${DEB_BUILD:-build-deb}"

make deb DEB_BUILD="$DEB_BUILD"
deb=$(ls "$DEB_BUILD"/candy-shot_*.deb)
echo "== package: $deb ($(du -k "$deb" | cut -f1) KB)"
dpkg-deb -f "$deb" Depends

echo "== lintian"
# Errors fail the check; warnings are listed.
lintian --tag-display-limit 0 --fail-on error "$deb"

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
work=$(mktemp -d)
cleanup() {
  dpkg-query -W candy-shot >/dev/null 2>&1 && $sudo_cmd dpkg -r candy-shot >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# One package test at a time on a machine: two would install and remove the same package.
exec 9> "${TMPDIR:-/tmp}/candy-shot-package-test.lock"
flock 9
echo "== install"
$sudo_cmd dpkg -i "$deb"
files=$(dpkg -L candy-shot)
# A user's PATH on Debian holds /usr/games (root's may not).
export PATH="$PATH:/usr/games"
command -v candy-shot

echo "== play from another folder"
mkdir -p "$work/home" "$work/elsewhere"
(
  cd "$work/elsewhere"
  env -u XDG_DATA_HOME HOME="$work/home" candy-shot --headless --frames 60 --screenshot "$work/shot.png"
)
python3 "$SRC/tools/png_not_blank.py" "$work/shot.png"

echo "== the small art set is installed and chosen for a 1280x720 run"
listing=$(candy-shot --list-resources)
grep -qx 'Scale1x/Atlas/UI' <<< "$listing" || { echo "Scale1x/Atlas/UI is not installed" >&2; exit 1; }
for size_art in "1280x720 Scale1x" "1920x1080 full-size"; do
  read -r size art <<< "$size_art"
  out=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$work/home" candy-shot --headless --window "$size" 2>&1)
  grep -q "art: $art set for a $size drawable" <<< "$out" || { echo "at $size the installed game did not take the $art art: $out" >&2; exit 1; }
done
[ -z "$(ls -A "$work/elsewhere")" ] || { echo "the game wrote into the current folder" >&2; exit 1; }
data=$(find "$work/home/.local/share" -mindepth 1 -maxdepth 3 -name '*.db' -o -mindepth 1 -maxdepth 3 -name '*.key' | head -1)
[ -n "$data" ] || { echo "no player data under the XDG data folder $work/home/.local/share" >&2; exit 1; }
echo "player data: ${data#"$work/home/"}"

echo "== desktop entry and metainfo"
desktop-file-validate /usr/share/applications/candy-shot.desktop
appstreamcli validate --no-net /usr/share/metainfo/candy-shot.metainfo.xml

echo "== remove"
$sudo_cmd dpkg -r candy-shot
left=()
while IFS= read -r f; do
  [ -n "$f" ] && [ ! -d "$f" ] && [ -e "$f" ] && left+=("$f")
done <<< "$files"
[ -d /usr/share/candy-shot ] && left+=("/usr/share/candy-shot")
if [ ${#left[@]} -gt 0 ]; then
  printf 'left behind after dpkg -r: %s\n' "${left[@]}" >&2; exit 1
fi
echo "package test passed"
