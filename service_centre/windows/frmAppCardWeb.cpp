// Page 6 "Интернет": the views of the card's page on the web site, and the card's
// documents: the repair's talon and the card's journal.
#include <QString>

#include "Form.h"
#include "Recordset.h"
#include "Runtime.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/Settings.h"
#include "service_centre/RepairTalon.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

class WebPage : public AppCardPage {
 public:
  using AppCardPage::AppCardPage;

  void load() override {
    const double x = pageUnit(grid()->Width(), 2);
    GridCols = {{0, QStringLiteral("ID"), 1},
                {pageTwips(x / 12), QStringLiteral("#"), 4},
                {pageTwips(x), QStringLiteral("Время просмотра"), 4},
                {pageTwips(x - x / 12), QStringLiteral("IP - адресс"), 4}};
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT tWWW.Id, tWWW.Date, tWWW.IP FROM tWWW WHERE tWWW.Id_main = ? AND tWWW.TypeDoc = 10"),
        dao::dbOpenSnapshot, 0, {CurrentAppCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    // The newest views are the last rows: the last one is shown on top.
    if (grid()->Rows() > 1) grid()->setTopRow(grid()->Rows() - 1);
    card().setEditTarget(frmAppCard::kTargetNone);
  }

  void showControls(bool) override {
    // The talon is printed from the repairs page, for the repair in its current row.
    const bool repairs = card().shownPage() == frmAppCard::kRepairs;
    card().showButton(frmAppCard::kTalon, repairs && grid()->Rows() > 1 && !card().readOnly() &&
                                              !vb::Forms::find(QStringLiteral("frmClient")));
  }

  void command(int index) override {
    if (index == frmAppCard::kJournal) {
      JrnDocId = CurrentAppCard;
      JrnDocType = 10;
      ShowForm(QStringLiteral("frmJrn"), vb::vbModal);
    } else if (index == frmAppCard::kTalon) {
      printTalon();
    }
  }

 private:
  void printTalon() {
    vb::FlexGrid* repairs = grid();
    const int row = repairs->Row();
    const std::int32_t repairId = row >= 1 && row < repairs->Rows() ? repairs->TextMatrix(row, 0).toInt() : 0;
    if (repairId <= 0) {
      vb::MsgBox(QStringLiteral("Для печати талона выделите запись о ремонте!"), vb::vbInformation, vb::appTitle());
      return;
    }
    const QString layout = ReadParTotal(47, vb::Variant(QStringLiteral("1"))).trimmed();
    const std::int16_t code = layout == QLatin1String("2") ? 17 : layout == QLatin1String("1") ? 50 : 0;
    if (code != 0) {
      HandOverReport(ReportRequest(code).withParams(repairId));
      // Nothing is numbered for a talon the program cannot print yet.
      if (!ReportContainerAvailable()) return;
    }
    // The number goes into the repairs grid too, so that the page's own save keeps it.
    const Result<std::int32_t> talon = NumberRepairTalon(CurrentAppCard, repairId);
    for (const Refusal& m : talon.messages) m.show();
    if (!talon.done) return;
    repairs->setTextMatrix(row, 2, QString::number(talon.value));
    if (code == 0) {
      vb::MsgBox(QStringLiteral("Выберите тип талона в установках!"), vb::vbInformation, vb::appTitle());
      return;
    }
    RequestReport(ReportRequest(code).withParams(repairId));
  }
};

}  // namespace

std::unique_ptr<AppCardPage> makeWebPage(frmAppCard& card) { return std::make_unique<WebPage>(card); }
