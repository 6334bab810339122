#pragma once
// The page in front of the print container: one page model drawn by the print renderer
// at the screen's resolution, on a grey desk, inside a scroll area. It keeps nothing of
// the page but a pointer; the container tells it which page is in front.
//
// A double click on a label of the page is handed to the container (the editable text
// blocks open their editor over the label there).
#include <QScrollArea>
#include <functional>
#include <optional>

#include "Page.h"

class PageView;

class PagePreview : public QScrollArea {
  Q_OBJECT
 public:
  explicit PagePreview(QWidget* parent);

  // The page in front (nullptr: an empty desk).
  void showPage(print::Page* page);
  print::Page* page() const { return page_; }

  // The page's label (or text box) drawn in front under a point of the page widget,
  // nullopt when none is.
  std::optional<print::Ctl> labelAt(const QPoint& point) const;
  // Where a control of the page stands on the page widget, in its pixels.
  QRect rectOf(const print::Ctl& control) const;
  // The widget the page is drawn on: an editor placed over a label is its child.
  QWidget* pageWidget() const;

  std::function<void(print::Ctl)> onLabelDoubleClick;
  // A single click (left button) on a label of the page.
  std::function<void(print::Ctl)> onLabelClick;

 private:
  friend class PageView;
  double pixelsPerPoint() const;
  QPoint pageOrigin() const;
  print::Page* page_ = nullptr;
  PageView* view_;
};
