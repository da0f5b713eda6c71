# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TARVIK_BUILD_DIR:-$ROOT/build}"

# What building and running the program needs: the compiler and build tools, Qt 6 with
# its MySQL driver, the libraries it links, the report font, and the MariaDB server and
# client programs (the private server, the backup).
PROGRAM_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev libqt6sql6-mysql
  mariadb-server-core mariadb-client
  libxlsxwriter-dev libzip-dev libcurl4-openssl-dev libsodium-dev libzint-dev
  fonts-dejavu-core
)
# What the tests use besides: PDFs read back as text, and the Debian package built and
# checked.
TEST_PACKAGES=(poppler-utils dpkg-dev file lintian mandoc)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Paket belum terpasang. Jalankan sebagai root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Memasang paket: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure [CMAKE OPTIONS...]
configure() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${TARVIK_BUILD_TYPE:-Release}" "$@" >/dev/null
}
