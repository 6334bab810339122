#pragma once
// The workbook a sheet's released rows go into (Worksheet::releaseRowsAbove): begun in a
// temporary folder, its rows written in order as sheet XML (SheetXml) as the sheet gives
// them up; saveXlsx has libxlsxwriter write the rest and puts the two together.
#include <QString>
#include <memory>

namespace xl {

class Worksheet;

class RowStream {
 public:
  // Raises 1004 when the temporary workbook cannot be made.
  explicit RowStream(const Worksheet& sheet);
  ~RowStream();
  RowStream(const RowStream&) = delete;
  RowStream& operator=(const RowStream&) = delete;

  // Rows first .. last of the sheet as they stand, each with its options, the merges
  // over it and its cells; rows after those written before.
  void write(const Worksheet& sheet, int first, int last);
  // The columns, the filter and the outline; the workbook closed and put at `path`
  // (replaced only once complete). Once only: a second call raises 1004.
  void finish(const Worksheet& sheet, const QString& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace xl
