#include "accounts/windows/LogoLoad.h"

#include <QFile>
#include <QPixmap>

#include "Image.h"
#include "printing/Logo.h"

void LogoLoad(QWidget* page) {
  auto* logo = page ? page->findChild<vb::Image*>(QStringLiteral("imLogo")) : nullptr;
  if (!logo) return;
  const QString file = LogoFileName();
  if (!QFile::exists(file)) return;
  // A file that is no picture leaves the page as designed, as a missing one does.
  QPixmap picture;
  if (picture.load(file)) logo->setPicture(picture);
}
