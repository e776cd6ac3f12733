/*
 * Holds one Firebird attachment. open() builds a database parameter block from ConnectionParams
 * and attaches through the C API, close() commits an active default transaction and detaches, and
 * the default Transaction is created lazily on first use. The static helpers create, switch or
 * drop a database through attachments of their own that end before they return.
 * EmbeddedEngine::prepare() runs before each attach or create, so the engine root is fixed before
 * the client library is first used. cancelOperation() may be called from another thread, and
 * drainCancel() then clears the interruption it can leave behind.
 */
#include "Connection.h"
#include "DbError.h"
#include "EmbeddedEngine.h"
#include "Status.h"
#include <type_traits>

namespace tcecv::db {

// m_handle is declared unsigned int, and handle() hands its address out as an isc_db_handle
// pointer, so the two types must match.
static_assert(std::is_same_v<isc_db_handle, unsigned int>, "handle width");

namespace {

// Each item is its tag, one length byte and the value bytes, so a value must fit a length of one
// byte.
void appendDpb(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

// An empty string leaves its item out, while the dialect item is always present. A role "R" adds
// its tag, then 1, then 'R'.
QByteArray buildDpb(const ConnectionParams &p)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    if (!p.user.isEmpty())
        appendDpb(dpb, isc_dpb_user_name, p.user.toUtf8());
    if (!p.password.isEmpty())
        appendDpb(dpb, isc_dpb_password, p.password.toUtf8());
    if (!p.charset.isEmpty())
        appendDpb(dpb, isc_dpb_lc_ctype, p.charset.toUtf8());
    if (!p.role.isEmpty())
        appendDpb(dpb, isc_dpb_sql_role_name, p.role.toUtf8());
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(1));
    dpb.append(char(p.dialect));
    // Under this program's engine configuration an absolute path is a file of this machine:
    // the embedded engine's, or a local server's through the loopback. The network client,
    // tried first otherwise, would only prepare a login that is never sent.
    if (p.database.startsWith(QLatin1Char('/')) && !EmbeddedEngine::prepare().isEmpty())
        appendDpb(dpb, isc_dpb_config, QByteArrayLiteral("Providers = Engine12, Loopback"));
    return dpb;
}

// Doubles each single quote and wraps the result: it's becomes 'it''s'.
QString quoted(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

Connection::Connection() = default;

// close() can throw from the commit or the detach, and a destructor must not.
Connection::~Connection()
{
    try {
        close();
    } catch (...) {
    }
}

void Connection::open(const ConnectionParams &params)
{
    // Detaches whatever this object held before, so open() may be called again on the same object.
    close();
    EmbeddedEngine::prepare();
    Status st;
    const QByteArray dpb = buildDpb(params);
    const QByteArray name = params.database.toLocal8Bit();
    isc_db_handle h = 0;
    isc_attach_database(st.vector, short(name.size()), name.constData(), &h, short(dpb.size()), dpb.constData());
    try {
        // Params and character set are stored only after the attach succeeds; on failure the
        // object stays closed.
        st.check();
    } catch (const DbError &e) {
        // Another process holds the file with an engine that does not share it (a program of
        // another version, or one started with its own FIREBIRD setting).
        if (e.message().contains(QLatin1String("incompatible with current")))
            throw DbError(QStringLiteral("O banco de dados \"%1\" está aberto por outro programa que não permite "
                                         "compartilhá-lo. Feche o outro programa (ou aguarde o fim do processamento "
                                         "dele) e tente novamente.")
                              .arg(params.database),
                          e.sqlCode(), e.gdsCode());
        // Any other failure propagates unchanged.
        throw;
    }
    m_handle = h;
    m_params = params;
    // Rebuilt from the same name sent as lc_ctype, so encode() produces the bytes the server
    // expects.
    m_charset = Charset(params.charset);
}

void Connection::adopt(Connection &other)
{
    if (&other == this)
        return;
    // After close() this side holds no handle and no default transaction, so the swaps leave
    // `other` with neither. Params and character set are copied, not moved.
    close();
    std::swap(m_handle, other.m_handle);
    std::swap(m_default, other.m_default);
    m_params = other.m_params;
    m_charset = other.m_charset;
}

void Connection::close()
{
    if (!m_handle)
        return;
    // Pending work on the default transaction is committed, not rolled back, before detaching. If
    // the commit throws, the attachment stays open.
    if (m_default && m_default->isActive())
        m_default->commit();
    m_default.reset();
    Status st;
    isc_db_handle h = m_handle;
    isc_detach_database(st.vector, &h);
    // Cleared before checking, so a failed detach still leaves the object closed.
    m_handle = 0;
    st.check();
}

bool Connection::isOpen() const
{
    return m_handle != 0;
}

void Connection::createDatabase(const ConnectionParams &params, const QString &defaultCharset, int pageSize)
{
    EmbeddedEngine::prepare();
    // With pageSize 8192 and the default set, this reads CREATE DATABASE '/data/x.fdb' PAGE_SIZE
    // 8192 DEFAULT CHARACTER SET WIN1252 for that path. The character set name is inserted without
    // quoting.
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(quoted(params.database));
    if (!params.user.isEmpty())
        sql += QStringLiteral(" USER %1").arg(quoted(params.user));
    if (!params.password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(params.password));
    sql += QStringLiteral(" PAGE_SIZE %1").arg(pageSize);
    if (!defaultCharset.isEmpty())
        sql += QStringLiteral(" DEFAULT CHARACTER SET %1").arg(defaultCharset);
    Status st;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray text = sql.toLocal8Bit();
    // Null database and transaction handles with CREATE DATABASE make the call create the file and
    // attach to it. A length of 0 takes the text as null-terminated.
    isc_dsql_execute_immediate(st.vector, &db, &tr, 0, text.constData(), ushort(params.dialect), nullptr);
    st.check();
    Status detach;
    // The new attachment is dropped at once, and a failing detach is not reported.
    isc_detach_database(detach.vector, &db);
}

namespace {

// Database-wide switches take effect by attaching once with the flag in the parameter block.
void attachWithSwitch(const ConnectionParams &params, char tag, bool on)
{
    EmbeddedEngine::prepare();
    QByteArray dpb = buildDpb(params);
    // The switch item follows the normal block: its tag, length 1, then 1 or 0.
    dpb.append(tag);
    dpb.append(char(1));
    dpb.append(char(on ? 1 : 0));
    Status st;
    const QByteArray name = params.database.toLocal8Bit();
    isc_db_handle h = 0;
    isc_attach_database(st.vector, short(name.size()), name.constData(), &h, short(dpb.size()), dpb.constData());
    st.check();
    Status detach;
    isc_detach_database(detach.vector, &h);
}

} // namespace

void Connection::setForcedWrites(const ConnectionParams &params, bool on)
{
    attachWithSwitch(params, char(isc_dpb_force_write), on);
}

void Connection::setReadOnly(const ConnectionParams &params, bool on)
{
    attachWithSwitch(params, char(isc_dpb_set_db_readonly), on);
}

bool Connection::isReadOnly()
{
    if (!m_handle)
        throw DbError(QStringLiteral("Database not connected"));
    const char items[] = {isc_info_db_read_only, isc_info_end};
    char buffer[32] = {};
    Status st;
    isc_db_handle h = m_handle;
    isc_database_info(st.vector, &h, sizeof items, items, sizeof buffer, buffer);
    st.check();
    // The reply is the item byte, a two-byte little-endian length and the value. Bytes {item, 1,
    // 0, 1} read as length 1 and value 1, so the database is read-only.
    if (buffer[0] != isc_info_db_read_only)
        return false;
    const short len = short(isc_vax_integer(buffer + 1, 2));
    return isc_vax_integer(buffer + 3, len) != 0;
}

void Connection::dropDatabase(const ConnectionParams &params)
{
    Connection c;
    c.open(params);
    Status st;
    isc_db_handle h = c.m_handle;
    isc_drop_database(st.vector, &h);
    st.check();
    // Cleared so c's destructor does not detach a database that no longer exists. If the drop
    // fails, the check throws first and c detaches normally.
    c.m_handle = 0;
}

Transaction &Connection::defaultTransaction()
{
    // Created on first request but not started; callers start it.
    if (!m_default)
        m_default = std::make_unique<Transaction>(*this);
    return *m_default;
}

void Connection::commit()
{
    if (m_default && m_default->isActive())
        m_default->commit();
}

void Connection::rollback()
{
    if (m_default && m_default->isActive())
        m_default->rollback();
}

void Connection::executeImmediate(const QString &sql)
{
    if (!m_handle)
        throw DbError(QStringLiteral("Database not connected"));
    Transaction &tr = defaultTransaction();
    // Everything already pending on the default transaction is committed together with this
    // statement. If the statement fails, the transaction is left started.
    tr.start();
    Status st;
    isc_db_handle db = m_handle;
    const QByteArray text = m_charset.encode(sql);
    isc_dsql_execute_immediate(st.vector, &db, static_cast<isc_tr_handle *>(tr.handle()), ushort(text.size()),
                               text.constData(), ushort(m_params.dialect), nullptr);
    st.check(sql);
    tr.commit();
}

void Connection::cancelOperation()
{
    // Works on a copy of the handle; an unattached connection returns at once.
    isc_db_handle db = m_handle;
    if (!db)
        return;
    Status st; // nothing running: nothing to report
    // The status is dropped, so cancelling while nothing runs reports nothing.
    fb_cancel_operation(st.vector, &db, fb_cancel_raise);
}

void Connection::drainCancel()
{
    // The engine raises a pending interruption once, at the next call; a cheap call takes it.
    for (int attempt = 0; attempt < 3 && m_handle; ++attempt) {
        Transaction &tr = defaultTransaction();
        Status st;
        isc_db_handle db = m_handle;
        try {
            tr.start();
        } catch (const DbError &e) {
            // A cancelled start uses up one of the three attempts. After three interruptions in a
            // row the method returns without error.
            if (e.cancelled())
                continue;
            throw;
        }
        static const char probe[] = "select 1 from rdb$database";
        isc_dsql_execute_immediate(st.vector, &db, static_cast<isc_tr_handle *>(tr.handle()), 0, probe,
                                   ushort(m_params.dialect), nullptr);
        if (!st.failed())
            return;
        // vector[1] holds the first error code. A cancelled probe tries again, and any other
        // failure is raised with the probe as statement.
        if (st.vector[1] != isc_cancelled)
            st.raise(QString::fromLatin1(probe));
    }
}

void *Connection::handle()
{
    // The address of the member, so the query layer always sees the current handle value; it stays
    // valid while this object lives.
    return &m_handle;
}

} // namespace tcecv::db
