#pragma once
// A printed page: one instance of a page template (Template.h) with its controls as the
// builders fill them. The page-template forms of the print container become these: a
// page is plain data, never a widget, and is drawn by the renderer (PageRenderer.h) on
// the preview, a printer, a PDF file or an image.
//
// Controls are addressed as on a form: by name ("fmFooter") or by name and index
// ("lbData1", 3) for control arrays. Element 0 of an array is the designed one; Load
// makes a further element like the array's lowest element as it is now (geometry, font,
// border, alignment, caption, tag), hidden, as VB's Load does.
//
// Geometry is in points (Points.h), each control's Left and Top relative to the frame
// that holds it (the page for most). A control is seen only when it and every frame
// round it are visible.
//
// Errors are the runtime's: 730 for a name the template lacks, 340 for a missing element
// of an array, 360 for loading an element that exists, 343 for an index on a control
// that is no array. A position or size beyond ±200,000 points is held at that bound.
//
// A page keeps no widget, font or picture of its own: looks (font, colours, border,
// alignment) are shared entries of one table (Style), pictures live in one store by key
// (PictureStore), captions and tags share one buffer per page. A page of a few hundred cells
// stays within a few tens of kilobytes; packed (pack()), a finished page keeps a few
// kilobytes, and anything that reads or writes it unpacks it where it stands first, so
// that no handle on it or pointer to it goes stale.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "DrawingSurface.h"
#include "Points.h"

namespace print {

class Template;
class Page;

enum class Kind : std::uint8_t { Label, Frame, Shape, Line, Image, TextBox };
QString kindName(Kind kind);

// Orientation values of the printer: 1 portrait, 2 landscape.
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// A control name interned once for the whole program: pages keep the small number.
using NameId = std::uint16_t;
NameId internName(QStringView name);
const QString& nameText(NameId id);

// How a control looks. Many controls share one entry.
struct Style {
  QString fontName = QStringLiteral("Liberation Sans");
  Pt fontSize = 8;
  bool fontBold = false;
  bool fontItalic = false;
  bool fontUnderline = false;
  std::uint8_t alignment = 0;    // 0 left, 1 right, 2 centre
  std::uint8_t borderStyle = 0;  // labels, text boxes, frames: 0 none, 1 a single line; shapes, lines: 0 none, 1 solid
  std::uint8_t backStyle = 0;    // 0 transparent, 1 opaque (BackColor)
  std::uint8_t fillStyle = 1;    // shapes: 0 solid, 1 transparent
  std::uint8_t shape = 0;        // shapes: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
  std::uint8_t borderWidth = 1;  // shapes, lines: in screen pixels (three quarters of a point)
  std::uint32_t foreColor = 0;   // &HBBGGRR
  std::uint32_t backColor = 0xFFFFFF;
  std::uint32_t fillColor = 0;
  std::uint32_t borderColor = 0;
  friend bool operator==(const Style&, const Style&) = default;
};
using StyleId = std::uint16_t;
StyleId internStyle(const Style& style);
const Style& styleOf(StyleId id);

// Pictures by key, shared by every page that shows them (a logo is one picture however
// many pages carry it).
QString storePicture(const QImage& image);
QImage storedPicture(const QString& key);

// A handle on one control of a page, as cheap to copy as a pointer. Valid while the
// control stays loaded.
class Ctl {
 public:
  Ctl(Page* page, int slot) : page_(page), slot_(slot) {}

  Kind kind() const;
  QString Name() const;
  int Index() const;  // -1 for a control that is no array element

  QString Caption() const;
  QStringView captionView() const;
  void setCaption(QStringView text);
  // Room for a caption of n characters, handed out to be filled at once: the caption is
  // what is written there before anything else reads or writes the page.
  QChar* captionRoom(qsizetype n);
  QString Tag() const;
  void setTag(const QString& tag);

  bool Visible() const;
  void setVisible(bool visible);
  // VB's ZOrder 0: in front of every other control of the page (a frame with its
  // contents).
  void ZOrder();

  Pt Left() const;
  Pt Top() const;
  Pt Width() const;
  Pt Height() const;
  void setLeft(Pt v);
  void setTop(Pt v);
  void setWidth(Pt v);
  void setHeight(Pt v);
  void Move(Pt left, Pt top, Pt width, Pt height);
  // A line's ends (Line controls keep them in place of Left, Top, Width, Height).
  Pt X1() const { return Left(); }
  Pt Y1() const { return Top(); }
  Pt X2() const { return Width(); }
  Pt Y2() const { return Height(); }
  // Where the control stands on the page: its Left and Top plus those of its frames.
  Pt pageLeft() const;
  Pt pageTop() const;
  // The frame that holds the control; nullopt for one that stands on the page itself.
  std::optional<Ctl> frame() const;
  // Visible and inside visible frames only.
  bool shown() const;

  const Style& style() const;
  void setStyle(const Style& s);
  QString FontName() const { return style().fontName; }
  void setFontName(const QString& name);
  double FontSize() const { return style().fontSize.toDouble(); }
  void setFontSize(Pt size);
  bool FontBold() const { return style().fontBold; }
  void setFontBold(bool bold);
  int Alignment() const { return style().alignment; }
  void setAlignment(int alignment);
  int BorderStyle() const { return style().borderStyle; }
  void setBorderStyle(int border);

  // An image control's picture (stored once in the picture store).
  void setPicture(const QImage& picture);
  QString pictureKey() const;

  Page& page() const { return *page_; }
  int slot() const { return slot_; }

 private:
  // The control's look with one field changed (an entry of the style table).
  template <class T>
  void restyle(T Style::*field, T value);

  Page* page_;
  int slot_;
};

class Page : public vb::ShapeArrayTarget {
 public:
  explicit Page(std::shared_ptr<const Template> design);
  ~Page() override;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  const Template& design() const { return *design_; }
  const QString& templateName() const;
  Pt Width() const;
  Pt Height() const;
  int Orientation() const;
  // A page that grows with what it holds (a talon for a tape printer): its own height in
  // place of the template's. Such a page prints on a sheet of exactly its size.
  void setHeight(Pt height) { height_ = height; }
  bool hasOwnHeight() const { return height_.has_value(); }

  // The page's own caption ("Лист 2"), Tag (its number as text) and visibility.
  const QString& Caption() const { return caption_; }
  void setCaption(const QString& c) { caption_ = c; }
  const QString& Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }
  bool Visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  // A control by name (not an array), or an array's element.
  Ctl operator()(QStringView name);
  Ctl operator()(QStringView name, int index);
  Ctl operator()(NameId name, int index);
  bool exists(QStringView name, int index = -1) const;
  bool exists(NameId name, int index) const;

  // VB's Load and Unload of an array element.
  Ctl Load(QStringView name, int index);
  Ctl Load(NameId name, int index);
  void Unload(QStringView name, int index);
  // The array's elements: their count and highest index (-1 when it has none).
  int Count(QStringView name) const;
  int Count(NameId name) const;
  int UBound(QStringView name) const;

  // Every control in drawing order (frames before what they hold, later in front).
  std::vector<Ctl> drawingOrder();
  int controlCount() const {
    live();
    return static_cast<int>(controls_.size());
  }

  // The barcode drawing target: each box is the next element of shBC, placed in twips.
  void LoadFilledBox(int left, int top, int width, int height, std::uint32_t fill, std::uint32_t border) override;

  // The memory the page holds beyond the template it shares (a benchmark's figure).
  std::size_t bytes() const;

  // Packs the page: its controls, captions and tags compressed into one buffer, the rest
  // let go. The next read or write of the page unpacks it in place (the same controls in
  // the same slots) and tells its keeper, which packs it again when it is done with it.
  void pack();
  bool packed() const { return !packed_.isEmpty(); }
  class Keeper {
   public:
    virtual void unpacked(Page& page) = 0;

   protected:
    ~Keeper() = default;
  };
  void setKeeper(Keeper* keeper) { keeper_ = keeper; }
  // Gives back what the page's buffers hold in reserve: a finished page keeps only what
  // it shows.
  void squeeze();
  // Room for what a page like `other` holds, taken at once: a page that grows like the
  // one before it does not leave a trail of outgrown buffers behind.
  void reserveLike(const Page& other);

  // The records a page is made of; Template.h and the tests fill and read them.
  struct Record {
    std::int32_t left = 0, top = 0, width = 0, height = 0;  // ten-thousandths of a point
    std::int32_t textOffset = 0, textLength = 0;             // the caption in the text buffer
    std::int32_t z = 0;                                      // drawing order among the page's controls
    NameId name = 0;
    std::int16_t index = -1;
    std::int16_t parent = -1;  // the frame's slot, -1 for the page
    StyleId style = 0;
    Kind kind = Kind::Label;
    std::uint8_t flags = 0;
  };
  // A tag is held as a caption is: a stretch of the page's text buffer, or of the
  // template's for a tag as designed.
  struct TagText {
    std::int32_t slot = 0;
    std::int32_t offset = 0;
    std::uint32_t length : 31 = 0;
    std::uint32_t design : 1 = 0;
  };
  static constexpr std::uint8_t kVisible = 1;
  static constexpr std::uint8_t kDesignText = 2;  // the caption lies in the template's buffer
  static constexpr std::uint8_t kHasTag = 4;
  static constexpr std::uint8_t kUnloaded = 8;
  // One name's controls: a single one, or an array's elements by index.
  struct Named {
    NameId name = 0;
    bool isArray = false;
    std::vector<std::int32_t> elements;  // by index for an array (-1 a gap); one entry otherwise
  };

 private:
  friend class Ctl;
  friend class Template;

  Named* findNamed(NameId name);
  const Named* findNamed(NameId name) const;
  int slotOf(NameId name, int index) const;  // raises 730, 340, 343
  // Every way into the controls, texts and tags passes here: a packed page unpacks.
  void live() const {
    if (!packed_.isEmpty()) const_cast<Page*>(this)->unpack();
  }
  void unpack();
  Record& rec(int slot) {
    live();
    return controls_[static_cast<std::size_t>(slot)];
  }
  const Record& rec(int slot) const {
    live();
    return controls_[static_cast<std::size_t>(slot)];
  }
  QStringView textOf(const Record& r) const;
  void setText(Record& r, QStringView text);
  QChar* textRoom(Record& r, qsizetype n);
  QString tagOf(int slot) const;
  void setTagOf(int slot, QStringView tag);
  std::vector<TagText>::iterator findTag(int slot);
  void bringToFront(int slot);
  // The captions and tags still in use handed one after the other to `append`, which
  // returns where it put each; their records and tags are pointed there.
  template <class Append>
  void compactTexts(Append append);
  void packText(qsizetype reserve);
  bool isInside(int slot, int frame) const;

  std::shared_ptr<const Template> design_;
  std::vector<Record> controls_;
  std::vector<Named> named_;  // sorted by name
  QString text_;              // captions and tags written on this page
  std::int32_t garbage_ = 0;  // characters of text_ no caption or tag uses any more
  std::vector<TagText> tags_;  // by slot
  std::int32_t nextZ_ = 0;
  QString caption_;
  std::optional<Pt> height_;
  QString tag_;
  bool visible_ = true;
  QByteArray packed_;  // the packed page; empty while it is unpacked
  Keeper* keeper_ = nullptr;
};

// A caption's characters: most are a few, copied a few at a time, as a call of memcpy
// for each costs more than the copy itself.
void copyChars(QChar* to, const QChar* from, qsizetype n);

}  // namespace print
