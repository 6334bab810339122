# The program is built in layers, each a library whose dependencies point only down:
#
#   platform/              karvo_core, karvo_data, karvo_forms, ... : our stand-ins
#   foundation/            karvo_foundation: settings, schema, journal, data helpers (no window)
#   foundation/ui/         karvo_foundation_ui: start-up, login, grid helpers, shared dialogs
#   foundation/report_sources/  karvo_report_sources: what a builder reads of the asking window
#   <subsystem>/           karvo_<subsystem>: records, rules, operations, SQL builders
#   <subsystem>/windows/   karvo_<subsystem>_windows: the subsystem's forms
#   main_window/           karvo_main_window: the shell above every subsystem
#   app/                   karvo_app and the program Karvo30: the catalogue of every part
#
# A folder names what it uses in its own CMakeLists.txt. A subsystem's core uses the
# foundation (karvo_foundation) and the cores whose services it calls, never the forms
# library nor the foundation's windows (karvo_foundation_ui); its windows use its core
# and the foundation's windows, and reach other windows only by name through the
# catalogue.
# Includes are written from the source root: #include "foundation/Work.h". The test
# layering_tests keeps the includes to these directions (see docs/ARCHITECTURE.md).

# A library of one layer from the given sources (a header-only or still empty folder
# gives an interface library, so that those above can name it all the same).
function(karvo_layer_library target sources)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${L_USES})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${L_USES})
  endif()
endfunction()

# karvo_core(<subsystem> USES <libraries>): karvo_<subsystem> from the folder's own
# sources (not its windows/ nor its tests/).
function(karvo_core name)
  cmake_parse_arguments(C "" "" "USES" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  karvo_layer_library(karvo_${name} "${src}" USES ${C_USES})
endfunction()

# karvo_windows(<subsystem> [USES <libraries>]): karvo_<subsystem>_windows from the
# folder's windows/, on its own core, the foundation's windows and the forms library.
function(karvo_windows name)
  cmake_parse_arguments(W "" "" "USES" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h)
  karvo_layer_library(karvo_${name}_windows "${src}"
    USES karvo_${name} ${W_USES} karvo_report_sources karvo_foundation_ui karvo_forms karvo_combo karvo_activex Qt6::Widgets)
endfunction()

# Every test area of the given folders: <folder>/tests/<area>/CMakeLists.txt, the tests of
# the folder's core (for the foundation, of its half without windows), and
# <folder>/windows/tests/<area> (foundation/ui/tests/<area>), the tests of its windows.
# tests/layering checks what the cores' tests link by the folder they live in.
function(karvo_add_test_areas)
  foreach(folder ${ARGN})
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*/CMakeLists.txt
      ${CMAKE_SOURCE_DIR}/${folder}/windows/tests/*/CMakeLists.txt ${CMAKE_SOURCE_DIR}/${folder}/ui/tests/*/CMakeLists.txt)
    foreach(list_file ${lists})
      get_filename_component(dir ${list_file} DIRECTORY)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${rel})
    endforeach()
  endforeach()
endfunction()
