#!/usr/bin/env bash
# Installs every Debian 12 package Tacta needs to build, run and test.
# Idempotent: when every package is present it installs nothing and needs
# neither root nor the network. Otherwise it runs apt as root or through sudo.
#
#   bash scripts/install-deps.sh                      # build, run and every test
#   bash scripts/install-deps.sh --no-test-desktops   # leaves out the desktops and
#        panels only the tests start (sway, waybar, xfce4-panel, GNOME Shell, ...)
#   bash scripts/install-deps.sh --package-check      # adds the package check's
#        tools (mmdebstrap, lintian) for scripts/check-deb.sh
# While another apt, dpkg or an unattended upgrade holds the package manager's
# locks it waits, up to TACTA_APT_LOCK_WAIT seconds (600) in all, and says so.
set -euo pipefail

test_desktops=1
package_check=0
for arg in "$@"; do
  case $arg in
    --no-test-desktops) test_desktops=0 ;;
    --package-check) package_check=1 ;;
    -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "install-deps.sh: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

# Real package names only: dpkg-query cannot see a name another package merely provides.
packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev googletest
  # Qt
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-private-dev qt6-tools-dev qt6-svg-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtquick-templates
  qml6-module-qttest qml6-module-qtqml qml6-module-qtquick-shapes
  qt6-declarative-dev-tools
  # Qt's Wayland platform plugin: windows on a Wayland session
  qt6-wayland
  # audio files and sound
  libsndfile1-dev libsoxr-dev libavformat-dev libavcodec-dev libavutil-dev
  # objdump: FFmpeg's sonames at configure time, the installed program's links in its tests
  binutils
  libpulse-dev
  # key input, session, journal
  libxcb1-dev libxcb-xinput-dev libudev-dev libsystemd-dev
  # a window's own activation token on Wayland
  libwayland-dev wayland-protocols
  # keys typed by the reliability runs (XTEST)
  libxcb-xtest0-dev
  # updater
  libsodium-dev libarchive-dev libx11-dev libxext-dev openssl
  # the headless run and the tests: a virtual X server, a private sound server and session bus
  pulseaudio pulseaudio-utils xvfb xauth xdotool x11-utils dbus dbus-x11 python3-dbusmock
  # the relaunch script: /bin/kill, /bin/sleep, /usr/bin/gio
  procps coreutils libglib2.0-bin
  # setfacl: the keyboard-access rule grants read access through it
  acl
  # systemd's reader of autostart entries, in the test of the entry Tacta writes
  systemd
  # the tests' M4A/AAC files
  ffmpeg
  # the application icon's PNG sizes; checks of the installed launcher entry and AppStream file
  librsvg2-bin desktop-file-utils appstream
  # packages: cpack's .deb (dpkg-shlibdeps) and tar.zst
  dpkg-dev zstd
  locales
)

desktops=(
  # a real desktop's tray for the tray tests: window manager, panel, screenshots
  openbox xfce4-panel imagemagick
  # the Wayland test: a headless sway (run as a user of its own) with waybar's tray,
  # wayvnc's virtual pointer for clicks on it, grim for pictures of it
  sway waybar passwd wayvnc grim
  # more real trays: KDE Plasma's shell (its panel, kded's watcher, the activity
  # manager it waits for) and LXQt's panel
  plasma-workspace plasma-desktop kded5 kactivitymanagerd lxqt-panel
  # the screen-reader walk: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi
  # the desktop portal with GTK's backend, for the tests of its file chooser and of
  # the colour scheme it reads from GNOME's settings
  xdg-desktop-portal xdg-desktop-portal-gtk gsettings-desktop-schemas
  # GNOME Shell's top bar with the AppIndicator extension (dconf for its settings)
  gnome-shell gnome-shell-extension-appindicator dconf-service
  # MATE's panel and notification area
  mate-panel
  # an XEmbed tray (the key-to-sound bench runs the program beside one)
  trayer
  # a program of another user on a shared bus (python3 with Gio), for the stranger tests
  python3-gi
)

# scripts/check-deb.sh: a fresh Debian root to install the .deb into (uidmap
# for mmdebstrap's unshare mode without root) and Debian's package checker.
package_tools=(mmdebstrap uidmap lintian)

if [ "$test_desktops" = 1 ]; then
  packages+=("${desktops[@]}")
fi
if [ "$package_check" = 1 ]; then
  packages+=("${package_tools[@]}")
fi

# One query for all: one per package takes seconds on a busy machine. It
# names only the packages dpkg knows (and fails when one is unknown).
declare -A installed=()
while read -r name want ok state; do
  if [ "$ok" = ok ] && [ "$state" = installed ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# apt waits for dpkg's locks itself when given a timeout, but fails at once on
# the lists and archives locks (an update or download under way): then this
# waits and tries again, within the same bound.
lock_wait=${TACTA_APT_LOCK_WAIT:-600}
lock_deadline=$((SECONDS + lock_wait))
said_waiting=0
apt_get() {
  local err status
  err=$(mktemp)
  while :; do
    set +e
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=$((lock_deadline > SECONDS ? lock_deadline - SECONDS : 0)) \
      "$@" 2> >(tee "$err" >&2)
    status=$?
    wait $!  # tee has passed on all of apt's errors
    set -e
    if [ "$status" -eq 0 ] || ! grep -qE '/var/lib/dpkg/lock|/var/lib/apt/lists/lock|/var/cache/apt/archives/lock' "$err"; then
      rm -f "$err"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$lock_deadline" ]; then
      echo "install-deps.sh: the package manager stayed locked for $lock_wait seconds; giving up" >&2
      rm -f "$err"
      return "$status"
    fi
    if [ "$said_waiting" = 0 ]; then
      echo "install-deps.sh: another apt or dpkg (an unattended upgrade?) holds the package manager;" \
        "waiting for it, up to $((lock_deadline - SECONDS)) seconds" >&2
      said_waiting=1
    fi
    sleep 2  # polling interval: the lock may be held by another user's process, which tells no one
  done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
