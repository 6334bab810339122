/*
 * Lays out the labels with their fixed texts in the constructor and fills in the version and the
 * centre's details in Form_Load, so the record is read when the window loads and not when it is
 * built.
 */
#include "main_window/frmAbout.h"

#include <QCoreApplication>

#include "Dialogs.h"
#include "VbError.h"
#include "clients/CentreRecord.h"

namespace {
vb::Label* line(QWidget* c, const QString& name, int top, const QString& caption = {}) {
  auto* l = new vb::Label(c, name, caption);
  // One row is 285 high; the labels that wrap are raised to 570 afterwards, room for two rows.
  l->Move(240, top, 6600, 285);
  return l;
}
}  // namespace

frmAbout::frmAbout() : HelpForm(QString::fromLatin1(FormName), QStringLiteral("Контактная информация")) {
  QWidget* c = client();
  lbProgram = line(c, QStringLiteral("lbProgram"), 200, QStringLiteral("Karvo 3.1"));
  lbProgram->setFontBold(true);
  lbVersion = line(c, QStringLiteral("lbVersion"), 520);
  lbPurpose = line(c, QStringLiteral("lbPurpose"), 840,
                   QStringLiteral("Учет заправки картриджей и ремонта оргтехники сервисного центра."));
  lbPurpose->setWordWrap(true);
  lbPurpose->setHeight(570);
  lbCentre = line(c, QStringLiteral("lbCentre"), 1560);
  lbCentre->setFontBold(true);
  lbAdress = line(c, QStringLiteral("lbAdress"), 1880);
  lbAdress->setWordWrap(true);
  lbAdress->setHeight(570);
  lbPhones = line(c, QStringLiteral("lbPhones"), 2500);
  lbPhones->setWordWrap(true);
  lbPhones->setHeight(570);
  fixSize(7200, 3700);
}

void frmAbout::Form_Load() {
  // Set before the record is read, so the version shows even when that reading fails.
  lbVersion->setCaption(QStringLiteral("Версия ") + QCoreApplication::applicationVersion());
  try {
    // A centre without its record yet leaves its lines empty.
    if (const auto centre = LoadCentreRecord()) {
      lbCentre->setCaption(centre->name);
      // A blank address or telephone leaves its label empty instead of showing the bare prefix.
      if (!centre->adress.trimmed().isEmpty()) lbAdress->setCaption(QStringLiteral("Адрес: ") + centre->adress);
      if (!centre->phones.trimmed().isEmpty()) lbPhones->setCaption(QStringLiteral("Телефоны: ") + centre->phones);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}
