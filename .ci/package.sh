#!/usr/bin/env bash
# CI: the Debian package. Packs the Release build of ./run-tests
# (build/release; configured and built here when missing) with CPack,
# checks what it holds and declares, installs it on this machine with
# apt-get, runs the installed wusreport (--version, and a report on the
# examples that must equal the build's own) and wustool, and removes the
# package again. Needs root and apt-get; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS
build=build/release

if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  echo "package.sh: needs root and apt-get to install the package" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# dpkg-shlibdeps works out the package's library dependencies.
command -v dpkg-shlibdeps >/dev/null ||
  apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null

if dpkg-query -W wusreport >/dev/null 2>&1; then
  echo "package.sh: a wusreport package is installed already; remove it first" >&2
  exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target wusreport wustool
rm -f "$build"/wusreport_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/wusreport_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "no single .deb in $build" >&2
  exit 1
fi
deb=$root/${debs[0]}
echo "built ${deb#"$root"/} ($(stat -c %s "$deb") bytes)"

# What it declares and holds.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q 'libc6' <<<"$depends" || { echo "the package declares no libc6 dependency" >&2; exit 1; }
grep -q 'libxlsxwriter' <<<"$depends" ||
  { echo "the package declares no libxlsxwriter dependency (the workbook)" >&2; exit 1; }
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/wusreport ./usr/bin/wustool \
    ./usr/share/man/man1/wusreport.1 ./usr/share/man/man1/wustool.1 \
    ./usr/share/doc/wusreport/README.md ./usr/share/doc/wusreport/LICENSE \
    ./usr/share/doc/wusreport/docs/report.md \
    ./usr/share/bash-completion/completions/wusreport \
    ./usr/share/bash-completion/completions/wustool; do
  grep -qxF "$file" <<<"$contents" || { echo "the package lacks $file" >&2; exit 1; }
done

# Installed, run and removed. The trap removes it also when a check fails.
apt-get install -y -qq "$deb" >/dev/null
trap 'apt-get remove -y -qq wusreport >/dev/null 2>&1 || true' EXIT
version=$(/usr/bin/wusreport --version)
[ "$version" = "$(sed -n 's/^project(wusreport VERSION \([0-9.]*\).*/wusreport \1/p' CMakeLists.txt)" ] ||
  { echo "installed wusreport --version says: $version" >&2; exit 1; }
/usr/bin/wustool --version
for file in /usr/share/man/man1/wusreport.1 /usr/share/bash-completion/completions/wustool; do
  [ -f "$file" ] || { echo "the installed package lacks $file" >&2; exit 1; }
done
work=$(mktemp -d)
mkdir "$work/installed" "$work/built"
cp examples/*.wus "$work/installed"
cp examples/*.wus "$work/built"
(cd "$work/installed" && /usr/bin/wusreport -q --xlsx -o report.txt ./*.wus)
(cd "$work/built" && "$root/$build/wusreport" -q -o report.txt ./*.wus)
cmp "$work/installed/report.txt" "$work/built/report.txt"
head -c 2 "$work/installed/report.xlsx" | grep -q PK ||
  { echo "the installed wusreport wrote no workbook" >&2; exit 1; }
echo "the installed wusreport wrote the build's report ($(stat -c %s "$work/built/report.txt") bytes)"
rm -rf "$work"

apt-get remove -y -qq wusreport >/dev/null
trap - EXIT
if [ -e /usr/bin/wusreport ] || [ -e /usr/bin/wustool ] ||
   dpkg-query -W -f='${Status}' wusreport 2>/dev/null | grep -q 'install ok installed'; then
  echo "wusreport is still installed after its removal" >&2
  exit 1
fi
echo "== package built, installed, run and removed in $((SECONDS - start)) s"
