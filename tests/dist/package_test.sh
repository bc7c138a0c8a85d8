#!/usr/bin/env bash
# The Debian package this build makes (cpack -G DEB): its name, version, section and
# architecture, a dependency on the package of every library the program links and on the fonts
# and GL libraries it opens, everything under /usr with the fonts as links into the font packages;
# and the program unpacked from it prints the package's version and wins level 1 headless.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
. "$(dirname "$0")/common.sh"

if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB failed"
  exit 1
fi
arch="$(dpkg --print-architecture)"
deb="$work/out/prankster_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=prankster" "Version=$version" "Section=games" "Architecture=$arch" \
            "Priority=optional"; do
  name="${pair%%=*}"
  want="${pair#*=}"
  [ "$(field "$name")" = "$want" ] || fail "$name is '$(field "$name")', not '$want'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# The changelog the package carries names the same version first.
changelog="$work/changelog"
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/prankster/changelog.gz | gzip -dc \
  >"$changelog" 2>/dev/null || fail "no readable usr/share/doc/prankster/changelog.gz"
logged="$(dpkg-parsechangelog -l "$changelog" -S Version 2>&1)"
[ "$logged" = "$version" ] || fail "the changelog's newest version is '$logged', not $version"
[ -n "$(field Description)" ] || fail "no Description"

# Depends, as one package name a line.
field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//; s/|.*//' | sort -u >"$work/depends"
depends_on() { grep -qx "$1" "$work/depends"; }
for p in fonts-dejavu-core fonts-noto-color-emoji libgl1 libegl1; do
  depends_on "$p" || fail "does not depend on $p (opened at run time): $(field Depends)"
done

dpkg-deb -x "$deb" "$work/root"
game="$work/root/usr/bin/prankster"
[ -x "$game" ] || { echo "FAIL: no usr/bin/prankster in the package"; exit 1; }

# Every library the program links comes from a package it depends on.
readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
[ -s "$work/needed" ] || fail "readelf found no linked library in the program"
while read -r soname; do
  path="$(ldconfig -p | awk -v s="$soname" '$1 == s && /x86-64|'"$arch"'/ {print $NF; exit}')"
  owner=""
  for candidate in "$path" "$(realpath -q "$path")"; do
    [ -n "$candidate" ] || continue
    owner="$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1)" && [ -n "$owner" ] && break
  done
  if [ -z "$owner" ]; then
    fail "no installed package owns $soname ($path)"
  elif ! depends_on "$owner"; then
    fail "links $soname from $owner, which Depends lacks: $(field Depends)"
  fi
done <"$work/needed"

# Contents: all under /usr, the data, the launcher entry, metadata, icons, copyright, man page.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/contents"
if grep -v '^/usr/' "$work/contents" | grep -v '^/$' | grep -q .; then
  fail "files outside /usr: $(grep -v '^/usr/' "$work/contents" | grep -v '^/$' | head -n3)"
fi
if grep -q '^/usr/local/' "$work/contents"; then fail "files under /usr/local"; fi
for f in /usr/share/prankster/scenes/1.json /usr/share/prankster/scenes/prefabs/ \
         /usr/share/prankster/rigs/prankster.json /usr/share/prankster/licenses/ \
         /usr/share/applications/org.prankster.Prankster.desktop \
         /usr/share/metainfo/org.prankster.Prankster.metainfo.xml \
         /usr/share/icons/hicolor/48x48/apps/prankster.png \
         /usr/share/icons/hicolor/scalable/apps/prankster.svg \
         /usr/share/doc/prankster/copyright /usr/share/doc/prankster/changelog.gz \
         /usr/share/man/man6/prankster.6.gz; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
# Each asset file of the source tree is in the package (whole folders are installed).
(cd "$source/assets" && find . -type f | sed 's#^\.#/usr/share/prankster#') >"$work/assets"
missing="$(grep -vxFf "$work/contents" "$work/assets" | head -n3)"
[ -z "$missing" ] || fail "asset files not packaged: $missing"

# The fonts are links into the font packages the package depends on, relative within /usr.
for pair in DejaVuSans-Bold.ttf=fonts-dejavu-core NotoColorEmoji.ttf=fonts-noto-color-emoji; do
  font="${pair%%=*}"
  link="$work/root/usr/share/prankster/fonts/$font"
  target="$(readlink "$link")"
  if [ -z "$target" ] || [ "${target#/}" != "$target" ]; then
    fail "$font is not a relative link (target: '$target')"
    continue
  fi
  real="$(realpath -m "/usr/share/prankster/fonts/$target")"
  owner="$(dpkg -S "$real" 2>/dev/null | cut -d: -f1)"
  [ "$owner" = "${pair#*=}" ] || fail "$font links to $real, owned by '$owner', not ${pair#*=}"
done

# The unpacked program reports the package's version and plays level 1 from its own files.
check_plays "$game" "the packaged program"

[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit "$failures"
