#pragma once
#include "Pipeline.h"
#include "ReportModel.h"
#include <QVariant>

namespace tcecv::report {

/// What a hook may read and change while a report is laid out. Lookups are by name,
/// case-insensitive, and return null (or an invalid value) for unknown names.
class HookContext {
public:
    virtual ~HookContext() = default;
    /// Component of the layout being printed (changes last until the end of the pass).
    virtual Component* component(const QString& name) = 0;
    virtual Band* band(const QString& name) = 0;
    virtual Pipeline* pipeline(const QString& name) const = 0;
    /// Field value of a pipeline at its current row; null when the pipeline or field is missing.
    virtual QVariant value(const QString& pipeline, const QString& field) const = 0;
    virtual QVariant sumValue(const QString& name) const = 0;
    virtual void setSumValue(const QString& name, const QVariant& value) = 0;
    virtual QVariant variableValue(const QString& name) const = 0;
    virtual int pageNumber() const = 0;
    /// 1 or 2.
    virtual int pass() const = 0;

    /// Null-safe caption change of a component.
    void setCaption(const QString& name, const QString& caption)
    {
        if (Component* c = component(name)) c->caption = caption;
    }
    void setVisible(const QString& name, bool visible)
    {
        if (Component* c = component(name)) c->visible = visible;
    }
};

} // namespace tcecv::report
