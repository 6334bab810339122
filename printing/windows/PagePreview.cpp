/*
 * Draws one page model on a grey desk and finds which of its labels lies under the mouse.
 * Painting, widget size, hit testing and control rectangles share one scale and one margin, so a
 * change to either must reach them all. The page is read through a bare pointer at each paint and
 * click, so showPage must be given another page or nullptr before the shown one is destroyed;
 * frmCont::MakeReport does this before it rebuilds.
 */
#include "printing/windows/PagePreview.h"

#include <QMouseEvent>
#include <QPainter>

#include "DrawingSurface.h"
#include "PageRenderer.h"
#include "Runtime.h"

namespace {
// The desk round the page, in pixels.
constexpr int kMargin = 12;
}  // namespace

class PageView : public QWidget {
 public:
  explicit PageView(PagePreview* owner) : QWidget(owner), owner_(owner) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    print::Page* page = owner_->page();
    if (!page) return;
    QPainter painter(this);
    const double k = owner_->pixelsPerPoint();
    const QRect sheet(owner_->pageOrigin(), QSize(static_cast<int>(page->Width().toDouble() * k),
                                                  static_cast<int>(page->Height().toDouble() * k)));
    painter.fillRect(sheet.translated(3, 3), QColor(80, 80, 80));
    painter.fillRect(sheet, Qt::white);
    // drawPage is given no offset, so the origin moves to the sheet's corner first.
    painter.translate(sheet.topLeft());
    vb::DrawingSurface surface(painter);
    print::drawPage(*page, surface);
  }

  // Qt also delivers releases around a double click, so onLabelClick can run for a double click
  // too; TextBlockEditor::open sorts the two out by the block's singleClick flag.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const std::optional<print::Ctl> label = owner_->labelAt(e->position().toPoint());
    if (label && owner_->onLabelClick) vb::fromEventLoop([this, l = *label] { owner_->onLabelClick(l); });
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const std::optional<print::Ctl> label = owner_->labelAt(e->position().toPoint());
    if (label && owner_->onLabelDoubleClick) vb::fromEventLoop([this, l = *label] { owner_->onLabelDoubleClick(l); });
  }

 private:
  PagePreview* owner_;
};

PagePreview::PagePreview(QWidget* parent) : QScrollArea(parent), view_(new PageView(this)) {
  setWidget(view_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
}

// A point is 1/72 inch: at 96 dpi this gives 1.333 pixels per point.
double PagePreview::pixelsPerPoint() const { return view_->logicalDpiX() / 72.0; }

QPoint PagePreview::pageOrigin() const { return {kMargin, kMargin}; }

QWidget* PagePreview::pageWidget() const { return view_; }

// The widget takes the page's size plus the desk on both sides: at 96 dpi a page 600 points wide
// needs 800 + 24 = 824 pixels.
void PagePreview::showPage(print::Page* page) {
  page_ = page;
  const double k = pixelsPerPoint();
  if (page)
    view_->resize(static_cast<int>(page->Width().toDouble() * k) + 2 * kMargin,
                  static_cast<int>(page->Height().toDouble() * k) + 2 * kMargin);
  else
    view_->resize(1, 1);
  view_->update();
}

std::optional<print::Ctl> PagePreview::labelAt(const QPoint& point) const {
  if (!page_) return std::nullopt;
  std::optional<print::Ctl> hit;
  for (const print::Ctl& c : page_->drawingOrder()) {
    if (!c.shown() || (c.kind() != print::Kind::Label && c.kind() != print::Kind::TextBox)) continue;
    if (rectOf(c).contains(point)) hit = c;  // later ones are in front
  }
  return hit;
}

// Fractions of a pixel are cut off: at 96 dpi a control 100 points from the left stands at 12 +
// 133 = 145.
QRect PagePreview::rectOf(const print::Ctl& c) const {
  const double k = pixelsPerPoint();
  const QPoint o = pageOrigin();
  return QRect(o.x() + static_cast<int>(c.pageLeft().toDouble() * k), o.y() + static_cast<int>(c.pageTop().toDouble() * k),
               static_cast<int>(c.Width().toDouble() * k), static_cast<int>(c.Height().toDouble() * k));
}
