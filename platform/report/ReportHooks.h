#pragma once
#include "HookContext.h"
#include <QHash>
#include <functional>

namespace tcecv::report {

/// Event handlers attached by component or band name. They stay bound by name, so a layout
/// loaded later picks them up again.
class ReportHooks {
public:
    /// Changes the text a data component is about to print.
    using GetText = std::function<void(HookContext&, QString& text)>;
    /// Runs before a band instance is laid out; may change components (visibility, captions).
    using BeforePrint = std::function<void(HookContext&)>;
    /// Runs before a component prints; may change it.
    using OnPrint = std::function<void(HookContext&, Component&)>;
    /// Runs after a row's value was added to a sum; may overwrite the running value.
    using SumCalc = std::function<void(HookContext&, QVariant& value)>;
    /// Computes a variable each time its band is laid out.
    using VariableCalc = std::function<void(HookContext&, QVariant& value)>;
    /// Runs at the start of each pass, after sums and variables were reset; resets hook state.
    using PassStart = std::function<void(HookContext&)>;

    void onGetText(const QString& component, GetText fn) { m_getText.insert(component.toLower(), std::move(fn)); }
    void onBeforePrint(const QString& band, BeforePrint fn) { m_beforePrint.insert(band.toLower(), std::move(fn)); }
    void onPrint(const QString& component, OnPrint fn) { m_onPrint.insert(component.toLower(), std::move(fn)); }
    void onSumCalc(const QString& sum, SumCalc fn) { m_sumCalc.insert(sum.toLower(), std::move(fn)); }
    void onVariableCalc(const QString& variable, VariableCalc fn) { m_varCalc.insert(variable.toLower(), std::move(fn)); }
    void onPassStart(PassStart fn) { m_passStart = std::move(fn); }

    const GetText* getText(const QString& name) const { return find(m_getText, name); }
    const BeforePrint* beforePrint(const QString& name) const { return find(m_beforePrint, name); }
    const OnPrint* onPrintHook(const QString& name) const { return find(m_onPrint, name); }
    const SumCalc* sumCalc(const QString& name) const { return find(m_sumCalc, name); }
    const VariableCalc* variableCalc(const QString& name) const { return find(m_varCalc, name); }
    const PassStart* passStart() const { return m_passStart ? &m_passStart : nullptr; }

    void clear() { *this = ReportHooks(); }

private:
    template <typename F>
    static const F* find(const QHash<QString, F>& map, const QString& name)
    {
        if (name.isEmpty()) return nullptr;
        auto it = map.constFind(name.toLower());
        return it == map.constEnd() ? nullptr : &*it;
    }

    QHash<QString, GetText> m_getText;
    QHash<QString, BeforePrint> m_beforePrint;
    QHash<QString, OnPrint> m_onPrint;
    QHash<QString, SumCalc> m_sumCalc;
    QHash<QString, VariableCalc> m_varCalc;
    PassStart m_passStart;
};

} // namespace tcecv::report
