#!/usr/bin/env bash
# Builds the Debian package from build/ and checks it: the files a desktop game
# installs, the libraries it needs, and that the unpacked game starts headless
# from another folder. Usage: scripts/check-deb.sh (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd build && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; echo "check-deb: cpack failed" >&2; exit 1; }
deb="$(ls "$out"/stackyard_*.deb)"
fail() { echo "check-deb: $*" >&2; exit 1; }

files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/stackyard ./usr/share/applications/stackyard.desktop \
         ./usr/share/icons/hicolor/256x256/apps/stackyard.png \
         ./usr/share/icons/hicolor/scalable/apps/stackyard.svg \
         ./usr/share/stackyard/refdata/floor.txt ./usr/share/stackyard/ui/Win_MainWindow.json; do
  grep -q " $f\$" <<<"$files" || fail "missing $f"
done

depends="$(dpkg-deb -f "$deb" Depends)"
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
         libbullet libsqlite3-0 libepoxy0 fonts-dejavu-core libgl1; do
  grep -q "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"

dpkg-deb -x "$deb" "$out/root"
mkdir "$out/elsewhere"
(cd "$out/elsewhere" && env -u STACKYARD_ASSETS "$out/root/usr/bin/stackyard" --headless --frames 60 \
   --dt 0.016 --data-dir "$out/data" >"$out/run.log" 2>&1) || { cat "$out/run.log"; fail "the unpacked game did not start"; }
grep -q "RefDataMgr Init End!!!" "$out/run.log" || { cat "$out/run.log"; fail "the unpacked game did not load its tables"; }
echo "check-deb: $(basename "$deb") ok"
echo "Depends: $depends"
