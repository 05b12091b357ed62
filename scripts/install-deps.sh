#!/usr/bin/env bash
# Installs every Debian 12 package Gigbell needs to build, test and run.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  # https: libqt6network6 ships Qt's OpenSSL TLS plug-in (plugins/tls),
  # libssl3 is what it loads, ca-certificates the authorities it trusts;
  # the openssl command makes the throw-away certificates of tst_https
  libqt6network6 libssl3 ca-certificates openssl
  qt6-5compat-dev
  qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
  qt6-httpserver-dev qt6-websockets-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools designer-qt6
  # Qt's own buttons and dialogs (Yes/No, the file dialog) in Russian
  qt6-translations-l10n
  libmcrypt-dev libmcrypt4
  # the password in the desktop's keyring: QtKeychain reaches the Secret
  # Service through libsecret, which it loads at run time; tst_keyring runs a
  # GNOME Keyring of its own on a private session bus
  qtkeychain-qt6-dev libqt6keychain1 libsecret-1-0 gnome-keyring dbus-daemon
  libsqlite3-dev
  xvfb xauth trayer x11-utils xdotool
  # desktop notifications seen by a real server (dunst under Xvfb), and the
  # program under a headless Wayland compositor with Qt's Wayland plug-in
  dunst weston qt6-wayland
  pulseaudio pulseaudio-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-dejavu-core fonts-liberation2 tzdata
  desktop-file-utils dpkg-dev
  # the packages' checks: scripts/package.sh --check and the metainfo test
  lintian appstream
  clang libclang-rt-14-dev llvm libsqlite3-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
