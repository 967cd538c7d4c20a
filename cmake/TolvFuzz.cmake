# TOLV_FUZZ=ON adds the libFuzzer programs of fuzz/ (target "fuzzers", not
# built by default) to the sanitizer build, so that they and the tests share
# one build of the libraries.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOLV_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
endif()
set(TOLV_SANITIZE ON)
# The libraries carry libFuzzer's coverage counters but not its main, which
# only the fuzz programs link; in the test programs the sanitizer runtime's
# empty hooks take the counters.
set(TOLV_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
