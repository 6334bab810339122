#pragma once
// The stock windows on the ledger's fixture: a logged-in worker whose warehouse is the
// first one, and helpers that type into a window's cells as the worker does.
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "warehouse/tests/ledger/ledger_fixture.h"
#include "ComRegistry.h"
#include "Form.h"
#include "Keys.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "warehouse/StockDocuments.h"
#include "warehouse/windows/StockDocumentForm.h"

class StockWindowTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The issue window shows its worker in the control library's combo box.
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    worker = value(QStringLiteral("SELECT Min(Id) FROM Workers")).toLong();
    run(QStringLiteral("UPDATE Workers SET WH = ? WHERE Id = ?"), {wh, worker});
    SetPar(25, QString::number(worker));
    workerName = value(QStringLiteral("SELECT Name FROM Workers WHERE Id = ?"), {worker}).toString();
    const QString id = QString::number(worker), name = workerName;
    setCurrentWorkerSource([id] { return id; }, [name] { return name; });
    for (std::int16_t s : {std::int16_t{37}, std::int16_t{38}, std::int16_t{39}, std::int16_t{110}, std::int16_t{111}}) SetPar(s, QString());
    OpenedFromJournal = false;
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
    EXPECT_EQ(breaches(), QStringList{});
  }

  // Types the text into the cell's editor and presses Enter.
  static void type(StockDocumentForm& f, int row, int col, const QString& text) {
    f.fgrWork->setRow(row);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    if (!f.txtWork[0]->Visible() || f.txtWork[0]->Tag() != QString::number(col)) f.fgrWork_DblClick();
    ASSERT_TRUE(f.txtWork[0]->Visible()) << "no editor on column " << col;
    enter(f, text);
  }
  // Enter on the open editor with the text.
  static void enter(StockDocumentForm& f, const QString& text) {
    f.txtWork[0]->setText(text);
    int key = vb::vbKeyReturn;
    f.txtWork[0]->KeyDown(key, 0);
  }
  // The good the search control hands the window.
  static void pick(StockDocumentForm& f, std::int32_t item) {
    const QStringList r = rows(QStringLiteral("SELECT Tovars.Name, TovarsGroupe.Id, TovarsGroupe.Name FROM Tovars INNER JOIN "
                                              "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id WHERE Tovars.Id = ?"),
                               {item});
    const QStringList p = r.first().split(u'|');
    f.stWork->setCodeTovar(item);
    f.stWork->setNameTovar(p[0]);
    f.stWork->setCodeGrp(p[1].toInt());
    f.stWork->setNameGrp(p[2]);
    f.stWork->setNameUnit(QString());
    f.stWork->Find();
  }
  static QStringList cells(StockDocumentForm& f, std::initializer_list<int> cols) {
    QStringList out;
    for (int r = 1; r < f.fgrWork->Rows(); ++r) {
      QStringList row;
      for (int c : cols) row << f.fgrWork->TextMatrix(r, c);
      out << row.join(u'|');
    }
    return out;
  }
  QTemporaryDir registry;
  std::int32_t worker = 0;
  QString workerName;
};
