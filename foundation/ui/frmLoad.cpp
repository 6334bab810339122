#include "foundation/ui/frmLoad.h"

#include <QCoreApplication>

#include "CommandButton.h"
#include "Label.h"
#include "Shape.h"
#include "foundation/ui/WindowPlacement.h"

namespace {
constexpr std::uint32_t kPlateColour = 0x0080FF80;
constexpr std::uint32_t kDarkGreen = 0x00008000;
}  // namespace

frmLoad::frmLoad() : Form(QString::fromLatin1(FormName)) {
  // A plate without a frame that stays out of the taskbar: it only reports progress.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setCaption(QStringLiteral("Karvo"));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
  setPalette(p);
  Move(0, 0, 4185, 1035);

  shName = new vb::Shape(client(), QStringLiteral("shName"));
  shName->Move(60, 45, 1155, 360);
  shName->setBackStyle(1);
  shName->setBackColor(0xFFFFFF);
  shName->setBorderColor(kDarkGreen);

  // The name twice, the first in the plate's colour a little off to the lower right:
  // the second stands over it as if lifted off the white.
  lbShadow = new vb::Label(client(), QStringLiteral("lbShadow"), QStringLiteral("Karvo"));
  lbShadow->Move(155, 105, 1000, 285);
  lbShadow->setBackStyle(0);
  lbShadow->setForeColor(kPlateColour);
  lbShadow->setFontBold(true);
  lbShadow->setFontSize(12);
  lbName = new vb::Label(client(), QStringLiteral("lbName"), QStringLiteral("Karvo"));
  lbName->Move(120, 75, 1000, 285);
  lbName->setBackStyle(0);
  lbName->setForeColor(kDarkGreen);
  lbName->setFontBold(true);
  lbName->setFontSize(12);

  lbVersion = new vb::Label(client(), QStringLiteral("lbVersion"));
  lbVersion->Move(120, 420, 1095, 195);
  lbVersion->setBackStyle(0);
  lbVersion->setFontSize(7);

  // The running job takes two lines when one will not hold it ("Восстановление базы
  // данных"): it is always read whole.
  lbRegime = new vb::Label(client(), QStringLiteral("lbRegime"), QStringLiteral("Загрузка данных"));
  lbRegime->Move(1260, 45, 2865, 675);
  lbRegime->setWordWrap(true);
  lbRegime->setAlignment(2);
  lbRegime->setBackStyle(0);
  lbRegime->setFontSize(12);
  lbRegime->setFontBold(true);

  lbInfor = new vb::Label(client(), QStringLiteral("lbInfor"));
  lbInfor->Move(60, 780, 4065, 210);
  lbInfor->setBackStyle(0);
  lbInfor->setFontSize(8);

  cmdStop = new vb::CommandButton(client(), QStringLiteral("cmdStop"), QStringLiteral("Прервать"));
  cmdStop->Move(1470, 1080, 1245, 345);
  cmdStop->setVisible(false);
  cmdStop->Click = [this] {
    stopAsked_ = true;
    cmdStop->setEnabled(false);
  };
}

void frmLoad::OfferStop(bool offered) {
  Move(Left(), Top(), Width(), offered ? 1515 : 1035);
  cmdStop->setVisible(offered);
  cmdStop->setEnabled(true);
  stopAsked_ = false;
}

void frmLoad::Form_Load() {
  lbVersion->setCaption(QCoreApplication::applicationVersion());
  CentreOnScreen(this);
}
