#!/usr/bin/env bash
# Installs the Debian packages Velto needs to build, test and run, skipping those present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n
  zlib1g-dev libjpeg62-turbo-dev libzip-dev
  fonts-liberation fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  emf2svg xvfb
  # what the install test checks the desktop files with: the desktop entry, the AppStream
  # metadata, the file types (update-mime-database, and gio asking the database) and man pages
  desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base
  # PDF links and bookmarks (libqpdf); the export tests' independent readers of SVG and PDF
  libqpdf-dev librsvg2-bin poppler-utils
)
if [ "${VELTO_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "deps: these packages are missing and I cannot install them without root or sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -qq || ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "deps: apt-get could not install: ${missing[*]}" >&2
  exit 1
fi
