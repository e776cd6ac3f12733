#include "DisplayFormat.h"
#include <QHash>
#include <QStringList>
#include <vector>
#include <cmath>

namespace tcecv::report {

namespace {

const QChar kDecimal = u',';
const QChar kThousands = u'.';

const char* const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                               "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
// Qt numbers days 1 = Monday .. 7 = Sunday.
const char* const kDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                             "sexta-feira", "sábado", "domingo"};
const char* const kShortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

/// Splits a mask on ';' outside quotes.
QStringList sections(const QString& mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

/// A number mask section split into its parts.
struct Mask {
    QString prefix, intLiterals, fracLiterals, suffix;
    bool grouping = false;
    int minInt = 0;
    int minFrac = 0, maxFrac = 0;
    bool hasPlaceholder = false;
    bool empty = false;
};

Mask parseMask(const QString& s)
{
    Mask m;
    m.empty = s.isEmpty();
    // Tokens: placeholders '0' '#', decimal '.', grouping ',', literals.
    struct Tok { QChar ph; QString lit; };
    QList<Tok> toks;
    QChar quote;
    for (QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else toks.append({QChar(), QString(c)});
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            toks.append({c, {}});
        } else {
            toks.append({QChar(), QString(c)});
        }
    }
    int first = -1, last = -1;
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].ph == u'0' || toks[i].ph == u'#') {
            if (first < 0) first = i;
            last = i;
        }
    // A decimal point may directly precede/follow placeholders ("#.##", ".00").
    for (int i = 0; i < toks.size(); ++i)
        if (toks[i].ph == u'.' && (first < 0 || i < first)) first = i;
    if (first < 0) {
        for (const Tok& t : toks) m.prefix += t.lit.isEmpty() ? QString(t.ph) : t.lit;
        return m;
    }
    m.hasPlaceholder = true;
    bool inFrac = false;
    QString intPh;
    for (int i = 0; i < toks.size(); ++i) {
        const Tok& t = toks[i];
        if (i < first) { m.prefix += t.lit.isEmpty() ? QString(t.ph) : t.lit; continue; }
        if (i > last) { m.suffix += t.lit.isEmpty() ? QString(t.ph) : t.lit; continue; }
        if (t.ph.isNull()) {
            (inFrac ? m.fracLiterals : m.intLiterals) += t.lit;
        } else if (t.ph == u'.') {
            if (inFrac) continue;
            inFrac = true;
        } else if (t.ph == u',') {
            if (!inFrac) m.grouping = true;
        } else if (inFrac) {
            ++m.maxFrac;
            if (t.ph == u'0') m.minFrac = m.maxFrac;
        } else {
            intPh += t.ph;
        }
    }
    const int z = intPh.indexOf(u'0');
    m.minInt = z < 0 ? 0 : int(intPh.size()) - z;
    return m;
}

/// |value| rounded half away from zero to `decimals`, as integer and fraction digit strings.
void roundDigits(double absValue, int decimals, QString& intDigits, QString& fracDigits)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = absValue * scale;
    if (scaled < 9.0e15) {
        const qint64 r = qint64(std::floor(scaled + 0.5 + 1e-9));
        const qint64 p = qint64(scale);
        intDigits = QString::number(r / p);
        fracDigits = decimals ? QString::number(r % p).rightJustified(decimals, u'0') : QString();
    } else {
        const QString s = QString::number(absValue, 'f', decimals);
        const int dot = s.indexOf(u'.');
        intDigits = dot < 0 ? s : s.left(dot);
        fracDigits = dot < 0 ? QString() : s.mid(dot + 1);
    }
}

bool roundsToZero(double absValue, int decimals)
{
    QString i, f;
    roundDigits(absValue, decimals, i, f);
    if (i != u"0") return false;
    for (QChar c : f)
        if (c != u'0') return false;
    return true;
}

QString applyMask(double absValue, const Mask& m, bool minus)
{
    if (!m.hasPlaceholder) return (minus ? QStringLiteral("-") : QString()) + m.prefix;
    QString intDigits, frac;
    roundDigits(absValue, m.maxFrac, intDigits, frac);
    while (frac.size() > m.minFrac && frac.endsWith(u'0')) frac.chop(1);
    if (intDigits == u"0" && m.minInt == 0) intDigits.clear();
    if (intDigits.size() < m.minInt) intDigits = intDigits.rightJustified(m.minInt, u'0');
    if (m.grouping && intDigits.size() > 3) {
        QString g;
        const int n = int(intDigits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += kThousands;
            g += intDigits[i];
        }
        intDigits = g;
    }
    QString out = m.prefix;
    if (minus) out += u'-';
    out += intDigits + m.intLiterals;
    if (!frac.isEmpty()) out += kDecimal + frac;
    out += m.fracLiterals + m.suffix;
    return out;
}

int tokenCount(const QString& s, int i)
{
    int n = 1;
    while (i + n < s.size() && s[i + n].toLower() == s[i].toLower()) ++n;
    return n;
}

} // namespace

QString DisplayFormat::formatNumber(double value, const QString& mask)
{
    if (std::isnan(value)) return {};
    if (mask.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        s.replace(u'.', kDecimal);
        return s;
    }
    // Reports use a handful of masks over thousands of rows: parse each once.
    thread_local QHash<QString, std::vector<Mask>> cache;
    auto it = cache.constFind(mask);
    if (it == cache.constEnd()) {
        std::vector<Mask> parsed;
        for (const QString& s : sections(mask)) parsed.push_back(parseMask(s));
        it = cache.insert(mask, std::move(parsed));
    }
    const std::vector<Mask>& sec = *it;
    const Mask& pos = sec[0];
    const double a = std::fabs(value);
    const bool zero = roundsToZero(a, pos.maxFrac);
    if (zero) {
        if (sec.size() > 2 && !sec[2].empty) return applyMask(0, sec[2], false);
        return applyMask(0, pos, false);
    }
    if (value < 0) {
        if (sec.size() > 1 && !sec[1].empty) {
            const Mask& neg = sec[1];
            if (roundsToZero(a, neg.maxFrac)) return applyMask(0, pos, false);
            return applyMask(a, neg, false);
        }
        return applyMask(a, pos, true);
    }
    return applyMask(a, pos, false);
}

QString DisplayFormat::monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

QString DisplayFormat::shortDate(const QDate& date)
{
    if (!date.isValid()) return {};
    const int d = date.day(), m = date.month(), y = date.year();
    QString s(10, u'/');
    s[0] = QChar(u'0' + d / 10);
    s[1] = QChar(u'0' + d % 10);
    s[3] = QChar(u'0' + m / 10);
    s[4] = QChar(u'0' + m % 10);
    if (y < 0 || y > 9999) return QString::number(d).rightJustified(2, u'0') + u'/' + QString::number(m).rightJustified(2, u'0') + u'/' + QString::number(y);
    s[6] = QChar(u'0' + y / 1000);
    s[7] = QChar(u'0' + y / 100 % 10);
    s[8] = QChar(u'0' + y / 10 % 10);
    s[9] = QChar(u'0' + y % 10);
    return s;
}

QString DisplayFormat::longDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"));
}

QString DisplayFormat::formatDate(const QDateTime& value, const QString& mask)
{
    if (!value.isValid()) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int end = mask.indexOf(c, i + 1);
            out += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? int(mask.size()) : end + 1;
            continue;
        }
        const int n = tokenCount(mask, i);
        if (lc == u'd') {
            switch (n) {
            case 1: out += QString::number(d.day()); break;
            case 2: out += QString::number(d.day()).rightJustified(2, u'0'); break;
            case 3: out += QString::fromUtf8(kShortDays[d.dayOfWeek() - 1]); break;
            case 4: out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]); break;
            case 5: out += shortDate(d); break;
            default: out += longDate(d); break;
            }
            afterHour = false;
        } else if (lc == u'm' && afterHour && n <= 2) {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
            afterHour = false;
        } else if (lc == u'm') {
            switch (n) {
            case 1: out += QString::number(d.month()); break;
            case 2: out += QString::number(d.month()).rightJustified(2, u'0'); break;
            case 3: out += QString::fromUtf8(kShortMonths[d.month() - 1]); break;
            default: out += QString::fromUtf8(kMonths[d.month() - 1]); break;
            }
        } else if (lc == u'y') {
            out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                          : QString::number(d.year()).rightJustified(4, u'0');
        } else if (lc == u'h') {
            out += n == 1 ? QString::number(t.hour()) : QString::number(t.hour()).rightJustified(2, u'0');
            afterHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(t.minute()) : QString::number(t.minute()).rightJustified(2, u'0');
        } else if (lc == u's') {
            out += n == 1 ? QString::number(t.second()) : QString::number(t.second()).rightJustified(2, u'0');
        } else {
            out += mask.mid(i, n);
        }
        i += n;
    }
    return out;
}

bool DisplayFormat::isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool DisplayFormat::isNumeric(const QVariant& v)
{
    if (isIntegral(v)) return true;
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float) return true;
    if (t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::Bool || t == QMetaType::QDate
        || t == QMetaType::QDateTime || t == QMetaType::QTime || t == QMetaType::QChar)
        return false;
    // Other numeric-like user types (fixed-point values) that convert to double.
    return v.isValid() && v.canConvert<double>();
}

QString DisplayFormat::formatValue(const QVariant& value, const QString& mask, bool blankWhenZero)
{
    if (!value.isValid() || value.isNull()) return {};
    const int t = value.typeId();
    if (t == QMetaType::QDate) return mask.isEmpty() ? shortDate(value.toDate()) : formatDate(value.toDate(), mask);
    if (t == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return mask.isEmpty() ? shortDate(dt.date()) : formatDate(dt, mask);
    }
    if (t == QMetaType::QTime)
        return formatDate(QDateTime(QDate(1899, 12, 30), value.toTime()), mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask);
    if (t == QMetaType::Bool) return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    if (isNumeric(value)) {
        const double d = value.toDouble();
        if (blankWhenZero && d == 0) return {};
        if (mask.isEmpty() && isIntegral(value)) return QString::number(value.toLongLong());
        return formatNumber(d, mask);
    }
    return value.toString();
}

} // namespace tcecv::report
