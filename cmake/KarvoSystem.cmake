# The program's own code: every subsystem folder is compiled into one static library,
# karvo_system, because the subsystems call each other freely (the schema upgrade calls
# the cartridge classes, the cartridge card calls the foundation, and so on). A folder's
# tests live in <folder>/tests/<area>/CMakeLists.txt, one test executable per area.
# Includes are written from the source root: #include "foundation/Work.h".
set(KARVO_SUBSYSTEMS
  foundation main_window clients cartridge_setup warehouse cartridges accounts
  printing service_centre staff reports exchange)

set(karvo_system_sources)
foreach(sub ${KARVO_SUBSYSTEMS})
  file(GLOB_RECURSE src CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_SOURCE_DIR}/${sub}/*.h)
  list(FILTER src EXCLUDE REGEX "/tests/")
  list(APPEND karvo_system_sources ${src})
endforeach()
list(REMOVE_ITEM karvo_system_sources ${CMAKE_SOURCE_DIR}/foundation/main.cpp)

add_library(karvo_system STATIC ${karvo_system_sources})
target_include_directories(karvo_system PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(karvo_system PUBLIC karvo_core Qt6::Widgets Qt6::PrintSupport
  PkgConfig::SQLITE3 PkgConfig::SODIUM)
# Platform libraries join as they are built.
foreach(lib karvo_data karvo_forms karvo_combo karvo_activex karvo_excel karvo_print karvo_net)
  if(TARGET ${lib})
    target_link_libraries(karvo_system PUBLIC ${lib})
  endif()
endforeach()

add_executable(Karvo30 ${CMAKE_SOURCE_DIR}/foundation/main.cpp)
target_link_libraries(Karvo30 PRIVATE karvo_system)
target_compile_definitions(Karvo30 PRIVATE KARVO_VERSION="${PROJECT_VERSION}")

foreach(sub ${KARVO_SUBSYSTEMS})
  file(GLOB test_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${sub}/tests/*/CMakeLists.txt)
  foreach(list_file ${test_lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${rel})
  endforeach()
endforeach()
