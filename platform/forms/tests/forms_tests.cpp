// The forms runtime: life cycle of forms, controls in VB's manner, menus, timers on the
// program's clock, keys, the tray and the dialog seam's Qt side.
#include <gtest/gtest.h>

#include "qt_print.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QThread>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "Appearance.h"
#include "CheckBox.h"
#include "Clipboard.h"
#include "Clock.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "Form.h"
#include "Keys.h"
#include "Label.h"
#include "Menu.h"
#include "OptionButton.h"
#include "QtDialogs.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Timer.h"
#include "TrayIcon.h"
#include "VbError.h"

using namespace vb;

namespace {

// A small form that records its events.
class frmProbe : public Form {
 public:
  static constexpr auto FormName = "frmProbe";
  frmProbe() : Form(QString::fromLatin1(FormName)) {
    txtName = new TextBox(client(), QStringLiteral("txtName"));
    txtName->Move(120, 120, 3000, 300);
    cmdOK = new CommandButton(client(), QStringLiteral("cmdOK"), QStringLiteral("ОК"));
    cmdOK->setDefault(true);
    cmdCancel = new CommandButton(client(), QStringLiteral("cmdCancel"), QStringLiteral("Отмена"));
    cmdCancel->setCancel(true);
    cmdOK->Click = [this] { log << "cmdOK_Click"; };
    cmdCancel->Click = [this] { log << "cmdCancel_Click"; };
    ++made;
  }
  void Form_Load() override { log << "Load"; }
  void Form_Activate() override { log << "Activate"; }
  void Form_Deactivate() override { log << "Deactivate"; }
  void Form_QueryUnload(int& cancel, int mode) override {
    log << QStringLiteral("QueryUnload %1").arg(mode);
    cancel = refuseUnload ? 1 : 0;
  }
  void Form_Unload(int&) override { log << "Unload"; }
  void Form_KeyDown(int& code, int) override {
    log << QStringLiteral("Form_KeyDown %1").arg(code);
    if (code == vbKeyF1 + 4) code = 0;  // the form takes F5 for itself
  }

  TextBox* txtName;
  CommandButton* cmdOK;
  CommandButton* cmdCancel;
  QStringList log;
  bool refuseUnload = false;
  static inline int made = 0;
};

class frmOther : public Form {
 public:
  static constexpr auto FormName = "frmOther";
  frmOther() : Form(QString::fromLatin1(FormName)) {}
  void Form_Activate() override { ++activations; }
  int activations = 0;
};

class frmStub : public Form {
 public:
  static constexpr auto FormName = "frmStub";
  frmStub() : Form(QString::fromLatin1(FormName)) {}
};

class FormsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Forms::setModalRunner(nullptr);
    Menu::setPopupRunner(nullptr);
    Forms::destroyAll();
  }
};

void sendKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(w, &release);
}

}  // namespace

TEST_F(FormsTest, DefaultInstanceLoadsOnceAndUnloadGivesAFreshOne) {
  frmProbe::made = 0;
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmProbe")));
  frmProbe& f = Forms::get<frmProbe>();
  EXPECT_EQ(&Forms::get<frmProbe>(), &f);
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("FRMPROBE")));  // names as VB compares them
  EXPECT_EQ(f.log, QStringList{"Load"});

  f.refuseUnload = true;
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmProbe")));

  f.refuseUnload = false;
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(f.log, (QStringList{"Load", "QueryUnload 1", "QueryUnload 1", "Unload"}));
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmProbe")));
  // The unloaded instance stays alive until no handler of it can run, then goes.
  QPointer<Form> old(&f);
  frmProbe& again = Forms::get<frmProbe>();
  EXPECT_EQ(frmProbe::made, 2);
  EXPECT_EQ(again.log, QStringList{"Load"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(old.isNull());
}

TEST_F(FormsTest, FormsAreReachedByNameAndUnloadedAllButOne) {
  Forms::registerForm<frmProbe>();
  Forms::registerForm<frmOther>();
  Form* probe = Forms::get(QStringLiteral("frmProbe"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(Forms::get(QStringLiteral("frmNobody")), nullptr);
  Forms::get(QStringLiteral("frmOther"));
  Forms::get<frmStub>();
  EXPECT_EQ(Forms::loaded().size(), 3);

  // A form that refuses stays; the one kept is never asked.
  static_cast<frmProbe*>(probe)->refuseUnload = true;
  Forms::unloadAllBut(QStringLiteral("frmStub"));
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmProbe")));
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmOther")));
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmStub")));
}

TEST_F(FormsTest, ModalShowReturnsWhenTheFormHidesAndReactivatesTheCaller) {
  frmOther& main = Forms::get<frmOther>();
  main.Show();
  EXPECT_EQ(main.activations, 1);
  Forms::setModalRunner([](Form& f) {
    auto& p = static_cast<frmProbe&>(f);
    EXPECT_TRUE(p.isShownModal());
    p.txtName->setText(QStringLiteral("Иванов"));
    p.Hide();
  });
  frmProbe& dlg = Forms::get<frmProbe>();
  dlg.Show(vbModal);
  EXPECT_EQ(dlg.txtName->Text(), QStringLiteral("Иванов"));
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.log, (QStringList{"Load", "Activate", "Deactivate"}));
  EXPECT_EQ(main.activations, 2);
  EXPECT_EQ(Forms::activeForm(), &main);
}

TEST_F(FormsTest, ModalShowOfAShownFormIsError400) {
  frmProbe& f = Forms::get<frmProbe>();
  f.Show();
  try {
    f.Show(vbModal);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 400);
  }
}

TEST_F(FormsTest, GeometryIsInTwips) {
  frmProbe& f = Forms::get<frmProbe>();
  f.Move(1500, 3000, 6000, 4500);
  EXPECT_EQ(f.Left(), 1500);
  EXPECT_EQ(f.width(), 400);
  EXPECT_EQ(f.Height(), 4500);
  EXPECT_EQ(f.txtName->Left(), 120);
  EXPECT_EQ(f.txtName->x(), 8);
  f.txtName->setWidth(1000);  // 66.7 pixels: the nearest whole pixel
  EXPECT_EQ(f.txtName->Width(), 1005);
  EXPECT_EQ(f.txtName->parentForm(), &f);
  EXPECT_EQ(f.Controls().size(), 3);
}

TEST_F(FormsTest, AWindowIsShownInsideTheScreensAvailableArea) {
  // A workstation of 1366x768 whose task bar keeps the lowest 40 pixels.
  Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
  const QRect area(0, 0, 1366, 728);
  struct Case {
    const char* what;
    QRect placed;  // in pixels
    bool moved;
    bool shrunk;
  } cases[] = {
      {"inside already: left where it is", {100, 80, 767, 560}, false, false},
      {"past the bottom: moved up", {300, 232, 767, 560}, true, false},
      {"past the right and above the top: moved in", {900, -50, 767, 560}, true, false},
      {"larger than the area: made to fit", {10, 10, 1500, 900}, true, true},
  };
  for (const Case& c : cases) {
    frmStub& f = Forms::get<frmStub>();
    f.setGeometry(c.placed);
    f.Show();
    // The frame included: title bar and borders stay on the screen too, also where the
    // window manager puts them round the window only after it appeared.
    EXPECT_TRUE(area.contains(f.frameOnScreen())) << c.what;
    EXPECT_GE(f.frameOnScreen().height(), f.height() + 30) << c.what;
    EXPECT_EQ(f.geometry().topLeft() != c.placed.topLeft(), c.moved) << c.what;
    EXPECT_EQ(f.size() != c.placed.size(), c.shrunk) << c.what;
    // Dragged half off the screen by the worker, it stays there while it is shown.
    f.move(1000, 500);
    EXPECT_EQ(f.pos(), QPoint(1000, 500)) << c.what;
    f.Unload();
  }
  Screen::simulate({});
}

TEST_F(FormsTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  frmProbe& f = Forms::get<frmProbe>();
  f.log.clear();
  QWidget* edit = f.txtName->focusProxy();
  sendKey(edit, Qt::Key_Return, QStringLiteral("\r"));
  sendKey(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_EQ(f.log, (QStringList{"cmdOK_Click", "cmdCancel_Click"}));
}

TEST_F(FormsTest, KeysGoThroughKeyPreviewKeyDownAndKeyPress) {
  frmProbe& f = Forms::get<frmProbe>();
  f.setKeyPreview(true);
  f.log.clear();
  QStringList seen;
  f.txtName->KeyDown = [&](int& code, int shift) {
    seen << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    if (code == vbKeyDelete) code = 0;
  };
  f.txtName->KeyPress = [&](int& ascii) {
    seen << QStringLiteral("KeyPress %1").arg(ascii);
    if (ascii == u'а') ascii = u'А';  // upper-cases as it goes
    if (ascii == u'7') ascii = 0;     // refuses the digit
  };
  QWidget* edit = f.txtName->focusProxy();
  sendKey(edit, Qt::Key_F5);
  sendKey(edit, 0x0430, QStringLiteral("а"));
  sendKey(edit, Qt::Key_7, QStringLiteral("7"));
  sendKey(edit, Qt::Key_Delete, {}, Qt::ShiftModifier);
  EXPECT_EQ(f.txtName->Text(), QStringLiteral("А"));
  // F5 stays with the form; the Cyrillic key has no key code here, only its character.
  EXPECT_EQ(f.log, (QStringList{"Form_KeyDown 116", "Form_KeyDown 55", "Form_KeyDown 46"}));
  EXPECT_EQ(seen, (QStringList{"KeyPress 1072", "KeyDown 55 0", "KeyPress 55", "KeyDown 46 1"}));
}

TEST_F(FormsTest, APasswordBoxShowsItsOwnCharacterForEachOneTyped) {
  frmProbe& f = Forms::get<frmProbe>();
  f.txtName->setPasswordChar(QStringLiteral("*"));
  f.txtName->setText(QStringLiteral("пароль"));
  auto* line = qobject_cast<QLineEdit*>(f.txtName->focusProxy());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->displayText(), QStringLiteral("******"));
  EXPECT_EQ(f.txtName->Text(), QStringLiteral("пароль"));
  f.txtName->setPasswordChar(QString());
  EXPECT_EQ(line->displayText(), QStringLiteral("пароль"));
}

// A figure in a box too narrow for it shows whole in a smaller size: none of its digits
// scrolled out of sight. Words and a figure that fits keep the box's own size.
TEST_F(FormsTest, ABoxShowsAFigureWholeInTheSizeThatFitsIt) {
  frmProbe& f = Forms::get<frmProbe>();
  f.Show();
  auto* line = qobject_cast<QLineEdit*>(f.txtName->focusProxy());
  ASSERT_NE(line, nullptr);
  const auto room = [line] {
    QStyleOptionFrame opt;
    opt.initFrom(line);
    opt.rect = line->rect();
    opt.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, line);
    return line->style()->subElementRect(QStyle::SE_LineEditContents, &opt, line).width() - 4;
  };
  const double designed = f.txtName->FontSize();
  f.txtName->setWidth(1100);
  const struct {
    const char* text;
    bool smaller;
  } cases[] = {{"1234567989,62", true}, {"999999999999,99", true}, {"1 500,00", false},
               {"Сервисный центр Картридж", false}, {"-  ", false}};
  for (const auto& c : cases) {
    f.txtName->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(line->font().pointSizeF() < designed, c.smaller) << c.text;
    if (c.smaller) {
      EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), room()) << c.text;
    }
  }
  // Wide enough again, the figure takes the box's own size back.
  f.txtName->setText(QStringLiteral("1234567989,62"));
  f.txtName->setWidth(3000);
  EXPECT_EQ(line->font().pointSizeF(), designed);
}

TEST_F(FormsTest, ControlArraysKeepIndexesAndLoadElementsAtRunTime) {
  frmProbe& f = Forms::get<frmProbe>();
  ControlArray<Label> lbInfor;
  lbInfor.add(0, new Label(f.client(), QStringLiteral("lbInfor"), QStringLiteral("x")));
  lbInfor.add(1, new Label(f.client(), QStringLiteral("lbInfor")));
  lbInfor[0]->Move(0, 0, 1500, 300);
  QStringList clicks;
  lbInfor.onEach([&](int index, Label* l) { l->Click = [&clicks, index] { clicks << QString::number(index); }; });
  Label* third = lbInfor.Load(5);
  EXPECT_EQ(third->Index(), 5);
  EXPECT_EQ(third->Width(), 1500);
  EXPECT_EQ(third->Caption(), QStringLiteral("x"));
  EXPECT_FALSE(third->Visible());
  EXPECT_EQ(lbInfor.UBound(), 5);
  EXPECT_EQ(lbInfor.Count(), 3);
  lbInfor[5]->Click();
  lbInfor[1]->Click();
  EXPECT_EQ(clicks, (QStringList{"5", "1"}));
  try {
    lbInfor[3];
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 340);
  }
  lbInfor.Unload(5);
  EXPECT_EQ(lbInfor.UBound(), 1);
}

TEST_F(FormsTest, ChecksOptionsAndCombosRaiseClickLikeVb) {
  frmProbe& f = Forms::get<frmProbe>();
  int checkClicks = 0;
  auto* ch = new CheckBox(f.client(), QStringLiteral("chEK"), QStringLiteral("ВК"), 1);
  ch->Click = [&] { ++checkClicks; };
  ch->setValue(vbChecked);
  ch->setValue(vbChecked);
  EXPECT_EQ(ch->Value(), vbChecked);
  EXPECT_EQ(checkClicks, 1);  // only a change of Value clicks, but code's change does

  QStringList options;
  OptionButton* op[3];
  for (int i = 0; i < 3; ++i) {
    op[i] = new OptionButton(f.client(), QStringLiteral("opSelect"));
    op[i]->Click = [&options, i] { options << QString::number(i); };
  }
  op[1]->setValue(true);
  op[2]->setValue(true);
  EXPECT_FALSE(op[1]->Value());
  op[2]->setValue(false);  // a group may be left with none on
  EXPECT_FALSE(op[0]->Value() || op[1]->Value() || op[2]->Value());
  EXPECT_EQ(options, (QStringList{"1", "2"}));

  auto* cb = new ComboBox(f.client(), QStringLiteral("cbTypeS"), vbComboDropdownList);
  int comboClicks = 0;
  cb->Click = [&] { ++comboClicks; };
  cb->AddItem(QStringLiteral("Брак"));
  cb->setItemData(cb->NewIndex(), 7);
  cb->AddItem(QStringLiteral("Весь"), 0);
  EXPECT_EQ(cb->ListIndex(), -1);  // adding never chooses
  EXPECT_EQ(comboClicks, 0);
  EXPECT_EQ(cb->ItemData(1), 7);
  cb->setText(QStringLiteral("брак"));
  EXPECT_EQ(cb->ListIndex(), 1);
  EXPECT_EQ(comboClicks, 1);
  try {
    cb->setText(QStringLiteral("Нет такого"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 383);
  }
  auto* sorted = new ComboBox(f.client(), QStringLiteral("cbSorted"));
  sorted->setSorted(true);
  for (const char* s : {"ёж", "Ель", "арбуз", "Жук"}) sorted->AddItem(QString::fromUtf8(s));
  QStringList order;
  for (int i = 0; i < sorted->ListCount(); ++i) order << sorted->List(i);
  EXPECT_EQ(order, (QStringList{"арбуз", "Ель", "ёж", "Жук"}));
}

TEST_F(FormsTest, TabsAndDatePickers) {
  frmProbe& f = Forms::get<frmProbe>();
  auto* tb = new SSTab(f.client(), QStringLiteral("tbMain"), 3);
  std::vector<int> previous;
  tb->Click = [&](int p) { previous.push_back(p); };
  tb->setTab(2);
  tb->setTabVisible(1, false);
  tb->setTabEnabled(0, false);
  EXPECT_EQ(tb->Tab(), 2);
  EXPECT_FALSE(tb->TabVisible(1));
  EXPECT_FALSE(tb->TabEnabled(0));
  EXPECT_EQ(previous, std::vector<int>{0});

  auto* dt = new DTPicker(f.client(), QStringLiteral("dtEnd"));
  EXPECT_THROW(dt->setValue(Null), Error);  // no check box: a date is required
  dt->setCheckBox(true);
  dt->setValue(Variant(Date::fromParts(2026, 2, 1)));
  EXPECT_EQ(dt->Value().toDate(), Date::fromParts(2026, 2, 1));
  dt->setValue(Null);
  EXPECT_TRUE(dt->Value().isNull());

  // A month view builds its calendar only once it is shown or its day is set; one shown
  // with its window has it too.
  auto* hidden = new MonthView(f.client(), QStringLiteral("ocxCalendar"));
  hidden->setVisible(false);
  auto* withWindow = new MonthView(f.client(), QStringLiteral("ocxMonth"));
  f.Show(vbModeless);
  EXPECT_EQ(hidden->findChild<QCalendarWidget*>(), nullptr);
  ASSERT_NE(withWindow->findChild<QCalendarWidget*>(), nullptr);
  EXPECT_TRUE(withWindow->findChild<QCalendarWidget*>()->isVisible());
  std::vector<Date> clicked;
  hidden->DateClick = [&](Date d) { clicked.push_back(d); };
  hidden->setValue(Date::fromParts(2026, 3, 12));
  hidden->setVisible(true);
  auto* calendar = hidden->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_EQ(hidden->Value(), Date::fromParts(2026, 3, 12));
  // Russian day names and a week from Monday, also on a machine set up in English.
  EXPECT_EQ(calendar->locale().language(), QLocale::Russian);
  EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
  emit calendar->clicked(QDate(2026, 3, 14));
  EXPECT_EQ(clicked, std::vector<Date>{Date::fromParts(2026, 3, 14)});
  // A key typed into its grid of days, which has the focus, reaches its KeyDown first,
  // once: Enter taken there never reaches the calendar, the arrows given on do. (The
  // form's default button takes Enter before any control, as the dialog keys do.)
  f.setDefaultButton(nullptr);
  std::vector<int> keys;
  hidden->KeyDown = [&](int& key, int) {
    keys.push_back(key);
    if (key == vbKeyReturn) key = 0;
  };
  auto* days = calendar->findChild<QAbstractItemView*>();
  ASSERT_NE(days, nullptr);
  for (const int key : {Qt::Key_Right, Qt::Key_Return}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QCoreApplication::sendEvent(days, &press);
  }
  EXPECT_EQ(keys, (std::vector<int>{vbKeyRight, vbKeyReturn}));
  EXPECT_EQ(hidden->Value(), Date::fromParts(2026, 3, 13));
}

// A date typed digit by digit as a worker types it: a part clicked and typed over, or a
// whole date with or without its dots; the date is told once it is whole (its year typed
// in full, or Enter, which the form's default button takes too), never half-typed.
TEST_F(FormsTest, ADatePickerTakesADateTypedDigitByDigit) {
  frmProbe& f = Forms::get<frmProbe>();
  auto* dt = new DTPicker(f.client(), QStringLiteral("dtBegin"));
  dt->Move(0, 0, 2400, 315);
  f.Show(vbModeless);
  auto* line = dt->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  std::vector<Date> told;
  dt->Change = [&] { told.push_back(dt->Value().toDate()); };
  // A click on the shown date just after its character `at` ("17.12.2026": 1 the day,
  // 4 the month, 8 the year).
  auto clickOn = [line](int at) {
    const QPointF p(line->textMargins().left() + 3 + line->fontMetrics().horizontalAdvance(line->text().left(at)),
                    line->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, p, line->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, line->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &press);
    QCoreApplication::sendEvent(line, &release);
  };
  const struct {
    int clickAt;
    const char* typed;
    bool enter;
    Date date;
  } cases[] = {
      {1, "01", true, Date::fromParts(2026, 12, 1)},
      {4, "03", true, Date::fromParts(2026, 3, 17)},
      {8, "2021", false, Date::fromParts(2021, 12, 17)},
      {0, "01.01.2021", false, Date::fromParts(2021, 1, 1)},
      {1, "01012021", false, Date::fromParts(2021, 1, 1)},
      {0, "1.2.2021", false, Date::fromParts(2021, 2, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dt->setValue(Variant(Date::fromParts(2026, 12, 17)));
    dt->SetFocus();
    told.clear();
    clickOn(c.clickAt);
    for (QChar ch : QString::fromLatin1(c.typed)) sendKey(dt->focusProxy(), ch.unicode(), QString(ch));
    if (c.enter) sendKey(dt->focusProxy(), Qt::Key_Return);
    EXPECT_EQ(dt->Value().toDate(), c.date);
    EXPECT_EQ(told, std::vector<Date>{c.date}) << "told once, whole";
  }
}

TEST_F(FormsTest, MenusPopUpAtThePointerAndKeepTheirStates) {
  frmProbe& f = Forms::get<frmProbe>();
  Menu* mnuRight = f.addMenu(QStringLiteral("mnuRight"), QStringLiteral("Контекст"));
  mnuRight->setVisible(false);
  Menu* mnuView = mnuRight->add(QStringLiteral("mnuView"), QStringLiteral("Просмотреть"));
  Menu* organ = mnuRight->add(QStringLiteral("mnuDocNewOrgan"), QStringLiteral("Организация"));
  Menu* mnuDelete = mnuRight->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить позицию"));
  organ->setIndex(0);
  Menu* organ1 = organ->cloneElement();
  organ1->setIndex(1);
  organ1->setCaption(QStringLiteral("Организация: Альфа"));
  EXPECT_EQ(mnuRight->items()[2], organ1);  // the array's items stay together
  EXPECT_EQ(mnuRight->items()[3], mnuDelete);
  // An item put before another takes its place in the menu and in its drop-down.
  Menu* mnuFirst = mnuRight->insert(mnuView, QStringLiteral("mnuFirst"), QStringLiteral("Первый"));
  EXPECT_EQ(mnuRight->items().front(), mnuFirst);
  EXPECT_EQ(mnuRight->qmenu()->actions().front(), mnuFirst->action());
  Menu* mnuLast = mnuRight->insert(nullptr, QStringLiteral("mnuLast"), QStringLiteral("Последний"));
  EXPECT_EQ(mnuRight->items().back(), mnuLast);

  QStringList log;
  mnuRight->Click = [&] { log << "mnuRight"; mnuDelete->setEnabled(false); };
  mnuView->Click = [&] { log << "mnuView"; };
  mnuDelete->Click = [&] { log << "mnuDelete"; };
  mnuView->setChecked(true);
  Menu::setPopupRunner([&](Menu& m) {
    m.item(QStringLiteral("mnuDelete"))->trigger();  // disabled: nothing happens
    m.item(QStringLiteral("mnuView"))->trigger();
  });
  f.PopupMenu(mnuRight);
  EXPECT_EQ(log, (QStringList{"mnuRight", "mnuView"}));
  EXPECT_TRUE(mnuView->Checked());
  EXPECT_EQ(f.menu(QStringLiteral("mnuDelete")), mnuDelete);
}

TEST_F(FormsTest, TimersFireOnTheProgramsClock) {
  FakeClock fake(Date::fromParts(2026, 3, 1, 9, 0, 0));
  ScopedClock scoped(fake);
  frmProbe& f = Forms::get<frmProbe>();
  Timer tmVersion(&f, QStringLiteral("tmVersion"), 60000, true);
  Timer tmStartFormFromMenu(&f, QStringLiteral("tmStartFormFromMenu"), 0, false);
  int version = 0, starts = 0;
  tmVersion.TimerEvent = [&] {
    if (++version == 3) tmVersion.setEnabled(false);
  };
  tmStartFormFromMenu.TimerEvent = [&] {
    ++starts;
    tmStartFormFromMenu.setEnabled(false);
    tmStartFormFromMenu.setInterval(0);
  };

  Timers::advance(fake, 59999);
  EXPECT_EQ(version, 0);
  Timers::advance(fake, 1);
  EXPECT_EQ(version, 1);
  Timers::advance(fake, 10 * 60000);
  EXPECT_EQ(version, 3);  // it switched itself off at the third tick
  EXPECT_EQ(fake.now(), Date::fromParts(2026, 3, 1, 9, 11, 0));

  // Enabled with interval 0 never fires; a 1 ms interval fires on the next pump.
  tmStartFormFromMenu.setEnabled(true);
  Timers::advance(fake, 1000);
  EXPECT_EQ(starts, 0);
  tmStartFormFromMenu.setInterval(1);
  fake.advanceMs(1);
  DoEvents();
  DoEvents();
  EXPECT_EQ(starts, 1);

  // An unloaded form's timers stop with it.
  auto* tmTest = new Timer(&f, QStringLiteral("tmTest"), 60000, true);
  int ticks = 0;
  tmTest->TimerEvent = [&] { ++ticks; };
  f.Unload();
  Timers::advance(fake, 120000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(FormsTest, AnErrorEscapingAHandlerIsShownAndTheLoopGoesOn) {
  ScriptedDialogs dialogs;
  frmProbe& f = Forms::get<frmProbe>();
  f.txtName->Change = [] { throw Error(3021, QStringLiteral("Нет текущей записи.")); };
  f.txtName->setText(QStringLiteral("x"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("3021 Нет текущей записи."));
  EXPECT_EQ(dialogs.messages()[0].style, vbCritical);
  EXPECT_EQ(dialogs.messages()[0].title, appTitle());
}

TEST_F(FormsTest, ClipboardHoldsText) {
  Clipboard::SetText(QStringLiteral("a\tb\r\n"));
  EXPECT_EQ(Clipboard::GetText(), QStringLiteral("a\tb\r\n"));
  Clipboard::Clear();
  EXPECT_EQ(Clipboard::GetText(), QString());
}

TEST_F(FormsTest, FakeTrayRecordsTheIconAndDeliversMessages) {
  FakeTray fake;
  EXPECT_EQ(&tray(), &fake);
  int got = 0;
  tray().Message = [&](int m) { got = m; };
  tray().add(QIcon(), QStringLiteral("tip"));
  EXPECT_TRUE(fake.isShown());
  fake.send(WM_RBUTTONDOWN);
  EXPECT_EQ(got, 516);
  EXPECT_TRUE(tray().remove());
  EXPECT_FALSE(tray().remove());
}

TEST(QtDialogsFilter, VbFiltersBecomeQtFilters) {
  const struct {
    const char* vb;
    const char* qt;
  } cases[] = {
      {"Excel|*.xls", "Excel (*.xls)"},
      {"Базы|*.mdb|Все файлы|*.*", "Базы (*.mdb);;Все файлы (*.*)"},
      {"|*.*", "*.* (*.*)"},
      {"Картинки|*.jpg;*.gif", "Картинки (*.jpg *.gif)"},
      {"Текст (*.txt)", "Текст (*.txt)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qtFilterFromVb(QString::fromUtf8(c.vb)), QString::fromUtf8(c.qt)) << c.vb;
}

// Every window speaks Russian, Qt's own dialogs and menus too, and shows the forms' font.
TEST(Appearance, QtsOwnTextsAreRussianAndTheFormsFontIsTheirs) {
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("В&ставить"));
  Form f(QStringLiteral("frmFont"));
  Label l(f.client(), QStringLiteral("lbCaption"), QStringLiteral("Производитель"));
  EXPECT_EQ(QFontInfo(l.font()).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(l.FontSize(), 8);
}

TEST_F(FormsTest, WhileBusyOnlyRepaintingRunsAndWhatWasHeldComesAfter) {
  // A long query lets the windows repaint: a due timer and a window's close wait until
  // the program is free again, and nothing of the program runs in between.
  FakeClock fake(Date::fromParts(2026, 3, 1, 9, 0, 0));
  ScopedClock scoped(fake);
  frmProbe& f = Forms::get<frmProbe>();
  f.Show();
  QCoreApplication::processEvents();
  f.log.clear();
  Timer tmTest(&f, QStringLiteral("tmTest"), 1, true);
  int ticks = 0;
  tmTest.TimerEvent = [&] {
    ++ticks;
    tmTest.setEnabled(false);
  };
  fake.advanceMs(5);
  QThread::msleep(5);
  QCoreApplication::postEvent(&f, new QCloseEvent);
  RepaintWhileBusy();
  RepaintWhileBusy();
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(f.log.isEmpty()) << f.log.join(u',').toStdString();
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmProbe")));
  DoEvents();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(f.log.value(0), QStringLiteral("QueryUnload 0"));
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmProbe")));
}

// With a job's stop button named, a click on it comes through while the windows only
// repaint; a click elsewhere waits until the program is free, as before.
TEST_F(FormsTest, WhileBusyTheStopButtonAloneHearsItsClick) {
  frmProbe& f = Forms::get<frmProbe>();
  f.Show();
  CommandButton stop(f.client(), QStringLiteral("cmbStop"), QStringLiteral("Отмена"));
  CommandButton other(f.client(), QStringLiteral("cmbOther"), QStringLiteral("Другое"));
  stop.Move(0, 0, 1200, 360);
  other.Move(0, 600, 1200, 360);
  stop.setVisible(true);
  other.setVisible(true);
  QCoreApplication::processEvents();
  int stops = 0, others = 0;
  stop.Click = [&] { ++stops; };
  other.Click = [&] { ++others; };
  // A click as the button's own push button gets it from the window.
  const auto click = [](CommandButton& b) {
    QPushButton* w = b.findChild<QPushButton*>();
    const QPointF at(5, 5);
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(w, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                      Qt::NoModifier));
  };
  {
    vb::StopButton named(&stop);
    click(other);
    click(stop);
    RepaintWhileBusy();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(others, 0);
  }
  DoEvents();
  EXPECT_EQ(others, 1);
  EXPECT_EQ(stops, 1);
}

// With a stop key, Esc pressed in the job's window comes through while the windows only
// repaint and goes to no control (the window's cancel button stays unpressed); any other
// key, and Esc in another window, waits until the program is free, as before.
TEST_F(FormsTest, WhileBusyEscInTheJobsWindowStopsItAndGoesNowhereElse) {
  frmProbe& f = Forms::get<frmProbe>();
  f.Show();
  Form other(QStringLiteral("frmOther"));
  TextBox otherText(other.client(), QStringLiteral("txtOther"));
  other.Show();
  QCoreApplication::processEvents();
  f.log.clear();
  QWidget* edit = f.txtName->focusProxy();
  QStringList elsewhere;
  otherText.KeyDown = [&](int& code, int) { elsewhere << QString::number(code); };
  const auto post = [](QWidget* w, int key, const QString& text) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
  };
  {
    StopKey esc(&f);
    post(otherText.focusProxy(), Qt::Key_Escape, QStringLiteral("\x1b"));
    post(edit, Qt::Key_A, QStringLiteral("a"));
    RepaintWhileBusy();
    EXPECT_FALSE(esc.pressed());
    post(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
    RepaintWhileBusy();
    EXPECT_TRUE(esc.pressed());
    EXPECT_EQ(f.txtName->Text(), QString());
    EXPECT_TRUE(elsewhere.isEmpty());
    // Between two steps of the job, Esc in its window is the job's too.
    StopKey between(&f);
    sendKey(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_TRUE(between.pressed());
  }
  DoEvents();
  EXPECT_EQ(f.txtName->Text(), QStringLiteral("a"));
  EXPECT_EQ(elsewhere, QStringList{QStringLiteral("27")});
  EXPECT_FALSE(f.log.contains(QStringLiteral("cmdCancel_Click"))) << f.log.join(u',').toStdString();
}

// A long job's pump: the worker's keys are handled at the step they come in, but the
// window repaints only once its last repaint in such a pump is the interval old; what
// was asked meanwhile is painted once the program is free again, or at the next pump
// whose interval has passed.
TEST_F(FormsTest, ALongJobsPumpHearsKeysAtOnceAndRepaintsSeldom) {
  struct Painted : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } window;
  window.resize(300, 100);
  QLineEdit edit(&window);
  window.show();
  edit.setFocus();
  DoEventsPaintingSeldom(0);  // an interval of none: the window paints at once
  ASSERT_GT(window.paints, 0);
  for (int settle = 0; settle < 5; ++settle) QCoreApplication::processEvents();  // shown and laid out
  const int painted = window.paints;
  QString typed;
  for (const char* key : {"a", "b", "c", "d"}) {
    typed += QLatin1String(key);
    window.update();
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QLatin1String(key)));
    DoEventsPaintingSeldom(60000);
    EXPECT_EQ(edit.text(), typed) << "the key heard at its own step";
  }
  EXPECT_EQ(window.paints, painted) << "no repaint within the interval";
  QCoreApplication::processEvents();
  EXPECT_GT(window.paints, painted) << "the held repaints come at once when the program is free";
  const int whenFree = window.paints;
  window.update();
  DoEventsPaintingSeldom(60000);
  EXPECT_EQ(window.paints, whenFree);
  DoEventsPaintingSeldom(0);
  EXPECT_GT(window.paints, whenFree) << "a pump whose interval has passed paints";
}

// The question box and the input box are as wide as their title needs, a client's long
// name in it shown whole, whatever the text below it: the title bar holds the window's
// icon and its buttons beside the title, a hundred pixels and more. (Qt's message box
// by itself leaves the title only 50 pixels more, and its bar then cuts the name.)
TEST(QtDialogsTitle, TheBoxesAreAsWideAsTheirTitle) {
  const QString title = QStringLiteral("ООО \"Картриджи, тонеры и сервис печати Копи-Принт\"");
  constexpr int kIconAndButtons = 100;
  const int need = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + kIconAndButtons;
  QtDialogs dialogs;
  for (const bool input : {false, true}) {
    int width = 0;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      width = box->width();
      box->close();
    });
    if (input)
      dialogs.inputBox(QStringLiteral("Примечание"), title, QString());
    else
      dialogs.msgBox(QStringLiteral("Да?"), vbYesNo, title);
    EXPECT_GT(width, need) << (input ? "input box" : "message box");
  }
}
