#pragma once
#include <QString>

namespace tcecv::app {

/// The annex ("8" or "9"), fiscal year and month ("1" to "12") of the manual entry, as decimal texts.
struct MonthKey {
    QString anexo;
    QString ano;
    QString mes;

    int month() const { return mes.toInt(); }
    /// The same annex and year, another month.
    MonthKey withMonth(int month) const { return {anexo, ano, QString::number(month)}; }
    /// Throws std::invalid_argument unless annex, year and month are plain decimal numbers in range.
    void validate() const;
};

} // namespace tcecv::app
