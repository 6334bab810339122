#include "cartridges/clsRegBarCode.h"

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/StatusLine.h"

using vb::Variant;

std::unique_ptr<clsRegBarCode> RegBarCode;

namespace {
const QString kWorkers = QStringLiteral("Workers");
const QString kAdvice = QStringLiteral("CartCardsAdvice");
const QString kSpecType = QStringLiteral("TovarsSpecType");
const QString kError = QStringLiteral("Error");
}  // namespace

clsRegBarCode::clsRegBarCode() { StepInit(); }

clsRegBarCode::~clsRegBarCode() {
  StatSetInfor(QString());
  StatInitMeter(QString(), 0);
}

void clsRegBarCode::StepInit() {
  StatSetMes(QString(), QStringLiteral("Действие: введите штрих-код картриджа"));
  regime_ = 0;
  step_ = 0;
}

void clsRegBarCode::StatSetMes(const QString& regimeText, const QString& actionText) {
  StatSetInfor(QStringLiteral("Режим управления штрих - кодами") + QStringLiteral(" | ") + regimeText +
               QStringLiteral(" | ") + actionText);
}

QString clsRegBarCode::DictionaryNameForStep(const QString& nameFromCode) {
  switch (regime_) {
    case 1:
      // In reception the scan fills the cell being edited: the worker's or the
      // recommendation's.
      if (EditCell.Col == 4) return kWorkers;
      if (EditCell.Col == 5) return kAdvice;
      return kError;
    case 2:
      if (nameFromCode == kAdvice || nameFromCode == kSpecType) return nameFromCode;
      return kError;
    default:
      return QString();
  }
}

bool clsRegBarCode::BarCodeCodeDefine(const QString& sBarCode, std::int32_t, const QString& expectedTable) {
  try {
    const QStringList parts = sBarCode.split(QLatin1Char('$'));
    // A scan into the card is meant as a service code: one that is not "number$table" is
    // a misread code, and the worker is told. The main window's barcode field and the
    // password box name the table they try first; there the text may as well be a
    // cartridge's barcode or a password, and goes on silently.
    const bool scanIntoCard = expectedTable.trimmed().isEmpty();
    auto refuse = [this](bool tell) {
      code_ = 0;
      name_.clear();
      if (tell) vb::MsgBox(QStringLiteral("Не правильный штрих-код!"), vb::vbCritical, vb::appTitle());
      return false;
    };
    if (parts.size() < 2) return refuse(false);
    bool isNumber = false;
    const std::int32_t id = parts[0].trimmed().toInt(&isNumber);
    if (parts.size() > 2 || !isNumber) return refuse(scanIntoCard);
    code_ = id;
    name_ = parts[1];
    const QString table = name_;
    const QString expected = expectedTable.trimmed().isEmpty() ? DictionaryNameForStep(table) : expectedTable;
    const bool known = table == kWorkers || table == kAdvice || table == kSpecType;
    if (!known || table != expected) {
      vb::MsgBox(QStringLiteral("Не правильный штрих-код!"), vb::vbCritical, vb::appTitle());
      return false;
    }
    // The table is one of the dictionaries named above, never the scanned text as such;
    // the id goes in as a value.
    const QString where = QStringLiteral(" WHERE (((") + table + QStringLiteral(".Id)  = ?))");
    const Variant found = ReturnValueFromRecordset(
        QStringLiteral("SELECT ") + table + QStringLiteral(".Id  From ") + table + where, QStringLiteral("0"), {code_});
    if (found.isEmpty() || found.toLong() == 0) {
      vb::MsgBox(QStringLiteral("Запись отсутствует в справочнике!"), vb::vbExclamation, vb::appTitle());
      code_ = 0;
      name_.clear();
      return false;
    }
    name_ = ReturnValueFromRecordset(QStringLiteral("SELECT ") + table + QStringLiteral(".Name  From ") + table + where,
                                     QString(), {code_})
                .toString();
    if (table == kWorkers) return true;
    if (table == kSpecType) {
      if (GetActiveSpec(code_)) return true;
      code_ = 0;
      name_.clear();
      return false;
    }
    if (table == kAdvice) {
      if (regime_ != 2) return true;
      // At work a recommendation stands for the TovarsSpecType it recommends.
      code_ = ReturnValueFromRecordset(
                  QStringLiteral("SELECT CartCardsAdvice.TovarsSpecType  From CartCardsAdvice WHERE "
                                 "(((CartCardsAdvice.Id)  = ?))"),
                  QStringLiteral("0"), {code_})
                  .toLong();
      if (code_ == 0) {
        vb::MsgBox(QStringLiteral("Рекомендация ") + name_ + QStringLiteral(" не имеет спецификации!"),
                   vb::vbExclamation, vb::appTitle());
        name_.clear();
        return false;
      }
      if (GetActiveSpec(code_)) return true;
      code_ = 0;
      name_.clear();
      return false;
    }
    return false;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cRBCl:BarCodeCodeDefine "));
    return false;
  }
}

bool clsRegBarCode::GetActiveSpec(std::int32_t typeId) {
  try {
    const QString sql =
        QStringLiteral("SELECT TovarsSpec.Id, [TovarsSpecType]![Name] & ' # ' & [TovarsSpec]![Version] AS Name ") +
        QStringLiteral(" FROM TovarsSpecType INNER JOIN (TovarsSpec INNER JOIN CartCards ON TovarsSpec.Id_main = "
                       "CartCards.Model) ON TovarsSpecType.Id = TovarsSpec.Id_type ") +
        QStringLiteral(" WHERE (((CartCards.ID)=?) AND ((TovarsSpec.Id_status)=1)) AND ((TovarsSpec.Id_type)=?)");
    dao::Recordset rs =
        MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(CurrentCartCard), vb::Variant(typeId)});
    if (rs.Eof()) {
      vb::MsgBox(name_ + QStringLiteral(": отсутствует активная спецификация!"), vb::vbExclamation, vb::appTitle());
      name_.clear();
      return false;
    }
    step_ = 2;
    code_ = rs("Id").Value().toLong();
    name_ = rs("Name").Value().toString();
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cRBCl:GetActiveSpec"));
    return false;
  }
}
