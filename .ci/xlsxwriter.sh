#!/usr/bin/env bash
# Builds libxlsxwriter, the workbook's library, for a cross build, from
# Debian's source package of it: a static library with its own minizip (it
# needs only zlib, linked by the program), installed into
# build/xlsxwriter/<name>. The sources are fetched once with `apt-get
# source`, through a deb-src entry for the archive this machine already
# uses, into build/xlsxwriter/source; the repository keeps no copy of them.
#
# Usage: .ci/xlsxwriter.sh NAME TOOLCHAIN-FILE
# Prints the CMake options that point wusreport's build at the library.
# Expects cmake, ninja and the toolchain's compilers; as root it installs
# dpkg-dev (for apt-get source) where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
name=$1
toolchain=$2
work=$root/build/xlsxwriter
prefix=$work/$name

# Adds a deb-src entry for each Debian archive the machine's deb entries
# name (deb822 .sources files; one-line entries in sources.list too), with
# the same suites, components and key.
add_source_entries() {
  local list=/etc/apt/sources.list.d/wus-deb-src.sources
  [ -e "$list" ] && return
  {
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -e "$file" ] || continue
      # Each stanza that has "Types: deb" becomes a deb-src stanza.
      awk 'BEGIN { RS = ""; ORS = "\n\n" }
           /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /deb\.debian\.org|debian/ {
             gsub(/(^|\n)#[^\n]*/, "")
             sub(/Types:[^\n]*/, "Types: deb-src")
             print }' "$file"
    done
    if [ -e /etc/apt/sources.list ]; then
      sed -n 's/^deb \(\[[^]]*\] \)\?\(http[^ ]*debian[^ ]*\) \([^ ]*\) \(.*\)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4\n/p' \
        /etc/apt/sources.list
    fi
  } >"$list"
  apt-get update -qq
}

# Fetches and unpacks the source package into $work/source.
fetch_sources() {
  if compgen -G "$work/source/libxlsxwriter-*/CMakeLists.txt" >/dev/null; then return; fi
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    command -v dpkg-source >/dev/null ||
      apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null
    add_source_entries
  fi
  rm -rf "$work/source"
  mkdir -p "$work/source"
  (cd "$work/source" && apt-get source -qq libxlsxwriter >/dev/null 2>&1) || {
    echo "xlsxwriter.sh: 'apt-get source libxlsxwriter' failed (is there a deb-src entry?)" >&2
    exit 1
  }
}

if [ ! -e "$prefix/lib/libxlsxwriter.a" ]; then
  start=$SECONDS
  fetch_sources
  source=$(echo "$work"/source/libxlsxwriter-*/)
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    --no-warn-unused-cli >/dev/null
  cmake --build "$work/build-$name" -j "$(nproc)" >/dev/null
  cmake --install "$work/build-$name" >/dev/null
  echo "== built libxlsxwriter $(basename "$source" | sed 's/^libxlsxwriter-//') for $name" \
    "in $((SECONDS - start)) s" >&2
fi
echo "-DWUS_XLSXWRITER_INCLUDE_DIR=$prefix/include -DWUS_XLSXWRITER_LIBRARY=$prefix/lib/libxlsxwriter.a"
