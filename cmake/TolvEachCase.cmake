# Run by CTest, as a test include file of a build made with
# TOLV_TEST_EACH_CASE (tolv_test_each_case, cmake/TolvTargets.cmake):
# registers each test of the program TOLV_PROGRAM as a CTest test of its
# own, named as GoogleTest names it, run alone with the environment, time
# and skip code given. Its verdict is its exit code alone, as a shard's:
# GoogleTest's own discovery would count as skipped a test whose output
# holds GoogleTest's skip mark anywhere, a failed test's included.
# The names are listed again whenever the program's content has changed:
# the list keeps the hash of the program it was listed from on its first
# line (a date would pass over a program copied or restored from before its
# list). A name the program no longer has would run no test, which fails.
get_filename_component(program "${TOLV_PROGRAM}" NAME)
if(NOT EXISTS "${TOLV_PROGRAM}")
  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)
  return()
endif()
set(listed "${TOLV_PROGRAM}_cases.txt")
file(SHA256 "${TOLV_PROGRAM}" content)
set(listedFrom "")
if(EXISTS "${listed}")
  file(STRINGS "${listed}" listedFrom LIMIT_COUNT 1)
endif()
if(NOT listedFrom STREQUAL "# ${content}")
  execute_process(COMMAND "${TOLV_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE output RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${output}")
  endif()
  # "Suite." (or "Prefix/Suite.  # TypeParam = …"), then each of its tests
  # indented ("  Name" or "  Name/0  # GetParam() = …").
  set(names "# ${content}\n")
  string(REPLACE "\n" ";" lines "${output}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ #]+)")
      string(APPEND names "${suite}.${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  file(WRITE "${listed}" "${names}")
endif()
file(STRINGS "${listed}" names REGEX "^[^#]")
foreach(name IN LISTS names)
  add_test("${name}" "${TOLV_PROGRAM}" "--gtest_filter=${name}")
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${TOLV_CASE_ENVIRONMENT}" TIMEOUT ${TOLV_CASE_TIMEOUT}
    SKIP_RETURN_CODE ${TOLV_CASE_SKIPPED})
endforeach()
