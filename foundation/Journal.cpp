#include "foundation/Journal.h"

#include <QSysInfo>

#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

namespace {
// The width of Jrn.Computer: a longer host name would make every journal row fail.
constexpr qsizetype ComputerNameWidth = 50;
}  // namespace

QString ComputerName() { return QSysInfo::machineHostName().left(ComputerNameWidth); }

void WriteJRN(std::int32_t docId, std::int16_t docType, QString& text) {
  // The journal has always stored its texts without quotes.
  text.replace(u'\'', u' ');
  // One row: it is either written or the worker is told, never dropped silently.
  doOrErrorBox([&] { AppendJournalRow(docId, docType, text); }, [] { return QStringLiteral("mdWork:WriteJRN"); });
}

void AppendJournalRow(std::int32_t docId, std::int16_t docType, const QString& text) {
  QString stored = text;
  stored.replace(u'\'', u' ');
  MainDb.Execute(QStringLiteral("INSERT INTO Jrn ( DocId, DocType, TextG, Worker, Computer ) VALUES (?,?,?,?,?)"),
                 dao::dbSeeChanges | dao::dbFailOnError,
                 {vb::Variant(docId), vb::Variant(docType), vb::Variant(stored), vb::Variant(CurrentWorkerName()),
                  vb::Variant(ComputerName())});
}

void WriteJRN(std::int32_t docId, std::int16_t docType, const QString& text) {
  QString copy = text;
  WriteJRN(docId, docType, copy);
}
