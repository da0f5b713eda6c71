#!/usr/bin/env bash
# The Debian package as a church office gets it: cpack writes it into the build folder,
# then its control fields, its files, the menu entry, the manual page and the program it
# holds (run from the unpacked package) are checked, and lintian finds nothing to say.
#   check_package.sh BUILD_DIR VERSION
set -euo pipefail
BUILD="$1"
VERSION="$2"
DEB="$BUILD/package/tarvik_${VERSION}_amd64.deb"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -f "$DEB"
(cd "$BUILD" && cpack -G DEB --config CPackConfig.cmake >/dev/null) || { echo "FAIL: cpack" >&2; exit 1; }
[ -f "$DEB" ] || { echo "FAIL: no $DEB" >&2; ls "$BUILD/package" >&2 || true; exit 1; }

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = tarvik ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"

# Depends: by package name, each a package this machine knows as installed (the build and
# tests run with them), the server's programs without the system service.
depends="$(field Depends)"
names="$(echo "$depends" | tr ',' '\n' | sed -e 's/(.*)//' -e 's/ //g' | grep -v '^$')"
for wanted in libqt6core6 libqt6widgets6 libqt6sql6-mysql libqt6charts6 libqt6printsupport6 mariadb-server-core \
              mariadb-client fonts-dejavu-core; do
  echo "$names" | grep -qx "$wanted" || fail "Depends lacks $wanted: $depends"
done
echo "$names" | grep -qx mariadb-server && fail "Depends names mariadb-server (a system service): $depends"
# The libraries the program links, with the least versions that have what it uses.
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  echo "$depends" | grep -q "$lib (>= " || fail "Depends lacks a version of $lib: $depends"
done
for name in $names; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" \
    || fail "Depends names $name, which is no installed package here"
done

# Files
listing="$(dpkg-deb -c "$DEB" | awk '{print $6}')"
for path in ./usr/bin/tarvik ./usr/share/applications/tarvik.desktop \
            ./usr/share/icons/hicolor/scalable/apps/tarvik.svg ./usr/share/man/man1/tarvik.1.gz \
            ./usr/share/doc/tarvik/copyright ./usr/share/doc/tarvik/changelog.gz; do
  echo "$listing" | grep -qx "$path" || fail "no $path in the package"
done
dpkg-deb -c "$DEB" | awk '{print $2}' | grep -qv '^root/root$' && fail "files not owned by root"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$DEB" "$unpacked"

# The menu entry: "TARVIK", starting the installed program with its icon.
entry="$unpacked/usr/share/applications/tarvik.desktop"
for line in "Type=Application" "Name=TARVIK" "Exec=tarvik" "Icon=tarvik" "Terminal=false"; do
  grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done

# The manual page of tarvik --help, and the program itself.
manual="$(zcat "$unpacked/usr/share/man/man1/tarvik.1.gz")"
echo "$manual" | grep -q "^.TH TARVIK 1 .*TARVIK $VERSION" || fail "manual page head"
echo "$manual" | grep -q 'install\\-schema' || fail "manual page lacks --install-schema"
lint="$(echo "$manual" | mandoc -T lint -W style 2>&1)" || fail "mandoc: $lint"
[ -z "$lint" ] || fail "mandoc: $lint"
zcat "$unpacked/usr/share/doc/tarvik/changelog.gz" | head -n 1 | grep -q "^tarvik ($VERSION) " \
  || fail "changelog does not start at $VERSION"
help="$("$unpacked/usr/bin/tarvik" --help)" || fail "tarvik --help exits non-zero"
echo "$help" | grep -q -- "--install-schema" || fail "tarvik --help: $help"
[ "$("$unpacked/usr/bin/tarvik" --version)" = "TARVIK $VERSION" ] || fail "tarvik --version"
file "$unpacked/usr/bin/tarvik" 2>/dev/null | grep -q "not stripped" && fail "program not stripped"

# lintian as a Debian maintainer runs it: no error, warning or information.
said="$(lintian --display-info "$DEB" 2>/dev/null | grep -E '^[EWI]: ' || true)"
[ -z "$said" ] || fail "lintian: $said"

[ "$failures" -eq 0 ] || exit 1
echo "package $DEB: $(stat -c %s "$DEB") bytes, checked"
