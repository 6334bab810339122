# cmake -DBENCHMARKS=a|b|... -DFOLDER=dir -P command_line_test.cmake
#
# Each benchmark runs in an empty folder, once with --help, once with -h and once with an
# option it does not know: asked for its usage it prints it and ends with 0, the unknown
# option is refused with the usage, and none of the runs leaves a file there (a benchmark
# that took the option for its database's path would start generating the five-year
# centre under that name; it is stopped after a minute).
string(REPLACE "|" ";" benchmarks "${BENCHMARKS}")
set(failures 0)
foreach(exe IN LISTS benchmarks)
  get_filename_component(name "${exe}" NAME)
  foreach(arg --help -h --no-such-option)
    file(REMOVE_RECURSE "${FOLDER}")
    file(MAKE_DIRECTORY "${FOLDER}")
    execute_process(COMMAND "${exe}" ${arg} WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE code OUTPUT_VARIABLE out
      ERROR_VARIABLE err TIMEOUT 60)
    file(GLOB made LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
    set(problem "")
    if(made)
      set(problem "made ${made}")
    elseif(arg STREQUAL "--no-such-option")
      if(code EQUAL 0 OR NOT err MATCHES "usage: ${name}")
        set(problem "not refused (exit ${code})")
      endif()
    elseif(NOT code EQUAL 0 OR NOT out MATCHES "usage: ${name}")
      set(problem "no usage (exit ${code})")
    endif()
    if(problem)
      message("${name} ${arg}: ${problem}\n${out}${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${FOLDER}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} runs of the benchmarks' command lines failed")
endif()
list(LENGTH benchmarks count)
message("${count} benchmarks: usage printed, unknown option refused, nothing made")
