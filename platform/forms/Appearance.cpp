/*
 * Supplies the forms' font, the font for figures and the Russian locale, and applies the font and
 * Qt's translation to the application.
 */
#include "Appearance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Figures.h"

namespace vb {

QFont formsFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(8);
  // Where the face is missing the nearest sans-serif face stands in for it.
  f.setStyleHint(QFont::SansSerif);
  return f;
}

QFont figureFont(const QFont& designed, const QString& text, int room) {
  return print::fittedFont(designed, text, room, 0.25, 5);
}

QLocale formsLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

void applyAppearance(QApplication& app) {
  QApplication::setFont(formsFont());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // installTranslator takes no ownership, so the application as parent keeps the translator alive;
  // one that failed to load is deleted at once.
  auto* t = new QTranslator(&app);
  if (t->load(formsLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
    QApplication::installTranslator(t);
  else
    delete t;
}

}  // namespace vb
