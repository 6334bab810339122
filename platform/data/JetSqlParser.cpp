/*
 * Turns the text of a Jet SQL statement, or of a bare expression, into the tree of JetSqlAst.h.
 * The text is first cut into a complete list of tokens ending in an End token; a recursive-descent
 * parser then walks that list forward, looking at most one token past the current one and never
 * going back. Each level of operator binding has its own method, which calls the next tighter one
 * for its operands. Parsing ends at the first error by raising a Jet error, whose number depends
 * on the clause being read. Counters for depth and for operators bound the recursion and the size
 * of the tree.
 */
#include "JetSqlParser.h"

#include <QSet>
#include <initializer_list>

#include "JetErrors.h"
#include "JetTypes.h"
#include "VbDate.h"

namespace dao::jet {

namespace {

// Word and Bracket stay apart because keywords are matched against Word alone: [Order] is a name,
// while Order is the keyword.
enum class T { End, Word, Bracket, String, Number, Date, Param, Op };

// s holds the text without its delimiters: the name inside the brackets, the string with doubled
// quotes reduced, the date without its # signs. It stays empty for Param and End. pos is the
// offset in the statement and is used for error texts and for cutting out DEFAULT text.
struct Token {
  T t = T::End;
  QString s;
  int pos = 0;
};

// Letters are judged by Unicode, so Cyrillic names need no brackets. A digit may follow but not
// start a name.
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Raises the error for the text at pos. The five codes tested below are raised without an
// argument; the others get up to 80 characters of the statement, starting at pos, to put into
// their description.
[[noreturn]] void syntax(int code, QStringView sql, int pos) {
  QString near = sql.mid(pos).left(80).toString();
  if (code == err::SyntaxInFrom || code == err::SyntaxInUpdate || code == err::SyntaxInInsert ||
      code == err::CharactersAfterEnd || code == err::InvalidSqlStatement)
    err::raise(code);
  err::raise(code, near);
}

// Cuts the whole text before any parsing starts, so an unclosed quote or an unknown character is
// reported as SyntaxInExpression wherever it stands, even if the grammar would have failed earlier
// in the text.
std::vector<Token> tokenize(QStringView sql) {
  std::vector<Token> out;
  const int n = static_cast<int>(sql.size());
  int i = 0;
  // A NUL would end the text early for SQLite: it has no place in a statement.
  if (const qsizetype nul = sql.indexOf(QChar(0)); nul >= 0) syntax(err::SyntaxInExpression, sql, static_cast<int>(nul));
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    Token tok;
    tok.pos = i;
    if (c == u'[') {
      // A bracketed name runs to the first closing bracket, with no way to escape one inside it.
      // Spaces and dots within are kept as they are.
      const int end = static_cast<int>(sql.indexOf(u']', i + 1));
      if (end < 0) syntax(err::SyntaxInExpression, sql, i);
      tok.t = T::Bracket;
      tok.s = sql.mid(i + 1, end - i - 1).toString();
      i = end + 1;
    } else if (c == u'\'' || c == u'"') {
      tok.t = T::String;
      int j = i + 1;
      for (;;) {
        if (j >= n) syntax(err::SyntaxInExpression, sql, i);
        // A doubled delimiter stands for one such character: 'it''s' gives it's. The other kind of
        // quote is plain text inside the string, so "it's" needs no doubling.
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            tok.s.append(c);
            j += 2;
            continue;
          }
          break;
        }
        tok.s.append(sql[j]);
        ++j;
      }
      i = j + 1;
    } else if (c == u'#') {
      const int end = static_cast<int>(sql.indexOf(u'#', i + 1));
      if (end < 0) syntax(err::SyntaxInExpression, sql, i);
      tok.t = T::Date;
      tok.s = sql.mid(i + 1, end - i - 1).toString();
      // A dot starts a number only when a digit follows; otherwise it falls through to the
      // operators, where it separates a qualifier from a name.
      i = end + 1;
    } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
      tok.t = T::Number;
      int j = i;
      while (j < n && sql[j].isDigit()) ++j;
      if (j < n && sql[j] == u'.') {
        ++j;
        while (j < n && sql[j].isDigit()) ++j;
      }
      if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
        // The exponent is taken only if at least one digit follows it, which is why k runs ahead
        // and j moves only on success. 1.5e-3 is one number, while 12e gives the number 12 and
        // then the word e.
        int k = j + 1;
        if (k < n && (sql[k] == u'+' || sql[k] == u'-')) ++k;
        if (k < n && sql[k].isDigit()) {
          while (k < n && sql[k].isDigit()) ++k;
          j = k;
        }
      }
      tok.s = sql.mid(i, j - i).toString();
      i = j;
    } else if (isNameStart(c)) {
      tok.t = T::Word;
      int j = i + 1;
      while (j < n && isNameChar(sql[j])) ++j;
      tok.s = sql.mid(i, j - i).toString();
      i = j;
    } else if (c == u'?') {
      tok.t = T::Param;
      ++i;
    } else {
      tok.t = T::Op;
      if (i + 1 < n) {
        // The two-character signs must be tried before the single ones, or <= would come out as <
        // followed by =. With a space between them they do stay two tokens.
        const QStringView two = sql.mid(i, 2);
        if (two == u"<=" || two == u">=" || two == u"<>") {
          tok.s = two.toString();
          i += 2;
          out.push_back(tok);
          continue;
        }
      }
      static const QString singles = QStringLiteral("(),.!;*/\\^+-&=<>");
      if (!singles.contains(c)) syntax(err::SyntaxInExpression, sql, i);
      tok.s = QString(c);
      ++i;
    }
    out.push_back(std::move(tok));
  }
  // The closing End token keeps the list from ever being empty, which peek() depends on. Its
  // position is the length of the text, so an error there quotes nothing.
  Token end;
  end.pos = n;
  out.push_back(end);
  return out;
}

// Words that end an expression or a name where an alias could stand.
const QSet<QString>& structuralWords() {
  static const QSet<QString> words = {
      QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),  QStringLiteral("GROUP"),
      QStringLiteral("BY"),     QStringLiteral("HAVING"), QStringLiteral("ORDER"),  QStringLiteral("UNION"),
      QStringLiteral("ON"),     QStringLiteral("INNER"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
      QStringLiteral("OUTER"),  QStringLiteral("JOIN"),   QStringLiteral("AS"),     QStringLiteral("AND"),
      QStringLiteral("OR"),     QStringLiteral("NOT"),    QStringLiteral("IS"),     QStringLiteral("IN"),
      QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"), QStringLiteral("SET"),   QStringLiteral("INTO"),
      QStringLiteral("VALUES"), QStringLiteral("ASC"),    QStringLiteral("DESC"),   QStringLiteral("WITH"),
      QStringLiteral("MOD"),    QStringLiteral("XOR"),    QStringLiteral("EQV"),    QStringLiteral("IMP"),
      QStringLiteral("NULL"),   QStringLiteral("TRUE"),   QStringLiteral("FALSE"),  QStringLiteral("EXISTS"),
  };
  return words;
}

// Parses one text and is then finished: the position, the counters and the parameter number are
// not reset, and a raised error leaves them wherever they were. Methods that read a construct
// leave i_ on the first token after it.
class Parser {
 public:
  // paramBase is the number of parameters already given out; the first ? of this text gets
  // paramBase + 1.
  Parser(QStringView sql, int paramBase) : sql_(sql), toks_(tokenize(sql)), params_(paramBase) {}

  // Reads exactly one statement with an optional semicolon after it. The leading words choose the
  // kind, and only the members of Statement that belong to this kind are filled.
  Statement statement() {
    Statement st;
    if (isWord("SELECT")) {
      st.kind = Statement::Kind::Select;
      st.select = select();
    } else if (acceptWord("UPDATE")) {
      code_ = err::SyntaxInUpdate;
      st.kind = Statement::Kind::Update;
      st.from.push_back(tableRef());
      expectWord("SET");
      do {
        Assignment a;
        nameChain(a.qualifier, a.column);
        expectOp("=");
        a.value = expr();
        st.sets.push_back(std::move(a));
      } while (acceptOp(","));
      if (acceptWord("WHERE")) st.where = expr();
    } else if (acceptWord("DELETE")) {
      st.kind = Statement::Kind::Delete;
      if (!isWord("FROM")) {
        // "*", "T.*", or a list of fields of the table to delete from.
        do {
          // In a do-while loop, continue goes on to the condition, so a comma after the star is
          // still read and the list can go on.
          if (acceptOp("*")) continue;
          QString q, name;
          nameChain(q, name, true);
          // The first qualifier found is the one kept: DELETE A.*, B.x FROM … leaves A. The field
          // names themselves are not recorded.
          if (st.deleteQualifier.isEmpty()) st.deleteQualifier = q.isEmpty() ? QString() : q;
        } while (acceptOp(","));
      }
      expectWord("FROM");
      code_ = err::SyntaxInFrom;
      fromList(st.from);
      code_ = err::SyntaxInExpression;
      if (acceptWord("WHERE")) st.where = expr();
    } else if (acceptWord("INSERT")) {
      code_ = err::SyntaxInInsert;
      st.kind = Statement::Kind::Insert;
      expectWord("INTO");
      st.table = name();
      if (acceptOp("(")) {
        do st.columns.push_back(name()); while (acceptOp(","));
        expectOp(")");
      }
      // Takes either one VALUES row or a SELECT. The number of values is not compared with the
      // number of columns here, and columns stays empty when the statement names none.
      if (acceptWord("VALUES")) {
        expectOp("(");
        std::vector<ExprPtr> row;
        do row.push_back(expr()); while (acceptOp(","));
        expectOp(")");
        st.values.push_back(std::move(row));
      } else if (isWord("SELECT")) {
        code_ = err::SyntaxInExpression;
        st.select = select();
      } else {
        fail();
      }
    } else if (acceptWord("CREATE")) {
      if (acceptWord("TABLE")) {
        st.kind = Statement::Kind::CreateTable;
        st.table = name();
        expectOp("(");
        do {
          if (acceptWord("CONSTRAINT")) {
            // The constraint's name must be present but is not kept.
            name();
            tableConstraint(st);
          } else if (isWord("PRIMARY")) {
            tableConstraint(st);
          } else {
            st.columnDefs.push_back(columnDef());
          }
        } while (acceptOp(","));
        expectOp(")");
      } else {
        st.kind = Statement::Kind::CreateIndex;
        st.unique = acceptWord("UNIQUE");
        expectWord("INDEX");
        st.index = name();
        expectWord("ON");
        st.table = name();
        expectOp("(");
        do {
          st.columns.push_back(name());
          bool desc = false;
          if (acceptWord("DESC")) desc = true;
          else acceptWord("ASC");
          st.descending.push_back(desc);
        } while (acceptOp(","));
        expectOp(")");
        if (acceptWord("WITH")) {
          // PRIMARY leaves the same mark on the statement as UNIQUE. The two NULL options are read
          // without being recorded.
          if (acceptWord("PRIMARY")) st.unique = true;
          else if (acceptWord("DISALLOW") || acceptWord("IGNORE")) expectWord("NULL");
          else fail();
        }
      }
    } else if (acceptWord("DROP")) {
      if (acceptWord("TABLE")) {
        st.kind = Statement::Kind::DropTable;
        st.table = name();
      } else {
        expectWord("INDEX");
        st.kind = Statement::Kind::DropIndex;
        st.index = name();
        expectWord("ON");
        st.table = name();
      }
    } else if (acceptWord("ALTER")) {
      expectWord("TABLE");
      st.table = name();
      if (acceptWord("ADD")) {
        acceptWord("COLUMN");
        st.kind = Statement::Kind::AlterAdd;
        st.columnDefs.push_back(columnDef());
      } else {
        expectWord("DROP");
        acceptWord("COLUMN");
        st.kind = Statement::Kind::AlterDrop;
        st.index = name();
      }
    } else {
      syntax(err::InvalidSqlStatement, sql_, 0);
    }
    // Jet's ownership clause changes nothing for a single-user engine.
    if (acceptWord("WITH")) {
      // WITH is among the structural words, so alias() does not take it for the alias of the last
      // table and the clause reaches this point.
      if (!acceptWord("OWNERACCESS")) fail();
      expectWord("OPTION");
    }
    acceptOp(";");
    // A second statement after the semicolon ends up here, as does any leftover the grammar could
    // not attach, such as a UNION placed after ORDER BY.
    if (peek().t != T::End) syntax(err::CharactersAfterEnd, sql_, peek().pos);
    st.paramCount = params_;
    return st;
  }

  // The expression must use up the whole text; even a closing semicolon is refused here.
  ExprPtr bareExpression() {
    ExprPtr e = expr();
    if (peek().t != T::End) fail();
    return e;
  }
  int params() const { return params_; }

 private:
  // Looking past the end yields the End token again, so callers can look ahead without checking
  // the length.
  const Token& peek(int k = 0) const {
    const size_t at = std::min(i_ + static_cast<size_t>(k), toks_.size() - 1);
    return toks_[at];
  }
  bool isWord(const char* kw, int k = 0) const {
    const Token& t = peek(k);
    return t.t == T::Word && t.s.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
  }
  bool acceptWord(const char* kw) {
    if (!isWord(kw)) return false;
    ++i_;
    return true;
  }
  void expectWord(const char* kw) {
    if (!acceptWord(kw)) fail();
  }
  bool isOp(const char* op, int k = 0) const {
    const Token& t = peek(k);
    return t.t == T::Op && t.s == QLatin1String(op);
  }
  bool acceptOp(const char* op) {
    if (!isOp(op)) return false;
    ++i_;
    return true;
  }
  void expectOp(const char* op) {
    if (!acceptOp(op)) fail();
  }
  // Reports the current token under the number in code_, so it must be called before i_ moves past
  // the offending token; fail_at() serves where it has already moved.
  [[noreturn]] void fail() const { syntax(code_, sql_, peek().pos); }

  bool isStructural(const Token& t) const {
    return t.t == T::Word && structuralWords().contains(t.s.toUpper());
  }

  // A plain name: a word that is not a keyword, or a bracketed name.
  QString name() {
    const Token& t = peek();
    if (t.t == T::Bracket || (t.t == T::Word && !isStructural(t))) {
      ++i_;
      return t.s;
    }
    fail();
  }

  // "a", "a.b", "[a].[b]", "[a]![b]", "[a.b]"; with allowStar also "a.*" (name "*").
  void nameChain(QString& qualifier, QString& column, bool allowStar = false) {
    std::vector<QString> parts;
    parts.push_back(name());
    // name() has just moved on by one, so the token it read is at i_ - 1.
    bool bracketed = toks_[i_ - 1].t == T::Bracket;
    while (isOp(".") || isOp("!")) {
      ++i_;
      if (allowStar && acceptOp("*")) {
        parts.push_back(QStringLiteral("*"));
        break;
      }
      parts.push_back(name());
      bracketed = false;
    }
    // A single bracketed name with a dot inside is split at its last dot: [T.a] gives qualifier T
    // and column a, and [x.y.z] gives x.y and z. When the name is written in several parts, dots
    // inside the brackets are left alone.
    if (parts.size() == 1 && bracketed && parts[0].contains(u'.')) {
      const qsizetype dot = parts[0].lastIndexOf(u'.');
      qualifier = parts[0].left(dot);
      column = parts[0].mid(dot + 1);
      return;
    }
    if (parts.size() > 2) fail();
    column = parts.back();
    qualifier = parts.size() == 2 ? parts[0] : QString();
  }

  // Reads a SELECT with its UNION branches and the ORDER BY that follows them all. Branches are
  // collected in the unions list of the first SELECT, not nested in one another. Nested queries
  // are limited to 200 / 4 = 50 levels, well below the limit for expressions, since each level
  // passes through many more calls.
  std::shared_ptr<Select> select() {
    if (++selectDepth_ > kMaxDepth / 4) tooComplex();
    auto s = selectCore();
    while (acceptWord("UNION")) {
      const bool all = acceptWord("ALL");
      s->unions.emplace_back(all, selectCore());
    }
    if (acceptWord("ORDER")) {
      expectWord("BY");
      do {
        OrderItem o;
        o.expr = expr();
        if (acceptWord("DESC")) o.descending = true;
        else acceptWord("ASC");
        s->orderBy.push_back(std::move(o));
      } while (acceptOp(","));
    }
    --selectDepth_;
    return s;
  }

  std::shared_ptr<Select> selectCore() {
    // A subquery may sit inside a clause with another error number, so the caller's number is put
    // back at the end.
    const int saved = code_;
    code_ = err::SyntaxInExpression;
    expectWord("SELECT");
    auto s = std::make_shared<Select>();
    if (acceptWord("DISTINCT") || acceptWord("DISTINCTROW")) s->distinct = true;
    else acceptWord("ALL");
    if (acceptWord("TOP")) {
      // TOP takes a literal whole number: toLongLong refuses 1.5, 1e3 and values too large for it.
      // A parameter or an expression is refused as well, and so is PERCENT.
      if (peek().t != T::Number) fail();
      bool ok = false;
      s->top = peek().s.toLongLong(&ok);
      if (!ok) fail();
      ++i_;
      if (isWord("PERCENT")) fail();
    }
    do {
      SelectItem item;
      // A bare star has to be caught here, because expr() would refuse it as an operator without a
      // left side. T.* goes through expr() and comes back as a Star with a qualifier.
      if (acceptOp("*")) {
        item.expr = std::make_unique<Expr>();
        item.expr->kind = Expr::Kind::Star;
      } else {
        item.expr = expr();
      }
      if (acceptWord("AS")) {
        // After AS any word will do, keywords and quoted strings included, so name() is not used.
        // Without AS a column gets no alias.
        const Token& t = peek();
        if (t.t != T::Word && t.t != T::Bracket && t.t != T::String) fail();
        item.alias = t.s;
        ++i_;
      }
      s->items.push_back(std::move(item));
      // Jet gives a query 255 fields at most; a longer list is refused at once.
      if (s->items.size() > 255) err::raise(err::TooManyFields);
    } while (acceptOp(","));
    if (isWord("INTO")) fail();
    if (acceptWord("FROM")) {
      code_ = err::SyntaxInFrom;
      fromList(s->from);
      code_ = err::SyntaxInExpression;
    }
    if (acceptWord("WHERE")) s->where = expr();
    if (acceptWord("GROUP")) {
      expectWord("BY");
      do s->groupBy.push_back(expr()); while (acceptOp(","));
    }
    if (acceptWord("HAVING")) s->having = expr();
    code_ = saved;
    return s;
  }

  void fromList(std::vector<std::unique_ptr<TableRef>>& out) {
    do out.push_back(tableRef()); while (acceptOp(","));
  }

  // Joins nest to the left: A INNER JOIN B ON … LEFT JOIN C ON … becomes a LEFT join whose left
  // side is the join of A and B. The right side is a single table, a subquery or a parenthesised
  // group, so nesting to the right needs parentheses.
  std::unique_ptr<TableRef> tableRef() {
    auto left = tablePrimary();
    for (;;) {
      QString type;
      if (acceptWord("INNER")) type = QStringLiteral("INNER");
      else if (acceptWord("LEFT")) type = QStringLiteral("LEFT");
      else if (acceptWord("RIGHT")) type = QStringLiteral("RIGHT");
      else break;
      if (type != QLatin1String("INNER")) acceptWord("OUTER");
      expectWord("JOIN");
      auto join = std::make_unique<TableRef>();
      join->kind = TableRef::Kind::Join;
      join->joinType = type;
      join->left = std::move(left);
      join->right = tablePrimary();
      expectWord("ON");
      // Errors in the ON condition are reported as expression errors, with the text quoted; after
      // it the number of the surrounding clause applies again.
      const int saved = code_;
      code_ = err::SyntaxInExpression;
      join->on = expr();
      code_ = saved;
      left = std::move(join);
    }
    return left;
  }

  std::unique_ptr<TableRef> tablePrimary() {
    // Parentheses recurse through tableRef() back to here without passing expr(), so they need a
    // depth count of their own. The guard lowers it on each of the returns below.
    if (++fromDepth_ > kMaxDepth) tooComplex();
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{fromDepth_};
    auto ref = std::make_unique<TableRef>();
    if (acceptOp("(")) {
      if (isWord("SELECT")) {
        ref->kind = TableRef::Kind::Subquery;
        ref->sub = select();
        expectOp(")");
        code_ = err::SyntaxInFrom;
        ref->alias = alias();
        return ref;
      }
      // A Paren node keeps the written grouping of joins and takes no alias, unlike a subquery.
      ref->kind = TableRef::Kind::Paren;
      ref->left = tableRef();
      expectOp(")");
      return ref;
    }
    ref->kind = TableRef::Kind::Table;
    ref->name = name();
    ref->alias = alias();
    return ref;
  }

  // AS is optional, so a following word counts as the alias unless it is structural. In UPDATE T
  // SET … that is what keeps SET from becoming the alias of T. Returns an empty string when there
  // is none.
  QString alias() {
    if (acceptWord("AS")) return name();
    const Token& t = peek();
    if ((t.t == T::Word && !isStructural(t)) || t.t == T::Bracket) {
      ++i_;
      return t.s;
    }
    return {};
  }

  void tableConstraint(Statement& st) {
    expectWord("PRIMARY");
    expectWord("KEY");
    expectOp("(");
    do st.primaryKey.push_back(name()); while (acceptOp(","));
    expectOp(")");
  }

  ColumnDef columnDef() {
    ColumnDef c;
    c.name = name();
    const Token& typeTok = peek();
    if (typeTok.t != T::Word) fail();
    // Fills in both the type and the autoIncrement flag; a type word it does not know is a syntax
    // error.
    if (!typeFromJetDdl(typeTok.s, c.type, c.autoIncrement)) fail();
    ++i_;
    if (acceptOp("(")) {
      if (peek().t != T::Number) fail();
      // A Text field holds at most 255 characters; a larger size is refused, not cut.
      bool ok = false;
      c.size = peek().s.toInt(&ok);
      if (!ok || c.size < 0 || (c.type == dbText && c.size > 255)) fail();
      ++i_;
      expectOp(")");
    }
    // An auto-increment column becomes the primary key even if the statement does not say so.
    if (c.autoIncrement) c.primaryKey = true;
    // The attributes may come in any order, and the first token that is none of them ends the
    // column, normally a comma or the closing parenthesis.
    for (;;) {
      if (acceptWord("CONSTRAINT")) {
        name();
        continue;
      }
      if (acceptWord("NOT")) {
        expectWord("NULL");
        c.notNull = true;
      } else if (acceptWord("NULL")) {
      } else if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        c.primaryKey = true;
      } else if (acceptWord("UNIQUE")) {
        c.unique = true;
      } else if (acceptWord("DEFAULT")) {
        const int start = peek().pos;
        // The expression is parsed only to find where it ends; the tree is dropped and the source
        // text is kept. For DEFAULT 'a' NOT NULL, concat() stops at NOT and the default is 'a'
        // with its quotes.
        ExprPtr e = concat();
        c.defaultValue = sql_.mid(start, peek().pos - start).toString().trimmed();
      } else {
        break;
      }
    }
    return c;
  }

  // Expressions, loosest binding first. Nesting is bounded so that a hostile text
  // cannot exhaust the stack.
  ExprPtr expr() {
    struct Depth {
      int& d;
      explicit Depth(int& depth) : d(depth) { ++d; }
      ~Depth() { --d; }
    } guard(depth_);
    if (depth_ > kMaxDepth) tooComplex();
    return orExpr();
  }

  // Chains of operators nest to the left; their number is bounded like nesting.
  ExprPtr binary(const QString& op, ExprPtr a, ExprPtr b, int pos) {
    // The count is never lowered, so the limit holds for all operators of the text together,
    // subqueries included. A long a AND b AND c … adds no parser recursion but does deepen the
    // tree on its left side.
    if (++operators_ > kMaxOperators) tooComplex();
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Kind::Binary;
    e->text = op;
    e->pos = pos;
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  // One level of left-nesting operators: operands read by `next`, joined while the next
  // token is one of `ops` (key words when `words`, else operator signs).
  ExprPtr leftChain(ExprPtr (Parser::*next)(), std::initializer_list<const char*> ops, bool words) {
    ExprPtr e = (this->*next)();
    for (;;) {
      const char* op = nullptr;
      for (const char* o : ops)
        if (words ? isWord(o) : isOp(o)) {
          op = o;
          break;
        }
      if (!op) return e;
      const int pos = peek().pos;
      ++i_;
      e = binary(QString::fromLatin1(op), std::move(e), (this->*next)(), pos);
    }
  }

  ExprPtr orExpr() { return leftChain(&Parser::andExpr, {"OR"}, true); }
  ExprPtr andExpr() { return leftChain(&Parser::notExpr, {"AND"}, true); }
  // NOT binds looser than a comparison: NOT a = b means NOT (a = b). A run of NOTs recurses here
  // directly without passing expr(), so it has to count its own depth.
  ExprPtr notExpr() {
    if (isWord("NOT")) {
      if (++depth_ > kMaxDepth) tooComplex();
      struct Leave {
        int& d;
        ~Leave() { --d; }
      } leave{depth_};
      auto e = std::make_unique<Expr>();
      e->kind = Expr::Kind::Unary;
      e->text = QStringLiteral("NOT");
      e->pos = peek().pos;
      ++i_;
      e->args.push_back(notExpr());
      return e;
    }
    return compare();
  }
  // Comparisons, LIKE, BETWEEN, IN and IS NULL share one level and chain to the left, each result
  // becoming the left operand of the next. Operands come from concat(), which binds tighter.
  ExprPtr compare() {
    ExprPtr left = concat();
    for (;;) {
      const Token& t = peek();
      const int pos = t.pos;
      if (t.t == T::Op && (t.s == u"=" || t.s == u"<>" || t.s == u"<" || t.s == u">" || t.s == u"<=" || t.s == u">=")) {
        const QString op = t.s;
        ++i_;
        left = binary(op, std::move(left), concat(), pos);
        continue;
      }
      bool negated = false;
      // NOT is consumed only when the word after it shows that it belongs to this operator, as in
      // a NOT IN (…).
      if (isWord("NOT") && (isWord("LIKE", 1) || isWord("BETWEEN", 1) || isWord("IN", 1))) {
        negated = true;
        ++i_;
      }
      auto e = std::make_unique<Expr>();
      e->pos = pos;
      e->flag = negated;
      if (acceptWord("LIKE")) {
        e->kind = Expr::Kind::Like;
        e->args.push_back(std::move(left));
        e->args.push_back(concat());
      } else if (acceptWord("BETWEEN")) {
        e->kind = Expr::Kind::Between;
        e->args.push_back(std::move(left));
        // The bounds are read with concat(), which does not touch AND. In a BETWEEN 1 AND 5 AND b
        // = 2 the first AND separates the bounds and the second is left for andExpr().
        e->args.push_back(concat());
        expectWord("AND");
        e->args.push_back(concat());
      } else if (acceptWord("IN")) {
        e->kind = Expr::Kind::In;
        e->args.push_back(std::move(left));
        expectOp("(");
        if (isWord("SELECT")) {
          e->sub = select();
        } else {
          do e->args.push_back(expr()); while (acceptOp(","));
        }
        expectOp(")");
      } else if (acceptWord("IS")) {
        e->kind = Expr::Kind::IsNull;
        e->flag = acceptWord("NOT");
        expectWord("NULL");
        e->args.push_back(std::move(left));
      } else {
        if (negated) fail();
        return left;
      }
      left = std::move(e);
    }
  }
  ExprPtr concat() { return leftChain(&Parser::additive, {"&"}, false); }
  ExprPtr additive() { return leftChain(&Parser::modulo, {"+", "-"}, false); }
  ExprPtr modulo() { return leftChain(&Parser::intDiv, {"MOD"}, true); }
  ExprPtr intDiv() { return leftChain(&Parser::multiplicative, {"\\"}, false); }
  ExprPtr multiplicative() { return leftChain(&Parser::unary, {"*", "/"}, false); }
  // A sign binds looser than ^, so -2 ^ 2 is -(2 ^ 2). The sign stays a Unary node and is not
  // folded into the number.
  ExprPtr unary() {
    if (isOp("-") || isOp("+")) {
      if (++depth_ > kMaxDepth) tooComplex();
      struct Leave {
        int& d;
        ~Leave() { --d; }
      } leave{depth_};
      auto e = std::make_unique<Expr>();
      e->kind = Expr::Kind::Unary;
      e->text = peek().s;
      e->pos = peek().pos;
      ++i_;
      e->args.push_back(unary());
      return e;
    }
    return power();
  }
  ExprPtr power() {
    ExprPtr e = primary();
    // Powers chain to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2. A signed exponent goes through unary(),
    // which takes in any further powers: 2 ^ -3 ^ 2 is 2 ^ (-(3 ^ 2)).
    while (isOp("^")) {
      const int pos = peek().pos;
      ++i_;
      ExprPtr exponent;
      if (isOp("-") || isOp("+")) exponent = unary();
      else exponent = primary();
      e = binary(QStringLiteral("^"), std::move(e), std::move(exponent), pos);
    }
    return e;
  }

  ExprPtr primary() {
    // The token is copied, so its text and position remain at hand while i_ moves on.
    const Token t = peek();
    auto e = std::make_unique<Expr>();
    e->pos = t.pos;
    switch (t.t) {
      case T::Number:
        ++i_;
        e->kind = Expr::Kind::Number;
        e->text = t.s;
        return e;
      case T::String:
        ++i_;
        e->kind = Expr::Kind::String;
        e->text = t.s;
        return e;
      case T::Date: {
        ++i_;
        const auto d = vb::Date::parse(t.s);
        // i_ is already past the literal, so the error is raised at the saved position to quote
        // the date itself.
        if (!d) fail_at(t.pos);
        e->kind = Expr::Kind::Date;
        e->text = d->toStorageText();
        return e;
      }
      case T::Param:
        ++i_;
        e->kind = Expr::Kind::Param;
        // Parameters are numbered in the order they appear in the text, across subqueries too.
        e->number = ++params_;
        return e;
      case T::Op:
        if (t.s == u"(") {
          ++i_;
          if (isWord("SELECT")) {
            e->kind = Expr::Kind::Subquery;
            e->sub = select();
            expectOp(")");
            return e;
          }
          // Parentheses leave no node of their own; the shape of the tree alone carries the
          // grouping.
          ExprPtr inner = expr();
          expectOp(")");
          return inner;
        }
        fail();
      case T::Word: {
        const QString up = t.s.toUpper();
        if (up == u"NULL") {
          ++i_;
          e->kind = Expr::Kind::Null;
          return e;
        }
        if (up == u"TRUE" || up == u"FALSE") {
          ++i_;
          e->kind = Expr::Kind::Bool;
          e->flag = up == u"TRUE";
          return e;
        }
        if (up == u"EXISTS") {
          ++i_;
          expectOp("(");
          e->kind = Expr::Kind::Exists;
          e->sub = select();
          expectOp(")");
          return e;
        }
        // Left and Right are functions too, not only joins.
        if (isStructural(t) && !(isOp("(", 1) && (up == u"LEFT" || up == u"RIGHT"))) fail();
        // Any word directly before a parenthesis is read as a function call, with no check that
        // the function exists. A bracketed name is never a call.
        if (isOp("(", 1)) {
          i_ += 2;
          e->kind = Expr::Kind::Func;
          e->text = t.s;
          if (acceptOp("*")) {
            e->flag = true;
          } else if (!isOp(")")) {
            do e->args.push_back(expr()); while (acceptOp(","));
          }
          expectOp(")");
          return e;
        }
        [[fallthrough]];
      }
      case T::Bracket: {
        QString q, n;
        nameChain(q, n, true);
        e->kind = n == u"*" ? Expr::Kind::Star : Expr::Kind::Column;
        e->qualifier = q;
        e->text = n == u"*" ? QString() : n;
        return e;
      }
      case T::End: fail();
    }
    fail();
  }

  [[noreturn]] void fail_at(int pos) const { syntax(code_, sql_, pos); }
  // Nesting and chains beyond these bounds are more than any query of the program
  // needs; Jet refuses such a text as too complex.
  [[noreturn]] static void tooComplex() { err::raise(err::QueryTooComplex); }

  // A view, not a copy: the caller's text must live as long as the parser. Token texts are copies
  // of their own.
  QStringView sql_;
  std::vector<Token> toks_;
  size_t i_ = 0;
  int params_ = 0;
  // The error number fail() raises, switched as parsing moves from clause to clause.
  int code_ = err::SyntaxInExpression;
  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxOperators = 2000;
  int operators_ = 0;
  int depth_ = 0;
  int selectDepth_ = 0;
  int fromDepth_ = 0;
};

}  // namespace

Statement parseStatement(QStringView sql) {
  Parser p(sql, 0);
  return p.statement();
}

// paramCount goes in as the parameters numbered so far and comes out as the new total: with 2
// passed in, a single ? gets number 3 and 3 is returned. If an error is raised it keeps its old
// value.
ExprPtr parseExpression(QStringView text, int& paramCount) {
  Parser p(text, paramCount);
  ExprPtr e = p.bareExpression();
  paramCount = p.params();
  return e;
}

}  // namespace dao::jet
