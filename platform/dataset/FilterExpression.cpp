/*
 * Parses a text filter into an immutable tree of nodes and evaluates that tree for each row.
 * Parser tokenizes the whole text first, then descends by precedence through OR, AND, NOT and
 * comparisons. While parsing it turns field names into indices and converts each literal to its
 * field's type, so evaluation only compares. FilterExpression keeps its own copy of the field
 * definitions that those indices point into, and matches walks the tree, reading stored values
 * through the caller's valueOf.
 */
#include "FilterExpression.h"
#include "DatasetError.h"
#include "ValueConvert.h"
#include <QRegularExpression>
#include <cmath>

namespace tcecv::dataset {

namespace {

// Minus is its own token so the operand parser can join it to a following number as a negative
// literal.
enum class Tok { End, Ident, String, Number, LParen, RParen, Op, Minus };

struct Token {
    Tok kind = Tok::End;
    QString text;
    int pos = 0;
};

enum class CmpOp { Eq, Ne, Lt, Le, Gt, Ge };

// Returns the operator that keeps the meaning when the two sides are swapped, so "5 < F" becomes
// "F > 5"; Eq and Ne are symmetric and stay as they are.
CmpOp flip(CmpOp op)
{
    switch (op) {
    case CmpOp::Lt: return CmpOp::Gt;
    case CmpOp::Le: return CmpOp::Ge;
    case CmpOp::Gt: return CmpOp::Lt;
    case CmpOp::Ge: return CmpOp::Le;
    default: return op;
    }
}

// c is a three-way comparison result, and only its sign is used: negative, zero or positive.
bool applyOp(CmpOp op, int c)
{
    switch (op) {
    case CmpOp::Eq: return c == 0;
    case CmpOp::Ne: return c != 0;
    case CmpOp::Lt: return c < 0;
    case CmpOp::Le: return c <= 0;
    case CmpOp::Gt: return c > 0;
    case CmpOp::Ge: return c >= 0;
    }
    return false;
}

bool isNull(const QVariant &v) { return !v.isValid() || v.isNull(); }

} // namespace

// Which members a node uses depends on kind: left and right for And and Or, only left for Not,
// field for IsNull and Like, field and field2 for FieldField, and field, op and the literal
// members for FieldLiteral.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, FieldLiteral, FieldField, IsNull, Like, Const };
    Kind kind = Kind::Const;
    std::shared_ptr<const Node> left, right;
    CmpOp op = CmpOp::Eq;
    int field = -1;
    int field2 = -1;
    // Literal, prepared for the field's type.
    QVariant literal;        ///< stored form for the field type (text: QString; numbers: double; dates: QDateTime)
    // Set when an unquoted number is compared with a text field; literal then keeps the number's
    // spelling for rows whose text is not a number.
    bool numberOnText = false;
    double number = 0;       ///< the literal as a number when numberOnText
    bool prefix = false;     ///< '=' with trailing '*' on text
    // Result of a Const node, which is built for ordering comparisons with null and is always
    // false.
    bool constValue = false;
    QString like; ///< LIKE pattern: % any run, _ one character
};

namespace {

class Parser {
public:
    // The whole text is tokenized up front, so a lexical error is raised before any parsing
    // starts.
    Parser(const QString &text, const std::vector<FieldDef> &fields, const QString &dataset)
        : m_text(text), m_fields(fields), m_dataset(dataset)
    {
        tokenize();
    }

    std::shared_ptr<const FilterExpression::Node> parseAll()
    {
        auto n = parseOr();
        if (peek().kind != Tok::End)
            fail(peek().pos);
        return n;
    }

private:
    using Node = FilterExpression::Node;
    using NodeP = std::shared_ptr<const Node>;

    [[noreturn]] void fail(int pos) const
    {
        // pos is zero-based, so the message shows a one-based position.
        throw DatasetError(QStringLiteral("Invalid filter expression \"%1\" at position %2").arg(m_text).arg(pos + 1));
    }

    void tokenize()
    {
        const QString &s = m_text;
        int i = 0;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            // Quoted string: a doubled quote inside gives one quote, and a missing closing quote
            // fails at the opening quote.
            if (c == u'\'') {
                QString v;
                ++i;
                bool closed = false;
                while (i < s.size()) {
                    if (s[i] == u'\'') {
                        if (i + 1 < s.size() && s[i + 1] == u'\'') {
                            v += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    v += s[i++];
                }
                if (!closed)
                    fail(t.pos);
                t.kind = Tok::String;
                t.text = v;
            } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s[i + 1].isDigit())) {
                int j = i;
                while (j < s.size() && (s[j].isDigit() || s[j] == u'.'))
                    ++j;
                if (j < s.size() && (s[j] == u'e' || s[j] == u'E')) {
                    int k = j + 1;
                    if (k < s.size() && (s[k] == u'+' || s[k] == u'-'))
                        ++k;
                    if (k < s.size() && s[k].isDigit()) {
                        j = k;
                        while (j < s.size() && s[j].isDigit())
                            ++j;
                    }
                }
                t.kind = Tok::Number;
                t.text = s.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == u'_' || c == u'$') {
                int j = i;
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$'))
                    ++j;
                t.kind = Tok::Ident;
                t.text = s.mid(i, j - i);
                i = j;
            } else if (c == u'[') {
                const int close = int(s.indexOf(u']', i + 1));
                if (close < 0)
                    fail(i);
                t.kind = Tok::Ident;
                t.text = s.mid(i + 1, close - i - 1);
                t.pos = -1 - i; // bracketed: never a keyword
                i = close + 1;
            } else if (c == u'(' || c == u')') {
                t.kind = c == u'(' ? Tok::LParen : Tok::RParen;
                ++i;
            } else if (c == u'-') {
                t.kind = Tok::Minus;
                ++i;
            } else if (c == u'=' || c == u'<' || c == u'>') {
                t.kind = Tok::Op;
                // Two-character operators are tried first, so "<=" becomes one token rather than
                // "<" followed by "=".
                if (i + 1 < s.size() && (s.mid(i, 2) == u"<=" || s.mid(i, 2) == u">=" || s.mid(i, 2) == u"<>")) {
                    t.text = s.mid(i, 2);
                    i += 2;
                } else {
                    t.text = c;
                    ++i;
                }
            } else {
                fail(i);
            }
            // A leading NUL marks a bracketed name, so isKeyword never matches it and parseOperand
            // strips it; pos is put back to the offset of the '['.
            if (t.pos < 0)
                t.pos = -1 - t.pos, t.text.prepend(QChar(0)); // mark bracketed identifiers
            m_tokens.push_back(t);
        }
        Token end;
        end.pos = int(s.size());
        m_tokens.push_back(end);
    }

    const Token &peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }
    bool isKeyword(const Token &t, const char *kw) const
    {
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool acceptKeyword(const char *kw)
    {
        if (isKeyword(peek(), kw)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // OR has the lowest precedence, and chains are built left-associative: "A OR B OR C" becomes
    // ((A OR B) OR C).
    NodeP parseOr()
    {
        NodeP n = parseAnd();
        while (acceptKeyword("OR")) {
            auto o = std::make_shared<Node>();
            o->kind = Node::Kind::Or;
            o->left = n;
            o->right = parseAnd();
            n = o;
        }
        return n;
    }

    // AND binds tighter than OR, so "A OR B AND C" parses as A OR (B AND C).
    NodeP parseAnd()
    {
        NodeP n = parseNot();
        while (acceptKeyword("AND")) {
            auto a = std::make_shared<Node>();
            a->kind = Node::Kind::And;
            a->left = n;
            a->right = parseNot();
            n = a;
        }
        return n;
    }

    // NOT applies only to the next NOT, parenthesised group or comparison, so "NOT A AND B" is
    // (NOT A) AND B.
    NodeP parseNot()
    {
        if (acceptKeyword("NOT")) {
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Not;
            n->left = parseNot();
            return n;
        }
        if (peek().kind == Tok::LParen) {
            take();
            NodeP n = parseOr();
            if (peek().kind != Tok::RParen)
                fail(peek().pos);
            take();
            return n;
        }
        return parseComparison();
    }

    struct Operand {
        enum class Kind { Field, String, Number, Null } kind = Kind::Null;
        int field = -1;
        QString text;
        int pos = 0;
    };

    // Reads one operand: a '-' is valid only directly before a number, and an unbracketed NULL in
    // any case is the null literal.
    Operand parseOperand()
    {
        Token t = take();
        Operand o;
        o.pos = t.pos;
        if (t.kind == Tok::Minus && peek().kind == Tok::Number) {
            o.kind = Operand::Kind::Number;
            o.text = u'-' + take().text;
            return o;
        }
        if (t.kind == Tok::String) {
            o.kind = Operand::Kind::String;
            o.text = t.text;
            return o;
        }
        if (t.kind == Tok::Number) {
            o.kind = Operand::Kind::Number;
            o.text = t.text;
            return o;
        }
        if (t.kind == Tok::Ident) {
            const bool bracketed = t.text.startsWith(QChar(0));
            const QString name = bracketed ? t.text.mid(1) : t.text;
            if (!bracketed && name.compare(u"NULL", Qt::CaseInsensitive) == 0)
                return o; // null literal
            // Unbracketed keywords cannot be field names; a field named like a keyword has to be
            // written in brackets.
            if (!bracketed
                && (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT") || isKeyword(t, "LIKE")
                    || isKeyword(t, "IS")))
                fail(t.pos);
            o.kind = Operand::Kind::Field;
            o.field = fieldIndex(name);
            return o;
        }
        fail(t.pos);
    }

    // Names match without regard to case, and the first of any duplicates wins; an unknown name
    // raises fieldNotFound with the dataset name.
    int fieldIndex(const QString &name) const
    {
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        throw DatasetError::fieldNotFound(m_dataset, name);
    }

    static CmpOp opOf(const QString &s)
    {
        if (s == u"=") return CmpOp::Eq;
        if (s == u"<>") return CmpOp::Ne;
        if (s == u"<") return CmpOp::Lt;
        if (s == u"<=") return CmpOp::Le;
        if (s == u">") return CmpOp::Gt;
        return CmpOp::Ge;
    }

    NodeP parseComparison()
    {
        const Operand left = parseOperand();
        auto n = std::make_shared<Node>();
        // Handles "F IS NULL" and "F IS NOT NULL"; the left side must be a field, and IS NOT NULL
        // becomes a Not around an IsNull node.
        if (acceptKeyword("IS")) {
            const bool negate = acceptKeyword("NOT");
            if (!acceptKeyword("NULL") || left.kind != Operand::Kind::Field)
                fail(peek().pos);
            n->kind = Node::Kind::IsNull;
            n->field = left.field;
            return negate ? negated(n) : n;
        }
        bool notLike = false;
        // NOT is taken here only when LIKE is the next token, looking two tokens ahead, so "F NOT
        // = 1" still fails.
        if (isKeyword(peek(), "NOT") && m_pos + 1 < int(m_tokens.size()) && isKeyword(m_tokens[m_pos + 1], "LIKE")) {
            take();
            notLike = true;
        }
        if (acceptKeyword("LIKE")) {
            const Operand right = parseOperand();
            // LIKE needs a field on the left and a string or number on the right, and the pattern
            // text is kept unchanged.
            if (left.kind != Operand::Kind::Field || right.kind == Operand::Kind::Field
                || right.kind == Operand::Kind::Null)
                fail(right.pos);
            n->kind = Node::Kind::Like;
            n->field = left.field;
            n->like = right.text;
            return notLike ? negated(n) : n;
        }
        if (notLike || peek().kind != Tok::Op)
            fail(peek().pos);
        CmpOp op = opOf(take().text);
        Operand right = parseOperand();
        Operand a = left, b = right;
        // A literal on the left is moved to the right and the operator flipped, so every later
        // step sees the field first.
        if (a.kind != Operand::Kind::Field && b.kind == Operand::Kind::Field) {
            std::swap(a, b);
            op = flip(op);
        }
        if (a.kind != Operand::Kind::Field)
            fail(a.pos); // literal against literal: no field to test
        if (b.kind == Operand::Kind::Field) {
            n->kind = Node::Kind::FieldField;
            n->field = a.field;
            n->field2 = b.field;
            n->op = op;
            return n;
        }
        // "= null" and "<> null" become IsNull and its negation; any ordering against null becomes
        // a constant false node.
        if (b.kind == Operand::Kind::Null) {
            if (op == CmpOp::Eq || op == CmpOp::Ne) {
                n->kind = Node::Kind::IsNull;
                n->field = a.field;
                return op == CmpOp::Ne ? negated(n) : n;
            }
            n->kind = Node::Kind::Const;
            n->constValue = false;
            return n;
        }
        n->kind = Node::Kind::FieldLiteral;
        n->field = a.field;
        n->op = op;
        prepareLiteral(*n, m_fields[a.field], b);
        return n;
    }

    static NodeP negated(const NodeP &inner)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Not;
        n->left = inner;
        return n;
    }

    // Converts the literal once for the field's type, raising DatasetError when it does not fit.
    void prepareLiteral(Node &n, const FieldDef &def, const Operand &lit) const
    {
        const bool quoted = lit.kind == Operand::Kind::String;
        switch (def.type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob:
            if (quoted) {
                QString v = lit.text;
                // A trailing '*' means a prefix test only with = and <>, so F = 'AB*' tests that F
                // starts with "AB"; with any other operator the star stays part of the text.
                if ((n.op == CmpOp::Eq || n.op == CmpOp::Ne) && v.endsWith(u'*')) {
                    v.chop(1);
                    n.prefix = true;
                }
                n.literal = v;
            } else {
                n.numberOnText = true;
                // A literal that does not parse as a number becomes 0 for comparison with rows
                // whose text does read as a number.
                n.number = ValueConvert::parseNumber(lit.text).value_or(0);
                n.literal = lit.text;
            }
            return;
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Bcd: {
            auto v = ValueConvert::parseNumber(lit.text);
            if (!v)
                throw DatasetError::invalidFloat(lit.text);
            n.literal = *v;
            return;
        }
        case FieldType::Date:
        case FieldType::Timestamp: {
            // Date literals must be quoted; an unquoted number always fails as an invalid date.
            auto v = quoted ? ValueConvert::parseDateTime(lit.text) : std::nullopt;
            if (!v)
                throw DatasetError::invalidDate(lit.text);
            // A date field compares day numbers; a literal with a time of day keeps it.
            if (def.type == FieldType::Date && v->time() == QTime(0, 0))
                n.literal = v->date();
            else
                n.literal = *v;
            return;
        }
        case FieldType::Boolean: {
            n.literal = ValueConvert::toStored(def, lit.text);
            return;
        }
        }
    }

    QString m_text;
    // A reference to the caller's field list; parse passes the FilterExpression's own copy.
    const std::vector<FieldDef> &m_fields;
    QString m_dataset;
    std::vector<Token> m_tokens;
    int m_pos = 0;
};

// SQL LIKE on text: '%' matches any run, '_' one character; case-sensitive.
bool likeMatch(QStringView text, QStringView pattern)
{
    // Matches greedily and backtracks to the last '%': starP is that '%' and starT the text
    // position it has absorbed up to. For "abc" against "a%c", 'a' matches and '%' is recorded;
    // 'c' then fails on 'b', so '%' absorbs 'b', 'c' matches, and the result is true.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Once the text runs out, only trailing '%' may remain in the pattern, so "" matches "%" but
    // not "_".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

// Compares one stored value with a prepared literal according to the field type; null dates,
// booleans and numbers fail every operator.
bool evalFieldLiteral(const FilterExpression::Node &n, const FieldDef &def, const QVariant &v)
{
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob: {
        const QString s = ValueConvert::toString(def, v);
        if (n.numberOnText) {
            // A row whose text reads as a number compares numerically, so "10" > 9 holds; any
            // other row compares as text against the literal's own spelling.
            if (auto x = ValueConvert::parseNumber(s))
                return applyOp(n.op, *x < n.number ? -1 : (*x > n.number ? 1 : 0));
            return applyOp(n.op, ValueConvert::compareText(s, n.literal.toString()));
        }
        if (n.prefix) {
            const bool starts = s.startsWith(n.literal.toString(), Qt::CaseSensitive);
            // Prefix test: = passes when the text starts with the literal and <> when it does not,
            // case-sensitive.
            return n.op == CmpOp::Eq ? starts : !starts;
        }
        // Equality on text is an exact, case-sensitive string match; ordering goes through
        // ValueConvert::compareText.
        if (n.op == CmpOp::Eq || n.op == CmpOp::Ne)
            return (s == n.literal.toString()) == (n.op == CmpOp::Eq);
        return applyOp(n.op, ValueConvert::compareText(s, n.literal.toString()));
    }
    case FieldType::Date:
    case FieldType::Timestamp: {
        if (isNull(v))
            return false;
        // When both the stored value and the literal are plain dates, their day numbers are
        // compared; otherwise both become date-times, so a literal with a time of day is compared
        // with that time.
        if (v.typeId() == QMetaType::QDate && n.literal.typeId() == QMetaType::QDate) {
            const qint64 a = v.toDate().toJulianDay(), b = n.literal.toDate().toJulianDay();
            return applyOp(n.op, a < b ? -1 : (a > b ? 1 : 0));
        }
        const QDateTime a = ValueConvert::toDateTime(def, v);
        const QDateTime b = n.literal.toDateTime();
        return applyOp(n.op, a < b ? -1 : (a > b ? 1 : 0));
    }
    case FieldType::Boolean:
        if (isNull(v))
            return false;
        return applyOp(n.op, int(v.toBool()) - int(n.literal.toBool()));
    default: {
        if (isNull(v))
            return false;
        const double a = ValueConvert::toDouble(def, v);
        const double b = n.literal.toDouble();
        return applyOp(n.op, a < b ? -1 : (a > b ? 1 : 0));
    }
    }
}

bool evalNode(const FilterExpression::Node &n, const std::vector<FieldDef> &fields,
              const std::function<QVariant(int)> &valueOf)
{
    using K = FilterExpression::Node::Kind;
    switch (n.kind) {
    case K::And:
        // && and || short-circuit, so the right branch and its valueOf calls are skipped once the
        // left side decides.
        return evalNode(*n.left, fields, valueOf) && evalNode(*n.right, fields, valueOf);
    case K::Or:
        return evalNode(*n.left, fields, valueOf) || evalNode(*n.right, fields, valueOf);
    case K::Not:
        return !evalNode(*n.left, fields, valueOf);
    case K::Const:
        return n.constValue;
    case K::IsNull:
        return isNull(valueOf(n.field));
    case K::Like: {
        const QString s = ValueConvert::toString(fields[n.field], valueOf(n.field));
        return likeMatch(s, n.like);
    }
    case K::FieldLiteral:
        return evalFieldLiteral(n, fields[n.field], valueOf(n.field));
    case K::FieldField: {
        const FieldDef &da = fields[n.field];
        const FieldDef &db = fields[n.field2];
        const QVariant a = valueOf(n.field);
        const QVariant b = valueOf(n.field2);
        // For fields of the same type ValueConvert::compare decides, and text fields are compared
        // even when null; a null on a non-text field fails.
        if (da.type == db.type) {
            if ((isNull(a) || isNull(b)) && !isTextType(da.type))
                return false;
            return applyOp(n.op, ValueConvert::compare(da, a, b));
        }
        // For mixed types any null fails; two numeric types compare as doubles and any other pair
        // compares as text.
        if (isNull(a) || isNull(b))
            return false;
        if (isNumericType(da.type) && isNumericType(db.type)) {
            const double x = ValueConvert::toDouble(da, a), y = ValueConvert::toDouble(db, b);
            return applyOp(n.op, x < y ? -1 : (x > y ? 1 : 0));
        }
        return applyOp(n.op, ValueConvert::compareText(ValueConvert::toString(da, a), ValueConvert::toString(db, b)));
    }
    }
    return false;
}

} // namespace

FilterExpression::FilterExpression() = default;

FilterExpression FilterExpression::parse(const QString &text, const std::vector<FieldDef> &fields,
                                         const QString &datasetName)
{
    FilterExpression e;
    // A blank text leaves m_root empty, and an empty filter passes every row without calling
    // valueOf.
    if (text.trimmed().isEmpty())
        return e;
    // The fields are copied before parsing because the parser keeps a reference to them, and the
    // node indices point into this copy when matches runs.
    e.m_fields = fields;
    Parser p(text, e.m_fields, datasetName);
    e.m_root = p.parseAll();
    return e;
}

bool FilterExpression::matches(const std::function<QVariant(int)> &valueOf) const
{
    if (!m_root)
        return true;
    return evalNode(*m_root, m_fields, valueOf);
}

} // namespace tcecv::dataset
