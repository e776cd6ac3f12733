#pragma once
#include "BandInstance.h"
#include "Document.h"
#include "HookContext.h"
#include "PageObserver.h"
#include "Paginator.h"
#include "Pipeline.h"
#include "ReportHooks.h"
#include "ReportModel.h"
#include "TextMeasurer.h"
#include <QHash>
#include <QList>
#include <deque>
#include <optional>
#include <vector>

namespace tcecv::report {

/// One pass of a layout: a fresh copy of the layout bound to its pipelines and hooks, laid out row
/// by row into a document. Steps: bind the bands (binding), keep sums and variables (data), build
/// each printed band (BandBuilder.cpp) and walk the rows with their groups (run).
class LayoutPass final : public HookContext {
public:
    LayoutPass(const ReportLayout& layout, const QList<Pipeline*>& pipelines, const ReportHooks& hooks, int passNo);

    /// Lays the pass out; `observer` is told of each page as it completes.
    Document execute(PageObserver* observer);

    // HookContext
    Component* component(const QString& name) override { return m_compByName.value(name.toLower()); }
    Band* band(const QString& name) override { return m_rt.findBand(name); }
    Pipeline* pipeline(const QString& name) const override;
    QVariant value(const QString& pipeline, const QString& field) const override;
    QVariant sumValue(const QString& name) const override;
    void setSumValue(const QString& name, const QVariant& value) override;
    QVariant variableValue(const QString& name) const override;
    int pageNumber() const override;
    int pass() const override { return m_passNo; }

private:
    struct SumState {
        Component* comp = nullptr;
        Pipeline* pipe = nullptr;
        int field = -1;
        const ReportHooks::SumCalc* hook = nullptr;
        QString resetGroup;
        QVariant value = qlonglong(0);
    };
    struct VarState {
        Component* comp = nullptr;
        const ReportHooks::VariableCalc* hook = nullptr;
        QString resetGroup;
        QVariant value;
    };
    struct ChildBinding;
    /// A component with what it prints from: pipeline field, hooks, sum or variable, sub-report.
    struct BoundComp {
        Component* c = nullptr;
        Pipeline* pipe = nullptr;
        int field = -1;
        const ReportHooks::GetText* getText = nullptr;
        const ReportHooks::OnPrint* onPrint = nullptr;
        SumState* sum = nullptr;
        VarState* var = nullptr;
        ChildBinding* child = nullptr;
        FontSpec boundFont;
        const TextMeasurer::Metrics* metrics = nullptr;
        quint16 fontIndex = 0;
    };
    /// A band's components in print order (top to bottom).
    struct BoundBand {
        Band* band = nullptr;
        const ReportHooks::BeforePrint* hook = nullptr;
        std::vector<BoundComp> comps;
        std::vector<VarState*> vars;
    };
    struct ChildBinding {
        Pipeline* pipe = nullptr;
        BoundBand* title = nullptr;
        BoundBand* detail = nullptr;
        BoundBand* summary = nullptr;
        std::vector<SumState*> sums;
        std::vector<VarState*> vars;
    };
    /// The report's bands once bound.
    struct MainBands {
        BoundBand* pageHeader = nullptr;
        BoundBand* title = nullptr;
        std::vector<BoundBand*> groupHeaders, groupFooters;
        BoundBand* detail = nullptr;
        BoundBand* summary = nullptr;
        BoundBand* pageFooter = nullptr;
    };
    /// A component of a band being built: its text lines or sub-report, and where it lands.
    struct Item {
        BoundComp* bc = nullptr;
        double top = 0, h = 0;
        QStringList lines;  ///< a wrapped text, or one with line feeds
        QString oneLine;    ///< any other text: no list to allocate for every field of every row
        bool single = false;
        int lineCount() const { return single ? 1 : int(lines.size()); }
        const QString& line(int i) const { return single ? oneLine : lines[i]; }
        double lineHeight = 0;
        bool hasNumber = false;
        double number = 0;
        BandInstance child;
    };
    class ShiftTracker;

    // binding
    MainBands bindAll();
    BoundBand* bind(Band& b, std::vector<SumState*>& sumSink, std::vector<VarState*>& varSink);
    void bindComponent(BoundBand& bb, Component& c, std::vector<SumState*>& sumSink, std::vector<VarState*>& varSink);

    // data
    void accumulate(const std::vector<SumState*>& list);
    void resetGroup(const QString& group);

    // band building
    std::optional<BandInstance> buildBand(BoundBand& bb);
    std::optional<Item> measure(BoundComp& bc);
    void measureText(BoundComp& bc, Item& it);
    QString componentText(BoundComp& bc, bool& hasNumber, double& number);
    static double bandHeight(const Band& band, const std::vector<Item>& items);
    BandInstance primitives(std::vector<Item>& items, double height, double grow);
    BandInstance runChild(ChildBinding& cb);
    BandInstance messageBand();

    // run
    Paginator::Geometry geometry() const;
    void printRows(Pipeline& main, const MainBands& bands, Paginator& paginator);
    int breakLevel(Pipeline& main, const std::vector<int>& keyField, const std::vector<QVariant>& prev) const;
    void openGroups(int from, const MainBands& bands, Paginator& paginator);
    void closeGroups(int from, const MainBands& bands, Paginator& paginator);

    int m_passNo;
    const ReportHooks& m_hooks;
    ReportLayout m_rt;
    Document m_doc;
    std::vector<std::pair<QString, Pipeline*>> m_pipes; ///< a handful: searched without lower-casing per call
    QHash<QString, Component*> m_compByName;
    QHash<QString, SumState*> m_sumByName;
    QHash<QString, VarState*> m_varByName;
    std::deque<SumState> m_sums;
    std::deque<VarState> m_vars;
    std::deque<BoundBand> m_bands;
    std::deque<ChildBinding> m_children;
    std::vector<SumState*> m_mainSums;
    std::vector<VarState*> m_mainVars;
    Paginator* m_pag = nullptr;
};

} // namespace tcecv::report
