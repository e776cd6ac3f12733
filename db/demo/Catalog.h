#pragma once
#include <QString>
#include <vector>

namespace tcecv::demo {

/// The fixed reference data of the demo municipality: chart of accounts, classifications,
/// resource linkages, budget and revenue item templates, banks, stock items and names.
class Catalog {
public:
    struct Account { const char *balco; const char *title; char nature; };
    struct Group { const char *code; const char *name; };
    struct Linkage { const char *group; const char *code; const char *name; const char *type; const char *entity; };
    struct Organ { const char *branch; const char *organ; const char *name; };
    struct Unit { const char *branch; const char *organ; const char *unit; const char *name; };
    struct Named { const char *code; const char *name; };
    /// A budget item template. kind: 'P' personnel (monthly payroll), 'C' running costs,
    /// 'I' investment, 'X' extra-budgetary deposit, 'D' debt service.
    struct ItemTemplate {
        const char *branch, *organ, *unit, *function, *subfunction, *programme, *action, *element;
        const char *area, *group, *code;
        char kind;
        int weight; ///< share of the expense budget, in thousandths
    };
    /// A revenue item template; postingsPerMonth at scale 1, deduction in percent (to FUNDEF).
    struct RevenueTemplate {
        const char *code, *fund, *group, *linkage;
        int shareThousandths;
        int postingsPerMonth;
        int deductionPercent;
    };
    struct BankAccount { const char *account, *balco, *bank, *branch, *resource, *type, *group, *code; };
    struct StockItem { const char *code, *description, *unit; int unitPriceCents; };

    static const std::vector<Account> &accounts();
    static const std::vector<Group> &groups();
    static const std::vector<Linkage> &linkages();
    static const std::vector<Organ> &organs();
    static const std::vector<Unit> &units();
    static const std::vector<Named> &actions();   ///< projects and activities
    static const std::vector<Named> &elements();  ///< expense elements
    static const std::vector<ItemTemplate> &items();
    static const std::vector<Named> &revenueCodes();
    static const std::vector<RevenueTemplate> &revenues();
    static const std::vector<Named> &banks();
    static const std::vector<BankAccount> &bankAccounts();
    static const std::vector<StockItem> &stockItems();
    static const std::vector<const char *> &companyNames();
    static const std::vector<const char *> &firstNames();
    static const std::vector<const char *> &lastNames();
    static const std::vector<const char *> &places();

    /// Title of an account of the chart; empty when it is not in the chart.
    static QString accountTitle(const QString &balco);
};

} // namespace tcecv::demo
