# Shared by the install and package tests: their arguments, a scratch folder, failures counted
# and named, and level 1 played from the win script by an installed program.
# Sourced with: BUILD_DIR SOURCE_DIR VERSION as the script's arguments.
set -uo pipefail

build="$1"
source="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# play_level1 GAME: runs GAME headless on level 1's win script from a folder of its own, with no
# asset or font folder named, into $work/report.json and $work/run.log; returns its exit status.
play_level1() {
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" &&
    env -u PRANK_ASSET_DIR -u PRANKSTER_FONT_DIR "$1" --headless --level 1 --seconds 30 \
      --input "$source/tests/game/level1/win.txt" --report "$work/report.json" \
      --data-dir "$work/data" >"$work/run.log" 2>&1)
}

# level1_won: the last report shows level 1 completed.
level1_won() {
  grep -A1 '"label": "1"' "$work/report.json" | grep -q '"status": "complete"'
}

# check_plays GAME WHAT: GAME prints this build's version and wins level 1 (WHAT names it in
# the failures).
check_plays() {
  local got
  got="$("$1" --version)"
  [ "$got" = "prankster $version" ] || fail "$2 printed '$got' for --version, not 'prankster $version'"
  if ! play_level1 "$1"; then
    tail -n 20 "$work/run.log"
    fail "$2 did not run level 1"
  elif ! level1_won; then
    fail "$2 did not complete level 1 (report: $work/report.json)"
  fi
}
