#include "JetSqlTranslator.h"

// How Jet's meaning is kept on SQLite:
// - Text comparisons are case-insensitive in Russian order: every text column is
//   declared with the JET_RU collation, and a comparison in which neither side is a
//   column gets COLLATE JET_RU; ORDER BY and GROUP BY terms that are not table columns
//   get it too, and so do the text items of a DISTINCT list. Date columns keep BINARY
//   so that a date range uses their index.
// - Booleans are -1 and 0. A condition used as a value (IsNull(x) = True, a comparison
//   in the select list) becomes -(condition).
// - "&" joins texts with Null counted as "" (Null only when every part is Null); "+"
//   joins two texts and propagates Null, and adds numbers and days to dates; "-" of two
//   dates gives days. Both go through functions unless both sides are plainly numbers.
// - "/" always divides in floating point, as Jet does.
// - A unary "+" is a no-op in both. Before a column compared with something or ordered
//   by it is kept, so that SQLite reads the table through rather than by the column's
//   index; as SQLite
//   gives "+column" no affinity, the column's affinity is put on the other side by
//   jet_numeric or jet_text, so that every stored value compares as it did. Where that
//   cannot be worked out (a subquery, a derived table's column) the "+" is dropped.
// - A select-list alias used by another item before or after its definition is
//   replaced by the aliased expression (SQLite does not see aliases there).
// - Every name is written quoted, so reserved words (Default, Date, Type) work.
// - Action queries run without fail-on-error: INSERT and UPDATE become OR IGNORE, so a
//   row that breaks a unique index or a field rule is skipped and the rest are done.
// - UPDATE over a join becomes UPDATE … FROM; DELETE over a join deletes the target
//   table's rows by rowid.
// - A text beyond Jet's limits is refused with Jet's error before SQLite sees it: more
//   than 255 result fields (3190), nesting too deep or more work than the text's size
//   warrants, as aliases that expand each other would take (3360).

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

#include "JetErrors.h"
#include "JetSqlParser.h"
#include "JetTypes.h"
#include "RussianText.h"

namespace dao::jet {

namespace {

enum class Ty { Unknown, Number, Text, Date, Bool };

Ty typeOf(const DeclaredType& d) {
  if (!d.known) return Ty::Unknown;
  switch (d.type) {
    case dbText:
    case dbMemo: return Ty::Text;
    case dbDate: return Ty::Date;
    case dbBinary:
    case dbLongBinary: return Ty::Unknown;
    default: return Ty::Number;
  }
}

bool sameName(QStringView a, QStringView b) { return vb::text::equal(a, b); }

const char* kCollate = " COLLATE JET_RU";

struct Binding {
  QString alias;  // how the statement refers to it
  QString table;  // stored name (base tables)
  const TableInfo* info = nullptr;
  std::vector<QString> derivedNames;  // subquery in FROM
  std::vector<Ty> derivedTypes;
};

struct Scope {
  std::vector<Binding> tables;
  const Scope* parent = nullptr;
  // While emitting a select list: the items that carry an alias, by the folded alias,
  // in list order.
  QHash<QString, std::vector<const Expr*>> aliases;
  bool inList = false;
  const Expr* currentItem = nullptr;
};

// The most fields a query gives, and the deepest nesting of expressions translated.
constexpr size_t kMaxFields = 255;
constexpr int kMaxNesting = 400;

struct Resolved {
  const Binding* binding = nullptr;
  int column = -1;  // in info->columns or derivedNames
  Ty type = Ty::Unknown;
  QString name;  // the column's stored name
};

struct SelectOut {
  QString sql;
  std::vector<QString> names;
  std::vector<Ty> types;
};

bool isAggregate(const QString& upperName) {
  return upperName == u"COUNT" || upperName == u"SUM" || upperName == u"AVG" || upperName == u"MIN" ||
         upperName == u"MAX" || upperName == u"FIRST" || upperName == u"LAST";
}

bool containsAggregate(const Expr& e) {
  if (e.kind == Expr::Kind::Func && isAggregate(e.text.toUpper())) return true;
  for (const auto& a : e.args)
    if (a && containsAggregate(*a)) return true;
  return false;
}

QString quoteString(const QString& s) {
  QString out = s;
  out.replace(u'\'', QStringLiteral("''"));
  return u'\'' + out + u'\'';
}

class Emitter {
 public:
  Emitter(const SchemaProvider* schema, QStringView sql)
      : schema_(schema), sql_(sql), budget_(20000 + 20 * static_cast<long long>(sql.size())) {}

  // One step of the translation: nesting is bounded and every step counts against a
  // budget that grows with the text, so that no text, however built, runs long or deep.
  // The program's longest journal text (2 000 characters) takes under 200 steps.
  class Step {
   public:
    explicit Step(const Emitter& em) : em_(em) {
      if (++em_.depth_ > kMaxNesting || ++em_.work_ > em_.budget_) err::raise(err::QueryTooComplex);
    }
    ~Step() { --em_.depth_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    const Emitter& em_;
  };

  // Criteria mode: names are recordset fields, read from parameters.
  void setCriteria(const std::vector<QString>* fields, int ownParams) {
    fields_ = fields;
    ownParams_ = ownParams;
  }
  const std::vector<int>& usedFields() const { return used_; }

  [[noreturn]] void fail(const Expr* e = nullptr, int code = err::SyntaxInExpression) const {
    if (fields_) err::raise(err::SyntaxInCriteria, sql_.toString());
    const int pos = e ? e->pos : 0;
    err::raise(code, sql_.mid(pos).left(80).toString());
  }

  // ---- scopes ----
  void bind(const TableRef& ref, Scope& scope) {
    switch (ref.kind) {
      case TableRef::Kind::Table: {
        Binding b;
        b.alias = ref.alias.isEmpty() ? ref.name : ref.alias;
        b.info = schema_ ? schema_->table(ref.name) : nullptr;
        b.table = b.info ? b.info->name : ref.name;
        scope.tables.push_back(std::move(b));
        break;
      }
      case TableRef::Kind::Join:
        bind(*ref.left, scope);
        bind(*ref.right, scope);
        break;
      case TableRef::Kind::Paren: bind(*ref.left, scope); break;
      case TableRef::Kind::Subquery: {
        Binding b;
        b.alias = ref.alias;
        Scope inner;
        inner.parent = scope.parent;
        SelectOut out = select(*ref.sub, inner.parent, nullptr, false);
        b.derivedNames = out.names;
        b.derivedTypes = out.types;
        derivedSql_[&ref] = out.sql;
        scope.tables.push_back(std::move(b));
        break;
      }
    }
  }

  static int columnOf(const Binding& b, const QString& name) {
    if (b.info) return b.info->columnIndex(name);
    for (size_t i = 0; i < b.derivedNames.size(); ++i)
      if (sameName(b.derivedNames[i], name)) return static_cast<int>(i);
    return -1;
  }

  static Resolved make(const Binding& b, int col) {
    Resolved r;
    r.binding = &b;
    r.column = col;
    if (col >= 0) {
      if (b.info) {
        r.type = typeOf(b.info->columns[col].type);
        r.name = b.info->columns[col].name;
      } else {
        r.type = b.derivedTypes[col];
        r.name = b.derivedNames[col];
      }
    }
    return r;
  }

  Resolved resolve(const Expr& e, const Scope& scope) const {
    for (const Scope* s = &scope; s; s = s->parent) {
      if (!e.qualifier.isEmpty()) {
        for (const Binding& b : s->tables)
          if (sameName(b.alias, e.qualifier)) return make(b, columnOf(b, e.text));
      } else {
        for (const Binding& b : s->tables) {
          const int c = columnOf(b, e.text);
          if (c >= 0) return make(b, c);
        }
      }
    }
    return {};
  }

  // The select-list item that an unknown bare name stands for (an alias used in the list).
  const Expr* aliasTarget(const Expr& e, const Scope& scope) const {
    if (fields_ || !e.qualifier.isEmpty() || !scope.inList || aliasDepth_ > 8) return nullptr;
    const auto it = scope.aliases.constFind(vb::text::folded(e.text));
    if (it == scope.aliases.constEnd()) return nullptr;
    if (resolve(e, scope).binding) return nullptr;
    for (const Expr* item : *it)
      if (item != scope.currentItem) return item;
    return nullptr;
  }

  // ---- types ----
  Ty type(const Expr& e, const Scope& scope) const {
    const Step step(*this);
    switch (e.kind) {
      case Expr::Kind::Number: return Ty::Number;
      case Expr::Kind::String: return Ty::Text;
      case Expr::Kind::Date: return Ty::Date;
      case Expr::Kind::Bool: return Ty::Number;
      case Expr::Kind::Column: {
        if (fields_) return Ty::Unknown;
        if (const Expr* target = aliasTarget(e, scope)) {
          ++aliasDepth_;
          const Ty t = type(*target, scope);
          --aliasDepth_;
          return t;
        }
        return resolve(e, scope).type;
      }
      case Expr::Kind::Unary:
        if (e.text == u"+") return type(*e.args[0], scope);
        return e.text == u"NOT" ? Ty::Bool : Ty::Number;
      case Expr::Kind::Binary: {
        const QString& op = e.text;
        if (op == u"&") return Ty::Text;
        if (op == u"*" || op == u"/" || op == u"\\" || op == u"MOD" || op == u"^") return Ty::Number;
        if (op == u"+" || op == u"-") {
          const Ty a = type(*e.args[0], scope), b = type(*e.args[1], scope);
          if (a == Ty::Number && b == Ty::Number) return Ty::Number;
          if (op == u"+" && a == Ty::Text && b == Ty::Text) return Ty::Text;
          if (a == Ty::Date && b == Ty::Number) return Ty::Date;
          if (op == u"+" && a == Ty::Number && b == Ty::Date) return Ty::Date;
          if (op == u"-" && a == Ty::Date && b == Ty::Date) return Ty::Number;
          return Ty::Unknown;
        }
        return Ty::Bool;
      }
      case Expr::Kind::Between:
      case Expr::Kind::In:
      case Expr::Kind::IsNull:
      case Expr::Kind::Like:
      case Expr::Kind::Exists: return Ty::Bool;
      case Expr::Kind::Func: return funcType(e, scope);
      default: return Ty::Unknown;
    }
  }

  Ty funcType(const Expr& e, const Scope& scope) const {
    const QString f = e.text.toUpper();
    static const QSet<QString> numbers = {
        QStringLiteral("LEN"),   QStringLiteral("INSTR"),    QStringLiteral("YEAR"),   QStringLiteral("MONTH"),
        QStringLiteral("DAY"),   QStringLiteral("WEEKDAY"),  QStringLiteral("HOUR"),   QStringLiteral("MINUTE"),
        QStringLiteral("SECOND"), QStringLiteral("DATEDIFF"), QStringLiteral("DATEPART"), QStringLiteral("CLNG"),
        QStringLiteral("CINT"),  QStringLiteral("CDBL"),     QStringLiteral("VAL"),    QStringLiteral("INT"),
        QStringLiteral("FIX"),   QStringLiteral("ABS"),      QStringLiteral("COUNT"),  QStringLiteral("SUM"),
        QStringLiteral("AVG")};
    static const QSet<QString> texts = {QStringLiteral("TRIM"), QStringLiteral("LTRIM"), QStringLiteral("RTRIM"),
                                        QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("MID"),
                                        QStringLiteral("UCASE"), QStringLiteral("LCASE"), QStringLiteral("FORMAT"),
                                        QStringLiteral("CSTR")};
    static const QSet<QString> dates = {QStringLiteral("DATE"), QStringLiteral("NOW"), QStringLiteral("TIME"),
                                        QStringLiteral("DATEADD"), QStringLiteral("CDATE")};
    if (numbers.contains(f)) return Ty::Number;
    if (texts.contains(f)) return Ty::Text;
    if (dates.contains(f)) return Ty::Date;
    if (f == u"ISNULL" || f == u"ISDATE") return Ty::Bool;
    if ((f == u"MIN" || f == u"MAX" || f == u"FIRST" || f == u"LAST") && e.args.size() == 1)
      return type(*e.args[0], scope);
    if (f == u"IIF" && e.args.size() == 3) {
      const Ty a = type(*e.args[1], scope), b = type(*e.args[2], scope);
      return a == b ? a : Ty::Unknown;
    }
    return Ty::Unknown;
  }

  static bool isCondition(const Expr& e) {
    switch (e.kind) {
      case Expr::Kind::Between:
      case Expr::Kind::In:
      case Expr::Kind::IsNull:
      case Expr::Kind::Like:
      case Expr::Kind::Exists: return true;
      case Expr::Kind::Unary: return e.text == u"NOT";
      case Expr::Kind::Binary:
        return e.text == u"AND" || e.text == u"OR" || e.text == u"=" || e.text == u"<>" || e.text == u"<" ||
               e.text == u">" || e.text == u"<=" || e.text == u">=";
      case Expr::Kind::Func: {
        const QString f = e.text.toUpper();
        return f == u"ISNULL" || f == u"ISDATE";
      }
      default: return false;
    }
  }

  // Whether SQLite sees a column: "+column" still names one for the collation.
  bool isColumn(const Expr& e, const Scope& scope) const {
    const Expr& c = withoutPlus(e);
    return c.kind == Expr::Kind::Column && !fields_ && !aliasTarget(c, scope);
  }

  static const Expr& withoutPlus(const Expr& e) {
    const Expr* x = &e;
    while (x->kind == Expr::Kind::Unary && x->text == u"+") x = x->args[0].get();
    return *x;
  }

  // ---- a unary plus before a compared column ----
  // SQLite's affinity classes as far as a comparison tells them apart.
  enum class Aff { Unknown, None, Blob, Text, Numeric };

  // The affinity of a declared type, by SQLite's rules.
  static Aff affinityOf(const QString& declared) {
    const QString up = declared.toUpper();
    if (up.contains(QLatin1String("INT"))) return Aff::Numeric;
    if (up.contains(QLatin1String("CHAR")) || up.contains(QLatin1String("CLOB")) || up.contains(QLatin1String("TEXT")))
      return Aff::Text;
    if (up.isEmpty() || up.contains(QLatin1String("BLOB"))) return Aff::Blob;
    return Aff::Numeric;  // REAL, FLOA, DOUB and every other name
  }

  // The affinity of a table's own column; Unknown for anything else.
  Aff columnAffinity(const Expr& e, const Scope& scope) const {
    if (e.kind != Expr::Kind::Column || fields_ || aliasTarget(e, scope)) return Aff::Unknown;
    const Resolved r = resolve(e, scope);
    if (!r.binding || !r.binding->info || r.column < 0) return Aff::Unknown;
    return affinityOf(r.binding->info->columns[static_cast<size_t>(r.column)].declared);
  }

  // The affinity SQLite gives the translation of `e` (a compared value): a column's own,
  // none for a value worked out; Unknown where it may be a column's behind a name.
  Aff valueAffinity(const Expr& e, const Scope& scope) const {
    const Expr& x = withoutPlus(e);  // translated without its "+"
    switch (x.kind) {
      case Expr::Kind::Column: return columnAffinity(x, scope);
      case Expr::Kind::Subquery: return Aff::Unknown;
      default: return Aff::None;
    }
  }

  // A comparison of `subject` with `others`: when the subject is "+column", how each
  // other value is to be written so that it compares with the column's stored values
  // as with the column itself ("" as it is, else the function that gives it the
  // column's affinity); nullopt when the "+" is dropped.
  std::optional<std::vector<const char*>> keptPlus(const Expr& subject, const std::vector<const Expr*>& others,
                                                    const Scope& scope) const {
    if (subject.kind != Expr::Kind::Unary || subject.text != u"+") return std::nullopt;
    const Aff a = columnAffinity(withoutPlus(subject), scope);
    if (a == Aff::Unknown) return std::nullopt;
    std::vector<const char*> wrap;
    for (const Expr* o : others) {
      const Aff b = valueAffinity(*o, scope);
      if (b == Aff::Unknown) return std::nullopt;
      if (b != Aff::None) {
        // Two columns: SQLite puts numeric affinity on both when either has it, else none.
        // "+column" gives the other's alone, which is the same unless the other is a text
        // column and this one numeric or without affinity: then the "+" goes.
        if (b == Aff::Text && a != Aff::Text) return std::nullopt;
        wrap.push_back("");
        continue;
      }
      // A value worked out takes the column's affinity; literals that it leaves as they
      // are stay plain.
      const Expr& v = withoutPlus(*o);
      const bool leftAlone = v.kind == Expr::Kind::Null || v.kind == Expr::Kind::Date ||
                             (a == Aff::Numeric && v.kind == Expr::Kind::Number) ||
                             (a == Aff::Text && v.kind == Expr::Kind::String);
      if (a == Aff::Blob || leftAlone) wrap.push_back("");
      else wrap.push_back(a == Aff::Numeric ? "jet_numeric" : "jet_text");
    }
    return wrap;
  }

  // "x Is [Not] Null" and IsNull(x): a kept plus before a column as in any comparison.
  QString isNull(const Expr& x, bool negated, Scope& scope) {
    const bool plus = keptPlus(x, {}, scope).has_value();
    return (plus ? QStringLiteral("(+") : QStringLiteral("(")) + value(x, scope) +
           (negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
  }

  static QString wrapped(const char* fn, const QString& v) {
    return *fn ? QLatin1String(fn) + u'(' + v + u')' : v;
  }

  // ---- expressions ----
  QString value(const Expr& e, Scope& scope) {
    const Step step(*this);
    if (isCondition(e)) return QStringLiteral("(-(") + cond(e, scope) + QStringLiteral("))");
    switch (e.kind) {
      case Expr::Kind::Number: return e.text;
      case Expr::Kind::String: return quoteString(e.text);
      case Expr::Kind::Date: return quoteString(e.text);
      case Expr::Kind::Null: return QStringLiteral("NULL");
      case Expr::Kind::Bool: return e.flag ? QStringLiteral("-1") : QStringLiteral("0");
      case Expr::Kind::Param: return u'?' + QString::number(e.number);
      case Expr::Kind::Column: return column(e, scope);
      case Expr::Kind::Star: fail(&e);
      case Expr::Kind::Unary:
        if (e.text == u"-") return QStringLiteral("(-") + value(*e.args[0], scope) + u')';
        return value(*e.args[0], scope);
      case Expr::Kind::Binary: return binaryValue(e, scope);
      case Expr::Kind::Func: return func(e, scope);
      case Expr::Kind::Subquery: return u'(' + select(*e.sub, &scope, nullptr, false).sql + u')';
      default: fail(&e);
    }
  }

  QString binaryValue(const Expr& e, Scope& scope) {
    const QString& op = e.text;
    if (op == u"&") {
      // The parts of a chain of "&", in order; walked without recursion, however long.
      std::vector<const Expr*> parts;
      std::vector<const Expr*> pending{&e};
      while (!pending.empty()) {
        const Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Kind::Binary && x->text == u"&") {
          pending.push_back(x->args[1].get());
          pending.push_back(x->args[0].get());
        } else {
          parts.push_back(x);
        }
      }
      QString out = QStringLiteral("jet_cat(");
      for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += QStringLiteral(", ");
        out += value(*parts[i], scope);
      }
      return out + u')';
    }
    const QString a = value(*e.args[0], scope);
    const QString b = value(*e.args[1], scope);
    const bool numeric = type(*e.args[0], scope) == Ty::Number && type(*e.args[1], scope) == Ty::Number;
    if (op == u"+") return numeric ? u'(' + a + QStringLiteral(" + ") + b + u')' : QStringLiteral("jet_add(") + a + QStringLiteral(", ") + b + u')';
    if (op == u"-") return numeric ? u'(' + a + QStringLiteral(" - ") + b + u')' : QStringLiteral("jet_sub(") + a + QStringLiteral(", ") + b + u')';
    if (op == u"*") return u'(' + a + QStringLiteral(" * ") + b + u')';
    if (op == u"/") return u'(' + a + QStringLiteral(" * 1.0 / ") + b + u')';
    if (op == u"\\") return QStringLiteral("jet_idiv(") + a + QStringLiteral(", ") + b + u')';
    if (op == u"MOD") return QStringLiteral("jet_mod(") + a + QStringLiteral(", ") + b + u')';
    if (op == u"^") return QStringLiteral("jet_pow(") + a + QStringLiteral(", ") + b + u')';
    fail(&e);
  }

  // The side of a comparison that carries the collation when neither side is a column.
  QString comparedLeft(const Expr& left, const std::vector<const Expr*>& others, Scope& scope) {
    QString l = value(left, scope);
    if (isColumn(left, scope)) return l;
    bool allNumbers = type(left, scope) == Ty::Number;
    for (const Expr* o : others) {
      if (isColumn(*o, scope)) return l;
      if (type(*o, scope) != Ty::Number) allNumbers = false;
    }
    if (allNumbers) return l;
    return l + QLatin1String(kCollate);
  }

  QString cond(const Expr& e, Scope& scope) {
    const Step step(*this);
    switch (e.kind) {
      case Expr::Kind::Binary: {
        const QString& op = e.text;
        if (op == u"AND" || op == u"OR") {
          // A chain of one operator ("a OR b OR c …", as a list of chosen rows makes)
          // is written as one flat list, however long.
          std::vector<const Expr*> terms;
          const Expr* x = &e;
          for (; x->kind == Expr::Kind::Binary && x->text == op; x = x->args[0].get()) terms.push_back(x->args[1].get());
          terms.push_back(x);
          QString out = QStringLiteral("(");
          for (auto t = terms.rbegin(); t != terms.rend(); ++t) {
            if (t != terms.rbegin()) out += u' ' + op + u' ';
            out += cond(**t, scope);
          }
          return out + u')';
        }
        if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=") {
          const Expr& left = *e.args[0];
          const Expr& right = *e.args[1];
          if (const auto w = keptPlus(left, {&right}, scope))
            return QStringLiteral("(+") + value(left, scope) + u' ' + op + u' ' + wrapped((*w)[0], value(right, scope)) + u')';
          if (const auto w = keptPlus(right, {&left}, scope))
            return u'(' + wrapped((*w)[0], value(left, scope)) + u' ' + op + QStringLiteral(" +") + value(right, scope) + u')';
          const QString l = comparedLeft(left, {&right}, scope);
          return u'(' + l + u' ' + op + u' ' + value(right, scope) + u')';
        }
        return value(e, scope);
      }
      case Expr::Kind::Unary:
        if (e.text == u"NOT") return QStringLiteral("(NOT ") + cond(*e.args[0], scope) + u')';
        return value(e, scope);
      case Expr::Kind::Between: {
        const std::vector<const Expr*> ends{e.args[1].get(), e.args[2].get()};
        const auto w = keptPlus(*e.args[0], ends, scope);
        const QString l = w ? QStringLiteral("+") + value(*e.args[0], scope) : comparedLeft(*e.args[0], ends, scope);
        return u'(' + l + (e.flag ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
               wrapped(w ? (*w)[0] : "", value(*e.args[1], scope)) + QStringLiteral(" AND ") +
               wrapped(w ? (*w)[1] : "", value(*e.args[2], scope)) + u')';
      }
      case Expr::Kind::In: {
        QString list;
        QString l;
        if (e.sub) {
          l = value(*e.args[0], scope);
          list = select(*e.sub, &scope, nullptr, false).sql;
        } else {
          std::vector<const Expr*> others;
          for (size_t i = 1; i < e.args.size(); ++i) others.push_back(e.args[i].get());
          const auto w = keptPlus(*e.args[0], others, scope);
          l = w ? QStringLiteral("+") + value(*e.args[0], scope) : comparedLeft(*e.args[0], others, scope);
          for (size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1) list += QStringLiteral(", ");
            list += wrapped(w ? (*w)[i - 1] : "", value(*e.args[i], scope));
          }
        }
        return u'(' + l + (e.flag ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + list + QStringLiteral("))");
      }
      case Expr::Kind::IsNull: return isNull(*e.args[0], e.flag, scope);
      case Expr::Kind::Like:
        return (e.flag ? QStringLiteral("(NOT jet_like(") : QStringLiteral("(jet_like(")) + value(*e.args[0], scope) +
               QStringLiteral(", ") + value(*e.args[1], scope) + QStringLiteral("))");
      case Expr::Kind::Exists: return QStringLiteral("EXISTS (") + select(*e.sub, &scope, nullptr, false).sql + u')';
      case Expr::Kind::Func: {
        const QString f = e.text.toUpper();
        if (f == u"ISNULL") {
          if (e.args.size() != 1) fail(&e);
          return isNull(*e.args[0], false, scope);
        }
        if (f == u"ISDATE") {
          if (e.args.size() != 1) fail(&e);
          return QStringLiteral("(jet_isdate(") + value(*e.args[0], scope) + QStringLiteral(") <> 0)");
        }
        return value(e, scope);
      }
      default: return value(e, scope);
    }
  }

  QString column(const Expr& e, Scope& scope) {
    if (fields_) {
      // A recordset field: "T.F" may be the field's own name, else its last part.
      const QString full = e.qualifier.isEmpty() ? e.text : e.qualifier + u'.' + e.text;
      int index = -1;
      for (size_t i = 0; i < fields_->size() && index < 0; ++i)
        if (sameName((*fields_)[i], full)) index = static_cast<int>(i);
      for (size_t i = 0; i < fields_->size() && index < 0; ++i)
        if (sameName((*fields_)[i], e.text)) index = static_cast<int>(i);
      if (index < 0) err::raise(err::UnknownFieldInCriteria, full);
      used_.push_back(index);
      return u'?' + QString::number(ownParams_ + 1 + index);
    }
    if (const Expr* target = aliasTarget(e, scope)) {
      ++aliasDepth_;
      const Expr* saved = scope.currentItem;
      scope.currentItem = target;
      const QString inner = value(*target, scope);
      scope.currentItem = saved;
      --aliasDepth_;
      return u'(' + inner + u')';
    }
    const Resolved r = resolve(e, scope);
    const QString name = r.column >= 0 ? r.name : e.text;
    if (e.qualifier.isEmpty()) return quoteName(name);
    return quoteName(r.binding ? r.binding->alias : e.qualifier) + u'.' + quoteName(name);
  }

  QString args(const Expr& e, Scope& scope, size_t from = 0) {
    QString out;
    for (size_t i = from; i < e.args.size(); ++i) {
      if (i > from) out += QStringLiteral(", ");
      out += value(*e.args[i], scope);
    }
    return out;
  }

  QString func(const Expr& e, Scope& scope) {
    const QString f = e.text.toUpper();
    const size_t n = e.args.size();
    auto need = [&](size_t lo, size_t hi) {
      if (n < lo || n > hi) fail(&e);
    };
    auto call = [&](const char* name) { return QLatin1String(name) + u'(' + args(e, scope) + u')'; };
    if (f == u"IIF") {
      need(3, 3);
      // IIf(IsNull(x), y, x), the way the queries put a default in place of Null: x is
      // worked out once, not twice (it is often a subquery run for every row).
      const Expr& test = *e.args[0];
      if (test.kind == Expr::Kind::Func && test.text.toUpper() == u"ISNULL" && test.args.size() == 1) {
        const QString x = value(*e.args[2], scope);
        if (value(*test.args[0], scope) == x)
          return QStringLiteral("coalesce(") + x + QStringLiteral(", ") + value(*e.args[1], scope) + u')';
      }
      return QStringLiteral("(CASE WHEN ") + cond(*e.args[0], scope) + QStringLiteral(" THEN ") +
             value(*e.args[1], scope) + QStringLiteral(" ELSE ") + value(*e.args[2], scope) + QStringLiteral(" END)");
    }
    if (f == u"COUNT") {
      if (e.flag) return QStringLiteral("count(*)");
      need(1, 1);
      return call("count");
    }
    static const QHash<QString, std::pair<const char*, std::pair<int, int>>> simple = {
        {QStringLiteral("SUM"), {"sum", {1, 1}}},
        {QStringLiteral("AVG"), {"avg", {1, 1}}},
        {QStringLiteral("MIN"), {"min", {1, 1}}},
        {QStringLiteral("MAX"), {"max", {1, 1}}},
        {QStringLiteral("FIRST"), {"jet_first", {1, 1}}},
        {QStringLiteral("LAST"), {"jet_last", {1, 1}}},
        {QStringLiteral("LEN"), {"length", {1, 1}}},
        {QStringLiteral("TRIM"), {"trim", {1, 1}}},
        {QStringLiteral("LTRIM"), {"ltrim", {1, 1}}},
        {QStringLiteral("RTRIM"), {"rtrim", {1, 1}}},
        {QStringLiteral("RIGHT"), {"jet_right", {2, 2}}},
        {QStringLiteral("MID"), {"substr", {2, 3}}},
        {QStringLiteral("UCASE"), {"jet_ucase", {1, 1}}},
        {QStringLiteral("LCASE"), {"jet_lcase", {1, 1}}},
        {QStringLiteral("INSTR"), {"jet_instr", {2, 4}}},
        {QStringLiteral("FORMAT"), {"jet_format", {1, 2}}},
        {QStringLiteral("DATEDIFF"), {"jet_datediff", {3, 5}}},
        {QStringLiteral("DATEADD"), {"jet_dateadd", {3, 3}}},
        {QStringLiteral("DATEPART"), {"jet_datepart", {2, 4}}},
        {QStringLiteral("DATE"), {"jet_date", {0, 0}}},
        {QStringLiteral("NOW"), {"jet_now", {0, 0}}},
        {QStringLiteral("TIME"), {"jet_time", {0, 0}}},
        {QStringLiteral("CDATE"), {"jet_cdate", {1, 1}}},
        {QStringLiteral("CLNG"), {"jet_clng", {1, 1}}},
        {QStringLiteral("CINT"), {"jet_cint", {1, 1}}},
        {QStringLiteral("CDBL"), {"jet_cdbl", {1, 1}}},
        {QStringLiteral("CSTR"), {"jet_cstr", {1, 1}}},
        {QStringLiteral("VAL"), {"jet_val", {1, 1}}},
        {QStringLiteral("INT"), {"jet_int", {1, 1}}},
        {QStringLiteral("FIX"), {"jet_fix", {1, 1}}},
        {QStringLiteral("ABS"), {"abs", {1, 1}}},
    };
    if (auto it = simple.constFind(f); it != simple.constEnd()) {
      need(static_cast<size_t>(it->second.first), static_cast<size_t>(it->second.second));
      if (e.flag) fail(&e);
      return call(it->first);
    }
    if (f == u"LEFT") {
      need(2, 2);
      return QStringLiteral("substr(") + value(*e.args[0], scope) + QStringLiteral(", 1, ") + value(*e.args[1], scope) + u')';
    }
    static const QHash<QString, const char*> parts = {
        {QStringLiteral("YEAR"), "'yyyy'"}, {QStringLiteral("MONTH"), "'m'"},  {QStringLiteral("DAY"), "'d'"},
        {QStringLiteral("WEEKDAY"), "'w'"}, {QStringLiteral("HOUR"), "'h'"},   {QStringLiteral("MINUTE"), "'n'"},
        {QStringLiteral("SECOND"), "'s'"}};
    if (auto it = parts.constFind(f); it != parts.constEnd()) {
      need(1, 1);
      return QStringLiteral("jet_datepart(") + QLatin1String(it.value()) + QStringLiteral(", ") + value(*e.args[0], scope) + u')';
    }
    if (fields_) err::raise(err::UndefinedFunction, e.text);
    err::raise(err::UndefinedFunction, e.text);
  }

  // An ORDER BY / GROUP BY term: text that is not a table column is compared in Russian order.
  // "+column" in ORDER BY sorts as the column does (by its collation) but offers SQLite
  // none of its indexes for the order.
  QString sortTerm(const Expr& e, Scope& scope, bool ordering = false) {
    const Expr& c = withoutPlus(e);
    QString v = value(e, scope);
    if (c.kind == Expr::Kind::Column && resolve(c, scope).column >= 0)
      return ordering && &c != &e && columnAffinity(c, scope) != Aff::Unknown ? u'+' + v : v;
    const Ty t = type(e, scope);
    if (t == Ty::Number || t == Ty::Bool) return v;
    return v + QLatin1String(kCollate);
  }

  // ---- FROM ----
  QString from(const TableRef& ref, Scope& scope) {
    switch (ref.kind) {
      case TableRef::Kind::Table: {
        const TableInfo* info = schema_ ? schema_->table(ref.name) : nullptr;
        QString out = quoteName(info ? info->name : ref.name);
        // Names refer to the table as written; SQLite matches only Latin letters without case.
        if (!ref.alias.isEmpty()) out += QStringLiteral(" AS ") + quoteName(ref.alias);
        else if (info && info->name != ref.name) out += QStringLiteral(" AS ") + quoteName(ref.name);
        return out;
      }
      case TableRef::Kind::Join:
        // "A RIGHT JOIN B" is written "B LEFT JOIN A": SQLite reads a right join by
        // materialising its whole left side, which turns a month's range over the
        // works into a scan of all of them; as a left join the range uses its index.
        if (ref.joinType == u"RIGHT") return leftJoin(from(*ref.right, scope), *ref.left, *ref.on, scope);
        if (ref.joinType == u"LEFT") return leftJoin(from(*ref.left, scope), *ref.right, *ref.on, scope);
        return from(*ref.left, scope) + u' ' + ref.joinType + QStringLiteral(" JOIN ") + from(*ref.right, scope) +
               QStringLiteral(" ON ") + cond(*ref.on, scope);
      case TableRef::Kind::Paren: return u'(' + from(*ref.left, scope) + u')';
      case TableRef::Kind::Subquery:
        return u'(' + derivedSql_.value(&ref) + QStringLiteral(") AS ") + quoteName(ref.alias);
    }
    return {};
  }

  // "X LEFT JOIN (Y LEFT JOIN Z ON q) ON p" is written "X LEFT JOIN Y ON p LEFT JOIN Z
  // ON q". SQLite reads a join in parentheses on the optional side by materialising it
  // whole: the exchange fund's works joined to their TovarsSpec rows were every work of
  // five years, read at each load. The two forms give the same rows when p does not
  // look into Z and q cannot hold without a row of Y (it compares one of Y's fields);
  // otherwise the parentheses stay.
  QString leftJoin(const QString& kept, const TableRef& optional, const Expr& on, Scope& scope) {
    const TableRef* inner = &optional;
    while (inner->kind == TableRef::Kind::Paren) inner = inner->left.get();
    if (inner->kind == TableRef::Kind::Join && (inner->joinType == u"LEFT" || inner->joinType == u"RIGHT")) {
      const bool right = inner->joinType == u"RIGHT";
      const TableRef& y = right ? *inner->right : *inner->left;
      const TableRef& z = right ? *inner->left : *inner->right;
      QStringList yNames, zNames;
      aliasesOf(y, yNames);
      aliasesOf(z, zNames);
      if (!refersTo(on, zNames, scope) && needsRowOf(*inner->on, yNames, scope))
        return leftJoin(leftJoin(kept, y, on, scope), z, *inner->on, scope);
    }
    return kept + QStringLiteral(" LEFT JOIN ") + from(optional, scope) + QStringLiteral(" ON ") + cond(on, scope);
  }

  static void aliasesOf(const TableRef& ref, QStringList& out) {
    switch (ref.kind) {
      case TableRef::Kind::Table: out << (ref.alias.isEmpty() ? ref.name : ref.alias); break;
      case TableRef::Kind::Subquery: out << ref.alias; break;
      case TableRef::Kind::Join:
        aliasesOf(*ref.left, out);
        aliasesOf(*ref.right, out);
        break;
      case TableRef::Kind::Paren: aliasesOf(*ref.left, out); break;
    }
  }

  bool bindsOneOf(const Expr& column, const QStringList& names, const Scope& scope) const {
    const Resolved r = resolve(column, scope);
    if (!r.binding) return false;
    for (const QString& n : names)
      if (sameName(r.binding->alias, n)) return true;
    return false;
  }

  // Whether the expression may read a table of `names`; a subquery or a name that
  // does not resolve counts as reading them.
  bool refersTo(const Expr& e, const QStringList& names, const Scope& scope) const {
    if (e.sub) return true;
    if (e.kind == Expr::Kind::Column) return !resolve(e, scope).binding || bindsOneOf(e, names, scope);
    for (const auto& a : e.args)
      if (a && refersTo(*a, names, scope)) return true;
    return false;
  }

  // Whether the condition is false or Null whenever the tables of `names` have no row:
  // one of its AND terms compares a field of theirs.
  bool needsRowOf(const Expr& e, const QStringList& names, const Scope& scope) const {
    if (e.kind != Expr::Kind::Binary || e.args.size() != 2 || !e.args[0] || !e.args[1]) return false;
    if (e.text == u"AND") return needsRowOf(*e.args[0], names, scope) || needsRowOf(*e.args[1], names, scope);
    if (e.text != u"=" && e.text != u"<>" && e.text != u"<" && e.text != u">" && e.text != u"<=" && e.text != u">=") return false;
    for (const auto& a : e.args)
      if (a->kind == Expr::Kind::Column && bindsOneOf(*a, names, scope)) return true;
    return false;
  }

  QString fromList(const std::vector<std::unique_ptr<TableRef>>& list, Scope& scope) {
    QString out;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) out += QStringLiteral(", ");
      out += from(*list[i], scope);
    }
    return out;
  }

  // ---- SELECT ----
  // top: the statement's translation, filled with the result columns and keys.
  SelectOut select(const Select& s, const Scope* parent, Translation* top, bool keys) {
    const Step step(*this);
    if (s.items.size() > kMaxFields) err::raise(err::TooManyFields);
    Scope scope;
    scope.parent = parent;
    for (const auto& ref : s.from) bind(*ref, scope);

    struct Item {
      QString sql;
      QString name;
      Ty type = Ty::Unknown;
      const Binding* binding = nullptr;
      QString column;     // stored name when the item is a table column
      QString qualifier;  // the table's alias, for Jet's "Table.Field" names
      bool isColumnRef = false;
    };
    std::vector<Item> items;
    int exprNumber = 1000;
    scope.inList = true;
    for (const SelectItem& si : s.items)
      if (!si.alias.isEmpty()) scope.aliases[vb::text::folded(si.alias)].push_back(si.expr.get());
    for (const SelectItem& si : s.items) {
      const Expr& e = *si.expr;
      if (e.kind == Expr::Kind::Star) {
        bool expanded = true;
        std::vector<Item> starItems;
        for (const Binding& b : scope.tables) {
          if (!e.qualifier.isEmpty() && !sameName(b.alias, e.qualifier)) continue;
          if (!b.info && b.derivedNames.empty()) {
            expanded = false;
            break;
          }
          const size_t count = b.info ? b.info->columns.size() : b.derivedNames.size();
          for (size_t c = 0; c < count; ++c) {
            Resolved r = make(b, static_cast<int>(c));
            Item it;
            it.sql = quoteName(b.alias) + u'.' + quoteName(r.name);
            it.name = r.name;
            it.type = r.type;
            it.binding = b.info ? &b : nullptr;
            it.column = r.name;
            it.qualifier = b.alias;
            it.isColumnRef = true;
            starItems.push_back(it);
          }
        }
        if (!expanded || (starItems.empty() && !e.qualifier.isEmpty())) {
          if (!e.qualifier.isEmpty() && !expanded) {
            Item it;
            it.sql = quoteName(e.qualifier) + QStringLiteral(".*");
            items.push_back(it);
          } else if (!expanded) {
            Item it;
            it.sql = QStringLiteral("*");
            items.push_back(it);
          } else {
            fail(&e);
          }
          if (top) top->columnsKnown = false;
          continue;
        }
        for (auto& it : starItems) items.push_back(std::move(it));
        if (items.size() > kMaxFields) err::raise(err::TooManyFields);
        continue;
      }
      scope.currentItem = &e;
      Item it;
      it.sql = value(e, scope);
      it.type = type(e, scope);
      if (s.distinct && it.type != Ty::Number && it.type != Ty::Bool && !isColumn(e, scope))
        it.sql = u'(' + it.sql + u')' + QLatin1String(kCollate);
      if (e.kind == Expr::Kind::Column && !aliasTarget(e, scope)) {
        const Resolved r = resolve(e, scope);
        it.isColumnRef = true;
        it.name = r.column >= 0 ? r.name : e.text;
        if (r.column >= 0 && r.binding->info) {
          it.binding = r.binding;
          it.column = r.name;
        }
        it.qualifier = r.binding ? r.binding->alias : e.qualifier;
        if (!si.alias.isEmpty()) it.name = si.alias;
      } else {
        it.name = si.alias.isEmpty() ? QStringLiteral("Expr") + QString::number(exprNumber++) : si.alias;
      }
      if (!si.alias.isEmpty()) it.isColumnRef = false;
      items.push_back(std::move(it));
    }
    scope.inList = false;
    scope.aliases.clear();
    scope.currentItem = nullptr;
    if (items.size() > kMaxFields) err::raise(err::TooManyFields);

    // Two columns of the same name are told apart as "Table.Field", as Jet does.
    QHash<QString, int> uses;
    for (const Item& it : items) ++uses[vb::text::folded(it.name)];
    for (Item& it : items)
      if (it.isColumnRef && !it.name.isEmpty() && uses.value(vb::text::folded(it.name)) > 1 && !it.qualifier.isEmpty())
        it.name = it.qualifier + u'.' + it.name;

    const bool aggregate = std::any_of(s.items.begin(), s.items.end(),
                                       [](const SelectItem& si) { return si.expr && containsAggregate(*si.expr); });
    const bool updatable = keys && !s.distinct && s.groupBy.empty() && !s.having && s.unions.empty() && !aggregate;

    SelectOut out;
    QString sql = QStringLiteral("SELECT ");
    if (s.distinct) sql += QStringLiteral("DISTINCT ");
    std::vector<const Binding*> keyBindings;
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) sql += QStringLiteral(", ");
      sql += items[i].sql;
      if (!items[i].name.isEmpty()) sql += QStringLiteral(" AS ") + quoteName(items[i].name);
      out.names.push_back(items[i].name);
      out.types.push_back(items[i].type);
      if (top) {
        OutputColumn oc;
        oc.name = items[i].name;
        if (updatable && items[i].binding) {
          auto it = std::find(keyBindings.begin(), keyBindings.end(), items[i].binding);
          if (it == keyBindings.end()) {
            keyBindings.push_back(items[i].binding);
            it = keyBindings.end() - 1;
          }
          oc.key = static_cast<int>(it - keyBindings.begin());
          oc.baseColumn = items[i].column;
        }
        top->columns.push_back(oc);
      }
    }
    if (top && updatable) {
      for (size_t k = 0; k < keyBindings.size(); ++k) {
        sql += QStringLiteral(", ") + quoteName(keyBindings[k]->alias) + QStringLiteral(".rowid AS \"__key") +
               QString::number(k) + u'"';
        top->keys.push_back(KeyTable{keyBindings[k]->table, keyBindings[k]->alias});
      }
    }
    if (!s.from.empty()) sql += QStringLiteral(" FROM ") + fromList(s.from, scope);
    if (s.where) sql += QStringLiteral(" WHERE ") + cond(*s.where, scope);
    if (!s.groupBy.empty()) {
      sql += QStringLiteral(" GROUP BY ");
      for (size_t i = 0; i < s.groupBy.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += sortTerm(*s.groupBy[i], scope);
      }
    }
    if (s.having) sql += QStringLiteral(" HAVING ") + cond(*s.having, scope);
    for (const auto& [all, next] : s.unions) {
      sql += all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
      sql += select(*next, parent, nullptr, false).sql;
    }
    if (!s.orderBy.empty()) {
      sql += QStringLiteral(" ORDER BY ");
      for (size_t i = 0; i < s.orderBy.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        const Expr& term = *s.orderBy[i].expr;
        if (!s.unions.empty()) {
          // A compound query is ordered by its result columns.
          int position = -1;
          if (term.kind == Expr::Kind::Column) {
            for (size_t k = 0; k < s.items.size() && position < 0; ++k) {
              const Expr& ie = *s.items[k].expr;
              if ((ie.kind == Expr::Kind::Column && sameName(ie.text, term.text) &&
                   (term.qualifier.isEmpty() || sameName(ie.qualifier, term.qualifier))) ||
                  sameName(s.items[k].alias, term.text))
                position = static_cast<int>(k) + 1;
            }
          }
          sql += position > 0 ? QString::number(position) : value(term, scope);
        } else {
          sql += sortTerm(term, scope, true);
        }
        if (s.orderBy[i].descending) sql += QStringLiteral(" DESC");
      }
    }
    if (s.top) sql += QStringLiteral(" LIMIT ") + QString::number(*s.top);
    out.sql = sql;
    return out;
  }

  // ---- statements ----
  // A value written into a column of the given type: dates to the stored text, Yes/No to -1/0.
  QString stored(const Expr& v, const DeclaredType* target, Scope& scope) {
    QString sql = value(v, scope);
    if (!target || !target->known || v.kind == Expr::Kind::Null) return sql;
    if (target->type == dbDate && type(v, scope) != Ty::Date) return QStringLiteral("jet_cdate(") + sql + u')';
    if (target->type == dbBoolean) {
      if (v.kind == Expr::Kind::Bool || isCondition(v)) return sql;
      return QStringLiteral("jet_tobool(") + sql + u')';
    }
    return sql;
  }

  QString update(const Statement& st, bool failOnError) {
    Scope scope;
    const TableRef& ref = *st.from[0];
    bind(ref, scope);
    const bool single = ref.kind == TableRef::Kind::Table;
    const Binding* target = nullptr;
    if (single) {
      target = &scope.tables[0];
    } else {
      for (const Assignment& a : st.sets) {
        const Binding* b = nullptr;
        if (!a.qualifier.isEmpty()) {
          for (const Binding& x : scope.tables)
            if (sameName(x.alias, a.qualifier)) b = &x;
        } else {
          for (const Binding& x : scope.tables)
            if (!b && columnOf(x, a.column) >= 0) b = &x;
        }
        if (!b || (target && target != b)) err::raise(err::SyntaxInUpdate);
        target = b;
      }
    }
    if (!target || (!target->info && !single)) err::raise(err::SyntaxInUpdate);
    const QString verb = failOnError ? QStringLiteral("UPDATE ") : QStringLiteral("UPDATE OR IGNORE ");
    // Over a join, each row of the target table takes its values from its row of the
    // join (read by a correlated subquery on the rowid), and only rows the join yields
    // are changed; this keeps Jet's meaning for inner and outer joins alike.
    const QString join = single ? QString() : from(ref, scope);
    const QString where = st.where ? cond(*st.where, scope) : QString();
    const QString match = quoteName(target->alias) + QStringLiteral(".rowid = \"__target\".rowid");
    QString sets;
    for (size_t i = 0; i < st.sets.size(); ++i) {
      const Assignment& a = st.sets[i];
      if (single && !a.qualifier.isEmpty() && !sameName(a.qualifier, target->alias)) err::raise(err::SyntaxInUpdate);
      const int c = columnOf(*target, a.column);
      const DeclaredType* dt = (c >= 0 && target->info) ? &target->info->columns[c].type : nullptr;
      if (i) sets += QStringLiteral(", ");
      sets += quoteName(c >= 0 && target->info ? target->info->columns[c].name : a.column) + QStringLiteral(" = ");
      const QString v = stored(*a.value, dt, scope);
      if (single) {
        sets += v;
      } else {
        sets += QStringLiteral("(SELECT ") + v + QStringLiteral(" FROM ") + join + QStringLiteral(" WHERE ") + match;
        if (!where.isEmpty()) sets += QStringLiteral(" AND ") + where;
        sets += QStringLiteral(" LIMIT 1)");
      }
    }
    if (single) {
      QString sql = verb + quoteName(target->table);
      if (!ref.alias.isEmpty()) sql += QStringLiteral(" AS ") + quoteName(ref.alias);
      sql += QStringLiteral(" SET ") + sets;
      if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
      return sql;
    }
    QString sql = verb + quoteName(target->table) + QStringLiteral(" AS \"__target\" SET ") + sets +
                  QStringLiteral(" WHERE \"__target\".rowid IN (SELECT ") + quoteName(target->alias) +
                  QStringLiteral(".rowid FROM ") + join;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return sql + u')';
  }

  QString remove(const Statement& st) {
    Scope scope;
    for (const auto& ref : st.from) bind(*ref, scope);
    const bool single = st.from.size() == 1 && st.from[0]->kind == TableRef::Kind::Table;
    const Binding* target = nullptr;
    if (!st.deleteQualifier.isEmpty()) {
      for (const Binding& b : scope.tables)
        if (sameName(b.alias, st.deleteQualifier)) target = &b;
    } else if (single) {
      target = &scope.tables[0];
    }
    if (!target) err::raise(err::NoDeleteTable);
    if (single) {
      QString sql = QStringLiteral("DELETE FROM ") + quoteName(target->table);
      if (!st.from[0]->alias.isEmpty()) sql += QStringLiteral(" AS ") + quoteName(st.from[0]->alias);
      if (st.where) sql += QStringLiteral(" WHERE ") + cond(*st.where, scope);
      return sql;
    }
    QString sql = QStringLiteral("DELETE FROM ") + quoteName(target->table) + QStringLiteral(" WHERE rowid IN (SELECT ") +
                  quoteName(target->alias) + QStringLiteral(".rowid FROM ") + fromList(st.from, scope);
    if (st.where) sql += QStringLiteral(" WHERE ") + cond(*st.where, scope);
    return sql + u')';
  }

  QString insert(const Statement& st, bool failOnError) {
    const TableInfo* info = schema_ ? schema_->table(st.table) : nullptr;
    QString sql = (failOnError ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO ")) +
                  quoteName(info ? info->name : st.table);
    std::vector<const ColumnInfo*> targets;
    if (!st.columns.empty()) {
      sql += QStringLiteral(" (");
      for (size_t i = 0; i < st.columns.size(); ++i) {
        const int c = info ? info->columnIndex(st.columns[i]) : -1;
        if (i) sql += QStringLiteral(", ");
        sql += quoteName(c >= 0 ? info->columns[c].name : st.columns[i]);
        targets.push_back(c >= 0 ? &info->columns[c] : nullptr);
      }
      sql += u')';
    } else if (info) {
      for (const ColumnInfo& c : info->columns) targets.push_back(&c);
    }
    Scope scope;
    if (st.select) return sql + u' ' + select(*st.select, nullptr, nullptr, false).sql;
    sql += QStringLiteral(" VALUES (");
    const auto& row = st.values[0];
    if (!targets.empty() && row.size() != targets.size()) err::raise(err::SyntaxInInsert);
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) sql += QStringLiteral(", ");
      const ColumnInfo* target = i < targets.size() ? targets[i] : nullptr;
      QString v = stored(*row[i], target ? &target->type : nullptr, scope);
      // The one row of an INSERT … VALUES is refused with 3315 when it puts the empty
      // text into a field that does not take it, as a dynaset's Update refuses it,
      // rather than skipped without a word.
      if (target && !target->allowZeroLength && !failOnError)
        v = QStringLiteral("jet_zls(") + v + QStringLiteral(", ") + quoteString(target->name) + u')';
      sql += v;
    }
    return sql + u')';
  }

  QString createTable(const Statement& st) {
    QString sql = QStringLiteral("CREATE TABLE ") + quoteName(st.table) + QStringLiteral(" (");
    std::vector<QString> key = st.primaryKey;
    bool counter = false;
    for (const ColumnDef& c : st.columnDefs) {
      if (c.autoIncrement) counter = true;
      else if (c.primaryKey) key.push_back(c.name);
    }
    for (size_t i = 0; i < st.columnDefs.size(); ++i) {
      const ColumnDef& c = st.columnDefs[i];
      FieldDef f;
      f.name = c.name;
      f.type = c.type;
      f.size = c.size;
      f.autoIncrement = c.autoIncrement;
      f.required = c.notNull;
      f.defaultValue = c.defaultValue;
      if (i) sql += QStringLiteral(", ");
      sql += columnDefinition(f);
      if (c.unique) sql += QStringLiteral(" UNIQUE");
    }
    // The counter is the key when there is one; a key named besides it stays unique.
    std::vector<QString> rest;
    for (const QString& k : key) {
      bool isCounter = false;
      for (const ColumnDef& c : st.columnDefs)
        if (c.autoIncrement && sameName(c.name, k)) isCounter = true;
      if (!isCounter) rest.push_back(k);
    }
    if (!rest.empty()) {
      sql += counter ? QStringLiteral(", UNIQUE (") : QStringLiteral(", PRIMARY KEY (");
      for (size_t i = 0; i < rest.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += quoteName(rest[i]);
      }
      sql += u')';
    }
    return sql + u')';
  }

 private:
  const SchemaProvider* schema_;
  QStringView sql_;
  const std::vector<QString>* fields_ = nullptr;
  int ownParams_ = 0;
  std::vector<int> used_;
  mutable int aliasDepth_ = 0;
  mutable int depth_ = 0;
  mutable long long work_ = 0;
  long long budget_;
  QHash<const TableRef*, QString> derivedSql_;
};

}  // namespace

Translation translate(QStringView sql, const SchemaProvider& schema, const TranslateOptions& options) {
  Statement st = parseStatement(sql);
  Emitter em(&schema, sql);
  Translation t;
  t.paramCount = st.paramCount;
  QString out;
  switch (st.kind) {
    case Statement::Kind::Select:
      t.kind = Translation::Kind::Select;
      out = em.select(*st.select, nullptr, &t, options.keys).sql;
      break;
    case Statement::Kind::Update:
      t.kind = Translation::Kind::Action;
      out = em.update(st, options.failOnError);
      break;
    case Statement::Kind::Delete:
      t.kind = Translation::Kind::Action;
      out = em.remove(st);
      break;
    case Statement::Kind::Insert:
      t.kind = Translation::Kind::Action;
      out = em.insert(st, options.failOnError);
      break;
    case Statement::Kind::CreateTable:
      t.kind = Translation::Kind::Schema;
      out = em.createTable(st);
      break;
    case Statement::Kind::CreateIndex: {
      t.kind = Translation::Kind::Schema;
      const TableInfo* info = schema.table(st.table);
      const QString table = info ? info->name : st.table;
      out = (st.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) +
            quoteName(sqliteIndexName(table, st.index)) + QStringLiteral(" ON ") + quoteName(table) + QStringLiteral(" (");
      for (size_t i = 0; i < st.columns.size(); ++i) {
        if (i) out += QStringLiteral(", ");
        out += quoteName(st.columns[i]);
        if (st.descending[i]) out += QStringLiteral(" DESC");
      }
      out += u')';
      break;
    }
    case Statement::Kind::DropTable:
      t.kind = Translation::Kind::Schema;
      out = QStringLiteral("DROP TABLE ") + quoteName(st.table);
      break;
    case Statement::Kind::DropIndex: {
      t.kind = Translation::Kind::Schema;
      const TableInfo* info = schema.table(st.table);
      out = QStringLiteral("DROP INDEX ") + quoteName(sqliteIndexName(info ? info->name : st.table, st.index));
      break;
    }
    case Statement::Kind::AlterAdd: {
      t.kind = Translation::Kind::Schema;
      const ColumnDef& c = st.columnDefs[0];
      if (c.autoIncrement) err::raise(err::OperationNotSupported);
      FieldDef f;
      f.name = c.name;
      f.type = c.type;
      f.size = c.size;
      f.required = c.notNull;
      f.defaultValue = c.defaultValue;
      out = QStringLiteral("ALTER TABLE ") + quoteName(st.table) + QStringLiteral(" ADD COLUMN ") + columnDefinition(f);
      break;
    }
    case Statement::Kind::AlterDrop:
      t.kind = Translation::Kind::Schema;
      out = QStringLiteral("ALTER TABLE ") + quoteName(st.table) + QStringLiteral(" DROP COLUMN ") + quoteName(st.index);
      break;
  }
  t.sql = out.toUtf8();
  return t;
}

CriteriaTranslation translateCriteria(QStringView criteria, const std::vector<QString>& fieldNames) {
  CriteriaTranslation t;
  int params = 0;
  ExprPtr e;
  try {
    e = parseExpression(criteria, params);
  } catch (const vb::Error&) {
    err::raise(err::SyntaxInCriteria, criteria.toString());
  }
  Emitter em(nullptr, criteria);
  em.setCriteria(&fieldNames, params);
  Scope scope;
  t.sql = em.cond(*e, scope).toUtf8();
  t.ownParams = params;
  t.fields = em.usedFields();
  std::sort(t.fields.begin(), t.fields.end());
  t.fields.erase(std::unique(t.fields.begin(), t.fields.end()), t.fields.end());
  return t;
}

QString translateDefault(QStringView jetDefault) {
  QStringView text = jetDefault.trimmed();
  if (text.startsWith(u'=')) text = text.mid(1).trimmed();
  // Yes/No fields may carry their default as a word.
  if (text.compare(u"Yes", Qt::CaseInsensitive) == 0 || text.compare(u"On", Qt::CaseInsensitive) == 0)
    return QStringLiteral("(-1)");
  if (text.compare(u"No", Qt::CaseInsensitive) == 0 || text.compare(u"Off", Qt::CaseInsensitive) == 0)
    return QStringLiteral("(0)");
  int params = 0;
  ExprPtr e = parseExpression(text, params);
  if (params) err::raise(err::SyntaxInExpression, jetDefault.toString());
  Emitter em(nullptr, text);
  Scope scope;
  return u'(' + em.value(*e, scope) + u')';
}

}  // namespace dao::jet
