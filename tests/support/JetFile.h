#pragma once
// Writes small Access (Jet) database files for the tests of what reads them: Jet 3
// (pages of 2 KB, texts in code page 1251) and Jet 4 (pages of 4 KB, texts in UCS-2).
// Each table gets its definition page and as many data pages as its rows need; no
// indexes, no relations. Columns are long integers, texts, dates and yes/no. The tests
// write their files when they run, so no binary file is kept with the sources.
//
//   testsupport::JetTable t{"Клиенты", {{"КодФирмы", JetColumn::Long}, {"Имя компании", JetColumn::Text}},
//                           {{vb::Variant(1), vb::Variant("Ромашка")}}};
//   testsupport::WriteJetFile(path, JetVersion::Jet3, {t});
#include <QString>
#include <vector>

#include "Variant.h"

namespace testsupport {

struct JetColumn {
  enum Type { Long, Text, Date, YesNo };
  QString name;
  Type type = Text;
};

struct JetTable {
  QString name;
  std::vector<JetColumn> columns;
  // Values by column; Null leaves the cell empty (a yes/no cell is true or false).
  std::vector<std::vector<vb::Variant>> rows;
};

enum class JetVersion { Jet3, Jet4 };

// Writes the file (replacing one that is there). codePage: what a Jet 3 header names as
// its texts' code page (0: none, as some files have). Throws std::runtime_error when a
// row does not fit the writer's simple layout (a Jet 3 row over 255 bytes).
void WriteJetFile(const QString& path, JetVersion version, const std::vector<JetTable>& tables, int codePage = 1251);

}  // namespace testsupport
