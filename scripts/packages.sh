#!/bin/bash
# Installs every Debian package that building, running or testing the program needs.
# Sourced or run by build-and-run.sh and build-and-test.sh; safe to run again.
set -euo pipefail

KV_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-declarative-dev libqt6sql6-sqlite qt6-svg-dev qt6-shadertools-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qttest
  xvfb xauth xdotool x11-utils openbox libgl1-mesa-dri fonts-dejavu-core fonts-ipafont-gothic faketime tzdata
  sqlite3
)

missing=()
for p in "${KV_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
