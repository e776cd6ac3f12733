#include "Education9Fixture.h"
#include "annexes/education/Ensino9B.h"
#include "annexes/education/Ensino9a.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

using namespace tcecv;
using annexes::Ensino9Variant;
using annexes::TFrmEnsino9a;
using annexes::TFrmEnsino9B;
using tcecv::testing::Education9Test;

namespace {

template <class Form>
std::unique_ptr<Form> show(const frame::AnnexContext &context, int month)
{
    auto form = std::make_unique<Form>(context);
    form->Tag = month;
    form->SpeedButton1Click();
    return form;
}

QString valueOf(const QStringList &rows, const QString &nome, int column = 4)
{
    for (const QString &r : rows) {
        const QStringList f = r.split(u'|');
        if (f[2] == nome)
            return f[column];
    }
    return QStringLiteral("(sem linha)");
}

QStringList relations(frame::AnnexForm &form)
{
    QStringList out;
    for (const char *l : {"CA", "EA", "GA", "DB", "FB", "HB"})
        out << form.relatorio.component(QString::fromLatin1(l))->caption;
    return out;
}

} // namespace

// The month's lines and totalisation as each variant values them, worked out by hand from the
// fixture: fixed lines by their conditions, one line per 'FO' item outside the fixed elements
// (also when it spent nothing in the month), the reserve flag only in 09(a).
TEST_F(Education9Test, MarchLinesTotalsAndRelationsOfEachVariant)
{
    struct Case {
        const Ensino9Variant *variant;
        bool reserve;
        const char *line1, *line17, *line26, *equipment, *unit;
        QStringList totals;
        QStringList relations;
    };
    const Case cases[] = {
        {&Ensino9Variant::a(), true, "1.000,00", "1.200,00", "300,00", "1.200,00", "50,00",
         {"10.100,00", "15.100,00", "1.000,00", "1.000,00", "0,00", "0,00", "2.750,00", "2.750,00"},
         {"C/A = 9,90", "E/A = 0,00", "G/A = 27,23", "D/B = 6,62", "F/B = 0,00", "H/B = 18,21"}},
        {&Ensino9Variant::a(), false, "1.000,00", "200,00", "300,00", "200,00", "50,00",
         {"10.100,00", "15.100,00", "1.000,00", "1.000,00", "0,00", "0,00", "750,00", "750,00"},
         {"C/A = 9,90", "E/A = 0,00", "G/A = 7,43", "D/B = 6,62", "F/B = 0,00", "H/B = 4,97"}},
        {&Ensino9Variant::b(), false, "800,00", "150,00", "0,00", "150,00", "0,00",
         {"10.100,00", "15.100,00", "800,00", "800,00", "0,00", "0,00", "300,00", "300,00"},
         {"C/A = 7,92", "E/A = 0,00", "G/A = 2,97", "D/B = 5,30", "F/B = 0,00", "H/B = 1,99"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant->fileName.toStdString() + (c.reserve ? " with reserve" : " without reserve"));
        QFile::remove(file(*c.variant).path());
        std::unique_ptr<frame::AnnexForm> form;
        if (c.variant->committed)
            form = show<TFrmEnsino9a>(context(c.reserve), 3);
        else
            form = show<TFrmEnsino9B>(context(c.reserve), 3);
        EXPECT_TRUE(asked.isEmpty()); // a month without lines is calculated without asking

        const QStringList rows = monthRows(*c.variant, 3);
        ASSERT_EQ(rows.size(), 30);
        EXPECT_EQ(rows[0], u"1|1|3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS||%1|%1|100,00"_s.arg(QString::fromLatin1(c.line1)));
        EXPECT_EQ(valueOf(rows, u"d)UNIDADES DE EQUIP. ADQUIRIDOS"_s), QString::fromLatin1(c.line17));
        EXPECT_EQ(valueOf(rows, u"n)MÓDULO DE MAT. DID./ESC. ADQUIRIDO/DISTR"_s), QString::fromLatin1(c.line26));
        EXPECT_EQ(valueOf(rows, u"b)DOCENTES LEIGOS"_s), u"0,00"_s);
        // Per-item lines after the fixed ones, by item and element: the extra-budget item by its unit.
        EXPECT_EQ(rows[27], u"3|28|  EQUIPAMENTOS E MATERIAL PERMANENTE||%1|%1|%2"_s.arg(
                                QString::fromLatin1(c.equipment), c.equipment == QLatin1String("0,00") ? u"0,00"_s : u"100,00"_s));
        EXPECT_EQ(rows[28].section(u'|', 1, 2), u"29|  FUNDO DO ENSINO FUNDAMENTAL"_s);
        EXPECT_EQ(valueOf(rows, u"  FUNDO DO ENSINO FUNDAMENTAL"_s), QString::fromLatin1(c.unit));
        EXPECT_EQ(rows[29], u"3|30|  MATERIAL D'ÁGUA||0,00|0,00|0,00"_s);

        QStringList totals;
        for (const QString &r : monthRows(*c.variant, 3, true))
            totals << r.section(u'|', 5, 5);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(relations(*form), c.relations);
    }
}

// Year to date over the months present, lines matched by their text (an apostrophe included);
// a month recalculated keeps the values typed in the other months.
TEST_F(Education9Test, YearToDateAndRecalculationKeepOtherMonthsTypedValues)
{
    show<TFrmEnsino9a>(context(), 3);
    show<TFrmEnsino9a>(context(), 5);
    QStringList may = monthRows(Ensino9Variant::a(), 5);
    // April was never calculated: only March and May add up.
    EXPECT_EQ(valueOf(may, u"3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS"_s, 5), u"1.000,00"_s);
    EXPECT_EQ(valueOf(may, u"3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS"_s, 6), u"0,00"_s);
    EXPECT_EQ(valueOf(may, u"  MATERIAL D'ÁGUA"_s, 4), u"70,00"_s);
    EXPECT_EQ(valueOf(may, u"  MATERIAL D'ÁGUA"_s, 6), u"100,00"_s);

    typeValue(Ensino9Variant::a(), 5, u"b)DOCENTES LEIGOS"_s, "40,00");
    typeValue(Ensino9Variant::a(), 3, u"b)DOCENTES LEIGOS"_s, "60,00");
    show<TFrmEnsino9a>(context(), 5); // Exibir: the typed values count, the month is not recalculated
    may = monthRows(Ensino9Variant::a(), 5);
    EXPECT_EQ(valueOf(may, u"b)DOCENTES LEIGOS"_s, 4), u"40,00"_s);
    EXPECT_EQ(valueOf(may, u"b)DOCENTES LEIGOS"_s, 5), u"100,00"_s);
    EXPECT_EQ(valueOf(may, u"b)DOCENTES LEIGOS"_s, 6), u"40,00"_s);
    EXPECT_EQ(monthRows(Ensino9Variant::a(), 5, true)[3].section(u'|', 5, 5), u"1.100,00"_s); // D: 1.000 + 60 + 40

    // March recalculated after the question: its typed value goes, May's stays.
    TFrmEnsino9a form(context());
    form.Tag = 3;
    answers << true;
    form.btncalcularClick();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], u"Os dados digitados manualmente desse mês serão perdidos!|Deseja realmente recalcular o mês 3"_s);
    EXPECT_EQ(valueOf(monthRows(Ensino9Variant::a(), 3), u"b)DOCENTES LEIGOS"_s), u"0,00"_s);
    EXPECT_EQ(valueOf(monthRows(Ensino9Variant::a(), 5), u"b)DOCENTES LEIGOS"_s), u"40,00"_s);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

TEST_F(Education9Test, RecalcularAnsweredNoLeavesTheFileUntouched)
{
    show<TFrmEnsino9a>(context(), 3);
    typeValue(Ensino9Variant::a(), 3, u"c)DIRETORES DE ESCOLA"_s, "12,34");
    QFile f(file(Ensino9Variant::a()).path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    TFrmEnsino9a form(context());
    form.Tag = 3;
    answers << false;
    form.btncalcularClick();
    EXPECT_EQ(asked.size(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// January has no FUNDEF revenue: every relation keeps its design caption; April has none in the
// month but some in the year, so only the relations over A do.
TEST_F(Education9Test, MonthWithoutRevenueKeepsTheDesignCaptions)
{
    auto form = show<TFrmEnsino9a>(context(), 1);
    EXPECT_EQ(relations(*form), (QStringList{"C/a =", "E/a =", "g/a =", "D/b =", "f/b =", "h/b ="}));
    form = show<TFrmEnsino9a>(context(), 4);
    EXPECT_EQ(relations(*form), (QStringList{"C/a =", "E/a =", "g/a =", "D/B = 3,31", "F/B = 0,00", "H/B = 0,00"}));
}

TEST_F(Education9Test, PdfOfEachVariant)
{
    struct Case {
        bool committed;
        const char *label, *heading, *total;
    };
    for (const Case &c : {Case{true, "ANEXO IX.A", "EMPENHADAS COM RECURSOS DO FUNDEF", "3.750,00"},
                          Case{false, "ANEXO IX.B", "PAGAS COM RECURSOS DO FUNDEF", "1.100,00"}}) {
        const QString text = tcecv::testing::annexPdfText(context(), 3, [&](const frame::AnnexContext &ctx) {
            return c.committed ? std::unique_ptr<frame::AnnexForm>(new TFrmEnsino9a(ctx))
                               : std::unique_ptr<frame::AnnexForm>(new TFrmEnsino9B(ctx));
        });
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.label))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"DEMONSTRATIVO DE RESULTADOS FÍSICOS-FINANCEIROS GERAIS"_s));
        EXPECT_TRUE(text.contains(u"Março/2004"_s));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heading)));
        EXPECT_TRUE(text.contains(QRegularExpression(u"TOTAL\\s+%1"_s.arg(QRegularExpression::escape(QString::fromLatin1(c.total))))))
            << text.toStdString();
    }
}
