# Installation and the Debian package of the client.
#
#   cmake --build build --target vantory_package_files   (only what the package holds)
#   cmake --install build --prefix /usr --strip     (DESTDIR=<folder> installs into a staging folder)
#   cd build && cpack -G DEB                         (build/vantory-client_<version>_amd64.deb)
#
# Installed: the client program in bin/, with its private folder lib/vantory/ (the pixel-ratio
# probe the client runs at start-up, the audio device's module it loads once the sign-in window
# is up and the camera rule engine's module it loads with the first camera editor; the program's
# run path "$ORIGIN/../lib/vantory" finds the modules), the desktop entry, the
# hicolor icons and the AppStream metainfo. Images, skins, style sheets and texts are compiled
# into the program. The galleries, tests and benchmarks have no install rules and stay out.
# scripts/check-package.sh checks the result.

# The desktop entry's and the metainfo's id; the client names its windows' desktop entry with it.
set(VANTORY_APP_ID com.borvath.VantoryClient)
set(VANTORY_PRIVATE_DIR lib/vantory)

# The client's full version ("1.2.8-0981"): the package's version and the metainfo's release.
file(STRINGS "${CMAKE_SOURCE_DIR}/resources/version/VTRYC_VERSION" _vantory_version_line REGEX "^version=")
string(REGEX REPLACE "^version=\"([0-9.]+)-([0-9]+)\".*$" "\\1;\\2" _vantory_version "${_vantory_version_line}")
list(GET _vantory_version 0 VANTORY_PACKAGE_VERSION)
list(GET _vantory_version 1 VANTORY_PACKAGE_BUILD)
set(VANTORY_FULL_VERSION "${VANTORY_PACKAGE_VERSION}-${VANTORY_PACKAGE_BUILD}")
# The day that version was made: change it together with resources/version/VTRYC_VERSION.
set(VANTORY_RELEASE_DATE 2026-12-16)

set_target_properties(vantory-client PROPERTIES INSTALL_RPATH "$ORIGIN/../${VANTORY_PRIVATE_DIR}")
target_compile_definitions(vantory_shell PRIVATE "VANTORY_APP_ID=\"${VANTORY_APP_ID}\"")
install(TARGETS vantory-client RUNTIME DESTINATION bin)
install(TARGETS dpitest RUNTIME DESTINATION ${VANTORY_PRIVATE_DIR})
if(VANTORY_SHARED_LIBS)
  install(TARGETS vantory_platform_sessionbus vantory_media_audioqt vantory_apps_camrules vantory_apps_gmaillogin vantory_apps_helpview vantory_apps_homemodemap vantory_apps_module LIBRARY DESTINATION ${VANTORY_PRIVATE_DIR})
endif()

# What the package holds, built alone (no test, benchmark or gallery):
#   cmake --build build --target vantory_package_files
add_custom_target(vantory_package_files)
add_dependencies(vantory_package_files vantory-client dpitest)
if(VANTORY_SHARED_LIBS)
  add_dependencies(vantory_package_files vantory_platform_sessionbus vantory_media_audioqt vantory_apps_camrules
                   vantory_apps_gmaillogin vantory_apps_helpview vantory_apps_homemodemap vantory_apps_module)
endif()

set(_vantory_desktop "${CMAKE_SOURCE_DIR}/resources/desktop")
install(FILES "${_vantory_desktop}/${VANTORY_APP_ID}.desktop" DESTINATION share/applications)
foreach(size 48x48 256x256)
  install(FILES "${_vantory_desktop}/icons/${size}/${VANTORY_APP_ID}.png"
          DESTINATION share/icons/hicolor/${size}/apps)
endforeach()
install(FILES "${_vantory_desktop}/icons/scalable/${VANTORY_APP_ID}.svg" DESTINATION share/icons/hicolor/scalable/apps)
configure_file("${_vantory_desktop}/${VANTORY_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/desktop/${VANTORY_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/desktop/${VANTORY_APP_ID}.metainfo.xml" DESTINATION share/metainfo)

# --- the Debian package -------------------------------------------------------------------------
# Its dependencies are those dpkg-shlibdeps reads from the installed program and module, and the
# libraries and plug-ins the client loads by name at run time, which no linker records: FFmpeg
# (media/FfmpegLib, by the major versions of the headers built against), UDT and libcurl (the
# relay client), XTest (the joystick's pointer), Qt Multimedia's sound back-ends and Qt's SVG
# images, and the font that stands in for the product font.
set(_vantory_runtime_depends)
foreach(lib avcodec avformat avutil swscale swresample)
  string(REGEX MATCH "^[0-9]+" _major "${FFMPEG_lib${lib}_VERSION}")
  list(APPEND _vantory_runtime_depends "lib${lib}${_major}")
endforeach()
list(APPEND _vantory_runtime_depends libudt0 libcurl4 libxtst6 libqt5multimedia5-plugins libqt5svg5 fonts-dejavu-core)
list(JOIN _vantory_runtime_depends ", " _vantory_runtime_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantory-client)
set(CPACK_PACKAGE_VENDOR Borvath)
set(CPACK_PACKAGE_VERSION "${VANTORY_PACKAGE_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client of Vantory network video recording servers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VANTORY_PACKAGE_BUILD}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantory client developers <vantory-client@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_vantory_runtime_depends}")
# The desktop's Secret Service keeps the key of stored passwords; without one a 0600 key file does.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
# The long description under the summary line (cpack indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "An operator signs in to a recording server, or to a central-management host\nover several, watches live cameras in layouts, plays back, searches and\nexports recordings, and administers the servers.")
include(CPack)
