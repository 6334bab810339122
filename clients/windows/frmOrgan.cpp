/*
 * Builds the five-page window for the service centre's record, logo and options, fills it, and
 * stores or drops the record when it closes. The constructor makes the controls first and attaches
 * the option handlers last; Form_Load then fills them through LoadToForm and loadOptions. Two
 * flags steer the rest: loading_ keeps values set by code from being taken for the worker's input,
 * and changed_ says that the record waits to be saved. "Ok" and the closing question both go
 * through storeRecord, which calls LoadFromForm and shows its errors. read_ and sharedRead_ keep
 * what was read, and go along with a save for comparison.
 */
#include "clients/windows/frmOrgan.h"

#include <QFile>
#include <initializer_list>

#include "CheckBox.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "foundation/RowAsRead.h"
#include "Frame.h"
#include "Image.h"
#include "Label.h"
#include "OptionButton.h"
#include "SSTab.h"
#include "TextBox.h"
#include "VbError.h"
#include "clients/CentreRecord.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/FileUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/WorkText.h"
#include "printing/Logo.h"

namespace {

constexpr int kRow = 360;  // one line of boxes, in twips

// Callers give a caption the same top as its box; the extra 45 twips bring the 285-high caption
// level with the middle of the 315-high box.
vb::Label* label(QWidget* in, const QString& caption, int left, int top, int width) {
  auto* l = new vb::Label(in, QString(), caption);
  l->setBackStyle(0);
  l->Move(left, top + 45, width, 285);
  return l;
}

// The index matters beyond the layout: loading, saving and the table of text settings find a box
// by its array and index, so renumbering one ties it to another setting.
vb::TextBox* text(vb::ControlArray<vb::TextBox>& array, int index, QWidget* in, const QString& name, int left, int top,
                  int width) {
  auto* t = array.add(index, new vb::TextBox(in, name));
  t->Move(left, top, width, 315);
  return t;
}

vb::Frame* frame(QWidget* in, const QString& caption, int left, int top, int width, int height) {
  auto* f = new vb::Frame(in, QString(), caption);
  f->Move(left, top, width, height);
  return f;
}

// An option group in its frame, one option a line (or side by side when `across`).
void options(vb::ControlArray<vb::OptionButton>& array, QWidget* in, const QString& name,
             std::initializer_list<const char*> captions, int left, int top, int width, bool across = false) {
  // An option's number is its caption's place in the list, and the options' table stores the value
  // at that same place. Captions and stored values must therefore be reordered together.
  int i = 0;
  for (const char* caption : captions) {
    auto* o = array.add(i, new vb::OptionButton(in, name, QString::fromUtf8(caption)));
    // Across, `width` is the step and 60 twips of it the gap: with left 120 and width 3360 the
    // options start at 120, 3480 and 6840, each 3300 wide. Down, the step is 300: 270, 570, 870.
    if (across)
      o->Move(left + i * width, top, width - 60, 285);
    else
      o->Move(left, top + i * 300, width, 285);
    ++i;
  }
}

}  // namespace

// The order counts: wireOptions goes through the control arrays and single boxes that the build
// methods fill, so it has to come after all five pages are built.
frmOrgan::frmOrgan() : Form(QString::fromLatin1(FormName)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setCaption(QStringLiteral("Организация - исполнитель работ"));
  Move(0, 0, 10860, 6960);
  QWidget* c = client();
  tbDoc = new vb::SSTab(c, QStringLiteral("tbDoc"), 5);
  tbDoc->Move(60, 60, 10620, 6240);
  const char* captions[] = {"Свойства", "Интернет", "Печать талона на прием", "Региональные настройки", "Импорт 1С"};
  for (int i = 0; i < 5; ++i) tbDoc->setTabCaption(i, QString::fromUtf8(captions[i]));
  buildProperties(tbDoc->page(0));
  buildInternet(tbDoc->page(1));
  buildTalons(tbDoc->page(2));
  buildRegional(tbDoc->page(3));
  build1C(tbDoc->page(4));

  auto* ok = cmbDoc.add(1, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Ok")));
  ok->Move(8220, 6420, 1140, 375);
  auto* exit = cmbDoc.add(2, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  exit->Move(9480, 6420, 1140, 375);
  setCancelButton(exit);
  // One handler serves the four buttons. Numbers 0 and 3, the logo's, were added by
  // buildProperties and 1 and 2 just above, so this loop must follow both.
  cmbDoc.onEach([this](int i, vb::CommandButton* b) { b->Click = [this, i] { cmbDoc_Click(i); }; });
  cmb1CPath->Click = [this] { cmb1CPath_Click(); };
  wireOptions();
}

void frmOrgan::buildProperties(QWidget* p) {
  const char* labels[] = {"Название ", "Адрес", "Телефоны"};
  for (int i = 0; i < 3; ++i) {
    label(p, QString::fromUtf8(labels[i]), 120, 180 + i * kRow, 1300);
    text(txtPar, i, p, QStringLiteral("txtPar"), 1440, 180 + i * kRow, 8940);
  }
  // The barcode prefix is the fourth box of the same array, on the line at 180 + 3 * 360 = 1260.
  // Its change is handled apart from the other three, because only a valid prefix counts as one.
  label(p, QStringLiteral("Идентификатор организации в штрих-коде (латинские буквы)"), 120, 180 + 3 * kRow, 6600);
  text(txtPar, 3, p, QStringLiteral("txtPar"), 6780, 180 + 3 * kRow, 1500);

  // The numbers 0 to 3 of these boxes follow the settings 24, 25, 35 and 56, in that order, both
  // when they are loaded and when they are saved.
  chPar.add(0, new vb::CheckBox(p, QStringLiteral("chPar"), QStringLiteral("Ведение склада комплектовки")))
      ->Move(120, 1740, 5100, 285);
  chPar.add(1, new vb::CheckBox(p, QStringLiteral("chPar"),
                                QStringLiteral("При импорте клиентов из 1С помещать их в одну группу")))
      ->Move(120, 2040, 7200, 285);
  vb::Frame* user = frame(p, QStringLiteral("Настройки статуса работника USER"), 120, 2400, 7320, 960);
  chPar.add(2, new vb::CheckBox(user, QStringLiteral("chPar"),
                                QStringLiteral("Разрешить смену исполнителя и спецификации в картах картриджей")))
      ->Move(120, 270, 7080, 285);
  chPar.add(3, new vb::CheckBox(user, QStringLiteral("chPar"),
                                QStringLiteral("Разрешить смену исполнителя  в картах аппаратов")))
      ->Move(120, 570, 7080, 285);

  auto* logo = new vb::PictureBox(p, QStringLiteral("imLogo"));
  logo->setStretch(true);
  logo->Move(7620, 1740, 2760, 1260);
  imLogo = logo;
  cmbDoc.add(0, new vb::CommandButton(p, QStringLiteral("cmbDoc"), QStringLiteral("Логотип")))
      ->Move(7620, 3060, 2220, 360);
  cmbDoc.add(3, new vb::CommandButton(p, QStringLiteral("cmbDoc"), QStringLiteral("X")))->Move(9900, 3060, 480, 360);

  vb::Frame* passport = frame(p, QStringLiteral("Вид паспорта"), 120, 3540, 2940, 1260);
  options(opTypePassp, passport, QStringLiteral("opTypePassp"), {"Стандартный", "На бланке", "На бланке А6"}, 120, 270,
          2700);
  vb::Frame* wage = frame(p, QStringLiteral("Подсчет зарплаты"), 3180, 3540, 4320, 1260);
  options(opTypeWage, wage, QStringLiteral("opTypeWage"),
          {"Нормирование", "Процент от продаж ", "Сумма работ в карте картриджа"}, 120, 270, 4080);
  // Sits on the line of the second option, the percentage (270 + 300 = 570), and over the right
  // part of that option, which reaches from 120 to 4200. Made after the options, it lies above
  // them. It is open only while that option is chosen.
  txtPercent = new vb::TextBox(wage, QStringLiteral("txtPercent"));
  txtPercent->Move(3000, 555, 900, 285);
  txtPercent->setAlignment(2);
  vb::Frame* dates = frame(p, QStringLiteral("Учет дат при подсчете"), 7620, 3540, 2760, 1260);
  options(opDate, dates, QStringLiteral("opDate"), {"Дата приема", "Дата выдачи", "Дата работы"}, 120, 270, 2520);
  vb::Frame* sums = frame(p, QStringLiteral("Журнал картриджей - сумма"), 120, 4920, 2940, 960);
  options(opSum, sums, QStringLiteral("opSum"), {"Себестоимость", "Продажная цена"}, 120, 270, 2700);
}

// The txtInet array runs on through two frames: 0 to 2 belong to the common server and 3 to 5 to
// the individual one. The first three are stored as they are typed and also go along with the
// record on "Ok".
void frmOrgan::buildInternet(QWidget* p) {
  vb::Frame* common = frame(p, QStringLiteral("Общий сервер"), 120, 120, 10260, 1380);
  label(common, QStringLiteral("Пароль доступа"), 120, 270, 3300);
  text(txtInet, 0, common, QStringLiteral("txtInet"), 3480, 270, 3000)->setPasswordChar(QStringLiteral("*"));
  label(common, QStringLiteral("Текущий номер синхронизации"), 120, 270 + kRow, 3300);
  text(txtInet, 1, common, QStringLiteral("txtInet"), 3480, 270 + kRow, 1200);
  label(common, QStringLiteral("Автосинхронизация через каждые"), 120, 270 + 2 * kRow, 3300);
  text(txtInet, 2, common, QStringLiteral("txtInet"), 3480, 270 + 2 * kRow, 600)->setAlignment(2);
  label(common, QStringLiteral("часа(ов)"), 4140, 270 + 2 * kRow, 1200);

  vb::Frame* own = frame(p, QStringLiteral("Индивидуальный сервер"), 120, 1620, 10260, 1380);
  const char* ownLabels[] = {"Адрес", "Логин", "Пароль"};
  for (int i = 0; i < 3; ++i) {
    label(own, QString::fromUtf8(ownLabels[i]), 120, 270 + i * kRow, 3300);
    text(txtInet, 3 + i, own, QStringLiteral("txtInet"), 3480, 270 + i * kRow, i == 0 ? 6660 : 3000);
  }
  // Box 5 is 3 + 2, the third line of the loop above: the password.
  txtInet[5]->setPasswordChar(QStringLiteral("*"));

  vb::Frame* mail = frame(p, QStringLiteral("Настройки для рассылки E-mail уведомлений"), 120, 3120, 10260, 2400);
  const char* mailLabels[] = {"SMTP сервер", "логин", "пароль", "Порт", "E-mail отправителя"};
  for (int i = 0; i < 5; ++i) {
    label(mail, QString::fromUtf8(mailLabels[i]), 120, 270 + i * kRow, 3300);
    text(txPar, i, mail, QStringLiteral("txPar"), 3480, 270 + i * kRow, i == 3 ? 900 : 6660);
  }
  txPar[2]->setPasswordChar(QStringLiteral("*"));
  chSSL = new vb::CheckBox(mail, QStringLiteral("chSSL"), QStringLiteral("Использовать SSL"));
  chSSL->Move(3480, 270 + 5 * kRow, 3000, 285);
}

void frmOrgan::buildTalons(QWidget* p) {
  vb::Frame* carts = frame(p, QStringLiteral("Картриджи"), 120, 120, 10260, 2760);
  vb::Frame* kind = frame(carts, QStringLiteral("Вид талона"), 120, 270, 2700, 1200);
  options(opTypeTalon, kind, QStringLiteral("opTypeTalon"), {"A5", "A4", "Принтер этикеток"}, 120, 270, 2460);
  vb::Frame* a5 = frame(carts, QStringLiteral("Талон А5"), 120, 1560, 2700, 960);
  options(opTypeA5, a5, QStringLiteral("opTypeA5"), {"левый", "правый"}, 120, 270, 2460);
  vb::Frame* print = frame(carts, QStringLiteral("Печать талона"), 2940, 270, 7200, 1560);
  options(opTypePrint, print, QStringLiteral("opTypePrint"), {"Предварительный просмотр", "На принтер"}, 120, 270, 6960);
  // A list to choose from, without typing, open only while the second option above it, printing
  // straight to the printer, is chosen.
  cbPrinters = new vb::ComboBox(print, QStringLiteral("cbPrinters"), vb::vbComboDropdownList);
  cbPrinters->Move(120, 930, 6960, 315);

  vb::Frame* service = frame(p, QStringLiteral("Сервис - центр"), 120, 3000, 10260, 1500);
  vb::Frame* sKind = frame(service, QStringLiteral("Вид талона"), 120, 270, 2700, 960);
  // A4 comes first here, unlike the cartridge group above, so the stored values run backwards: "2"
  // stands for option 0 (A4) and "1" for option 1 (A5).
  options(opTypeSTalon, sKind, QStringLiteral("opTypeSTalon"), {"A4", "A5"}, 120, 270, 2460);
  vb::Frame* sA5 = frame(service, QStringLiteral("Талон А5"), 2940, 270, 2700, 960);
  options(opTypeSA5, sA5, QStringLiteral("opTypeSA5"), {"левый", "правый"}, 120, 270, 2460);
}

void frmOrgan::buildRegional(QWidget* p) {
  vb::Frame* docs = frame(p, QStringLiteral("Оформление документации"), 120, 120, 10260, 3540);
  options(opDocs, docs, QStringLiteral("opDocs"), {"Роcсия", "Республика Беларусь", "Украина"}, 120, 270, 3360, true);
  chRound = new vb::CheckBox(docs, QStringLiteral("chRound"), QStringLiteral("Включить округление"));
  chRound->Move(120, 630, 4000, 285);
  vb::Frame* price = frame(docs, QStringLiteral("Формирование цены"), 120, 1020, 4920, 960);
  options(opPrice, price, QStringLiteral("opPrice"), {"По себестоимости", "По спецификации"}, 120, 270, 4680);
  vb::Frame* language = frame(docs, QStringLiteral("Язык документации"), 5220, 1020, 4920, 960);
  options(opLan, language, QStringLiteral("opLan"), {"Русский", "Украинский"}, 120, 270, 4680);
  vb::Frame* account = frame(docs, QStringLiteral("Счет"), 120, 2100, 4920, 1260);
  options(opAcc, account, QStringLiteral("opAcc"), {"Формат Karvo", "Формат 1С", "Excel шаблон "}, 120, 270, 4680);
  vb::Frame* act = frame(docs, QStringLiteral("Акт выполненных работ"), 5220, 2100, 4920, 1260);
  options(opAct, act, QStringLiteral("opAct"),
          {"Сгруппированный по позициям", "Каждый картридж со своим штрих-кодом", "Excel шаблон "}, 120, 270, 4680);
}

// Box 0 is the path, box 1 the user and box 2 the password. set1CLogin opens and closes boxes 1
// and 2 by number as the version changes.
void frmOrgan::build1C(QWidget* p) {
  label(p, QStringLiteral("Путь к 1С"), 120, 180, 1500);
  text(tx1С, 0, p, QStringLiteral("tx1С"), 1680, 180, 8100);
  cmb1CPath = new vb::CommandButton(p, QStringLiteral("cmb1CPath"), QStringLiteral("..."));
  cmb1CPath->Move(9840, 165, 540, 345);
  vb::Frame* version = frame(p, QStringLiteral("Версия 1С"), 120, 660, 10260, 1860);
  options(op1C, version, QStringLiteral("op1C"), {"7.7", "8.1", "8.2"}, 120, 270, 1200, true);
  label(version, QStringLiteral("Пользователь"), 120, 720, 1500);
  text(tx1С, 1, version, QStringLiteral("tx1С"), 1680, 720, 3600);
  label(version, QStringLiteral("Пароль"), 120, 720 + kRow, 1500);
  text(tx1С, 2, version, QStringLiteral("tx1С"), 1680, 720 + kRow, 3600)->setPasswordChar(QStringLiteral("*"));
}

void frmOrgan::Form_Load() {
  CentreOnScreen(this);
  tbDoc->setTab(0);
  LoadToForm();
  LoadLogo();
}

// While loading_ is set, the handlers that filling the controls may start neither store a setting
// nor mark the record changed. Whatever was typed and not saved is lost, as changed_ is cleared at
// the end, after a reported error too.
void frmOrgan::LoadToForm() {
  loading_ = true;
  try {
    // Emptied first, so that a centre without a stored record does not keep the id and the values
    // of an earlier reading.
    read_ = {};
    if (const std::optional<CentreRecord> record = LoadCentreRecord()) {
      read_ = *record;
      txtPar[0]->setText(record->name);
      txtPar[1]->setText(record->adress);
      txtPar[2]->setText(record->phones);
      txtPar[3]->setText(record->idBarCode);
    }
    loadOptions();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToForm"));
  }
  loading_ = false;
  changed_ = false;
}

void frmOrgan::markRecordChanged() {
  if (!loading_) changed_ = true;
}

bool frmOrgan::LoadFromForm() {
  // With nothing changed "Ok" still succeeds, so the window closes without a write.
  if (!changed_) return true;
  // A prefix that sequential barcodes cannot carry is never stored, whatever else changed.
  if (!LatinANDDigits(txtPar[3]->Text())) return false;
  CentreOptions o;
  // The id and the values as read travel with the new texts, so that the save can compare them
  // with what is stored now.
  o.record = {txtPar[0]->Text(), txtPar[1]->Text(), txtPar[2]->Text(), txtPar[3]->Text(), read_.id, read_.asRead};
  for (int i = 0; i < 4; ++i) o.checks[static_cast<std::size_t>(i)] = chPar[i]->Value() == vb::vbChecked;
  for (int i = 0; i < 3; ++i) o.webExchange[static_cast<std::size_t>(i)] = txtInet[i]->Text();
  // Only the settings the worker changed, and only while they hold what the window read.
  o.settingsAsRead = sharedRead_;
  // An error here leaves the method at once: changed_ stays set, and the prefix in use and the
  // values as read stay as they were.
  SaveCentreRecord(o);
  static constexpr std::int16_t kRecordChecks[] = {24, 25, 35, 56};
  // The check boxes' new values become the ones as read, or the next save would compare with
  // outdated ones: chPar[2] ticked makes sharedRead_[35] "1". The web texts need no such step,
  // since storeSetting keeps theirs up to date.
  for (std::size_t i = 0; i < o.checks.size(); ++i) sharedRead_[kRecordChecks[i]] = o.checks[i] ? QStringLiteral("1") : QStringLiteral("0");
  // Read again, so that a later save from this window starts from the record just stored, its id
  // included.
  if (const std::optional<CentreRecord> stored = LoadCentreRecord()) read_ = *stored;
  // New barcodes of this workstation take the prefix at once.
  BarCodePrefix = o.record.idBarCode;
  changed_ = false;
  return true;
}

// False keeps the window open, for a refused prefix as well as for an error. After another
// workstation's change the reload replaces the worker's own entries, which then have to be typed
// again.
bool frmOrgan::storeRecord() {
  try {
    return LoadFromForm();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadFromForm"));
    // The record changed on another workstation meanwhile: shown again as stored.
    if (RowChangedElsewhere(e)) LoadToForm();
    return false;
  }
}

// An unchanged record closes without a question. Otherwise the question is given storeRecord as
// its way to save.
bool frmOrgan::mayClose() { return !changed_ || AskToSaveBeforeClosing([this] { return storeRecord(); }); }

// vbFormCode means that Unload was called by the program, as cmbDoc_Click does after it has stored
// or asked. Without this test "Выход" would ask a second time, because dropping the changes leaves
// changed_ set.
void frmOrgan::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != vb::vbFormCode && !mayClose()) Cancel = 1;
}

void frmOrgan::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case 0: chooseLogo(); break;
      case 1:
        // A refused or failed save has already given its message; the window stays open for a
        // correction.
        if (!storeRecord()) return;
        Unload();
        break;
      case 2:
        if (mayClose()) Unload();
        break;
      case 3: deleteLogo(); break;
      default: break;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmbDoc_Click(") + QString::number(Index) + u')');
  }
}

void frmOrgan::LoadLogo() {
  try {
    // Without a logo file an empty picture is set, which also clears one shown before; deleteLogo
    // takes the empty picture to mean that there is nothing to delete.
    imLogo->setPicture(QFile::exists(LogoFileName()) ? vb::LoadPicture(LogoFileName()) : QPixmap());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadLogo"));
  }
}

void frmOrgan::chooseLogo() {
  const QString file = ShowOpenFileDialog(QStringLiteral("Поиск логотипа"), QStringLiteral("C:\\"), std::nullopt,
                                          QStringLiteral("*.jpg;*.jpg*;.gif;*.gif"));
  if (file.isEmpty()) return;
  // Only a file that is no picture is told here, and the logo shown stays. After any other result
  // the picture is loaded from the program's own logo file, not from the file chosen.
  if (InstallLogo(file) == LogoChange::NotAPicture) {
    vb::MsgBox(QStringLiteral("Файл не является рисунком: логотип не изменен!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  LoadLogo();
}

void frmOrgan::deleteLogo() {
  if (imLogo->Picture().isNull()) return;
  // "No" is the default button, so pressing Enter by habit keeps the logo.
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление логотипа?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                 vb::appTitle()) != vb::vbYes)
    return;
  // The file goes first: if that raises an error, cmbDoc_Click reports it and the picture stays on
  // show.
  DeleteLogo();
  imLogo->setPicture(QPixmap());
}

void frmOrgan::cmb1CPath_Click() {
  // The exchange's 1C import asks for the folder (a program without it says so). A
  // cancelled dialog gives "", which empties the path and its setting.
  const std::optional<vb::Variant> chosen = Jobs::run(QStringLiteral("PathTo1C"), {}, QStringLiteral("Путь к 1С"));
  // No value at all means that the job did not run, and path and setting stay; an empty text is a
  // value and goes on to be stored.
  if (!chosen) return;
  const QString folder = chosen->toString();
  tx1С[0]->setText(folder);
  // The same local setting 41 that the path box stores from its own Change handler; both write the
  // same folder.
  SetPar(41, folder);
}
