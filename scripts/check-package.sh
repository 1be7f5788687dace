#!/usr/bin/env bash
# Checks the client as it is installed (cmake/VantoryPackage.cmake):
#  - the desktop entry and the AppStream metainfo validate;
#  - `cmake --install` into a staging folder (DESTDIR) lays out exactly the package's files;
#  - the installed program runs from there alone: its run path, every library found outside the
#    build folder, and started under the offscreen platform it shows its sign-in window, runs its
#    pixel-ratio probe and loads the apps, audio and session bus modules from its own private folder,
#    then ends cleanly on SIGTERM;
#  - cpack makes the Debian package: its version is the client's, its files are the staged ones
#    and its dependencies come from dpkg-shlibdeps (plus the libraries loaded by name).
#   scripts/check-package.sh        (BUILD_DIR defaults to build, which must be built already)
# The package stays in BUILD_DIR: `apt install ./build/vantory-client_<version>_amd64.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
APP_ID=com.borvath.VantoryClient
START_TIMEOUT=${START_TIMEOUT:-60}

fail() {
  echo "check-package: $*" >&2
  exit 1
}

desktop-file-validate "resources/desktop/$APP_ID.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$BUILD_DIR/desktop/$APP_ID.metainfo.xml" || fail "the metainfo does not validate"

STAGE=$(cd "$(mktemp -d)" && pwd -P)
CLIENT_PID=
cleanup() {
  if [ -n "$CLIENT_PID" ]; then kill -KILL "$CLIENT_PID" 2>/dev/null || true; fi
  rm -rf "$STAGE"
}
trap cleanup EXIT
ROOT=$STAGE/root
DESTDIR=$ROOT cmake --install "$BUILD_DIR" --prefix /usr --strip >"$STAGE/install.log" ||
  { cat "$STAGE/install.log"; fail "cmake --install failed"; }

expected="usr/bin/vantory-client
usr/lib/vantory/dpitest
usr/lib/vantory/libvantory_apps_camrules.so
usr/lib/vantory/libvantory_apps_gmaillogin.so
usr/lib/vantory/libvantory_apps_helpview.so
usr/lib/vantory/libvantory_apps_homemodemap.so
usr/lib/vantory/libvantory_apps_module.so
usr/lib/vantory/libvantory_media_audioqt.so
usr/lib/vantory/libvantory_platform_sessionbus.so
usr/share/applications/$APP_ID.desktop
usr/share/icons/hicolor/256x256/apps/$APP_ID.png
usr/share/icons/hicolor/48x48/apps/$APP_ID.png
usr/share/icons/hicolor/scalable/apps/$APP_ID.svg
usr/share/metainfo/$APP_ID.metainfo.xml"
staged=$(cd "$ROOT" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
diff <(echo "$expected" | LC_ALL=C sort) <(echo "$staged") || fail "the installed files differ from the expected list"

runpath=$(readelf -d "$ROOT/usr/bin/vantory-client" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
[ "$runpath" = '$ORIGIN/../lib/vantory' ] || fail "the client's run path is '$runpath'"
build_abs=$(cd "$BUILD_DIR" && pwd)
for program in usr/bin/vantory-client usr/lib/vantory/dpitest usr/lib/vantory/libvantory_media_audioqt.so \
  usr/lib/vantory/libvantory_apps_camrules.so usr/lib/vantory/libvantory_apps_gmaillogin.so \
  usr/lib/vantory/libvantory_apps_helpview.so usr/lib/vantory/libvantory_apps_homemodemap.so \
  usr/lib/vantory/libvantory_apps_module.so usr/lib/vantory/libvantory_platform_sessionbus.so; do
  libraries=$(ldd "$ROOT/$program")
  if grep -q "not found" <<<"$libraries" || grep -qF "$build_abs" <<<"$libraries"; then
    echo "$libraries"
    fail "$program needs a library it will not find once installed"
  fi
done

# The installed client, in a home of its own with its journal on, no session bus and no display.
HOME_DIR=$STAGE/home
JOURNAL=$HOME_DIR/Desktop/vntclient_debug/localdisplay.log
mkdir -p "$HOME_DIR/Desktop/vntclient_debug" "$HOME_DIR/runtime"
chmod 700 "$HOME_DIR/runtime"
env -i PATH=/usr/bin:/bin HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data" \
  XDG_CACHE_HOME="$HOME_DIR/cache" XDG_RUNTIME_DIR="$HOME_DIR/runtime" \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vantory-check-bus QT_QPA_PLATFORM=offscreen \
  "$ROOT/usr/bin/vantory-client" >"$STAGE/client.out" 2>&1 &
CLIENT_PID=$!
module_line="Audio device module loaded: $ROOT/usr/lib/vantory/libvantory_media_audioqt.so"
apps_line="Apps loaded from $ROOT/usr/lib/vantory/libvantory_apps_module.so"
started=0
for _ in $(seq $((START_TIMEOUT * 10))); do
  if ! kill -0 "$CLIENT_PID" 2>/dev/null; then break; fi
  if grep -qF "Sign-in window shown" "$JOURNAL" 2>/dev/null && grep -qF "$module_line" "$JOURNAL" &&
    grep -qF "$apps_line" "$JOURNAL"; then
    started=1
    break
  fi
  sleep 0.1
done
show_run() {
  cat "$STAGE/client.out"
  cat "$JOURNAL" 2>/dev/null || true
}
[ "$started" = 1 ] || { show_run; fail "the installed client did not show its sign-in window and load its audio module and apps"; }
# A bus address is set, so the data-protection key's look-up loaded the session bus module.
if grep -qF "session bus module" "$JOURNAL" "$STAGE/client.out"; then
  show_run
  fail "the installed client did not load its session bus module"
fi
if grep -qF "DPI probe not started" "$JOURNAL"; then
  show_run
  fail "the installed client did not find its pixel-ratio probe"
fi
kill -TERM "$CLIENT_PID"
status=0
wait "$CLIENT_PID" || status=$?
CLIENT_PID=
[ "$status" = 0 ] || { show_run; fail "the installed client ended with $status on SIGTERM"; }

# The Debian package: cpack lays out the same files and runs dpkg-shlibdeps.
rm -f "$BUILD_DIR"/vantory-client_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >"$STAGE/cpack.log" 2>&1) || { cat "$STAGE/cpack.log"; fail "cpack failed"; }
deb=$(ls "$BUILD_DIR"/vantory-client_*.deb)
version=$(sed -n 's/^version="\(.*\)"$/\1/p' resources/version/VTRYC_VERSION)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the client's ($version)"
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort)
diff <(echo "$expected" | LC_ALL=C sort) <(echo "$packaged") || fail "the package's files differ from the staged ones"
depends=$(dpkg-deb -f "$deb" Depends)
for need in 'libc6 (>=' 'libqt5widgets5 (>=' 'libqt5keychain1 (>=' libavcodec libqt5multimedia5-plugins fonts-dejavu-core; do
  grep -qF "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
echo "check-package: $(basename "$deb") checked ($(du -k "$deb" | cut -f1) KiB)"
