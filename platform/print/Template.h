#pragma once
// A page template as data: the page-template form of a document or report (rptAccount,
// rptGRNCart, …) read from a text file, parsed once and shared by every page made from
// it.
//
// The file, one control a line (blank lines and lines starting with # are skipped):
//
//   Page rptJournal Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
//   Defaults FontName="Liberation Sans" FontSize=8
//   Label lbReport(2) Left=20 Top=20 Width=555 Height=18 Caption="Журнал" FontSize=12 FontBold=True Alignment=2
//   Frame fmHeader Left=20 Top=60 Width=555 Height=30
//     Label lbReportF(1) Left=0 Top=0 Width=30 Height=30 Caption="№" BorderStyle=1
//   End
//   Label lbData1(0) Left=20 Top=89.3 Width=30 Height=15 Caption=" " BorderStyle=1
//   Shape shBC(0) Left=400 Top=20 Width=1 Height=1 Visible=False
//   Line lnHeader X1=20 Y1=100 X2=575 Y2=100
//
// - The first line names the template and gives the page's size in points (an A4 page
//   is 595.5 × 823.5) and orientation (1 portrait, 2 landscape). ScaleMode=1 on it reads
//   every later position and size as twips.
// - Kinds: Label, Frame, Shape, Line, Image, TextBox. A Frame's controls follow it up to
//   its End, placed relative to it; frames nest.
// - A name with "(n)" is element n of a control array; every element of an array has the
//   same kind.
// - Properties as VB names them: Left Top Width Height (Line: X1 Y1 X2 Y2), Caption
//   (Text for a text box), Tag, Visible, FontName, FontSize, FontBold, FontItalic,
//   FontUnderline, Alignment, BorderStyle, BackStyle, BackColor, ForeColor, FillStyle,
//   FillColor, BorderColor, BorderWidth, Shape. "Defaults" sets the values of the
//   lines below it; a control's own values win.
// - Values: numbers with a decimal point; True/False; colours as numbers or &HBBGGRR&;
//   texts in double quotes, where \n is a line break (CR LF), \" a quote, \\ a backslash.
//
// A file that breaks these rules is refused with error 5 naming the file, the line and
// what is wrong; nothing of it is used.
#include <QString>
#include <memory>
#include <vector>

#include "Page.h"

namespace print {

class Template {
 public:
  // Reads a template from its text; sourceName names it in error messages.
  static std::shared_ptr<const Template> parse(const QString& text, const QString& sourceName);
  // Reads a template file (UTF-8).
  static std::shared_ptr<const Template> load(const QString& path);

  const QString& name() const { return name_; }
  Pt width() const { return width_; }
  Pt height() const { return height_; }
  int orientation() const { return orientation_; }
  const QString& caption() const { return caption_; }
  const QString& tag() const { return tag_; }

  // Every control name of the template (an array once), in file order.
  QStringList controlNames() const;
  // Whether the template has the control, or the array's element (index >= 0).
  bool has(QStringView name, int index = -1) const;

 private:
  friend class Page;
  friend class TemplateParser;

  QString name_;
  Pt width_ = Pt::fromScaled(5955000);
  Pt height_ = Pt::fromScaled(8235000);
  int orientation_ = kPortrait;
  QString caption_;
  QString tag_;
  std::vector<Page::Record> controls_;
  std::vector<Page::Named> named_;  // sorted by name
  std::vector<std::int32_t> namedAt_;  // by name id: where the name stands in named_ (and a page's), -1 none
  std::vector<Page::TagText> tags_;  // by slot, their texts in text_
  QString text_;                     // every design caption and tag
};

}  // namespace print
