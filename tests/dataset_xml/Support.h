/*
 * Helpers shared by the dataset XML tests: one runs a piece of code and turns a DatasetError into
 * its message text, two read and overwrite a file's raw bytes so tests can compare or damage it,
 * and one fills a dataset with the small three-field, three-row store that most tests save and
 * load.
 */
#pragma once
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tcecv::dataset::xmltest {

/// Runs code and returns the DatasetError text it raised, or "" when none.
template <typename F>
QString errorOf(F &&code)
{
    // Only DatasetError is caught; any other exception passes on to the test framework and fails
    // the test.
    try {
        code();
    } catch (const DatasetError &e) {
        return e.message();
    }
    // An empty string signals success, which is why tests check isEmpty on the result.
    return {};
}

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file yields an empty array, so it cannot be told apart from an empty
    // file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // WriteOnly truncates the file, so the new bytes replace the old contents completely; the open
    // result is not checked and the file closes when f goes out of scope.
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

/// A small store: MES, NOME, VALOR (currency) with three rows.
inline void fillSmall(ClientDataset &ds)
{
    ds.addField(FieldDef::integer(QStringLiteral("MES")));
    ds.addField(FieldDef::string(QStringLiteral("NOME"), 60));
    ds.addField(FieldDef::currency(QStringLiteral("VALOR")).withDisplayFormat(QStringLiteral("#,0.00;-#,0.00")));
    ds.createDataSet();
    // Amounts are scaled integers with four implied decimals: 10000 is 1.00, 25000 is 2.50 and -1
    // is -0.0001; Março checks that non-ASCII text goes through UTF-8.
    const struct { int mes; const char *nome; qint64 valor; } rows[] = {{1, "Janeiro", 10000}, {2, "Fevereiro", 25000}, {3, "Março", -1}};
    for (const auto &r : rows) {
        ds.append();
        ds.fieldByName(QStringLiteral("MES")).setAsInteger(r.mes);
        ds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(r.nome));
        ds.fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromScaled(r.valor));
        ds.post();
    }
}

} // namespace tcecv::dataset::xmltest
