# How the tree is compiled quickly without changing what is built: precompiled headers
# and, for the libraries, unity batches.
#
# Precompiled headers. Every file of the tree includes Qt Core and the standard library,
# whose parse took most of a file's compile time; they are parsed once per build into
# one precompiled header for the program's code and one with GoogleTest added for the
# tests, and every target reuses one of the two.
#
# Both are compiled with Qt Core's definitions only, so that a target that links more of
# Qt (and so defines QT_GUI_LIB, QT_WIDGETS_LIB ...) may use them all the same; they hold
# no header of ours and none of Qt Gui or Widgets, so that a core still reaches only
# what it includes itself.

set(KARVO_PRECOMPILED_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <set> <string> <vector>
  <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QPointer> <QString>
  <QStringList> <QTimer> <QVariant>)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/karvo_precompiled.cpp CONTENT "")

add_library(karvo_pch OBJECT ${CMAKE_BINARY_DIR}/karvo_precompiled.cpp)
target_link_libraries(karvo_pch PRIVATE Qt6::Core)
target_precompile_headers(karvo_pch PRIVATE ${KARVO_PRECOMPILED_HEADERS})

add_library(karvo_test_pch OBJECT ${CMAKE_BINARY_DIR}/karvo_precompiled.cpp)
target_link_libraries(karvo_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
target_precompile_headers(karvo_test_pch PRIVATE
  ${KARVO_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Unity batches. A library's sources are compiled eight to a batch (CMake's unity build):
# on these machines most of a compile's cost is the compiler's start and the memory it
# first touches, which a batch pays once; eight warehouse files took 11 s of CPU as one
# batch against 49 s one by one. A file that cannot share a batch (a name of its own
# file scope clashes with another's) is marked SKIP_UNITY_BUILD_INCLUSION in its folder's
# CMakeLists.txt. The test executables compile file by file.
#
# karvo_compile_settings(<folders>): every C++ target of the given folders and below gets
# the precompiled header that fits it, the tests' for those that link GoogleTest
# themselves, the program's for the rest; every library but the test fixtures' is
# compiled in unity batches. The control library Pelmora keeps its own compile (it hides
# its symbols, and the shared header was not made that way).
function(karvo_compile_settings)
  foreach(dir ${ARGN})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
         OR target MATCHES "^(karvo_pch|karvo_test_pch|Pelmora)$")
        continue()
      endif()
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(libs MATCHES "GTest::")
        target_precompile_headers(${target} REUSE_FROM karvo_test_pch)
      else()
        target_precompile_headers(${target} REUSE_FROM karvo_pch)
        if(type MATCHES "LIBRARY$")
          set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
        endif()
      endif()
      # moc's collected output is empty for most targets, and loading the precompiled
      # header costs more than parsing the few that are not.
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        get_target_property(bin ${target} BINARY_DIR)
        set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
          TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    if(subdirs)
      karvo_compile_settings(${subdirs})
    endif()
  endforeach()
endfunction()
