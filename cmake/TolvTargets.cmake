# Helpers that turn the folder layout into targets, so that adding a source,
# a test or a benchmark never needs a CMake edit.

set(TOLV_LIBRARIES "" CACHE INTERNAL "")

# tolv_library(NAME DEPS...): a static library from NAME/*.cpp (a folder's
# tests live under tests/NAME). An empty folder yields an interface library,
# so that dependents link before the folder gets code.
function(tolv_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h
       ${CMAKE_SOURCE_DIR}/${name}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set(TOLV_LIBRARIES ${TOLV_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

function(tolv_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${TOLV_LIBRARIES})
endfunction()

# One test program per folder of tests/ (tests/common holds the shared main
# and fixtures). Each links every library, so a test may use any layer below.
function(tolv_tests)
  file(GLOB common CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/common/*.cpp)
  add_library(testsupport STATIC ${common})
  target_link_libraries(testsupport PUBLIC ${TOLV_LIBRARIES} GTest::gtest GTest::gmock)
  include(GoogleTest)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(dir ${areas})
    get_filename_component(area ${dir} NAME)
    if(NOT IS_DIRECTORY ${dir} OR area STREQUAL "common")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    add_executable(test_${area} ${srcs})
    target_link_libraries(test_${area} PRIVATE testsupport)
    # Pictures that tests leave for a person to look at.
    target_compile_definitions(test_${area} PRIVATE
      TOLV_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
    gtest_discover_tests(test_${area}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# One benchmark program per bench/*.cpp; built with everything, never run by the tests.
function(tolv_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
  find_library(QCUSTOMPLOT_QT6 QCustomPlotQt6 REQUIRED)
  foreach(src ${benches})
    get_filename_component(bname ${src} NAME_WE)
    add_executable(bench_${bname} ${src})
    target_link_libraries(bench_${bname} PRIVATE ${TOLV_LIBRARIES} benchmark::benchmark)
    # pugixml and QCustomPlot are yardsticks only: benchmarks alone link them.
    target_link_libraries(bench_${bname} PRIVATE PkgConfig::PUGIXML ${QCUSTOMPLOT_QT6})
  endforeach()
endfunction()
