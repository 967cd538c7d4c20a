# Helpers that turn the folder layout into targets, so that adding a source,
# a test or a benchmark never needs a CMake edit.

set(TOLV_LIBRARIES "" CACHE INTERNAL "")

# The folders whose files make up targets are inputs of the configuration:
# a file added to one or removed from it changes the folder's time, so the
# next build runs CMake again first, and its globs see the change. (A glob's
# CONFIGURE_DEPENDS would do the same but tells it as "GLOB mismatch!".) An
# editor's temporary file changes the time too, which costs a configuration
# of a few seconds and nothing else.
function(tolv_watch_folders)
  foreach(top ${ARGN})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${top}/*)
    set(folders ${top})
    foreach(entry ${entries})
      if(IS_DIRECTORY ${entry})
        list(APPEND folders ${entry})
      endif()
    endforeach()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folders})
  endforeach()
endfunction()

# TOLV_HEADERS_ALONE: each header with no source file of its own (one that
# would include it first) is compiled alone as a file of its target, from a
# source that only includes it, wherever the build compiles that target's
# files alone (without unity batches, or a target never batched), so that a
# header that compiles only after another fails, naming it. CI's sanitizer
# build, which compiles every file alone, turns it on (tools/setup.sh).
function(tolv_headers_alone target)
  if(NOT TOLV_HEADERS_ALONE)
    return()
  endif()
  get_target_property(batched ${target} UNITY_BUILD)
  if(batched)
    return()
  endif()
  foreach(header ${ARGN})
    string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
    if(EXISTS ${source})
      continue()
    endif()
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
    set(alone ${PROJECT_BINARY_DIR}/headers-alone/${name}.cpp)
    file(CONFIGURE OUTPUT ${alone} CONTENT "#include \"${name}\"\n")
    target_sources(${target} PRIVATE ${alone})
  endforeach()
endfunction()

# Headers that nearly every file parses; precompiled once for the libraries
# (in platform) and once for the test programs (in testsupport).
set(TOLV_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <limits> <map> <memory>
    <optional> <string> <string_view> <vector>
    <QApplication> <QColor> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton>
    <QString> <QWidget>)

# Compiles the target's files in batches of TOLV_UNITY_BATCH_SIZE (one parse
# of the shared headers per batch). Files of one folder must therefore not
# define file-local helpers of the same name: an anonymous namespace is shared
# by the whole batch. CI compiles each target as one batch (size 0), where
# any two files that would collide in some batching do.
function(tolv_unity target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${TOLV_UNITY} UNITY_BUILD_BATCH_SIZE ${TOLV_UNITY_BATCH_SIZE})
  # A batch includes its .cpp files like headers, so g++ would take a test
  # fixture in an anonymous namespace for one declared in a header.
  if(TOLV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Gives the target the precompiled headers of pch_owner, or its own when it is
# the owner (extra headers after the owner's name).
function(tolv_pch target pch_owner)
  if(NOT TOLV_PCH)
    return()
  endif()
  if(target STREQUAL pch_owner)
    target_precompile_headers(${target} PRIVATE ${TOLV_PCH_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${pch_owner})
  endif()
endfunction()

# moc's file of a target whose folder declares no Qt meta-object is empty;
# it skips the precompiled headers, which take seconds to load.
function(tolv_moc_without_pch target folder)
  if(NOT TOLV_PCH)
    return()
  endif()
  file(GLOB_RECURSE files ${folder}/*.cpp ${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} meta REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
    if(meta)
      return()
    endif()
  endforeach()
  set_source_files_properties(${PROJECT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tolv_library(NAME DEPS...): a static library from NAME/*.cpp (a folder's
# tests live under tests/NAME). An empty folder yields an interface library,
# so that dependents link before the folder gets code.
function(tolv_library name)
  file(GLOB_RECURSE sources
       ${PROJECT_SOURCE_DIR}/${name}/*.cpp ${PROJECT_SOURCE_DIR}/${name}/*.h
       ${PROJECT_SOURCE_DIR}/${name}/*.qrc)
  tolv_watch_folders(${PROJECT_SOURCE_DIR}/${name})
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE ${TOLV_FUZZ_COVERAGE})
    tolv_unity(${name})
    tolv_pch(${name} platform)
    tolv_moc_without_pch(${name} ${PROJECT_SOURCE_DIR}/${name})
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    tolv_headers_alone(${name} ${headers})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(TOLV_LIBRARIES ${TOLV_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

function(tolv_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${TOLV_LIBRARIES})
  # Compiled as the libraries are, so their precompiled headers serve.
  target_compile_options(${name} PRIVATE ${TOLV_FUZZ_COVERAGE})
  tolv_pch(${name} platform)
  tolv_moc_without_pch(${name} ${PROJECT_SOURCE_DIR}/programs)
endfunction()

# The fakes that the tests, the fuzz programs and the benchmarks put in place
# of what waits for a person or the desktop (tests/fakes: the UI services,
# the clipboard): a library of its own, apart from the product's libraries,
# linked by those programs alone. Built where one of them is.
function(tolv_fakes)
  file(GLOB sources ${PROJECT_SOURCE_DIR}/tests/fakes/*.cpp ${PROJECT_SOURCE_DIR}/tests/fakes/*.h)
  add_library(fakes STATIC ${sources})
  target_link_libraries(fakes PUBLIC platform)
  # Compiled as the libraries are, so their precompiled headers serve.
  target_compile_options(fakes PRIVATE ${TOLV_FUZZ_COVERAGE})
  tolv_pch(fakes platform)
  tolv_moc_without_pch(fakes ${PROJECT_SOURCE_DIR}/tests/fakes)
  set_target_properties(fakes PROPERTIES EXCLUDE_FROM_ALL ON)
  set(headers ${sources})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  tolv_headers_alone(fakes ${headers})
endfunction()

# One test program per folder of tests/ (tests/common holds the shared main
# and fixtures, tests/fakes the fakes). Each links every library, so a test
# may use any layer below.
function(tolv_tests)
  tolv_watch_folders(${PROJECT_SOURCE_DIR}/tests)
  file(GLOB common ${PROJECT_SOURCE_DIR}/tests/common/*.cpp)
  add_library(testsupport STATIC ${common})
  target_link_libraries(testsupport PUBLIC ${TOLV_LIBRARIES} fakes Qt6::Test GTest::gtest GTest::gmock)
  # Pictures that tests leave for a person to look at; the sources, which a
  # test reads where it checks what is declared against what is listed.
  target_compile_definitions(testsupport PUBLIC
    TOLV_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output" TOLV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The time CTest allows a test program's run (one shard), and the time one
  # test (or a suite's set-up or tear-down, or the time between tests) may
  # run before the test program's reaper names it and ends it
  # (tests/common/TestWatchdog): the slowest take 80 s (140 s under the
  # sanitizers, which run several times slower) on two idle cores, and
  # several times that on a loaded machine. The cache option TOLV_TEST_LIMIT
  # sets another, built in; TOLV_TEST_LIMIT in the environment of a run
  # (CTest's caller's, or by hand) holds over it, so CTest's environment
  # does not set it.
  set(TOLV_SHARD_TIMEOUT 1200)
  set(TOLV_TEST_LIMIT "" CACHE STRING "Seconds a test may run before the watchdog ends it (empty: 480, 900 under the sanitizers)")
  if(NOT TOLV_TEST_LIMIT STREQUAL "")
    set(testLimit ${TOLV_TEST_LIMIT})
  elseif(TOLV_SANITIZE)
    set(testLimit 900)
  else()
    set(testLimit 480)
  endif()
  # The watchdog reads the shard's time from the environment CTest gives the
  # tests.
  set(TOLV_TEST_TIMES "TOLV_SHARD_TIMEOUT=${TOLV_SHARD_TIMEOUT}")
  target_compile_definitions(testsupport PUBLIC TOLV_TEST_LIMIT_SECONDS=${testLimit})
  # The exit code of a run that skipped every test it ran, which the run's
  # reaper alone gives (tests/common/TestReaper), only where nothing failed,
  # was cut short or left running and no stop came: CTest counts it a skip
  # (SKIP_RETURN_CODE). No text in a run's output counts.
  set(TOLV_SKIPPED_EXIT_CODE 77)
  target_compile_definitions(testsupport PUBLIC TOLV_SKIPPED_EXIT_CODE=${TOLV_SKIPPED_EXIT_CODE})
  # Qt's sizes and rectangles as failures show them, the same in every test
  # file (tests/common/QtPrinting.h).
  set(printing ${PROJECT_SOURCE_DIR}/tests/common/QtPrinting.h)
  tolv_pch(testsupport testsupport <gtest/gtest.h> ${printing})
  if(NOT TOLV_PCH)
    target_compile_options(testsupport PUBLIC -include ${printing})
  endif()
  tolv_moc_without_pch(testsupport ${PROJECT_SOURCE_DIR}/tests/common)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/tests/common/*.h)
  tolv_headers_alone(testsupport ${headers})
  # Test code is not optimised (the libraries it tests are): nothing in it is
  # timed, and it compiles in a third of the time of -O1 under the sanitizers.
  target_compile_options(testsupport PUBLIC -O0)
  file(GLOB areas LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(dir ${areas})
    get_filename_component(area ${dir} NAME)
    if(NOT IS_DIRECTORY ${dir} OR area STREQUAL "common" OR area STREQUAL "fakes")
      continue()
    endif()
    file(GLOB_RECURSE srcs ${dir}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    add_executable(test_${area} ${srcs})
    target_link_libraries(test_${area} PRIVATE testsupport)
    if(area STREQUAL "forms")
      tolv_every_form(test_${area})
    endif()
    tolv_unity(test_${area})
    tolv_pch(test_${area} testsupport)
    tolv_moc_without_pch(test_${area} ${dir})
    file(GLOB_RECURSE headers ${dir}/*.h)
    tolv_headers_alone(test_${area} ${headers})
    if(TOLV_TEST_EACH_CASE)
      tolv_test_each_case(test_${area})
    else()
      tolv_test_shards(test_${area} ${srcs})
    endif()
  endforeach()
endfunction()

# The forms' test program: every library's objects are linked whole, also
# those no code of it calls, so that every form that registers itself
# (platform/FormRegistry.h) is found whichever code opens it; and it knows
# the libraries' source folders (under TOLV_SOURCE_DIR), where it looks for
# window classes.
function(tolv_every_form program)
  set(archives "")
  foreach(library ${TOLV_LIBRARIES})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND archives "$<TARGET_FILE:${library}>")
    endif()
  endforeach()
  target_link_options(${program} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  string(REPLACE ";" "," folders "${TOLV_LIBRARIES}")
  target_compile_definitions(${program} PRIVATE
    TOLV_LIBRARY_FOLDERS="${folders}")
endfunction()

# How long each shard took, plain and under the sanitizers
# (cmake/test-seconds.txt): CTest starts the longest first.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-seconds.txt TOLV_TEST_SECONDS REGEX "^[^#]")

# Registers a test program with CTest as shards of about 8 of its files each:
# one process runs a shard's tests in turn (tests/common/FreshState gives
# each the state of a fresh program), and shards run side by side. The
# longest go first, by their times in cmake/test-seconds.txt in this kind
# of build; a shard not timed there counts a second for each file of its
# program.
function(tolv_test_shards program)
  list(LENGTH ARGN files)
  math(EXPR shards "(${files} + 7) / 8")
  foreach(shard RANGE 1 ${shards})
    set(name ${program})
    if(shards GREATER 1)
      set(name ${program}-${shard})
    endif()
    math(EXPR index "${shard} - 1")
    set(cost ${files})
    foreach(entry ${TOLV_TEST_SECONDS})
      if(entry MATCHES "^${name} +([0-9]+) +([0-9]+)$")
        set(cost ${CMAKE_MATCH_1})
        if(TOLV_SANITIZE)
          set(cost ${CMAKE_MATCH_2})
        endif()
      endif()
    endforeach()
    add_test(NAME ${name} COMMAND ${program})
    set_tests_properties(${name} PROPERTIES COST ${cost} TIMEOUT ${TOLV_SHARD_TIMEOUT} ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${TOLV_TEST_TIMES}"
      SKIP_RETURN_CODE ${TOLV_SKIPPED_EXIT_CODE})
  endforeach()
endfunction()

# Registers each test of a test program with CTest as a test of its own
# (TOLV_TEST_EACH_CASE), listed from the program when CTest runs, judged as
# a shard is (cmake/TolvEachCase.cmake).
function(tolv_test_each_case program)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${program}_each_case.cmake)
  file(GENERATE OUTPUT ${include} CONTENT "set(TOLV_PROGRAM \"$<TARGET_FILE:${program}>\")
set(TOLV_CASE_ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;${TOLV_TEST_TIMES}\")
set(TOLV_CASE_TIMEOUT ${TOLV_SHARD_TIMEOUT})
set(TOLV_CASE_SKIPPED ${TOLV_SKIPPED_EXIT_CODE})
include(\"${PROJECT_SOURCE_DIR}/cmake/TolvEachCase.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# One benchmark program per bench/*.cpp; built with everything, never run by the tests.
function(tolv_benchmarks)
  tolv_watch_folders(${PROJECT_SOURCE_DIR}/bench)
  file(GLOB benches ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  find_library(QCUSTOMPLOT_QT6 QCustomPlotQt6 REQUIRED)
  foreach(src ${benches})
    get_filename_component(bname ${src} NAME_WE)
    add_executable(bench_${bname} ${src})
    target_link_libraries(bench_${bname} PRIVATE ${TOLV_LIBRARIES} fakes benchmark::benchmark)
    # pugixml and QCustomPlot are yardsticks only: benchmarks alone link them.
    target_link_libraries(bench_${bname} PRIVATE PkgConfig::PUGIXML ${QCUSTOMPLOT_QT6})
    # g++ tries to build the large sample texts of static variables while
    # compiling (C++20 strings are constexpr) and gives up only after seconds
    # of work; with a lower limit it gives up at once (clang's is as low).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(bench_${bname} PRIVATE -fconstexpr-ops-limit=1048576)
    endif()
  endforeach()
endfunction()

# The benchmarks' own headers, compiled alone (TOLV_HEADERS_ALONE) in a
# library of their own, also where no benchmark is built (the sanitizer
# build).
function(tolv_bench_headers)
  find_package(benchmark REQUIRED)
  add_library(bench_headers OBJECT)
  target_link_libraries(bench_headers PRIVATE ${TOLV_LIBRARIES} benchmark::benchmark)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/bench/*.h)
  tolv_headers_alone(bench_headers ${headers})
endfunction()
