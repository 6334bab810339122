/*
 * Runs whole reports through clsExcel and checks the workbook it leaves behind, read back from the
 * saved file as JSON. A report is normally a lambda given to the fixture's written(), which
 * creates the writer, runs the lambda and destroys the writer; that destruction saves the book,
 * opens it on a recording desktop and shows a message. Checks inside the lambda therefore see the
 * writer's live state, above all its current row, while checks after it see the file and the
 * dialogs. The recordset tests add a temporary database and a progress meter, which must be
 * registered before the report runs and cleared before its widgets die.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

#include "Desktop.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Label.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/ProgressBar.h"
#include "VbError.h"
#include "XlsxProbe.h"
#include "foundation/clsExcel.h"
#include "foundation/ui/frmLoad.h"
#include "Form.h"

using xltest::cell;
using xltest::raisedNumber;

namespace {

// Runs a report through a writer and returns what the independent reader finds in the
// workbook handed to the user.
class ExcelWriter : public ::testing::Test {
 protected:
  // The answer to the hand-over box is queued before the writer exists, because the box appears
  // while the writer is being destroyed. A report that shows another box needs its own answer
  // queued by the test. Openings are counted from the current size, so one test can call this
  // several times.
  QJsonObject written(const std::function<void(clsExcel&)>& report) {
    dialogs.answer(vb::vbOK);
    const size_t before = desktop.opened().size();
    {
      // The inner block ends the writer's life before the desktop is examined. Without it the
      // workbook would not have been handed over yet.
      clsExcel x;
      report(x);
    }
    EXPECT_EQ(desktop.opened().size(), before + 1);
    // The check above does not stop the function, so this keeps back() from being called on an
    // empty list.
    if (desktop.opened().empty()) return {};
    return xltest::dump(desktop.opened().back());
  }

  // The desktop and the dialogs outlive the writer made in written(), whose destructor still opens
  // the file and shows a box.
  xl::RecordingDesktop desktop;
  vb::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ExcelWriter, ReleaseHandsTheWorkbookToTheUserAndSaysWhere) {
  const QJsonObject dump = written([](clsExcel& x) {
    EXPECT_EQ(x.Row(), 2);
    // The busy plate names the job while the book is filled ...
    auto* load = dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)));
    // ASSERT returns from the lambda only. The writer is still released and the checks after
    // written() still run.
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->lbRegime->Caption(), QStringLiteral("Вывод в Excel"));
  });
  // ... and is gone once the book is handed over.
  EXPECT_EQ(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)), nullptr);
  // A report that prints nothing is handed over all the same, as a workbook without cells.
  EXPECT_TRUE(dump["cells"].toObject().isEmpty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const auto told = dialogs.messages()[0];
  EXPECT_EQ(told.style, vb::vbInformation);
  EXPECT_EQ(told.title, vb::appTitle());
  EXPECT_TRUE(told.prompt.contains(QFileInfo(desktop.opened()[0]).fileName()));
}

TEST_F(ExcelWriter, VisibleHandsOverOnceAndReleaseSavesTheRest) {
  dialogs.answer(vb::vbOK);
  QString path;
  {
    // This test makes its own writer because the path has to be read while the writer lives,
    // between two prints. The first text is on row 2 and the second on row 3, so finding A3 in the
    // file shows that the release saved again to the same path, without a second opening or a
    // second message.
    clsExcel x;
    x.PrintStringMultiCell("до|", 0);
    x.Visible();
    path = x.savedPath();
    x.PrintStringMultiCell("после|", 0);
  }
  EXPECT_EQ(desktop.opened(), std::vector<QString>{path});
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(cell(xltest::dump(path), "A3")["value"].toString(), "после");
}

TEST_F(ExcelWriter, WithoutADesktopApplicationTheUserIsToldToOpenTheFile) {
  // The desktop still records the path it was asked to open, so written() finds its one opening
  // here too. Only the wording of the message changes.
  desktop.setHasApplication(false);
  written([](clsExcel&) {});
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].prompt.contains("откройте файл сами"));
}

TEST_F(ExcelWriter, MultiCellRowsKeepNumbersCodesAndTextsApart) {
  // Each "|" closes one part and whatever follows the last one is dropped. A string without any
  // "|" therefore writes no cell, but it still uses up a row: three calls take the writer from row
  // 2 to row 5.
  const QJsonObject dump = written([](clsExcel& x) {
    x.PrintStringMultiCell("5|12.5|слово|", 0);  // three parts and the closing "|"
    x.PrintStringMultiCell("007|12,5|-3||без черты", 2);
    x.PrintStringMultiCell("без черты", 0);
    EXPECT_EQ(x.Row(), 5);
  });
  // A decimal comma makes a number and a decimal point does not: "12,5" becomes 12.5 while "12.5"
  // stays text. The empty part between two bars gives D3, a cell with format and border but no
  // value.
  xltest::expectCells(dump, {
                                {"A2", "n", 5},
                                {"B2", "s", "12.5"},
                                {"C2", "s", "слово"},
                                {"A3", "s", "007"},  // a code keeps its zeros
                                {"B3", "n", 12.5},
                                {"C3", "n", -3},
                                {"D3", nullptr, {}},
                            });
  const std::pair<const char*, const char*> formats[] = {
      {"A2", "0"}, {"B2", "@"}, {"C2", "@"}, {"A3", "@"},
      {"B3", "General"},  // a fraction keeps its decimals
      {"C3", "0"}, {"D3", "@"},
  };
  for (const auto& [ref, format] : formats) {
    EXPECT_EQ(cell(dump, ref)["format"].toString(), QString::fromUtf8(format)) << ref;
    EXPECT_EQ(cell(dump, ref)["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"})) << ref;
  }
  EXPECT_FALSE(dump["cells"].toObject().contains("D2"));
  EXPECT_FALSE(dump["cells"].toObject().contains("E3"));  // after the last "|"
  EXPECT_FALSE(dump["cells"].toObject().contains("A4"));
  // The file counts outline levels from zero, so the 2 passed for this row is read back as 1.
  EXPECT_EQ(dump["rows"].toObject()["3"].toObject()["level"].toInt(), 1);  // Excel's level 2
}

TEST_F(ExcelWriter, TitlesStringsAndTheMaterialsHeader) {
  const QJsonObject dump = written([](clsExcel& x) {
    // The title covers one column more than its argument, so 3 gives A2:D2, and it does not move
    // the row. NextRow(1) then leads to row 3.
    x.Title(3, "Заголовок");
    EXPECT_EQ(x.Row(), 2);
    x.NextRow(1);
    x.PrintString("Строка", 0, 2, 0xFF00, -4131, false);  // 0 columns: up to Col_Max + 1
    EXPECT_EQ(x.Row(), 5);
    // The caption lands on row 5 and its column headers on row 7, which leaves the writer on row
    // 8.
    x.PrintCaptureTavik("Материалы");
    EXPECT_EQ(x.Row(), 8);
    // 12345 is not an alignment Excel knows, so the call raises 1004. The cells are merged before
    // that happens, which is why A8:B8 is among the merges below.
    EXPECT_EQ(raisedNumber([&] { x.PrintString("?", 1, 1, 0, 12345, false); }), 1004);
  });
  EXPECT_EQ(dump["merges"].toArray(), (QJsonArray{"A2:D2", "A3:F3", "A8:B8", "B5:J5"}));
  EXPECT_TRUE(cell(dump, "A2")["bold"].toBool());
  EXPECT_EQ(cell(dump, "A2")["halign"].toString(), "center");
  EXPECT_FALSE(cell(dump, "A3")["bold"].toBool());
  EXPECT_EQ(cell(dump, "A3")["halign"].toString(), "left");
  EXPECT_EQ(cell(dump, "A3")["fill"].toString(), "FF00FF00");
  EXPECT_EQ(cell(dump, "B5")["value"].toString(), "Материалы");
  EXPECT_TRUE(cell(dump, "B5")["bold"].toBool());
  const char* captions[] = {"№", "Код 1C", "Группа клиетов", "Клиент", "Товар",
                            "Картридж", "Ед.изм", "Кол-во", "Цена", "Сумма"};
  for (int c = 0; c < 10; ++c) {
    // Builds the reference from the column letter, for example "J7" for c = 9. The temporary
    // behind constData() lives until the end of the whole statement, so the pointer is valid
    // during the call.
    const QJsonObject h = cell(dump, QStringLiteral("%1%2").arg(QChar(u'A' + c)).arg(7).toLatin1().constData());
    SCOPED_TRACE(captions[c]);
    EXPECT_EQ(h["value"].toString(), QString::fromUtf8(captions[c]));
    EXPECT_TRUE(h["bold"].toBool());
    EXPECT_EQ(h["halign"].toString(), "center");
    EXPECT_EQ(h["fill"].toString(), "FF666699");
    EXPECT_EQ(h["color"].toString(), "FFFFFFFF");
    EXPECT_EQ(h["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
  }
}

TEST_F(ExcelWriter, ColumnsAlignmentWidthAndTheFitAtRelease) {
  const QJsonObject dump = written([](clsExcel& x) {
    // The alignments take up row 2, so the text below goes to row 3. Three parts are applied, to
    // columns A to C, and Col_Max becomes 2 because it counts from zero.
    x.SetColumnsAlignment("-4131|-4108|-4152|1|");  // the last two parts are not applied
    EXPECT_EQ(x.Row(), 3);
    EXPECT_EQ(x.Col_Max(), 2);
    x.PrintStringMultiCell("а|б|в|очень длинный текст в четвёртой колонке|", 0);
    x.ColumnWidth(2, 30.3, 0, 14);
    EXPECT_EQ(raisedNumber([&] { x.SetColumnsAlignment("x|y|z|"); }), vb::err::TypeMismatch);
  });
  EXPECT_EQ(cell(dump, "A3")["halign"].toString(), "left");
  EXPECT_EQ(cell(dump, "B3")["halign"].toString(), "center");
  EXPECT_EQ(cell(dump, "C3")["halign"].toString(), "right");
  EXPECT_TRUE(cell(dump, "D3")["halign"].isNull());
  EXPECT_TRUE(cell(dump, "B3")["wrap"].toBool());
  EXPECT_EQ(cell(dump, "B3")["size"].toDouble(), 14.0);
  // The release fits columns 1 to Col_Max + 1 (the width set above included); column D
  // lies outside and keeps the default width.
  const QJsonObject widths = dump["columns"].toObject();
  // The 30.3 set earlier is replaced at release by a width that fits the single letter in the
  // column.
  EXPECT_LT(widths["B"].toDouble(), 5.0);
  EXPECT_TRUE(widths.contains("C"));
  EXPECT_FALSE(widths.contains("D"));
}

TEST_F(ExcelWriter, ColumnWidthShowsItsOwnError) {
  // Excel allows a column width of at most 255, so 1000 fails. ColumnWidth reports that in its own
  // box and returns normally, and the hand-over box follows as the second message.
  written([](clsExcel& x) { x.ColumnWidth(1, 1000, 0, 10); });
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].title, "ColumnWidth");
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith("1004 "));
}

TEST_F(ExcelWriter, TheAutofilterStartsAtTheTableHeader) {
  // The filter runs from the header row to the writer's current row, and across to Col_Max + 1. In
  // the first case the header is on row 4 and the printed line on row 5, so the writer stands on
  // row 6 and the range is A4:F6. With nothing printed the range is A1:F2.
  struct Case {
    std::function<void(clsExcel&)> report;
    QJsonValue filter;
  } cases[] = {
      {[](clsExcel& x) {
         x.PrintCaptureTavik("Материалы");  // caption on row 2, header on row 4
         x.PrintStringMultiCell("1|2|", 0);
         x.AutoFiilter();
       },
       "A4:F6"},
      {[](clsExcel& x) { x.AutoFiilter(); }, "A1:F2"},
      {[](clsExcel& x) {
         x.setCol_Max(-5);  // off the sheet: the filter is left out without a word
         x.AutoFiilter();
       },
       QJsonValue::Null},
  };
  for (const Case& c : cases) {
    // The cases share one dialog recorder, so the messages of the previous case must go before
    // they are counted again.
    dialogs.clear();
    const QJsonObject dump = written(c.report);
    EXPECT_EQ(dump["autofilter"], c.filter);
    EXPECT_EQ(dialogs.messages().size(), 1u);  // only the hand-over
  }
}

TEST_F(ExcelWriter, OutlineOpensCollapsedToTheGroupRows) {
  // The second argument is the outline level: the group on row 2 has level 1 and its two lines on
  // rows 3 and 4 have level 2. Collapsing hides the lines and marks the group row above them.
  const QJsonObject dump = written([](clsExcel& x) {
    x.PrintStringMultiCell("Группа|", 1);
    x.PrintStringMultiCell("строка 1|", 2);
    x.PrintStringMultiCell("строка 2|", 2);
    x.OutLineAdjust();
  });
  const QJsonObject rows = dump["rows"].toObject();
  EXPECT_TRUE(rows["2"].toObject()["collapsed"].toBool());
  EXPECT_TRUE(rows["3"].toObject()["hidden"].toBool());
  EXPECT_TRUE(rows["4"].toObject()["hidden"].toBool());
  // The default of true makes a missing key fail the check, so the file has to state that the
  // summary rows are above.
  EXPECT_FALSE(dump["summaryBelow"].toBool(true));
  EXPECT_TRUE(dump["applyStyles"].toBool());
}

TEST_F(ExcelWriter, AGridGoesOverWithoutItsHiddenColumns) {
  QWidget host;
  // Declared after its parent, so it is destroyed first and has left the parent before that one
  // deletes its children.
  vb::FlexGrid grid(&host, "fgrWork");
  grid.setCols(5);
  grid.setRows(4);
  const char* texts[4][5] = {
      {"Id", "Модель", "Цвет", "Кол-во", "Дата"},
      {"1", "HP 12A", "#", "10", "07.03.2026"},
      {"2", "007", "#", "2,5", "31.12.2045"},
      {"3", "", "#", "", "текст"},
  };
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) grid.setTextMatrix(r, c, QString::fromUtf8(texts[r][c]));
  // A width of 0 is what marks a column as hidden. Columns 0 and 2 are skipped and the rest close
  // up, so grid columns 1, 3 and 4 land in A, B and C.
  grid.setColWidth(0, 0);  // the key column, hidden
  grid.setColWidth(2, 0);

  const QJsonObject dump = written([&](clsExcel& x) {
    // A grid begins one row below the current one and leaves Row() on its last written row, unlike
    // the string printing. From row 2 the header and three records fill rows 3 to 6. The second
    // call adds grid rows 2 and 3 as rows 7 and 8.
    x.PrintFromFlexGrid(grid, 1, 0, 1);
    EXPECT_EQ(x.Row(), 6);
    x.PrintFromFlexGrid(grid, 0, 3, 2);  // up to grid column 3, from grid row 2
    EXPECT_EQ(x.Row(), 8);
  });
  // Cell texts are converted on the way: "2,5" becomes a number, "07.03.2026" becomes a date with
  // the day first, and "007" stays text. An empty grid cell is written as 0, as A6 and B6 show.
  xltest::expectCells(dump, {
                                {"A3", "s", "Модель"}, {"B3", "s", "Кол-во"}, {"C3", "s", "Дата"},
                                {"A4", "s", "HP 12A"}, {"B4", "n", 10},       {"C4", "d", "2026-03-07T00:00:00"},
                                {"A5", "s", "007"},    {"B5", "n", 2.5},      {"C5", "d", "2045-12-31T00:00:00"},
                                {"A6", "n", 0},        {"B6", "n", 0},        {"C6", "s", "текст"},
                                {"A7", "s", "007"},    {"B7", "n", 2.5},      {"A8", "n", 0},
                            });
  for (const char* ref : {"A3", "C3"}) {
    EXPECT_EQ(cell(dump, ref)["fill"].toString(), "FF666699") << ref;
    EXPECT_TRUE(cell(dump, ref)["bold"].toBool()) << ref;
  }
  EXPECT_EQ(cell(dump, "B5")["border"].toArray(), (QJsonArray{"hair", "hair", "hair", "hair"}));
  EXPECT_FALSE(dump["cells"].toObject().contains("D4"));
  // The second call stops at grid column 3. With column 2 hidden, that leaves only A and B to
  // fill.
  EXPECT_FALSE(dump["cells"].toObject().contains("C7"));
  const QJsonObject widths = dump["columns"].toObject();
  for (const char* col : {"A", "B", "C"}) EXPECT_TRUE(widths.contains(col)) << col;
}

namespace {

// The client list as the export reads it, with the main window's meter to watch.
class RecordsetExport : public ExcelWriter {
 protected:
  // The label and the bar are created with the fixture, so both exist by the time they are
  // registered here.
  void SetUp() override {
    MainWindowParts parts;
    parts.lbInfor1 = job;
    parts.pbInfor = bar;
    setMainWindowParts(parts);
  }
  // The registered parts are plain pointers to widgets of this fixture. TearDown runs before the
  // fixture is destroyed, so they are cleared while the widgets still exist.
  void TearDown() override { clearMainWindowParts(); }

  testutils::TempDatabase base{{
      "CREATE TABLE Clients (Id COUNTER, Code TEXT(20), Name TEXT(50), Debt DOUBLE, Since DATETIME, "
      "Active YESNO, Remark MEMO)",
      "INSERT INTO Clients (Code, Name, Debt, Since, Active, Remark) "
      "VALUES ('00012', 'Иванов', 12.5, #03/07/2024#, True, Null)",
      "INSERT INTO Clients (Code, Name, Debt, Since, Active, Remark) "
      "VALUES ('345', 'Петров', 0, #01/02/2045#, False, '15.06.2031')",
  }};
  // Must stay above the label and the bar: both are created as its children, and it deletes them
  // when it is destroyed.
  QWidget window;
  vb::Label* job = new vb::Label(&window);
  ProgressBar* bar = new ProgressBar(&window);
};

}  // namespace

TEST_F(RecordsetExport, EveryRecordIsOneRowWithNumbersDatesAndTexts) {
  const QJsonObject dump = written([&](clsExcel& x) {
    dao::Recordset rs = base.db().OpenRecordset(
        "SELECT Code, Name, Debt, Since, Active, Remark FROM Clients ORDER BY Id", dao::dbOpenSnapshot);
    // With true, column A holds a running number and the fields start at B. Two records move the
    // writer from row 2 to row 4.
    x.PrintRecordset(rs, true);
    EXPECT_EQ(x.Row(), 4);
  });
  EXPECT_EQ(job->Caption(), QStringLiteral("Вывод в Excel"));
  EXPECT_EQ(bar->Max(), 2);
  EXPECT_EQ(bar->Value(), 2);
  // Field texts are converted by their content: '00012' keeps its zeros as text, while '345'
  // becomes a number.
  xltest::expectCells(dump, {
                                {"A2", "n", 1},
                                {"B2", "s", "00012"},
                                {"C2", "s", "Иванов"},
                                {"D2", "n", 12.5},
                                {"E2", "d", "2024-03-07T00:00:00"},
                                {"F2", "b", true},
                                {"G2", nullptr, {}},  // Null
                                {"A3", "n", 2},
                                {"B3", "n", 345},
                                {"D3", "n", 0},
                                {"E3", "d", "2045-01-02T00:00:00"},
                                {"F3", "b", false},
                                {"G3", "d", "2031-06-15T00:00:00"},  // a date written as text
                            });
}

TEST_F(RecordsetExport, AnEmptyRecordsetWritesNothingAndStartsNoMeter) {
  const QJsonObject dump = written([&](clsExcel& x) {
    dao::Recordset rs = base.db().OpenRecordset("SELECT * FROM Clients WHERE Id = 0", dao::dbOpenSnapshot);
    x.PrintRecordset(rs, false);
    EXPECT_EQ(x.Row(), 2);
  });
  // The writer is still on row 2, and the caption and the bar have the values they were created
  // with.
  EXPECT_TRUE(dump["cells"].toObject().isEmpty());
  EXPECT_EQ(job->Caption(), QString());
  EXPECT_EQ(bar->Max(), 0);
}

TEST_F(RecordsetExport, AnErrorIsShownAndEndsTheOutputKeepingWhatWasWritten) {
  // One character more than a cell may hold, so writing this record's third field fails after its
  // first two are already in the row.
  base.db().Execute("INSERT INTO Clients (Code, Name, Remark) VALUES ('9', 'Сидоров', ?)", 0,
                    {QString(xl::kMaxTextLength + 1, u'x')});
  // A good record behind the failing one shows that the output ends there: nothing may appear on
  // row 5.
  base.db().Execute("INSERT INTO Clients (Code, Name) VALUES ('10', 'Кузнецов')");
  dialogs.answer(vb::vbOK);  // the error box
  const QJsonObject dump = written([&](clsExcel& x) {
    dao::Recordset rs =
        base.db().OpenRecordset("SELECT Code, Name, Remark FROM Clients ORDER BY Id", dao::dbOpenSnapshot);
    x.PrintRecordset(rs, false);
    EXPECT_EQ(x.Row(), 4);  // the row that failed is not counted
  });
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].title, "clsExcel:PrintRecordset ");
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  // Row 4 keeps the part written before the error: the name is in B4, and the text that was too
  // long has left no C4.
  const QJsonObject cells = dump["cells"].toObject();
  EXPECT_EQ(cell(dump, "B3")["value"].toString(), "Петров");
  EXPECT_EQ(cell(dump, "B4")["value"].toString(), "Сидоров");
  EXPECT_FALSE(cells.contains("C4"));
  EXPECT_FALSE(cells.contains("A5"));
}
