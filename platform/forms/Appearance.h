#pragma once
// The face of every window of the program: the forms' font, and Qt's own texts (the file
// dialog, the buttons of message boxes, a text box's menu) in Russian like the rest.
#include <QFont>
#include <QLocale>

class QApplication;

namespace vb {

// Liberation Sans at 8 points: the narrow face that the forms' sizes were laid out for.
// At another face or size captions no longer fit their controls.
QFont formsFont();

// Russian, as the forms are: the month views and date pickers name their months and days
// with it and start the week on Monday, whatever the machine's own language is.
QLocale formsLocale();

// The font a figure (print::isFigure: an amount, a quantity, a rate) is shown in within
// `room` pixels of the screen: the designed font where the figure fits, else the largest
// size that does, in quarter points down to 5. A window never shows a figure in part,
// its first digits scrolled or cut out of sight.
QFont figureFont(const QFont& designed, const QString& text, int room);

// Makes formsFont the font of every widget and loads Qt's Russian translations; once,
// right after the application object is made. A missing translation leaves Qt's texts
// in English and stops nothing.
void applyAppearance(QApplication& app);

}  // namespace vb
