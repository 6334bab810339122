// The administrator counts the month's wages through the real windows, a walk under the
// test script's display with its pictures kept: the main window's period, the wages by
// time norms, by percent and by recorded works, and of the service centre; the window
// left with Tab and Esc, letters typed over its grid, and a grade raised on another
// workstation meanwhile. On a month of a busy centre that the test makes (or the copy
// of the five-year database given in KARVO_WALK_DATABASE), its workers given grades and
// its models time norms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "CommandButton.h"
#include "DayWalk.h"
#include "FlexGrid.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"
#include "staff/windows/frmWage.h"

namespace {

class WageDay : public daywalk::DayWalk {
 protected:
  WageDay() : DayWalk(Data::BusyMonth) {}
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    SetPar(25, worker);
    run({"INSERT INTO WorkerClass (Id, Class, Wage) VALUES (901, 'Разряд 1', 9)",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (902, 'Разряд 2', 10.5)",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (903, 'Разряд 3', 12)",
         "UPDATE Workers SET Class = 901 + (Id Mod 3)",
         "INSERT INTO CartNorm (Id, Name, TimeZap, TimeRec, TimeMan) VALUES (901, 'Малые', 15, '40', '90')",
         "INSERT INTO CartNorm (Id, Name, TimeZap, TimeRec, TimeMan) VALUES (902, 'Большие', 25, '55', '120')",
         "UPDATE CartModels SET Norm = 901 + (Id Mod 2)", "UPDATE TovarsSpecType SET ClassId = 1 + (Id Mod 3)",
         "UPDATE WorkOutput SET Type = 2 WHERE (Id Mod 2) = 0"});
    // The month of the latest works.
    const vb::Date last = vb::Variant(one("SELECT Max(FirstDate) FROM CartCardsTable")).toDate();
    begin = vb::Date::fromParts(last.toQDate().year(), last.toQDate().month(), 1);
    end = vb::Date::fromQDate(begin.toQDate().addMonths(1).addDays(-1));
  }
  static void shoot(QWidget& w, const QString& name) { EXPECT_TRUE(testsupport::shoot(w, name)) << name.toStdString(); }
  frmWage& openWages() {
    auto& f = vb::Forms::get<frmWage>();
    f.Show(vb::vbModeless);
    testsupport::activate(&f);
    f.fgrWork->SetFocus();
    testsupport::settleEvents();
    return f;
  }
  // The key as the keyboard gives it to the window (a display without a window manager
  // may leave no window active to take it).
  static void key(frmWage& f, int k) {
    testsupport::settleEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.fgrWork;
    QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    testsupport::settleEvents();
  }
  static QString firstTotal(frmWage& f) { return f.fgrWork->TextMatrix(1, 6); }
  vb::Date begin, end;
};

TEST_F(WageDay, TheAdministratorCountsTheMonthsWages) {
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  auto* main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->Form_Activate();
  main->mnuWorker->setTag(worker);
  main->dtBegin->setValue(begin);
  main->dtEnd->setValue(end);
  testsupport::settleEvents();

  SetParTotal(32, QStringLiteral("1"));
  frmWage* f = &openWages();
  ASSERT_GT(f->fgrWork->Rows(), 2);
  EXPECT_TRUE(f->Caption().contains(QStringLiteral(" c "))) << f->Caption().toStdString();
  shoot(*f, QStringLiteral("wage-1-time-norms.png"));
  // Letters typed over the list change nothing in it.
  const QString total = firstTotal(*f);
  testsupport::typeKeys(QStringLiteral("abc"));
  EXPECT_EQ(firstTotal(*f), total);
  // Tab leaves the list for the buttons; Esc closes the window.
  key(*f, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(f->fgrWork));
  key(*f, Qt::Key_Escape);
  EXPECT_FALSE(vb::Forms::find(QStringLiteral("frmWage")));

  // Another workstation raises the grades meanwhile: the wages opened again count them.
  {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    other.Execute(QStringLiteral("UPDATE WorkerClass SET Wage = Wage * 2 WHERE Id >= 901"), dao::dbFailOnError);
  }
  f = &openWages();
  EXPECT_NE(firstTotal(*f), total);
  f->cmbDoc_Click(frmWage::kExit);

  SetParTotal(32, QStringLiteral("2"));
  SetParTotal(33, QStringLiteral("10"));
  f = &openWages();
  EXPECT_TRUE(f->Caption().endsWith(QStringLiteral("процент от продажной цены - 10%"))) << f->Caption().toStdString();
  shoot(*f, QStringLiteral("wage-2-percent.png"));
  f->cmbDoc_Click(frmWage::kExit);

  SetParTotal(32, QStringLiteral("3"));
  f = &openWages();
  EXPECT_TRUE(f->fgrWork->MergeRow(1));
  shoot(*f, QStringLiteral("wage-3-recorded-works.png"));
  f->cmbDoc_Click(frmWage::kExit);

  main->vmMain_BClick(3);
  testsupport::settleEvents();
  f = &openWages();
  EXPECT_EQ(f->fgrWork->TextMatrix(0, 3), QStringLiteral("Серийный №"));
  shoot(*f, QStringLiteral("wage-4-service.png"));
  f->cmbDoc_Click(frmWage::kExit);
}

}  // namespace
