#include "RefusedFilterError.h"
#include <QRegularExpression>

namespace tcecv::frame {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The condition as the server reads its code: string literals (also q'{…}' ones) and comments
// become a blank, a quoted identifier its bare name (the server resolves "RDB$SET_CONTEXT" as
// the function). What is not closed stays as code, so nothing is hidden that the server could
// read otherwise.
QString codeOf(const QString &sql)
{
    QString code;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        qsizetype after = -1; // where the code goes on after a literal or comment; -1: none here
        if (c == u'-' && next == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i + 2);
            after = eol < 0 ? n : eol;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            after = end < 0 ? -1 : end + 2;
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && i + 2 < n && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            const QChar open = sql.at(i + 2);
            const QChar close = open == u'(' ? u')' : open == u'{' ? u'}' : open == u'[' ? u']' : open == u'<' ? u'>' : open;
            const qsizetype end = sql.indexOf(QString(close) + u'\'', i + 3);
            after = end < 0 ? -1 : end + 2;
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            for (;;) {
                j = sql.indexOf(c, j);
                if (j < 0 || j + 1 >= n || sql.at(j + 1) != c)
                    break;
                j += 2; // a doubled quote stays inside
            }
            after = j < 0 ? -1 : j + 1;
            if (after >= 0 && c == u'"') {
                code += u' ' + sql.mid(i + 1, j - i - 1) + u' ';
                i = after;
                continue;
            }
        }
        if (after >= 0) {
            code += u' ';
            i = after;
        } else {
            code += c;
            ++i;
        }
    }
    return code;
}

} // namespace

RefusedFilterError::RefusedFilterError(const QString &lineName, const QString &filter, const QString &reason)
    : std::runtime_error(QStringLiteral("A condição (FILTRO) da linha \"%1\" não foi executada: %2.")
                             .arg(lineName, reason)
                             .toStdString()),
      m_lineName(lineName), m_filter(filter)
{
}

void RefusedFilterError::throwIfUnsafe(const QString &lineName, const QString &filter)
{
    // One prepared statement is one statement, so a ";" chains nothing; and the read-only
    // transaction stops every write to a table, even from a procedure. What it does not stop
    // is a sequence advanced or a context variable set, which a sum never needs.
    const QString code = codeOf(filter);
    static const QRegularExpression sequence(QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (sequence.match(code).hasMatch())
        throw RefusedFilterError(lineName, filter, QStringLiteral("altera um gerador (GEN_ID / NEXT VALUE FOR)"));
    static const QRegularExpression context(QStringLiteral("\\bRDB\\$SET_CONTEXT\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    if (context.match(code).hasMatch())
        throw RefusedFilterError(lineName, filter, QStringLiteral("altera uma variável de contexto (RDB$SET_CONTEXT)"));
}

} // namespace tcecv::frame
