#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays from the installed tree:
# the command-line tools on every installed battle, the window up to its first
# paint, the desktop files through their validators when these are at hand,
# and nothing written into the tree meanwhile.
#   install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/home"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
exe="$prefix/bin/corvane-battles"
data="$prefix/share/corvane-battles"
[ -x "$exe" ] || fail "no executable at $exe"
for f in "symbol sets/cvnTer.hts" "symbol sets/cvnSym.hus" "symbol sets/cvnTer.tec" "sys images/cvsplash.bmp" \
         "sounds/cvt000.wav" "icons/1776.bmp" "Corvane Battles Docs.pdf" \
         ../applications/net.corvane.battles.desktop ../metainfo/net.corvane.battles.metainfo.xml \
         ../icons/hicolor/48x48/apps/corvane-battles.png ../icons/hicolor/256x256/apps/corvane-battles.png \
         ../man/man6/corvane-battles.6; do
    [ -f "$data/$f" ] || fail "not installed: $f"
done
[ -d "$prefix/share/corvane-battles/saved games" ] && fail "a saved games folder in the installed tree"

# The player's folders of this run, never the tester's own.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)

shopt -s nullglob
battles=("$data"/scenarios/*.btl)
[ ${#battles[@]} -gt 0 ] || fail "no battles installed"
for btl in "${battles[@]}"; do
    "$exe" dump "$btl" >"$work/dump.json" || fail "dump of $btl"
    grep -q '"battleName"' "$work/dump.json" || fail "dump of $btl printed no battle"
    "$exe" simulate "$btl" --games 1 --seed 7 --check >/dev/null || fail "simulate of $btl"
done
"$exe" dump "$data/symbol sets/cvnTer.tec" >/dev/null || fail "dump of the terrain effects"

# The window finds its data from the moved tree and paints.
# (Leaks that Qt's plugins leave at exit are not this test's business.)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=offscreen CB_NO_SOUND=1 \
    CB_EXIT_AFTER_FIRST_PAINT=1 timeout 60 "$exe" || fail "the window did not start"

after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files changed in the installed tree: $(diff <(echo "$before") <(echo "$after") | head -5)"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/net.corvane.battles.desktop" || fail "desktop entry"
fi
[ -f "$prefix/share/mime/packages/net.corvane.battles.xml" ] || fail "no MIME types of the game's files"
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/share/mime/packages/net.corvane.battles.xml" || fail "MIME types"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/net.corvane.battles.metainfo.xml" >/dev/null ||
        fail "AppStream metadata"
fi
rm -rf "$work"
echo "installed tree works"
