#include "accounts/Numbering.h"

#include <utility>


#include "Clock.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/Operation.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/TestPeriod.h"

namespace {

QString seriesSql(NumberSeries series) {
  switch (series) {
    case NumberSeries::Accounts:
      return QStringLiteral("SELECT AccountT.Number FROM AccountT WHERE AccountT.Id_organ = ? AND AccountT.Date >= ? AND "
                            "AccountT.Date < ?");
    case NumberSeries::AccountDocuments:
      return QStringLiteral("SELECT AccountActT.Number FROM AccountActT INNER JOIN AccountT ON AccountActT.Id_main = "
                            "AccountT.Id WHERE AccountT.Id_organ = ? AND AccountActT.Date >= ? AND AccountActT.Date < ?");
    case NumberSeries::HandOverActs:
      return QStringLiteral("SELECT VcartT.Number FROM VcartT WHERE VcartT.Id_organ = ? AND VcartT.Date >= ? AND "
                            "VcartT.Date < ?");
  }
  return QString();
}

// The rows of the series in the organisation's year, with what names them: Id, kind,
// number, date, the account (documents) or ''; parameters: organisation, the year's first
// day, the next year's first day, the row left out. Which of them holds a number is
// read by value (SameNumber), not by the text stored.
QString holdersSql(NumberSeries series) {
  switch (series) {
    case NumberSeries::Accounts:
      return QStringLiteral("SELECT AccountT.Id, 'Счет', AccountT.[Number], AccountT.[Date], '' FROM AccountT WHERE "
                            "AccountT.Id_organ = ? AND AccountT.[Date] >= ? AND AccountT.[Date] < ? AND AccountT.Id <> ?");
    case NumberSeries::AccountDocuments:
      return QStringLiteral("SELECT AccountActT.Id, DocsTypes.Description, AccountActT.[Number], AccountActT.[Date], "
                            "AccountT.[Number] FROM (AccountActT INNER JOIN AccountT ON AccountActT.Id_main = AccountT.Id) "
                            "LEFT JOIN DocsTypes ON AccountActT.TypeDoc = DocsTypes.Id WHERE AccountT.Id_organ = ? AND "
                            "AccountActT.[Date] >= ? AND AccountActT.[Date] < ? AND AccountActT.Id <> ?");
    case NumberSeries::HandOverActs:
      return QStringLiteral("SELECT VcartT.Id, IIf(VcartT.Type = 15, 'Акт выдачи картриджей', 'Акт приема-передачи "
                            "картриджей'), VcartT.[Number], VcartT.[Date], '' FROM VcartT WHERE VcartT.Id_organ = ? AND "
                            "VcartT.[Date] >= ? AND VcartT.[Date] < ? AND VcartT.Id <> ?");
  }
  return QString();
}

// A row's organisation and date as written, which put it in its series; parameter: the
// row's id.
QString ownSeriesSql(NumberSeries series) {
  switch (series) {
    case NumberSeries::Accounts:
      return QStringLiteral("SELECT AccountT.Id_organ, AccountT.[Date] FROM AccountT WHERE AccountT.Id = ?");
    case NumberSeries::AccountDocuments:
      return QStringLiteral("SELECT AccountT.Id_organ, AccountActT.[Date] FROM AccountActT INNER JOIN AccountT ON "
                            "AccountActT.Id_main = AccountT.Id WHERE AccountActT.Id = ?");
    case NumberSeries::HandOverActs:
      return QStringLiteral("SELECT VcartT.Id_organ, VcartT.[Date] FROM VcartT WHERE VcartT.Id = ?");
  }
  return QString();
}

// The highest number of the series in the organisation's year, each stored number read
// as it stands; 0 for none.
std::int64_t highestNumber(NumberSeries series, std::int32_t organisationId, int year) {
  dao::Recordset rs = MainDb.OpenRecordset(seriesSql(series), dao::dbOpenSnapshot, 0,
                                           {vb::Variant(organisationId), vb::Variant(vb::Date::fromParts(year, 1, 1)),
                                            vb::Variant(vb::Date::fromParts(year + 1, 1, 1))});
  std::int64_t highest = 0;
  for (; !rs.Eof(); rs.MoveNext())
    if (const std::optional<std::int64_t> n = SeriesNumberValue(textOf(rs(0).Value()))) highest = std::max(highest, *n);
  return highest;
}

}  // namespace

QString NextNumber(NumberSeries series, std::int32_t organisationId) {
  return NextNumber(series, organisationId, vb::Today().toQDate().year());
}

QString NextNumber(NumberSeries series, std::int32_t organisationId, int year) {
  const std::int64_t highest = highestNumber(series, organisationId, year);
  // Past the highest number the next would be one no reading counts: given again and
  // again. The row holding the last one is named: given another number, it frees the
  // series.
  if (highest >= kHighestSeriesNumber)
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Номера серии %1 года исчерпаны: последний номер 999 999 999 занят: %2")
                        .arg(year)
                        .arg(NumberHolder(series, organisationId, year, QString::number(kHighestSeriesNumber), 0)));
  return QString::number(highest + 1);
}

std::int32_t InsertNumbered(NumberSeries series, std::int32_t organisationId,
                            const std::function<std::int32_t(const QString& number)>& insert) {
  // The write lock is taken before the highest number is read: no other workstation can
  // write a number of the series until this row is in.
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    // An account or a document outside every organisation's series would repeat the
    // numbers of the organisation it is later given.
    if (series != NumberSeries::HandOverActs)
      bounds::requireRow(QStringLiteral("AccountOrg"), organisationId, QStringLiteral("Организация № %1 не найдена"));
    const QString number = NextNumber(series, organisationId);
    id = insert(number);
    // The row may have gone into a series other than this year's (dated in another
    // year): the number it took must be free there too.
    dao::Recordset own = MainDb.OpenRecordset(ownSeriesSql(series), dao::dbOpenSnapshot, 0, {vb::Variant(id)});
    if (!own.Eof() && !own(1).Value().isNull()) {
      const std::int32_t organ = longOf(own(0).Value());
      const vb::Date date = own(1).Value().toDate();
      own.Close();
      // A new row is dated in an open period, as every write of a dated record is.
      if (!DatesInOpenPeriods(std::nullopt, date)) return false;
      RequireNumberFree(series, organ, date.toQDate().year(), number, id);
    }
    return true;
  });
  return posted ? id : 0;
}

QString NumberHolder(NumberSeries series, std::int32_t organisationId, int year, const QString& number, std::int32_t own) {
  if (number.trimmed().isEmpty()) return QString();
  dao::Recordset rs = MainDb.OpenRecordset(holdersSql(series), dao::dbOpenSnapshot, 0,
                                           {vb::Variant(organisationId), vb::Variant(vb::Date::fromParts(year, 1, 1)),
                                            vb::Variant(vb::Date::fromParts(year + 1, 1, 1)), vb::Variant(own)});
  for (; !rs.Eof(); rs.MoveNext()) {
    // Both as stored: each read as it stands.
    if (!SameSeriesNumber(number, textOf(rs(2).Value()))) continue;
    QString holder = QStringLiteral("%1 № %2 от %3")
                         .arg(textOf(rs(1).Value()), textOf(rs(2).Value()),
                              vb::Variant(rs(3).Value().toDate().dateOnly()).toString());
    if (const QString account = textOf(rs(4).Value()); !account.isEmpty()) holder += QStringLiteral(" (счет № %1)").arg(account);
    return holder;
  }
  return QString();
}

QString SeriesPrefix(NumberSeries, std::int32_t organisationId) {
  return textOf(firstValue(QStringLiteral("SELECT AccountOrg.Prefix FROM AccountOrg WHERE AccountOrg.Id = ?"),
                           {vb::Variant(organisationId)}));
}

QString TypedNumber(NumberSeries series, std::int32_t organisationId, const QString& typed) {
  return TypedSeriesNumber(typed, SeriesPrefix(series, organisationId));
}

bool SameNumber(NumberSeries series, std::int32_t organisationId, const QString& typed, const QString& stored) {
  return typed == stored || SameSeriesNumber(typed, stored, SeriesPrefix(series, organisationId));
}

std::optional<QString> FarNumberQuestion(NumberSeries series, std::int32_t organisationId, int year, const QString& typed,
                                         const QString& asRead) {
  if (year <= 0 || SameNumber(series, organisationId, typed, asRead)) return std::nullopt;
  const std::optional<std::int64_t> value = TypedSeriesNumberValue(typed, SeriesPrefix(series, organisationId));
  if (!value) return std::nullopt;
  const std::int64_t next = highestNumber(series, organisationId, year) + 1;
  if (*value - next <= kNumbersPastNextAsked) return std::nullopt;
  const QString number = QString::number(*value);
  QString question = QStringLiteral("Номер %1 намного больше следующего номера серии %2 года (%3): номера между ними "
                                    "останутся пропущенными, ")
                         .arg(number)
                         .arg(year)
                         .arg(next);
  question += *value >= kHighestSeriesNumber
                  ? QStringLiteral("а новых номеров в серии %1 года больше не будет.").arg(year)
                  : QStringLiteral("а следующий номер серии будет %1.").arg(*value + 1);
  return question + QStringLiteral("\r\nПодтверждаете номер %1?").arg(number);
}

QString NumberToWrite(NumberSeries series, std::int32_t organisationId, int year, const QString& typed,
                      const QString& asRead, bool farAgreed) {
  if (SameNumber(series, organisationId, typed, asRead)) return asRead;
  const QString number = TypedNumber(series, organisationId, typed);
  // Read inside the posting: the series' next as it is when the row is written.
  if (!farAgreed && FarNumberQuestion(series, organisationId, year, typed, asRead))
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Номер %1 не принят без подтверждения: он намного больше следующего номера серии %2 года")
                        .arg(number)
                        .arg(year));
  return number;
}

namespace {
std::function<void()>& numberFoundFree() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void setNumberFoundFreeHook(std::function<void()> hook) { numberFoundFree() = std::move(hook); }

void RequireNumberFree(NumberSeries series, std::int32_t organisationId, int year, const QString& number,
                       std::int32_t own) {
  const QString holder = NumberHolder(series, organisationId, year, number, own);
  if (!holder.isEmpty())
    throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Номер %1 уже занят: %2").arg(number, holder));
  if (numberFoundFree()) numberFoundFree()();
}
