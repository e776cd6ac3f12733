/*
 * Splits an SQL script into statements and runs them one at a time on a connection. split scans
 * character by character, copying quoted strings and comments whole so that a terminator inside
 * them never ends a statement. It also tracks the current terminator, which a SET TERM statement
 * replaces instead of being emitted. run then applies bare COMMIT and ROLLBACK to the transaction
 * and executes every other statement as raw text. Server errors are rethrown with the failing
 * statement attached.
 */
#include "ScriptRunner.h"
#include "Connection.h"
#include "DbError.h"
#include "Query.h"
#include "Transaction.h"
#include <QRegularExpression>

namespace tcecv::db {

namespace {

// Matches "SET TERM <new> <old>" once the old terminator has been stripped.
const QRegularExpression kSetTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                  QRegularExpression::CaseInsensitiveOption);

bool isBlank(const QString &statement)
{
    // A statement made only of comments and blanks is skipped.
    QString s = statement;
    s.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    s.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    return s.trimmed().isEmpty();
}

// Loops so that several leading comments are peeled in turn; an unclosed comment leaves an empty
// string.
QString stripLeadingComments(const QString &statement)
{
    QString s = statement;
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QLatin1String("--"))) {
            const int nl = int(s.indexOf(QLatin1Char('\n')));
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.startsWith(QLatin1String("/*"))) {
            const int end = int(s.indexOf(QLatin1String("*/")));
            s = end < 0 ? QString() : s.mid(end + 2);
        } else {
            return s;
        }
    }
}

} // namespace

QStringList ScriptRunner::split(const QString &script)
{
    QStringList statements;
    QString term = QStringLiteral(";");
    QString current;
    const int n = int(script.size());
    int i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote such as 'it''s' is an escaped quote and does not close the literal;
            // an unclosed quote runs to the end of the script.
            int j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            current += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            // The comment is copied up to, but not including, its newline, which is then added as
            // an ordinary character.
            int j = int(script.indexOf(QLatin1Char('\n'), i));
            if (j < 0)
                j = n;
            current += script.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            int j = int(script.indexOf(QLatin1String("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            current += script.mid(i, j - i);
            i = j;
            continue;
        }
        // With the terminator ";", the text "SET TERM ^ ;" matches kSetTerm on "SET TERM ^", so
        // later statements end at "^".
        if (QStringView(script).mid(i, term.size()) == term) {
            // The length is saved before SET TERM can replace term, so i skips the terminator that
            // was actually matched.
            const qsizetype matchedTermSize = term.size();
            const QString statement = stripLeadingComments(current);
            const auto m = kSetTerm.match(statement);
            if (m.hasMatch())
                term = m.captured(1);
            else if (!isBlank(statement))
                statements << statement;
            current.clear();
            i += int(matchedTermSize);
            continue;
        }
        current += c;
        ++i;
    }
    // Text after the last terminator is still a statement unless it is blank or a SET TERM.
    const QString tail = stripLeadingComments(current);
    if (!isBlank(tail) && !kSetTerm.match(tail).hasMatch())
        statements << tail;
    return statements;
}

void ScriptRunner::run(Connection &connection, const QString &script, Transaction *transaction,
                       const std::function<void(int, int)> &progress)
{
    const QStringList statements = split(script);
    Transaction &tr = transaction ? *transaction : connection.defaultTransaction();
    for (int k = 0; k < statements.size(); ++k) {
        const QString &statement = statements.at(k);
        const QString keyword = statement.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
        // Only "COMMIT" or "COMMIT" plus one more word, such as "COMMIT WORK", acts on tr
        // directly; longer forms go to the server.
        if (keyword == QLatin1String("COMMIT") && statement.split(QRegularExpression(QStringLiteral("\\s+"))).size() <= 2) {
            tr.commit();
        } else if (keyword == QLatin1String("ROLLBACK") &&
                   statement.split(QRegularExpression(QStringLiteral("\\s+"))).size() <= 2) {
            tr.rollback();
        } else {
            try {
                tr.start();
                Query q(connection, &tr);
                // Named-parameter rewriting is off, since PSQL bodies use ":VARIABLE" themselves.
                q.prepare(statement, false);
                q.exec();
                // DDL is committed as it runs, so later statements of the script can use what it created.
                if (q.isDdl())
                    tr.commitRetaining();
            } catch (const DbError &e) {
                // Keeps the server's message and codes, adding the statement that failed.
                throw DbError(e.message(), e.sqlCode(), e.gdsCode(), statement);
            }
        }
        // Reported after every statement, including COMMIT and ROLLBACK, as statements done out of
        // the total.
        if (progress)
            progress(k + 1, int(statements.size()));
    }
}

} // namespace tcecv::db
