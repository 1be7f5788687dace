#!/usr/bin/env bash
# Installs every Debian package the client, its tests, benchmarks and the simulator need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang llvm lld mold git
  # sanitizer and libFuzzer runtimes (only recommended by clang, and recommends are not installed)
  libclang-rt-14-dev
  # Qt 5.15
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
  libqt5websockets5-dev qtmultimedia5-dev libqt5multimedia5-plugins libqt5svg5-dev
  libqt5opengl5-dev qtwebengine5-dev libqt5x11extras5-dev
  # the camera rule engine's script engine (QJSEngine of Qt Qml)
  qtdeclarative5-dev
  # media
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev libswscale-dev libavdevice-dev libavfilter-dev ffmpeg
  # libraries
  libjsoncpp-dev rapidjson-dev libssl-dev libcurl4-openssl-dev libsdl2-dev libudt-dev libxtst-dev libx11-dev libxext-dev
  # the desktop's Secret Service (QtKeychain over libsecret; the keyring test's private daemon)
  qtkeychain-qt5-dev libsecret-1-0 gnome-keyring dbus-daemon
  # tests and benchmarks
  libbenchmark-dev libspdlog-dev libsimdjson-dev xvfb xauth x11-utils imagemagick tinyproxy openssl
  # the Gmail sign-in window's test trusts the simulator's certificate in a private NSS store
  libnss3-tools
  # the OpenGL renderer's tests draw with Mesa's software rasteriser under Xvfb
  libgl1-mesa-dri
  pulseaudio pulseaudio-utils
  # simulator
  python3 python3-aiohttp python3-cryptography
  # RTSP camera stand-in (sim/rtsp_camera.py)
  gir1.2-gst-rtsp-server-1.0 python3-gi gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  # fonts
  fonts-dejavu-core fonts-dejavu-extra fonts-wqy-zenhei fonts-roboto-unhinted fonts-tlwg-loma-otf
  # images (icon set is rendered at build time)
  librsvg2-bin
  # the package's checks (scripts/check-package.sh) and the documents' picture (scripts/check-docs.py)
  desktop-file-utils appstream graphviz
)

# The open icon set the image generator draws from (npm; quick when present).
"$(dirname "$0")/install-icons.sh" || echo "install-deps: icon set not installed; committed images stay in use" >&2

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
