#!/usr/bin/env bash
# tools/check-layers on small trees: a tree that keeps the order passes, and each way of breaking
# it (an include or a link upward or sideways, a folder without a layer, the build adding the
# folders in another order) fails naming the place.
# Usage: check_layers_test.sh PATH_TO_CHECK_LAYERS
set -uo pipefail

check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with the layers core < platform/scene < a b (siblings) < top, all of it in order.
base() {
  local t="$1"
  rm -rf "$t"
  mkdir -p "$t/docs" "$t/src/core" "$t/src/platform/scene" "$t/src/a" "$t/src/b" "$t/src/top"
  cat >"$t/docs/layers.md" <<'MD'
# Layers
```layers
core
platform/scene
a b
top
```
MD
  printf 'project(T)\nset(PRANK_LAYER_FOLDERS # bottom first\n  core platform/scene\n  b a\n  top)\n' \
    >"$t/CMakeLists.txt"
  printf '#pragma once\n#include <vector>\n' >"$t/src/core/math.h"
  printf '#pragma once\n#include "core/math.h"\n' >"$t/src/platform/scene/scene.h"
  printf '#include "platform/scene/scene.h"\n#include "local.h"\n// #include "top/top.h"\n' \
    >"$t/src/a/a.cpp"
  printf '#pragma once\n' >"$t/src/a/local.h"
  printf '#pragma once\n#include <nlohmann/json.hpp>\n' >"$t/src/b/b.h"
  printf '#include "a/local.h"\n#include "b/b.h"\n' >"$t/src/top/top.cpp"
  printf 'add_library(lib_core STATIC math.cpp)\n' >"$t/src/core/CMakeLists.txt"
  printf 'add_library(lib_a STATIC a.cpp)\ntarget_link_libraries(lib_a\n  PUBLIC lib_core)\n' \
    >"$t/src/a/CMakeLists.txt"
  printf 'add_library(lib_b STATIC b.cpp)\n' >"$t/src/b/CMakeLists.txt"
  printf 'add_library(lib_top STATIC top.cpp)\n# target_link_libraries(lib_core lib_top)\n' \
    >"$t/src/top/CMakeLists.txt"
  printf 'target_link_libraries(lib_top PUBLIC lib_a lib_b glm::glm)\n' >"$t/src/top/link.cmake"
}

# expect NAME WANT_RC EXPECTED_TEXT: runs the check on $work/t and compares.
expect() {
  local name="$1" want="$2" text="$3" out rc
  out="$("$check" "$work/t" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "FAIL $name: exit $rc, expected $want; output:"
    echo "$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: the output does not say \"$text\"; output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

base "$work/t"
expect "a tree in order passes" 0 ""

base "$work/t"
printf '#pragma once\n#include "top/top.h"\n' >"$work/t/src/a/up.h"
expect "an include upward fails" 1 \
  "src/a/up.h:2: includes top/top.h: a may not include top (upward"

base "$work/t"
printf '#include <top/top.h>\n' >"$work/t/src/core/math.cpp"
expect "an angle-bracket include upward fails" 1 \
  "src/core/math.cpp:1: includes top/top.h: core may not include top (upward"

base "$work/t"
printf '#include "platform/scene/scene.h"\n  #  include "b/b.h"\n' >"$work/t/src/a/a.cpp"
expect "an include sideways fails" 1 "src/a/a.cpp:2: includes b/b.h: a may not include b (sideways"

base "$work/t"
printf '#include "a/local.h"\n' >"$work/t/src/platform/scene/scene.cpp"
expect "the engine including the game fails" 1 \
  "src/platform/scene/scene.cpp:1: includes a/local.h: platform/scene may not include a (upward"

base "$work/t"
printf '#include "platform/render/mesh.h"\n' >"$work/t/src/top/draw.cpp"
expect "an include of a folder without a layer fails" 1 \
  "src/top/draw.cpp:1: includes platform/render/mesh.h, which is in no layer"

base "$work/t"
mkdir -p "$work/t/src/extra"
printf '#include "core/math.h"\n' >"$work/t/src/extra/x.cpp"
expect "a source folder without a layer fails" 1 "the folder src/extra is in no layer"

base "$work/t"
printf 'add_library(lib_b STATIC b.cpp)\ntarget_link_libraries(lib_b PRIVATE\n  lib_core lib_a)\n' \
  >"$work/t/src/b/CMakeLists.txt"
expect "a link line sideways fails" 1 \
  "src/b/CMakeLists.txt: lib_b links lib_a: b may not link a (sideways"

base "$work/t"
printf 'add_library(lib_core STATIC math.cpp)\ntarget_link_libraries(lib_core lib_top)\n' \
  >"$work/t/src/core/CMakeLists.txt"
expect "a link line upward fails" 1 \
  "src/core/CMakeLists.txt: lib_core links lib_top: core may not link top (upward"

base "$work/t"
printf 'set(PRANK_LAYER_FOLDERS core a platform/scene b top)\n' >"$work/t/CMakeLists.txt"
expect "folders added out of the layer order fail" 1 \
  "CMakeLists.txt: PRANK_LAYER_FOLDERS adds platform/scene after a, which is on a higher layer"

base "$work/t"
printf 'set(PRANK_LAYER_FOLDERS core platform/scene a top)\n' >"$work/t/CMakeLists.txt"
expect "a layer folder the build does not add fails" 1 "PRANK_LAYER_FOLDERS misses b"

# A folder split into layers of its own: platform/app/low < platform/app/high, over the scene.
split() {
  base "$1"
  mkdir -p "$1/src/platform/app/low" "$1/src/platform/app/high"
  sed -i 's#^platform/scene$#platform/scene\nplatform/app/low\nplatform/app/high#' "$1/docs/layers.md"
  printf 'set(PRANK_LAYER_FOLDERS core platform/scene platform/app/low platform/app/high b a top)\n' \
    >"$1/CMakeLists.txt"
  printf '#pragma once\n#include "platform/scene/scene.h"\n' >"$1/src/platform/app/low/low.h"
  printf '#include "platform/app/low/low.h"\n' >"$1/src/platform/app/high/high.cpp"
  printf 'add_library(lib_low STATIC low.cpp)\n' >"$1/src/platform/app/low/CMakeLists.txt"
  printf 'add_library(lib_high STATIC high.cpp)\ntarget_link_libraries(lib_high PUBLIC lib_low)\n' \
    >"$1/src/platform/app/high/CMakeLists.txt"
  printf '#include "platform/app/high/high.h"\n' >"$1/src/top/app.cpp"
}

split "$work/t"
expect "a folder split into layers in order passes" 0 ""

split "$work/t"
printf '#include "platform/app/high/high.h"\n' >"$work/t/src/platform/app/low/low.cpp"
expect "an include upward between the layers of a split folder fails" 1 \
  "src/platform/app/low/low.cpp:1: includes platform/app/high/high.h: platform/app/low may not include platform/app/high (upward"

split "$work/t"
printf 'add_library(lib_low STATIC low.cpp)\ntarget_link_libraries(lib_low lib_high)\n' \
  >"$work/t/src/platform/app/low/CMakeLists.txt"
expect "a link upward between the layers of a split folder fails" 1 \
  "lib_low links lib_high: platform/app/low may not link platform/app/high (upward"

split "$work/t"
printf '#include "core/math.h"\n' >"$work/t/src/platform/app/loose.cpp"
expect "a file beside the layers of a split folder fails" 1 "the folder src/platform/app is in no layer"

split "$work/t"
printf '#include "platform/app/other/x.h"\n' >"$work/t/src/top/other.cpp"
expect "an include of a split folder's part without a layer fails" 1 \
  "includes platform/app/other/x.h, which is in no layer"

base "$work/t"
rm "$work/t/docs/layers.md"
expect "a tree without the order fails" 2 "docs/layers.md: missing"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
