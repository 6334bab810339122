# karvo_add_test(NAME name SOURCES ... LIBS ... [WALKS Suite|Suite.Case ...] [LONG])
# One test executable per area; its cases are discovered by CTest and run headless.
# LONG marks an executable whose cases together run for minutes in the sanitized build,
# where they are one test (see karvo_whole_executable_test): CTest starts it first, so
# that the run does not end on it alone.
# WALKS names the test suites (fixtures) of the executable, or single cases of a suite,
# that are a worker's walks through the real windows: those run under the test script's
# X server instead (see karvo_walk_tests).
function(karvo_add_test)
  cmake_parse_arguments(T "LONG" "NAME" "SOURCES;LIBS;WALKS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_property(GLOBAL APPEND PROPERTY KARVO_TESTS ${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests declare no Qt object of their own, so nothing of theirs goes through moc; a test
  # that does sets AUTOMOC on its executable again.
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    AUTOMOC OFF)
  set(headless)
  if(T_WALKS)
    karvo_walk_tests(${T_NAME} ${T_WALKS})
    karvo_walk_filter(walks ${T_WALKS})
    set(headless TEST_FILTER "-${walks}")
  endif()
  if(KARVO_SANITIZE)
    karvo_whole_executable_test(${T_NAME} "${T_WALKS}" ${T_LONG})
    return()
  endif()
  # One variable in ENVIRONMENT: gtest_discover_tests passes a list there on as separate
  # words, and the properties after it were lost.
  gtest_discover_tests(${T_NAME} ${headless}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
endfunction()

# karvo_whole_executable_test(<test executable> <walks> <long>): in the sanitized build
# every headless case of an executable runs in one process, one CTest test named after the
# executable; a failed case, or a sanitizer's finding in any of them, fails it, and the
# log shows which. A sanitized process takes about a quarter of a second to start
# (the runtime maps its shadow memory and checks every library it loads), and one process
# for each of the suite's cases made that alone a third of the suite's time on two
# cores. The walks stay one process each, as in the normal build. The normal build keeps
# one process for each case (`ctest -R` finds a case by its name there).
function(karvo_whole_executable_test target walks long)
  set(filter)
  if(walks)
    karvo_walk_filter(filter ${walks})
    set(filter "--gtest_filter=-${filter}")
  endif()
  add_test(NAME ${target} COMMAND ${target} ${filter})
  # The longest executable (the journals' same-rows comparisons on a generated centre)
  # takes about two minutes sanitized.
  set_tests_properties(${target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 1800)
  if(long)
    set_tests_properties(${target} PROPERTIES COST 1000)
  endif()
endfunction()

# karvo_walk_tests(<test executable> <Suite|Suite.Case> ...): these cases are a
# worker's walks. They run on the X server that scripts/test.sh starts (QT_QPA_PLATFORM=xcb,
# DISPLAY inherited), one walk at a time, since windows of two processes on one display
# take the focus from each other; they carry the label "walk", by which the script checks
# that none of them was skipped in CI. They start before the other tests, which then run
# beside them, so that a run does not end on the walks one after another. The walk's
# fixture calls KARVO_WALK_NEEDS_DISPLAY() first (tests/support/Walk.h), which skips it,
# saying why, where no X server answers.
function(karvo_walk_tests target)
  karvo_walk_filter(filter ${ARGN})
  gtest_discover_tests(${target} TEST_FILTER "${filter}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=xcb TIMEOUT 300 LABELS walk RESOURCE_LOCK karvo_display
      COST 100
      # In the sanitized build an allocation's stack is walked through Qt's libraries too
      # (twelve frames, a walk takes about four times as long), so that what Qt's D-Bus
      # thread holds at the end of a walk is known by its library (scripts/lsan.supp); the
      # quick walk of the stack stops inside Qt Core.
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0:malloc_context_size=12")
endfunction()

# karvo_walk_filter(<var> <Suite|Suite.Case> ...): GoogleTest's filter of those cases.
function(karvo_walk_filter var)
  set(patterns)
  foreach(walk ${ARGN})
    if(NOT walk MATCHES "\\.")
      string(APPEND walk ".*")
    endif()
    list(APPEND patterns ${walk})
  endforeach()
  list(JOIN patterns ":" filter)
  set(${var} "${filter}" PARENT_SCOPE)
endfunction()
