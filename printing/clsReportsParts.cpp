#include "printing/clsReportsParts.h"

#include "Recordset.h"
#include "accounts/Captions.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"

namespace {

// The block's first row takes the text; without one a row is added.
void storePart(std::int16_t code, std::int16_t part, const QString& text) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT ReportsParts.* FROM ReportsParts WHERE ReportsParts.Id_main = ? AND "
                     "ReportsParts.PartNumber = ? ORDER BY ReportsParts.Id"),
      dao::dbOpenDynaset, dao::dbSeeChanges, {vb::Variant(code), vb::Variant(part)});
  if (rs.Eof()) {
    rs.AddNew();
    rs("Id_main") = vb::Variant(code);
    rs("PartNumber") = vb::Variant(part);
  } else {
    rs.Edit();
  }
  rs("PartText") = text;
  rs.Update();
}

}  // namespace

bool clsReportsParts::PartPresent(std::int16_t iReport, std::int16_t iPart) {
  text_.clear();
  return orErrorBox(
      [&] {
        const std::optional<QString> text = ReportPartText(iReport, iPart);
        text_ = text.value_or(QString());
        return text.has_value();
      },
      [] { return QStringLiteral("clsReporsParts:PartPresent "); }, false);
}

bool clsReportsParts::WritePart(std::int16_t iReport, std::int16_t iPart, const QString& sText) {
  const std::int16_t code = ReportPartsCode(iReport);
  return orErrorBox(
      [&] {
        // The lookup and the write in one transaction: a block saved at another
        // workstation meanwhile is found and written over, never added a second time.
        return InOneTransaction([&] {
                 storePart(code, iPart, sText);
                 return true;
               })
            .done;
      },
      [] { return QStringLiteral("clsReporsParts:WritePart "); }, false);
}
