// The options of "Организация - исполнитель работ": which setting each control stands
// for, how a stored value selects an option, and the storing of a change the moment it
// is made.
#include <QPalette>
#include <array>

#include "CheckBox.h"
#include "ComboBox.h"
#include "Dialogs.h"
#include "OptionButton.h"
#include "TextBox.h"
#include "Variant.h"
#include "VbError.h"
#include "clients/CentreRecord.h"
#include "clients/windows/frmOrgan.h"
#include "foundation/RowAsRead.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/WorkText.h"

namespace {

enum class Store { Local, Shared };

QString read(Store store, std::int16_t number, const QString& defaultValue) {
  return store == Store::Local ? ReadPar(number, vb::Variant(defaultValue))
                               : ReadParTotal(number, vb::Variant(defaultValue));
}

bool isNumber(const QString& text) { return vb::Variant(text).isNumeric(); }

// How a stored value selects an option of its group.
enum class Selects {
  Matching,          // the option whose value it is; none for a value of no option
  SecondUnlessZero,  // "0" the first option, anything else the second
  FirstUnlessOther,  // the option whose value it is; anything else the first
};

struct OptionSetting {
  vb::ControlArray<vb::OptionButton> frmOrgan::*group;
  Store store;
  std::int16_t number;
  std::array<const char*, 3> values;  // stored for each option, in order
  const char* defaultValue;
  Selects selects;
};

const OptionSetting kOptions[] = {
    {&frmOrgan::opTypePassp, Store::Shared, 28, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opTypeWage, Store::Shared, 32, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opDate, Store::Shared, 34, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opSum, Store::Local, 88, {"0", "1"}, "0", Selects::SecondUnlessZero},
    {&frmOrgan::opTypeTalon, Store::Shared, 38, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opTypeA5, Store::Local, 78, {"1", "2"}, "1", Selects::Matching},
    {&frmOrgan::opTypePrint, Store::Local, 92, {"0", "1"}, "0", Selects::SecondUnlessZero},
    {&frmOrgan::opTypeSTalon, Store::Shared, 47, {"2", "1"}, "1", Selects::Matching},
    {&frmOrgan::opTypeSA5, Store::Local, 99, {"1", "2"}, "1", Selects::Matching},
    {&frmOrgan::opDocs, Store::Shared, 37, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opPrice, Store::Shared, 40, {"0", "1"}, "0", Selects::SecondUnlessZero},
    {&frmOrgan::opLan, Store::Local, 47, {"0", "1"}, "0", Selects::SecondUnlessZero},
    {&frmOrgan::opAcc, Store::Local, 48, {"1", "2", "3"}, "1", Selects::Matching},
    {&frmOrgan::opAct, Store::Local, 96, {"0", "1", "2"}, "0", Selects::Matching},
    {&frmOrgan::op1C, Store::Local, 100, {"0", "1", "2"}, "0", Selects::FirstUnlessOther},
};

// The option that a stored value selects, -1 for none.
int optionFor(const OptionSetting& s, int options, const QString& stored) {
  const QString value = stored.trimmed();
  if (s.selects == Selects::SecondUnlessZero) return value == QLatin1String("0") ? 0 : 1;
  for (int i = 0; i < options; ++i) {
    const QString mine = QString::fromLatin1(s.values[static_cast<std::size_t>(i)]);
    if (value == mine || (isNumber(value) && vb::Variant(value).toDouble() == mine.toDouble())) return i;
  }
  return s.selects == Selects::FirstUnlessOther ? 0 : -1;
}

// How a text box stores what is typed into it.
enum class Typed {
  Any,        // every change
  Number,     // a change that leaves a number; an emptied box stores nothing and shows
              // the stored number again when it is left; any other text is refused
  Count,      // as Number, but an emptied box is stored (nothing counted yet)
  Hours,      // as Number, and any other text is replaced by "0"; the exchange timer follows
  OwnServer,  // every change, and the exchange takes the server anew; shown trimmed
};

struct TextSetting {
  // The box: txtPercent where no array is named.
  vb::ControlArray<vb::TextBox> frmOrgan::*array;
  int index;
  Store store;
  std::int16_t number;
  const char* defaultValue;
  Typed typed;
  // What a box of a number says to a text that is no number.
  const char* refusal = nullptr;
  // What a box of a whole number says to a fraction; null for a box of any number.
  const char* fraction = nullptr;
  // What a box of a whole number holds at least and at most, and says to a number beyond.
  std::int64_t least = 0, most = 2147483647;
  const char* beyond = nullptr;
};

const TextSetting kTexts[] = {
    {nullptr, 0, Store::Shared, 33, "0", Typed::Number, "Процент от продаж должен быть числом!"},
    {&frmOrgan::txtInet, 0, Store::Shared, 29, "", Typed::Any},
    {&frmOrgan::txtInet, 1, Store::Shared, 30, "", Typed::Count, "Номер синхронизации должен быть числом!",
     "Номер синхронизации должен быть целым числом!"},
    {&frmOrgan::txtInet, 2, Store::Shared, 31, "", Typed::Hours, "Количество часов должно быть числом!",
     "Количество часов должно быть целым числом!"},
    {&frmOrgan::txtInet, 3, Store::Shared, 42, "", Typed::OwnServer},
    {&frmOrgan::txtInet, 4, Store::Shared, 43, "", Typed::OwnServer},
    {&frmOrgan::txtInet, 5, Store::Shared, 44, "", Typed::OwnServer},
    {&frmOrgan::txPar, 0, Store::Shared, 50, "", Typed::Any},
    {&frmOrgan::txPar, 1, Store::Shared, 51, "", Typed::Any},
    {&frmOrgan::txPar, 2, Store::Shared, 52, "", Typed::Any},
    {&frmOrgan::txPar, 3, Store::Shared, 53, "25", Typed::Number, "Порт должен быть числом!",
     "Порт должен быть целым числом!", 1, 65535, "Порт должен быть от 1 до 65535!"},
    {&frmOrgan::txPar, 4, Store::Shared, 54, "", Typed::Any},
    {&frmOrgan::tx1С, 0, Store::Local, 41, "", Typed::Any},
    {&frmOrgan::tx1С, 1, Store::Local, 102, "", Typed::Any},
    {&frmOrgan::tx1С, 2, Store::Local, 103, "", Typed::Any},
};

QString storedText(const TextSetting& s) { return read(s.store, s.number, QString::fromLatin1(s.defaultValue)); }

QString shown(const TextSetting& s, const QString& stored) {
  if (s.typed == Typed::Hours && !isNumber(stored)) return QStringLiteral("0");
  if (s.typed == Typed::OwnServer) return stored.trimmed();
  return stored;
}

void refuse(const char* message) { vb::MsgBox(QString::fromUtf8(message), vb::vbExclamation, vb::appTitle()); }
void refuse(const TextSetting& s) { refuse(s.refusal); }

// What a box of a whole number says to a number it does not hold: a fraction, or one
// beyond its most (a port past 65535 no server listens on); null when it holds it.
const char* wholeRefusal(const TextSetting& s, const QString& text) {
  if (!s.fraction) return nullptr;
  if (!IsWholeCount(text.trimmed())) return s.fraction;
  const qlonglong n = text.trimmed().toLongLong();
  if (s.beyond && (n < s.least || n > s.most)) return s.beyond;
  return nullptr;
}

// The check boxes stored at once: shared 55 (SSL) and 39 (rounding), ticked for "1" only.
struct CheckSetting {
  vb::CheckBox* frmOrgan::*box;
  std::int16_t number;
  const char* defaultValue;
};
const CheckSetting kChecks[] = {{&frmOrgan::chSSL, 55, "0"}, {&frmOrgan::chRound, 39, "1"}};
// The check boxes that wait for "Ok": shared 24, 25, 35 and 56.
const std::pair<std::int16_t, const char*> kRecordChecks[] = {{24, "1"}, {25, "0"}, {35, "0"}, {56, "0"}};

std::uint32_t bgr(const QColor& c) {
  return static_cast<std::uint32_t>(c.blue()) << 16 | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.red());
}

}  // namespace

void frmOrgan::wireOptions() {
  for (const OptionSetting& s : kOptions) {
    (this->*s.group).onEach([this, &s](int i, vb::OptionButton* o) {
      o->Click = [this, &s, i, o] {
        if (!o->Value()) return;
        if (!loading_ && !storeSetting(s.store == Store::Shared, s.number, s.defaultValue,
                                       QString::fromLatin1(s.values[static_cast<std::size_t>(i)])))
          return;
        if (s.group == &frmOrgan::opTypeWage) txtPercent->setEnabled(i == 1);
        if (s.group == &frmOrgan::opTypePrint) cbPrinters->setEnabled(i == 1);
        // The next printed document comes in the language chosen.
        if (s.group == &frmOrgan::opLan && !loading_) DocLanguage = static_cast<std::int16_t>(i);
        if (s.group == &frmOrgan::op1C) set1CLogin();
      };
    });
  }
  for (const TextSetting& s : kTexts) {
    vb::TextBox* box = textBox(s.array, s.index);
    box->Change = [this, &s, box] {
      if (loading_ || puttingBack_) return;
      const QString text = box->Text();
      const bool number = TypedNumber(text).has_value();
      // A box of a whole number (a count, a port) never keeps a fraction: "5,5" as the
      // sync number would read as 1 at the next exchange.
      if (const char* refused = number ? wholeRefusal(s, text) : nullptr) {
        refuse(refused);
        putBack(box, storedText(s));
        return;
      }
      if (s.typed == Typed::Hours && !number) {
        // Letters are told; an emptied box means no timed exchange.
        if (!text.trimmed().isEmpty()) refuse(s);
        box->setText(QStringLiteral("0"));  // stored by the change this makes
        return;
      }
      if ((s.typed == Typed::Number || s.typed == Typed::Count) && !number) {
        if (text.trimmed().isEmpty()) {
          if (s.typed == Typed::Count) storeSetting(s.store == Store::Shared, s.number, s.defaultValue, text);
          return;
        }
        // "1o" meant as 10 would otherwise leave the 1 of its first key stored: the
        // worker is told, and the box shows again what counts.
        refuse(s);
        putBack(box, storedText(s));
        return;
      }
      if (!storeSetting(s.store == Store::Shared, s.number, s.defaultValue, text)) return;
      if (s.typed == Typed::Hours) Jobs::runIfPresent(QStringLiteral("SetWWWtimer"));
      if (s.typed == Typed::OwnServer) Jobs::runIfPresent(QStringLiteral("WWWSetServer"));
    };
    if (s.typed == Typed::Number)
      box->LostFocus = [this, &s, box] {
        if (!loading_ && box->Text().trimmed().isEmpty()) putBack(box, storedText(s));
      };
  }
  for (const CheckSetting& s : kChecks) {
    vb::CheckBox* box = this->*s.box;
    box->Click = [this, &s, box] {
      if (!loading_) storeSetting(true, s.number, s.defaultValue, box->Value() == vb::vbChecked ? QStringLiteral("1") : QStringLiteral("0"));
    };
  }
  chPar.onEach([this](int, vb::CheckBox* box) { box->Click = [this] { markRecordChanged(); }; });
  for (int i = 0; i < 3; ++i) txtPar[i]->Change = [this] { markRecordChanged(); };
  // A prefix of other characters is warned about and does not count as a change.
  txtPar[3]->Change = [this] {
    if (!loading_ && LatinANDDigits(txtPar[3]->Text())) markRecordChanged();
  };
  cbPrinters->Click = [this] {
    if (!loading_ && cbPrinters->ListIndex() >= 0) SetPar(93, cbPrinters->Text());
  };
}

bool frmOrgan::storeSetting(bool shared, std::int16_t number, const char* defaultValue, const QString& value) {
  if (!shared) {
    SetPar(number, value);
    return true;
  }
  const QString byDefault = QString::fromLatin1(defaultValue);
  try {
    StoreCentreSetting(number, byDefault, sharedRead_[number], value);
    sharedRead_[number] = ReadParTotal(number, vb::Variant(byDefault));
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetParTotal ") + QString::number(number));
    // Changed on another workstation since the window read it: the options shown again
    // as they are stored now, none of them written.
    if (RowChangedElsewhere(e)) {
      const bool wasLoading = loading_;
      loading_ = true;
      loadOptions();
      loading_ = wasLoading;
    }
    return false;
  }
}

vb::TextBox* frmOrgan::textBox(vb::ControlArray<vb::TextBox> frmOrgan::*array, int index) {
  return array ? (this->*array)[index] : txtPercent;
}

void frmOrgan::putBack(vb::TextBox* box, const QString& stored) {
  puttingBack_ = true;
  box->setText(stored);
  puttingBack_ = false;
  box->setSelStart(static_cast<int>(stored.size()));
}

void frmOrgan::loadOptions() {
  for (const OptionSetting& s : kOptions) {
    auto& group = this->*s.group;
    const QString stored = read(s.store, s.number, QString::fromLatin1(s.defaultValue));
    if (s.store == Store::Shared) keepRead(s.number, stored);
    const int chosen = optionFor(s, group.Count(), stored);
    if (chosen >= 0) group[chosen]->setValue(true);
  }
  for (const TextSetting& s : kTexts) {
    const QString stored = storedText(s);
    if (s.store == Store::Shared) keepRead(s.number, stored);
    textBox(s.array, s.index)->setText(shown(s, stored));
  }
  txtPercent->setEnabled(opTypeWage[1]->Value());
  for (const CheckSetting& s : kChecks) {
    const QString stored = ReadParTotal(s.number, vb::Variant(QString::fromLatin1(s.defaultValue)));
    keepRead(s.number, stored);
    (this->*s.box)->setValue(stored == QLatin1String("1") ? vb::vbChecked : vb::vbUnchecked);
  }
  for (int i = 0; i < 4; ++i) {
    const auto& [number, defaultValue] = kRecordChecks[i];
    const QString stored = ReadParTotal(number, vb::Variant(QString::fromLatin1(defaultValue)));
    keepRead(number, stored);
    chPar[i]->setValue(stored.trimmed() == QLatin1String("1") ? vb::vbChecked : vb::vbUnchecked);
  }
  LoadPrinters(cbPrinters, ReadPar(93, vb::Variant(DefaultPrinterName())));
  cbPrinters->setEnabled(opTypePrint[1]->Value());
  set1CLogin();
}

void frmOrgan::set1CLogin() {
  // 7.7 takes neither a user nor a password.
  const bool login = op1C[1]->Value() || op1C[2]->Value();
  for (int i = 1; i <= 2; ++i) {
    tx1С[i]->setEnabled(login);
    tx1С[i]->setBackColor(login ? 0xFFFFFF : bgr(palette().color(QPalette::Window)));
  }
}
