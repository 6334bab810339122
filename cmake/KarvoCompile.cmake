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
# The tests' own code (test bodies, fixtures, their helpers' libraries) is compiled
# without optimisation: each test runs it once, and optimising it took a fifth or more of
# its compile. The code under test keeps the build's level. GCC takes a precompiled
# header only where the optimisation matches, so the tests' header is built the same way.
set(KARVO_TEST_CODE_OPTIONS -O0)
target_compile_options(karvo_test_pch PRIVATE ${KARVO_TEST_CODE_OPTIONS})
target_precompile_headers(karvo_test_pch PRIVATE
  ${KARVO_PRECOMPILED_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Unity batches. A library's sources are compiled eight to a batch (CMake's unity build):
# on these machines most of a compile's cost is the compiler's start and the memory it
# first touches, which a batch pays once; eight warehouse files took 11 s of CPU as one
# batch against 49 s one by one. A test executable's files are batched the same way; the
# test fixtures' libraries are not.
#
# A file whose file-scope names (its anonymous namespace, its statics, a using-directive
# or a macro) meet another file's of the same library compiles on its own: in a batch a
# second definition would not compile, and an overload of the same name would quietly
# take calls meant for the file's own. KARVO_COMPILED_ALONE lists them; a new file that
# meets such a name goes there too. In the tests a using-directive of one of our own
# namespaces is let through: the files of one test folder share theirs, and a clash there
# would fail a test rather than pass one.
set(KARVO_COMPILED_ALONE
  accounts/AccountDocuments.cpp
  accounts/clsAccount.cpp
  accounts/windows/AccountDocumentsPage.cpp
  accounts/windows/AccountPage.cpp
  accounts/windows/frmAccountLayout.cpp
  cartridge_setup/SpecStore.cpp
  cartridge_setup/windows/frmCartSpecPrice.cpp
  cartridge_setup/windows/frmSetupCart.cpp
  cartridges/CardPostings.cpp
  cartridges/CardTabs.cpp
  cartridges/clsCartSpecs.cpp
  cartridges/windows/CartPropertiesPage.cpp
  cartridges/windows/CartWorksPage.cpp
  cartridges/windows/frmCartBill.cpp
  cartridges/windows/frmCartModelProp.cpp
  cartridges/windows/frmCartPopup.cpp
  cartridges/windows/frmCartTabs.cpp
  clients/windows/frmSetupMarket.cpp
  combo_library/mdCombo.cpp
  foundation/DataBaseTables.cpp
  foundation/ui/GridUtils.cpp
  foundation/InstallDatabase.cpp
  foundation/ui/WorksChartHost.cpp
  main_window/SalesJournals.cpp
  main_window/ServiceJournals.cpp
  main_window/frmStartNDelete.cpp
  main_window/frmStartNDocuments.cpp
  main_window/frmStartNLoadDashboards.cpp
  main_window/frmStartNLoadSales.cpp
  main_window/frmStartNLoadTovarsSpec.cpp
  main_window/frmStartNOpenRow.cpp
  main_window/frmStartNRowMenus.cpp
  platform/data/TableText.cpp
  platform/excel/XlsxPatcher.cpp
  platform/excel/XlsxReader.cpp
  printing/AccountBel.cpp
  printing/AccountUkr.cpp
  printing/ActBel.cpp
  printing/ActWithRequisites.cpp
  printing/CashMemo.cpp
  printing/clsBC128.cpp
  printing/windows/frmPrinterProp.cpp
  staff/WageCalculation.cpp
  staff/WorkerOperations.cpp
  warehouse/SpecPosting.cpp
  warehouse/StockBatches.cpp
  warehouse/StockReturns.cpp
  warehouse/StockWriteOff.cpp
  warehouse/clsTovarItem.cpp
  warehouse/clsTovarPrices.cpp
  warehouse/clsTovarStock.cpp
  warehouse/windows/WriteOffLog.cpp
  warehouse/windows/frmHistory.cpp
  warehouse/windows/frmParty.cpp
  warehouse/windows/frmSetupGoods.cpp
  warehouse/windows/frmWHInBill.cpp
  warehouse/windows/frmWHInput.cpp
  warehouse/windows/frmWHOutput.cpp
  # libmdb's header brings glib's macros (MIN, MAX, TRUE …) that must not reach a neighbour.
  exchange/OldBaseFile.cpp
  # tests
  accounts/windows/tests/window/account_window_tests.cpp
  cartridges/tests/lifecycle/works_chart_tests.cpp
  cartridges/tests/records/tovarsspec_member_tests.cpp
  foundation/ui/tests/combo/combo_modes_tests.cpp
  app/tests/schema/upgrade_tests.cpp
  platform/data/tests/database_tests.cpp
  platform/data/tests/hostile_sql_tests.cpp
  platform/data/tests/recordset_tests.cpp
  platform/data/tests/schema_objects_tests.cpp
  printing/windows/tests/container/cups_queue_tests.cpp
  printing/windows/tests/container/printer_properties_tests.cpp
  printing/windows/tests/container/printing_tests.cpp
  printing/tests/support/ZbarReader.cpp
)
#
# karvo_compile_settings(<folders>): every C++ target of the given folders and below gets
# the precompiled header that fits it, the tests' for those that link GoogleTest
# themselves, the program's for the rest; every library but the test fixtures', and every
# test executable, is compiled in unity batches. The control library Pelmora keeps its
# own compile (it hides its symbols, and the shared header was not made that way).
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
      # A tool that uses neither Qt nor our libraries (the blanks' writer, with only the
      # plain command line helper) has nothing to gain from the headers and cannot
      # include them.
      list(REMOVE_ITEM libs karvo_command_line)
      if(NOT libs MATCHES "Qt6::|karvo_|GTest::")
        continue()
      endif()
      if(libs MATCHES "GTest::")
        target_precompile_headers(${target} REUSE_FROM karvo_test_pch)
        target_compile_options(${target} PRIVATE ${KARVO_TEST_CODE_OPTIONS})
        set(batched_type "^EXECUTABLE$")
      else()
        target_precompile_headers(${target} REUSE_FROM karvo_pch)
        set(batched_type "LIBRARY$")
      endif()
      if(type MATCHES "${batched_type}")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source ${sources})
          if(NOT IS_ABSOLUTE ${source})
            set(source ${source_dir}/${source})
          endif()
          file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
          if(rel IN_LIST KARVO_COMPILED_ALONE)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target}
              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          endif()
        endforeach()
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
