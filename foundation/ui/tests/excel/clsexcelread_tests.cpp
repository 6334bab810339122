/*
 * Runs clsExcelRead against workbooks created in a temporary directory, with the file choice
 * answered by ScriptedDialogs instead of a user. Each test queues its answer before calling
 * OpenFile, and cells can be read only after a file was chosen. The tests cover the row counter
 * shared by ReadCell and ReadCellAddRow, a cancelled choice and a refused file format.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "VbError.h"
#include "XlsxProbe.h"
#include "foundation/clsExcelRead.h"

namespace {

class ExcelReader : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("курсы.xlsx");
    xltest::make("make", path);  // written by openpyxl
  }
  QTemporaryDir dir;
  QString path;
  vb::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ExcelReader, TheRowCounterMovesAsTheImportsExpect) {
  clsExcelRead r;
  dialogs.answerText(path);
  ASSERT_TRUE(r.OpenFile("Выберите файл "));
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].kind, vb::ScriptedDialogs::Kind::OpenFile);
  EXPECT_EQ(dialogs.asked()[0].prompt, "Выберите файл ");

  EXPECT_EQ(r.ReadCell(1, 0), "USD");  // a fresh counter reads row 2
  EXPECT_EQ(r.ReadCell(2, 0), "100");  // row 3
  // An explicit row also moves the counter: after 137, the next call with row 0 steps to 138.
  EXPECT_EQ(r.ReadCell(1, 137), "строка 137");
  EXPECT_EQ(r.ReadCell(1, 0), "строка 138");

  EXPECT_EQ(r.ReadCellAddRow(2, 2, false), "92,5");  // row 2, counter stays
  // ReadCellAddRow reads first and steps afterwards, so this reads row 2 and the next call row 3;
  // ReadCell steps before it reads.
  EXPECT_EQ(r.ReadCellAddRow(3, 0, true), "07.03.2024");
  EXPECT_EQ(r.ReadCellAddRow(3, 0, true), "31.12.2031 14:30:00");  // row 3
  EXPECT_EQ(r.ReadCellAddRow(4, 3, false), "True");
  EXPECT_EQ(r.ReadCellAddRow(1, 4, true), "");  // an empty cell
  EXPECT_EQ(r.ReadCellAddRow(1, 0, false), "007");
}

TEST_F(ExcelReader, CancelledChoiceAndMissingWorkbook) {
  clsExcelRead r;
  dialogs.answerText(std::nullopt);
  EXPECT_FALSE(r.OpenFile("Выберите файл "));
  try {
    // With no workbook open, reading must raise error 91.
    r.ReadCell(1, 0);
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 91);
  }
}

TEST_F(ExcelReader, AnOldBinaryWorkbookIsRefusedWithTheReason) {
  const QString xls = dir.filePath("old.xls");
  QFile f(xls);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
  f.close();
  clsExcelRead r;
  dialogs.answerText(xls);
  try {
    r.OpenFile("Выберите файл ");
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 1004);
    EXPECT_TRUE(e.description().contains(".xlsx"));
  }
}
