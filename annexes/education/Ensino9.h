#pragma once
#include "Cvx9File.h"
#include "annex_frame/Annex.h"
#include "platform/dataset/Currency.h"
#include "platform/db/Query.h"
#include "platform/report/HookContext.h"
#include <QVariantMap>
#include <memory>

namespace tcecv::annexes {

/// What tells education annex 09(a) (committed expense) from 09(b) (paid expense).
struct Ensino9Variant {
    bool committed = true;        ///< 09(a): commitments by DATAE, with the reserve flag; 09(b): payments by DTPAG
    QString caption;              ///< the annex window's caption
    QString fileName;             ///< the working file
    QString annexLabel;           ///< "ANEXO IX.A"
    QString valueHeading;         ///< heading over the month and year columns
    QString valueSubHeading;      ///< a second heading line there; empty: none
    QString totalsSecondLine;     ///< second line of the totalisation's title
    QString entryCaption;         ///< the manual-entry window's caption
    QString entryValueHeading;    ///< heading of its value column
    QString entryName;            ///< its component name

    static const Ensino9Variant &a();
    static const Ensino9Variant &b();
};

/// Education annex IX, "Demonstrativo de Resultados Físicos-Financeiros Gerais": the month's lines
/// (teaching professionals, capacitation of lay teachers, other FUNDEF expenses) with their
/// quantity, month and year-to-date values, and the totalisation of FUNDEF revenue against the
/// expense groups. The lines live in the variant's working file across months, with the values
/// typed or imported for them; a run shows the month as the file has it, calculating a month the
/// file does not have yet ("Exibir"), or calculating it afresh when asked to ("Recalcular").
class Ensino9 : public tcecv::frame::Annex {
public:
    Ensino9(const tcecv::frame::AnnexContext &context, const Ensino9Variant &variant);
    ~Ensino9() override;

    /// The month's lines of groups 1 to 3, in report order.
    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();
    /// The month's totalisation rows (group 4).
    tcecv::dataset::ClientDataset QTOTAL;

    const Ensino9Variant &variant() const { return m_variant; }
    /// The variant's working file in the context's data directory.
    Cvx9File workingFile() const;
    /// The fiscal year as CADCLI has it (MEXER), read now.
    QString fiscalYearText() const;
    /// The next run calculates the month afresh even when the file has it (the window asked first).
    void setRecalculate(bool on) { m_recalculate = on; }

    /// The values A to H of the last totalisation.
    struct Totals {
        tcecv::dataset::Currency a, b, c, d, e, f, g, h;
    };
    const Totals &totals() const { return m_totals; }

    /// The line counter of the running program for a variant: the fixed and per-item lines take
    /// its numbers, then each totalisation row the next one.
    static int &lineCounter(const Ensino9Variant &variant);

    /// The statements of a calculation, as the annex runs them (the benchmark fetches the same):
    /// the per-item lines' union, a line's month sum (:INICIO, :FIM) and a FUNDEF revenue sum.
    static QString perItemStatement();
    static QString monthSumStatement(bool committed, const QString &condition, const QString &reserve);
    static QString revenueStatement(const QString &monthTest);
    /// The condition that leaves out the elements that have a fixed line.
    static QString fixedElementsExcluded();
    /// The conditions of the fixed lines that have one.
    static QStringList fixedConditions();

    /// The built-in layout of a variant.
    static tcecv::report::ReportLayout layout(const Ensino9Variant &variant);

protected:
    void compute() override;
    void finished() noexcept override;

private:
    /// The month's lines computed from the database, then put in the file in one save: the
    /// month's earlier rows are replaced only once every new line is known.
    void recalcular();
    /// Year-to-date values and percentages of the month's lines, its totalisation rows and the
    /// relations, in one save.
    void RECALCULA_ACUMULADO();
    /// The month value of a line: the sum its condition selects, 0 for an empty condition.
    tcecv::dataset::Currency monthValue(const QString &condition, const QVariantMap &parameters);
    void INSERE(tcecv::dataset::ClientDataset &target, int linha, int grupo, const QString &condition,
                const QString &nome, const QVariantMap &parameters = {});
    tcecv::dataset::Currency revenue(const QString &monthTest) const;
    void percentPrint(tcecv::report::HookContext &context, tcecv::report::Component &label, const QString &mes,
                      const QString &ano);

    const Ensino9Variant &m_variant;
    tcecv::frame::DatasetPipeline m_totalPipeline;
    bool m_recalculate = false;
    Totals m_totals;
    /// The month-sum statements of the current calculation, prepared once each.
    QHash<QString, std::shared_ptr<tcecv::db::Query>> m_sums;
};

} // namespace tcecv::annexes
