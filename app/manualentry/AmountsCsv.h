#pragma once
#include "platform/dataset/Currency.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tcecv::app {

/// A spreadsheet export of a month's typed amounts: lines "Item;Empenhado;Liquidado;Pago", an
/// optional heading line, amounts with a decimal comma ("1.234,56") or point.
class AmountsCsv {
public:
    struct Line {
        int lineNumber = 0; ///< 1-based, in the file
        int item = 0;
        tcecv::dataset::Currency empenhado;
        tcecv::dataset::Currency liquidado;
        tcecv::dataset::Currency pago;
    };

    /// Reads the file's bytes; problems() lists every line that does not hold four numbers.
    static AmountsCsv parse(const QByteArray &bytes);

    const std::vector<Line> &lines() const { return m_lines; }
    /// "linha 3: \"abc\" não é um número" ...; empty when every line was read.
    const QStringList &problems() const { return m_problems; }

private:
    std::vector<Line> m_lines;
    QStringList m_problems;
};

} // namespace tcecv::app
