/*
 * Turns the bytes of a semicolon CSV of annex 24's securities into typed lines, and collects a
 * Portuguese message for every line that cannot be stored as it is. readSemicolonCsv splits and
 * unquotes the lines and drops a heading. parse then checks the column count, the text lengths
 * against the store's field sizes, the share count and the four amounts. A line is kept only when
 * it raised no problem, so lines() never holds a partly valid line.
 */
#include "SecuritiesCsv.h"
#include "SemicolonCsv.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "platform/dataset/TypedAmount.h"

namespace tcecv::app {

namespace Layout = tcecv::annexes::CvIn13Tc24Layout;

const QString SecuritiesCsv::Heading = QStringLiteral("Grupo;Código;Título;Empresa;Ações;Nominal;Anterior;Inscrição;Baixa");

SecuritiesCsv SecuritiesCsv::parse(const QByteArray &bytes)
{
    SecuritiesCsv out;
    // "Grupo" is compared, in any case, only with the first cell of the first non-blank line, so a
    // heading is skipped there and nowhere else.
    for (const SemicolonCsvRow &row : readSemicolonCsv(bytes, Columns, QStringLiteral("Grupo"))) {
        const int number = row.lineNumber;
        const QStringList &cells = row.cells;
        // A wrong cell count skips every other check of the line, so such a line gets exactly one
        // message; e.g. 8 cells gives "... há 8".
        if (cells.size() != Columns) {
            out.m_problems << QStringLiteral("linha %1: são esperadas %2 colunas (%3), há %4")
                                  .arg(number)
                                  .arg(Columns)
                                  .arg(Heading)
                                  .arg(cells.size());
            continue;
        }
        QStringList lineProblems;
        // Texts longer than the store keeps would be cut without a word: refused instead.
        const struct {
            const QString &text;
            int size;
            const char *name;
        } texts[] = {{cells[0], Layout::VinculoSize, "grupo"},
                     {cells[1], Layout::VinculoSize, "código"},
                     {cells[2], Layout::TituloSize, "título"},
                     {cells[3], Layout::EmpresaSize, "empresa"}};
        for (const auto &t : texts)
            if (t.text.size() > t.size)
                lineProblems << QStringLiteral("linha %1: %2 \"%3\" tem mais de %4 caracteres")
                                    .arg(number)
                                    .arg(QString::fromUtf8(t.name), t.text)
                                    .arg(t.size);
        Line line;
        line.lineNumber = number;
        line.grupo = cells[0];
        line.codigo = cells[1];
        line.titulo = cells[2];
        line.empresa = cells[3];
        bool ok = true;
        // An empty share cell leaves acoes at 0 and ok still true, so it raises no problem.
        if (!cells[4].isEmpty())
            line.acoes = cells[4].toInt(&ok);
        if (!ok)
            lineProblems << QStringLiteral("linha %1: a quantidade de ações \"%2\" não é um número inteiro").arg(number).arg(cells[4]);
        // Cells 5 to 8 map in order onto these targets through c - 5; e.g. cell 7 (Inscrição)
        // lands in inscricao.
        tcecv::dataset::Currency *targets[] = {&line.nominal, &line.anterior, &line.inscricao, &line.baixa};
        for (int c = 5; c < Columns; ++c) {
            if (cells[c].isEmpty())
                continue; // an empty cell is zero
            const auto amount = tcecv::dataset::parseTypedAmount(cells[c]);
            if (!amount)
                lineProblems << QStringLiteral("linha %1: \"%2\" não é um número").arg(number).arg(cells[c]);
            else
                *targets[c - 5] = *amount;
        }
        // Every problem of the line is reported together and the line is then dropped.
        if (lineProblems.isEmpty())
            out.m_lines.push_back(line);
        else
            out.m_problems << lineProblems;
    }
    return out;
}

} // namespace tcecv::app
