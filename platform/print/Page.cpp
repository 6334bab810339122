#include "Page.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <zstd.h>

#include "Template.h"
#include "VbError.h"

namespace print {

namespace {

// Positions and sizes beyond any sheet of paper are held here: a row of a hundred
// thousand lines must not overflow the page's numbers.
constexpr std::int64_t kMaxScaled = 200000LL * Pt::kScale;

std::int32_t clampScaled(Pt v) {
  return static_cast<std::int32_t>(std::clamp(v.scaled(), -kMaxScaled, kMaxScaled));
}

std::u16string_view charactersOf(QStringView text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A name is looked up by its characters, as a builder names a control, with no string made
// for it: the keys are the characters of the texts kept, which stay where they are.
struct NameTable {
  std::vector<QString> texts;
  std::unordered_map<std::u16string_view, NameId> ids;
};

NameTable& names() {
  static NameTable table;
  return table;
}

struct StyleHash {
  std::size_t operator()(const Style& s) const noexcept {
    std::size_t h = qHash(s.fontName);
    auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::uint64_t>(s.fontSize.scaled()));
    mix((std::uint64_t{s.fontBold} << 0) | (std::uint64_t{s.fontItalic} << 1) | (std::uint64_t{s.fontUnderline} << 2) |
        (std::uint64_t{s.alignment} << 8) | (std::uint64_t{s.borderStyle} << 16) | (std::uint64_t{s.backStyle} << 24) |
        (std::uint64_t{s.fillStyle} << 32) | (std::uint64_t{s.shape} << 40) | (std::uint64_t{s.borderWidth} << 48));
    mix((std::uint64_t{s.foreColor} << 32) | s.backColor);
    mix((std::uint64_t{s.fillColor} << 32) | s.borderColor);
    return h;
  }
};

struct StyleTable {
  std::vector<Style> styles{Style{}};
  std::unordered_map<Style, StyleId, StyleHash> ids{{Style{}, 0}};
};

StyleTable& styles() {
  static StyleTable table;
  return table;
}

QHash<QString, QImage>& pictures() {
  static QHash<QString, QImage> store;
  return store;
}

[[noreturn]] void controlNotFound(NameId name) {
  throw vb::Error(730, QStringLiteral("Элемент управления '%1' не найден").arg(nameText(name)));
}

}  // namespace

QString kindName(Kind kind) {
  switch (kind) {
    case Kind::Label: return QStringLiteral("Label");
    case Kind::Frame: return QStringLiteral("Frame");
    case Kind::Shape: return QStringLiteral("Shape");
    case Kind::Line: return QStringLiteral("Line");
    case Kind::Image: return QStringLiteral("Image");
    case Kind::TextBox: return QStringLiteral("TextBox");
  }
  return {};
}

NameId internName(QStringView name) {
  NameTable& t = names();
  if (auto it = t.ids.find(charactersOf(name)); it != t.ids.end()) return it->second;
  if (t.texts.size() >= std::numeric_limits<NameId>::max()) vb::raise(vb::err::Overflow);
  const auto id = static_cast<NameId>(t.texts.size());
  t.texts.push_back(name.toString());
  t.ids.emplace(charactersOf(t.texts.back()), id);
  return id;
}

const QString& nameText(NameId id) { return names().texts.at(id); }

StyleId internStyle(const Style& style) {
  StyleTable& t = styles();
  if (auto it = t.ids.find(style); it != t.ids.end()) return it->second;
  if (t.styles.size() >= std::numeric_limits<StyleId>::max()) vb::raise(vb::err::Overflow);
  const auto id = static_cast<StyleId>(t.styles.size());
  t.styles.push_back(style);
  t.ids.emplace(style, id);
  return id;
}

const Style& styleOf(StyleId id) { return styles().styles[id]; }

QString storePicture(const QImage& image) {
  if (image.isNull()) return {};
  const QString key = QString::number(image.cacheKey(), 16);
  pictures().insert(key, image);
  return key;
}

QImage storedPicture(const QString& key) { return pictures().value(key); }

// ---------------------------------------------------------------------------- Ctl

Kind Ctl::kind() const { return page_->rec(slot_).kind; }
QString Ctl::Name() const { return nameText(page_->rec(slot_).name); }
int Ctl::Index() const { return page_->rec(slot_).index; }

QString Ctl::Caption() const { return captionView().toString(); }
QStringView Ctl::captionView() const { return page_->textOf(page_->rec(slot_)); }
void Ctl::setCaption(QStringView text) { page_->setText(page_->rec(slot_), text); }
QChar* Ctl::captionRoom(qsizetype n) { return page_->textRoom(page_->rec(slot_), n); }
QString Ctl::Tag() const { return page_->tagOf(slot_); }
void Ctl::setTag(const QString& tag) { page_->setTagOf(slot_, tag); }

bool Ctl::Visible() const { return (page_->rec(slot_).flags & Page::kVisible) != 0; }
void Ctl::setVisible(bool visible) {
  auto& f = page_->rec(slot_).flags;
  f = visible ? (f | Page::kVisible) : (f & ~Page::kVisible);
}
void Ctl::ZOrder() { page_->bringToFront(slot_); }

Pt Ctl::Left() const { return Pt::fromScaled(page_->rec(slot_).left); }
Pt Ctl::Top() const { return Pt::fromScaled(page_->rec(slot_).top); }
Pt Ctl::Width() const { return Pt::fromScaled(page_->rec(slot_).width); }
Pt Ctl::Height() const { return Pt::fromScaled(page_->rec(slot_).height); }
void Ctl::setLeft(Pt v) { page_->rec(slot_).left = clampScaled(v); }
void Ctl::setTop(Pt v) { page_->rec(slot_).top = clampScaled(v); }
void Ctl::setWidth(Pt v) { page_->rec(slot_).width = clampScaled(v); }
void Ctl::setHeight(Pt v) { page_->rec(slot_).height = clampScaled(v); }
void Ctl::Move(Pt left, Pt top, Pt width, Pt height) {
  auto& r = page_->rec(slot_);
  r.left = clampScaled(left);
  r.top = clampScaled(top);
  r.width = clampScaled(width);
  r.height = clampScaled(height);
}

Pt Ctl::pageLeft() const {
  std::int64_t x = 0;
  for (int s = slot_; s >= 0; s = page_->rec(s).parent) x += page_->rec(s).left;
  return Pt::fromScaled(x);
}

Pt Ctl::pageTop() const {
  std::int64_t y = 0;
  for (int s = slot_; s >= 0; s = page_->rec(s).parent) y += page_->rec(s).top;
  return Pt::fromScaled(y);
}

std::optional<Ctl> Ctl::frame() const {
  const int parent = page_->rec(slot_).parent;
  if (parent < 0) return std::nullopt;
  return Ctl(page_, parent);
}

bool Ctl::shown() const {
  for (int s = slot_; s >= 0; s = page_->rec(s).parent)
    if ((page_->rec(s).flags & Page::kVisible) == 0) return false;
  return true;
}

const Style& Ctl::style() const { return styleOf(page_->rec(slot_).style); }
void Ctl::setStyle(const Style& s) { page_->rec(slot_).style = internStyle(s); }

template <class T>
void Ctl::restyle(T Style::*field, T value) {
  if (style().*field == value) return;
  Style s = style();
  s.*field = value;
  setStyle(s);
}

void Ctl::setFontName(const QString& name) { restyle(&Style::fontName, name); }
void Ctl::setFontSize(Pt size) { restyle(&Style::fontSize, size); }
void Ctl::setFontBold(bool bold) { restyle(&Style::fontBold, bold); }

void Ctl::setAlignment(int alignment) {
  if (alignment < 0 || alignment > 2) vb::raise(380);
  restyle(&Style::alignment, static_cast<std::uint8_t>(alignment));
}

void Ctl::setBorderStyle(int border) {
  if (border < 0 || border > 6) vb::raise(380);
  restyle(&Style::borderStyle, static_cast<std::uint8_t>(border));
}

void Ctl::setPicture(const QImage& picture) { setCaption(storePicture(picture)); }
QString Ctl::pictureKey() const { return Caption(); }

// ---------------------------------------------------------------------------- Page

Page::Page(std::shared_ptr<const Template> design)
    : design_(std::move(design)),
      controls_(design_->controls_),
      named_(design_->named_),
      tags_(design_->tags_),
      nextZ_(static_cast<std::int32_t>(design_->controls_.size())),
      caption_(design_->caption_),
      tag_(design_->tag_) {}

Page::~Page() = default;

const QString& Page::templateName() const { return design_->name(); }
Pt Page::Width() const { return design_->width(); }
Pt Page::Height() const { return height_ ? *height_ : design_->height(); }
int Page::Orientation() const { return design_->orientation(); }

Page::Named* Page::findNamed(NameId name) {
  live();
  // A page's names are its template's, in the same order: the template knows where each stands.
  const std::vector<std::int32_t>& at = design_->namedAt_;
  if (name >= at.size() || at[name] < 0) return nullptr;
  return &named_[static_cast<std::size_t>(at[name])];
}

const Page::Named* Page::findNamed(NameId name) const { return const_cast<Page*>(this)->findNamed(name); }

int Page::slotOf(NameId name, int index) const {
  const Named* n = findNamed(name);
  if (!n) controlNotFound(name);
  if (!n->isArray) {
    if (index >= 0) throw vb::Error(343, QStringLiteral("'%1' не является массивом элементов управления").arg(nameText(name)));
    return n->elements.front();
  }
  if (index < 0) throw vb::Error(343, QStringLiteral("У массива '%1' нужен индекс элемента").arg(nameText(name)));
  if (static_cast<std::size_t>(index) >= n->elements.size() || n->elements[static_cast<std::size_t>(index)] < 0)
    throw vb::Error(340, QStringLiteral("Элемент массива элементов управления '%1(%2)' не существует")
                             .arg(nameText(name))
                             .arg(index));
  return n->elements[static_cast<std::size_t>(index)];
}

Ctl Page::operator()(QStringView name) { return Ctl(this, slotOf(internName(name), -1)); }
Ctl Page::operator()(QStringView name, int index) { return Ctl(this, slotOf(internName(name), index)); }
Ctl Page::operator()(NameId name, int index) { return Ctl(this, slotOf(name, index)); }

bool Page::exists(QStringView name, int index) const { return exists(internName(name), index); }

bool Page::exists(NameId name, int index) const {
  const Named* n = findNamed(name);
  if (!n) return false;
  if (!n->isArray) return index < 0;
  return index >= 0 && static_cast<std::size_t>(index) < n->elements.size() && n->elements[static_cast<std::size_t>(index)] >= 0;
}

Ctl Page::Load(QStringView name, int index) { return Load(internName(name), index); }

Ctl Page::Load(NameId name, int index) {
  Named* n = findNamed(name);
  if (!n) controlNotFound(name);
  if (!n->isArray) throw vb::Error(343, QStringLiteral("'%1' не является массивом элементов управления").arg(nameText(name)));
  if (index < 0 || index > std::numeric_limits<std::int16_t>::max()) vb::raise(vb::err::SubscriptOutOfRange);
  const auto i = static_cast<std::size_t>(index);
  if (i < n->elements.size() && n->elements[i] >= 0) throw vb::Error(360, QStringLiteral("Объект уже загружен"));
  const auto lowest = std::find_if(n->elements.begin(), n->elements.end(), [](std::int32_t s) { return s >= 0; });
  if (lowest == n->elements.end()) throw vb::Error(340, QStringLiteral("У массива '%1' нет элементов").arg(nameText(name)));
  const int from = *lowest;
  Record r = rec(from);
  r.index = static_cast<std::int16_t>(index);
  r.flags = static_cast<std::uint8_t>(r.flags & ~kVisible & ~kHasTag);
  r.z = nextZ_++;
  const QString tag = (rec(from).flags & kHasTag) ? tagOf(from) : QString();
  const auto slot = static_cast<std::int32_t>(controls_.size());
  controls_.push_back(r);
  if (i >= n->elements.size()) n->elements.resize(i + 1, -1);
  n->elements[i] = slot;
  if (!tag.isEmpty()) {
    // A designed tag is shared, not copied: the template's buffer never moves.
    const auto designed = findTag(from);
    if (designed->design) {
      tags_.push_back({slot, designed->offset, designed->length, 1});
      rec(slot).flags |= kHasTag;
    } else {
      setTagOf(slot, tag);
    }
  }
  return Ctl(this, slot);
}

void Page::Unload(QStringView name, int index) {
  const NameId id = internName(name);
  const int slot = slotOf(id, index);
  if (slot < static_cast<int>(design_->controls_.size()))
    throw vb::Error(362, QStringLiteral("Нельзя выгрузить элемент, созданный при разработке"));
  Record& r = rec(slot);
  if ((r.flags & kDesignText) == 0) garbage_ += r.textLength;
  r.textLength = 0;
  r.flags = kUnloaded;
  setTagOf(slot, {});
  findNamed(id)->elements[static_cast<std::size_t>(index)] = -1;
}

int Page::Count(QStringView name) const { return Count(internName(name)); }

int Page::Count(NameId name) const {
  const Named* n = findNamed(name);
  if (!n) return 0;
  return static_cast<int>(std::count_if(n->elements.begin(), n->elements.end(), [](std::int32_t s) { return s >= 0; }));
}

int Page::UBound(QStringView name) const {
  const Named* n = findNamed(internName(name));
  if (!n) return -1;
  for (auto i = n->elements.size(); i-- > 0;)
    if (n->elements[i] >= 0) return static_cast<int>(i);
  return -1;
}

std::vector<Ctl> Page::drawingOrder() {
  live();
  std::vector<int> elements;
  elements.reserve(controls_.size());
  for (int s = 0; s < controlCount(); ++s)
    if ((rec(s).flags & kUnloaded) == 0) elements.push_back(s);
  std::stable_sort(elements.begin(), elements.end(), [this](int a, int b) { return rec(a).z < rec(b).z; });
  std::vector<Ctl> out;
  out.reserve(elements.size());
  for (int s : elements) out.emplace_back(this, s);
  return out;
}

bool Page::isInside(int slot, int frame) const {
  for (int s = rec(slot).parent; s >= 0; s = rec(s).parent)
    if (s == frame) return true;
  return false;
}

void Page::bringToFront(int slot) {
  rec(slot).z = nextZ_++;
  // What a frame holds comes along, in its own order.
  if (rec(slot).kind != Kind::Frame) return;
  std::vector<int> inner;
  for (int s = 0; s < controlCount(); ++s)
    if (isInside(s, slot)) inner.push_back(s);
  std::stable_sort(inner.begin(), inner.end(), [this](int a, int b) { return rec(a).z < rec(b).z; });
  for (int s : inner) rec(s).z = nextZ_++;
}

QStringView Page::textOf(const Record& r) const {
  live();
  const QString& buffer = (r.flags & kDesignText) ? design_->text_ : text_;
  return QStringView(buffer).mid(r.textOffset, r.textLength);
}

void Page::setText(Record& r, QStringView text) {
  // A caption that points into this page's own buffer is copied first: the buffer may
  // move while it grows.
  if (!text.isEmpty() && text.data() >= text_.constData() && text.data() < text_.constData() + text_.size()) {
    const QString copy = text.toString();
    setText(r, copy);
    return;
  }
  copyChars(textRoom(r, text.size()), text.data(), text.size());
}

QChar* Page::textRoom(Record& r, qsizetype n) {
  if ((r.flags & kDesignText) == 0) garbage_ += r.textLength;
  r.flags = static_cast<std::uint8_t>(r.flags & ~kDesignText);
  r.textLength = 0;
  // Captions are rewritten a few times while a row is laid out; once most of the buffer
  // is old text, it is packed: before the room is made, never while it is being filled.
  if (garbage_ > 4096 && garbage_ > text_.size() / 2) packText(256 + n);
  r.textOffset = static_cast<std::int32_t>(text_.size());
  r.textLength = static_cast<std::int32_t>(n);
  text_.resize(text_.size() + n);
  return text_.data() + r.textOffset;
}

template <class Append>
void Page::compactTexts(Append append) {
  const QStringView text(text_);
  for (Record& c : controls_) {
    if ((c.flags & (kDesignText | kUnloaded)) != 0 || c.textLength == 0) continue;
    c.textOffset = append(text.mid(c.textOffset, c.textLength));
  }
  for (TagText& t : tags_)
    if (!t.design) t.offset = append(text.mid(t.offset, static_cast<qsizetype>(t.length)));
}

void Page::packText(qsizetype reserve) {
  live();
  QString packed;
  packed.reserve(text_.size() - garbage_ + reserve);
  compactTexts([&packed](QStringView piece) {
    const auto offset = static_cast<std::int32_t>(packed.size());
    packed.append(piece);
    return offset;
  });
  text_ = std::move(packed);
  garbage_ = 0;
}

void Page::reserveLike(const Page& other) {
  // A packed page is no guide: its buffers are let go.
  if (other.packed()) return;
  live();
  text_.reserve(other.text_.size() + other.text_.size() / 8);
  controls_.reserve(other.controls_.size() + other.controls_.size() / 8);
  tags_.reserve(other.tags_.size() + other.tags_.size() / 8);
  // A page of the same template has its arrays in the same order.
  if (other.design_ == design_ && other.named_.size() == named_.size())
    for (std::size_t i = 0; i < named_.size(); ++i) named_[i].elements.reserve(other.named_[i].elements.size());
}

void Page::squeeze() {
  if (packed()) return;
  packText(0);
  text_.squeeze();
  controls_.shrink_to_fit();
  tags_.shrink_to_fit();
  for (Named& n : named_) n.elements.shrink_to_fit();
}

std::vector<Page::TagText>::iterator Page::findTag(int slot) {
  live();
  return std::lower_bound(tags_.begin(), tags_.end(), slot, [](const TagText& t, int s) { return t.slot < s; });
}

QString Page::tagOf(int slot) const {
  if ((rec(slot).flags & kHasTag) == 0) return {};
  const auto it = const_cast<Page*>(this)->findTag(slot);
  if (it == tags_.end() || it->slot != slot) return {};
  return QStringView(it->design ? design_->text_ : text_).mid(it->offset, static_cast<qsizetype>(it->length)).toString();
}

void Page::setTagOf(int slot, QStringView tag) {
  // A tag taken from this page's own buffer is copied first: the buffer may move while
  // it grows.
  const bool aliased = !tag.isEmpty() && tag.data() >= text_.constData() && tag.data() < text_.constData() + text_.size();
  const QString copy = aliased ? tag.toString() : QString();
  const QStringView value = aliased ? QStringView(copy) : tag;

  auto it = findTag(slot);
  const bool found = it != tags_.end() && it->slot == slot;
  if (found && !it->design) garbage_ += static_cast<std::int32_t>(it->length);
  if (value.isEmpty()) {
    if (found) tags_.erase(it);
    rec(slot).flags = static_cast<std::uint8_t>(rec(slot).flags & ~kHasTag);
    return;
  }
  const TagText t{slot, static_cast<std::int32_t>(text_.size()), static_cast<std::uint32_t>(value.size()), 0};
  if (found)
    *it = t;
  else
    tags_.insert(it, t);
  rec(slot).flags |= kHasTag;
  text_.append(value);
  if (garbage_ > 4096 && garbage_ > text_.size() / 2) packText(256);
}

void Page::LoadFilledBox(int left, int top, int width, int height, std::uint32_t fill, std::uint32_t border) {
  static const NameId shBC = internName(u"shBC");
  const Named* n = findNamed(shBC);
  const int count = n ? static_cast<int>(std::count_if(n->elements.begin(), n->elements.end(), [](std::int32_t s) { return s >= 0; })) : 0;
  Ctl box = Load(shBC, count);
  box.Move(Pt::fromTwips(left), Pt::fromTwips(top), Pt::fromTwips(width), Pt::fromTwips(height));
  Style s = box.style();
  s.shape = 0;
  s.fillStyle = 0;
  s.fillColor = fill;
  s.borderColor = border;
  s.borderWidth = 1;
  s.borderStyle = 1;
  box.setStyle(s);
  box.setVisible(true);
}

std::size_t Page::bytes() const {
  if (packed()) return sizeof(Page) + static_cast<std::size_t>(packed_.capacity());
  std::size_t n = sizeof(Page) + controls_.capacity() * sizeof(Record) + named_.capacity() * sizeof(Named) +
                  static_cast<std::size_t>(text_.capacity()) * sizeof(QChar) + tags_.capacity() * sizeof(tags_[0]);
  for (const Named& named : named_) n += named.elements.capacity() * sizeof(std::int32_t);
  return n;
}

// ---------------------------------------------------------------------------- packing

namespace {

// The packed form: a header of counts, then the records with their bytes regrouped (every
// record's first byte, then every record's second …: neighbouring rows differ in a few
// bytes, which the compression then finds side by side), the arrays' elements, the text
// buffer and the tags, compressed by zstd at one of its fast levels with a context kept per
// thread (a long report packs a page at every page break: zlib's fastest level took four
// times as long for a larger result, and setting its stream up for every page cost as much
// again). It lives only in memory, for as long as the program runs.
//
// The level: an order for payment's page of 12 KB packs to 2.2 KB at level 1 and to 3.0 KB
// at -3 in 60 % of the time (3.7 KB at -7 in 43 %). Five years of it are 37,500 pages, so
// -3 costs the preview 28 MB more and saves about a twentieth of laying it out.
constexpr int kLevel = -3;

struct PackHeader {
  std::uint32_t controls = 0, named = 0, elements = 0, text = 0, tags = 0;
  std::int32_t nextZ = 0;
};

template <class T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void putAll(std::string& out, const std::vector<T>& values) {
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <class T>
T take(const char*& in) {
  T value;
  std::memcpy(&value, in, sizeof(T));
  in += sizeof(T);
  return value;
}

template <class T>
void takeAll(const char*& in, std::vector<T>& values, std::size_t n) {
  values.resize(n);
  if (n == 0) return;  // an empty vector's data() may be null, which memcpy must not get
  std::memcpy(values.data(), in, n * sizeof(T));
  in += n * sizeof(T);
}

// Byte k of every record, for k = 0 … sizeof(Record) − 1; and back.
void putRegrouped(std::string& out, const std::vector<Page::Record>& records) {
  constexpr std::size_t size = sizeof(Page::Record);
  const std::size_t n = records.size();
  const std::size_t from = out.size();
  out.resize(from + n * size);
  auto* to = reinterpret_cast<unsigned char*>(out.data() + from);
  const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
  // Eight records at a time, byte k of each gathered into one word: a page packs its
  // records at every page break, and a byte a step was a fifth of packing it.
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const unsigned char* r = bytes + i * size;
    for (std::size_t k = 0; k < size; ++k) {
      unsigned char word[8];
      for (std::size_t j = 0; j < 8; ++j) word[j] = r[j * size + k];
      std::memcpy(to + k * n + i, word, sizeof word);
    }
  }
  for (; i < n; ++i)
    for (std::size_t k = 0; k < size; ++k) to[k * n + i] = bytes[i * size + k];
}

// Each record as its difference from the record before it of the same name (an array's
// rows differ in a few fields: where they stand, their text and their order), the name
// itself as it is; and back. What the compression is then given is mostly runs of zeros,
// which it passes over quickly and packs small.
template <class T, bool = std::is_enum_v<T>>
struct Unsigned {
  using type = std::make_unsigned_t<T>;
};
template <class T>
struct Unsigned<T, true> {
  using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};

// a op b as unsigned numbers of the field's size, wrapping around, so that adding a
// difference back gives the field exactly.
template <class T, class Op>
T wrapped(T a, T b, Op op) {
  using U = typename Unsigned<T>::type;
  return static_cast<T>(static_cast<U>(op(static_cast<U>(a), static_cast<U>(b))));
}

template <class Op>
void combine(Page::Record& r, const Page::Record& base, Op op) {
  r.left = op(r.left, base.left);
  r.top = op(r.top, base.top);
  r.width = op(r.width, base.width);
  r.height = op(r.height, base.height);
  r.textOffset = op(r.textOffset, base.textOffset);
  r.textLength = op(r.textLength, base.textLength);
  r.z = op(r.z, base.z);
  r.index = op(r.index, base.index);
  r.parent = op(r.parent, base.parent);
  r.style = op(r.style, base.style);
  r.kind = op(r.kind, base.kind);
  r.flags = op(r.flags, base.flags);
}

// The slot of the last record seen of each name, none at first.
void startNames(std::vector<std::int32_t>& last, const std::vector<Page::Record>& records) {
  NameId top = 0;
  for (const Page::Record& r : records) top = std::max(top, r.name);
  last.assign(static_cast<std::size_t>(top) + 1, -1);
}

// Combines each record with the record before it of the same name among `bases`: the
// records themselves when they are restored in place, each one's base restored before it.
template <class Op>
void combineByName(std::vector<Page::Record>& out, const std::vector<Page::Record>& bases, std::vector<std::int32_t>& last,
                   Op op) {
  startNames(last, bases);
  for (std::size_t s = 0; s < out.size(); ++s) {
    std::int32_t& before = last[out[s].name];
    if (before >= 0) combine(out[s], bases[static_cast<std::size_t>(before)], op);
    before = static_cast<std::int32_t>(s);
  }
}

void toDifferences(std::vector<Page::Record>& out, const std::vector<Page::Record>& records, std::vector<std::int32_t>& last) {
  out = records;
  combineByName(out, records, last, [](auto a, auto b) { return wrapped(a, b, std::minus<>()); });
}

void fromDifferences(std::vector<Page::Record>& records, std::vector<std::int32_t>& last) {
  combineByName(records, records, last, [](auto a, auto b) { return wrapped(a, b, std::plus<>()); });
}

void takeRegrouped(const char*& in, std::vector<Page::Record>& records, std::size_t n) {
  constexpr std::size_t size = sizeof(Page::Record);
  records.resize(n);
  auto* bytes = reinterpret_cast<char*>(records.data());
  for (std::size_t k = 0; k < size; ++k)
    for (std::size_t i = 0; i < n; ++i) bytes[i * size + k] = *in++;
}

struct Contexts {
  ZSTD_CCtx* compress = ZSTD_createCCtx();
  ZSTD_DCtx* decompress = ZSTD_createDCtx();
  // The page as it is laid out for the compression and the compression's output: kept
  // from page to page, as a long report packs tens of thousands of pages of about one size.
  std::string raw, out;
  std::u16string text;
  std::vector<Page::Record> records;
  std::vector<std::int32_t> names;
  Contexts() = default;
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;
  ~Contexts() {
    ZSTD_freeCCtx(compress);
    ZSTD_freeDCtx(decompress);
  }
};

Contexts& contexts() {
  thread_local Contexts c;
  if (!c.compress || !c.decompress) throw vb::Error(7, QStringLiteral("Недостаточно памяти"));
  return c;
}

// The page's bytes compressed into a buffer of their own exact size.
QByteArray compressed(Contexts& c) {
  c.out.resize(ZSTD_compressBound(c.raw.size()));
  const std::size_t n = ZSTD_compressCCtx(c.compress, c.out.data(), c.out.size(), c.raw.data(), c.raw.size(), kLevel);
  if (ZSTD_isError(n)) throw vb::Error(7, QStringLiteral("Недостаточно памяти"));
  QByteArray packed(c.out.data(), static_cast<qsizetype>(n));
  // A page of unusual size leaves no lasting buffers behind.
  constexpr std::size_t kKept = std::size_t{4} << 20;
  if (c.out.capacity() > kKept) std::string().swap(c.out);
  if (c.raw.capacity() > kKept) std::string().swap(c.raw);
  if (c.text.capacity() > kKept / 2) std::u16string().swap(c.text);
  if (c.records.capacity() * sizeof(Page::Record) > kKept) std::vector<Page::Record>().swap(c.records);
  return packed;
}

QByteArray decompressed(const QByteArray& packed) {
  const unsigned long long size = ZSTD_getFrameContentSize(packed.constData(), static_cast<std::size_t>(packed.size()));
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN ||
      size > static_cast<unsigned long long>(std::numeric_limits<qsizetype>::max()))
    return {};
  QByteArray raw(static_cast<qsizetype>(size), Qt::Uninitialized);
  const std::size_t n = ZSTD_decompressDCtx(contexts().decompress, raw.data(), static_cast<std::size_t>(raw.size()),
                                            packed.constData(), static_cast<std::size_t>(packed.size()));
  if (ZSTD_isError(n) || n != size) return {};
  return raw;
}

}  // namespace

void Page::pack() {
  if (packed()) return;
  Contexts& ctx = contexts();
  // The captions and tags still in use, laid as packText lays them, in the kept buffer.
  std::u16string& text = ctx.text;
  text.clear();
  compactTexts([&text](QStringView piece) {
    const auto offset = static_cast<std::int32_t>(text.size());
    text.append(reinterpret_cast<const char16_t*>(piece.data()), static_cast<std::size_t>(piece.size()));
    return offset;
  });
  PackHeader h;
  h.controls = static_cast<std::uint32_t>(controls_.size());
  h.named = static_cast<std::uint32_t>(named_.size());
  for (const Named& n : named_) h.elements += static_cast<std::uint32_t>(n.elements.size());
  h.text = static_cast<std::uint32_t>(text.size());
  h.tags = static_cast<std::uint32_t>(tags_.size());
  h.nextZ = nextZ_;
  std::string& raw = ctx.raw;
  raw.clear();
  put(raw, h);
  toDifferences(ctx.records, controls_, ctx.names);
  putRegrouped(raw, ctx.records);
  for (const Named& n : named_) {
    put(raw, n.name);
    put(raw, static_cast<std::uint8_t>(n.isArray));
    put(raw, static_cast<std::uint32_t>(n.elements.size()));
  }
  for (const Named& n : named_) putAll(raw, n.elements);
  raw.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  putAll(raw, tags_);
  packed_ = compressed(ctx);
  std::vector<Record>().swap(controls_);
  std::vector<Named>().swap(named_);
  std::vector<TagText>().swap(tags_);
  text_ = QString();
  garbage_ = 0;
}

void Page::unpack() {
  const QByteArray raw = decompressed(packed_);
  if (raw.isEmpty()) throw vb::Error(7, QStringLiteral("Недостаточно памяти"));
  packed_ = QByteArray();
  const char* in = raw.constData();
  const auto h = take<PackHeader>(in);
  takeRegrouped(in, controls_, h.controls);
  fromDifferences(controls_, contexts().names);
  named_.resize(h.named);
  std::vector<std::uint32_t> counts(h.named);
  for (std::uint32_t i = 0; i < h.named; ++i) {
    named_[i].name = take<NameId>(in);
    named_[i].isArray = take<std::uint8_t>(in) != 0;
    counts[i] = take<std::uint32_t>(in);
  }
  for (std::uint32_t i = 0; i < h.named; ++i) takeAll(in, named_[i].elements, counts[i]);
  text_ = QString(reinterpret_cast<const QChar*>(in), static_cast<qsizetype>(h.text));
  in += h.text * sizeof(QChar);
  takeAll(in, tags_, h.tags);
  nextZ_ = h.nextZ;
  if (keeper_) keeper_->unpacked(*this);
}

void copyChars(QChar* to, const QChar* from, qsizetype n) {
  if (n > 16) {
    std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(QChar));
    return;
  }
  for (; n >= 4; n -= 4, to += 4, from += 4) std::memcpy(to, from, 4 * sizeof(QChar));
  if (n & 2) {
    std::memcpy(to, from, 2 * sizeof(QChar));
    to += 2;
    from += 2;
  }
  if (n & 1) *to = *from;
}

}  // namespace print
