# cmake -DPROGRAMS=a|b|... [-DQT_OPTIONS=c|d] -DFOLDER=dir -P command_line_test.cmake
#
# Each program (a tool of the program folder or a benchmark) runs in an empty folder,
# once with --help, once with -h and once with an option it does not know: asked for its
# usage it prints it and ends with 0, the unknown option is refused with the usage, and
# none of the runs leaves a file there or in the program's own folder (a benchmark that
# took the option for its database's path would start generating the five-year centre
# under that name, the installation step would install into it, the program would make
# its settings file and wait at its login; each is stopped after a minute). The programs
# named in QT_OPTIONS leave the options they do not know to Qt (or to the SQL text they
# run): only their usage is asked for.
cmake_policy(SET CMP0057 NEW)
string(REPLACE "|" ";" programs "${PROGRAMS}")
string(REPLACE "|" ";" qtOptions "${QT_OPTIONS}")
set(failures 0)
foreach(exe IN LISTS programs)
  get_filename_component(name "${exe}" NAME)
  get_filename_component(home "${exe}" DIRECTORY)
  set(asks --help -h)
  if(NOT name IN_LIST qtOptions)
    list(APPEND asks --no-such-option)
  endif()
  foreach(arg IN LISTS asks)
    file(REMOVE_RECURSE "${FOLDER}")
    file(MAKE_DIRECTORY "${FOLDER}")
    file(GLOB before LIST_DIRECTORIES true "${home}/*" "${home}/.*")
    execute_process(COMMAND "${exe}" ${arg} WORKING_DIRECTORY "${FOLDER}" INPUT_FILE /dev/null RESULT_VARIABLE code
      OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    file(GLOB made LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
    file(GLOB after LIST_DIRECTORIES true "${home}/*" "${home}/.*")
    list(REMOVE_ITEM after ${before})
    list(APPEND made ${after})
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
  message(FATAL_ERROR "${failures} runs of the programs' command lines failed")
endif()
list(LENGTH programs count)
message("${count} programs: usage printed, unknown option refused, nothing made")
