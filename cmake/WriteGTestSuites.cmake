# SPDX-License-Identifier: GPL-3.0-or-later
# Writes CTEST_FILE with one test per test suite of the GoogleTest program
# TEST_EXECUTABLE, named after the suite and labelled LABELS, with the
# properties in PROPERTIES (a list of name;value pairs), run through the
# command LAUNCHER (a list) when one is given. Run after each build of the
# program (see kestrune_add_gtest).
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
endif()
# Suites start a line; their tests are indented under them.
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." suites "${listing}")
set(script "")
foreach(suite IN LISTS suites)
  string(STRIP "${suite}" suite)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  set(command "")
  foreach(word IN LISTS LAUNCHER)
    string(APPEND command "[=[${word}]=] ")
  endforeach()
  string(APPEND script "add_test([=[${suite}]=] ${command}[=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n")
  string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES LABELS [=[${LABELS}]=] ${PROPERTIES})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
