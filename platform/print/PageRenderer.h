#pragma once
// The one renderer of printed pages: a page model (Page.h) drawn through a
// vb::DrawingSurface with QPainter, on whatever device shows or prints it. The preview's
// page widget calls drawPage from its paint event, a printer and a PDF file get vectors
// (text stays text, the fonts embedded), tests get an image.
//
// What is drawn: every control that is shown (visible, in visible frames), in drawing
// order, at its place on the page: labels and text boxes with their background, caption
// and border, frames with their border, shapes, lines and pictures. Nothing is kept
// between pages: a job holds one page's drawing at a time.
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <vector>

#include "DrawingSurface.h"
#include "Page.h"

class QPagedPaintDevice;
class QPainter;

namespace print {

// Draws the page on the surface from its top-left corner, in points (the surface's
// ScaleMode is set to points; its Zoom scales the page).
void drawPage(const Page& page, vb::DrawingSurface& surface);

// The page as an image at that resolution, white where nothing is drawn.
QImage renderImage(const Page& page, double dpi);

// The sheet a page is printed on, in the orientation given (the template's when 0): the
// smallest ISO sheet (A6 to A4) that holds the page that way; a page printed across its
// design keeps the sheet it fits on turned and is cut at the sheet's edge; a page larger
// than A4 goes on A3.
QPageLayout sheetLayout(const Page& page, int orientation = 0);

// Prints the pages on a paged device (a printer or a PDF writer) as one job, each on a
// sheet of its own layout (sheetLayout), the page's top-left corner at the sheet's.
void printPages(QPagedPaintDevice& device, const std::vector<const Page*>& pages, int orientation = 0);

// A PDF file written a page at a time, each page on its sheet in the orientation given
// (the template's when 0): a page is drawn when it is added and nothing of it is kept, so
// a job of many thousand pages holds one page's drawing. The file is written under a
// temporary name beside the one given and takes that name only at finish(): a file given
// up (destroyed unfinished, or a page that failed) leaves nothing behind, and a file of
// that name already there stays as it was. Error 75 when the file cannot be written (a
// file without a page cannot be finished either).
class PdfFile {
 public:
  explicit PdfFile(const QString& path, const QString& title = {}, int orientation = 0);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  void add(const Page& page);
  int pageCount() const { return pages_; }
  void finish();

 private:
  struct Writer;
  QString path_;
  QString title_;
  int orientation_;
  int pages_ = 0;
  std::unique_ptr<Writer> writer_;
};

// Writes the pages into a PDF file (a PdfFile of them).
void writePdf(const std::vector<const Page*>& pages, const QString& path, const QString& title = {},
              int orientation = 0);

// Whether the text, set as the renderer sets a caption in the control's font, its lines
// broken across its box (at the blanks, a word wider than the box where it reaches the
// edge), stays inside the box's height both on the screen and on paper (the lines'
// heights differ a little between the two, so a text at the edge is cut on one of them).
bool captionFits(const Ctl& c, const QString& text);

// The width the text takes set on one line (its widest line) in the style's font, in
// points: the larger of the screen's and the paper's.
Pt textWidth(const QString& text, const Style& st);

// The height the text needs in the control's box, its lines broken across its width as
// the renderer breaks them, the larger of the screen's and the paper's, in points
// (borders included): what a label that grows with its text is given.
Pt captionHeight(const Ctl& c, const QString& text);

// A text against a box of the control's width and font and of `height` (borders
// included), counted in lines: the lines the text takes broken across the box as the
// renderer breaks them (a word wider than the box over as many lines as it is drawn
// on), and the lines of the font the box holds; of the screen's and the paper's, the
// more lines taken and the fewer held. The text fits when it takes no more than are held.
struct CaptionLines {
  int taken = 0;
  int held = 0;
  bool fits() const { return taken <= held; }
};
CaptionLines captionLines(const Ctl& c, const QString& text, Pt height);

// One line per shown control, in drawing order: kind, name(index), where it stands on
// the page, its size, and for text its font and caption (CR LF written as \n). The
// first line names the page. Golden files of layouts compare these.
QString dumpPage(const Page& page);

}  // namespace print
