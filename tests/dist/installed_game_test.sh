#!/usr/bin/env bash
# The game installed into a temporary prefix: every data file, the fonts, the launcher entry, the
# icons and the AppStream metadata land where they belong and validate, and the installed program,
# started from another working folder with no asset folder named, reads its own installed files
# and wins level 1 from the win script.
# Usage: installed_game_test.sh BUILD_DIR SOURCE_DIR VERSION
. "$(dirname "$0")/common.sh"
prefix="$work/prefix with space"
data="$prefix/share/prankster"

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install into $prefix failed"
  exit 1
fi
game="$prefix/bin/prankster"
[ -x "$game" ] || { echo "FAIL: no program at $game"; exit 1; }

# Every file of the source's assets folder, byte for byte, whatever folders it has grown.
if ! diff -r "$source/assets" "$data" -x fonts >"$work/assets.diff"; then
  cat "$work/assets.diff"
  fail "the installed data folder differs from assets/"
fi
# Outside /usr the fonts are copies, so the folder works on a machine without the font packages.
for font in DejaVuSans-Bold.ttf NotoColorEmoji.ttf; do
  if [ -L "$data/fonts/$font" ] || [ ! -s "$data/fonts/$font" ]; then
    fail "$data/fonts/$font is not a copy of the font"
  fi
done

# Launcher entry, metadata and man page, by the freedesktop and Debian layouts.
desktop="$prefix/share/applications/org.prankster.Prankster.desktop"
metainfo="$prefix/share/metainfo/org.prankster.Prankster.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate refuses $metainfo"; }
exec_cmd="$(sed -n 's/^Exec=//p' "$desktop")"
[ -x "$prefix/bin/${exec_cmd%% *}" ] || fail "the entry's Exec=$exec_cmd is not the installed program"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)"
[ "$newest" = "$version" ] || fail "the metadata's newest release is '$newest', the game is $version"
gzip -t "$prefix/share/man/man6/prankster.6.gz" 2>/dev/null || fail "no man page in share/man/man6"

# The icon at each size: a PNG of that many pixels square (width and height from its header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  if [ ! -f "$png" ]; then
    fail "no $size px icon at $png"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "$png is $(png_size "$png") pixels"
  fi
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"

# Level 1 won from another folder, with no asset folder named (the build tree is still here).
check_plays "$game" "the installed program"
if ! grep -q '"finish": true' "$work/report.json"; then
  fail "the finish screen is not shown after the win"
fi

# The launcher's command, run as the desktop runs it, opens the game's window, whose class is the
# entry's StartupWMClass (the desktop's tie from the window to the entry's name and icon). The
# window is told from other games' windows on the same display by its process id.
wmclass="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ -n "$wmclass" ] || fail "the entry names no StartupWMClass"
window_class() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '/"Prankster"/ {print $1}'); do
    if xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $1\$"; then
      xprop -id "$id" WM_CLASS | sed 's/.*= //'
      return 0
    fi
  done
  return 1
}
if [ -n "${DISPLAY:-}" ]; then
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec env -u PRANK_ASSET_DIR $exec_cmd \
      --level 1 --seconds 30 --data-dir "$work/window-data" >"$work/window.log" 2>&1) &
  pid=$!
  class=""
  for _ in $(seq 150); do
    class="$(window_class "$pid")" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ -z "$class" ]; then
    tail -n 5 "$work/window.log"
    fail "the launcher's command '$exec_cmd' showed no game window"
  elif [ "$class" != "\"$wmclass\", \"$wmclass\"" ]; then
    fail "the window's class is $class, the entry's StartupWMClass is $wmclass"
  fi
else
  echo "no display: the launcher's window is not tried"
fi

# The files it read were the installed ones: without the installed level 1 it has no level 1,
# although the source tree it was built from still has one.
rm "$data/scenes/1.json"
rm -f "$work/report.json"
if play_level1 "$game"; then
  fail "the installed program ran level 1 without its installed scene file"
elif ! grep -qF 'no scene named "1"' "$work/run.log"; then
  tail -n 5 "$work/run.log"
  fail "the installed program failed on level 1 for another reason than its missing scene"
fi

[ "$failures" -eq 0 ] && echo "installed game: all checks passed"
exit "$failures"
