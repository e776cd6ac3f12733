/*
 * Tests the import of payroll positions into the 09(a) working file. writePayroll writes a Paradox
 * C_ANEXO9.DB with its quantity and value columns either as text or as numbers. Ensino9Digitacao
 * is pointed at that table through its OPEN hook. The tests then check the dialogs shown, the
 * month's rows in the file and in the grid, and the totals after the next Exibir. Failing imports
 * must leave the file byte for byte unchanged. The demo payroll writer is also checked to produce
 * a table readPayroll accepts, and to keep an existing tcecv.ini.
 */
#include "Education9Fixture.h"
#include "annexes/education/Ensino9Digitacao.h"
#include "annexes/education/Ensino9a.h"
#include "app/shell/ErrorHandler.h"
#include "platform/dataset/DatasetTableModel.h"
#include "platform/paradox/ParadoxWriter.h"
#include "annexes/education/PayrollImport.h"
#include "db/demo/PayrollTable.h"
#include <QDir>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QFile>

using namespace tcecv;
using namespace Qt::StringLiterals;
using annexes::Ensino9Digitacao;
using annexes::Ensino9Variant;
using annexes::TFrmEnsino9a;
using paradox::ParadoxField;
using tcecv::testing::Education9Test;

namespace {

// A file that cannot be opened reads as empty bytes, so the comparisons stay defined.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// C_ANEXO9 as the payroll writes it, values as text; or with numeric columns.
QString writePayroll(const QString &dir, bool numeric, const char *badValue = nullptr)
{
    const QString path = dir + u"C_ANEXO9.DB"_s;
    // The text layout stores amounts the way the payroll writes them, such as "12.345,67"; the
    // numeric layout stores the same values as numbers, so both must import alike.
    std::vector<ParadoxField> fields{ParadoxField::alpha(u"MESANO"_s, 7), ParadoxField::alpha(u"DESCCARGO"_s, 80),
                                     numeric ? ParadoxField::longInt(u"QTDFUNC"_s) : ParadoxField::alpha(u"QTDFUNC"_s, 6),
                                     numeric ? ParadoxField::number(u"VALORMES"_s) : ParadoxField::alpha(u"VALORMES"_s, 15)};
    auto row = [&](const char *mesAno, const QString &cargo, int qtd, const char *text, double value) {
        return std::vector<QVariant>{QString::fromLatin1(mesAno), cargo,
                                     numeric ? QVariant(qtd) : QVariant(QString::number(qtd)),
                                     numeric ? QVariant(value) : QVariant(QString::fromUtf8(text))};
    };
    // Four rows are March 2004; the April row and the March 2003 row must be skipped by the
    // month/year match. The last name is 19 + 70 = 89 characters, longer than the 80-wide
    // DESCCARGO column.
    std::vector<std::vector<QVariant>> rows{
        row("03/2004", u"DIRETOR"_s, 2, "5.000,00", 5000.0),
        row("03/2004", u"PROFESSOR I"_s, 10, "12.345,67", 12345.67),
        row("04/2004", u"PROFESSOR I"_s, 9, "1,00", 1.0),
        row("03/2003", u"ANTIGO"_s, 1, "1,00", 1.0),
        row("03/2004", u"ORIENTADORA PEDAGÓGICA"_s, 1, "2.100,00", 2100.0),
        row("03/2004", u"AUXILIAR DE ENSINO "_s + QString(70, u'X'), 3, badValue ? badValue : "1.500,50", 1500.5),
    };
    paradox::writeParadoxTable(path, fields, rows);
    return path;
}

} // namespace

// Positions of the month in descending name order after the heading, which keeps its place with
// 0; a second import replaces the first; groups 2 and 3 and the other months stay.
TEST_F(Education9Test, ImportReplacesTheMonthsPositions)
{
    for (bool numeric : {false, true}) {
        SCOPED_TRACE(numeric ? "numeric columns" : "text columns");
        // The working file is removed so each column layout starts from a fresh calculation.
        QFile::remove(file(Ensino9Variant::a()).path());
        dialogs.clear();
        TFrmEnsino9a annex(context());
        // April is calculated before March so the file holds another month whose rows the import
        // must leave alone.
        annex.Tag = 4;
        annex.SpeedButton1Click();
        annex.Tag = 3;
        annex.SpeedButton1Click();
        const QStringList group3 = monthRows(Ensino9Variant::a(), 3).filter(QRegularExpression(u"^3\\|"_s));
        const QStringList april = monthRows(Ensino9Variant::a(), 4);
        const QString table = writePayroll(dataDirectory(), numeric);

        Ensino9Digitacao entry(file(Ensino9Variant::a()), Ensino9Variant::a(), 3, u"2004"_s);
        QString started;
        // The hook's directory must reach OPEN as the starting folder, which is checked through
        // `started`.
        entry.importDirectory = [] { return u"/dados/contas/"_s; };
        entry.OPEN = [&](const QString &dir) {
            started = dir;
            return table;
        };
        entry.FormShow();
        // Two imports, each answered Yes, give four dialogs: a question and a success message per
        // round. The second import must replace the first, not add to it.
        for (int round = 0; round < 2; ++round) {
            dialogs.enqueue(app::Dialogs::Answer::Yes);
            entry.BitBtn2Click();
        }
        EXPECT_EQ(started, u"/dados/contas/"_s);
        ASSERT_EQ(dialogs.shown().size(), 4);
        EXPECT_EQ(dialogs.shown()[0].text, u"Deseja importar os cargos do arquivo gerado pela folha de pagamento?"_s);
        EXPECT_EQ(dialogs.shown()[1].text, u"Importação efetuada com sucesso!3"_s);
        // The imported name is expected cut to 70 characters.
        const QString longName = (u"AUXILIAR DE ENSINO "_s + QString(70, u'X')).left(70);
        const QStringList group1 = monthRows(Ensino9Variant::a(), 3).filter(QRegularExpression(u"^1\\|"_s));
        // Year to date and percentages wait for the next Exibir.
        EXPECT_EQ(group1, (QStringList{u"1|1|3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS||0,00|1.000,00|100,00"_s,
                                       u"1|3|PROFESSOR I|10|12.345,67||"_s,
                                       u"1|4|ORIENTADORA PEDAGÓGICA|1|2.100,00||"_s,
                                       u"1|5|DIRETOR|2|5.000,00||"_s,
                                       u"1|6|"_s + longName + u"|3|1.500,50||"_s}));
        EXPECT_EQ(monthRows(Ensino9Variant::a(), 3).filter(QRegularExpression(u"^3\\|"_s)), group3);
        EXPECT_EQ(monthRows(Ensino9Variant::a(), 4), april);
        // The grid lists the 5 group-1 rows, 3 further rows and group 3's rows.
        EXPECT_EQ(entry.gridModel()->rowCount(), 5 + 3 + group3.size());

        // The next Exibir sums them.
        annex.SpeedButton1Click();
        // C = 12345.67 + 2100 + 5000 + 1500.50 = 20946.17. The heading's month value was cleared
        // to zero, so only the positions add up.
        EXPECT_EQ(annex.ensino9().totals().c.toString(), u"20946.17"_s);
    }
}

TEST_F(Education9Test, ImportWithoutTheMonthOrWithABadNumberChangesNothing)
{
    TFrmEnsino9a annex(context());
    annex.Tag = 3;
    // Months 3 and 6 are both calculated, so the snapshot covers a file with existing rows for
    // each case's month.
    annex.SpeedButton1Click();
    annex.Tag = 6;
    annex.SpeedButton1Click();
    const QString path = file(Ensino9Variant::a()).path();
    const QByteArray before = bytesOf(path);

    struct Case {
        int month;
        const char *badValue;
        const char *message;
        bool notATable = false;
    };
    // Three failures: month 6 has no payroll rows, "12,3,4" cannot be parsed as a VALORMES amount,
    // and the third file is semicolon text rather than a Paradox table.
    for (const Case &c : {Case{6, nullptr, "Nenhum cargo foi encontrado para o mês! Verifique se o arquivo da folha foi "
                                           "gerado para esse mês!6"},
                          Case{3, "12,3,4", "VALORMES"},
                          Case{3, nullptr, "Não foi possível abrir a tabela Paradox", true}}) {
        dialogs.clear();
        QString table = writePayroll(dataDirectory(), false, c.badValue);
        if (c.notATable) {
            QFile f(table);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("MESANO;DESCCARGO;QTDFUNC;VALORMES\n03/2004;PROFESSOR;1;10,00\n");
        }
        Ensino9Digitacao entry(file(Ensino9Variant::a()), Ensino9Variant::a(), c.month, u"2004"_s);
        entry.OPEN = [&](const QString &) { return table; };
        entry.FormShow();
        const int rows = entry.gridModel()->rowCount();
        dialogs.enqueue(app::Dialogs::Answer::Yes);
        // The exception is routed through ErrorHandler, so its message is recorded as the second
        // dialog, after the Yes question.
        try {
            entry.BitBtn2Click();
        } catch (const std::exception &e) {
            app::ErrorHandler::handle(e);
        }
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_TRUE(dialogs.shown()[1].text.contains(QString::fromUtf8(c.message))) << dialogs.shown()[1].text.toStdString();
        // The working file and the grid must match their state before the attempt.
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(entry.gridModel()->rowCount(), rows);
    }
}

// The demo's payroll table is one the import reads: March and December, in descending order;
// a tcecv.ini of the user's own is left as it is.
TEST(DemoPayroll, TheDemoTableImportsAndKeepsTheUsersSettings)
{
    QTemporaryDir dir;
    QFile ini(QDir(dir.path()).filePath(u"tcecv.ini"_s));
    // The writer also creates tcecv.ini with an ALIAS entry CONTAS pointing at the CONTAS
    // subfolder, and the table is written there.
    demo::writeDemoPayroll(dir.path(), 2004, 2);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().trimmed(), (u"[ALIAS]\nCONTAS="_s + QDir(dir.path()).absoluteFilePath(u"CONTAS"_s) + u"/"_s).toUtf8());
    ini.close();
    const QString table = QDir(dir.path()).filePath(u"CONTAS/C_ANEXO9.DB"_s);
    // March and December each yield six positions in descending name order; the first is 4700 in
    // March and 9400 in December.
    for (int month : {3, 12}) {
        const auto positions = annexes::readPayroll(table, month, u"2004"_s);
        ASSERT_EQ(positions.size(), 6u);
        EXPECT_EQ(positions.front().cargo, u"SUPERVISOR EDUCACIONAL"_s);
        EXPECT_EQ(positions.back().cargo, u"DIRETOR DE ESCOLA"_s);
        EXPECT_EQ(positions.front().quantidade, 2);
        EXPECT_EQ(positions.front().valor.toString(), month == 3 ? u"4700"_s : u"9400"_s);
    }
    // A month without rows in the table gives an empty list.
    EXPECT_TRUE(annexes::readPayroll(table, 4, u"2004"_s).empty());

    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The ini is replaced with the user's own content, which a second demo write must keep byte
    // for byte.
    ini.write("[CONEXAO]\nCharset=WIN1252\n");
    ini.close();
    demo::writeDemoPayroll(dir.path(), 2004, 2);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[CONEXAO]\nCharset=WIN1252\n"));
}
