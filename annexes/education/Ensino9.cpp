/*
 * Builds older education annex IX in two variants, committed (IX.A) and paid (IX.B), from a
 * working file of per-month lines kept in the data directory. compute() creates the file if
 * needed. It rebuilds the month's lines through recalcular() when asked or when the month has
 * none. Then RECALCULA_ACUMULADO() fills year-to-date values, percentages and the group-4 revenue
 * and expense totals. Finally the month's rows are loaded into QREMPENHOS (groups 1 to 3) and
 * QTOTAL (group 4). Both steps share a static line counter per variant, so total rows are numbered
 * after the expense lines. Month sums run through prepared queries cached by statement text.
 */
#include "Ensino9.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/ReadOnlySums.h"
#include "annex_frame/ReserveFragment.h"
#include "platform/dataset/DatasetError.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Money.h"
#include <array>

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;

namespace {

// Name of the pipeline over QTOTAL; the sub-report and its data texts in layout() refer to the
// same name.
const QString kTotalPipeline = QStringLiteral("ppQTOTAL");
// Used as the group's name and as the reset group of the subtotals, so SUBMES and SUBANO start
// again at each GRUPO.
const QString kGroup = QStringLiteral("ppGroupGrupo");

// Elements that have a fixed line of their own; their items get no per-item line.
const QString kFixedElements =
    QStringLiteral("NOT (DESPES.CATEC LIKE '3.1.90.11%' OR  DESPES.CATEC like '4._.__.51.10' OR  DESPES.CATEC like "
                   "'4._.__.51.11' OR  DESPES.CATEC like '4._.__.51.12' OR  DESPES.CATEC LIKE '3.3.90.16%' OR  "
                   "DESPES.CATEC like '3.3.90.18%' OR  DESPES.CATEC LIKE '3.3.90.32%' )");

// A fixed line: its group (1 teachers' pay, 2 lay-teacher training, 3 other actions, as
// RECALCULA_ACUMULADO() pairs them with C/D, E/F and G/H), its printed name and the condition
// summed for its month. An empty condition gives an empty value.
struct FixedLine {
    int grupo;
    const char *nome;
    const char *condition;
};

// In print order. recalcular() numbers these 1 to 27 before the per-item lines, and
// progress().start counts them. Of the three headings only 3.1 has a condition, and several
// lettered lines have none, so they print an empty month value.
const std::array<FixedLine, 27> kFixedLines{{
    {1, "3.1 PROFISSIONAIS DO MAGIST. ENS. FUND. PAGOS", " DESDIS.TIPO='FM' "},
    {1, "a)DOCENTES HABILITADOS", ""},
    {1, "b)DOCENTES LEIGOS", ""},
    {1, "c)DIRETORES DE ESCOLA", ""},
    {1, "d)ADMINISTRADORES ESCOLARES", ""},
    {1, "e)TÉCNICOS EM PLANEJ. ESCOLAR", ""},
    {1, "f)INSPETORES DE ENSINO", ""},
    {1, "g)SUPERVISORES EDUCACIONAIS", ""},
    {1, "h)ORIENTADORES EDUCACIONAIS", ""},
    {2, "3.2 CAPACIT. DE PROFESSORES LEIGOS", ""},
    {2, "a)NÍVEL MÉDIO(MAGISTÉRIO)", ""},
    {2, "b)NÍVEL SUPERIOR", ""},
    {3, "3.3 OUTRAS DESP. COM MANUT. DES. ENS. FUND.", ""},
    {3, "a)ESCOLAS CONSTRUÍDAS/CONCLUÍDAS", " DESPES.CATEC like '4._.__.51.10' AND DESDIS.TIPO='FO' "},
    {3, "b)ESCOLAS AMPLIADAS", " DESPES.CATEC like '4._.__.51.11' AND DESDIS.TIPO='FO' "},
    {3, "c)ESCOLAS REFORMADAS", " DESPES.CATEC like '4._.__.51.12' AND DESDIS.TIPO='FO' "},
    {3, "d)UNIDADES DE EQUIP. ADQUIRIDOS", " DESPES.CATEC LIKE '4._.__.52%' AND DESDIS.TIPO='FO' "},
    {3, "e)PROFIS. DO ENS. FUND. CAPACITADOS", ""},
    {3, "f)PESSOAS TEC/ADM DO ENS. FUND. CAPACITADOS", " DESPES.CATEC LIKE '3.1.90.11%' AND DESDIS.TIPO='FO' "},
    {3, "g)VEÍCULOS DE USO ESCOLAR ADQUIRIDOS", ""},
    {3, "h)VEÍCULOS DE USO ESCOLAR MANTIDOS", ""},
    {3, "i)SERVIÇOS DE CONSERVAÇÃO E LIMPEZA", ""},
    {3, "j)SERVIÇOS DE SEGURANÇA/VIGILÂNCIA", ""},
    {3, "l)ESTUDOS OU PESQUISAS REALIZADAS", " DESPES.CATEC LIKE '3.3.90.16%' AND DESDIS.TIPO='FO' "},
    {3, "m)BOLSAS DE ESTUDO A ALUNOS", "DESPES.CATEC LIKE '3.3.90.18%' AND DESDIS.TIPO='FO' "},
    {3, "n)MÓDULO DE MAT. DID./ESC. ADQUIRIDO/DISTR", " DESPES.CATEC LIKE '3.3.90.32%' AND DESDIS.TIPO='FO' "},
    {3, "o)OUTRAS", ""},
}};

// The relation labels with their design captions: a divisor of 0 leaves the design caption.
struct Relation {
    // label is the report component's name, design its caption while the divisor is 0, and prefix
    // the text put before the computed percentage.
    const char *label, *design, *prefix;
};
// Order matters. The first three are month relations divided by revenue A and the last three year
// relations divided by B, matching the quotient array in RECALCULA_ACUMULADO() and the two rows of
// three in the layout.
const std::array<Relation, 6> kRelations{{{"CA", "C/a =", "C/A = "},
                                          {"EA", "E/a =", "E/A = "},
                                          {"GA", "g/a =", "G/A = "},
                                          {"DB", "D/b =", "D/B = "},
                                          {"FB", "f/b =", "F/B = "},
                                          {"HB", "h/b =", "H/B = "}}};

// Divides the scaled values as doubles, so the scale cancels: part 250.00 of whole 1000.00 gives
// 25. A whole of 0 returns a default Currency instead of dividing.
Currency percentOf(Currency part, Currency whole)
{
    if (whole.scaled() == 0)
        return {};
    return Currency::fromDouble(double(part.scaled()) / double(whole.scaled()) * 100.0);
}

// Fields and index come before the filter, and all of it before loading, because compute() closes
// the dataset and gives it a new month filter each time.
void setIndexAndFilter(ClientDataset &ds, const QString &filter)
{
    Cvx9File::defineFields(ds);
    Cvx9File::setIndex(ds);
    ds.setFilter(filter);
    ds.setFiltered(true);
}

} // namespace

// Committed variant: its '5.1 EMPENHADO' sub-heading gives the value heading three rows in
// layout().
const Ensino9Variant &Ensino9Variant::a()
{
    static const Ensino9Variant v{true,
                                  QStringLiteral("TCECV - ENSINO ANEXO 09.A (DESPESA EMPENHADA)"),
                                  QStringLiteral("CVX9.XML"),
                                  QStringLiteral("ANEXO IX.A"),
                                  QStringLiteral("5 . VALOR - R$ 1,00"),
                                  QStringLiteral("5.1    EMPENHADO"),
                                  QStringLiteral("    EMPENHADAS COM RECURSOS DO FUNDEF"),
                                  QStringLiteral("Digitação Manual - ANEXO 09.A (DESPESA EMPENHADA)"),
                                  QStringLiteral("EMPMES"),
                                  QStringLiteral("frmEnsino9aDigitacao")};
    return v;
}

// Paid variant: the empty sub-heading leaves the value heading with two rows.
const Ensino9Variant &Ensino9Variant::b()
{
    static const Ensino9Variant v{false,
                                  QStringLiteral("TCECV - ENSINO ANEXO 09.B (DESPESA PAGA)"),
                                  QStringLiteral("CVX9B.XML"),
                                  QStringLiteral("ANEXO IX.B"),
                                  QStringLiteral("5 . DESPESA PAGA - R$ 1,00"),
                                  {},
                                  QStringLiteral("    PAGAS COM RECURSOS DO FUNDEF"),
                                  QStringLiteral("Digitação Manual - ANEXO 09.B (DESPESA PAGA)"),
                                  QStringLiteral("PAGOMES"),
                                  QStringLiteral("frmEnsino9bDigitacao")};
    return v;
}

// The layout is built from the variant and handed to the Annex base. The two hooks compute the
// percentage of the subtotal and total lines from the report's running sums at print time, since a
// sum of the rows' PERCE would not equal the ratio of the sums.
Ensino9::Ensino9(const AnnexContext &context, const Ensino9Variant &variant)
    : Annex(context, {.caption = variant.caption}, layout(variant)), QTOTAL(QStringLiteral("QTOTAL")),
      m_variant(variant), m_totalPipeline(kTotalPipeline, QTOTAL)
{
    relatorio.addPipeline(&m_totalPipeline);
    relatorio.hooks().onPrint(QStringLiteral("ppLabel18"), [this](rp::HookContext &ctx, rp::Component &label) {
        percentPrint(ctx, label, QStringLiteral("SUBMES"), QStringLiteral("SUBANO"));
    });
    relatorio.hooks().onPrint(QStringLiteral("ppLabel20"), [this](rp::HookContext &ctx, rp::Component &label) {
        percentPrint(ctx, label, QStringLiteral("TOTMES"), QStringLiteral("TOTANO"));
    });
}

Ensino9::~Ensino9() = default;

// Two static counters, chosen by the committed flag. The value set by recalcular() is still there
// when RECALCULA_ACUMULADO() numbers the totals, even in a later compute without a rebuild.
int &Ensino9::lineCounter(const Ensino9Variant &variant)
{
    static int committed = 0, paid = 0;
    return variant.committed ? committed : paid;
}

// Throws a DatasetError naming the file when no data directory is set, so no path is built from an
// empty directory.
Cvx9File Ensino9::workingFile() const
{
    if (context().dataDirectory.isEmpty())
        throw tcecv::dataset::DatasetError::fileProblem(
            QStringLiteral("O diretório de dados do exercício não está configurado: o arquivo %1 não pode ser aberto.")
                .arg(m_variant.fileName));
    return Cvx9File(context().dataDirectory, m_variant.fileName);
}

// Reads mexer from the first row of cadcli, trimmed; an empty table gives an empty string.
QString Ensino9::fiscalYearText() const
{
    tcecv::db::Query q(connection());
    q.exec(QStringLiteral("select mexer from cadcli"));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

void Ensino9::compute()
{
    const Cvx9File file = workingFile();
    file.create();
    progress().stage(QStringLiteral("Lendo o arquivo de trabalho"));
    // Rebuilds only on request or when the month has no rows yet; otherwise the stored lines are
    // kept.
    if (m_recalculate || !file.monthHasRows(month()))
        recalcular();
    // Cleared so a later compute uses the stored lines unless a rebuild is requested again.
    m_recalculate = false;
    // Runs on every compute and after any rebuild, since it reads the month rows that recalcular()
    // writes and recomputes the revenue.
    RECALCULA_ACUMULADO();

    const QString mes = QString::number(month());
    // Closed before fields and filter are redefined. Groups 1 to 3 feed the detail; group 4 goes
    // to QTOTAL for the sub-report.
    QREMPENHOS.close();
    setIndexAndFilter(QREMPENHOS, QStringLiteral("GRUPO<4 AND MES=") + mes);
    file.load(QREMPENHOS);
    QTOTAL.close();
    setIndexAndFilter(QTOTAL, QStringLiteral("GRUPO=4 AND MES=") + mes);
    file.load(QTOTAL);
}

void Ensino9::finished() noexcept
{
    // Drops every cached prepared query so none outlives the run.
    m_sums.clear();
    QTOTAL.close();
}

// A blank condition returns a default Currency without any query. Otherwise the statement is
// cached under its full SQL text, so every per-item line, sharing one condition with :FICHA and
// :CATEC, reuses one prepared query and only rebinds.
Currency Ensino9::monthValue(const QString &condition, const QVariantMap &parameters)
{
    if (condition.trimmed().isEmpty())
        return {};
    // The month's days are bound, as are the item's keys of a per-item line.
    const QString sql = monthSumStatement(m_variant.committed, condition,
                                          reserveFragment(context().reserveEnters, ReserveForm::Unqualified));
    // operator[] inserts a null pointer for a new statement, which is then prepared once.
    std::shared_ptr<tcecv::db::Query> &q = m_sums[sql];
    if (!q) {
        q = std::make_shared<tcecv::db::Query>(connection());
        q->prepare(sql);
    }
    // Closed before rebinding and again after reading, so a cached query never holds an open
    // result between calls.
    q->close();
    q->bind(QStringLiteral("INICIO"), periodo().inicio);
    q->bind(QStringLiteral("FIM"), periodo().fim);
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        q->bind(it.key(), it.value());
    q->exec();
    const Currency value = sumValue(*q);
    q->close();
    return value;
}

// Appends one month line. The name is cut to 70 characters, and the sum goes to EMPMES in both
// variants. EMPANO starts empty until RECALCULA_ACUMULADO() fills it. Each call steps the progress
// once.
void Ensino9::INSERE(ClientDataset &target, int linha, int grupo, const QString &condition, const QString &nome,
                     const QVariantMap &parameters)
{
    progress().step();
    const Currency value = monthValue(condition, parameters);
    target.append();
    target.fieldByName(QStringLiteral("MES")).setAsInteger(month());
    target.fieldByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
    target.fieldByName(QStringLiteral("LINHA")).setAsInteger(linha);
    target.fieldByName(QStringLiteral("NOME")).setAsString(nome.left(70));
    target.fieldByName(QStringLiteral("EMPMES")).setAsCurrency(value);
    target.fieldByName(QStringLiteral("EMPANO")).setAsCurrency(Currency());
    target.post();
}

// Rebuilds the month's lines in a temporary dataset, first the 27 fixed lines and then one group-3
// line per item and element outside the fixed elements. It then swaps them for the month's rows in
// the working file.
void Ensino9::recalcular()
{
    progress().stage(QStringLiteral("Calculando as linhas do mês"));
    int quantos = 0;
    {
        tcecv::db::Query q(connection());
        // Counts the distinct 'FO' elements outside the fixed elements to size the progress, plus
        // the 27 fixed lines.
        q.exec(QStringLiteral("SELECT COUNT(DISTINCT DESPES.CATEC) AS QUANTOS FROM DESPES  INNER JOIN DESDIS ON "
                              "DESDIS.FICHA=DESPES.FICHA WHERE  ")
               + kFixedElements + QStringLiteral(" AND DESDIS.TIPO='FO' "));
        if (q.next())
            quantos = q.value(0).toInt();
    }
    progress().start(quantos + 27);

    struct Item {
        QVariant ficha, catec;
        QString nome;
    };
    std::vector<Item> items;
    {
        // Ordered by item and element: the line numbers must not depend on how the engine
        // happens to return the union.
        tcecv::db::Query q(connection());
        q.exec(perItemStatement());
        while (q.next())
            items.push_back({q.value(0), q.value(1), q.value(2).toString().trimmed()});
    }

    ClientDataset lines(QStringLiteral("cdsLinhas"));
    Cvx9File::defineFields(lines);
    lines.createDataSet();
    int &counter = lineCounter(m_variant);
    // Numbering restarts at 1 on each rebuild; RECALCULA_ACUMULADO() continues from the value left
    // here.
    counter = 0;
    for (const FixedLine &line : kFixedLines) {
        ++counter;
        INSERE(lines, counter, line.grupo, QString::fromUtf8(line.condition), QString::fromUtf8(line.nome));
    }
    // One condition text for all items keeps monthValue() on a single cached statement. Two
    // leading spaces indent the item names in print.
    const QString perItem = QStringLiteral(" DESDIS.FICHA= :FICHA AND DESPES.CATEC = :CATEC ");
    for (const Item &item : items) {
        ++counter;
        INSERE(lines, counter, 3, perItem, QStringLiteral("  ") + item.nome,
               {{QStringLiteral("FICHA"), item.ficha}, {QStringLiteral("CATEC"), item.catec}});
    }
    // The month's sums are done, so the prepared queries are released.
    m_sums.clear();

    const QString mes = QString::number(month());
    // The month's old rows are deleted before the copy, so a rebuild leaves no duplicates. Fields
    // are copied by position, which works because both datasets get their fields from
    // Cvx9File::defineFields.
    workingFile().update([&](ClientDataset &file) {
        deleteRows(file, QStringLiteral("MES=") + mes);
        for (lines.first(); !lines.eof(); lines.next()) {
            file.append();
            for (int f = 0; f < lines.fieldCount(); ++f)
                file.field(f).setValue(lines.field(f).value());
            file.post();
        }
    });
}

// Sums revenue whose entry month passes monthTest, e.g. '=3' for March alone or '<=3' for January
// to March.
Currency Ensino9::revenue(const QString &monthTest) const
{
    tcecv::db::Query q(connection());
    q.exec(revenueStatement(monthTest));
    return sumValue(q);
}

QString Ensino9::perItemStatement()
{
    // Ordered by item and element: the line numbers must not depend on how the engine happens
    // to return the union.
    return QStringLiteral("SELECT DISTINCT DESPES.FICHA,DESPES.CATEC,TABCATEC.NOME,DESDIS.TIPO FROM DESPES "
                          "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                          "LEFT JOIN TABCATEC ON TABCATEC.CATEC=DESPES.CATEC WHERE ")
        + kFixedElements
        + QStringLiteral(" AND DESDIS.EXTRA='N' AND DESDIS.TIPO='FO' "
                         "UNION "
                         "SELECT DESPES.FICHA, DESPES.CATEC, TABUNIDADE.NOME, DESDIS.TIPO FROM DESPES "
                         "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                         "LEFT JOIN TABUNIDADE on TABUNIDADE.CODLO = DESDIS.CODLO WHERE ")
        + kFixedElements + QStringLiteral(" AND DESDIS.EXTRA = 'S' and DESDIS.TIPO = 'FO' ORDER BY 1, 2");
}

// Committed sums DESPES.VADEM by commitment date and appends the reserve fragment. Paid sums
// VIEWVAPAG.VAPAG by payment date, joining the commitment by PKEMP, without the reserve fragment.
QString Ensino9::monthSumStatement(bool committed, const QString &condition, const QString &reserve)
{
    if (committed)
        return QStringLiteral("SELECT SUM(DESPES.VADEM) AS EMPMES FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                              "WHERE ")
            + condition + QStringLiteral(" AND DESPES.DATAE>=:INICIO AND DESPES.DATAE<=:FIM ") + reserve;
    return QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGOMES FROM VIEWVAPAG INNER JOIN DESDIS ON "
                          "DESDIS.FICHA=VIEWVAPAG.FICHA INNER JOIN DESPES ON DESPES.PKEMP=VIEWVAPAG.PKEMP WHERE ")
        + condition + QStringLiteral(" AND VIEWVAPAG.DTPAG>=:INICIO AND VIEWVAPAG.DTPAG<=:FIM ");
}

// FUNDEF revenue: codes starting '1724', or '1325' of type 'FU'. monthTest must be a comparison
// plus a number, as it follows EXTRACT(MONTH ...) directly.
QString Ensino9::revenueStatement(const QString &monthTest)
{
    return QStringLiteral("SELECT SUM(RECEIT.VAREC) AS VALOR FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
                          "WHERE (RECDIS.CODRE LIKE '1724%' OR (RECDIS.CODRE LIKE '1325%' AND RECDIS.TIPO='FU')) AND "
                          "EXTRACT(MONTH FROM RECEIT.DTLAN)")
        + monthTest;
}

QString Ensino9::fixedElementsExcluded()
{
    return kFixedElements;
}

// Keeps each non-blank condition exactly as written, leading spaces included, in table order.
QStringList Ensino9::fixedConditions()
{
    QStringList out;
    for (const FixedLine &line : kFixedLines)
        if (!QString::fromUtf8(line.condition).trimmed().isEmpty())
            out << QString::fromUtf8(line.condition);
    return out;
}

// Fills year-to-date and percentage on the month's lines, writes the eight group-4 totals (A and B
// revenue, C to H expenses by group) and sets the relation captions.
void Ensino9::RECALCULA_ACUMULADO()
{
    progress().stage(QStringLiteral("Somando os valores até o mês"));
    const int m = month();
    const QString mes = QString::number(m);
    Totals t;
    t.a = revenue(QStringLiteral("=") + mes);
    t.b = revenue(QStringLiteral("<=") + mes);

    const QString f = QStringLiteral("MES");
    workingFile().update([&](ClientDataset &file) {
        // This month's old totals are removed first, so the pass below cannot count them and a
        // rerun does not duplicate them.
        deleteRows(file, QStringLiteral("GRUPO=4 AND MES=") + mes);
        // Lines are the same line across months when their texts are the same, compared as
        // they stand (an apostrophe in a name is just a character).
        QHash<QString, Currency> yearToDate;
        // First pass over months up to m. Each row's EMPMES adds to its name's year total. Groups
        // 1, 2 and 3 also feed D, F and H, and C, E and G when the row is of month m. Rows of
        // later months or with no month are skipped.
        for (file.first(); !file.eof(); file.next()) {
            const int rowMonth = file.fieldByName(f).asInteger();
            if (rowMonth > m || file.fieldByName(f).isNull())
                continue;
            const Currency value = file.fieldByName(QStringLiteral("EMPMES")).asCurrency();
            yearToDate[file.fieldByName(QStringLiteral("NOME")).asString()] += value;
            const int grupo = file.fieldByName(QStringLiteral("GRUPO")).asInteger();
            Currency *inMonth = grupo == 1 ? &t.c : grupo == 2 ? &t.e : grupo == 3 ? &t.g : nullptr;
            Currency *inYear = grupo == 1 ? &t.d : grupo == 2 ? &t.f : grupo == 3 ? &t.h : nullptr;
            if (!inYear)
                continue;
            *inYear += value;
            if (rowMonth == m)
                *inMonth += value;
        }
        // Second pass over month m. EMPANO gets the name's year total and PERCE the month's share
        // of it. E.g. 100.00 in month 1 and 50.00 in month 2 give, for m = 2, EMPANO 150.00 and
        // PERCE about 33.33.
        for (file.first(); !file.eof(); file.next()) {
            if (file.fieldByName(f).asInteger() != m || file.fieldByName(f).isNull())
                continue;
            const Currency ano = yearToDate.value(file.fieldByName(QStringLiteral("NOME")).asString());
            file.edit();
            file.fieldByName(QStringLiteral("EMPANO")).setAsCurrency(ano);
            file.fieldByName(QStringLiteral("PERCE"))
                .setAsCurrency(percentOf(file.fieldByName(QStringLiteral("EMPMES")).asCurrency(), ano));
            file.post();
        }
        // Appended after the second pass, so these rows get no PERCE. Each value goes to EMPANO,
        // the field the sub-report prints.
        const std::pair<const char *, Currency> rows[] = {
            {"A) TOTAL DA RECEITA DO FUNDEF NO MÊS", t.a},
            {"B) TOTAL DA RECEITA DO FUNDEF ACUMULADA NO ANO", t.b},
            {"C) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO MÊS", t.c},
            {"D) DESPESAS TOTAIS COM REMUNERAÇÃO DO MAGISTÉRIO NO ANO", t.d},
            {"E) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO MÊS", t.e},
            {"F) DESPESAS TOTAIS COM CAPAC.DE PROFESSORES LEIGOS NO ANO", t.f},
            {"G) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO MÊS ", t.g},
            {"H) DESPESAS TOTAIS COM OUTRAS AÇÕES DO ENS. FUND. NO ANO", t.h},
        };
        // Continues numbering after the last line recalcular() wrote for this variant.
        int &counter = lineCounter(m_variant);
        for (const auto &[nome, value] : rows) {
            progress().step();
            file.append();
            file.fieldByName(f).setAsInteger(m);
            file.fieldByName(QStringLiteral("GRUPO")).setAsInteger(4);
            file.fieldByName(QStringLiteral("LINHA")).setAsInteger(++counter);
            file.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(nome));
            file.fieldByName(QStringLiteral("EMPANO")).setAsCurrency(value);
            file.post();
        }
    });
    m_totals = t;

    // Quotients follow kRelations: C, E, G over month revenue A, then D, F, H over year revenue B.
    // A zero divisor restores the design caption, so no figure from an earlier run stays on the
    // label.
    const Currency quotients[] = {t.c, t.e, t.g, t.d, t.f, t.h};
    for (size_t i = 0; i < kRelations.size(); ++i) {
        const Relation &r = kRelations[i];
        const Currency divisor = i < 3 ? t.a : t.b;
        const QString label = QString::fromLatin1(r.label);
        if (divisor.scaled() == 0)
            relatorio.setCaption(label, QString::fromLatin1(r.design));
        else
            relatorio.setCaption(label, QString::fromLatin1(r.prefix)
                                            + rp::DisplayFormat::formatNumber(percentOf(quotients[i], divisor),
                                                                              QStringLiteral("#,0.00")));
    }
}

// Prints month over year from the report's running sums named by mes and ano. A zero year sum
// formats percentOf's default value.
void Ensino9::percentPrint(rp::HookContext &context, rp::Component &label, const QString &mes, const QString &ano)
{
    const Currency year = rp::moneyOf(context.sumValue(ano));
    const Currency inMonth = rp::moneyOf(context.sumValue(mes));
    label.caption = rp::DisplayFormat::formatNumber(percentOf(inMonth, year), QStringLiteral("#,0.00"));
}

// Builds the page from a grid of name, quantity, month, year and percent columns. It has a group
// per GRUPO closed by a subtotal, the overall total, and a sub-report over QTOTAL with the totals
// and six relation labels, then the closing block.
rp::ReportLayout Ensino9::layout(const Ensino9Variant &variant)
{
    rp::ReportLayout l = annexLayout(variant.committed ? QStringLiteral("TCE_CV_E9A") : QStringLiteral("TCE_CV_E9B"),
                                     rp::Orientation::Portrait, rp::NoDataBehaviour::BandsOnly);
    const double w = bodyWidth(l);
    Column nome = textColumn(QStringLiteral("ppDBText1"), 0);
    nome.field = QStringLiteral("NOME");
    nome.wrap = true;
    Column quant = amountColumn(QStringLiteral("ppDBText2"), 18);
    quant.field = QStringLiteral("QUANT");
    Column mes = amountColumn(QStringLiteral("ppDBText3"), 30);
    mes.field = QStringLiteral("EMPMES");
    Column ano = amountColumn(QStringLiteral("ppDBText4"), 30);
    ano.field = QStringLiteral("EMPANO");
    Column perce = amountColumn(QStringLiteral("ppDBText5"), 20);
    perce.field = QStringLiteral("PERCE");
    const ColumnTable grid(w, {nome, quant, mes, ano, perce});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, w,
                                       {.annexLabel = variant.annexLabel,
                                        .title = QStringLiteral("DEMONSTRATIVO DE RESULTADOS FÍSICOS-FINANCEIROS GERAIS"),
                                        .stateFirst = true});
    QList<HeadingCell> cells{{QStringLiteral("ppLabel1"), QStringLiteral("3.ESPECIFICAÇÃO"), 0, 1, 0, 0},
                             {QStringLiteral("ppLabel2"), QStringLiteral("4. QUANT."), 1, 2, 0, 0},
                             {QStringLiteral("ppLabel3"), variant.valueHeading, 2, 4, 0}};
    // With a sub-heading the heading takes three rows, otherwise two. The month, year and '(A/B)'
    // captions always sit on the last row, and the first two cells span every row.
    const bool sub = !variant.valueSubHeading.isEmpty();
    const int rows = sub ? 3 : 2;
    if (sub)
        cells.append({QStringLiteral("ppLabel4"), variant.valueSubHeading, 2, 4, 1});
    cells.append({QStringLiteral("ppLabel5"), QStringLiteral("NO MÊS (A)"), 2, 3, rows - 1});
    cells.append({QStringLiteral("ppLabel6"), QStringLiteral("ATÉ O MÊS (B)"), 3, 4, rows - 1});
    cells.append({QStringLiteral("ppLabel7"), QStringLiteral("6. %"), 4, 5, 0, rows - 1});
    cells.append({QStringLiteral("ppLabel8"), QStringLiteral("(A/B)"), 4, 5, rows - 1});
    cells[0].rows = cells[1].rows = rows;
    grid.addHeadings(header, top + 2, QList<double>(rows, 4.5), cells, {});
    l.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    grid.addDetail(detail);
    l.detail = detail;

    // One group per GRUPO, kept on one page, closed by its subtotal.
    rp::Group group;
    group.name = kGroup;
    group.breakField = QStringLiteral("GRUPO");
    group.keepTogether = true;
    group.header = mk::band(QStringLiteral("ppGroupHeaderBand1"), rp::BandKind::GroupHeader, 0);
    rp::Band groupFooter = mk::band(QStringLiteral("ppGroupFooterBand1"), rp::BandKind::GroupFooter, 0);
    grid.addTotals(groupFooter, {.captionName = QStringLiteral("ppLabelSubtotal"),
                                 .caption = QStringLiteral("SUBTOTAL "),
                                 .captionFrom = 0,
                                 .captionTo = 2,
                                 .cells = {{2, QStringLiteral("SUBMES")},
                                           {3, QStringLiteral("SUBANO")},
                                           {4, QStringLiteral("ppLabel18"), {}, TotalCell::Kind::Label}},
                                 .resetGroup = kGroup});
    group.footer = groupFooter;
    l.groups.push_back(group);

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    double y = grid.addTotals(summary, {.captionName = QStringLiteral("ppLabelTotal"),
                                        .caption = QStringLiteral("TOTAL "),
                                        .captionFrom = 0,
                                        .captionTo = 2,
                                        .cells = {{2, QStringLiteral("TOTMES")},
                                                  {3, QStringLiteral("TOTANO")},
                                                  {4, QStringLiteral("ppLabel20"), {}, TotalCell::Kind::Label}}});

    // The totalisation: revenue against the expense groups, and their relations.
    rp::ChildReport totals;
    totals.name = QStringLiteral("ppSubReport1");
    totals.pipeline = kTotalPipeline;
    const double valueW = 34, valueX = w - valueW;
    rp::Band title = mk::band(QStringLiteral("ppTitleBand1"), rp::BandKind::Title, 11);
    auto bold = [](rp::Component c) {
        c.font.bold = true;
        return c;
    };
    title.components.push_back(mk::hLine(QStringLiteral("ppLine21"), 0, 0, w));
    title.components.push_back(bold(mk::label(QStringLiteral("ppLabel21"), 1, 1, valueX - 2, 4.5,
                                              QStringLiteral("7. TOTALIZAÇÃO DAS RECEITAS EFETIVADAS E DAS DESPESAS"))));
    title.components.push_back(bold(mk::label(QStringLiteral("ppLabel22"), 1, 5.5, valueX - 2, 4.5, variant.totalsSecondLine)));
    title.components.push_back(bold(mk::label(QStringLiteral("ppLabel23"), valueX, 3, valueW - 1, 4.5,
                                              QStringLiteral("7.1 VALOR - R$"), rp::HAlign::Right)));
    title.components.push_back(mk::hLine(QStringLiteral("ppLine22"), 0, 10.8, w));
    for (auto [name, x] : {std::pair{"ppLine23", 0.0}, std::pair{"ppLine24", valueX}, std::pair{"ppLine25", w}})
        title.components.push_back(mk::vLine(QString::fromLatin1(name), x, 0, 11));
    totals.title = title;
    rp::Band totalDetail = mk::band(QStringLiteral("ppDetailBand2"), rp::BandKind::Detail, 4.5);
    totalDetail.components.push_back(
        mk::dataText(QStringLiteral("ppDBText21"), 1, 0.5, valueX - 2, 4, kTotalPipeline, QStringLiteral("NOME")));
    totalDetail.components.push_back(mk::dataText(QStringLiteral("ppDBText22"), valueX + 1, 0.5, valueW - 2, 4,
                                                  kTotalPipeline, QStringLiteral("EMPANO"), kAmountFormat,
                                                  rp::HAlign::Right));
    for (auto [name, x] : {std::pair{"ppLine26", 0.0}, std::pair{"ppLine27", valueX}, std::pair{"ppLine28", w}})
        totalDetail.components.push_back(mk::vLine(QString::fromLatin1(name), x, 0, 4.5));
    totals.detail = totalDetail;
    rp::Band totalSummary = mk::band(QStringLiteral("ppSummaryBand2"), rp::BandKind::Summary, 16);
    totalSummary.components.push_back(mk::hLine(QStringLiteral("ppLine29"), 0, 0, w));
    totalSummary.components.push_back(
        bold(mk::label(QStringLiteral("ppLabel24"), 1, 1, w - 2, 4.5, QStringLiteral("7.2 RELAÇÕES PERCENTUAIS"))));
    const double relW = (w - 2) / 3;
    // Six labels in two rows of three, named after kRelations so RECALCULA_ACUMULADO() can replace
    // their captions.
    for (size_t i = 0; i < kRelations.size(); ++i) {
        const Relation &r = kRelations[i];
        totalSummary.components.push_back(mk::label(QString::fromLatin1(r.label), 1 + relW * double(i % 3),
                                                    i < 3 ? 6 : 10.5, relW, 4.5, QString::fromLatin1(r.design)));
    }
    totalSummary.components.push_back(mk::hLine(QStringLiteral("ppLine30"), 0, 15.8, w));
    for (auto [name, x] : {std::pair{"ppLine31", 0.0}, std::pair{"ppLine32", w}})
        totalSummary.components.push_back(mk::vLine(QString::fromLatin1(name), x, 0, 16));
    totals.summary = totalSummary;
    // The sub-report starts 4 below the totals and is 10 high, and the closing block follows it.
    y += 4;
    rp::Component child = mk::subReport(QStringLiteral("ppSubReport1"), 0, y, w, 10, totals);
    summary.components.push_back(child);
    y += 10;
    addClosingBlock(summary, y, w, ClosingSpec{.observation = false});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    return l;
}

} // namespace tcecv::annexes
