/*
 * Composes the caption texts from database rows and fixed labels, reading afresh on each call. The
 * captions, the footer and the message run inside orErrorBox and fall back to an empty string,
 * while ReportPartText and ReadTextGarant let errors through. Labels taken from R follow
 * DocLanguage; those written as literals in the functions stay Russian in either language.
 */
#include "accounts/Captions.h"

#include "Recordset.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The texts of the printed forms in Russian and in Ukrainian, by their base id.
QString R(int baseId) {
  // A new label needs a row here with both languages: an id not in the table yields an empty
  // string, which would print as a missing label without any error.
  struct Text {
    int id;
    const char* russian;
    const char* ukrainian;
  };
  static const Text kTexts[] = {
      {430, "Адрес", "Адреса"},
      {440, "от", "від"},
      {580, "Р/сч", "Р/р"},
      {590, "ИНН", "ІПН"},
      {840, "Согласно: счета №", "Згідно: рахунок №"},
      {850, "по доверенности №", "по довіренності №"},
      {890, "№ свид. НДС", "№ свід. ПДВ"},
  };
  // Any DocLanguage other than 1 reads as Russian.
  for (const Text& t : kTexts)
    if (t.id == baseId) return QString::fromUtf8(DocLanguage == 1 ? t.ukrainian : t.russian);
  return QString();
}

QString fieldText(dao::Recordset& rs, const char* field) { return textOf(rs(QString::fromLatin1(field)).Value()); }

// The country of the documents' layout (shared setting 37): 1 Russia, 2 Belarus, 3 Ukraine.
int country() {
  // A setting that is absent or not a number counts as country 1.
  const vb::Variant v(ReadParTotal(37, vb::Variant(1)));
  return v.isNumeric() ? v.toLong() : 1;
}

// The default stands in only for a block that was never saved. A failed read gives an empty
// string, not the default.
QString blockOr(std::int16_t reportCode, std::int16_t block, const QString& defaultText, const char* procedure) {
  return orErrorBox([&] { return ReportPartText(reportCode, block).value_or(defaultText); },
                    [&] { return QString::fromLatin1(procedure); }, QString());
}

}  // namespace

std::optional<QString> ReportPartText(std::int16_t reportCode, std::int16_t block) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT ReportsParts.PartText FROM ReportsParts WHERE ReportsParts.Id_main = ? AND "
                     "ReportsParts.PartNumber = ? ORDER BY ReportsParts.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(reportCode), vb::Variant(block)});
  // Should several rows exist for one block, the one with the lowest Id is used.
  if (rs.Eof()) return std::nullopt;
  return textOf(rs(0).Value());
}

QString ReportCaptionOrg(std::int16_t reportCode, bool withLabels, QString* phones) {
  return orErrorBox(
      [&]() -> QString {
        // A saved header is returned as it stands: withLabels has no effect on it, and `phones`
        // keeps whatever the caller had in it. A form that prints the telephones apart must
        // therefore initialise that string itself.
        if (const std::optional<QString> header = ReportPartText(reportCode, 1); header && !header->trimmed().isEmpty())
          return *header;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1 Organization.Name, Organization.Adress, Organization.Phones FROM Organization "
                           "ORDER BY Organization.Id"),
            dao::dbOpenSnapshot);
        if (rs.Eof()) return QString();
        if (phones) *phones = fieldText(rs, "Phones");
        // Without labels the text still carries "Адрес: " and ends with a line break; only the
        // organisation's label and the telephone line depend on withLabels.
        QString text = (withLabels ? QStringLiteral("Организация: ") : QString()) + fieldText(rs, "Name") + kCrLf +
                       QStringLiteral("Адрес: ") + fieldText(rs, "Adress") + kCrLf;
        if (withLabels) text += QStringLiteral("Телефоны: ") + fieldText(rs, "Phones");
        return text;
      },
      [] { return QStringLiteral("ReportCaptionOrg"); }, QString());
}

QString ReportCaptionOwner(std::int32_t organisationId) {
  return orErrorBox(
      [&]() -> QString {
        dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"),
                                                 dao::dbOpenSnapshot, 0, {vb::Variant(organisationId)});
        // An unknown organisation ends here, before the country setting is read.
        if (rs.Eof()) return QString();
        const int land = country();
        QString taxLine = R(590) + QStringLiteral(": ") + fieldText(rs, "OKPO");
        // Only Ukrainian documents name the VAT certificate.
        const QString certificate = fieldText(rs, "SvidPDV");
        if (land == 3 && !certificate.trimmed().isEmpty()) taxLine += u' ' + R(890) + u' ' + certificate;
        // One field, MFO, holds the bank's code for every country; only its label changes, БИК for
        // country 1 and МФО for the others.
        const QString bankCode = land == 1 ? QStringLiteral("      БИК: ") : QStringLiteral("      МФО: ");
        // Empty fields keep their lines, so a form can count on six lines whatever is filled in.
        return QStringList{fieldText(rs, "Name"),
                           taxLine,
                           R(430) + QStringLiteral(": ") + fieldText(rs, "Adress"),
                           QStringLiteral("Тел: ") + fieldText(rs, "Phones"),
                           QStringLiteral("Банк: ") + fieldText(rs, "Bank") + bankCode + fieldText(rs, "MFO"),
                           R(580) + QStringLiteral(": ") + fieldText(rs, "Account")}
            .join(kCrLf);
      },
      [] { return QStringLiteral("ReportCaptionOwner"); }, QString());
}

QString ReportCaptionClient(std::int32_t clientId, const std::optional<AccountWindowFields>& accountWindow) {
  return orErrorBox(
      [&]() -> QString {
        clsClient client;
        client.setInit(clientId);
        const QString fullName = textOf(client.Field(QStringLiteral("NameFull")));
        // The full name is preferred; one that is empty or only blanks gives way to the short
        // name.
        QString text = (fullName.trimmed().isEmpty() ? textOf(client.Field(QStringLiteral("Name"))) : fullName) + kCrLf;
        text += QStringLiteral("Тел.: ") + textOf(client.Field(QStringLiteral("Phone"))) + kCrLf;
        text += R(430) + QStringLiteral(": ") + textOf(client.Field(QStringLiteral("Adress"))) + kCrLf;
        // Without the window's fields the text ends in a line break after the address; with them
        // the last line is the account's, with no break after it.
        if (accountWindow) {
          text += QStringLiteral("Через: ") + textOf(client.Field(QStringLiteral("RespPerson"))) + u' ' + R(850) + u' ' +
                  accountWindow->dover + kCrLf;
          // The label already ends in "№" and the number follows it directly: account 15 reads
          // "Согласно: счета №15 от" and then the date, its time of day cut off.
          text += R(840) + accountWindow->number + u' ' + R(440) + u' ' + accountWindow->date.dateOnly().toDisplayText();
        }
        return text;
      },
      [] { return QStringLiteral("ReportCaptionClient"); }, QString());
}

QString ReportFooter(std::int16_t reportCode, const QString& defaultText) {
  // Blocks are told apart by number alone: 2 here, 3 for the message, 1 for the header read in
  // ReportCaptionOrg.
  return blockOr(reportCode, 2, defaultText, "ReportFooter");
}

QString ReportMessage(std::int16_t reportCode, const QString& defaultText) {
  return blockOr(reportCode, 3, defaultText, "ReportMessage");
}

QString ReadTextGarant() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT WorkTexts.TextGarant FROM WorkTexts WHERE WorkTexts.Lang = ? ORDER BY WorkTexts.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(DocLanguage)});
  // With several texts for the language, the lowest Id wins; a Null text goes through textOf like
  // the other fields.
  return rs.Eof() ? QString() : textOf(rs(0).Value());
}
