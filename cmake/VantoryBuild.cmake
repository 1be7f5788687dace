# Helpers shared by every folder of the project.
#
#   vantory_library(<folder> [EXCLUDE <regex>] [DEPS <targets>...])
#       One library "vantory_<folder>" from every .cpp/.h/.qrc/.ui below the folder (globbed, so
#       adding a file needs no CMake edit): shared with VANTORY_SHARED_LIBS (the default), else
#       static. Files named main.cpp are left out (program entries belong to executables). A
#       folder without sources yields an INTERFACE library so that dependents can already name it.
#   vantory_program(<target>)
#       Warnings and the shared precompiled header for a program (client, gallery, benchmark).
#   vantory_gallery(<target>)
#       A layer's gallery: a program whose sections compile twelve at a time as one source.
#   vantory_test(<name> SOURCES <files> [DEPS <targets>] [LABELS <labels>] [ENV <k=v>...]
#                [NO_SUPPORT])
#       One Qt Test executable registered with CTest, run under the offscreen platform, linked
#       with the shared test support (tests/common) unless NO_SUPPORT.
#   vantory_test_links(<test> <targets>...)
#       Libraries one test of vantory_discover_tests links beyond its folder's (said before it).
#   vantory_fuzz_target(<name> SOURCES <files> [DEPS <targets>])
#       One libFuzzer program in <build>/fuzz/ (only with -DVANTORY_FUZZ=ON and clang), part of
#       the target vantory_fuzz_targets.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR makes paths relative, so a clone in another folder still hits the cache;
  # the sloppiness settings let ccache serve translation units built with a precompiled header,
  # and such a unit's key holds the checksum of the header's sources (cmake/pch-compile.sh,
  # which makes the precompiled headers without ccache) in place of the header's own bytes.
  set(_ccache_launcher ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      CCACHE_PCH_EXTSUM=1
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_ccache_launcher} CACHE STRING "" FORCE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher} CACHE STRING "" FORCE)
endif()

set(VANTORY_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-declarations)

# Debug information: line tables (-g1) by default. They are all that backtraces, sanitizer and
# crash reports need, and full -g made every object several times larger and every link slower.
# -DVANTORY_DEBUG_INFO=-g brings full information back for a debugging session.
set(VANTORY_DEBUG_INFO "-g1" CACHE STRING "Debug information flag of RelWithDebInfo builds (-g1 or -g)")
# The sanitizer builds optimize with -O1, as the sanitizers advise: their reports are as complete,
# and instrumented code compiles a quarter faster than at -O2.
# VANTORY_OPT sets the level of the libraries and programs instead. CI's plain build takes -O1:
# it is made to be tested, not measured or shipped, and GCC compiled the libraries with a quarter
# less CPU so (a cold build of the fourteen layers: 1,249 s at -O2, 959 s at -O1).
# The benchmarks measure the client as it is shipped, at -O2, and refuse another level.
set(VANTORY_OPT "" CACHE STRING "Optimization flag of the libraries and programs (empty: -O2, -O1 in a sanitizer build)")
set(_vantory_opt -O2)
if(VANTORY_TSAN OR VANTORY_ASAN OR VANTORY_FUZZ)
  set(_vantory_opt -O1)
endif()
if(NOT VANTORY_OPT STREQUAL "")
  set(_vantory_opt ${VANTORY_OPT})
endif()
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${_vantory_opt} ${VANTORY_DEBUG_INFO} -DNDEBUG")
endforeach()

# Linker: mold, else lld, else the default one. A link of a test program against the layers'
# shared libraries then takes a fraction of a second.
find_program(VANTORY_MOLD mold)
find_program(VANTORY_LLD ld.lld)
if(VANTORY_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(VANTORY_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Whether the GNU linker packs relative relocations into a table the C library here loads (binutils
# 2.38 and glibc 2.36 on): a program linked so is built and run once.
set(_vantory_relr_dir "${CMAKE_BINARY_DIR}/CMakeFiles/vantory-relr")
file(WRITE "${_vantory_relr_dir}/relr.c" "static int v; int *p = &v; int main(void) { return *p; }\n")
try_run(_vantory_relr_ran _vantory_relr_built "${_vantory_relr_dir}/build" "${_vantory_relr_dir}/relr.c"
        LINK_OPTIONS -fuse-ld=bfd -pie -Wl,-z,pack-relative-relocs
        COMPILE_DEFINITIONS -fPIE)
if(_vantory_relr_built AND _vantory_relr_ran EQUAL 0)
  set(VANTORY_PACKED_RELOCS ON)
else()
  set(VANTORY_PACKED_RELOCS OFF)
endif()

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
# The window layers' libraries leave out two of those checks: null (a member reached through a
# null pointer), which there shows as the crash that follows anyway (the fuzz programs and the
# sanitizer run count a crash as a failure), and alignment, which x86 does not need and which
# the window code, reading no packed data, has no cause to break. Checked at every member
# access, the two took a fifth of those layers' compile in this build (an apps batch 18.5 s of
# CPU against 14.3, a widget one 8.1 against 6.2), the largest part of its work. Every other check
# (overflow, shifts, bounds, enums, the dynamic type of a call or cast: what the sanitizer build
# found in those layers) stays, and the lower layers, which read the media and the replies, keep
# both.
set(_vantory_window_sanitizer_options)
if(VANTORY_ASAN OR VANTORY_FUZZ)
  set(_vantory_window_sanitizer_options -fno-sanitize=null,alignment)
endif()
if(VANTORY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VANTORY_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # The list's digest goes into the flags: neither the build tool nor the compiler cache reads the
  # list itself, and an edit of it must rebuild everything.
  set(ignore_list "${CMAKE_CURRENT_LIST_DIR}/FuzzCoverageIgnore.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ignore_list}")
  file(SHA1 "${ignore_list}" ignore_digest)
  string(SUBSTRING "${ignore_digest}" 0 12 ignore_digest)
  add_compile_options(-fsanitize=fuzzer-no-link "-fsanitize-coverage-ignorelist=${ignore_list}"
                      -DVANTORY_FUZZ_IGNORE_LIST=${ignore_digest})
  add_custom_target(vantory_fuzz_targets)
endif()

add_library(vantory_all INTERFACE)
set_property(GLOBAL PROPERTY VANTORY_LIBRARIES "")

# Test programs compile their own code without optimization: it runs once and briefly, and
# optimizing large test functions (Qt Test's data tables) cost more than half of each compile. The
# libraries they test keep the build type's optimization. Empty (the default): -O0. GCC's -Og
# cost 12-21 % more than -O0 for a batch of tests (13.5 against 11.9 s of CPU for the player's
# first, 50.1 against 39.7 for a batch of window tests, each with its precompiled header made
# at the same level); clang's -Og is its -O1, and in a sanitizer build there its instrumented
# optimizer took two thirds of a test's compile (a test source: 7.6 s of CPU at -O0, 14.7 s at
# -Og). The sanitizers see as much in unoptimized code.
set(VANTORY_TEST_OPT "" CACHE STRING "Optimization flag of the test programs' own sources (empty: chosen by the build)")
if(VANTORY_TEST_OPT STREQUAL "")
  set(VANTORY_TEST_OPT -O0)
endif()

# The window layers of a sanitizer build compile without optimization: instrumented, the
# optimizer took two thirds of their compile (an apps batch: 28 s of CPU at -O1, 9 s at -O0), and
# what runs of them there (the sanitizer run's tests, the fuzz programs' readers, the few
# concurrency tests that link them) runs briefly. In the AddressSanitizer build so do the layers
# below them but the player's: their -O1 compile took 265 s of CPU in that build, 97 at -O0
# (the store's first batch 58 against 17 s, the media layer's 106 against 37), and the sanitizer
# run's tests took as long (566 s of CPU against 578), the fuzz stage's fixed number of inputs 2 %
# longer. The player's picture analysis runs whole frames through pixel loops: at -O0 its three
# detector tests took 144 s longer (the tally counter's 32 against 119 s), more than its compile
# saved, so the player keeps -O1 there. The thread-checking build keeps -O1 below the window
# layers: its concurrency tests run their threads for long.
# VANTORY_WINDOWS_O0 compiles the window layers at -O0 in any build: CI's plain build takes it, as
# its tests spend their time in Qt's own code (styles, layouts, painting) and in waiting.
option(VANTORY_WINDOWS_O0 "Compile the window layers (widget, desktop, login, apps, shell) without optimization" OFF)
set(_vantory_light_dirs)
if(((VANTORY_ASAN OR VANTORY_FUZZ) AND CMAKE_CXX_COMPILER_ID MATCHES "Clang") OR VANTORY_TSAN OR VANTORY_WINDOWS_O0)
  set(_vantory_light_dirs widget desktop login apps shell)
endif()
if((VANTORY_ASAN OR VANTORY_FUZZ) AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND _vantory_light_dirs platform core strings skin webapi store storeutil media)
endif()

# Qt and standard headers are compiled once into an object library and reused: vantory_pch for
# the libraries and programs, vantory_test_pch (the same headers and Qt Test, compiled with the
# tests' flags) for the test programs, vantory_light_pch (without optimization) for the window
# layers above.
function(_vantory_add_pch target)
  cmake_parse_arguments(ARG "" "" "LINK;HEADERS;OPTIONS" ${ARGN})
  # Written only when it differs, so that configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/pch/${target}.cpp" CONTENT "// precompiled header carrier\n")
  add_library(${target} OBJECT "${CMAKE_BINARY_DIR}/pch/${target}.cpp")
  target_link_libraries(${target} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network
                        PkgConfig::JSONCPP ${ARG_LINK})
  target_compile_options(${target} PRIVATE ${ARG_OPTIONS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES
      CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/pch-compile.sh;${CMAKE_SOURCE_DIR}")
  endif()
  if(VANTORY_PCH)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <atomic> <functional> <map> <memory> <mutex> <string> <vector> <condition_variable>
      <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QList>
      <QtCore/QMap> <QtCore/QHash> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QTimer>
      <QtCore/QThread> <QtCore/QMutex> <QtCore/QSharedPointer> <QtCore/QPointer> <QtCore/QDebug>
      <QtCore/QFile> <QtCore/QDir>
      <QtGui/QPixmap> <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QLabel>
      <json/json.h> ${ARG_HEADERS})
  endif()
endfunction()

function(vantory_setup_pch)
  _vantory_add_pch(vantory_pch)
  if(VANTORY_TESTS)
    # TestEntry.h defines Qt Test's main macros again (tests/main/TestEntry.h says why).
    _vantory_add_pch(vantory_test_pch LINK Qt5::Test
                     HEADERS <QtTest/QtTest> "${CMAKE_SOURCE_DIR}/tests/main/TestEntry.h"
                     OPTIONS ${VANTORY_TEST_OPT})
  endif()
  if(_vantory_light_dirs)
    _vantory_add_pch(vantory_light_pch OPTIONS -O0)
  endif()
endfunction()

#   _vantory_apply_common(<target> [TEST | LIGHT])
# Warnings and the shared precompiled header; TEST: a test program's flags and header; LIGHT: a
# window layer's library in a sanitizer build (see _vantory_light_dirs).
function(_vantory_apply_common target)
  cmake_parse_arguments(ARG "TEST;LIGHT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${VANTORY_WARNINGS})
  set(pch vantory_pch)
  if(ARG_TEST)
    target_compile_options(${target} PRIVATE ${VANTORY_TEST_OPT})
    set(pch vantory_test_pch)
    if(NOT VANTORY_PCH)
      target_compile_options(${target} PRIVATE -include "${CMAKE_SOURCE_DIR}/tests/main/TestEntry.h")
    endif()
  elseif(ARG_LIGHT)
    target_compile_options(${target} PRIVATE -O0)
    set(pch vantory_light_pch)
  endif()
  if(VANTORY_PCH AND TARGET ${pch})
    # The shared header needs the include paths of what it precompiles.
    get_target_property(_type ${target} TYPE)
    if(_type MATCHES "^(STATIC|SHARED)_LIBRARY$")
      target_link_libraries(${target} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network PkgConfig::JSONCPP)
    else()
      target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network PkgConfig::JSONCPP)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
  # Automoc's collection unit: the code moc writes (meta-object tables, signal bodies that hand
  # their arguments to Qt, the switch that calls a slot) gains nothing from the optimizer, which
  # took more than half of its compile. It compiles without, and without the precompiled header
  # made at the build's optimization, which its one source (parsing Qt's headers once) barely
  # needs: the apps layer's took 62 s of CPU at -O2 with the header, 27 s so. A program's holds
  # nothing or the moc files of a few helpers.
  get_target_property(_bindir ${target} BINARY_DIR)
  set_source_files_properties("${_bindir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
                              PROPERTIES COMPILE_OPTIONS -O0 SKIP_PRECOMPILE_HEADERS ON)
endfunction()

#   vantory_support_library(<target>)
# A test support library (the simulator launcher, fixtures, clip makers): the libraries' warnings
# and precompiled header, and their unity batches. Compiled one source at a time without the
# header, the seven took about 200 s of CPU in the plain and the AddressSanitizer build (the
# thread-checking build makes five of them); its 23 sources made the media one the largest.
# Built so, the seven take 32 s (the plain build at -O1).
function(vantory_support_library target)
  _vantory_apply_common(${target})
  if(VANTORY_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
  endif()
endfunction()

#   _vantory_automoc_if_needed(<target>)
# Automoc (and autouic) for a program only when one of its sources (not counting those with a moc
# rule of their own) declares a meta-object (or includes a generated form). Their step per
# program (a cmake process, then a compile of the collection unit) cost more than half a second
# even where there was nothing to do, in some 360 programs of a build.
function(_vantory_automoc_if_needed target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(moc OFF)
  set(uic OFF)
  foreach(src IN LISTS srcs)
    if(src MATCHES "\\.ui$")
      set(uic ON)
    endif()
    if(NOT src MATCHES "\\.(h|cpp)$" OR src MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    if(NOT EXISTS "${src}")
      continue()
    endif()
    get_source_file_property(skip "${src}" TARGET_DIRECTORY ${target} SKIP_AUTOMOC)
    if(NOT skip)
      file(STRINGS "${src}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(meta)
        set(moc ON)
      endif()
    endif()
    file(STRINGS "${src}" form REGEX "#include [<\"]ui_" LIMIT_COUNT 1)
    if(form)
      set(uic ON)
    endif()
  endforeach()
  if(NOT moc)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
  if(NOT uic)
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
  endif()
endfunction()

# Warnings and the shared precompiled header for a program of the project (the client, the
# galleries, the benchmarks).
function(vantory_program target)
  _vantory_apply_common(${target})
  _vantory_automoc_if_needed(${target})
endfunction()

# A gallery's sections are small sources that each parse the headers of the windows they show;
# compiled twelve at a time (a unity build, as the libraries are), the apps gallery's 82 sources
# took 59 s of CPU in place of 148. Each section registers itself under a name of its own, and the
# gallery shows them sorted by name, so the grouping changes nothing it shows.
#   vantory_gallery_program(<target> <sources>...)
# A gallery's program; with -DVANTORY_GALLERIES=CHECK (CI's build, where nothing runs them) its
# sources are only checked for errors, as the benchmarks' are: an object library compiled with
# -fsyntax-only, which makes no code and links nothing.
function(vantory_gallery_program target)
  if(VANTORY_GALLERIES STREQUAL "CHECK")
    add_library(${target} OBJECT ${ARGN})
    target_compile_options(${target} PRIVATE -fsyntax-only)
  else()
    add_executable(${target} ${ARGN})
  endif()
endfunction()

function(vantory_gallery target)
  vantory_program(${target})
  if(VANTORY_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

#   vantory_module_imports(<module>)
# A shared module that the client loads at run time (the audio device's, the camera rule
# engine's) takes the layers' symbols from the program that loads it: the layer's own library in
# the tests, the self-contained client's copy in the client (a library of its own loaded beside
# that copy would make a second set of the layer's singletons). This lists what the module takes,
# as a linker's dynamic list, for vantory_self_contained.
#   vantory_module_imports(<module> [SHARED_DATA])
# With SHARED_DATA the list also names the data the module defines weakly (the static variables
# of inline functions and templates, their guards): where the program has them too, the module
# takes the program's, so that no second copy of such a variable exists.
function(vantory_module_imports module)
  cmake_parse_arguments(ARG "SHARED_DATA" "" "" ${ARGN})
  set(list "${CMAKE_BINARY_DIR}/modules/${module}-imports.list")
  add_custom_command(OUTPUT "${list}"
                     COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${module}> -DNM=${CMAKE_NM}
                             -DSHARED_DATA=${ARG_SHARED_DATA}
                             -DOUT=${list} -P "${CMAKE_SOURCE_DIR}/cmake/ImportList.cmake"
                     DEPENDS ${module} "${CMAKE_SOURCE_DIR}/cmake/ImportList.cmake"
                             "${CMAKE_SOURCE_DIR}/cmake/NmSymbols.cmake" VERBATIM)
  add_custom_target(${module}_imports DEPENDS "${list}")
  set_property(GLOBAL APPEND PROPERTY VANTORY_MODULE_IMPORTS "${module}")
endfunction()

#   vantory_self_contained(<program> [APPS_MODULE])
# With one shared library per layer, links the objects of every layer into the program itself,
# which then needs none of the layers' libraries (they are dropped as unneeded): its start-up
# maps and relocates one file instead of fifteen, and the calls between layers bind at link time
# (about a third of the client's start-up in the dynamic loader). The program exports the symbols
# the modules it loads at run time take from it (vantory_module_imports), and no others. It links
# the layers as before, for their include paths and external libraries.
# With APPS_MODULE the apps layer, and the media and player layers below it, are left out: the
# program maps them as one module once its sign-in window is up (shell/AppsModule), and its
# start-up relocates and initialises none of them (more than half of the program's relocations).
function(vantory_self_contained target)
  cmake_parse_arguments(ARG "APPS_MODULE" "" "" ${ARGN})
  if(NOT VANTORY_SHARED_LIBS)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY VANTORY_LIBRARIES)
  foreach(lib IN LISTS libs)
    get_target_property(_type ${lib} TYPE)
    if(ARG_APPS_MODULE AND lib MATCHES "^vantory_(media|player|apps)$")
      add_dependencies(${target} vantory_apps_module)
    elseif(_type STREQUAL "SHARED_LIBRARY")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  if(NOT ARG_APPS_MODULE)
    # The shell finds the apps' table in the process (shell/AppsModule).
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=VantoryAppsEntry")
  endif()
  # Objects a layer makes without compiling them (the embedded images).
  get_property(extra GLOBAL PROPERTY VANTORY_EXTRA_OBJECTS)
  if(extra)
    set_source_files_properties(${extra} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    target_sources(${target} PRIVATE ${extra})
  endif()
  target_link_options(${target} PRIVATE "LINKER:--as-needed")
  # The program's libraries in the order a program of Qt Widgets alone has them: Qt Widgets, Gui,
  # Core and the C++ library first, the others (JSON, X11, Qt WebSockets and Network) after them.
  # The dynamic loader looks a symbol up through the libraries in that order, and most of the
  # start's look-ups (the program's own and those of every library it loads) find Qt Core's and
  # the C++ library's: in the order of the layers' dependencies, four libraries stood before Qt
  # Core. The client's side of bench_StartUp, started by turns with the program linked so, 500
  # times each, reached its first static constructor 0.06 ms sooner (6.08 against 6.15 ms);
  # linked with the layers alone (a constructor that ends the process), 0.1 ms (4.71 against 4.82).
  # The sanitizer builds keep the order their compiler gives: a sanitizer's run-time library
  # shared with the program must come before every other.
  if(NOT (VANTORY_ASAN OR VANTORY_TSAN OR VANTORY_FUZZ))
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed"
                        "$<TARGET_FILE:Qt5::Widgets>" "$<TARGET_FILE:Qt5::Gui>" "$<TARGET_FILE:Qt5::Core>" -lstdc++
                        "LINKER:--pop-state")
  endif()
  if(VANTORY_PACKED_RELOCS)
    # Half of the program's 100,000 relocations are of its own addresses (vtables, tables of
    # pointers). Packed (DT_RELR) they are a bitmap of a few kilobytes, where one 24-byte record
    # each is a megabyte the dynamic loader reads and walks at every start (a million instructions
    # before main). mold 1.10 packs them without the C library's version mark for it, which the
    # loader refuses, so the GNU linker links these programs. Its own layout keeps the static
    # constructors (and main, .text.startup) and the cold paths (.text.unlikely) apart from the
    # rest of the code.
    target_link_options(${target} PRIVATE -fuse-ld=bfd "LINKER:-z,pack-relative-relocs")
  else()
    # The compiler puts each object's static constructors (and main) in .text.startup and its
    # cold paths in .text.unlikely; mold otherwise lays them beside the rest of their object's
    # code, so that the constructors run before main touched some fifty pages spread over the
    # program's 12 MB of code, a page fault each. Kept apart they lie together on a few pages,
    # and cold code no longer sits between hot code.
    target_link_options(${target} PRIVATE "LINKER:-z,keep-text-section-prefix")
  endif()
  get_property(modules GLOBAL PROPERTY VANTORY_MODULE_IMPORTS)
  foreach(module IN LISTS modules)
    set(list "${CMAKE_BINARY_DIR}/modules/${module}-imports.list")
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${list}")
    add_dependencies(${target} ${module}_imports)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list}")
  endforeach()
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
    if(VANTORY_SHARED_LIBS)
      add_library(${target} SHARED ${srcs})
      # No "<target>_EXPORTS" macro: every symbol is visible anyway, and a macro of its own per
      # library would differ from the shared precompiled header's definitions.
      set_target_properties(${target} PROPERTIES DEFINE_SYMBOL ""
                            LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
      # A library's calls of its own functions bind inside it at link time, not through the
      # dynamic loader's symbol search at every start (most of the start-up's relocation work;
      # Qt's own libraries are linked the same way). Functions are not interposed across the
      # client's libraries, and their executables are position independent, so a function's
      # address is the same wherever it is taken.
      target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
    else()
      add_library(${target} STATIC ${srcs})
    endif()
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(folder IN_LIST _vantory_light_dirs)
      _vantory_apply_common(${target} LIGHT)
    else()
      _vantory_apply_common(${target})
    endif()
    if(folder MATCHES "^(widget|desktop|login|apps|shell)$")
      target_compile_options(${target} PRIVATE ${_vantory_window_sanitizer_options})
    endif()
    # 24 sources a compile: each compile parses the project's headers its sources include once,
    # and two batches of twelve joined took 7-22 % less CPU than the two apart (an apps pair: 16.5
    # against 21.1 s), about 15 % of the libraries' compile in each build, at 0.57 GB a compile.
    # File-scope names that two sources of a batch declare alike clash and fail its compile: such
    # a source qualifies its use of the name.
    if(VANTORY_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)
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

# Predefined macros of the compiler, read by moc before every test source (as automoc does).
function(_vantory_moc_predefs out)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dM -E -x c++ -std=c++17 /dev/null
                  OUTPUT_VARIABLE predefs RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} -dM -E failed")
  endif()
  file(CONFIGURE OUTPUT "${out}" CONTENT "${predefs}")
endfunction()

#   _vantory_test_moc(<target> <source>)
# The test's own source is run through moc by a rule of its own instead of automoc, whose step
# per program (a cmake process and a moc that reads every header the test includes) cost more than
# compiling most tests. This moc reads the project's headers (so that it sees the project's meta
# types, as automoc's does) and Qt's global headers, but not Qt's module headers, which hold
# nothing a test class's meta object depends on. Its output is "<source name>.moc", which the test
# includes at its end.
function(_vantory_test_moc target src)
  set(predefs "${CMAKE_BINARY_DIR}/moc/moc_predefs.h")
  if(NOT EXISTS "${predefs}")
    _vantory_moc_predefs("${predefs}")
  endif()
  list(GET Qt5Core_INCLUDE_DIRS 0 qt_root)
  get_filename_component(base "${src}" NAME_WE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
  set(out "${dir}/${base}.moc")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND Qt5::moc --include "${predefs}" -I "${qt_root}" -I "${CMAKE_SOURCE_DIR}"
            -I "${CMAKE_SOURCE_DIR}/tests"
            --include "${qt_root}/QtCore/qglobal.h"
            -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NETWORK_LIB -DQT_TESTLIB_LIB -DQT_NO_DEBUG
            --output-dep-file --dep-file-path "${out}.d" --dep-file-rule-name "${out}"
            "${src}" -o "${out}"
    DEPENDS "${src}" "${predefs}" Qt5::moc
    DEPFILE "${out}.d"
    COMMENT "moc ${base}.cpp"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_include_directories(${target} PRIVATE "${dir}")
  set_source_files_properties("${src}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOMOC ON)
endfunction()

#   _vantory_test_program(<target> SOURCES <files> [TESTS <test sources>] [DEPS <targets>]
#                         [NO_SUPPORT] [OWN_MAIN])
# The executable of one test, or of a batch of tests (TESTS: every test source, each moc'ed by its
# own rule; the first of SOURCES is then the only one). Unless OWN_MAIN (a source defines main
# itself), it links the one main of the test programs (tests/main/TestEntry.h).
function(_vantory_test_program target)
  cmake_parse_arguments(ARG "NO_SUPPORT;OWN_MAIN" "" "SOURCES;TESTS;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  if(NOT ARG_TESTS)
    list(GET ARG_SOURCES 0 ARG_TESTS)
  endif()
  foreach(src IN LISTS ARG_TESTS)
    _vantory_test_moc(${target} "${src}")
  endforeach()
  # Automoc runs only where helper sources come with the tests.
  list(LENGTH ARG_SOURCES source_count)
  list(LENGTH ARG_TESTS test_count)
  if(source_count EQUAL test_count)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  else()
    _vantory_automoc_if_needed(${target})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} Qt5::Test)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE vantory_testmain)
  endif()
  if(NOT ARG_NO_SUPPORT)
    target_link_libraries(${target} PRIVATE vantory_testsupport)
  endif()
  _vantory_apply_common(${target} TEST)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
endfunction()

#   _vantory_add_test(<name> PROGRAM <target> SOURCES <files> [LABELS <labels>] [ENV <k=v>...]
#                     [TIMEOUT <s>])
# The CTest test <name>, run by <target> (with the argument <name> when that program holds
# several tests). SOURCES: the test's own sources, read for what the test waits on.
function(_vantory_add_test name)
  cmake_parse_arguments(ARG "" "PROGRAM;TIMEOUT" "SOURCES;LABELS;ENV" ${ARGN})
  if(ARG_PROGRAM STREQUAL name)
    add_test(NAME ${name} COMMAND ${name})
  else()
    add_test(NAME ${name} COMMAND ${ARG_PROGRAM} ${name})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Most of a test that talks to the simulator or a peer of its own, or drives the client on a
  # private X server, is waiting (label "waits"): measured one by one, the driven runs used a
  # tenth of a processor over their run, the simulator's tests two fifths. Such a test counts as
  # one processor of ctest -j, every other test as two. scripts/test.sh runs ctest -j with two
  # per processor, so at most one busy test per processor runs, and waiting tests fill the rest
  # (on two processors a weight of three let only one busy test run at a time: 982 s for the
  # tests stage, 841 s with two). The driven runs are the longest tests and start first (their cost), so that
  # none of them is left to run alone at the end.
  set(waits FALSE)
  set(driven FALSE)
  foreach(src IN LISTS ARG_SOURCES)
    file(STRINGS "${src}" found LIMIT_COUNT 1 REGEX "XvfbDisplay|RunClientSession|vantory-client")
    if(found)
      set(driven TRUE)
    endif()
    file(STRINGS "${src}" found LIMIT_COUNT 1
         REGEX "SimServer|WebApiSim|SimSignIn|RawServer|RtspCamera|FuzzPeer|HttpFiles|UpdateService|PulseServer")
    if(found OR driven)
      set(waits TRUE)
    endif()
  endforeach()
  set(processors 2)
  if(waits)
    list(APPEND ARG_LABELS waits)
    set(processors 1)
  endif()
  if(driven)
    set_tests_properties(${name} PROPERTIES COST 1000)
  endif()
  # No test reaches the user's session bus, so none reads or writes the user's keyring: a test
  # that needs a keyring starts a bus and a keyring daemon of its own. Each test keeps its
  # settings in a folder of its own (the client's settings file has one fixed name): tests that
  # run side by side never share one, and none writes the user's.
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    PROCESSORS ${processors}
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vantory-test-bus;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config;VANTORY_SOURCE_DIR=${CMAKE_SOURCE_DIR};VANTORY_BINARY_DIR=${CMAKE_BINARY_DIR};${ARG_ENV}")
endfunction()

# A source that registers its test class with the one main (tests/main/TestEntry.h): Qt Test's
# main macros, or VANTORY_TEST_MAIN with a main function of the test's own.
set(VANTORY_TEST_ENTRY_REGEX "(QTEST_(GUILESS_|APPLESS_)?MAIN|VANTORY_TEST_MAIN)\\(")

#   vantory_test_links(<test> <targets>...)
# Before its folder's vantory_discover_tests: libraries a test links beyond its folder's. A batch
# holds only tests that link the same ones, so that no test runs beside a library that another
# needs (the rule engine linked in, say, beside the module another test loads at run time).
function(vantory_test_links name)
  set_property(GLOBAL APPEND PROPERTY VANTORY_TEST_LINKS_${name} ${ARGN})
endfunction()

#   vantory_test(<name> SOURCES <files> [DEPS <targets>] [LABELS <labels>] [ENV <k=v>...]
#                [NO_SUPPORT] [TIMEOUT <s>])
# One test in a program of its own, named <name>.
function(vantory_test name)
  cmake_parse_arguments(ARG "NO_SUPPORT" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  set(options)
  if(ARG_NO_SUPPORT)
    list(APPEND options NO_SUPPORT)
  endif()
  # A test that defines main itself takes none of Qt Test's main macros.
  set(uses_entry FALSE)
  foreach(src IN LISTS ARG_SOURCES)
    file(STRINGS "${src}" found LIMIT_COUNT 1 REGEX "${VANTORY_TEST_ENTRY_REGEX}")
    if(found)
      set(uses_entry TRUE)
    endif()
  endforeach()
  if(NOT uses_entry)
    list(APPEND options OWN_MAIN)
  endif()
  _vantory_test_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} ${options})
  _vantory_add_test(${name} PROGRAM ${name} SOURCES ${ARG_SOURCES} LABELS ${ARG_LABELS}
                    ENV ${ARG_ENV} TIMEOUT ${ARG_TIMEOUT})
endfunction()

function(vantory_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  # The libraries' precompiled header (built with the same sanitizer and coverage flags). A fuzz
  # program of a window layer compiles as that layer does, without optimization (an apps one:
  # 1.7-1.8 s of CPU in place of 2.5-2.7); the others keep -O1: the inline code of the media
  # and reader headers they include runs at every input.
  list(GET ARG_SOURCES 0 _first)
  if(_first MATCHES "/tests/([^/]+)/fuzz/" AND CMAKE_MATCH_1 IN_LIST _vantory_light_dirs)
    _vantory_apply_common(${name} LIGHT)
  else()
    _vantory_apply_common(${name})
  endif()
  _vantory_automoc_if_needed(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  add_dependencies(vantory_fuzz_targets ${name})
endfunction()

set(VANTORY_TEST_BATCH 16 CACHE STRING "Tests of a folder compiled and linked together into one program (1: a program per test)")

# Tests kept out of the batches (see vantory_discover_tests), each for a reason given here.
# These declare the meta type of Json::Value, which login/ui/select/HistoryTab.h also declares: a
# batch where another source includes that header would hold both. (The desktop layer's tests
# cannot include it.)
# The shared-memory reader's test includes core/ShmStreamFifo.h, whose ES_KIND media/ESFormat.h
# declares too: no other media test may share its program. The MPEG-4 stream test replaces the
# program's operator new and delete to count allocations: in a batch its delete would free what
# another test's nothrow new (not replaced) took from the sanitizer's allocator.
set(VANTORY_UNBATCHED_TESTS apps_tst_UserApp apps_tst_RecAppExtrasSim apps_tst_DeviceEditSim
    apps_tst_CamProbesSim login_tst_LoginController media_tst_StreamFifoReader
    media_tst_Mpeg4Stream)

# The tests that the AddressSanitizer run of scripts/test.sh covers (label "asan"): those of the
# readers of outside input (server replies, push messages, shared memory, relay and LAN packets,
# skin files, fisheye lens parameters and analytics regions, camera rule texts), of the media
# pipeline and its image stages, of the signal helpers, of the source tree's drag (whose rows a
# load may delete during the drag's own loop) and of the batch add wizard (closed on each page, it
# deletes the camera editor it owns after the pages that show the editor's widgets), of the
# multi-select field (deleted while its list is open), of the environment setter (whose replaced
# arrays stay for readers that hold them), of the video's input processors (handed every event
# of the panel) and of the main dialog on small screens (children of their own on an X server,
# whose windows load no OpenGL driver). Each entry is a regular expression for whole test names.
set(VANTORY_ASAN_TESTS
    "media_tst_.*"
    core_tst_VTRYJson core_tst_VTRYJsonValidator core_tst_ShmStreamFifo
    core_tst_JournalSharedConfig core_tst_JsonQtModel
    webapi_tst_WebApiWire webapi_tst_WebApiWorker webapi_tst_PushChannel webapi_tst_ListStore
    webapi_tst_CompoundRequest webapi_tst_ReplySizeLimit desktop_tst_TaskQueueMgr
    storeutil_tst_MediaInfoUtils store_tst_SessionData store_tst_GblStoreUtils store_tst_StoreRecords store_tst_FeatureStores
    login_tst_FHOSTPacket login_tst_RelayFrames login_tst_LoginWindows
    desktop_tst_ClientSettingsUtils desktop_tst_DownloadTask desktop_tst_FileDownloader
    desktop_tst_DownloadHistoryMgr desktop_tst_FileDownloadMgr desktop_tst_RangeExportWorker
    skin_tst_Skin platform_tst_SharedSegment widget_tst_SignalHelpers
    player_tst_FisheyeDewarp player_tst_ImgAnalysis player_tst_ImgEnhance player_tst_ImgScale
    player_tst_CameraUtils player_tst_CamCapUtils player_tst_CameraParams player_tst_ShareFolderInfoSim
    player_tst_CamStatusRecords player_tst_CrvMfWorker player_tst_CamStatusMgrSim storeutil_tst_CamStatusUtils
    desktop_tst_ReSignInGuard widget_tst_SrcTreeSim widget_tst_SrcTreeDrag desktop_tst_UpdateQuerier
    apps_tst_CamInfo apps_tst_CameraSnapshotSim apps_tst_CamCapSim
    apps_tst_CamCapRecords apps_tst_CamCapSources store_tst_CameraVendorInfo apps_tst_CamProbesSim
    player_tst_MotionDetection player_tst_Tracking player_tst_TamperDetectors player_tst_ObjectDetectors
    player_tst_VirtualFence player_tst_TallyCounter
    apps_tst_RecUtils apps_tst_RecLabel store_tst_EmapData storeutil_tst_LayoutUtils player_tst_VARegionElements
    apps_tst_RecListRules apps_tst_AlertControllerSim apps_tst_AlertSettingsTable
    apps_tst_RuleEngineHost apps_tst_RuleScripts apps_tst_DpCameraSelector apps_tst_CamEditorPages
    apps_tst_JoystickController apps_tst_CamRecordPagesSim apps_tst_CamIoPortSim apps_tst_CamOptimizationTab
    apps_tst_JoystickSettingsSim apps_tst_CamEditorSaveSim apps_tst_CamBatchSim
    widget_tst_IntercomRows widget_tst_MultiSelect
    platform_tst_ProcessEnvironment player_tst_OsdProcessors shell_tst_MainDialogScreenFit)

#   _vantory_file_scope_names(<source> <marks> <probes>)
# The names a source declares at file scope (at the start of a line, as the project writes them,
# also inside an anonymous namespace): classes, aliases, macros, functions and variables. A
# heuristic that only sorts tests into batches: a clash it misses fails the batch's compile.
# Two sources clash when one's probes meet the other's marks: a name declared by both, or
# declared by one and brought in by the other's using-declaration. Using-declarations of one
# name in both do not clash.
function(_vantory_file_scope_names src marks_out probes_out)
  # Read as lines without the characters that a CMake list reads as its own (";", brackets).
  file(READ "${src}" text)
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(ids)
  set(used)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[A-Za-z_#]")
      continue()
    endif()
    if(line MATCHES "^Q_DECLARE_METATYPE\\((.*)\\)")
      # Two declarations of one type's meta type.
      string(REGEX REPLACE "[^A-Za-z0-9_]" "_" type "${CMAKE_MATCH_1}")
      list(APPEND ids "metatype_${type}")
    elseif(line MATCHES "^(class|struct|union|enum|enum class|enum struct) +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND ids ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using namespace")
      # Names it brings in are those of headers, which another source of the batch may also
      # declare: a clash the compile shows.
    elseif(line MATCHES "^using +[A-Za-z_][A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*) *$")
      list(APPEND used ${CMAKE_MATCH_1})
    elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND ids ${CMAKE_MATCH_1})
    elseif(line MATCHES "^(#define|typedef .*[ *&]) *([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND ids ${CMAKE_MATCH_2})
    elseif(line MATCHES "^[A-Za-z_][^=(]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *(\\(|=|\\[|\\{|$)")
      list(APPEND ids ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_ITEM ids namespace return const)
  set(marks)
  set(probes)
  foreach(id IN LISTS ids)
    list(APPEND marks ${id} ${id}@)
    list(APPEND probes ${id} ${id}@)
  endforeach()
  foreach(id IN LISTS used)
    list(APPEND marks ${id}@)
    list(APPEND probes ${id})
  endforeach()
  foreach(list marks probes)
    if(${list})
      list(REMOVE_DUPLICATES ${list})
    endif()
  endforeach()
  set(${marks_out} ${marks} PARENT_SCOPE)
  set(${probes_out} ${probes} PARENT_SCOPE)
endfunction()

# Every tst_*.cpp of tests/<folder>, in its root or in a family folder below it (tests/apps/camera/,
# as the layer's sources lie in apps/camera/), becomes one CTest test named <folder>_tst_<Name>,
# run in a process of its own, linked with the library of <folder> (and what it depends on). The
# family folder is not part of the name: a test keeps its name when it moves between them, and two
# tests of one name in a folder are refused.
#
# Batches: the tests of a folder are compiled VANTORY_TEST_BATCH at a time as one source (a unity
# build) and linked into one program, <folder>_tests[_<set>]_<n> in <build>/tests, whose first
# argument names the test a process runs (tests/main/TestEntry.h); each test's name stays a
# build target that builds its program. The compile of a test source was mostly the loading of
# the precompiled header, the parsing of the project's headers and the instantiation of the same
# templates, which a batch does once. A batch holds tests of the same set of builds (plain, asan,
# tsan, asan_tsan: by their labels), so that a sanitizer build that makes only its labelled tests
# makes no other test's code, and of the same extra libraries (vantory_test_links), which it links.
# The folder's CMakeLists.txt sets a test's properties by its CTest name, batched or not, and may
# add dependencies to the target of that name. A test keeps a program of its own when it has
# sources of its own (a folder tst_<Name>/ beside it), defines main itself (a test whose main does
# more than Qt Test's, a private X server or an environment before its application, passes its
# main function to VANTORY_TEST_MAIN instead), starts its own program as a child process (it reads
# applicationFilePath or argv[0]: in a batch the child would not know which test to run), or is
# listed in VANTORY_UNBATCHED_TESTS (here or in the folder's CMakeLists.txt, with why: a test whose
# program that file edits as a target). Extra sources a test needs go in the folder tst_<Name>/
# beside it.
# With VANTORY_FUZZ every tests/<folder>/fuzz/fuzz_<Name>.cpp becomes the fuzz program
# fuzz_<Name>, linked the same way (the folder's library and the test support libraries given);
# its seed inputs live in tests/<folder>/fuzz/corpus/<Name>/.
function(vantory_discover_tests folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  # In the order of their file names wherever they lie, so that the batches below are the same
  # whichever family folders hold the tests. A test's own sources (tst_<Name>/) and the fuzz
  # programs' folder hold no tests.
  set(files)
  foreach(src IN LISTS found)
    file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${src}")
    if(rel MATCHES "(^|/)(tst_[^/]*|fuzz)/")
      continue()
    endif()
    get_filename_component(file "${src}" NAME)
    if(DEFINED path_${file})
      get_filename_component(base "${src}" NAME_WE)
      message(FATAL_ERROR "Two tests named ${folder}_${base}: ${path_${file}} and ${src}")
    endif()
    set(path_${file} "${src}")
    list(APPEND files ${file})
  endforeach()
  list(SORT files)
  set(tests)
  foreach(file IN LISTS files)
    list(APPEND tests "${path_${file}}")
  endforeach()
  set(batch_sets)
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
    get_filename_component(dir "${src}" DIRECTORY)
    set(extra)
    if(IS_DIRECTORY "${dir}/${base}")
      file(GLOB_RECURSE extra CONFIGURE_DEPENDS "${dir}/${base}/*.cpp" "${dir}/${base}/*.h"
           "${dir}/${base}/*.qrc")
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
    # CI runs the tests labelled asan in the AddressSanitizer build only: with
    # VANTORY_LEAVE_OUT_ASAN_TESTS in the environment of a plain build's configuration
    # (scripts/test.sh) they are not made there a second time.
    if("asan" IN_LIST labels AND NOT "$ENV{VANTORY_LEAVE_OUT_ASAN_TESTS}" STREQUAL ""
       AND NOT (VANTORY_ASAN OR VANTORY_FUZZ OR VANTORY_TSAN))
      continue()
    endif()
    set(name ${folder}_${base})
    get_property(links GLOBAL PROPERTY VANTORY_TEST_LINKS_${name})
    if(VANTORY_TEST_BATCH GREATER 1 AND NOT extra AND NOT name IN_LIST VANTORY_UNBATCHED_TESTS)
      file(STRINGS "${src}" entry LIMIT_COUNT 1 REGEX "${VANTORY_TEST_ENTRY_REGEX}")
      file(STRINGS "${src}" child LIMIT_COUNT 1
           REGEX "applicationFilePath|arguments\\(\\)(\\.first\\(\\)|\\[0\\]|\\.at\\(0\\))|argv\\[0\\]")
      if(entry AND NOT child)
        # One batch per set of builds that make the test (see the batching note above).
        set(set plain)
        if("asan" IN_LIST labels)
          set(set asan)
        endif()
        if("tsan" IN_LIST labels AND set STREQUAL "plain")
          set(set tsan)
        elseif("tsan" IN_LIST labels)
          set(set asan_tsan)
        endif()
        # And per set of extra libraries (vantory_test_links), which the batch links.
        if(links)
          string(REGEX REPLACE "^vantory_|^PkgConfig::|^Qt5::" "" linked "${links}")
          string(REGEX REPLACE ";(vantory_|PkgConfig::|Qt5::)?" "_" linked "${linked}")
          string(REGEX REPLACE "[^A-Za-z0-9_]" "_" linked "${linked}")
          if(set STREQUAL "plain")
            set(set ${linked})
          else()
            set(set ${set}_${linked})
          endif()
          set(links_${set} ${links})
        endif()
        list(APPEND batch_sets ${set})
        list(APPEND batch_${set} ${name})
        set(labels_${name} ${labels})
        set(source_${name} ${src})
        _vantory_file_scope_names("${src}" marks_${name} probes_${name})
        continue()
      endif()
    endif()
    vantory_test(${name} SOURCES "${src}" ${extra} DEPS vantory_${folder} ${ARGN} ${links}
                 LABELS ${labels} ${support})
  endforeach()
  if(batch_sets)
    list(REMOVE_DUPLICATES batch_sets)
  endif()
  foreach(set IN LISTS batch_sets)
    set(prefix ${folder}_tests_${set})
    if(set STREQUAL "plain")
      set(prefix ${folder}_tests)
    endif()
    # First fit, in the order of the file names: a test goes into the first batch that has room
    # and none of the file-scope names it declares (a unity file joins the sources' anonymous
    # namespaces; a second "class Page" there fails to compile, a second "Parse" overload would
    # compile and be called by the wrong test).
    set(count 0)
    set(batches)
    foreach(name IN LISTS batch_${set})
      set(placed 0)
      foreach(i IN LISTS batches)
        list(LENGTH tests_${i} size)
        if(NOT size LESS VANTORY_TEST_BATCH)
          continue()
        endif()
        set(clash FALSE)
        foreach(id IN LISTS probes_${name})
          if(id IN_LIST ids_${i})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(placed ${i})
          break()
        endif()
      endforeach()
      if(placed EQUAL 0)
        math(EXPR count "${count} + 1")
        set(placed ${count})
        list(APPEND batches ${count})
        set(tests_${placed})
        set(ids_${placed})
      endif()
      list(APPEND tests_${placed} ${name})
      list(APPEND ids_${placed} ${marks_${name}})
    endforeach()
    foreach(index IN LISTS batches)
      set(program ${prefix}_${index})
      set(sources)
      foreach(name IN LISTS tests_${index})
        list(APPEND sources ${source_${name}})
      endforeach()
      _vantory_test_program(${program} SOURCES ${sources} TESTS ${sources}
                            DEPS vantory_${folder} ${ARGN} ${links_${set}} ${support})
      if(VANTORY_UNITY)
        set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
        # A test class of one source whose members are of that source's file-local types is
        # fine however many sources the unity file joins; GCC warns about each such class of the
        # sources it includes.
        target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
      endif()
      foreach(name IN LISTS tests_${index})
        _vantory_add_test(${name} PROGRAM ${program} SOURCES ${source_${name}}
                          LABELS ${labels_${name}})
        # The test's name stays a build target: building it builds its program.
        add_custom_target(${name})
        add_dependencies(${name} ${program})
      endforeach()
    endforeach()
  endforeach()
  if(VANTORY_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_*.cpp")
    foreach(src IN LISTS fuzzers)
      get_filename_component(base "${src}" NAME_WE)
      vantory_fuzz_target(${base} SOURCES "${src}" DEPS vantory_${folder} ${ARGN} Qt5::Core)
    endforeach()
  endif()
endfunction()
