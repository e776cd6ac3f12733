/*
 * Plans and writes one synthetic fiscal year of a municipality. build() first runs the plan steps
 * in a fixed order. They fill the in-memory model: budget items, commitments with their
 * sub-commitments, payment orders, revenue postings, cash events, and the opening and closing
 * balances of each bank account. The write steps then turn that model into table rows through
 * TableWriter and into balanced general-journal entries through Journal, ending with the year-end
 * closing. Indices into m_items, m_commitments and Catalog::bankAccounts() tie the model together.
 * Most random steps draw from their own fork of the seeded stream, and the hand-built case steps
 * draw none, so each keeps the others' numbers.
 */
#include "MunicipalityBuilder.h"
#include "Catalog.h"
#include "ContractControl.h"
#include "Journal.h"
#include "TableWriter.h"
#include "platform/db/Connection.h"
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace tcecv::demo {

namespace {

// Catalog and local tables hold UTF-8 literals, and each of them passes through here before it
// becomes a QString or a column value.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Zero-padded decimal: pad(7, 3) gives "007" and pad(45, 4) gives "0045"; a number wider than
// width is kept whole.
QString pad(qint64 n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// Formats cents in the style of the decree texts, grouping only the whole part. Tracing 12000000:
// whole is "120000", a dot goes in at index 3, and "00" follows the comma.
QString reais(qint64 cents)
{
    // "120.000,00" as the documents of the municipality write amounts.
    QString whole = QString::number(cents / 100);
    // Dots are inserted from the right in steps of three, so earlier insertions don't shift the
    // later positions: "1234567" takes a dot at 4 and then at 1, giving "1.234.567".
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    return whole + QLatin1Char(',') + pad(cents % 100, 2);
}

// Rounds to the nearest multiple of step, halves up, and never returns less than step.
// roundTo(1234567, 100000) is 1200000. roundTo(30000, 100000) would round to 0 and gives 100000
// instead, so a zero or tiny plan still gets a nonzero figure.
qint64 roundTo(qint64 cents, qint64 step)
{
    return std::max<qint64>(step, (cents + step / 2) / step * step);
}

// Expense budget per unit of scale, in cents.
constexpr qint64 kBudgetPerScale = 1500000000LL;
// Ordinary commitments per unit of scale, spread over the running-cost and investment items.
constexpr int kCommitmentsPerScale = 1400;

} // namespace

// One budget item (ficha) as writeItems writes it to DESDIS; most string fields carry that table's
// column names. Items are only appended, in planItems, and commitments, reserves and cases refer
// to them by index into m_items.
struct MunicipalityBuilder::Item {
    int ficha = 0;
    QString extra, area, balco, catec, cfpro, funcao, subfuncao, programa, projativ, poder, orgao, unidade, codlo,
        tipoorc, group, code;
    char kind = 'C';
    int weight = 0;
    qint64 dotac = 0;   ///< initial appropriation
    qint64 planned = 0; ///< what the year commits on it
    // Index into Catalog::bankAccounts() of the account that pays the item, found by accountFor().
    // The restos a pagar items keep 0, the treasury.
    int account = 0;
    // Earliest month in which planCommitments may date an ordinary commitment on this item. Only
    // the item created by decree moves it, to May.
    int firstMonth = 1;
    QString expenseAccount; ///< result account of the element
};

// A sub-commitment (DESSUB row): a liquidation and, when paid, its payment. An unpaid one has
// vapag 0 and an invalid paid date. ordpg stays 0 until planOrders or a case step puts the sub
// into an order.
struct MunicipalityBuilder::Sub {
    int numsub = 0;
    QDate liquidated;
    qint64 valiq = 0;
    qint64 vapag = 0;
    QDate paid;
    int ordpg = 0;
};

// A commitment (DESPES row). An annulment is a commitment of its own, with a negative vadem and
// parent set to the commitment it reduces; that parent's anula then holds the total annulled.
// pkemp and nempg are set by numberCommitments, or directly by the hand-built cases.
struct MunicipalityBuilder::Commitment {
    int item = 0;
    int parent = -1; ///< index of the commitment an annulment derives from
    int pkemp = 0;
    int nempg = 0;
    // Position in m_commitments at creation. numberCommitments uses it to order commitments that
    // share a date.
    int seq = 0;
    QString tpem, tipo, group, code, catec, catecAnt, cfproAnt, licit, numlic, contrato, incorpa, produ, proc;
    QDate date;
    qint64 vadem = 0;
    qint64 anula = 0;
    int codif = 0;
    // Index into Catalog::bankAccounts() of the account that pays this commitment; orders are
    // grouped by it.
    int account = 0;
    bool priorYear = false;
    QString rpAccount; ///< restos a pagar account the unpaid part goes to
    int problem = 0;   ///< 1 no apportionment, 2 apportionment short, 3 extra line left out
    std::vector<Sub> subs;
};

// A payment order: the (commitment, sub) pairs it pays, all on one bank account and one date, with
// total the sum of their vapag. The order with comp "N" and no payments is the cancelled one.
struct MunicipalityBuilder::Order {
    int ordpg = 0;
    QDate date;
    int account = 0;
    QString comp = QStringLiteral("S");
    int cheques = 1;
    qint64 total = 0;
    std::vector<std::pair<int, int>> payments; ///< (commitment, sub)
};

// One revenue collection on a bank account. A negative amount is the deduction that belongs to the
// posting before it.
struct MunicipalityBuilder::Posting {
    int item = 0; ///< index into Catalog::revenues()
    QDate date;
    qint64 amount = 0;
    int account = 0;
};

// A bank movement outside commitments and revenue postings. from and to are indices into
// Catalog::bankAccounts(). -1 on a side means no bank account on that side; settlements and
// classifications have -1 on both sides, and planOpeningBalances and writeBanks skip such sides.
struct MunicipalityBuilder::CashEvent {
    enum Kind { Transfer, Advance, Settlement, Unclassified, Classification, Retention };
    Kind kind = Transfer;
    QDate date;
    int from = -1; ///< bank account the money leaves
    int to = -1;   ///< bank account the money enters
    qint64 amount = 0;
    QString linkageGroup, linkageCode;
    QString counter; ///< ledger account on the other side, where it is not fixed
};

// The seed is mixed with the year, shifted into the upper 32 bits, and with the scale, so a
// different year or scale gives a different stream from the same seed.
MunicipalityBuilder::MunicipalityBuilder(int year, int scale, quint64 seed)
    : m_year(year), m_scale(std::max(1, scale)), m_random(seed ^ (quint64(year) << 32) ^ quint64(scale))
{
    // Forked from a copy, so that the other parts draw exactly what they drew before.
    m_contracts = std::make_unique<ContractControl>(m_year, m_scale, Random(m_random).fork(12));
}

MunicipalityBuilder::~MunicipalityBuilder() = default;

// ---------------------------------------------------------------------------------------
// Helpers

QDate MunicipalityBuilder::workday(QDate d) const
{
    // Dates of other years stay as they are: callers test them.
    if (d.year() != m_year)
        return d;
    // 1 January belongs to the opening entries only.
    if (d.month() == 1 && d.day() == 1)
        d = d.addDays(1);
    // Weekends move forward to Monday, or back to Friday at the end of the year.
    while (d.dayOfWeek() > 5 && d.addDays(1).year() == m_year)
        d = d.addDays(1);
    // Only weekends at the end of December get here. With 31 December on a Saturday, the forward
    // loop stops at once and this loop goes back to Friday the 30th. With 30 December on a
    // Saturday, the day first moves forward to Sunday the 31st and then back to Friday the 29th.
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

// Returns a workday of the given month of the working year, drawn between firstDay and lastDay
// after both are clamped to the month. The caller's stream advances by exactly one draw.
QDate MunicipalityBuilder::randomDay(Random &r, int month, int firstDay, int lastDay) const
{
    const QDate first(m_year, month, 1);
    // A lastDay of 31 also stands for the month's end: in April it becomes 30, in a 28-day
    // February 28.
    lastDay = std::min(lastDay, first.daysInMonth());
    // January starts on the 2nd at the earliest, since workday would move the 1st anyway. firstDay
    // is also pulled down to lastDay, so a window past the month's end collapses onto its last
    // day.
    firstDay = std::min(std::max(firstDay, month == 1 ? 2 : 1), lastDay);
    // workday moves a weekend forward, which near the month's end can leave the month: a Saturday
    // the 31st becomes the Monday after it.
    QDate d = workday(QDate(m_year, month, int(r.between(firstDay, lastDay))));
    if (d.month() != month) {
        // A weekend at the end of the month moves back into it.
        d = QDate(m_year, month, lastDay);
        while (d.dayOfWeek() > 5)
            d = d.addDays(-1);
    }
    return d;
}

// Finds the bank account of a linkage, preferring one whose type is not "CE". A "CE" account is
// taken only when the linkage has nothing else, and a linkage with no account at all is paid from
// index 0, the treasury. In each pass the first match in catalog order wins.
int MunicipalityBuilder::accountFor(const QString &group, const QString &code) const
{
    const auto &accounts = Catalog::bankAccounts();
    for (size_t i = 0; i < accounts.size(); ++i)
        if (group == s(accounts[i].group) && code == s(accounts[i].code) && s(accounts[i].type) != QLatin1String("CE"))
            return int(i);
    for (size_t i = 0; i < accounts.size(); ++i)
        if (group == s(accounts[i].group) && code == s(accounts[i].code))
            return int(i);
    return 0; // treasury
}

// Draws a random CNPJ (company) or CPF (person) and appends its two check digits, so the number
// passes the usual modulo-11 validation. Each call advances r by 12 or 9 draws.
QString MunicipalityBuilder::supplierDocument(Random &r, bool company)
{
    // CNPJ or CPF with valid check digits.
    std::vector<int> d;
    const int base = company ? 12 : 9;
    for (int i = 0; i < base; ++i)
        d.push_back(int(r.below(10)));
    if (company) {
        // Digits 9 to 12 of the CNPJ are forced to 0001, overwriting the draws made for them.
        d[8] = 0, d[9] = 0, d[10] = 0, d[11] = 1;
        for (int round = 0; round < 2; ++round) {
            const int n = int(d.size());
            int sum = 0;
            for (int i = 0; i < n; ++i) {
                // Weights run 2 to 9 from the right and then wrap. For the first check digit over
                // 12 digits they are 5,4,3,2,9,8,7,6,5,4,3,2; the second round covers 13 digits
                // and starts at 6.
                const int w = (n - 1 - i) % 8 + 2;
                sum += d[i] * w;
            }
            const int rest = sum % 11;
            // A remainder of 0 or 1 gives check digit 0, otherwise 11 minus the remainder: a sum
            // of 200 leaves 200 % 11 = 2, so the digit is 9.
            d.push_back(rest < 2 ? 0 : 11 - rest);
        }
        QString t;
        for (int x : d)
            t += QChar(u'0' + x);
        // The 14 digits are formatted as 00.000.000/0000-00.
        return t.left(2) + '.' + t.mid(2, 3) + '.' + t.mid(5, 3) + '/' + t.mid(8, 4) + '-' + t.mid(12, 2);
    }
    for (int round = 0; round < 2; ++round) {
        const int n = int(d.size());
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i] * (n + 1 - i);
        // CPF weights go from n+1 down to 2: 10..2 for the first digit, 11..2 for the second. (sum
        // × 10) mod 11 equals 11 minus the remainder, except that remainder 0 gives 0 and
        // remainder 1 gives 10, which becomes 0.
        const int rest = (sum * 10) % 11;
        d.push_back(rest == 10 ? 0 : rest);
    }
    QString t;
    for (int x : d)
        t += QChar(u'0' + x);
    // The 11 digits are formatted as 000.000.000-00.
    return t.left(3) + '.' + t.mid(3, 3) + '.' + t.mid(6, 3) + '-' + t.mid(9, 2);
}

void MunicipalityBuilder::reportProgress()
{
    if (!m_progress)
        return;
    const qint64 done = m_writer ? m_writer->totalRows() : 0;
    // Rows written so far are mapped onto 5..99 against the estimate made in build(): with 100000
    // expected and 50000 written the report is 5 + 47 = 52. The cap leaves 100 for the end of
    // build(), and a load larger than expected stays at 99.
    const int percent = int(std::min<qint64>(99, 5 + done * 94 / std::max<qint64>(1, m_expectedRows)));
    // Only changes are reported, so the callback fires at most once per percentage point from
    // here.
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        m_progress(percent);
    }
}

// ---------------------------------------------------------------------------------------
// Model

void MunicipalityBuilder::planItems()
{
    // Each template becomes one budgetary item, numbered by ficha in catalog order. Then come the
    // item created by decree, the extra-budgetary items and the restos a pagar items, so fichas
    // run in that order.
    const auto &templates = Catalog::items();
    // The weights need not add up to 1000: each template gets weight / totalWeight of the expense
    // budget.
    const int totalWeight = std::accumulate(templates.begin(), templates.end(), 0,
                                            [](int a, const Catalog::ItemTemplate &t) { return a + t.weight; });
    const qint64 budget = kBudgetPerScale * m_scale;
    // Stream 1 is used only for the appropriation margins below, one draw per template.
    Random r = m_random.fork(1);
    int ficha = 0;
    // Maps an element to the result account its expense is posted to. The tests run from specific
    // to general, so "4.6" must be tested before "4." or it would land in 422101. An element
    // matching none of the prefixes falls into 421201.
    auto expenseAccount = [](const QString &catec) {
        if (catec.startsWith(QLatin1String("3.1")))
            return QStringLiteral("421101");
        if (catec.startsWith(QLatin1String("3.2")))
            return QStringLiteral("421301");
        if (catec.startsWith(QLatin1String("4.6")))
            return QStringLiteral("422301");
        if (catec.startsWith(QLatin1String("4.")))
            return QStringLiteral("422101");
        return QStringLiteral("421201");
    };
    for (const auto &t : templates) {
        Item it;
        it.ficha = ++ficha;
        it.extra = QStringLiteral("N");
        it.area = s(t.area);
        it.catec = s(t.element);
        it.funcao = s(t.function);
        it.subfuncao = s(t.subfunction);
        it.programa = s(t.programme);
        it.projativ = s(t.action);
        it.poder = s(t.branch);
        it.orgao = s(t.organ);
        it.unidade = s(t.unit);
        it.codlo = it.poder + it.orgao + it.unidade;
        it.cfpro = it.funcao + '.' + it.subfuncao + '.' + it.programa + '.' + it.projativ;
        it.group = s(t.group);
        it.code = s(t.code);
        // Items on linkage group 001 are ordinary budget (OR); every other group is linked (VI).
        it.tipoorc = it.group == QLatin1String("001") ? QStringLiteral("OR") : QStringLiteral("VI");
        it.kind = t.kind;
        it.weight = t.weight;
        it.expenseAccount = expenseAccount(it.catec);
        it.balco = it.expenseAccount;
        // Planned use is the item's share of the budget. Weight 50 of a total of 1000 at scale 1
        // plans 1500000000 × 50 / 1000 = 75000000 cents.
        it.planned = budget * t.weight / totalWeight;
        // Appropriations are round figures a little above what the year uses.
        it.dotac = roundTo(it.planned * r.between(103, 112) / 100, 100000);
        // The linkage picks the paying bank account; commitments copy it, and orders group
        // payments by it.
        it.account = accountFor(it.group, it.code);
        m_items.push_back(it);
    }

    // An item that the budget law did not have: created by a decree in April (DOTAC 0).
    {
        // Starts as a copy of the first item, so every field not set below, extra among them,
        // matches an ordinary budgetary item.
        Item it = m_items.front();
        it.ficha = ++ficha;
        it.area = QStringLiteral("SD");
        it.catec = QStringLiteral("4.4.90.52.00");
        it.funcao = QStringLiteral("10");
        it.subfuncao = QStringLiteral("122");
        it.programa = QStringLiteral("0021");
        it.projativ = QStringLiteral("1004");
        it.poder = QStringLiteral("02");
        it.orgao = QStringLiteral("006");
        it.unidade = QStringLiteral("01");
        it.codlo = it.poder + it.orgao + it.unidade;
        it.cfpro = it.funcao + '.' + it.subfuncao + '.' + it.programa + '.' + it.projativ;
        it.group = QStringLiteral("005");
        it.code = QStringLiteral("502");
        it.tipoorc = QStringLiteral("VI");
        it.kind = 'I';
        it.weight = 0;
        it.expenseAccount = QStringLiteral("422101");
        it.balco = it.expenseAccount;
        // It plans 0.4 % of the budget while its DOTAC stays 0. Its appropriation arrives in April
        // through writeBudgetChanges, sized at 105 % of this figure.
        it.planned = budget * 4 / 1000;
        it.dotac = 0;
        it.account = accountFor(it.group, it.code);
        // Its commitments start in May, after that April decree.
        it.firstMonth = 5;
        // Remembered so that planCommitments, planRestosAPagar and writeBudgetChanges can single
        // this item out.
        m_amendmentItem = int(m_items.size());
        m_items.push_back(it);
    }

    // Extra-budgetary items: retentions to pass on ('3236' balance accounts) and deposits.
    struct Extra { const char *balco, *area, *function, *subfunction, *programme, *action, *element, *group, *code, *organ, *unit; int weight; };
    // Each row gives the ledger account, area, functional classification, element, linkage, organ
    // and unit. Its weight is in thousandths of the whole expense budget, not of the templates'
    // total weight.
    static const Extra extras[] = {
        {"323601", "SD", "10", "122", "0020", "2020", "3.1.90.13.01", "003", "201", "006", "01", 8},
        {"323601", "EF", "12", "361", "0010", "2010", "3.1.90.13.01", "002", "101", "005", "01", 7},
        {"323601", "FM", "12", "361", "0012", "2012", "3.1.90.13.01", "002", "102", "005", "03", 9},
        {"323601", "OU", "04", "122", "0003", "2003", "3.1.90.13.01", "006", "601", "003", "01", 10},
        {"323701", "OU", "04", "123", "0004", "2004", "3.3.90.39.03", "006", "601", "004", "01", 3},
    };
    for (const Extra &e : extras) {
        Item it;
        it.ficha = ++ficha;
        // Extra-budgetary ("S"): no budget opening entry is made for these items, and their
        // payments debit the item's own ledger account instead of 325101.
        it.extra = QStringLiteral("S");
        it.area = s(e.area);
        it.balco = s(e.balco);
        it.catec = s(e.element);
        it.funcao = s(e.function);
        it.subfuncao = s(e.subfunction);
        it.programa = s(e.programme);
        it.projativ = s(e.action);
        it.poder = QStringLiteral("02");
        it.orgao = s(e.organ);
        it.unidade = s(e.unit);
        it.codlo = it.poder + it.orgao + it.unidade;
        it.cfpro = it.funcao + '.' + it.subfuncao + '.' + it.programa + '.' + it.projativ;
        it.group = s(e.group);
        it.code = s(e.code);
        it.tipoorc = QStringLiteral("EX");
        it.kind = 'X';
        it.weight = e.weight;
        // Weight 8 at scale 1 plans 1500000000 × 8 / 1000 = 12000000 cents of retentions to pass
        // on.
        it.planned = budget * e.weight / 1000;
        it.dotac = 0;
        it.account = accountFor(it.group, it.code);
        // For these items the ledger account is also where their payments and retentions go, so
        // both fields hold it.
        it.expenseAccount = it.balco;
        m_items.push_back(it);
    }

    // Restos a pagar: one item per ledger account of prior-year commitments.
    static const char *const rp[][2] = {{"321102", "3.3.90.39.03"}, {"321104", "3.1.90.11.01"}, {"321105", "3.1.90.13.01"}};
    // The three restos a pagar items have no plan and pay from index 0. Prior-year commitments
    // pick one of them by element, and their payments debit that item's balco.
    for (const auto &row : rp) {
        Item it;
        it.ficha = ++ficha;
        it.extra = QStringLiteral("S");
        it.area = QStringLiteral("OU");
        it.balco = s(row[0]);
        it.catec = s(row[1]);
        it.funcao = QStringLiteral("28");
        it.subfuncao = QStringLiteral("846");
        it.programa = QStringLiteral("0000");
        it.projativ = QStringLiteral("0001");
        it.poder = QStringLiteral("02");
        it.orgao = QStringLiteral("004");
        it.unidade = QStringLiteral("02");
        it.codlo = it.poder + it.orgao + it.unidade;
        it.cfpro = it.funcao + '.' + it.subfuncao + '.' + it.programa + '.' + it.projativ;
        it.group = QStringLiteral("001");
        it.code = QStringLiteral("000");
        it.tipoorc = QStringLiteral("RP");
        it.kind = 'R';
        it.account = 0;
        it.expenseAccount = it.balco;
        m_items.push_back(it);
    }
}

// Plans the year's own commitments in three groups. First come yearly estimates, with monthly
// liquidations, for personnel, debt and retention items. Then come ordinary, global and estimate
// commitments on running-cost and investment items, and finally reserves. Every annulled remainder
// becomes a separate negative commitment pushed right after its parent. All draws come from stream
// 2, so the order of items and loops fixes every number.
void MunicipalityBuilder::planCommitments()
{
    Random r = m_random.fork(2);
    const auto &companies = Catalog::companyNames();
    const auto &places = Catalog::places();
    // Summed over running-cost and investment items only, the decree's item included with its
    // weight of 0. It divides the commitment count among them below.
    int weightCosts = 0;
    for (const Item &it : m_items)
        if (it.kind == 'C' || it.kind == 'I')
            weightCosts += it.weight;
    int process = 0;
    // Creditor codes 1 to 4 are fixed and companies follow from 5. People start right after the
    // last company and run to m_suppliers, which build() sets before this step.
    const int firstPerson = 5 + int(companies.size());

    auto rpAccountFor = [](const QString &catec) {
        if (catec.startsWith(QLatin1String("3.1.90.13")) || catec.startsWith(QLatin1String("3.1.91.13")))
            return QStringLiteral("321105");
        if (catec.startsWith(QLatin1String("3.1")))
            return QStringLiteral("321104");
        return QStringLiteral("321102");
    };
    // Fills the fields every commitment shares with its item. Each call takes a new process
    // number, so annulments use one up even though they get their parent's proc afterwards. seq is
    // the vector size at the moment of the call, which is the index the commitment gets when it is
    // pushed right after.
    auto base = [&](int itemIndex, const QDate &date, qint64 amount, const QString &tpem) {
        const Item &it = m_items[size_t(itemIndex)];
        Commitment c;
        c.item = itemIndex;
        c.tpem = tpem;
        c.tipo = it.area;
        c.group = it.group;
        c.code = it.code;
        c.catec = it.catec;
        c.date = date;
        c.vadem = amount;
        c.account = it.account;
        c.incorpa = QStringLiteral("N");
        c.rpAccount = rpAccountFor(it.catec);
        c.proc = QStringLiteral("%1/%2").arg(++process, 4, 10, QLatin1Char('0')).arg(m_year);
        c.seq = int(m_commitments.size());
        return c;
    };
    // Chooses the modality from the amount in cents. Amounts from 15000000 get CONCORRÊNCIA
    // PÚBLICA and from 8000000 TOMADA DE PREÇOS. From 800000 they get CONVITE or PREGÃO
    // PRESENCIAL, and below that one of the two DISPENSA texts. Health items with element
    // 3.3.90.39.03 may get INEXIGIBILIDADE whatever the amount. Only amounts from 8000000 get a
    // contract number.
    auto tender = [&](Commitment &c) {
        const Item &it = m_items[size_t(c.item)];
        const qint64 v = c.vadem;
        // The tender number, 1 to 150, is printed as three digits over the two-digit year: 7 gives
        // "007/yy".
        const int n = int(r.between(1, 150));
        const QString yy = pad(m_year % 100, 2);
        if (it.catec.startsWith(QLatin1String("3.3.90.39.03")) && it.area == QLatin1String("SD") && r.percent(30)) {
            c.licit = QStringLiteral("INEXIGIBILIDADE");
        } else if (v >= 15000000) {
            c.licit = QStringLiteral("CONCORRÊNCIA PÚBLICA");
        } else if (v >= 8000000) {
            c.licit = QStringLiteral("TOMADA DE PREÇOS");
        } else if (v >= 800000) {
            c.licit = r.percent(70) ? QStringLiteral("CONVITE") : QStringLiteral("PREGÃO PRESENCIAL");
        } else {
            c.licit = r.percent(50) ? QStringLiteral("DISPENSA") : QStringLiteral("DISPENSA ART. 24, II");
        }
        c.numlic = pad(n, 3) + '/' + yy;
        if (v >= 8000000)
            c.contrato = pad(r.between(1, 120), 3) + '/' + yy;
    };
    auto describe = [&](Commitment &c) {
        const Item &it = m_items[size_t(c.item)];
        const QString place = s(places[r.below(places.size())]);
        QString what;
        for (const auto &e : Catalog::elements())
            if (it.catec == s(e.code))
                what = s(e.name);
        if (what.isEmpty())
            what = QStringLiteral("Serviços diversos");
        if (it.kind == 'I' && it.catec.startsWith(QLatin1String("4.4.90.51"))) {
            static const char *const works[] = {"Construção de quadra poliesportiva", "Reforma e ampliação de salas de aula",
                                                "Pavimentação asfáltica e drenagem", "Construção de muro e calçada",
                                                "Reforma do telhado e instalações elétricas"};
            what = s(works[r.below(5)]);
            c.incorpa = r.percent(70) ? QStringLiteral("S") : QStringLiteral("N");
        }
        c.produ = what + QStringLiteral(" (") + place + ')';
    };
    auto creditor = [&](const Item &it) {
        if (it.catec.startsWith(QLatin1String("3.1.90.13")) || it.catec.startsWith(QLatin1String("3.1.91.13")))
            return 2;
        if (it.catec.startsWith(QLatin1String("3.1")))
            return 1;
        if (it.kind == 'D')
            return 3;
        if (it.catec.startsWith(QLatin1String("3.3.90.36")) || it.catec.startsWith(QLatin1String("3.3.90.48")))
            return firstPerson + int(r.below(quint64(m_suppliers - firstPerson + 1)));
        return 5 + int(r.below(companies.size()));
    };

    // Monthly commitments: payroll, charges, debt service and retentions. One estimate
    // per item and unit of scale, liquidated every month.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &it = m_items[i];
        // Only personnel ("P"), debt ("D") and retention ("X") items get yearly estimates.
        if (it.kind != 'P' && it.kind != 'D' && it.kind != 'X')
            continue;
        const bool charges = it.catec.startsWith(QLatin1String("3.1.90.13")) || it.catec.startsWith(QLatin1String("3.1.91.13"));
        // The plan is split into one estimate per unit of scale, so a larger municipality has more
        // estimates, not larger ones.
        for (int k = 0; k < m_scale; ++k) {
            // Never below 1.200,00. Planned 45000000 at scale 3 gives 15000000 per estimate, while
            // an item planned under the floor still gets 120000.
            const qint64 yearly = std::max<qint64>(120000, it.planned / m_scale);
            // Every estimate is dated on the first workday from 2 January.
            Commitment c = base(int(i), workday(QDate(m_year, 1, 2)), yearly, QStringLiteral("ES"));
            c.codif = it.kind == 'X' ? 2 : creditor(it);
            c.produ = it.kind == 'X' ? QStringLiteral("Repasse de consignações retidas em folha (Paço Municipal)")
                                     : QStringLiteral("Estimativa anual - %1 (Paço Municipal)").arg(it.kind == 'D' ? QStringLiteral("serviço da dívida") : QStringLiteral("folha de pagamento"));
            // Drawn once per estimate; when it holds, the payroll's December stays unpaid and goes
            // to restos a pagar.
            const bool lateDecember = r.percent(35);
            qint64 used = 0;
            // Thirteen shares of 94 to 99 % of the estimate, so twelve months plus a doubled
            // December fit inside it. 13000000 with a draw of 97 gives 12610000 / 13 = 970000.
            const qint64 monthly = yearly * r.between(94, 99) / 100 / 13;
            for (int m = 1; m <= 12; ++m) {
                Sub sub;
                sub.numsub = m;
                // December carries the 13th salary.
                const qint64 amount = std::min(yearly - used, m == 12 ? monthly * r.between(180, 200) / 100
                                                                      : monthly * r.between(96, 104) / 100);
                // Once the estimate is used up, the remaining months get no sub-commitment.
                if (amount <= 0)
                    break;
                used += amount;
                sub.valiq = amount;
                // Liquidated between the 20th and 26th of its own month.
                sub.liquidated = randomDay(r, m, 20, 26);
                QDate pay;
                // Debt is paid on the 8th to 12th of the same month. Charges and retentions are
                // paid on the 18th to 20th of the next month, which leaves December's unpaid.
                // Payroll is paid at the month's end, and in December on the 20th to 22nd unless
                // lateDecember holds.
                if (it.kind == 'D')
                    pay = randomDay(r, m, 8, 12);
                else if (charges || it.kind == 'X')
                    pay = m < 12 ? randomDay(r, m + 1, 18, 20) : QDate();
                else
                    pay = m < 12 ? randomDay(r, m, 28, 31) : (lateDecember ? QDate() : randomDay(r, 12, 20, 22));
                if (pay.isValid()) {
                    // A payment dated before its liquidation moves the liquidation back to the
                    // payment day, so debt service is liquidated and paid on the same day.
                    if (pay < sub.liquidated)
                        sub.liquidated = pay;
                    // An unpaid sub keeps vapag 0 and an invalid paid date, which is how
                    // planOrders and writeJournal leave it out.
                    sub.vapag = amount;
                    sub.paid = pay;
                }
                c.subs.push_back(sub);
            }
            // vadem stays the full estimate; the unused part is annulled by a separate commitment
            // rather than by lowering vadem.
            c.vadem = yearly;
            m_commitments.push_back(c);
            // The estimate's unused part is annulled in December.
            if (yearly - used > 0) {
                // The annulment carries the negative remainder. An estimate of 13000000 with
                // 12900000 liquidated is annulled by -100000, and the parent's anula becomes
                // 100000.
                Commitment a = base(int(i), randomDay(r, 12, 26, 28), -(yearly - used), c.tpem);
                a.parent = int(m_commitments.size()) - 1;
                a.codif = c.codif;
                a.proc = c.proc;
                a.produ = QStringLiteral("Anulação de saldo da estimativa (Paço Municipal)");
                m_commitments[size_t(a.parent)].anula = yearly - used;
                m_commitments.push_back(a);
            }
        }
    }

    // Ordinary, global and estimate commitments on running-cost and investment items.
    const int total = kCommitmentsPerScale * m_scale;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &it = m_items[i];
        // Running-cost ("C") and investment ("I") items share kCommitmentsPerScale × scale
        // commitments by weight.
        if (it.kind != 'C' && it.kind != 'I')
            continue;
        // The decree's item has weight 0 and gets a fixed max(2, 3 × scale). The others get their
        // weight's share, at least one: 1400 commitments with weight 40 of a total of 700 gives
        // 80.
        const int n = i == size_t(m_amendmentItem) ? std::max(2, 3 * m_scale)
                                                   : std::max(1, int(qint64(total) * it.weight / weightCosts));
        // Investments come in fewer, larger commitments.
        const int count = it.kind == 'I' ? std::max(1, n / 4) : n;
        // The mean amount spreads 93 % of the planned use over the commitments, at least 50,00.
        // Planned 7440000 over 80 commitments gives 86490.
        const qint64 mean = std::max<qint64>(5000, it.planned * 93 / 100 / count);
        for (int k = 0; k < count; ++k) {
            // Months start at the item's firstMonth, so the decree's item is committed from May
            // on. December commitments end by the 20th.
            const int month = int(r.between(it.firstMonth, 12));
            const QDate date = randomDay(r, month, 1, month == 12 ? 20 : 31);
            // Many small purchases, a few large contracts (the multiplier averages 1.3).
            const int bucket = int(r.below(100));
            // Buckets: 60 % draw 20 to 80, 30 % draw 80 to 200, 8 % draw 200 to 600 and 2 % draw
            // 600 to 2000; the factor is divided by 130 below.
            const qint64 factor = bucket < 60 ? r.between(20, 80) : bucket < 90 ? r.between(80, 200)
                                : bucket < 98 ? r.between(200, 600) : r.between(600, 2000);
            // With mean 86490 and factor 65, 86490 × 65 / 130 = 43245; the amount is never below
            // 10,00.
            const qint64 amount = std::max<qint64>(1000, mean * factor / 130);
            const int roll = int(r.below(100));
            // 65 % ordinary (OR), 25 % global (GL) and 10 % estimate (ES).
            const QString tpem = roll < 65 ? QStringLiteral("OR") : roll < 90 ? QStringLiteral("GL") : QStringLiteral("ES");
            Commitment c = base(int(i), date, amount, tpem);
            c.codif = creditor(it);
            tender(c);
            describe(c);
            // An ordinary commitment is liquidated in one part, a global or estimate one in two to
            // five.
            const int parts = tpem == QLatin1String("OR") ? 1 : int(r.between(2, 5));
            // 3 % of ordinary commitments are cancelled before any liquidation, and their whole
            // amount is annulled below.
            bool cancelled = tpem == QLatin1String("OR") && r.percent(3);
            qint64 used = 0;
            QDate cursor = date;
            for (int p = 0; p < parts && !cancelled; ++p) {
                Sub sub;
                // numsub 0 marks a commitment liquidated in a single part; otherwise parts are
                // numbered from 1.
                sub.numsub = parts == 1 ? 0 : p + 1;
                sub.liquidated = workday(cursor.addDays(r.between(3, 18)));
                // A liquidation that would fall in the next year ends the parts. The unliquidated
                // rest may be annulled below, or it stays open.
                if (sub.liquidated.year() > m_year)
                    break;
                // Equal shares with the remainder in the last: 100001 in three parts gives 33333,
                // 33333 and 33335.
                sub.valiq = p == parts - 1 ? amount - used : amount / parts;
                if (tpem != QLatin1String("OR") && p == parts - 1 && r.percent(20))
                    sub.valiq = sub.valiq * r.between(50, 90) / 100; // contract not fully executed
                used += sub.valiq;
                const QDate pay = workday(sub.liquidated.addDays(r.between(2, 25)));
                // A part is paid if its payment date stays in the year, except that 30 % of the
                // parts of December commitments stay unpaid. month here is the commitment's month,
                // not the liquidation's.
                if (pay.year() == m_year && !(month == 12 && r.percent(30))) {
                    sub.vapag = sub.valiq;
                    sub.paid = pay;
                }
                c.subs.push_back(sub);
                // The next liquidation comes 3 to 18 days after this cursor, so 23 to 58 days
                // after this one.
                cursor = sub.liquidated.addDays(r.between(20, 40));
            }
            m_commitments.push_back(c);
            const qint64 left = amount - used;
            // The unused rest is annulled when the commitment was cancelled, or on a 60 % draw
            // when some of it was used. A commitment that was not cancelled and had nothing
            // liquidated keeps its whole balance.
            if (left > 0 && (cancelled || (used > 0 && r.percent(60)))) {
                // The annulment is dated 5 to 40 days after the last liquidation or, if there is
                // none, after the commitment.
                const QDate last = c.subs.empty() ? c.date : c.subs.back().liquidated;
                QDate when = workday(last.addDays(r.between(5, 40)));
                // A date spilling into the next year becomes 28 December, which workday then moves
                // off a weekend.
                if (when.year() > m_year)
                    when = QDate(m_year, 12, 28);
                Commitment a = base(int(i), workday(when), -left, c.tpem);
                a.parent = int(m_commitments.size()) - 1;
                a.codif = c.codif;
                a.proc = c.proc;
                a.produ = QStringLiteral("Anulação parcial do empenho (%1)").arg(cancelled ? QStringLiteral("desistência do fornecedor") : QStringLiteral("saldo não utilizado"));
                m_commitments[size_t(a.parent)].anula = left;
                m_commitments.push_back(a);
            }
        }
    }

    // Reserves: budget set aside early in the year, partly released later; never paid.
    const int reserves = 8 * m_scale;
    // Reserves go only on budgetary running-cost items.
    std::vector<int> costItems;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == 'C' && m_items[i].extra == QLatin1String("N"))
            costItems.push_back(int(i));
    for (int k = 0; k < reserves; ++k) {
        // Each reserve picks its item at random, so one item may hold several reserves.
        const int i = costItems[r.below(costItems.size())];
        // Each reserve is 10 to 30 % of the item's planned use, rounded to 100,00.
        const qint64 amount = roundTo(m_items[size_t(i)].planned * r.between(10, 30) / 100, 10000);
        // Dated in January to March. Creditor 4 is the fixed reserve creditor that writeReference
        // writes.
        Commitment c = base(i, randomDay(r, int(r.between(1, 3))), amount, QStringLiteral("RD"));
        c.codif = 4;
        c.produ = QStringLiteral("Reserva de dotação para despesas do exercício (Paço Municipal)");
        m_commitments.push_back(c);
        const int parent = int(m_commitments.size()) - 1;
        // A partial release of 20 to 60 % in June to December: an amount of 1000000 with a draw of
        // 40 gives -400000.
        Commitment a = base(i, randomDay(r, int(r.between(6, 12))), -(amount * r.between(20, 60) / 100), c.tpem);
        a.parent = parent;
        a.codif = 4;
        a.proc = c.proc;
        a.produ = QStringLiteral("Anulação parcial da reserva (Paço Municipal)");
        // anula is kept positive, as the negated annulment.
        m_commitments[size_t(parent)].anula = -a.vadem;
        m_commitments.push_back(a);
        // What is left of a reserve lapses with the year.
        Commitment lapse = base(i, QDate(m_year, 12, 31), -(amount + a.vadem), c.tpem);
        // The lapse takes the rest, -(1000000 - 400000) = -600000, dated 31 December without
        // moving it to a workday. After it, anula equals the reserve's whole amount.
        lapse.parent = parent;
        lapse.codif = 4;
        lapse.proc = c.proc;
        lapse.produ = QStringLiteral("Anulação do saldo da reserva no encerramento do exercício (Paço Municipal)");
        m_commitments[size_t(parent)].anula += -lapse.vadem;
        m_commitments.push_back(lapse);
    }
}

void MunicipalityBuilder::planRestosAPagar()
{
    // Commitments of the previous year left unpaid; most are paid in the first months.
    Random r = m_random.fork(3);
    // Slots for the three restos items by ledger account: 0 for 321102, 1 for 321104 and 2 for any
    // other, which is 321105.
    int rpItem[3] = {-1, -1, -1};
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind != 'R')
            continue;
        const QString &b = m_items[i].balco;
        rpItem[b == QLatin1String("321102") ? 0 : b == QLatin1String("321104") ? 1 : 2] = int(i);
    }
    // Prior-year commitments come from budgetary items other than debt and the decree's item.
    std::vector<int> sources;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].extra == QLatin1String("N") && m_items[i].kind != 'D' && int(i) != m_amendmentItem)
            sources.push_back(int(i));
    // 60 commitments per unit of scale, each drawn from stream 3.
    const int count = 60 * m_scale;
    // Prior-year numbering: the first commitment gets proc "0800/<previous year>" and nempg 1801,
    // the next 0801 and 1802.
    int number = 1800;
    for (int k = 0; k < count; ++k) {
        const Item &src = m_items[size_t(sources[r.below(sources.size())])];
        const bool charges = src.catec.startsWith(QLatin1String("3.1.90.13")) || src.catec.startsWith(QLatin1String("3.1.91.13"));
        // The element picks the restos item the same way rpAccountFor picks the account for the
        // year's unpaid commitments.
        const int target = charges ? rpItem[2] : src.catec.startsWith(QLatin1String("3.1")) ? rpItem[1] : rpItem[0];
        Commitment c;
        c.item = target;
        c.priorYear = true;
        // Personnel sources become estimates (ES); the others are ordinary (OR).
        c.tpem = src.kind == 'P' ? QStringLiteral("ES") : QStringLiteral("OR");
        c.tipo = src.area;
        // The linkage of a restos-a-pagar commitment says which account pays it: health and
        // education ones from the own linked account or from resources set aside last year.
        const bool setAside = r.percent(50);
        // Health and education sources take a linkage of their own area, own or set aside
        // according to the draw above. Other areas keep the source item's linkage.
        if (src.area == QLatin1String("SD")) {
            c.group = QStringLiteral("003");
            c.code = setAside ? QStringLiteral("290") : QStringLiteral("201");
        } else if (src.area == QLatin1String("EF") || src.area == QLatin1String("EI")) {
            c.group = QStringLiteral("002");
            c.code = setAside ? QStringLiteral("190") : QStringLiteral("101");
        } else {
            c.group = src.group;
            c.code = src.code;
        }
        // The paying account follows the chosen linkage, not the restos item, whose account is 0.
        c.account = accountFor(c.group, c.code);
        c.catec = src.catec;
        c.catecAnt = src.catec;
        c.cfproAnt = src.cfpro;
        // Dated August to December of the previous year. Days stop at 28 so every month gives a
        // valid date.
        c.date = QDate(m_year - 1, int(r.between(8, 12)), int(r.between(1, 28)));
        // A thirtieth of the source's planned use at 20 to 180 %, at least 200,00: planned
        // 30000000 with a draw of 100 gives 1000000.
        c.vadem = std::max<qint64>(20000, src.planned / 30 * r.between(20, 180) / 100);
        // Personnel sources get creditor 1, or 2 for charges; every other source gets a random
        // company.
        c.codif = src.kind == 'P' ? (charges ? 2 : 1) : 5 + int(r.below(Catalog::companyNames().size()));
        c.incorpa = QStringLiteral("N");
        c.proc = QStringLiteral("%1/%2").arg(number - 1000, 4, 10, QLatin1Char('0')).arg(m_year - 1);
        c.nempg = ++number;
        c.produ = QStringLiteral("Restos a pagar de %1 (Paço Municipal)").arg(m_year - 1);
        // rpAccount is the target item's ledger account, which the opening entry credits and the
        // payment debits.
        c.rpAccount = m_items[size_t(target)].balco;
        c.seq = int(m_commitments.size());
        Sub sub;
        // Processed (liquidated last year) or liquidated now.
        sub.liquidated = r.percent(70) ? c.date.addDays(r.between(5, 20)) : randomDay(r, int(r.between(1, 3)));
        // A liquidation of last year's commitment can spill into this year. One landing on 1
        // January moves to 2 January, since that day belongs to opening entries; later spills keep
        // their date.
        if (sub.liquidated.year() >= m_year && sub.liquidated < QDate(m_year, 1, 2))
            sub.liquidated = QDate(m_year, 1, 2);
        sub.valiq = c.vadem;
        // 85 % are paid in January to May, never before their liquidation.
        if (r.percent(85)) {
            sub.paid = randomDay(r, int(r.between(1, 5)));
            // A payment drawn before the liquidation goes three days after it, moved to a workday.
            if (sub.paid < sub.liquidated)
                sub.paid = workday(sub.liquidated.addDays(3));
            sub.vapag = c.vadem;
        }
        c.subs.push_back(sub);
        // pkemp is left for numberCommitments; nempg is already final.
        m_commitments.push_back(c);
    }
}

// Adds three ordinary commitments in the month given by problemMonth(), each liquidated and paid
// whole in that month. The problem value tells planOrders and writeOrders how to treat each one's
// apportionment.
void MunicipalityBuilder::planProblems()
{
    // Three payments of the problem month built by hand, each alone in its order: one left
    // without apportionment, one apportioned short, one with an extra line the check skips.
    int item = 0;
    // Uses the last item with element 3.3.90.39.03 in organ 003; if there is none, item 0 is used.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].catec == QLatin1String("3.3.90.39.03") && m_items[i].orgao == QLatin1String("003"))
            item = int(i);
    const int month = problemMonth();
    const qint64 amounts[3] = {1845090, 932000, 476550};
    const char *const texts[3] = {"Manutenção preventiva do sistema de ar-condicionado (Paço Municipal)",
                                  "Serviço de dedetização e limpeza de caixas d'água (Paço Municipal)",
                                  "Locação de equipamento de som para audiência pública (Câmara Municipal)"};
    for (int k = 0; k < 3; ++k) {
        Commitment c;
        c.item = item;
        c.tpem = QStringLiteral("OR");
        c.tipo = m_items[size_t(item)].area;
        c.group = m_items[size_t(item)].group;
        c.code = m_items[size_t(item)].code;
        c.catec = m_items[size_t(item)].catec;
        c.account = m_items[size_t(item)].account;
        // These draws come from m_random itself, not a fork. For each k, the commitment falls on
        // days 3+k to 6+k, the liquidation on 10+k to 13+k and the payment on 20+k to 23+k, so the
        // three follow each other within the month.
        c.date = randomDay(m_random, month, 3 + k, 6 + k);
        c.vadem = amounts[k];
        // Creditors 5, 6 and 7, the first three companies.
        c.codif = 5 + k;
        c.incorpa = QStringLiteral("N");
        c.licit = QStringLiteral("CONVITE");
        c.numlic = QStringLiteral("0%1/%2").arg(40 + k).arg(pad(m_year % 100, 2));
        c.produ = s(texts[k]);
        c.proc = QStringLiteral("%1/%2").arg(900 + k, 4, 10, QLatin1Char('0')).arg(m_year);
        c.rpAccount = QStringLiteral("321102");
        // 1: written without a RATEIO_PAGAMENTO row. 2: its row is short by problemDifference().
        // 3: an extra line of 200,00 with item 99999 follows its row.
        c.problem = k + 1;
        c.seq = int(m_commitments.size());
        Sub sub;
        sub.liquidated = randomDay(m_random, month, 10 + k, 13 + k);
        sub.valiq = c.vadem;
        sub.paid = randomDay(m_random, month, 20 + k, 23 + k);
        sub.vapag = c.vadem;
        c.subs.push_back(sub);
        m_commitments.push_back(c);
    }
}

void MunicipalityBuilder::numberCommitments()
{
    // Keys follow the date order: prior-year commitments first, then the year's, with
    // annulments keeping the number of the commitment they annul.
    std::vector<int> order(m_commitments.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sort by date, then by creation order. Prior-year commitments all sort first because
    // they are dated in the previous year.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Commitment &x = m_commitments[size_t(a)], &y = m_commitments[size_t(b)];
        if (x.date != y.date)
            return x.date < y.date;
        return x.seq < y.seq;
    });
    int pkemp = 0;
    int nempg = 0;
    for (int i : order) {
        Commitment &c = m_commitments[size_t(i)];
        // pkemp runs 1, 2, 3 … over every commitment in this order, prior-year ones included.
        c.pkemp = ++pkemp;
        // Prior-year commitments keep the nempg given in planRestosAPagar.
        if (c.priorYear)
            continue;
        // The year's commitments take nempg in date order; an annulment takes its parent's number
        // instead of a new one.
        c.nempg = c.parent >= 0 ? m_commitments[size_t(c.parent)].nempg : ++nempg;
    }
    // Sorting put every parent before its annulments (an annulment is never dated earlier),
    // but the parent may share the date and come later in seq; fix those numbers.
    for (Commitment &c : m_commitments)
        if (c.parent >= 0)
            c.nempg = m_commitments[size_t(c.parent)].nempg;
    // Remembers the key of the commitment whose apportionment is short (problem 2).
    for (const Commitment &c : m_commitments)
        if (c.problem == 2)
            m_mismatchedCommitment = c.pkemp;
}

void MunicipalityBuilder::planTenderCases()
{
    // The contracts annex's edge cases, in March and December, appended after the numbering so
    // that every other commitment keeps its key: a reserve made under a tender (listed only
    // while reserves enter the annexes) and a modality naming two keys (the first one wins).
    // Both stay unpaid; no random stream is drawn.
    int item = -1;
    // Uses the first budgetary running-cost item; without one, no case is added.
    for (size_t i = 0; i < m_items.size() && item < 0; ++i)
        if (m_items[i].kind == 'C' && m_items[i].extra == QLatin1String("N"))
            item = int(i);
    if (item < 0)
        return;
    const Item &it = m_items[size_t(item)];
    // New keys continue after the highest pkemp and nempg so far.
    int pkemp = 0, nempg = 0;
    for (const Commitment &c : m_commitments) {
        pkemp = std::max(pkemp, c.pkemp);
        nempg = std::max(nempg, c.nempg);
    }
    const QString yy = pad(m_year % 100, 2);
    int k = 0;
    for (const int month : {3, 12}) {
        for (const bool reserve : {true, false}) {
            Commitment c;
            c.item = item;
            c.tpem = reserve ? QStringLiteral("RD") : QStringLiteral("OR");
            c.tipo = it.area;
            c.group = it.group;
            c.code = it.code;
            c.catec = it.catec;
            c.account = it.account;
            // The reserve falls on the 10th and the ordinary commitment on the 12th of March and
            // of December, each moved to a workday.
            c.date = workday(QDate(m_year, month, reserve ? 10 : 12));
            // 95.000,00 for the reserve and 12.800,00 for the ordinary commitment, in cents.
            c.vadem = reserve ? 9500000 : 1280000;
            c.codif = reserve ? 4 : 5;
            c.incorpa = QStringLiteral("N");
            c.licit = reserve ? QStringLiteral("TOMADA DE PREÇOS") : QStringLiteral("CONVITE / TOMADA DE PREÇOS");
            // k counts all four cases: March reserve 0, March ordinary 1, December reserve 2,
            // December ordinary 3. Tender numbers are 160 + k; contract numbers are 130 + k on the
            // ordinary ones only, so 131 and 133.
            c.numlic = QStringLiteral("%1/%2").arg(160 + k, 3, 10, QLatin1Char('0')).arg(yy);
            c.contrato = reserve ? QString() : QStringLiteral("%1/%2").arg(130 + k, 3, 10, QLatin1Char('0')).arg(yy);
            c.produ = reserve ? QStringLiteral("Reserva de dotação para obra licitada (Paço Municipal)")
                              : QStringLiteral("Aquisição de mobiliário escolar, convite convertido em tomada de preços");
            // Process numbers L001 to L004 keep these apart from the numeric ones.
            c.proc = QStringLiteral("L%1/%2").arg(k + 1, 3, 10, QLatin1Char('0')).arg(m_year);
            c.rpAccount = QStringLiteral("321102");
            c.seq = int(m_commitments.size());
            c.pkemp = ++pkemp;
            c.nempg = ++nempg;
            m_commitments.push_back(c);
            if (reserve) {
                // The reserve lapses with the year, as the others do, so December's closing balances.
                Commitment lapse = c;
                // The lapse copies the reserve, so it keeps its nempg, tpem RD and creditor 4. It
                // takes its own pkemp and is dated 31 December without a workday shift.
                lapse.parent = int(m_commitments.size()) - 1;
                lapse.date = QDate(m_year, 12, 31);
                lapse.vadem = -c.vadem;
                lapse.licit.clear();
                lapse.numlic.clear();
                lapse.produ = QStringLiteral("Anulação do saldo da reserva no encerramento do exercício (Paço Municipal)");
                lapse.seq = int(m_commitments.size());
                lapse.pkemp = ++pkemp;
                // The reserve is annulled whole, so anula equals its vadem.
                m_commitments[size_t(lapse.parent)].anula = c.vadem;
                m_commitments.push_back(lapse);
            }
            ++k;
        }
    }
}

// Groups every sub-commitment paid so far into payment orders numbered in date order, with one
// cancelled order placed among them. It runs after numberCommitments because the grouping order
// uses pkemp. It also runs before the case steps, which add their own orders after the highest
// number.
void MunicipalityBuilder::planOrders()
{
    // Stream 4 supplies the cancelled order's date, the order sizes and the cheque counts.
    Random r = m_random.fork(4);
    struct Pay { QDate date; int account; int pkemp; int numsub; int c; int s; int problem; };
    std::vector<Pay> pays;
    // Every sub with a nonzero vapag is collected, prior-year and problem ones included.
    for (size_t ci = 0; ci < m_commitments.size(); ++ci) {
        const Commitment &c = m_commitments[ci];
        for (size_t si = 0; si < c.subs.size(); ++si)
            if (c.subs[si].vapag != 0)
                pays.push_back({c.subs[si].paid, c.account, c.pkemp, c.subs[si].numsub, int(ci), int(si), c.problem});
    }
    // Sorted by date, then paying account, then pkemp and numsub, so payments that can share an
    // order sit next to each other.
    std::sort(pays.begin(), pays.end(), [](const Pay &a, const Pay &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.account != b.account)
            return a.account < b.account;
        if (a.pkemp != b.pkemp)
            return a.pkemp < b.pkemp;
        return a.numsub < b.numsub;
    });
    // An order cancelled before it paid anything: out of the month check.
    Order cancelled;
    // Dated the 14th to 16th of the problem month. It gets its number when the first payment dated
    // after it is reached, which keeps order numbers in date order.
    cancelled.date = randomDay(r, problemMonth(), 14, 16);
    cancelled.comp = QStringLiteral("N");
    cancelled.cheques = 0;
    int ordpg = 0;
    size_t i = 0;
    while (i < pays.size()) {
        // Payments on the cancelled order's own date are numbered before it.
        if (!cancelled.ordpg && pays[i].date > cancelled.date) {
            cancelled.ordpg = ++ordpg;
            m_orders.push_back(cancelled);
        }
        Order o;
        o.ordpg = ++ordpg;
        o.date = pays[i].date;
        o.account = pays[i].account;
        // Orders hold one to four payments; an order that starts with a problem payment holds only
        // that one.
        const size_t size = pays[i].problem ? 1 : size_t(r.between(1, 4));
        // Takes consecutive payments of the same date and account up to the size. A problem
        // payment is taken only into an empty order, so it always stands alone.
        while (i < pays.size() && o.payments.size() < size && pays[i].date == o.date && pays[i].account == o.account
               && (o.payments.empty() || !pays[i].problem)) {
            Sub &sub = m_commitments[size_t(pays[i].c)].subs[size_t(pays[i].s)];
            sub.ordpg = o.ordpg;
            o.total += sub.vapag;
            o.payments.push_back({pays[i].c, pays[i].s});
            // Remembers the order of the payment left without apportionment (problem 1).
            if (pays[i].problem == 1)
                m_unapportionedOrder = o.ordpg;
            ++i;
        }
        const int roll = int(r.below(100));
        // pays[i - 1] is the order's last payment; the loop above always takes at least one. An
        // order ending in a problem payment gets one cheque; the others get none with 3 %, two
        // with 12 % and one otherwise.
        o.cheques = pays[i - 1].problem ? 1 : roll < 3 ? 0 : roll < 15 ? 2 : 1;
        m_orders.push_back(o);
    }
    // If no payment is dated after it, the cancelled order takes the last number.
    if (!cancelled.ordpg) {
        cancelled.ordpg = ++ordpg;
        m_orders.push_back(cancelled);
    }
}

void MunicipalityBuilder::planHealthRestosCases()
{
    // Health restos a pagar of the previous year paid in March and December, appended after the
    // orders so that every other commitment and order keeps its number; no random stream is
    // drawn. Per month, one from the own health account paid in two parts (sub-commitments 1
    // and 2, one order each) and one from the set-aside account paid whole (sub-commitment 0).
    int rpItem = -1, source = -1;
    // Uses the last 321102 restos item and the first budgetary health running-cost item; if either
    // is missing, the cases are skipped.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind == 'R' && m_items[i].balco == QLatin1String("321102"))
            rpItem = int(i);
        if (source < 0 && m_items[i].area == QLatin1String("SD") && m_items[i].extra == QLatin1String("N") && m_items[i].kind == 'C')
            source = int(i);
    }
    if (rpItem < 0 || source < 0)
        return;
    const Item &src = m_items[size_t(source)];
    // pkemp and ordpg continue after the highest so far, while nempg comes from a separate series
    // starting at 9901.
    int pkemp = 0, ordpg = 0;
    for (const Commitment &c : m_commitments)
        pkemp = std::max(pkemp, c.pkemp);
    for (const Order &o : m_orders)
        ordpg = std::max(ordpg, o.ordpg);
    int number = 9900, k = 0;
    for (const int month : {3, 12}) {
        for (const bool setAside : {false, true}) {
            Commitment c;
            c.item = rpItem;
            c.priorYear = true;
            c.tpem = QStringLiteral("OR");
            c.tipo = QStringLiteral("SD");
            c.group = QStringLiteral("003");
            c.code = setAside ? QStringLiteral("290") : QStringLiteral("201");
            c.account = accountFor(c.group, c.code);
            c.catec = c.catecAnt = src.catec;
            c.cfproAnt = src.cfpro;
            // k runs 0 to 3 over (March, own), (March, set aside), (December, own) and (December,
            // set aside). The commitments are dated 10 to 13 November of the previous year.
            c.date = QDate(m_year - 1, 11, 10 + k);
            // Each k adds 100,00, so no two amounts match: the own cases are 2790000 and 2810000,
            // the set-aside ones 1855000 and 1875000.
            c.vadem = (setAside ? 1845000 : 2790000) + 10000 * k;
            c.codif = 5 + k % int(Catalog::companyNames().size());
            c.incorpa = QStringLiteral("N");
            c.proc = QStringLiteral("%1/%2").arg(990 + k, 4, 10, QLatin1Char('0')).arg(m_year - 1);
            c.nempg = ++number;
            c.produ = QStringLiteral("Restos a pagar de %1 - Saúde (Paço Municipal)").arg(m_year - 1);
            c.rpAccount = m_items[size_t(rpItem)].balco;
            c.seq = int(m_commitments.size());
            c.pkemp = ++pkemp;
            const QDate liquidated = c.date.addDays(10);
            if (setAside) {
                // Sub fields are in declaration order: numsub, liquidated, valiq, vapag, paid,
                // ordpg; ordpg is filled below. The set-aside case is paid whole on the 15th.
                c.subs.push_back({0, liquidated, c.vadem, c.vadem, workday(QDate(m_year, month, 15)), 0});
            } else {
                // 60 % goes in the first part: 2790000 is paid as 1674000 on the 8th and 1116000
                // on the 22nd.
                const qint64 first = c.vadem * 60 / 100;
                c.subs.push_back({1, liquidated, first, first, workday(QDate(m_year, month, 8)), 0});
                c.subs.push_back({2, liquidated, c.vadem - first, c.vadem - first, workday(QDate(m_year, month, 22)), 0});
            }
            // ci is the index the commitment gets when it is pushed after its orders, so the
            // orders can point at it beforehand.
            const int ci = int(m_commitments.size());
            for (size_t si = 0; si < c.subs.size(); ++si) {
                Order o;
                o.ordpg = ++ordpg;
                o.date = c.subs[si].paid;
                o.account = c.account;
                o.total = c.subs[si].vapag;
                o.payments.push_back({ci, int(si)});
                c.subs[si].ordpg = o.ordpg;
                m_orders.push_back(o);
            }
            m_commitments.push_back(c);
            ++k;
        }
    }
}

void MunicipalityBuilder::planEducationCases()
{
    // Education cases of March and December, appended after the orders so that every other
    // commitment and order keeps its number; no random stream is drawn. Restos a pagar of the
    // previous year on education items, one paid whole through a FUNDEF ('FA') account and one
    // in two parts through the MDE ('EA') account; and commitments of the year whose element is
    // outside the fixed FUNDEF lines: on the teachers' item, on the extra-budgetary teachers'
    // item (named by its unit) and on the other FUNDEF item.
    int rpItem = -1, teachers = -1, teachersExtra = -1, other = -1;
    // Needs the last 321102 restos item, the first budgetary FM item with element 3.1.90.11.01,
    // the first extra-budgetary FM item and the first budgetary FO item with 3.3.90.39.02. If any
    // is missing, no case here is added.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &it = m_items[i];
        if (it.kind == 'R' && it.balco == QLatin1String("321102"))
            rpItem = int(i);
        if (teachers < 0 && it.area == QLatin1String("FM") && it.extra == QLatin1String("N") && it.catec == QLatin1String("3.1.90.11.01"))
            teachers = int(i);
        if (teachersExtra < 0 && it.area == QLatin1String("FM") && it.extra == QLatin1String("S"))
            teachersExtra = int(i);
        if (other < 0 && it.area == QLatin1String("FO") && it.extra == QLatin1String("N") && it.catec == QLatin1String("3.3.90.39.02"))
            other = int(i);
    }
    if (rpItem < 0 || teachers < 0 || teachersExtra < 0 || other < 0)
        return;
    // nempg continues the year's own series only; prior-year commitments are left out so their
    // 18xx, 98xx and 99xx numbers don't raise it.
    int pkemp = 0, ordpg = 0, nempg = 0;
    for (const Commitment &c : m_commitments) {
        pkemp = std::max(pkemp, c.pkemp);
        if (!c.priorYear)
            nempg = std::max(nempg, c.nempg);
    }
    for (const Order &o : m_orders)
        ordpg = std::max(ordpg, o.ordpg);
    // The amounts below grow with the scale.
    const qint64 k = m_scale;
    // Adds the commitment with one order per part. Every part but the last takes 60 % of vadem and
    // the last takes the rest, so one part is paid whole and two split 60/40. Prior-year
    // liquidations fall ten days after the commitment, the year's two days before the payment.
    // Orders are numbered on the spot, and the commitment takes its pkemp after them.
    auto pay = [&](Commitment &c, const std::vector<std::pair<int, QDate>> &parts) {
        const int ci = int(m_commitments.size());
        qint64 left = c.vadem;
        for (size_t p = 0; p < parts.size(); ++p) {
            const qint64 value = p + 1 == parts.size() ? left : c.vadem * 60 / 100;
            left -= value;
            const QDate paid = workday(parts[p].second);
            const QDate liquidated = c.priorYear ? c.date.addDays(10) : paid.addDays(-2);
            c.subs.push_back({parts[p].first, liquidated, value, value, paid, ++ordpg});
            Order o;
            o.ordpg = ordpg;
            o.date = paid;
            o.account = c.account;
            o.total = value;
            o.payments.push_back({ci, int(p)});
            m_orders.push_back(o);
        }
        c.seq = ci;
        c.pkemp = ++pkemp;
        m_commitments.push_back(c);
    };
    // n counts every commitment of this step, restos and others alike, and drives dates, amounts,
    // creditors and process numbers. Prior-year nempg starts at 9801.
    int number = 9800, n = 0;
    for (const int month : {3, 12}) {
        // Restos a pagar: 'EF' on the FUNDEF 60% account, 'EI' on the MDE account.
        for (const bool fundef : {true, false}) {
            const Item &src = m_items[size_t(fundef ? teachers : other)];
            Commitment c;
            c.item = rpItem;
            c.priorYear = true;
            c.tpem = QStringLiteral("OR");
            c.tipo = fundef ? QStringLiteral("EF") : QStringLiteral("EI");
            c.group = QStringLiteral("002");
            // FUNDEF restos pay from linkage 002/102, the others from 002/101.
            c.code = fundef ? QStringLiteral("102") : QStringLiteral("101");
            c.account = accountFor(c.group, c.code);
            c.catec = c.catecAnt = src.catec;
            c.cfproAnt = src.cfpro;
            // Dated from 12 November of the previous year, one day later per commitment.
            c.date = QDate(m_year - 1, 11, 12 + n);
            // At scale 2 the first FUNDEF case is 1236000 × 2 + 0 = 2472000.
            c.vadem = (fundef ? 1236000 : 874500) * k + 10000 * n;
            c.codif = 5 + n % int(Catalog::companyNames().size());
            c.incorpa = QStringLiteral("N");
            c.proc = QStringLiteral("%1/%2").arg(980 + n, 4, 10, QLatin1Char('0')).arg(m_year - 1);
            c.nempg = ++number;
            c.produ = QStringLiteral("Restos a pagar de %1 - Educação (Secretaria de Educação)").arg(m_year - 1);
            c.rpAccount = m_items[size_t(rpItem)].balco;
            // FUNDEF restos are paid whole on the 14th; the others in two parts on the 9th and the
            // 23rd.
            if (fundef)
                pay(c, {{0, QDate(m_year, month, 14)}});
            else
                pay(c, {{1, QDate(m_year, month, 9)}, {2, QDate(m_year, month, 23)}});
            ++n;
        }
        // Elements outside the fixed lines, paid in the month they are committed.
        const struct {
            // The item index, the element that replaces the item's own, the amount per unit of
            // scale and the description.
            int item;
            const char *catec;
            qint64 amount;
            const char *what;
        } outside[] = {
            {teachers, "3.3.90.14.01", 184000, "Diárias de professores em curso de formação"},
            {teachersExtra, "3.1.90.94.01", 96500, "Indenização trabalhista de professor (consignação)"},
            {other, "3.3.90.30.07", 352000, "Gêneros alimentícios para as escolas de ensino fundamental"},
        };
        for (const auto &e : outside) {
            const Item &it = m_items[size_t(e.item)];
            Commitment c;
            c.item = e.item;
            c.tpem = QStringLiteral("OR");
            c.tipo = it.area;
            c.group = it.group;
            c.code = it.code;
            c.account = it.account;
            // The element comes from this table, not from the item, which is what puts the
            // commitment outside the fixed lines.
            c.catec = s(e.catec);
            // Committed on the 5th and paid whole on the 20th, each moved to a workday; the
            // liquidation falls two days before the payment.
            c.date = workday(QDate(m_year, month, 5));
            c.vadem = e.amount * k;
            c.codif = 5 + n % int(Catalog::companyNames().size());
            c.incorpa = QStringLiteral("N");
            // Process numbers E001 onwards share n with the restos, so they skip the values the
            // restos used.
            c.proc = QStringLiteral("E%1/%2").arg(++n, 3, 10, QLatin1Char('0')).arg(m_year);
            c.produ = s(e.what);
            c.rpAccount = QStringLiteral("321102");
            c.nempg = ++nempg;
            pay(c, {{0, QDate(m_year, month, 20)}});
        }
    }
}

// Runs after planOpeningBalances because the first amount depends on the closing balance of the
// 003/290 account. The commitments get no sub-commitments, so they join no order and leave every
// balance as it was.
void MunicipalityBuilder::planHealthInscribedCases()
{
    // Two health commitments of December left unpaid on the set-aside linkage 003/290, after the
    // balances are known (they move no money): the first exceeds the linkage's account balance
    // by 1.250,00 (a row on the account and an uncovered one, both marked), the second finds no
    // balance left. No random stream is drawn.
    int item = -1;
    // Uses the first budgetary running-cost health item (function 10, subfunction 12x or 13x) with
    // a 3.3 element; if there is none, nothing is added.
    for (size_t i = 0; i < m_items.size() && item < 0; ++i) {
        const Item &it = m_items[i];
        if (it.kind == 'C' && it.extra == QLatin1String("N") && it.funcao == QLatin1String("10") && it.catec.startsWith(QLatin1String("3.3"))
            && (it.subfuncao.startsWith(QLatin1String("12")) || it.subfuncao.startsWith(QLatin1String("13"))))
            item = int(i);
    }
    if (item < 0)
        return;
    const Item &it = m_items[size_t(item)];
    const int account = accountFor(QStringLiteral("003"), QStringLiteral("290"));
    int pkemp = 0, nempg = 0;
    for (const Commitment &c : m_commitments) {
        pkemp = std::max(pkemp, c.pkemp);
        if (!c.priorYear)
            nempg = std::max(nempg, c.nempg);
    }
    // A negative closing balance counts as 0. A closing of 5000000 makes the first commitment
    // 5125000, and one of -20000 makes it 125000; the second is 83000 in every case.
    const qint64 amounts[2] = {std::max<qint64>(m_closing[size_t(account)], 0) + 125000, 83000};
    for (int k = 0; k < 2; ++k) {
        Commitment c;
        c.item = item;
        c.tpem = QStringLiteral("OR");
        c.tipo = it.area;
        c.group = QStringLiteral("003");
        c.code = QStringLiteral("290");
        c.catec = it.catec;
        c.account = account;
        // Dated 16 and 17 December, moved to workdays.
        c.date = workday(QDate(m_year, 12, 16 + k));
        c.vadem = amounts[k];
        c.codif = 5 + k;
        c.incorpa = QStringLiteral("N");
        c.produ = k == 0 ? QStringLiteral("Aquisição de medicamentos da farmácia básica (Secretaria de Saúde)")
                         : QStringLiteral("Manutenção de equipamentos odontológicos (Secretaria de Saúde)");
        c.proc = QStringLiteral("S%1/%2").arg(k + 1, 3, 10, QLatin1Char('0')).arg(m_year);
        c.rpAccount = QStringLiteral("321102");
        c.seq = int(m_commitments.size());
        c.pkemp = ++pkemp;
        c.nempg = ++nempg;
        m_commitments.push_back(c);
    }
}

// ---------------------------------------------------------------------------------------
// Education restos annexes of the IN 017/2005 page: restos a pagar paid in March and December
// from each kind of account, and unpaid commitments of December that exceed their linkage's
// balance. Appended after the other cases: no random stream is drawn and every earlier
// commitment and order keeps its number.

void MunicipalityBuilder::planEducationRestosCases()
{
    // Uses the last 321102 restos item; without one the step adds nothing.
    int rpItem = -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == 'R' && m_items[i].balco == QLatin1String("321102"))
            rpItem = int(i);
    // Returns the first budgetary running-cost item of an area; a case whose area has none is
    // skipped.
    auto sourceOf = [this](const char *area) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].area == QLatin1String(area) && m_items[i].extra == QLatin1String("N") && m_items[i].kind == 'C')
                return int(i);
        return -1;
    };
    if (rpItem < 0)
        return;
    // pkemp and ordpg continue after the highest so far; prior-year nempg here starts at 9951.
    int pkemp = 0, ordpg = 0;
    for (const Commitment &c : m_commitments)
        pkemp = std::max(pkemp, c.pkemp);
    for (const Order &o : m_orders)
        ordpg = std::max(ordpg, o.ordpg);
    // Type, linkage (its account pays) and whether it is paid in two parts. 002/101 is an own
    // education account ('EA'), 002/190 the one set aside ('ED'), 002/102 and 002/103 FUNDEF ('FA').
    const struct {
        const char *tipo, *group, *code;
        bool twoParts;
        qint64 vadem;
    } cases[] = {
        {"EI", "002", "101", true, 1934000},  // annex IV, one line per payment with the full amount
        {"EF", "002", "190", false, 1262050}, // annex V
        {"FM", "002", "102", true, 3418000},  // annex X, teaching staff's share
        {"FO", "002", "103", false, 987540},  // annex X, other FUNDEF expenses
        {"FO", "002", "190", false, 455000},  // annex X-A: FUNDEF paid from the set-aside account
        {"FM", "002", "190", false, 1120000}, // annex X-A
    };
    // Up to twelve commitments, six per month; k counts only the ones actually created.
    int number = 9950, k = 0;
    for (const int month : {3, 12}) {
        for (const auto &e : cases) {
            const int source = sourceOf(e.tipo);
            if (source < 0)
                continue;
            const Item &src = m_items[size_t(source)];
            Commitment c;
            c.item = rpItem;
            c.priorYear = true;
            c.tpem = QStringLiteral("OR");
            c.tipo = QLatin1String(e.tipo);
            c.group = QLatin1String(e.group);
            c.code = QLatin1String(e.code);
            c.account = accountFor(c.group, c.code);
            c.catec = c.catecAnt = src.catec;
            c.cfproAnt = src.cfpro;
            // Dated 1 to 20 December of the previous year, by k modulo 20.
            c.date = QDate(m_year - 1, 12, 1 + k % 20);
            // Each case adds 100,00: the first EI case is 1934000, and the same case in December
            // is 1994000 when all six sources were found.
            c.vadem = e.vadem + 10000 * k;
            c.codif = 5 + k % int(Catalog::companyNames().size());
            c.incorpa = QStringLiteral("N");
            c.proc = QStringLiteral("E%1/%2").arg(k + 1, 3, 10, QLatin1Char('0')).arg(m_year - 1);
            c.nempg = ++number;
            c.produ = s("Restos a pagar de %1 - Educação (Paço Municipal)").arg(m_year - 1);
            c.rpAccount = m_items[size_t(rpItem)].balco;
            c.seq = int(m_commitments.size());
            c.pkemp = ++pkemp;
            const QDate liquidated = c.date.addDays(10);
            if (e.twoParts) {
                // 40 % goes first: 1934000 is paid as 773600 on the 6th and 1160400 on the 20th.
                // Single payments fall on the 13th.
                const qint64 first = c.vadem * 40 / 100;
                c.subs.push_back({1, liquidated, first, first, workday(QDate(m_year, month, 6)), 0});
                c.subs.push_back({2, liquidated, c.vadem - first, c.vadem - first, workday(QDate(m_year, month, 20)), 0});
            } else {
                c.subs.push_back({0, liquidated, c.vadem, c.vadem, workday(QDate(m_year, month, 13)), 0});
            }
            // The index the commitment takes when it is pushed after its orders.
            const int ci = int(m_commitments.size());
            for (size_t si = 0; si < c.subs.size(); ++si) {
                Order o;
                o.ordpg = ++ordpg;
                o.date = c.subs[si].paid;
                o.account = c.account;
                o.total = c.subs[si].vapag;
                o.payments.push_back({ci, int(si)});
                c.subs[si].ordpg = o.ordpg;
                m_orders.push_back(o);
            }
            m_commitments.push_back(c);
            ++k;
        }
    }
}

// Works like the health case but for two annexes: the first budgetary running-cost item of EF and
// of FM each get two unpaid December commitments on 002/190. Both annexes read the same account's
// closing balance, so their first commitments have equal amounts.
void MunicipalityBuilder::planEducationInscribedCases()
{
    // On the set-aside linkage 002/190, after the balances are known (they move no money): per
    // annex, a commitment of December that exceeds the account's balance by 1.250,00 (a row on
    // the account and an uncovered one, both marked) and one that finds no balance left. Annex
    // VI reads the fundamental-education items ('EF'), annex XI the FUNDEF ones ('FM').
    const int account = accountFor(QStringLiteral("002"), QStringLiteral("190"));
    int pkemp = 0, nempg = 0;
    for (const Commitment &c : m_commitments) {
        pkemp = std::max(pkemp, c.pkemp);
        if (!c.priorYear)
            nempg = std::max(nempg, c.nempg);
    }
    // A closing of 3000000 on the account gives 3125000 for the first commitment of each annex;
    // the second is 83000.
    const qint64 amounts[2] = {std::max<qint64>(m_closing[size_t(account)], 0) + 125000, 83000};
    int k = 0;
    // k keeps counting across the areas for process numbers E101 to E104; an area without an item
    // takes no number.
    for (const char *area : {"EF", "FM"}) {
        int item = -1;
        for (size_t i = 0; i < m_items.size() && item < 0; ++i)
            if (m_items[i].area == QLatin1String(area) && m_items[i].extra == QLatin1String("N") && m_items[i].kind == 'C')
                item = int(i);
        if (item < 0)
            continue;
        const Item &it = m_items[size_t(item)];
        for (int n = 0; n < 2; ++n, ++k) {
            Commitment c;
            c.item = item;
            c.tpem = QStringLiteral("OR");
            c.tipo = it.area;
            c.group = QStringLiteral("002");
            c.code = QStringLiteral("190");
            c.catec = it.catec;
            c.account = account;
            // Dated 14 and 15 December, moved to workdays.
            c.date = workday(QDate(m_year, 12, 14 + n));
            c.vadem = amounts[n];
            c.codif = 5 + n;
            c.incorpa = QStringLiteral("N");
            c.produ = n == 0 ? s("Aquisição de material didático para a rede municipal (Secretaria de Educação)")
                             : s("Manutenção de veículos do transporte escolar (Secretaria de Educação)");
            c.proc = QStringLiteral("E%1/%2").arg(k + 101, 3, 10, QLatin1Char('0')).arg(m_year);
            c.rpAccount = QStringLiteral("321102");
            c.seq = int(m_commitments.size());
            c.pkemp = ++pkemp;
            c.nempg = ++nempg;
            m_commitments.push_back(c);
        }
    }
}

void MunicipalityBuilder::planRevenue()
{
    // Stream 5 supplies every posting day and amount, in template, month and posting order.
    Random r = m_random.fork(5);
    const auto &templates = Catalog::revenues();
    const int totalShare = std::accumulate(templates.begin(), templates.end(), 0,
                                           [](int a, const Catalog::RevenueTemplate &t) { return a + t.shareThousandths; });
    // Revenue is forecast at the size of the expense budget.
    const qint64 forecast = kBudgetPerScale * m_scale;
    // Monthly weights add up to 1200, so the months share the year exactly; January takes 120 /
    // 1200, a tenth.
    static const int seasonal[12] = {120, 110, 105, 95, 95, 95, 90, 95, 95, 95, 100, 105};
    for (size_t i = 0; i < templates.size(); ++i) {
        const auto &t = templates[i];
        // A share of 120 in a total of 1000 gives 180000000 cents a year at scale 1.
        const qint64 yearly = forecast * t.shareThousandths / totalShare;
        const QString group = s(t.group), code = s(t.linkage);
        // The posting account follows the template's linkage.
        int account = accountFor(group, code);
        const QString c = s(t.code);
        if (group == QLatin1String("001") && (c.startsWith(QLatin1String("11")) || c.startsWith(QLatin1String("19"))))
            account = 1; // taxes are collected in the collection account
        for (int m = 1; m <= 12; ++m) {
            // The number of postings per month grows with the scale, and each posting takes an
            // equal slice of the month.
            const int n = t.postingsPerMonth * m_scale;
            // A year of 180000000 gives January 180000000 × 120 / 1200 = 18000000.
            const qint64 monthly = yearly * seasonal[m - 1] / 1200;
            for (int k = 0; k < n; ++k) {
                Posting p;
                p.item = int(i);
                p.date = randomDay(r, m);
                // Each posting is its slice at 75 to 125 %, at least 1,00: 18000000 over 4
                // postings at 90 % gives 4050000. Monthly totals therefore only approach the
                // forecast.
                p.amount = std::max<qint64>(100, monthly / n * r.between(75, 125) / 100);
                p.account = account;
                m_postings.push_back(p);
                // A deduction posting follows on the same day and account: 20 % of 4050000 gives
                // -810000. It shares the template, so a filter on the code also sees the negative
                // postings.
                if (t.deductionPercent > 0) {
                    Posting d = p;
                    d.amount = -(p.amount * t.deductionPercent / 100);
                    m_postings.push_back(d);
                }
            }
        }
    }
}

void MunicipalityBuilder::planCashEvents()
{
    // Stream 6 is drawn in a fixed order within each month; the retentions at the end draw
    // nothing.
    Random r = m_random.fork(6);
    // Fixed positions in Catalog::bankAccounts(): 0 is the treasury, also accountFor's fallback,
    // and 1 is the collection account that planRevenue uses for taxes.
    const int treasury = 0, collection = 1;
    const int education = accountFor(QStringLiteral("002"), QStringLiteral("101"));
    const int health = accountFor(QStringLiteral("003"), QStringLiteral("201"));
    const auto &templates = Catalog::revenues();
    for (int m = 1; m <= 12; ++m) {
        // The month's sweep and share transfers all fall on one day near its end.
        const QDate last = randomDay(r, m, 27, 31);
        qint64 collected = 0, base = 0;
        // collected is the month's net amount on the collection account, deductions included. base
        // sums the month's group 001 postings with codes 111, 1721.01, 1722.01 and 1931, negative
        // postings included.
        for (const Posting &p : m_postings) {
            if (p.date.month() != m)
                continue;
            if (p.account == collection)
                collected += p.amount;
            const QString code = s(templates[size_t(p.item)].code);
            if (s(templates[size_t(p.item)].group) == QLatin1String("001")
                && (code.startsWith(QLatin1String("111")) || code.startsWith(QLatin1String("1721.01"))
                    || code.startsWith(QLatin1String("1722.01")) || code.startsWith(QLatin1String("1931"))))
                base += p.amount;
        }
        // A transfer carries the linkage of the account it enters.
        auto transfer = [&](int from, int to, qint64 amount, const QDate &date) {
            CashEvent e;
            e.kind = CashEvent::Transfer;
            e.date = date;
            e.from = from;
            e.to = to;
            e.amount = amount;
            e.linkageGroup = s(Catalog::bankAccounts()[size_t(to)].group);
            e.linkageCode = s(Catalog::bankAccounts()[size_t(to)].code);
            m_cash.push_back(e);
        };
        // The collection account is emptied into the treasury each month; a month with a net of
        // zero or less moves nothing.
        if (collected > 0)
            transfer(collection, treasury, collected, last);
        // The constitutional shares of the month's taxes: 25 % education, 15 % health.
        if (base > 0) {
            // A base of 10000000 moves 2500000 to education and 1500000 to health.
            transfer(treasury, education, base * 25 / 100, last);
            transfer(treasury, health, base * 15 / 100, last);
        }
        // Travel advances, settled within weeks; some still open at the year's end.
        for (int k = 0; k < 2 * m_scale; ++k) {
            // Two advances per month per unit of scale, 500,00 to 3.000,00 each, from the
            // treasury.
            CashEvent a;
            a.kind = CashEvent::Advance;
            a.date = randomDay(r, m);
            a.from = treasury;
            a.amount = r.between(500, 3000) * 100;
            a.linkageGroup = QStringLiteral("001");
            a.linkageCode = QStringLiteral("000");
            m_cash.push_back(a);
            // The settlement copies the advance with no bank side and comes 10 to 30 days later.
            // It is dropped when that date falls in the next year or, for December advances, on a
            // 50 % draw, which leaves the advance open.
            CashEvent st = a;
            st.kind = CashEvent::Settlement;
            st.from = -1;
            st.date = workday(a.date.addDays(r.between(10, 30)));
            if (st.date.year() == m_year && !(m == 12 && r.percent(50)))
                m_cash.push_back(st);
        }
        // Receipts waiting for classification, mostly classified the next month.
        CashEvent u;
        // One receipt per month into the collection account, 2.000,00 to 20.000,00 per unit of
        // scale; the journal credits it to 242101 until it is classified.
        u.kind = CashEvent::Unclassified;
        u.date = randomDay(r, m);
        u.to = collection;
        u.amount = r.between(2000, 20000) * 100 * m_scale;
        u.linkageGroup = QStringLiteral("001");
        u.linkageCode = QStringLiteral("000");
        m_cash.push_back(u);
        // 70 to 100 % of it is classified on a day of the next month. December's receipt and any
        // rest stay in 242101, which writeClosing moves to 241101.
        if (m < 12) {
            CashEvent c = u;
            c.kind = CashEvent::Classification;
            c.to = -1;
            c.date = randomDay(r, m + 1);
            c.amount = u.amount * r.between(70, 100) / 100;
            m_cash.push_back(c);
        }
    }
    // Retentions on the payroll stay in the paying account until they are passed on.
    for (const Commitment &c : m_commitments) {
        const Item &it = m_items[size_t(c.item)];
        // Only the retention estimates themselves count; their annulments move nothing.
        if (it.kind != 'X' || c.parent >= 0)
            continue;
        for (const Sub &sub : c.subs) {
            CashEvent e;
            e.kind = CashEvent::Retention;
            // Each monthly liquidation of a retention puts its amount into the paying account on
            // the liquidation day. counter is the item's own ledger account, which the journal
            // credits.
            e.date = sub.liquidated;
            e.to = c.account;
            e.amount = sub.valiq;
            e.linkageGroup = c.group;
            e.linkageCode = c.code;
            e.counter = it.balco;
            m_cash.push_back(e);
        }
    }
}

void MunicipalityBuilder::planOpeningBalances()
{
    // Opening balances large enough that no account is ever overdrawn.
    const size_t n = Catalog::bankAccounts().size();
    // For each bank account: the net flow of each day in date order, and the total of its
    // outflows.
    std::vector<std::map<QDate, qint64>> flow(n);
    std::vector<qint64> out(n, 0);
    // Orders with total 0, such as the cancelled one, are left out.
    for (const Order &o : m_orders)
        if (o.total) {
            flow[size_t(o.account)][o.date] -= o.total;
            out[size_t(o.account)] += o.total;
        }
    // Deductions enter as negative flows on their account.
    for (const Posting &p : m_postings)
        flow[size_t(p.account)][p.date] += p.amount;
    for (const CashEvent &e : m_cash) {
        if (e.from >= 0) {
            flow[size_t(e.from)][e.date] -= e.amount;
            out[size_t(e.from)] += e.amount;
        }
        if (e.to >= 0)
            flow[size_t(e.to)][e.date] += e.amount;
    }
    m_opening.assign(n, 0);
    m_closing.assign(n, 0);
    // Scans each account's days for the lowest running balance from a zero start; an account with
    // no flow has lowest 0.
    for (size_t i = 0; i < n; ++i) {
        qint64 running = 0, lowest = 0;
        for (const auto &[date, amount] : flow[i]) {
            running += amount;
            lowest = std::min(lowest, running);
        }
        // The opening balance covers the lowest point plus 2 % of all outflows plus 5.000,00,
        // rounded to 1,00. Lowest -3000000 and outflows of 10000000 give 3000000 + 200000 + 500000
        // = 3700000, so no day ends with the account below zero.
        m_opening[i] = roundTo(-lowest + out[i] / 50 + 500000, 100);
        // The closing balance is the opening plus the year's net flow. The inscribed cases read
        // it, and writeBanks writes it as SALDO.
        m_closing[i] = m_opening[i] + running;
    }
}

// ---------------------------------------------------------------------------------------
// Build

void MunicipalityBuilder::build(db::Connection &connection, const std::function<void(int)> &progress)
{
    // The callback is kept for reportProgress, which runs at each writer commit and between
    // orders, budget months and commitments.
    m_progress = progress;
    if (m_progress)
        m_progress(0);
    // The highest creditor code: four fixed ones, the companies from 5, then 21 + 10 × scale
    // people. planCommitments draws people from this range, and writeReference writes creditors up
    // to exactly this code.
    m_suppliers = 5 + int(Catalog::companyNames().size()) + 20 + 10 * m_scale;
    // The plan steps run in a fixed order. Numbering needs every randomly planned commitment, and
    // orders need the numbers. The hand-built cases continue after the highest numbers, the
    // opening balances need every money movement, and the inscribed cases need the closing
    // balances. Reordering the steps changes keys, amounts or balances.
    planItems();
    planCommitments();
    planRestosAPagar();
    planProblems();
    numberCommitments();
    planTenderCases();
    planOrders();
    planHealthRestosCases();
    planEducationCases();
    planEducationRestosCases();
    planRevenue();
    planCashEvents();
    planOpeningBalances();
    planHealthInscribedCases();
    planEducationInscribedCases();

    // The expected row count is a rough per-object estimate, used only to scale the progress.
    qint64 subs = 0;
    for (const Commitment &c : m_commitments)
        subs += qint64(c.subs.size());
    m_expectedRows = qint64(m_commitments.size()) * 5 + subs * 6 + qint64(m_postings.size()) * 5 + qint64(m_orders.size()) * 2
        + qint64(m_cash.size()) * 3 + 2000;
    if (m_progress)
        m_progress(5);

    m_writer = std::make_unique<TableWriter>(connection);
    // Each writer commit refreshes the progress.
    m_writer->setCommitObserver([this](qint64) { reportProgress(); });
    m_journal = std::make_unique<Journal>(*m_writer);

    // The revenue, budget-change and warehouse steps post their own entries as they run.
    // writeClosing must come last because it closes the balances that every other entry left.
    writeReference();
    writeItems();
    writeCommitments();
    writeOrders();
    writeRevenue();
    writeBanks();
    writeSettledAccount();
    writeBudgetChanges();
    writeWarehouse();
    writeJournal();
    writeClosing();
    m_writer->commit();

    // Copied before the writer is released.
    m_rows = m_writer->rowsPerTable();
    // The journal holds a reference to the writer, so it is released first.
    m_journal.reset();
    m_writer.reset();
    if (m_progress)
        m_progress(100);
}

void MunicipalityBuilder::writeReference()
{
    TableWriter &w = *m_writer;
    // CADCLI.MEXER holds the working year as text.
    const QString year = QString::number(m_year);

    const int cadcli = w.table(QStringLiteral("CADCLI"), {QStringLiteral("MEXER"), QStringLiteral("CLNT1"), QStringLiteral("CID"),
                                                          QStringLiteral("CONN"), QStringLiteral("CON"), QStringLiteral("PREN"),
                                                          QStringLiteral("PRE")});
    w.insert(cadcli, {year, QStringLiteral("Prefeitura Municipal de São Sebastião do Vale"), QStringLiteral("São Sebastião do Vale"),
                      QStringLiteral("José Antônio da Conceição"), QStringLiteral("Prefeito Municipal"),
                      QStringLiteral("Márcia Gonçalves Araújo"), QStringLiteral("Contadora - CRC 1CV 012.345/O-7")});

    const int obs = w.table(QStringLiteral("CV_OBS"), {QStringLiteral("INS"), QStringLiteral("ANEXO"), QStringLiteral("ANO"),
                                                        QStringLiteral("MES"), QStringLiteral("OBS")});
    // Two notes for the annexes, attached to February and June.
    w.insert(obs, {QStringLiteral("13"), QStringLiteral("19"), m_year, 2,
                   QStringLiteral("Pagamentos conferidos com os extratos bancários do mês.\nSem pendências de conciliação.")});
    w.insert(obs, {QStringLiteral("14"), QStringLiteral("13"), m_year, 6,
                   QStringLiteral("Inclui despesas com ações de saúde custeadas com recursos próprios (15%).")});

    const int grp = w.table(QStringLiteral("VINGRUPO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPONOME")});
    for (const auto &g : Catalog::groups())
        w.insert(grp, {s(g.code), s(g.name)});
    const int cod = w.table(QStringLiteral("VINCODIGO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                                                           QStringLiteral("VINCODIGONOME"), QStringLiteral("EMPRESA"), QStringLiteral("TIPO")});
    for (const auto &l : Catalog::linkages())
        w.insert(cod, {s(l.group), s(l.code), s(l.name), s(l.entity), s(l.type)});

    const int org = w.table(QStringLiteral("TABORGAO"), {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("NOME")});
    for (const auto &o : Catalog::organs())
        w.insert(org, {s(o.branch), s(o.organ), s(o.name)});
    const int uni = w.table(QStringLiteral("TABUNIDADE"), {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                                                            QStringLiteral("CODLO"), QStringLiteral("NOME")});
    for (const auto &u : Catalog::units())
        w.insert(uni, {s(u.branch), s(u.organ), s(u.unit), s(u.branch) + s(u.organ) + s(u.unit), s(u.name)});
    const int pa = w.table(QStringLiteral("TABPROJATIV"), {QStringLiteral("PROJATIV"), QStringLiteral("NOME")});
    for (const auto &p : Catalog::actions())
        w.insert(pa, {s(p.code), s(p.name)});
    const int el = w.table(QStringLiteral("TABCATEC"), {QStringLiteral("CATEC"), QStringLiteral("NOME")});
    for (const auto &e : Catalog::elements())
        w.insert(el, {s(e.code), s(e.name)});

    const int pla = w.table(QStringLiteral("CONPLA"), {QStringLiteral("BALCO"), QStringLiteral("TITCO"), QStringLiteral("D_C")});
    for (const auto &a : Catalog::accounts())
        w.insert(pla, {s(a.balco), s(a.title), QString(QLatin1Char(a.nature))});
    // The contract control's accounts follow the fixed chart, so CONPLA holds every account
    // ContractControl posts to.
    for (const auto &a : m_contracts->accounts())
        w.insert(pla, {a.balco, a.title, QString(QLatin1Char(a.nature))});

    const int bank = w.table(QStringLiteral("BANCOS"), {QStringLiteral("BANCO"), QStringLiteral("NOME")});
    for (const auto &b : Catalog::banks())
        w.insert(bank, {s(b.code), s(b.name)});

    // Creditors: the fixed ones, companies, then people.
    Random r = m_random.fork(7);
    const int fornec = w.table(QStringLiteral("DESFOR"), {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("INSMF")});
    // Codes 1 to 4 are the fixed creditors that creditor() and the reserves refer to; each
    // document is drawn from stream 7 in code order.
    w.insert(fornec, {1, QStringLiteral("Folha de Pagamento - Servidores Municipais"), supplierDocument(r, true)});
    w.insert(fornec, {2, QStringLiteral("Instituto Nacional do Seguro Social - INSS"), supplierDocument(r, true)});
    w.insert(fornec, {3, QStringLiteral("Banco do Brasil S.A. - Financiamentos"), supplierDocument(r, true)});
    w.insert(fornec, {4, QStringLiteral("Prefeitura Municipal - Reserva de Dotação"), supplierDocument(r, true)});
    int codif = 4;
    for (const char *name : Catalog::companyNames())
        w.insert(fornec, {++codif, s(name), supplierDocument(r, true)});
    const auto &first = Catalog::firstNames();
    const auto &last = Catalog::lastNames();
    // People fill the codes up to m_suppliers, each with a first name and two last names, cut at
    // 50 characters.
    while (codif < m_suppliers) {
        const QString name = s(first[r.below(first.size())]) + ' ' + s(last[r.below(last.size())]) + ' '
            + s(last[r.below(last.size())]);
        w.insert(fornec, {++codif, name.left(50), supplierDocument(r, false)});
    }

    const int rectab = w.table(QStringLiteral("RECTAB"), {QStringLiteral("CODRE"), QStringLiteral("NOMRE")});
    for (const auto &c : Catalog::revenueCodes())
        w.insert(rectab, {s(c.code), c.name ? QVariant(s(c.name)) : QVariant()});

    const int param = w.table(QStringLiteral("PARAMORC"), {QStringLiteral("LEI"), QStringLiteral("DTLEI")});
    // Budget law 1287, dated 12 December of the previous year; writeBudgetChanges cites the same
    // law and date for ordinary decrees.
    w.insert(param, {1287, QDate(m_year - 1, 12, 12)});

    const QString yy = pad(m_year % 100, 2);
    const QString prev = pad((m_year - 1) % 100, 2);
    const int conv = w.table(QStringLiteral("CADCONV"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("TIPO"),
                                                          QStringLiteral("ESPECIF"), QStringLiteral("AGENTE"), QStringLiteral("VALOR"),
                                                          QStringLiteral("NOME"), QStringLiteral("NUMERO")});
    // Agreement values grow with the scale.
    const qint64 k = m_scale;
    w.insert(conv, {QStringLiteral("005"), QStringLiteral("501"), QStringLiteral("CO"),
                    QStringLiteral("Pavimentação asfáltica e drenagem de vias urbanas do Bairro Jardim América"),
                    QStringLiteral("Secretaria de Estado de Infraestrutura"), TableWriter::money(45000000 * k),
                    QStringLiteral("Convênio de Pavimentação - Jardim América"), QStringLiteral("012/") + prev});
    w.insert(conv, {QStringLiteral("005"), QStringLiteral("501"), QStringLiteral("CO"),
                    QStringLiteral("Termo aditivo: pavimentação da Vila São Sebastião"),
                    QStringLiteral("Secretaria de Estado de Infraestrutura"), TableWriter::money(12000000 * k),
                    QStringLiteral("Aditivo ao Convênio de Pavimentação"), QStringLiteral("012A/") + prev});
    w.insert(conv, {QStringLiteral("005"), QStringLiteral("502"), QStringLiteral("CO"),
                    QStringLiteral("Construção e equipamento da Unidade Básica de Saúde São José"),
                    QStringLiteral("Ministério da Saúde - Fundo Nacional de Saúde"), TableWriter::money(38000000 * k),
                    QStringLiteral("Convênio UBS São José"), QStringLiteral("3451/") + prev});
    w.insert(conv, {QStringLiteral("002"), QStringLiteral("105"), QStringLiteral("CO"),
                    QStringLiteral("Programa Nacional de Alimentação Escolar - aquisição de gêneros"),
                    QStringLiteral("Fundo Nacional de Desenvolvimento da Educação"), TableWriter::money(9000000 * k),
                    QStringLiteral("PNAE ") + QString::number(m_year), QStringLiteral("PNAE/") + yy});
    w.insert(conv, {QStringLiteral("003"), QStringLiteral("202"), QStringLiteral("PR"),
                    QStringLiteral("Piso de Atenção Básica - transferência fundo a fundo"),
                    QStringLiteral("Ministério da Saúde - Fundo Nacional de Saúde"), TableWriter::money(0),
                    QStringLiteral("PAB Fixo e Variável"), QStringLiteral("PAB/") + yy});

    // Line definitions: conditions qualify every column, since they are spliced into joins.
    struct Line { const char *anexo; int ordem; const char *name; const char *filter; int group; };
    // Each row gives ANEXO, ORDEM, NOME, FILTRO and GRUPO, and a heading has an empty filter. The
    // FUNDEF deduction line matches the negative postings that planRevenue adds after each
    // deducted one.
    static const Line education[] = {
        {"1", 1, "RECEITAS DE IMPOSTOS", "", 1},
        {"1", 2, "Imposto Predial e Territorial Urbano - IPTU", "RECDIS.CODRE LIKE '1112.02%'", 1},
        {"1", 3, "Imposto de Renda Retido na Fonte - IRRF", "RECDIS.CODRE LIKE '1112.04%'", 1},
        {"1", 4, "Imposto s/ Transmissão de Bens Imóveis - ITBI", "RECDIS.CODRE LIKE '1112.08%'", 1},
        {"1", 5, "Imposto sobre Serviços - ISS", "RECDIS.CODRE LIKE '1113.05%'", 1},
        {"1", 6, "Dívida Ativa de Impostos", "RECDIS.CODRE LIKE '1931.11%'", 1},
        {"1", 7, "RECEITAS DE TRANSFERÊNCIAS", "", 2},
        {"1", 8, "Cota-Parte do FPM", "RECDIS.CODRE LIKE '1721.01.02%' AND RECEIT.VAREC > 0", 2},
        {"1", 9, "Cota-Parte do ITR", "RECDIS.CODRE LIKE '1721.01.05%' AND RECEIT.VAREC > 0", 2},
        {"1", 10, "Cota-Parte do ICMS", "RECDIS.CODRE LIKE '1722.01.01%' AND RECEIT.VAREC > 0", 2},
        {"1", 11, "Cota-Parte do IPVA", "RECDIS.CODRE LIKE '1722.01.02%' AND RECEIT.VAREC > 0", 2},
        {"1", 12, "(-) Dedução para formação do FUNDEF", "RECDIS.CODRE LIKE '172%' AND RECEIT.VAREC < 0", 2},
        {"8", 1, "Remuneração do Magistério - Ensino Fundamental",
         "DESDIS.TIPO = 'FM' AND DESPES.CATEC LIKE '3.1.90.11%'", 1},
        {"8", 2, "Substituições e Horas Extras",
         "DESDIS.TIPO = 'FM' AND DESPES.CATEC LIKE '3.1.90.16%'", 1},
        {"8", 3, "Salário-Família", "DESDIS.TIPO = 'FM' AND DESPES.CATEC LIKE '3.1.90.09%'", 1},
        {"8", 4, "Obrigações Patronais", "DESDIS.TIPO = 'FM' AND DESPES.CATEC LIKE '3.1.90.13%'", 2},
        {"9", 1, "Remuneração de Pessoal Técnico-Administrativo",
         "DESDIS.TIPO = 'FO' AND DESPES.CATEC LIKE '3.1%'", 1},
        {"9", 2, "Material de Consumo e Didático",
         "DESDIS.TIPO = 'FO' AND (DESPES.CATEC LIKE '3.3.90.30%' OR DESPES.CATEC LIKE '3.3.90.32%')", 2},
        {"9", 3, "Serviços de Terceiros", "DESDIS.TIPO = 'FO' AND DESPES.CATEC LIKE '3.3.90.39%' AND DESPES.CATEC <> '3.3.90.39.04'", 2},
        {"9", 4, "Transporte Escolar", "DESDIS.TIPO = 'FO' AND DESPES.CATEC = '3.3.90.39.04'", 2},
        {"9", 5, "Equipamentos e Instalações", "DESDIS.TIPO = 'FO' AND DESPES.CATEC LIKE '4.4%'", 3},
    };
    const int cve = w.table(QStringLiteral("CVE1"), {QStringLiteral("ANEXO"), QStringLiteral("ORDEM"), QStringLiteral("NOME"),
                                                      QStringLiteral("FILTRO"), QStringLiteral("GRUPO")});
    for (const Line &l : education)
        w.insert(cve, {s(l.anexo), l.ordem, s(l.name), s(l.filter), l.group});
    static const Line healthLines[] = {
        {"1", 1, "RECEITAS DE IMPOSTOS", "", 0},
        {"1", 2, "IPTU", "RECDIS.CODRE LIKE '1112.02%'", 0},
        {"1", 3, "IRRF", "RECDIS.CODRE LIKE '1112.04%'", 0},
        {"1", 4, "ITBI", "RECDIS.CODRE LIKE '1112.08%'", 0},
        {"1", 5, "ISS", "RECDIS.CODRE LIKE '1113.05%'", 0},
        {"1", 6, "Dívida Ativa de Impostos", "RECDIS.CODRE LIKE '1931.11%'", 0},
        {"1", 7, "RECEITAS DE TRANSFERÊNCIAS", "", 0},
        {"1", 8, "Cota-Parte do FPM", "RECDIS.CODRE LIKE '1721.01.02%' AND RECEIT.VAREC > 0", 0},
        {"1", 9, "Cota-Parte do ITR", "RECDIS.CODRE LIKE '1721.01.05%' AND RECEIT.VAREC > 0", 0},
        {"1", 10, "Cota-Parte do ICMS", "RECDIS.CODRE LIKE '1722.01.01%' AND RECEIT.VAREC > 0", 0},
        {"1", 11, "Cota-Parte do IPVA", "RECDIS.CODRE LIKE '1722.01.02%' AND RECEIT.VAREC > 0", 0},
        {"1", 12, "Transferências do SUS", "RECDIS.CODRE LIKE '1721.33%'", 0},
    };
    const int cvs = w.table(QStringLiteral("CVS1"), {QStringLiteral("ANEXO"), QStringLiteral("ORDEM"), QStringLiteral("NOME"),
                                                      QStringLiteral("FILTRO")});
    // The health table has no GRUPO column, so the rows' group is not written.
    for (const Line &l : healthLines)
        w.insert(cvs, {s(l.anexo), l.ordem, s(l.name), s(l.filter)});

    const int est = w.table(QStringLiteral("CADEST"), {QStringLiteral("CADPRO"), QStringLiteral("DISC1"), QStringLiteral("UNID1")});
    for (const auto &i : Catalog::stockItems())
        w.insert(est, {s(i.code), s(i.description), s(i.unit)});
}

void MunicipalityBuilder::writeItems()
{
    TableWriter &w = *m_writer;
    const int t = w.table(QStringLiteral("DESDIS"),
                          {QStringLiteral("FICHA"), QStringLiteral("EXTRA"), QStringLiteral("TIPO"), QStringLiteral("BALCO"),
                           QStringLiteral("CATEC"), QStringLiteral("CFPRO"), QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
                           QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"), QStringLiteral("PODER"), QStringLiteral("ORGAO"),
                           QStringLiteral("UNIDADE"), QStringLiteral("CODLO"), QStringLiteral("DOTAC"), QStringLiteral("TIPOORC"),
                           QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    // One DESDIS row per item in m_items order, so FICHA runs 1..n.
    for (const Item &it : m_items)
        w.insert(t, {it.ficha, it.extra, it.area, it.balco, it.catec, it.cfpro, it.funcao, it.subfuncao, it.programa, it.projativ,
                     it.poder, it.orgao, it.unidade, it.codlo, TableWriter::money(it.dotac), it.tipoorc, it.group, it.code});
}

void MunicipalityBuilder::writeCommitments()
{
    TableWriter &w = *m_writer;
    const int despes = w.table(QStringLiteral("DESPES"),
                               {QStringLiteral("PKEMP"), QStringLiteral("PKEMPA"), QStringLiteral("TPEM"), QStringLiteral("TIPO"),
                                QStringLiteral("FICHA"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("VADEM"),
                                QStringLiteral("ANULA"), QStringLiteral("CODIF"), QStringLiteral("PROC"), QStringLiteral("PRODU"),
                                QStringLiteral("CATEC"), QStringLiteral("CATEC_ANT"), QStringLiteral("CFPRO_ANT"), QStringLiteral("SUBEM"),
                                QStringLiteral("DTPAG"), QStringLiteral("VENCI"), QStringLiteral("LICIT"), QStringLiteral("NUMLIC"),
                                QStringLiteral("CONTRATO"), QStringLiteral("INCORPA"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    const int dessub = w.table(QStringLiteral("DESSUB"), {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("DATAE"),
                                                           QStringLiteral("VALIQ"), QStringLiteral("VAPAG"), QStringLiteral("DTPAG"),
                                                           QStringLiteral("ORDPG")});
    auto nullable = [](const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    // One DESPES row per commitment, written in m_commitments order rather than key order,
    // followed by one DESSUB row per sub-commitment.
    for (const Commitment &c : m_commitments) {
        const Item &it = m_items[size_t(c.item)];
        // The commitment's DTPAG is its latest payment; with no payment it stays an invalid date.
        QDate lastPaid;
        for (const Sub &sub : c.subs)
            if (sub.paid.isValid() && (!lastPaid.isValid() || sub.paid > lastPaid))
                lastPaid = sub.paid;
        // PKEMPA points an annulment at its parent's key; every other commitment gets 0.
        const int pkempa = c.parent >= 0 ? m_commitments[size_t(c.parent)].pkemp : 0;
        // SUBEM is "S" when there is more than one sub-commitment; VENCI is 30 days after the
        // commitment.
        w.insert(despes, {c.pkemp, pkempa, c.tpem, c.tipo, it.ficha, c.nempg, c.date, TableWriter::money(c.vadem),
                          TableWriter::money(c.anula), c.codif, c.proc, c.produ, c.catec, nullable(c.catecAnt), nullable(c.cfproAnt),
                          c.subs.size() > 1 ? QVariant(QStringLiteral("S")) : QVariant(QStringLiteral("N")),
                          TableWriter::date(lastPaid), c.date.addDays(30), nullable(c.licit), nullable(c.numlic),
                          nullable(c.contrato), c.incorpa, c.group, c.code});
        for (const Sub &sub : c.subs)
            w.insert(dessub, {c.pkemp, sub.numsub, sub.liquidated, TableWriter::money(sub.valiq), TableWriter::money(sub.vapag),
                              TableWriter::date(sub.paid), sub.ordpg ? QVariant(sub.ordpg) : QVariant()});
    }
}

void MunicipalityBuilder::writeOrders()
{
    TableWriter &w = *m_writer;
    // Stream 8 only splits cheque values.
    Random r = m_random.fork(8);
    const auto &accounts = Catalog::bankAccounts();
    const int ordpag = w.table(QStringLiteral("ORDPAG"), {QStringLiteral("ORDPG"), QStringLiteral("COMP"), QStringLiteral("DTPAG")});
    const int cheq = w.table(QStringLiteral("CHEQORD"), {QStringLiteral("ORDPG"), QStringLiteral("CONTA"), QStringLiteral("CHEQN"),
                                                          QStringLiteral("VALOR")});
    const int rateio = w.table(QStringLiteral("RATEIO_PAGAMENTO"),
                               {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("PKEMP"), QStringLiteral("NEMPG"),
                                QStringLiteral("VALOR"), QStringLiteral("DTLAN"), QStringLiteral("ITEM"), QStringLiteral("CONTA")});
    // Cheque numbers count per bank account from 100001.
    std::vector<int> chequeNumber(accounts.size(), 100000);
    int id = 0;
    for (const Order &o : m_orders) {
        w.insert(ordpag, {o.ordpg, o.comp, o.date});
        const QString conta = s(accounts[size_t(o.account)].account);
        // Every cheque of an order draws on the order's one account.
        qint64 left = o.total;
        // Orders with no cheques or a zero total write no cheque. Each cheque but the last takes
        // 30 to 70 % of the total and the last takes the rest: a total of 100000 in two cheques
        // with a draw of 40 gives 40000 and 60000.
        for (int k = 0; k < o.cheques && o.total; ++k) {
            const qint64 value = k == o.cheques - 1 ? left : o.total * r.between(30, 70) / 100;
            left -= value;
            w.insert(cheq, {o.ordpg, conta, QString::number(++chequeNumber[size_t(o.account)]), TableWriter::money(value)});
        }
        int line = 0;
        // One RATEIO_PAGAMENTO line per payment, with ITEM numbered 00001, 00002 … within the
        // order.
        for (const auto &[ci, si] : o.payments) {
            const Commitment &c = m_commitments[size_t(ci)];
            const Sub &sub = c.subs[size_t(si)];
            // A problem 1 payment gets no apportionment line at all.
            if (c.problem == 1)
                continue;
            // A problem 2 line is short by problemDifference().
            const qint64 value = c.problem == 2 ? sub.vapag - problemDifference() : sub.vapag;
            w.insert(rateio, {++id, o.ordpg, c.pkemp, c.nempg, TableWriter::money(value), o.date, pad(++line, 5), conta});
            // A problem 3 payment gets an extra 200,00 line with item 99999 after its own.
            if (c.problem == 3)
                w.insert(rateio, {++id, o.ordpg, c.pkemp, c.nempg, TableWriter::money(20000), o.date, QStringLiteral("99999"), conta});
        }
        reportProgress();
    }
}

namespace {

// The health fund's investment income was forecast at a fifth of what it yields: its collection
// passes the forecast by March, as a revenue above its forecast does in the court's comparison.
qint64 underestimatedForecast(const Catalog::RevenueTemplate &t, qint64 forecast)
{
    // Code 1325.01.03.00 is forecast at a fifth, rounded to 1.000,00, so 10000000 becomes 2000000;
    // every other code keeps its forecast.
    return qstrcmp(t.code, "1325.01.03.00") == 0 ? roundTo(forecast / 5, 100000) : forecast;
}

} // namespace

// Writes forecasts (RECDIS) and collections (RECEIT) with their journal entries, one per forecast
// and one per posting.
void MunicipalityBuilder::writeRevenue()
{
    TableWriter &w = *m_writer;
    const auto &templates = Catalog::revenues();
    const auto &accounts = Catalog::bankAccounts();
    const int totalShare = std::accumulate(templates.begin(), templates.end(), 0,
                                           [](int a, const Catalog::RevenueTemplate &t) { return a + t.shareThousandths; });
    const int recdis = w.table(QStringLiteral("RECDIS"), {QStringLiteral("FICHA"), QStringLiteral("CODRE"), QStringLiteral("TIPO"),
                                                           QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                                                           QStringLiteral("VLPREVISTO")});
    for (size_t i = 0; i < templates.size(); ++i) {
        const auto &t = templates[i];
        // The forecast is rounded to 1.000,00, while planRevenue spread the unrounded share, so
        // collections and forecasts differ.
        const qint64 forecast = underestimatedForecast(
            t, roundTo(kBudgetPerScale * m_scale * t.shareThousandths / totalShare, 100000));
        // FICHA is the template's position plus one, the same number RECEIT uses below.
        w.insert(recdis, {int(i) + 1, s(t.code), s(t.fund), s(t.group), s(t.linkage), TableWriter::money(forecast)});
        // Budget opening of the revenue forecast.
        m_journal->begin(QDate(m_year, 1, 1), 2, QStringLiteral("401"), {s(t.group), s(t.linkage)});
        // One forecast entry per template, type 2 on 1 January, under the template's linkage.
        m_journal->debit(QStringLiteral("151101"), forecast, QStringLiteral("Previsão inicial da receita"));
        m_journal->credit(QStringLiteral("251101"), forecast, QStringLiteral("Previsão inicial da receita"));
        m_journal->post();
    }
    const int receit = w.table(QStringLiteral("RECEIT"), {QStringLiteral("FICHA"), QStringLiteral("VAREC"), QStringLiteral("DTLAN"),
                                                           QStringLiteral("CONTA")});
    for (const Posting &p : m_postings) {
        const auto &t = templates[size_t(p.item)];
        // RECEIT.CONTA is the bank account number of the posting's account.
        w.insert(receit, {p.item + 1, TableWriter::money(p.amount), p.date, s(accounts[size_t(p.account)].account)});
        const QString code = s(t.code);
        // The result account follows the revenue code's prefix; a code starting with none of 11,
        // 13, 17 or 2 goes to 411901.
        const QString revenueAccount = code.startsWith(QLatin1String("11")) ? QStringLiteral("411101")
            : code.startsWith(QLatin1String("13"))                         ? QStringLiteral("411201")
            : code.startsWith(QLatin1String("17"))                         ? QStringLiteral("411301")
            : code.startsWith(QLatin1String("2"))                          ? QStringLiteral("412101")
                                                                           : QStringLiteral("411901");
        const QString what = p.amount < 0 ? QStringLiteral("Dedução para formação do FUNDEF") : QStringLiteral("Arrecadação da receita");
        // Both are type 10: history 412 for deductions and 410 for collections.
        m_journal->begin(p.date, 10, p.amount < 0 ? QStringLiteral("412") : QStringLiteral("410"), {s(t.group), s(t.linkage)});
        // A deduction's negative amount flips every line: it credits the bank and debits the
        // revenue account, reversing part of the collection.
        m_journal->debit(s(accounts[size_t(p.account)].balco), p.amount, what);
        m_journal->credit(revenueAccount, p.amount, what);
        // Collected revenue also moves from 151101 to 153101, the account writeClosing later
        // weighs against committed expense.
        m_journal->debit(QStringLiteral("153101"), p.amount, what);
        m_journal->credit(QStringLiteral("151101"), p.amount, what);
        // Active-debt collections (1931) also write off the receivable.
        if (code.startsWith(QLatin1String("1931"))) {
            // Collected active debt leaves the permanent assets.
            m_journal->debit(QStringLiteral("442201"), p.amount, QStringLiteral("Baixa da dívida ativa recebida"));
            m_journal->credit(QStringLiteral("332101"), p.amount, QStringLiteral("Baixa da dívida ativa recebida"));
        }
        m_journal->post();
    }
}

// Writes DESCON with the planned closing balances and ORDCAI with the daily movements per account.
// The movements come from the same opening balances, orders, postings and cash events that
// planOpeningBalances used, so they add up to SALDO.
void MunicipalityBuilder::writeBanks()
{
    TableWriter &w = *m_writer;
    const auto &accounts = Catalog::bankAccounts();
    const int descon = w.table(QStringLiteral("DESCON"), {QStringLiteral("CONTA"), QStringLiteral("BALCO"), QStringLiteral("BANCO"),
                                                           QStringLiteral("AGENCIA"), QStringLiteral("RECUR"), QStringLiteral("SALDO"),
                                                           QStringLiteral("TIPO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    for (size_t i = 0; i < accounts.size(); ++i) {
        const auto &a = accounts[i];
        // SALDO is the closing balance computed in planOpeningBalances.
        w.insert(descon, {s(a.account), s(a.balco), s(a.bank), s(a.branch), s(a.resource), TableWriter::money(m_closing[i]), s(a.type),
                          s(a.group), s(a.code)});
    }
    // Cash movements, one row per account and day.
    std::map<std::pair<int, QDate>, std::pair<qint64, qint64>> day;
    // Keyed by account index and date: first sums the money in and second the money out. The
    // opening balance counts as money in on 1 January.
    for (size_t i = 0; i < accounts.size(); ++i)
        day[{int(i), QDate(m_year, 1, 1)}].first += m_opening[i];
    for (const Order &o : m_orders)
        if (o.total)
            day[{o.account, o.date}].second += o.total;
    for (const Posting &p : m_postings) {
        // A deduction is money out of its account.
        if (p.amount >= 0)
            day[{p.account, p.date}].first += p.amount;
        else
            day[{p.account, p.date}].second -= p.amount;
    }
    for (const CashEvent &e : m_cash) {
        // A side of -1 touches no account's day.
        if (e.from >= 0)
            day[{e.from, e.date}].second += e.amount;
        if (e.to >= 0)
            day[{e.to, e.date}].first += e.amount;
    }
    const int ordcai = w.table(QStringLiteral("ORDCAI"), {QStringLiteral("CONTA"), QStringLiteral("DTLAN"), QStringLiteral("CREDI"),
                                                           QStringLiteral("DEBIT")});
    // One ORDCAI row per account and day, in account then date order; CREDI takes the money in and
    // DEBIT the money out.
    for (const auto &[key, value] : day)
        w.insert(ordcai, {s(accounts[size_t(key.first)].account), key.second, TableWriter::money(value.first),
                          TableWriter::money(value.second)});
}

void MunicipalityBuilder::writeSettledAccount()
{
    // A transit account: what comes in leaves within the month, so the bank statement prints
    // its balance blank at every month's end. Its ledger account shares the linked accounts'
    // group; it has no postings of its own.
    TableWriter &w = *m_writer;
    // This account is not in Catalog::bankAccounts(), so no plan, order or journal entry touches
    // it.
    const QString conta = QStringLiteral("71900-1");
    const int descon = w.table(QStringLiteral("DESCON"), {QStringLiteral("CONTA"), QStringLiteral("BALCO"), QStringLiteral("BANCO"),
                                                           QStringLiteral("AGENCIA"), QStringLiteral("RECUR"), QStringLiteral("SALDO"),
                                                           QStringLiteral("TIPO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    w.insert(descon, {conta, QStringLiteral("311212"), QStringLiteral("001"), QStringLiteral("0427-1"), QStringLiteral("Conta de Passagem"),
                      TableWriter::money(0), QStringLiteral("OU"), QStringLiteral("001"), QStringLiteral("000")});
    const int ordcai = w.table(QStringLiteral("ORDCAI"), {QStringLiteral("CONTA"), QStringLiteral("DTLAN"), QStringLiteral("CREDI"),
                                                           QStringLiteral("DEBIT")});
    // In March and in December, 45.000,00 per unit of scale comes in on the 8th and leaves on the
    // 20th, each moved to a workday, so the balance is back to zero before the month ends.
    for (const int month : {3, 12}) {
        const qint64 amount = 4500000 * qint64(m_scale);
        w.insert(ordcai, {conta, workday(QDate(m_year, month, 8)), TableWriter::money(amount), TableWriter::money(0)});
        w.insert(ordcai, {conta, workday(QDate(m_year, month, 20)), TableWriter::money(0), TableWriter::money(amount)});
    }
}

// Writes the decrees (CADDECRETO) and appropriation changes (DESALD) month by month, each change
// with its journal entry.
void MunicipalityBuilder::writeBudgetChanges()
{
    TableWriter &w = *m_writer;
    // Stream 9 supplies the monthly dates, the item picks and the shares.
    Random r = m_random.fork(9);
    const int decreto = w.table(QStringLiteral("CADDECRETO"), {QStringLiteral("DECRETO"), QStringLiteral("DTLAN"), QStringLiteral("LEI"),
                                                                QStringLiteral("DTLEI"), QStringLiteral("HISTORICO")});
    const int desald = w.table(QStringLiteral("DESALD"), {QStringLiteral("FICHA"), QStringLiteral("VALOR"), QStringLiteral("DTLAN"),
                                                           QStringLiteral("DECRETO"), QStringLiteral("IE")});
    const QDate budgetLaw(m_year - 1, 12, 12);
    // Only budget-law items are picked; the decree's item changes only through its own special
    // credit in April.
    std::vector<int> budgetary;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].extra == QLatin1String("N") && int(i) != m_amendmentItem)
            budgetary.push_back(int(i));
    // With an area, tries up to 100 random picks for an item of that area and then falls back to
    // the first budgetary item; without an area, the first pick is taken.
    auto pick = [&](const QString &area = {}) {
        for (int tries = 0; tries < 100; ++tries) {
            const int i = budgetary[r.below(budgetary.size())];
            if (area.isEmpty() || m_items[size_t(i)].area == area)
                return i;
        }
        return budgetary.front();
    };
    // Decrees are numbered from 2451 on.
    int number = 2450;
    // Writes a DESALD row and its type 15 entry. A positive change debits 262101 and credits
    // 162101 (history 420); a negative one debits 161101 and credits 261101 by its absolute value
    // (history 421). The item's tipoorc goes into each line's kind.
    auto change = [&](int item, qint64 amount, const QDate &date, int dec, int ie) {
        w.insert(desald, {m_items[size_t(item)].ficha, TableWriter::money(amount), date, dec, ie});
        const Item &it = m_items[size_t(item)];
        m_journal->begin(date, 15, amount > 0 ? QStringLiteral("420") : QStringLiteral("421"), {it.group, it.code});
        if (amount > 0) {
            m_journal->debit(QStringLiteral("262101"), amount, QStringLiteral("Crédito adicional - Decreto %1").arg(dec), it.tipoorc);
            m_journal->credit(QStringLiteral("162101"), amount, QStringLiteral("Crédito adicional - Decreto %1").arg(dec), it.tipoorc);
        } else {
            m_journal->debit(QStringLiteral("161101"), -amount, QStringLiteral("Anulação de dotação - Decreto %1").arg(dec), it.tipoorc);
            m_journal->credit(QStringLiteral("261101"), -amount, QStringLiteral("Anulação de dotação - Decreto %1").arg(dec), it.tipoorc);
        }
        m_journal->post();
    };
    // A share of the item's initial appropriation, rounded to 100,00.
    auto share = [&](int item, int lo, int hi) { return roundTo(m_items[size_t(item)].dotac * r.between(lo, hi) / 100, 10000); };
    auto decree = [&](const QDate &date, int law, const QDate &lawDate, const QString &text) {
        const int dec = ++number;
        w.insert(decreto, {dec, date, law, lawDate, text});
        return dec;
    };

    const int months = 12;
    // One supplement by cancellation per month for scales 1 to 7, two from scale 8, three from
    // scale 12, and so on.
    const int perMonth = std::max(1, m_scale / 4);
    for (int m = 1; m <= months; ++m) {
        // All of a month's changes share one date, between the 5th and the 25th.
        const QDate date = randomDay(r, m, 5, 25);
        // Supplements by cancellation every month; other kinds in fixed months.
        for (int k = 0; k < perMonth; ++k) {
            // The receiving and giving items are drawn independently and may be the same item, in
            // which case the two changes cancel out.
            const int to = pick(), from = pick();
            // The supplement is capped at a tenth of the giving item's appropriation. 80300000
            // with a draw of 4 gives 3212000, rounded to 3210000, but a giver with 20000000 caps
            // it at 2000000.
            const qint64 v = std::min(share(to, 2, 6), m_items[size_t(from)].dotac / 10);
            const int dec = decree(date, 1287, budgetLaw,
                                   QStringLiteral("Abre crédito adicional suplementar de R$ %1 mediante anulação parcial de dotações")
                                       .arg(reais(v)));
            // IE 1 for the supplement and 9 for the cancellation.
            change(to, v, date, dec, 1);
            change(from, -v, date, dec, 9);
        }
        if (m == 4) {
            // 105 % of the decree item's plan: 6000000 at scale 1 gives 6300000, the appropriation
            // its May commitments draw on.
            const qint64 v = m_items[size_t(m_amendmentItem)].planned * 105 / 100;
            const int dec = decree(date, 1301, QDate(m_year, 4, 2),
                                   QStringLiteral("Abre crédito adicional especial de R$ %1 para equipamentos da UBS São José, "
                                                  "conforme Convênio Federal 3451/%2")
                                       .arg(reais(v))
                                       .arg(pad((m_year - 1) % 100, 2)));
            change(m_amendmentItem, v, date, dec, 2);
        } else if (m == 6) {
            // June: surplus credits of 3 to 8 % for an EF item and an SD item, with IE 3 and 5.
            const int a = pick(QStringLiteral("EF")), b = pick(QStringLiteral("SD"));
            const int dec = decree(date, 1287, budgetLaw,
                                   QStringLiteral("Abre crédito adicional suplementar por superávit financeiro do exercício de %1")
                                       .arg(m_year - 1));
            change(a, share(a, 3, 8), date, dec, 3);
            change(b, share(b, 3, 8), date, dec, 5);
        } else if (m == 8 || m == 12) {
            // August and December: a transfer between two EF items, with IE 6 and 7 respectively.
            const int a = pick(QStringLiteral("EF")), b = pick(QStringLiteral("EF"));
            const qint64 v = std::min(share(a, 2, 5), m_items[size_t(b)].dotac / 10);
            const int dec = decree(date, 1287, budgetLaw,
                                   QStringLiteral("Remanejamento de dotações entre elementos de despesa da Secretaria Municipal de Educação"));
            change(a, v, date, dec, m == 8 ? 6 : 7);
            change(b, -v, date, dec, m == 8 ? 6 : 7);
        } else if (m == 9) {
            // September: an excess-revenue credit for an OU item, IE 4 being taken by October's,
            // this one IE 2.
            const int a = pick(QStringLiteral("OU"));
            const int dec = decree(date, 1287, budgetLaw,
                                   QStringLiteral("Abre crédito adicional suplementar por excesso de arrecadação"));
            change(a, share(a, 3, 6), date, dec, 2);
        } else if (m == 10) {
            // October: the last 4.4.90.51.00 item on group 005, or else the first budgetary item,
            // gets a credit of 5 to 10 % with IE 4.
            int works = budgetary.front();
            for (int i : budgetary)
                if (m_items[size_t(i)].catec == QLatin1String("4.4.90.51.00") && m_items[size_t(i)].group == QLatin1String("005"))
                    works = i;
            const int dec = decree(date, 1315, QDate(m_year, 9, 28),
                                   QStringLiteral("Abre crédito adicional suplementar por operação de crédito com o BNDES"));
            change(works, share(works, 5, 10), date, dec, 4);
        }
        reportProgress();
    }
}

// Writes twelve months of warehouse requisitions, then each month's journal entries for stock in
// and stock out.
void MunicipalityBuilder::writeWarehouse()
{
    TableWriter &w = *m_writer;
    // Stream 10 supplies every requisition, item and quantity.
    Random r = m_random.fork(10);
    const auto &stock = Catalog::stockItems();
    const int requi = w.table(QStringLiteral("REQUI"), {QStringLiteral("REQUI"), QStringLiteral("DATAE"), QStringLiteral("DTPAG")});
    const int items = w.table(QStringLiteral("ICADREQ"), {QStringLiteral("REQUI"), QStringLiteral("CADPRO"), QStringLiteral("QUAN1"),
                                                           QStringLiteral("QUAN2"), QStringLiteral("VATO1"), QStringLiteral("VATO2"),
                                                           QStringLiteral("DESTINO")});
    static const char *const destinations[] = {"000000003", "000000005", "000000006", "000000007", "000000012", "000000021"};
    // Running stock per catalog item, in whole units and in cents, so issues can be costed at the
    // average.
    std::vector<qint64> quantity(stock.size(), 0); // whole units
    std::vector<qint64> value(stock.size(), 0);    // cents
    int number = 0;
    for (int m = 1; m <= 12; ++m) {
        qint64 in = 0, out = 0;
        // Purchases arrive early in the month.
        for (int k = 0; k < 2 * m_scale; ++k) {
            // Two purchase requisitions per month per unit of scale, on the 1st to 10th, each with
            // 2 to 5 item draws. A repeated item is skipped, so a requisition may have fewer
            // lines.
            const int req = ++number;
            const QDate date = randomDay(r, m, 1, 10);
            w.insert(requi, {req, date, workday(date.addDays(r.between(0, 2)))});
            std::vector<int> chosen;
            for (int n = int(r.between(2, 5)); n > 0; --n) {
                const int i = int(r.below(stock.size()));
                if (std::find(chosen.begin(), chosen.end(), i) != chosen.end())
                    continue;
                chosen.push_back(i);
                const qint64 q = r.between(20, 400);
                const qint64 v = q * stock[size_t(i)].unitPriceCents;
                quantity[size_t(i)] += q;
                value[size_t(i)] += v;
                in += v;
                // Quantities are passed multiplied by 10000, and an entry carries the all-zero
                // destination.
                w.insert(items, {req, s(stock[size_t(i)].code), TableWriter::quantity(q * 10000), TableWriter::quantity(0),
                                 TableWriter::money(v), TableWriter::money(0), QStringLiteral("000000000")});
            }
        }
        // Issues to the departments at the average cost.
        for (int k = 0; k < 6 * m_scale; ++k) {
            // Six issue requisitions per month per unit of scale, on the 8th to 31st, each to a
            // single destination, with 1 to 3 item draws. Items out of stock or already chosen are
            // skipped.
            const int req = ++number;
            const QDate date = randomDay(r, m, 8, 31);
            w.insert(requi, {req, date, date});
            std::vector<int> chosen;
            const QString destination = s(destinations[r.below(6)]);
            for (int n = int(r.between(1, 3)); n > 0; --n) {
                const int i = int(r.below(stock.size()));
                if (quantity[size_t(i)] <= 0 || std::find(chosen.begin(), chosen.end(), i) != chosen.end())
                    continue;
                chosen.push_back(i);
                // An issue takes at most the stock on hand, valued at the average cost. 100 units
                // worth 50000 issuing 30 gives 15000, and issuing the last units takes the rest of
                // the value.
                const qint64 q = std::min(quantity[size_t(i)], r.between(1, 60));
                const qint64 v = value[size_t(i)] * q / quantity[size_t(i)];
                quantity[size_t(i)] -= q;
                value[size_t(i)] -= v;
                out += v;
                w.insert(items, {req, s(stock[size_t(i)].code), TableWriter::quantity(0), TableWriter::quantity(q * 10000),
                                 TableWriter::money(0), TableWriter::money(v), destination});
            }
        }
        // Month-end entries for the month's total in and out. A month with no issues has out 0, so
        // that entry gets no line and is dropped.
        const QDate last = randomDay(r, m, 26, 31);
        m_journal->begin(last, 22, QStringLiteral("450"), {QStringLiteral("001"), QStringLiteral("000")});
        m_journal->debit(QStringLiteral("313301"), in, QStringLiteral("Entradas no almoxarifado no mês"));
        m_journal->credit(QStringLiteral("441101"), in, QStringLiteral("Entradas no almoxarifado no mês"));
        m_journal->post();
        m_journal->begin(last, 22, QStringLiteral("451"), {QStringLiteral("001"), QStringLiteral("000")});
        m_journal->debit(QStringLiteral("421201"), out, QStringLiteral("Consumo de materiais do almoxarifado"));
        m_journal->credit(QStringLiteral("313301"), out, QStringLiteral("Consumo de materiais do almoxarifado"));
        m_journal->post();
    }
}

// Posts the opening entries, every commitment and payment, every cash event, the permanent-asset
// entries and the contract control. The revenue, budget-change and warehouse entries were already
// posted by their own steps.
void MunicipalityBuilder::writeJournal()
{
    Journal &j = *m_journal;
    // Stream 11 feeds only the permanent-asset entries near the end.
    Random r = m_random.fork(11);
    const auto &accounts = Catalog::bankAccounts();
    const QDate opening(m_year, 1, 1);
    const Journal::Linkage treasury{QStringLiteral("001"), QStringLiteral("000")};

    // Opening balances of the patrimonial system (type 1).
    qint64 assets = 0;
    for (size_t i = 0; i < accounts.size(); ++i) {
        // One opening entry per bank account under its own linkage, against net worth 361101.
        j.begin(opening, 1, QStringLiteral("400"), {s(accounts[i].group), s(accounts[i].code)});
        j.debit(s(accounts[i].balco), m_opening[i], QStringLiteral("Saldo do exercício anterior"));
        j.credit(QStringLiteral("361101"), m_opening[i], QStringLiteral("Saldo do exercício anterior"));
        j.post();
        assets += m_opening[i];
    }
    // Prior-year commitments summed per linkage and restos account, the hand-built ones included.
    std::map<std::pair<QString, QString>, qint64> restos; // (linkage, account)
    for (const Commitment &c : m_commitments)
        if (c.priorYear)
            restos[{c.group + c.code, c.rpAccount}] += c.vadem;
    for (const auto &[key, amount] : restos) {
        // Linkage keys split back into the group (three characters) and the code.
        j.begin(opening, 1, QStringLiteral("400"), {key.first.left(3), key.first.mid(3)});
        j.debit(QStringLiteral("351101"), amount, QStringLiteral("Restos a pagar inscritos em %1").arg(m_year - 1));
        j.credit(key.second, amount, QStringLiteral("Restos a pagar inscritos em %1").arg(m_year - 1));
        j.post();
    }
    {
        // Other assets and the funded debt; the net worth closes the entry.
        static const std::pair<const char *, qint64> balances[] = {
            {"313101", 1250000LL},    {"313201", 4830000LL},   {"313301", 2175000LL},  {"331101", 1845000000LL},
            {"331201", 412500000LL},  {"332101", 96000000LL},  {"332102", 18500000LL}, {"333101", 2500000LL},
            {"333102", 1200000LL},    {"341101", -310000000LL}, {"351101", 25000000LL},
        };
        // Fixed balances times the scale. debit() turns the negative 341101 into a credit, and the
        // net goes to 361101.
        j.begin(opening, 1, QStringLiteral("400"), treasury);
        qint64 net = 0;
        for (const auto &[balco, amount] : balances) {
            j.debit(s(balco), amount * m_scale, QStringLiteral("Saldo do exercício anterior"));
            net += amount * m_scale;
        }
        j.credit(QStringLiteral("361101"), net, QStringLiteral("Saldo do exercício anterior"));
        j.post();
    }
    // Budget opening (type 2): the appropriations of the budget law.
    for (const Item &it : m_items) {
        // Only budgetary items with an appropriation get a budget opening; the decree's item
        // (DOTAC 0) gets its budget from the April credit instead.
        if (it.extra != QLatin1String("N") || it.dotac == 0)
            continue;
        j.begin(opening, 2, QStringLiteral("402"), {it.group, it.code});
        j.debit(QStringLiteral("261101"), it.dotac, QStringLiteral("Dotação inicial - ficha %1").arg(it.ficha), it.tipoorc);
        j.credit(QStringLiteral("161101"), it.dotac, QStringLiteral("Dotação inicial - ficha %1").arg(it.ficha), it.tipoorc);
        j.post();
    }
    // Memorandum accounts (type 3): agreements and guarantees.
    j.begin(opening, 3, QStringLiteral("403"), {QStringLiteral("005"), QStringLiteral("501")});
    // Agreements to execute: 570.000,00 per unit of scale on linkage 005/501.
    j.debit(QStringLiteral("192101"), 57000000 * qint64(m_scale), QStringLiteral("Convênios a executar"));
    j.credit(QStringLiteral("292101"), 57000000 * qint64(m_scale), QStringLiteral("Convênios a executar"));
    j.post();
    j.begin(opening, 3, QStringLiteral("403"), treasury);
    j.debit(QStringLiteral("191101"), 3500000 * qint64(m_scale), QStringLiteral("Cauções recebidas em garantia de contratos"));
    j.credit(QStringLiteral("291101"), 3500000 * qint64(m_scale), QStringLiteral("Cauções recebidas em garantia de contratos"));
    j.post();

    // Commitments, annulments and payments.
    for (const Commitment &c : m_commitments) {
        const Item &it = m_items[size_t(c.item)];
        const Journal::Linkage link{c.group, c.code};
        const bool budgetary = it.extra == QLatin1String("N");
        const bool reserve = c.tpem == QLatin1String("RD");
        // Only the year's budgetary non-reserve commitments get a commitment entry. Reserves,
        // extra-budgetary and prior-year commitments get only the payment entries below, for
        // whatever subs they have.
        if (budgetary && !reserve && !c.priorYear) {
            const QString what = c.parent >= 0 ? QStringLiteral("Anulação do empenho %1").arg(c.nempg)
                                               : QStringLiteral("Empenho %1 - %2").arg(c.nempg).arg(c.produ.left(120));
            // Type 11 for a commitment, 14 for an annulment; an annulment's negative vadem
            // reverses all four lines.
            j.begin(c.date, c.parent >= 0 ? 14 : 11, c.parent >= 0 ? QStringLiteral("431") : QStringLiteral("430"), link);
            j.debit(QStringLiteral("161101"), c.vadem, what, it.tipoorc);
            j.credit(QStringLiteral("163101"), c.vadem, what, it.tipoorc);
            j.debit(it.expenseAccount, c.vadem, what, it.tipoorc);
            j.credit(QStringLiteral("325101"), c.vadem, what, it.tipoorc);
            j.post();
            // The committed amount is added per linkage and restos account; payments subtract from
            // it, and writeClosing inscribes what is left.
            m_unpaidByClass[{c.group + c.code, c.rpAccount}] += c.vadem;
        }
        for (const Sub &sub : c.subs) {
            // Unpaid subs have vapag 0 and are skipped.
            if (!sub.vapag)
                continue;
            const QString what = QStringLiteral("Pagamento do empenho %1 - OP %2").arg(c.nempg).arg(sub.ordpg);
            const QString bank = s(accounts[size_t(c.account)].balco);
            // Prior-year payments (type 16) clear the restos account, extra-budgetary ones (17)
            // the item's own account, and the year's budgetary ones (13) clear 325101.
            if (c.priorYear) {
                j.begin(sub.paid, 16, QStringLiteral("442"), link);
                j.debit(c.rpAccount, sub.vapag, what);
            } else if (!budgetary) {
                j.begin(sub.paid, 17, QStringLiteral("443"), link);
                j.debit(it.balco, sub.vapag, what);
            } else {
                j.begin(sub.paid, 13, QStringLiteral("441"), link);
                j.debit(QStringLiteral("325101"), sub.vapag, what, it.tipoorc);
                m_unpaidByClass[{c.group + c.code, c.rpAccount}] -= sub.vapag;
                if (it.catec.startsWith(QLatin1String("4.4.90.52")) || (it.catec.startsWith(QLatin1String("4.4.90.51")) && c.incorpa == QLatin1String("S"))) {
                    const QString asset = it.catec.startsWith(QLatin1String("4.4.90.52")) ? QStringLiteral("331201") : QStringLiteral("331101");
                    j.debit(asset, sub.vapag, QStringLiteral("Incorporação ao patrimônio - empenho %1").arg(c.nempg));
                    j.credit(QStringLiteral("441101"), sub.vapag, QStringLiteral("Incorporação ao patrimônio - empenho %1").arg(c.nempg));
                } else if (it.catec.startsWith(QLatin1String("4.6"))) {
                    // Payments on 4.6 elements lower the funded debt.
                    j.debit(QStringLiteral("341101"), sub.vapag, QStringLiteral("Amortização da dívida fundada"));
                    j.credit(QStringLiteral("441101"), sub.vapag, QStringLiteral("Amortização da dívida fundada"));
                }
            }
            // Every payment leaves the commitment's paying bank account.
            j.credit(bank, sub.vapag, what);
            j.post();
        }
        reportProgress();
    }

    // Bank transfers, advances, receipts to classify and retentions.
    for (const CashEvent &e : m_cash) {
        const Journal::Linkage link{e.linkageGroup, e.linkageCode};
        // Settlements and classifications post only to non-bank accounts; every other kind uses
        // the from or to bank account set in planCashEvents.
        switch (e.kind) {
        case CashEvent::Transfer:
            j.begin(e.date, 18, QStringLiteral("460"), link);
            j.debit(s(accounts[size_t(e.to)].balco), e.amount, QStringLiteral("Transferência entre contas bancárias"));
            j.credit(s(accounts[size_t(e.from)].balco), e.amount, QStringLiteral("Transferência entre contas bancárias"));
            break;
        case CashEvent::Advance:
            j.begin(e.date, 21, QStringLiteral("461"), link);
            j.debit(QStringLiteral("313101"), e.amount, QStringLiteral("Adiantamento para despesas de viagem"));
            j.credit(s(accounts[size_t(e.from)].balco), e.amount, QStringLiteral("Adiantamento para despesas de viagem"));
            break;
        case CashEvent::Settlement:
            j.begin(e.date, 21, QStringLiteral("462"), link);
            j.debit(QStringLiteral("421201"), e.amount, QStringLiteral("Prestação de contas de adiantamento"));
            j.credit(QStringLiteral("313101"), e.amount, QStringLiteral("Prestação de contas de adiantamento"));
            break;
        case CashEvent::Unclassified:
            j.begin(e.date, 19, QStringLiteral("463"), link);
            j.debit(s(accounts[size_t(e.to)].balco), e.amount, QStringLiteral("Receita a classificar"));
            j.credit(QStringLiteral("242101"), e.amount, QStringLiteral("Receita a classificar"));
            break;
        case CashEvent::Classification:
            j.begin(e.date, 19, QStringLiteral("464"), link);
            j.debit(QStringLiteral("242101"), e.amount, QStringLiteral("Classificação de receita"));
            j.credit(QStringLiteral("411901"), e.amount, QStringLiteral("Classificação de receita"));
            break;
        case CashEvent::Retention:
            j.begin(e.date, 23, QStringLiteral("465"), link);
            j.debit(s(accounts[size_t(e.to)].balco), e.amount, QStringLiteral("Consignações retidas em folha"));
            j.credit(e.counter, e.amount, QStringLiteral("Consignações retidas em folha"));
            break;
        }
        j.post();
    }

    // Permanent assets outside budget execution: inscriptions in active debt, donations,
    // revaluations, securities. '(IEO)' marks entries independent of budget execution.
    for (int m = 1; m <= 12; ++m) {
        // Per unit of scale, each month gets two active-debt inscriptions, each on its own day.
        for (int k = 0; k < m_scale; ++k) {
            const QDate d = randomDay(r, m);
            const qint64 v = r.between(500, 8000) * 100;
            j.begin(d, 20, QStringLiteral("470"), treasury);
            j.debit(QStringLiteral("332101"), v, QStringLiteral("Inscrição de créditos tributários em dívida ativa"));
            j.credit(QStringLiteral("441201"), v, QStringLiteral("Inscrição de créditos tributários em dívida ativa"));
            j.post();
            const qint64 n = r.between(100, 1500) * 100;
            j.begin(randomDay(r, m), 20, QStringLiteral("471"), treasury);
            j.debit(QStringLiteral("332102"), n, QStringLiteral("Inscrição de multas administrativas em dívida ativa"));
            j.credit(QStringLiteral("441201"), n, QStringLiteral("Inscrição de multas administrativas em dívida ativa"));
            j.post();
        }
        if (m % 3 == 0) {
            const QDate d = randomDay(r, m);
            // The texts cycle over the quarters: March "(IEO)", June "(ieo)", September "(IEO)
            // Reavaliação de imóvel", and December empty, which the journal writes as NULL.
            static const char *const texts[] = {"(IEO)", "(ieo)", "(IEO) Reavaliação de imóvel", ""};
            const QString text = s(texts[(m / 3 - 1) % 4]);
            const qint64 v = r.between(5000, 60000) * 100 * m_scale;
            j.begin(d, 20, QStringLiteral("472"), treasury);
            j.debit(QStringLiteral("331101"), v, text);
            j.credit(QStringLiteral("441201"), v, text);
            j.post();
            const qint64 b = r.between(500, 4000) * 100 * m_scale;
            j.begin(randomDay(r, m), 20, QStringLiteral("473"), treasury);
            j.debit(QStringLiteral("442201"), b, QStringLiteral("(IEO)"));
            j.credit(QStringLiteral("331201"), b, QStringLiteral("(IEO)"));
            j.post();
        }
        if (m == 5 || m == 11) {
            const qint64 v = r.between(1000, 5000) * 100 * m_scale;
            j.begin(randomDay(r, m), 20, QStringLiteral("474"), treasury);
            j.debit(QStringLiteral("333101"), v, QStringLiteral("(IEO) Subscrição de ações da companhia de saneamento"));
            j.credit(QStringLiteral("441201"), v, QStringLiteral("(IEO) Subscrição de ações da companhia de saneamento"));
            j.post();
        }
        // A posting to an account the chart does not have.
        if (m == 7) {
            // 313901 is in neither the fixed chart nor the setTitle list, so its TITCO is written
            // as NULL.
            j.begin(randomDay(r, m), 20, QStringLiteral("475"), treasury);
            j.debit(QStringLiteral("313901"), 125000, QStringLiteral("Créditos diversos a regularizar"));
            j.credit(QStringLiteral("441201"), 125000, QStringLiteral("Créditos diversos a regularizar"));
            j.post();
        }
    }
    // The contract control posts last, after registering its account titles.
    m_contracts->post(j);
}

void MunicipalityBuilder::writeClosing()
{
    // The journal's own closing of 31 December: result accounts into the year's result
    // (34), the result into the patrimonial balance (35), and the budget, the unpaid
    // commitments and the financial balance (36). Each per linkage, so that a journal
    // filtered by linkage still balances.
    Journal &j = *m_journal;
    // Every closing entry is dated 31 December.
    const QDate end(m_year, 12, 31);
    // Year-end re-estimate of the revenue still to be collected: it is brought to the credit
    // still open, so closing the forecast and the credit accounts against each other (as the
    // trial balance's own December closing does) leaves the ledger balanced.
    {
        // Per linkage, the sum of the balances of 151101, 161101 and 162101.
        std::map<QString, qint64> gap;
        for (const auto &[key, balance] : j.balancesByLinkage()) {
            if (key.first == QLatin1String("151101") || key.first == QLatin1String("161101")
                || key.first == QLatin1String("162101"))
                gap[key.second] += balance;
        }
        for (const auto &[linkage, difference] : gap) {
            if (difference == 0)
                continue;
            const Journal::Linkage link{linkage.left(3), linkage.mid(3)};
            const QString what = QStringLiteral("Reestimativa da receita a arrecadar");
            j.begin(end, 15, QStringLiteral("423"), link);
            // Example: 151101 at +500000 and 161101 at -300000 give a gap of 200000. Crediting
            // 151101 by it leaves +300000 against -300000.
            if (difference > 0) {
                j.credit(QStringLiteral("151101"), difference, what);
                j.debit(QStringLiteral("251101"), difference, what);
            } else {
                j.debit(QStringLiteral("151101"), -difference, what);
                j.credit(QStringLiteral("251101"), -difference, what);
            }
            j.post();
        }
    }
    auto isResult = [](const QString &b) { return b.startsWith(QLatin1String("41")) || b.startsWith(QLatin1String("42")) || b.startsWith(QLatin1String("44")); };
    // A copy taken after the re-estimate; the loops below post entries that change the live
    // balances.
    const auto snapshot = j.balancesByLinkage();
    std::map<QString, std::vector<std::pair<QString, qint64>>> byLinkage;
    for (const auto &[key, balance] : snapshot)
        if (balance != 0)
            byLinkage[key.second].push_back({key.first, balance});

    // Per linkage, every result account (41, 42, 44) is credited by its balance, which zeroes it,
    // and the total is debited to 491101. A linkage without result accounts gets no line, so its
    // entry is dropped.
    for (const auto &[linkage, list] : byLinkage) {
        const Journal::Linkage link{linkage.left(3), linkage.mid(3)};
        j.begin(end, 34, QStringLiteral("480"), link);
        qint64 result = 0;
        for (const auto &[balco, balance] : list)
            if (isResult(balco)) {
                j.credit(balco, balance, QStringLiteral("Encerramento das contas de resultado"));
                result += balance;
            }
        j.debit(QStringLiteral("491101"), result, QStringLiteral("Encerramento das contas de resultado"));
        j.post();
    }
    // 491101 is closed per linkage through 391101, which is debited and credited by the same
    // amount. A credit balance goes to 461101 and a debit balance to 451101.
    const auto afterResult = j.balancesByLinkage();
    for (const auto &[key, balance] : afterResult) {
        if (key.first != QLatin1String("491101") || balance == 0)
            continue;
        const Journal::Linkage link{key.second.left(3), key.second.mid(3)};
        // Through the clearing account, as the patrimonial balances are compensated.
        const QString what = QStringLiteral("Apuração do resultado patrimonial");
        j.begin(end, 35, QStringLiteral("481"), link);
        if (balance < 0) {
            j.debit(QStringLiteral("491101"), -balance, what);
            j.credit(QStringLiteral("391101"), -balance, what);
            j.debit(QStringLiteral("391101"), -balance, what);
            j.credit(QStringLiteral("461101"), -balance, what);
        } else {
            j.credit(QStringLiteral("491101"), balance, what);
            j.debit(QStringLiteral("391101"), balance, what);
            j.credit(QStringLiteral("391101"), balance, what);
            j.debit(QStringLiteral("451101"), balance, what);
        }
        j.post();
    }
    // Budget accounts are class 1 except 19, and their counterparts in 25 and 26.
    auto isBudget = [](const QString &b) { return b.startsWith(QLatin1String("1")) && !b.startsWith(QLatin1String("19")); };
    auto isBudgetPair = [](const QString &b) { return b.startsWith(QLatin1String("25")) || b.startsWith(QLatin1String("26")); };
    // The budget result: expense committed against revenue collected, the difference to the
    // surplus (132101) or deficit (142101) account.
    for (const auto &entry : byLinkage) {
        const QString &linkage = entry.first;
        auto balanceOf = [&](const QString &balco) {
            const auto it = j.balancesByLinkage().find({balco, linkage});
            return it == j.balancesByLinkage().end() ? qint64(0) : it->second;
        };
        // 163101 holds a credit balance, so expense is its negation; 153101 holds a debit balance.
        // The two are closed against each other and the difference goes to 132101 or 142101.
        // Revenue 1000000 against expense 800000 zeroes both and debits 200000 to 132101.
        const qint64 expense = -balanceOf(QStringLiteral("163101"));
        const qint64 revenue = balanceOf(QStringLiteral("153101"));
        // A linkage with neither balance gets no entry.
        if (expense == 0 && revenue == 0)
            continue;
        const QString what = QStringLiteral("Resultado da execução orçamentária");
        const Journal::Linkage link{linkage.left(3), linkage.mid(3)};
        j.begin(end, 36, QStringLiteral("485"), link);
        j.debit(QStringLiteral("163101"), expense, what);
        j.credit(QStringLiteral("153101"), expense, what);
        if (revenue > expense) {
            j.debit(QStringLiteral("132101"), revenue - expense, what);
            j.credit(QStringLiteral("153101"), revenue - expense, what);
        } else {
            j.credit(QStringLiteral("142101"), expense - revenue, what);
            j.debit(QStringLiteral("153101"), expense - revenue, what);
        }
        j.post();
    }
    // After the budget result, each linkage's remaining nonzero budget balances are closed in one
    // entry, crediting each account by its balance. post() throws unless they net to zero within
    // the linkage.
    std::map<QString, std::vector<QString>> budgetByLinkage;
    for (const auto &[key, balance] : j.balancesByLinkage())
        if (balance != 0 && (isBudget(key.first) || isBudgetPair(key.first)))
            budgetByLinkage[key.second].push_back(key.first);
    for (const auto &[linkage, accountsOfLinkage] : budgetByLinkage) {
        const Journal::Linkage link{linkage.left(3), linkage.mid(3)};
        j.begin(end, 36, QStringLiteral("482"), link);
        for (const QString &balco : accountsOfLinkage)
            j.credit(balco, j.balancesByLinkage().at({balco, linkage}), QStringLiteral("Encerramento do sistema orçamentário"));
        j.post();
    }
    // What stays unpaid per linkage and restos account is inscribed: 325101 is debited and the
    // restos account credited, and a negative amount reverses both.
    for (const auto &[key, amount] : m_unpaidByClass) {
        if (amount == 0)
            continue;
        const Journal::Linkage link{key.first.left(3), key.first.mid(3)};
        j.begin(end, 36, QStringLiteral("483"), link);
        j.debit(QStringLiteral("325101"), amount, QStringLiteral("Inscrição em restos a pagar"));
        j.credit(key.second, amount, key.second == QLatin1String("321105") ? QStringLiteral("Empenhada no exercício")
                                                                           : QStringLiteral("Parte transf. da conta 325101"));
        j.post();
    }
    const auto financial = j.balancesByLinkage();
    // Receipts still to classify leave a credit balance on 242101, which is moved to 241101 per
    // linkage.
    for (const auto &[key, balance] : financial) {
        if (key.first != QLatin1String("242101") || balance == 0)
            continue;
        const Journal::Linkage link{key.second.left(3), key.second.mid(3)};
        j.begin(end, 36, QStringLiteral("484"), link);
        j.debit(QStringLiteral("242101"), -balance, QStringLiteral("Saldo desta conta transferido para conta 241101"));
        j.credit(QStringLiteral("241101"), -balance, QStringLiteral("Saldo Transferido da conta 242101"));
        j.post();
    }
}

} // namespace tcecv::demo
