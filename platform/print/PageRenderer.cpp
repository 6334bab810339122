/*
 * Draws a page's controls onto a surface that counts in points and sends that one drawing path to
 * an image, a paged device or a PDF file. drawPage asks the page for its drawing order and hands
 * each shown control to drawControl; renderImage, printPages and PdfFile::add set up the painter
 * and call it. For paged output sheetLayout picks the paper, and a layout must be set before the
 * sheet it applies to begins. The caption measurements share wrappedHeight and take the worse
 * result of two resolutions, so that a layout holds on screen and in print. dumpPage writes the
 * shown controls as text, in drawing order.
 */
#include "PageRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Figures.h"
#include "Template.h"
#include "VbError.h"

namespace print {

namespace {

// A single border of a control: one screen pixel, three quarters of a point.
constexpr double kBorderPoints = 0.75;

// Paints one control; the caller has already checked that it is shown and has set the surface to
// points. Text controls are painted as background, caption, border, so the border stays on top.
void drawControl(const Ctl& c, vb::DrawingSurface& s) {
  const Style& st = c.style();
  const double x = c.pageLeft().toDouble();
  const double y = c.pageTop().toDouble();
  switch (c.kind()) {
    case Kind::Line: {
      if (st.borderStyle == 0) return;
      // A line's ends are relative to its frame, so its own Left and Top are taken off again to
      // leave the frames' offset alone. With X1 10 and X2 200 in a frame at 50, x is 60, px is 50,
      // and the line runs from 60 to 250.
      const double px = x - c.Left().toDouble();
      const double py = y - c.Top().toDouble();
      s.Line(px + c.X1().toDouble(), py + c.Y1().toDouble(), px + c.X2().toDouble(), py + c.Y2().toDouble(),
             st.borderColor, st.borderWidth * kBorderPoints);
      return;
    }
    case Kind::Shape: {
      double w = c.Width().toDouble();
      double h = c.Height().toDouble();
      double left = x;
      double top = y;
      // A box of 40 by 20 gives a side of 20, moved 10 to the right and 0 down.
      if (st.shape == 1 || st.shape == 3 || st.shape == 5) {  // square, circle: the shorter side, centred
        const double side = std::min(w, h);
        left += (w - side) / 2;
        top += (h - side) / 2;
        w = h = side;
      }
      const bool solid = st.fillStyle == 0;
      const double edge = st.borderStyle == 0 ? 0.0 : st.borderWidth * kBorderPoints;
      if (st.shape <= 1) {
        if (solid) s.LineBoxFilled(left, top, left + w, top + h, st.fillColor);
        // An outline in the fill's own colour is left out: the fill alone makes the box.
        if (edge > 0 && !(solid && st.borderColor == st.fillColor)) s.LineBox(left, top, left + w, top + h, st.borderColor, edge);
      } else {
        // Shapes 2 and 3 pass true here, the rounded ones 4 and 5 false. A missing colour means no
        // fill, and an edge of 0 stands for no border.
        s.ShapeOutline(st.shape <= 3, left, top, left + w, top + h,
                       solid ? std::optional<std::uint32_t>(st.fillColor) : std::nullopt, st.borderColor, edge);
      }
      return;
    }
    case Kind::Image: {
      s.PaintPicture(storedPicture(c.pictureKey()), x, y, x + c.Width().toDouble(), y + c.Height().toDouble());
      return;
    }
    case Kind::Frame:
    case Kind::Label:
    case Kind::TextBox: {
      const double r = x + c.Width().toDouble();
      const double b = y + c.Height().toDouble();
      // A text box is filled whatever its backStyle says; labels and frames are filled when
      // opaque. A frame's fill does not hide its contents, as the drawing order puts frames first.
      if (st.backStyle == 1 || c.kind() == Kind::TextBox) s.LineBoxFilled(x, y, r, b, st.backColor);
      // The caption keeps clear of the border by its width on all four sides. captionFits,
      // captionHeight and captionLines reckon with the same inset and must change along with it.
      const double inset = st.borderStyle != 0 ? kBorderPoints : 0.0;
      if (c.kind() != Kind::Frame || !c.captionView().isEmpty()) {
        s.setFontName(st.fontName);
        s.setFontSize(st.fontSize.toDouble());
        s.setFontBold(st.fontBold);
        s.PrintInBox(c.Caption(), x + inset, y + inset, r - inset, b - inset, st.alignment, st.foreColor, st.fontItalic,
                     st.fontUnderline);
      }
      if (st.borderStyle != 0) s.LineBox(x, y, r, b, 0x000000, kBorderPoints);
      return;
    }
  }
}

// A device of that resolution to measure text on, and the style's font as set there.
QImage deviceAt(int dpi) {
  // One pixel is enough, as nothing is painted here: the image only carries its resolution, held
  // in dots per metre. For 96 dpi that is 96 / 0.0254, rounded to 3780.
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  return device;
}

// Binding the font to the device makes its point size resolve at that device's resolution.
// Underline is not set, as it does not change the measured size.
QFont fontOn(const Style& st, QImage& device) {
  QFont font(st.fontName);
  font.setPointSizeF(st.fontSize.toDouble());
  font.setBold(st.fontBold);
  font.setItalic(st.fontItalic);
  return QFont(font, &device);
}

// The height the text takes, its lines broken across the width as the renderer breaks
// them (a word wider than the box too), in points, on a device of that resolution. A
// figure the renderer steps down to fit instead is measured at its blanks alone.
double wrappedHeight(const QString& text, const Style& st, double widthPoints, int dpi) {
  QImage device = deviceAt(dpi);
  const QFont font = fontOn(st, device);
  const double perPoint = device.logicalDpiY() / 72.0;
  QString shown = text;
  // Pairs go first: were the lone carriage returns replaced before them, each pair would become
  // two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The box is as wide as the text area in device pixels and far taller than a caption needs, so
  // only the width limits the layout.
  const QRectF box(0, 0, widthPoints * device.logicalDpiX() / 72.0, 1e7);
  if (isFigure(shown))
    return QFontMetricsF(font).boundingRect(box, Qt::AlignTop | Qt::TextWordWrap, shown).height() / perPoint;
  QPainter painter(&device);
  painter.setFont(font);
  // This must keep the wrap option the captions are drawn with, or the measured and the drawn line
  // breaks part ways.
  return painter.boundingRect(box, shown, vb::captionOption(Qt::AlignTop | Qt::AlignLeft)).height() / perPoint;
}

// Gives the sheet in its upright form; sheetLayout turns it for landscape. That is why a sheet
// made to measure swaps width and height there: a page of 300 by 200 gives 200 by 300, which turns
// back into 300 by 200.
QPageSize paperOf(const Page& page, int orientation) {
  // The smallest ISO sheet that holds the page the way it is printed. A page printed
  // across its design (a portrait page in landscape) keeps the sheet it fits on the
  // other way, and what falls off that sheet is cut, as on the printer the forms were
  // made for, rather than going to a larger paper the printer may not have.
  const double w = page.Width().toDouble();
  const double h = page.Height().toDouble();
  // The half point of tolerance is for sheet sizes in whole points: A4 is 595 wide here, while 210
  // mm is 595.28.
  const auto fits = [w, h](QPageSize::PageSizeId id, bool landscape) {
    QSizeF sheet = QPageSize(id).size(QPageSize::Point);
    if (landscape) sheet.transpose();
    return w <= sheet.width() + 0.5 && h <= sheet.height() + 0.5;
  };
  const bool landscape = orientation == kLandscape;
  // A tape's page is cut to its own length.
  if (page.hasOwnHeight()) return QPageSize(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Point);
  for (QPageSize::PageSizeId id : {QPageSize::A6, QPageSize::A5, QPageSize::A4})
    if (fits(id, landscape)) return QPageSize(id);
  // A page of 595 by 842 in landscape fits none of the turned sheets above, A4 being 842 by 595,
  // and gets A4 here because it fits that one upright.
  for (QPageSize::PageSizeId id : {QPageSize::A6, QPageSize::A5, QPageSize::A4})
    if (fits(id, !landscape)) return QPageSize(id);
  if (fits(QPageSize::A3, landscape) || fits(QPageSize::A3, !landscape)) return QPageSize(QPageSize::A3);
  return QPageSize(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Point);
}

// Keeps a caption on one line of the dump and its closing quote unambiguous. A CR LF pair becomes
// \n, while a line feed on its own is written \x0a, so the two can be told apart.
QString escaped(QStringView text) {
  QString out;
  out.reserve(text.size() + 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out += QStringLiteral("\\n");
      ++i;
    } else if (c == u'\\' || c == u'"') {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() < 0x20) {
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

// Red is the lowest byte, so 0x0000FF comes out as #ff0000.
QString colorText(std::uint32_t bgr) {
  return QStringLiteral("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

// The cast is needed because handles on controls hold a page that can be changed; drawing only
// reads through them. A packed page is unpacked by this.
void drawPage(const Page& page, vb::DrawingSurface& surface) {
  surface.setScaleMode(vb::vbPoints);
  for (const Ctl& c : const_cast<Page&>(page).drawingOrder())
    if (c.shown()) drawControl(c, surface);
}

QImage renderImage(const Page& page, double dpi) {
  // Rounded up so that a partly covered pixel is kept: 595 points at 96 dpi are 793.3, hence 794
  // pixels. The minimum of 1 below keeps an empty page from giving a null image, which cannot be
  // painted on.
  const int w = static_cast<int>(std::ceil(page.Width().toDouble() * dpi / 72.0));
  const int h = static_cast<int>(std::ceil(page.Height().toDouble() * dpi / 72.0));
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  // The resolution must be set before the painter starts, as font sizes in points are scaled by
  // it.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    vb::DrawingSurface surface(painter);
    drawPage(page, surface);
  }
  return image;
}

QPageLayout sheetLayout(const Page& page, int orientation) {
  // An orientation of 0 means the page's own. Margins are zero, so the page's origin is the corner
  // of the sheet.
  const int o = orientation != 0 ? orientation : page.Orientation();
  return QPageLayout(paperOf(page, o), o == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// An empty list leaves the device untouched. The first layout is set before the painter begins,
// since that opens the first sheet; each later one is set before newPage, so that it applies to
// the sheet about to start.
void printPages(QPagedPaintDevice& device, const std::vector<const Page*>& pages, int orientation) {
  if (pages.empty()) return;
  device.setPageLayout(sheetLayout(*pages.front(), orientation));
  QPainter painter;
  if (!painter.begin(&device)) throw vb::Error(482, QStringLiteral("Ошибка принтера"));
  vb::DrawingSurface surface(painter);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      device.setPageLayout(sheetLayout(*pages[i], orientation));
      device.newPage();
    }
    drawPage(*pages[i], surface);
  }
  painter.end();
}

// The order of the members matters: each one works on an earlier one, and they are destroyed in
// reverse, the surface first and the file last.
struct PdfFile::Writer {
  QSaveFile file;
  QPdfWriter pdf;
  QPainter painter;
  std::unique_ptr<vb::DrawingSurface> surface;
  explicit Writer(const QString& path) : file(path), pdf(&file) {}
};

namespace {
[[noreturn]] void cannotWrite(const QString& path) {
  throw vb::Error(75, QStringLiteral("Ошибка доступа к файлу %1").arg(path));
}
}  // namespace

PdfFile::PdfFile(const QString& path, const QString& title, int orientation)
    : path_(path), title_(title), orientation_(orientation), writer_(std::make_unique<Writer>(path)) {
  // The file is opened at once, so a path that cannot be written raises error 75 here rather than
  // after the pages are drawn. The target itself is replaced only by the commit in finish.
  if (!writer_->file.open(QIODevice::WriteOnly)) cannotWrite(path);
  writer_->pdf.setCreator(QStringLiteral("Karvo 3.1"));
  if (!title.isEmpty()) writer_->pdf.setTitle(title);
}

// Unfinished, the temporary file goes with the save file.
PdfFile::~PdfFile() {
  // There is no writer after finish, and the painter is idle when no page was added. The surface
  // goes first because it draws through the painter.
  if (writer_ && writer_->painter.isActive()) {
    writer_->surface.reset();
    writer_->painter.end();
  }
}

// The painter starts with the first page, not in the constructor, because the layout has to be
// known by then. After finish there is no writer left, and a further page raises error 75.
void PdfFile::add(const Page& page) {
  if (!writer_) cannotWrite(path_);
  Writer& w = *writer_;
  if (pages_ == 0) {
    w.pdf.setPageLayout(sheetLayout(page, orientation_));
    if (!w.painter.begin(&w.pdf)) cannotWrite(path_);
    w.surface = std::make_unique<vb::DrawingSurface>(w.painter);
  } else {
    w.pdf.setPageLayout(sheetLayout(page, orientation_));
    w.pdf.newPage();
  }
  drawPage(page, *w.surface);
  ++pages_;
}

void PdfFile::finish() {
  if (!writer_ || pages_ == 0) cannotWrite(path_);
  Writer& w = *writer_;
  w.surface.reset();
  // The order counts: ending the painter writes out the rest of the PDF, only then does the size
  // mean anything, and the commit puts the file in place last. If one step fails, dropping the
  // writer discards the temporary file.
  if (!w.painter.end() || w.file.size() == 0 || !w.file.commit()) {
    writer_.reset();
    cannotWrite(path_);
  }
  writer_.reset();
}

// Unlike printPages, an empty list is an error here: finish raises 75 when no page was added.
void writePdf(const std::vector<const Page*>& pages, const QString& path, const QString& title, int orientation) {
  PdfFile file(path, title, orientation);
  for (const Page* page : pages) file.add(*page);
  file.finish();
}

// Judges by the control's present size less the border on both sides: a bordered box of 100 by 12
// leaves 98.5 by 10.5. The text must fit at both resolutions, as its lines may break differently.
bool captionFits(const Ctl& c, const QString& text) {
  if (text.isEmpty()) return true;
  const Style& st = c.style();
  const double inset = st.borderStyle != 0 ? kBorderPoints : 0.0;
  const double width = c.Width().toDouble() - 2 * inset;
  const double height = c.Height().toDouble() - 2 * inset;
  // The preview's screen and a printer's resolution.
  for (int dpi : {96, 1200})
    if (wrappedHeight(text, st, width, dpi) > height) return false;
  return true;
}

// The widest line at either resolution, without wrapping. No border is added, so a caller sizing a
// bordered control has to allow for it.
Pt textWidth(const QString& text, const Style& st) {
  double points = 0;
  // The preview's screen and a printer's resolution.
  for (int dpi : {96, 1200}) {
    QImage device = deviceAt(dpi);
    const QFontMetricsF metrics(fontOn(st, device));
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
      points = std::max(points, metrics.horizontalAdvance(line) * 72.0 / device.logicalDpiX());
  }
  // Whole tenths of a point upwards, so that layouts compare exactly.
  return Pt::fromDouble(std::ceil(points * 10) / 10);
}

// The height the control would need at its present width, border included; its present height
// plays no part. A text of 20.13 points in a bordered control gives 21.63, rounded up to 21.7.
// Empty text needs 0, even with a border.
Pt captionHeight(const Ctl& c, const QString& text) {
  if (text.isEmpty()) return Pt(0);
  const Style& st = c.style();
  const double inset = st.borderStyle != 0 ? kBorderPoints : 0.0;
  const double width = c.Width().toDouble() - 2 * inset;
  double height = 0;
  for (int dpi : {96, 1200}) height = std::max(height, wrappedHeight(text, st, width, dpi));
  // Whole tenths of a point upwards, so that layouts compare exactly.
  return Pt::fromDouble(std::ceil((height + 2 * inset) * 10) / 10);
}

// Counts the lines the text takes and the lines a control of the given height can hold, keeping
// the larger taken and the smaller held of the two resolutions. Held stays at the largest int if
// neither gives a usable line height.
CaptionLines captionLines(const Ctl& c, const QString& text, Pt height) {
  const Style& st = c.style();
  const double inset = st.borderStyle != 0 ? kBorderPoints : 0.0;
  const double width = c.Width().toDouble() - 2 * inset;
  const double room = height.toDouble() - 2 * inset;
  CaptionLines lines{0, std::numeric_limits<int>::max()};
  for (int dpi : {96, 1200}) {
    // Lines as the layout stacks them: the first one's height, then a step a line.
    const double first = wrappedHeight(QStringLiteral("0"), st, width, dpi);
    const double step = wrappedHeight(QStringLiteral("0\n0"), st, width, dpi) - first;
    if (first <= 0 || step <= 0) continue;
    const double needed = text.isEmpty() ? 0 : wrappedHeight(text, st, width, dpi);
    // With a first line of 10, a step of 9.5 and 29 needed, this is 1 + 19 / 9.5 = 3 lines.
    if (needed > 0) lines.taken = std::max(lines.taken, 1 + static_cast<int>(std::lround((needed - first) / step)));
    // A line that fits only in part does not count: with the same figures a room of 28 holds 2
    // lines and 29 holds 3. The small addend keeps a quotient a hair below a whole number from
    // losing a line.
    const int held = room < first ? 0 : 1 + static_cast<int>(std::floor((room - first) / step + 1e-6));
    lines.held = std::min(lines.held, held);
  }
  return lines;
}

QString dumpPage(const Page& page) {
  // All values go into one arg call, so a percent sign followed by a digit in the page's caption
  // is not taken for a placeholder.
  QString out = QStringLiteral("Page %1 \"%2\" tag=%3 %4x%5 %6\n")
                    .arg(page.templateName(), escaped(page.Caption()), page.Tag(), page.Width().toString(),
                         page.Height().toString(), page.Orientation() == kLandscape ? QStringLiteral("landscape")
                                                                                    : QStringLiteral("portrait"));
  for (const Ctl& c : const_cast<Page&>(page).drawingOrder()) {
    if (!c.shown()) continue;
    const Style& st = c.style();
    out += kindName(c.kind()) + QLatin1Char(' ') + c.Name();
    if (c.Index() >= 0) out += QStringLiteral("(%1)").arg(c.Index());
    if (c.kind() == Kind::Line) {
      // The frames' offset, as in drawControl, but reckoned in Pt so that the printed figures
      // carry no floating-point noise.
      const Pt dx = c.pageLeft() - c.Left();
      const Pt dy = c.pageTop() - c.Top();
      out += QStringLiteral(" %1,%2-%3,%4\n")
                 .arg((dx + c.X1()).toString(), (dy + c.Y1()).toString(), (dx + c.X2()).toString(), (dy + c.Y2()).toString());
      continue;
    }
    out += QStringLiteral(" %1,%2 %3x%4")
               .arg(c.pageLeft().toString(), c.pageTop().toString(), c.Width().toString(), c.Height().toString());
    if (c.kind() == Kind::Shape) {
      if (st.fillStyle == 0) out += QStringLiteral(" fill=") + colorText(st.fillColor);
      out += QLatin1Char('\n');
      continue;
    }
    if (c.kind() == Kind::Image) {
      out += QLatin1Char('\n');
      continue;
    }
    if (st.borderStyle != 0) out += QStringLiteral(" border");
    // Mirrors drawControl: a frame without a caption prints no text, so its font is not listed.
    if (c.kind() == Kind::Frame && c.captionView().isEmpty()) {
      out += QLatin1Char('\n');
      continue;
    }
    out += QStringLiteral(" \"%1\" %2").arg(st.fontName, st.fontSize.toString());
    if (st.fontBold) out += QStringLiteral(" bold");
    if (st.fontItalic) out += QStringLiteral(" italic");
    if (st.fontUnderline) out += QStringLiteral(" underline");
    if (st.alignment == 1) out += QStringLiteral(" right");
    if (st.alignment == 2) out += QStringLiteral(" centre");
    out += QStringLiteral(" \"") + escaped(c.captionView()) + QStringLiteral("\"\n");
  }
  return out;
}

}  // namespace print
