# Helpers shared by every folder of the project.
#
#   vantory_library(<folder> [EXCLUDE <regex>] [DEPS <targets>...])
#       One static library "vantory_<folder>" from every .cpp/.h/.qrc/.ui below the folder
#       (globbed, so adding a file needs no CMake edit). Files named main.cpp are left out
#       (program entries belong to executables). A folder without sources yields an
#       INTERFACE library so that dependents can already name it.
#   vantory_test(<name> SOURCES <files> [DEPS <targets>] [LABELS <labels>] [ENV <k=v>...]
#                [NO_SUPPORT])
#       One Qt Test executable registered with CTest, run under the offscreen platform, linked
#       with the shared test support (tests/common) unless NO_SUPPORT.
#   vantory_fuzz_target(<name> SOURCES <files> [DEPS <targets>])
#       One libFuzzer program in <build>/fuzz/ (only with -DVANTORY_FUZZ=ON and clang), part of
#       the target vantory_fuzz_targets.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR makes paths relative, so a clone in another folder still hits the cache;
  # the sloppiness settings let ccache serve translation units built with a precompiled header.
  set(_ccache_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache_launcher} CACHE STRING "" FORCE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher} CACHE STRING "" FORCE)
endif()

set(VANTORY_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-declarations)

if(VANTORY_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# AddressSanitizer + UndefinedBehaviorSanitizer: every report ends the program. The fuzz build
# is such a build too, so that one build folder serves the sanitizer run of the tests and the
# fuzz programs; its libraries also carry libFuzzer's coverage instrumentation, and only the
# fuzz programs link libFuzzer itself.
if(VANTORY_ASAN OR VANTORY_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VANTORY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VANTORY_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_custom_target(vantory_fuzz_targets)
endif()

add_library(vantory_all INTERFACE)
set_property(GLOBAL PROPERTY VANTORY_LIBRARIES "")

# Qt and standard headers are compiled once into this object library and reused.
function(vantory_setup_pch)
  # Written only when it differs, so that configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/pch/vantory_pch.cpp" CONTENT "// precompiled header carrier\n")
  add_library(vantory_pch OBJECT "${CMAKE_BINARY_DIR}/pch/vantory_pch.cpp")
  target_link_libraries(vantory_pch PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network
                        PkgConfig::JSONCPP)
  set_target_properties(vantory_pch PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  if(VANTORY_PCH)
    target_precompile_headers(vantory_pch PRIVATE
      <algorithm> <atomic> <functional> <map> <memory> <mutex> <string> <vector> <condition_variable>
      <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
      <QtCore/QMap> <QtCore/QHash> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QTimer>
      <QtCore/QThread> <QtCore/QMutex> <QtCore/QSharedPointer> <QtCore/QPointer> <QtCore/QDebug>
      <QtCore/QFile> <QtCore/QDir>
      <QtGui/QPixmap> <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QLabel>
      <json/json.h>)
  endif()
endfunction()

function(_vantory_apply_common target)
  target_compile_options(${target} PRIVATE ${VANTORY_WARNINGS})
  if(VANTORY_PCH AND TARGET vantory_pch)
    # The shared header needs the include paths of what it precompiles.
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network PkgConfig::JSONCPP)
    else()
      target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network PkgConfig::JSONCPP)
    endif()
    target_precompile_headers(${target} REUSE_FROM vantory_pch)
  endif()
endfunction()

function(vantory_library folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  set(target vantory_${folder})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc" "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    _vantory_apply_common(${target})
    if(VANTORY_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(Vantory::${folder} ALIAS ${target})
  target_link_libraries(vantory_all INTERFACE ${target})
  set_property(GLOBAL APPEND PROPERTY VANTORY_LIBRARIES ${target})
endfunction()

function(vantory_test name)
  cmake_parse_arguments(ARG "NO_SUPPORT" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt5::Test)
  if(NOT ARG_NO_SUPPORT)
    target_link_libraries(${name} PRIVATE vantory_testsupport)
  endif()
  _vantory_apply_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VANTORY_SOURCE_DIR=${CMAKE_SOURCE_DIR};VANTORY_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()

function(vantory_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE ${VANTORY_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  add_dependencies(vantory_fuzz_targets ${name})
endfunction()

# The tests that the AddressSanitizer run of scripts/test.sh covers (label "asan"): those of the
# readers of outside input (server replies, push messages, shared memory, relay and LAN packets,
# skin files), of the media pipeline and of the signal helpers. Each entry is a regular
# expression for whole test names.
set(VANTORY_ASAN_TESTS
    "media_tst_.*"
    core_tst_VTRYJson core_tst_VTRYJsonValidator core_tst_ShmStreamFifo
    core_tst_JournalSharedConfig core_tst_JsonQtModel
    webapi_tst_WebApiWire webapi_tst_WebApiWorker webapi_tst_PushChannel webapi_tst_ListStore
    webapi_tst_CompoundRequest
    storeutil_tst_MediaInfoUtils store_tst_SessionData store_tst_GblStoreUtils store_tst_StoreRecords store_tst_FeatureStores
    login_tst_FHOSTPacket login_tst_RelayFrames
    skin_tst_Skin platform_tst_SharedSegment widget_tst_SignalHelpers)

# Every tests/<folder>/tst_*.cpp becomes one test executable linked with the library of
# <folder> (and what it depends on). Extra sources a test needs go in tests/<folder>/<name>/.
# With VANTORY_FUZZ every tests/<folder>/fuzz/fuzz_<Name>.cpp becomes the fuzz program
# fuzz_<Name>, linked the same way; its seed inputs live in tests/<folder>/fuzz/corpus/<Name>/.
function(vantory_discover_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  # The shared test support (tests/common) sits at the core layer: tests of lower folders do
  # without it, so that they link only their own layer and below.
  set(support)
  list(FIND VANTORY_SOURCE_DIRS ${folder} rank)
  list(FIND VANTORY_SOURCE_DIRS core support_rank)
  if(rank GREATER_EQUAL 0 AND rank LESS support_rank)
    set(support NO_SUPPORT)
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(base "${src}" NAME_WE)
    set(extra)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${base}")
      file(GLOB_RECURSE extra CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${base}/*.cpp"
           "${CMAKE_CURRENT_SOURCE_DIR}/${base}/*.h" "${CMAKE_CURRENT_SOURCE_DIR}/${base}/*.qrc")
    endif()
    set(labels ${folder})
    # Concurrency tests (file name ending in "Concurrency") also run in the ThreadSanitizer build.
    if(base MATCHES "Concurrency$")
      list(APPEND labels tsan)
    endif()
    foreach(pattern IN LISTS VANTORY_ASAN_TESTS)
      if("${folder}_${base}" MATCHES "^(${pattern})$")
        list(APPEND labels asan)
        break()
      endif()
    endforeach()
    vantory_test(${folder}_${base} SOURCES "${src}" ${extra} DEPS vantory_${folder} ${ARGN}
                 LABELS ${labels} ${support})
  endforeach()
  if(VANTORY_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_*.cpp")
    foreach(src IN LISTS fuzzers)
      get_filename_component(base "${src}" NAME_WE)
      vantory_fuzz_target(${base} SOURCES "${src}" DEPS vantory_${folder} Qt5::Core)
    endforeach()
  endif()
endfunction()
