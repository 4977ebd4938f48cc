#!/usr/bin/env bash
# Makes the .deb and the portable tar.zst from a Release build (build/package),
# then installs the .deb into a fresh, minimal Debian 12 root, as on a machine
# that never had Tacta's build dependencies: dpkg takes the package, apt brings
# the dependencies the package lists and nothing else. In that root the
# installed program is started headless and must load its packs and open its
# first window, so a QML module or plugin missing from the list shows; then
# the package is purged and must take its keyboard-access rules with it.
# lintian checks the .deb first and fails the check on any error.
#
# Besides the Release build, takes about six minutes and downloads a base
# system and about 120 MB of packages (Qt, FFmpeg and their libraries), so it
# is not part of scripts/test.sh. It installs what it needs through
# install-deps.sh (the build's packages, mmdebstrap and lintian; no test
# desktops), which asks for root or sudo only when one is missing. The fresh
# root needs root: run as root, or as a user with subordinate ids (/etc/subuid,
# for mmdebstrap's unshare mode), or it runs mmdebstrap through sudo. Nothing
# it makes is left behind.
#
#   bash scripts/check-deb.sh            # builds, packages, checks
#   TACTA_DEB=path/to/tacta.deb bash scripts/check-deb.sh   # checks that package
set -euo pipefail

for arg in "$@"; do
  case $arg in
    -h|--help) sed -n '2,22s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "check-deb.sh: unknown option '$arg' (it takes none; see --help)" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."

# The fresh root: as root directly, else in a user namespace, else through sudo.
mmdebstrap_cmd=(mmdebstrap)
if [ "$(id -u)" -ne 0 ]; then
  if grep -q "^$(id -un):" /etc/subuid 2>/dev/null && grep -q "^$(id -un):" /etc/subgid 2>/dev/null; then
    mmdebstrap_cmd=(mmdebstrap --mode=unshare)
  elif command -v sudo >/dev/null; then
    echo "check-deb.sh: not root and no subordinate ids in /etc/subuid: the fresh root is made through sudo."
    mmdebstrap_cmd=(sudo mmdebstrap)
  else
    echo "check-deb.sh: the fresh root needs root: run it as root, with sudo installed, or with subordinate ids in /etc/subuid" >&2
    exit 1
  fi
fi

bash scripts/install-deps.sh --no-test-desktops --package-check

jobs=${TACTA_BUILD_JOBS:-3}
build=${TACTA_RELEASE_BUILD_DIR:-build/package}

deb=${TACTA_DEB:-}
if [ -z "$deb" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTACTA_TESTS=OFF -DTACTA_BENCH=OFF -DTACTA_SANITIZE=OFF -DTACTA_TSAN=OFF
  cmake --build "$build" --parallel "$jobs"
  (cd "$build" && cpack)
  deb=$(ls -t "$build"/tacta_*.deb | head -n 1)
fi
deb=$(realpath "$deb")
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Depends

# Errors fail the check; the warnings it prints are looked at by hand.
echo "lintian:"
lintian --fail-on error --info "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same archive this machine installs from.
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || sources=/etc/apt/sources.list

# A first start of an installed copy (its path is the argument): offscreen, in
# a fresh home, no sound server, no session bus. It must find its packs beside
# it and build a key table, and its first window's QML must load.
cat > "$work/first-start.sh" <<'SH'
#!/bin/sh
set -u
home=$(mktemp -d)
export QT_QPA_PLATFORM=offscreen TACTA_LOG_STDERR=1 HOME=$home
export CLAVION_SUPPORT_DIR=$home/data XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config
unset TACTA_RESOURCE_DIR DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS PULSE_SERVER
mkdir -p "$home/run" && chmod 700 "$home/run"
log=$home/tacta.log
"$1" >"$log" 2>&1 &
pid=$!
i=0
while [ $i -lt 600 ]; do
  if grep -q "Built key table" "$log" && grep -q "Opened window" "$log"; then break; fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.1; i=$((i+1))
done
kill $pid 2>/dev/null; wait $pid 2>/dev/null
cat "$log"
status=0
grep -q "Built key table" "$log" || { echo "FAIL: no key table from the installed packs"; status=1; }
grep -q "Opened window" "$log" || { echo "FAIL: no window opened"; status=1; }
if grep -E "is not installed|module .* not found|Cannot load library|Could not find the Qt platform plugin" "$log"; then
  echo "FAIL: a run-time module is missing"; status=1
fi
rm -rf "$home"
exit $status
SH

# The portable tarball: the copy's tree (bin/tacta, share/...), which starts
# from whatever folder it is unpacked into (this machine has its libraries).
tarball=${TACTA_TARBALL:-$(ls -t "$(dirname "$deb")"/tacta-*.tar.zst 2>/dev/null | head -n 1)}
if [ -n "$tarball" ]; then
  echo "Tarball: $tarball"
  # Entries the updater would refuse: absolute, climbing out, links, devices.
  if tar --zstd -tvf "$tarball" | awk '{ print substr($1, 1, 1), $NF }' | grep -E '^[^-d] |^. /|(^|/)\.\.(/|$)'; then
    echo "FAIL: the tarball holds entries an unpacker must refuse"; exit 1
  fi
  mkdir -p "$work/portable/Applications/Tacta"
  tar --zstd -xf "$tarball" -C "$work/portable/Applications/Tacta"
  ls "$work/portable/Applications/Tacta"
  for f in Tacta/bin/tacta Tacta/share/tacta/build-info.json Tacta/share/applications/org.tacta.Tacta.desktop; do
    [ -f "$work/portable/Applications/$f" ] || { echo "FAIL: $f is not in the tarball"; exit 1; }
  done
  # What only the installed package can use stays out of a portable copy.
  for f in Tacta/libexec Tacta/share/polkit-1 Tacta/share/doc; do
    [ ! -e "$work/portable/Applications/$f" ] || { echo "FAIL: $f is in the tarball"; exit 1; }
  done
  sh "$work/first-start.sh" "$work/portable/Applications/Tacta/bin/tacta"
fi

# In the fresh root: dpkg takes the package (and stops at its missing
# dependencies), apt brings those in, then the installed program starts.
cat > "$work/in-root.sh" <<'SH'
#!/bin/sh
set -eu
export DEBIAN_FRONTEND=noninteractive
dpkg -i /tmp/tacta_*.deb || true
apt-get install -f -y -q --no-install-recommends
status=$(dpkg-query -W -f='${Status}' tacta)
echo "tacta: $status"
[ "$status" = "install ok installed" ]
sh /tmp/first-start.sh /usr/bin/tacta

# Purging takes back the keyboard access granted meanwhile (rules as the
# helper writes them, one per user) and leaves others' rules alone.
mkdir -p /etc/udev/rules.d
for uid in 1000 1001; do
  echo 'ACTION!="remove", SUBSYSTEM=="input", KERNEL=="event*", ENV{ID_INPUT_KEYBOARD}=="1", RUN+="/usr/bin/setfacl -m u:'$uid':r $devnode"' \
    > /etc/udev/rules.d/70-tacta-input-$uid.rules
done
echo '# not Tacta'"'"'s' > /etc/udev/rules.d/60-keep.rules
dpkg --purge tacta
status=$(dpkg-query -W -f='${Status}' tacta 2>/dev/null || true)
echo "tacta after purge: ${status:-unknown}"
left=$(ls /etc/udev/rules.d)
echo "rules left: $left"
[ "$left" = "60-keep.rules" ] || { echo "FAIL: purging left Tacta's udev rules behind"; exit 1; }
SH

# The root is only a place to install into: nothing of it is kept (/dev/null).
"${mmdebstrap_cmd[@]}" --variant=minbase \
  --customize-hook="copy-in $deb /tmp" \
  --customize-hook="copy-in $work/first-start.sh $work/in-root.sh /tmp" \
  --customize-hook='chroot "$1" sh /tmp/in-root.sh' \
  bookworm /dev/null "$sources"

echo "The package installs into a fresh root with its listed dependencies, starts there, and its purge takes its rules back."
