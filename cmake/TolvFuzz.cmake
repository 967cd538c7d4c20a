# TOLV_FUZZ=ON builds only the libFuzzer programs of fuzz/ and the libraries
# they link (target "fuzzers"), with clang, libFuzzer, ASan and UBSan.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOLV_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
endif()
# Libraries are instrumented for coverage without libFuzzer's main, which
# only the fuzz programs link.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
