#pragma once
#include "platform/dataset/Currency.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tcecv::app {

/// A spreadsheet of annex 24's securities: lines
/// "Grupo;Código;Título;Empresa;Ações;Nominal;Anterior;Inscrição;Baixa", an optional heading line,
/// amounts as typed in the grid, an empty cell zero.
class SecuritiesCsv {
public:
    static constexpr int Columns = 9;
    static const QString Heading; ///< the columns' names, as the messages show them

    struct Line {
        int lineNumber = 0; ///< 1-based, in the file
        QString grupo;
        QString codigo;
        QString titulo;
        QString empresa;
        int acoes = 0;
        tcecv::dataset::Currency nominal;
        tcecv::dataset::Currency anterior;
        tcecv::dataset::Currency inscricao;
        tcecv::dataset::Currency baixa;
    };

    /// Reads the file's bytes; problems() lists every line that cannot be stored as it is.
    static SecuritiesCsv parse(const QByteArray &bytes);

    const std::vector<Line> &lines() const { return m_lines; }
    /// "linha 3: \"abc\" não é um número" ...; empty when every line was read.
    const QStringList &problems() const { return m_problems; }

private:
    std::vector<Line> m_lines;
    QStringList m_problems;
};

} // namespace tcecv::app
