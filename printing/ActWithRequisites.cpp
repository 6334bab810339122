#include "printing/ActWithRequisites.h"

#include "Recordset.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "printing/AccountWindowReading.h"
#include "printing/DocumentAmounts.h"
#include "printing/InvoiceRows.h"

using print::operator""_pt;

void PrintActRtotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel) {
  if (bExcel) return;
  printing::withContainerBox("PrintActRtotal", [&] {
    L.NewDataControlsHasp(7);
    for (const int c : {1, 2, 3, 4, 6}) L.cell(c).setVisible(false);
    print::Ctl label = L.cell(5);
    label.setCaption(sSign);
    label.setWidth(L.cell(4).Width() + 48.5_pt - 0.7_pt);
    label.setLeft(L.cell(4).Left());
    L.cell(7).setCaption(sDigit + u' ');
    L.cyCurrentTop += L.cell(1).Height() - 0.85_pt;
    ++L.iRowIndex;
  });
}

bool PrintActServiceOneBlock(print::ReportLayout& L, std::int32_t ID_Repare, const QString& sBlockName,
                             bool bTestIfExist, int iCols) {
  const bool works = sBlockName == QLatin1String("Работы");
  const QString sql =
      QStringLiteral("SELECT Tovars.Name AS TN, TovarsUnit.Name AS TU, Sum(AppRepaireTovars.%1) AS [Sum-QTY] "
                     "FROM (((AppRepaireTovars INNER JOIN AppRepair ON AppRepaireTovars.Id_repair = AppRepair.ID) "
                     "INNER JOIN Tovars ON AppRepaireTovars.Tovar = Tovars.Id) "
                     "LEFT JOIN TovarsUnit ON Tovars.Id_unit = TovarsUnit.Id) "
                     "INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id "
                     "WHERE AppRepair.ID = ? AND TovarsGroupe.Category = ? "
                     "GROUP BY Tovars.Name, TovarsUnit.Name%2")
          .arg(works ? QStringLiteral("QTY") : QStringLiteral("QTYout"),
               works ? QString() : QStringLiteral(" HAVING Sum(AppRepaireTovars.QTYout) > 0"));
  dao::Recordset rs = MainDb.OpenRecordset(
      sql, dao::dbOpenSnapshot, 0,
      {vb::Variant(ID_Repare), vb::Variant(works ? QStringLiteral("Работа") : QStringLiteral("Товар"))});
  if (rs.Eof()) return false;
  if (bTestIfExist) return true;
  printing::PrintAccountTotal1(L, sBlockName, false, 0, iCols, false, 1, false, true, 9);
  // The title row is the row just written.
  L.cell(1, L.iRowIndex - 1).setAlignment(2);
  L.iRowNumber = 1;
  for (; !rs.Eof(); rs.MoveNext()) {
    L.NewDataControlsHasp(static_cast<std::int16_t>(iCols));
    L.ControlsInit();
    const vb::Variant qty = rs("Sum-QTY").Value();
    const QString quantity = printing::NumberText(qty.isNull() ? 0.0 : qty.toDouble()) + u' ';
    if (iCols == 4) {
      L.cell(3).setAlignment(2);
      L.stCellText[2] = textOf(rs("TN").Value());
      L.stCellText[3] = textOf(rs("TU").Value());
      L.stCellText[4] = quantity;
      L.PrintSizeAbleCaptions(2, 4, 1.8, false, true);
    } else {
      L.cell(6).setAlignment(2);
      L.ControlsMarge(2, 5);
      L.stCellText[2] = textOf(rs("TN").Value());
      for (int c = 3; c <= 5; ++c) L.stCellText[static_cast<std::size_t>(c)].clear();
      L.stCellText[6] = textOf(rs("TU").Value());
      L.stCellText[7] = quantity;
      L.PrintSizeAbleCaptions(2, 7, 1.8, false, true);
    }
    ++L.iRowIndex;
    ++L.iRowNumber;
  }
  return true;
}
