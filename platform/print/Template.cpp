/*
 * Turns the text of a page template into a Template: a flat list of control records in file order,
 * one shared text pool for captions and tags, and an index from name to controls. Template::load
 * reads the file and hands its text to Template::parse, which runs a TemplateParser once over it.
 * The parser carries state from line to line (the page scale, the defaults, the open frames), so
 * the order of lines matters: Page comes first, Defaults act on the controls after them, and a
 * Frame holds what follows up to its End. Malformed input ends the parse with a vb::Error that
 * names the source and line.
 */
#include "Template.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>

#include "VbError.h"

namespace print {

// Reads a template file line by line into a Template; each line is one control.
class TemplateParser {
 public:
  TemplateParser(const QString& text, const QString& sourceName) : text_(text), source_(sourceName) {}

  // Meant to run once per parser, since the fields it fills are not reset. The result is handed
  // out as const, so the maps gathered on the way are turned into the lookup tables before
  // returning.
  std::shared_ptr<const Template> run() {
    auto t = std::make_shared<Template>();
    t_ = t.get();
    const QStringList lines = text_.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      const QString line = lines[i].trimmed();
      // The line is already trimmed, so an indented # also starts a comment, and the CR of a CR LF
      // ending is gone. A # further along a line is ordinary text.
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      // Counted from 1 for error messages. After the loop it still holds the last line parsed,
      // which is the line the two checks below report.
      line_ = i + 1;
      parseLine(line);
    }
    if (!sawPage_) fail(QStringLiteral("нет строки Page"));
    if (!frames_.empty()) fail(QStringLiteral("у рамки %1 нет End").arg(nameText(t_->controls_[frames_.back()].name)));
    // The map runs in ascending id order, so named_ ends up sorted by id and namedAt_ only grows.
    // With ids 3 and 7, namedAt_ gets 8 elements: [3] is 0, [7] is 1 and the rest are -1, meaning
    // no such name on this page.
    for (const auto& [name, named] : byName_) {
      if (name >= t_->namedAt_.size()) t_->namedAt_.resize(static_cast<std::size_t>(name) + 1, -1);
      t_->namedAt_[name] = static_cast<std::int32_t>(t_->named_.size());
      t_->named_.push_back(named);
    }
    return t;
  }

 private:
  struct Property {
    QString key;
    QString value;
    bool quoted = false;
  };

  // Being noreturn, it lets value readers such as boolean() end in a call to it without a return.
  [[noreturn]] void fail(const QString& what) const {
    throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("%1:%2: %3").arg(source_).arg(line_).arg(what));
  }

  // The first word decides what the line is, matched with its case. End and Page are handled
  // before the check that a Page line was seen, and everything else needs that line first.
  void parseLine(const QString& line) {
    qsizetype p = 0;
    const QString word = nextWord(line, p);
    if (word == QLatin1String("End")) {
      if (frames_.empty()) fail(QStringLiteral("End без Frame"));
      // End closes the innermost open frame, so the controls after it belong to the frame around
      // it, or to the page.
      frames_.pop_back();
      return;
    }
    if (word == QLatin1String("Page")) {
      if (sawPage_) fail(QStringLiteral("вторая строка Page"));
      sawPage_ = true;
      t_->name_ = nextWord(line, p);
      if (t_->name_.isEmpty()) fail(QStringLiteral("у страницы нет имени"));
      // The scale first: it decides how the sizes on the same line read.
      const std::vector<Property> props = properties(line, p);
      for (const Property& prop : props)
        if (prop.key == QLatin1String("ScaleMode")) pageProperty(prop);
      for (const Property& prop : props)
        if (prop.key != QLatin1String("ScaleMode")) pageProperty(prop);
      return;
    }
    if (!sawPage_) fail(QStringLiteral("первой должна идти строка Page"));
    if (word == QLatin1String("Defaults")) {
      // Read as a Label's properties, so positions are Left and Top here, not X1 and Y1. Several
      // Defaults lines add up, and controls already parsed keep what they copied. Caption, Text
      // and Tag are refused, because controlProperty does not know them.
      for (const Property& prop : properties(line, p)) controlProperty(defaults_, defaultStyle_, prop, Kind::Label);
      return;
    }
    static const QHash<QString, Kind> kinds{{QStringLiteral("Label"), Kind::Label}, {QStringLiteral("Frame"), Kind::Frame},
                                            {QStringLiteral("Shape"), Kind::Shape}, {QStringLiteral("Line"), Kind::Line},
                                            {QStringLiteral("Image"), Kind::Image}, {QStringLiteral("TextBox"), Kind::TextBox}};
    const auto kind = kinds.constFind(word);
    if (kind == kinds.constEnd()) fail(QStringLiteral("неизвестный вид элемента «%1»").arg(word));
    const QString name = nextWord(line, p);
    control(*kind, name, properties(line, p));
  }

  // Builds one control's record from a copy of the defaults, then enters it in the name index. An
  // index of -1 stands for a control that is not an array element.
  void control(Kind kind, const QString& fullName, const std::vector<Property>& props) {
    QString name = fullName;
    int index = -1;
    if (const auto open = fullName.indexOf(QLatin1Char('(')); open >= 0) {
      bool ok = false;
      if (!fullName.endsWith(QLatin1Char(')'))) fail(QStringLiteral("имя «%1» без закрывающей скобки").arg(fullName));
      // For "lbData1(0)" the bracket is at 7 and the size is 10, so one character is taken from
      // position 8, giving 0. The upper limit is what the record's 16-bit index can hold.
      index = fullName.mid(open + 1, fullName.size() - open - 2).toInt(&ok);
      if (!ok || index < 0 || index > 32767) fail(QStringLiteral("неверный индекс в «%1»").arg(fullName));
      name = fullName.left(open);
    }
    if (name.isEmpty()) fail(QStringLiteral("у элемента нет имени"));

    Page::Record r = defaults_;
    Style style = defaultStyle_;
    // Set before the line's own properties are applied, so it replaces the BorderStyle from
    // Defaults but gives way to one written on the line.
    if (kind == Kind::Shape || kind == Kind::Line) style.borderStyle = 1;
    r.kind = kind;
    r.name = internName(name);
    r.index = static_cast<std::int16_t>(index);
    // The parent is the slot of the innermost open frame, -1 for the page itself. It fits 16 bits
    // because slots are capped at 32000 below.
    r.parent = frames_.empty() ? std::int16_t{-1} : static_cast<std::int16_t>(frames_.back());
    r.flags = Page::kVisible | Page::kDesignText;
    r.textOffset = 0;
    r.textLength = 0;
    // Held back until the record has its slot, which the tag's entry refers to.
    QString tag;
    for (const Property& prop : props) {
      if (prop.key == QLatin1String("Tag")) {
        tag = prop.value;
        continue;
      }
      if (prop.key == QLatin1String("Caption") || prop.key == QLatin1String("Text")) {
        // The record keeps only an offset and a length into the template's text pool. The offset
        // must be taken before the text is appended.
        r.textOffset = static_cast<std::int32_t>(t_->text_.size());
        r.textLength = static_cast<std::int32_t>(prop.value.size());
        t_->text_ += prop.value;
        continue;
      }
      controlProperty(r, style, prop, kind);
    }
    // Interned only after the last property, since the record keeps the result and not the Style
    // being edited.
    r.style = internStyle(style);

    // The slot is the control's position in controls_ and also its z, so file order is stacking
    // order.
    const auto slot = static_cast<std::int32_t>(t_->controls_.size());
    if (slot > 32000) fail(QStringLiteral("слишком много элементов"));
    r.z = slot;
    Page::Named& named = byName_[r.name];
    // An empty element list means the name was just created by the lookup. The first control fixes
    // whether the name is an array and of which kind, and later ones must agree.
    if (named.elements.empty()) {
      named.name = r.name;
      named.isArray = index >= 0;
      kinds_[r.name] = kind;
    } else {
      if (named.isArray != (index >= 0)) fail(QStringLiteral("«%1» и массив, и одиночный элемент").arg(name));
      if (!named.isArray) fail(QStringLiteral("второй элемент с именем «%1»").arg(name));
      if (kinds_[r.name] != kind) fail(QStringLiteral("элементы массива «%1» разного вида").arg(name));
    }
    if (named.isArray) {
      const auto i = static_cast<std::size_t>(index);
      if (i < named.elements.size() && named.elements[i] >= 0) fail(QStringLiteral("второй элемент «%1»").arg(fullName));
      // Elements may come in any order and with gaps. Indexes 0 and 3 alone give four entries, the
      // middle two being -1.
      if (i >= named.elements.size()) named.elements.resize(i + 1, -1);
      named.elements[i] = slot;
    } else {
      named.elements.push_back(slot);
    }
    t_->controls_.push_back(r);
    if (!tag.isEmpty()) {
      t_->controls_.back().flags |= Page::kHasTag;
      t_->tags_.push_back({slot, static_cast<std::int32_t>(t_->text_.size()), static_cast<std::uint32_t>(tag.size()), 1});
      t_->text_ += tag;
    }
    // Pushed last, after the frame's own record took its parent, so a frame is never its own
    // parent.
    if (kind == Kind::Frame) frames_.push_back(slot);
  }

  void pageProperty(const Property& prop) {
    if (prop.key == QLatin1String("Width"))
      t_->width_ = length(prop);
    else if (prop.key == QLatin1String("Height"))
      t_->height_ = length(prop);
    else if (prop.key == QLatin1String("Orientation")) {
      const int o = integer(prop);
      if (o != kPortrait && o != kLandscape) fail(QStringLiteral("Orientation бывает 1 или 2"));
      t_->orientation_ = o;
    } else if (prop.key == QLatin1String("ScaleMode")) {
      const int mode = integer(prop);
      if (mode != 1 && mode != 2) fail(QStringLiteral("ScaleMode бывает 1 (твипы) или 2 (пункты)"));
      // Stays in force for the lengths of all later lines, not just this one. Without a ScaleMode,
      // lengths are points.
      twips_ = mode == 1;
    } else if (prop.key == QLatin1String("Caption"))
      t_->caption_ = prop.value;
    else if (prop.key == QLatin1String("Tag"))
      t_->tag_ = prop.value;
    else
      fail(QStringLiteral("неизвестное свойство страницы «%1»").arg(prop.key));
  }

  // Applies one property to the record (geometry, visibility) or to the style (the rest). A Line
  // takes X1, Y1, X2 and Y2 in place of Left, Top, Width and Height, and its width and height
  // fields then hold the end point's coordinates, not an extent.
  void controlProperty(Page::Record& r, Style& s, const Property& prop, Kind kind) {
    const QString& k = prop.key;
    const bool line = kind == Kind::Line;
    if (k == QLatin1String(line ? "X1" : "Left"))
      r.left = scaled(prop);
    else if (k == QLatin1String(line ? "Y1" : "Top"))
      r.top = scaled(prop);
    else if (k == QLatin1String(line ? "X2" : "Width"))
      r.width = scaled(prop);
    else if (k == QLatin1String(line ? "Y2" : "Height"))
      r.height = scaled(prop);
    else if (k == QLatin1String("Visible"))
      r.flags = boolean(prop) ? (r.flags | Page::kVisible) : (r.flags & ~Page::kVisible);
    else if (k == QLatin1String("FontName"))
      s.fontName = prop.value;
    else if (k == QLatin1String("FontSize")) {
      // Read with number(), not length(), so a font size is in points even on a page measured in
      // twips.
      s.fontSize = number(prop);
      if (s.fontSize <= Pt(0)) fail(QStringLiteral("FontSize должен быть больше 0"));
    } else if (k == QLatin1String("FontBold"))
      s.fontBold = boolean(prop);
    else if (k == QLatin1String("FontItalic"))
      s.fontItalic = boolean(prop);
    else if (k == QLatin1String("FontUnderline"))
      s.fontUnderline = boolean(prop);
    else if (k == QLatin1String("Alignment"))
      s.alignment = small(prop, 2);
    else if (k == QLatin1String("BorderStyle"))
      s.borderStyle = small(prop, 6);
    else if (k == QLatin1String("BackStyle"))
      s.backStyle = small(prop, 1);
    else if (k == QLatin1String("FillStyle"))
      s.fillStyle = small(prop, 1);
    else if (k == QLatin1String("Shape"))
      s.shape = small(prop, 5);
    else if (k == QLatin1String("BorderWidth"))
      s.borderWidth = small(prop, 100);
    else if (k == QLatin1String("ForeColor"))
      s.foreColor = color(prop);
    else if (k == QLatin1String("BackColor"))
      s.backColor = color(prop);
    else if (k == QLatin1String("FillColor"))
      s.fillColor = color(prop);
    else if (k == QLatin1String("BorderColor"))
      s.borderColor = color(prop);
    else
      fail(QStringLiteral("неизвестное свойство «%1»").arg(k));
  }

  // A quoted value is refused even when its text is a number: Width="10" fails where Width=10
  // passes.
  Pt number(const Property& prop) const {
    bool ok = false;
    const Pt v = Pt::parse(prop.value, &ok);
    if (!ok || prop.quoted) fail(QStringLiteral("%1: «%2» не число").arg(prop.key, prop.value));
    return v;
  }
  // There are 20 twips to a point, so 1440 on a twips page becomes 72 points.
  Pt length(const Property& prop) const { return twips_ ? Pt::fromTwips(number(prop).toDouble()) : number(prop); }
  std::int32_t scaled(const Property& prop) const {
    const Pt v = length(prop);
    // The limit applies in points, after conversion: a twips page may go up to 4000000, which is
    // exactly 200000 points.
    if (v > Pt(200000) || v < Pt(-200000)) fail(QStringLiteral("%1 вне страницы").arg(prop.key));
    return static_cast<std::int32_t>(v.scaled());
  }
  int integer(const Property& prop) const {
    bool ok = false;
    const int v = prop.value.toInt(&ok);
    if (!ok || prop.quoted) fail(QStringLiteral("%1: «%2» не целое число").arg(prop.key, prop.value));
    return v;
  }
  std::uint8_t small(const Property& prop, int max) const {
    const int v = integer(prop);
    if (v < 0 || v > max) fail(QStringLiteral("%1: %2 вне 0..%3").arg(prop.key).arg(v).arg(max));
    return static_cast<std::uint8_t>(v);
  }
  // Unlike the numeric readers this accepts a quoted value too. The spelling is exact, so "true"
  // or "-1" is an error.
  bool boolean(const Property& prop) const {
    if (prop.value == QLatin1String("True") || prop.value == QLatin1String("1")) return true;
    if (prop.value == QLatin1String("False") || prop.value == QLatin1String("0")) return false;
    fail(QStringLiteral("%1: «%2» не True и не False").arg(prop.key, prop.value));
  }
  std::uint32_t color(const Property& prop) const {
    QString v = prop.value;
    bool ok = false;
    std::uint32_t c = 0;
    // Takes hexadecimal with an optional closing &, or plain decimal: "&HFF&" and "255" both give
    // 255. Values above 24 bits, such as &H80000005, are refused.
    if (v.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
      if (v.endsWith(QLatin1Char('&'))) v.chop(1);
      c = v.mid(2).toUInt(&ok, 16);
    } else {
      c = v.toUInt(&ok);
    }
    if (!ok || c > 0xFFFFFF) fail(QStringLiteral("%1: «%2» не цвет").arg(prop.key, prop.value));
    return c;
  }

  // Moves p past the word, so calls can follow one another along a line. At the end of the line it
  // returns an empty string, which callers test for.
  static QString nextWord(const QString& line, qsizetype& p) {
    while (p < line.size() && line[p].isSpace()) ++p;
    const qsizetype start = p;
    while (p < line.size() && !line[p].isSpace()) ++p;
    return line.mid(start, p - start);
  }

  // Splits the rest of a line into Name=value pairs, kept in order, so a name given twice takes
  // its last value. An unquoted value ends at the first blank. A quoted one may hold blanks and =
  // signs, because the next = is searched for only after its closing quote.
  std::vector<Property> properties(const QString& line, qsizetype p) const {
    std::vector<Property> out;
    while (true) {
      while (p < line.size() && line[p].isSpace()) ++p;
      if (p >= line.size()) break;
      const qsizetype eq = line.indexOf(QLatin1Char('='), p);
      if (eq < 0) fail(QStringLiteral("ожидалось Имя=значение: «%1»").arg(line.mid(p)));
      Property prop;
      prop.key = line.mid(p, eq - p);
      // The key is all the text up to the =, so a blank before the sign, as in "Left = 5", ends up
      // in the key and is reported here.
      if (prop.key.isEmpty() || prop.key.contains(QLatin1Char(' ')))
        fail(QStringLiteral("неверное имя свойства «%1»").arg(prop.key));
      p = eq + 1;
      if (p < line.size() && line[p] == QLatin1Char('"')) {
        prop.quoted = true;
        ++p;
        bool closed = false;
        while (p < line.size()) {
          const QChar c = line[p++];
          if (c == QLatin1Char('"')) {
            closed = true;
            break;
          }
          if (c != QLatin1Char('\\')) {
            prop.value += c;
            continue;
          }
          // A backslash as the last character leaves the text unclosed, and the check after the
          // loop reports it.
          if (p >= line.size()) break;
          const QChar e = line[p++];
          // \n stands for a whole line break, CR LF, so it adds two characters to the text's
          // length.
          if (e == QLatin1Char('n'))
            prop.value += QStringLiteral("\r\n");
          else if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
            prop.value += e;
          else
            fail(QStringLiteral("неизвестный знак \\%1").arg(e));
        }
        if (!closed) fail(QStringLiteral("текст без закрывающей кавычки"));
      } else {
        const qsizetype start = p;
        while (p < line.size() && !line[p].isSpace()) ++p;
        prop.value = line.mid(start, p - start);
      }
      out.push_back(prop);
    }
    return out;
  }

  // A reference, not a copy: the text must outlive the parser. Template::parse keeps to this by
  // finishing the run within one expression.
  const QString& text_;
  QString source_;
  Template* t_ = nullptr;
  int line_ = 0;
  bool sawPage_ = false;
  bool twips_ = false;
  Page::Record defaults_;
  Style defaultStyle_;
  // Slots in controls_, not pointers, so they stay valid while that vector grows.
  std::vector<std::int32_t> frames_;  // open frames, innermost last
  std::map<NameId, Page::Named> byName_;
  std::map<NameId, Kind> kinds_;
};

std::shared_ptr<const Template> Template::parse(const QString& text, const QString& sourceName) {
  return TemplateParser(text, sourceName).run();
}

// Any failure to open the file raises error 53, not only a missing file. The content is read as
// UTF-8, and parse errors carry the file name without its directory.
std::shared_ptr<const Template> Template::load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw vb::Error(53, QStringLiteral("Файл шаблона страницы не найден: %1").arg(path));
  return parse(QString::fromUtf8(f.readAll()), QFileInfo(path).fileName());
}

QStringList Template::controlNames() const {
  // In file order: by the slot of each name's first control.
  std::vector<std::pair<std::int32_t, NameId>> first;
  for (const Page::Named& n : named_) {
    // Skips the gaps of a sparse array. An element is always found, because a name is entered
    // together with a slot. For an array this is the element with the lowest index: with x(1) in
    // slot 4 and x(0) in slot 9, the name sorts at 9.
    const auto it = std::find_if(n.elements.begin(), n.elements.end(), [](std::int32_t s) { return s >= 0; });
    first.emplace_back(*it, n.name);
  }
  std::sort(first.begin(), first.end());
  QStringList out;
  for (const auto& [slot, name] : first) out << nameText(name);
  return out;
}

// A negative index asks only whether the name exists, as a single control or an array. With an
// index of 0 or more, a single control gives false, and so does a gap in an array or an index past
// its end.
bool Template::has(QStringView name, int index) const {
  const NameId id = internName(name);
  const auto it = std::find_if(named_.begin(), named_.end(), [id](const Page::Named& n) { return n.name == id; });
  if (it == named_.end()) return false;
  if (index < 0) return true;
  return it->isArray && static_cast<std::size_t>(index) < it->elements.size() && it->elements[static_cast<std::size_t>(index)] >= 0;
}

}  // namespace print
