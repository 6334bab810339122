#pragma once
// The blocks of text that printed documents put in their headers and footers: who
// issues the document (the service centre, or one of its own organisations with its
// bank requisites), who receives it, the warranty text and the blocks a worker edited
// for a printed form. Texts follow the document language (DocLanguage: 0 Russian,
// 1 Ukrainian); lines are joined by CR LF.
#include <QString>
#include <cstdint>
#include <optional>

#include "VbDate.h"

// The code under which the printed form `reportCode` keeps its blocks: the act with
// requisites per apparatus (54) prints and stores those of the act per cartridge (48),
// so that both acts carry one set of requisites; every other form keeps its own.
std::int16_t ReportPartsCode(std::int16_t reportCode);

// The worker's own text for block `block` (1 header, 2 footer, 3 message) of the printed
// form `reportCode`, as saved, even when empty (Null reads as ""); nullopt when none was
// saved. Errors go to the caller.
std::optional<QString> ReportPartText(std::int16_t reportCode, std::int16_t block);

// The header naming the service centre: the form's own header block when it holds more
// than blanks, else the centre's name and address (with labels, its telephones too;
// those go to `phones` for a form that prints them apart). "" without a centre's record
// or on an error (its box shown).
QString ReportCaptionOrg(std::int16_t reportCode, bool withLabels, QString* phones = nullptr);

// The requisites of an own organisation, six lines; "" when it does not exist or on an
// error (its box shown).
QString ReportCaptionOwner(std::int32_t organisationId);

// What the account window shows of the document being printed: the power of attorney,
// the account's number and its date. A waybill printed from the account window names
// them under the client.
struct AccountWindowFields {
  QString dover;
  QString number;
  vb::Date date;
};

// The receiving client: name, telephone and address; with the account window's fields
// (printed while that window is open) also who collects it and the account it follows.
// "" on an error (its box shown).
QString ReportCaptionClient(std::int32_t clientId, const std::optional<AccountWindowFields>& accountWindow = std::nullopt);

// The form's footer block or message block when one was saved (an empty one prints
// nothing), else the default text. "" on an error (its box shown).
QString ReportFooter(std::int16_t reportCode, const QString& defaultText);
QString ReportMessage(std::int16_t reportCode, const QString& defaultText);

// The warranty text in the document language; "" when there is none. Errors go to the
// caller.
QString ReadTextGarant();
