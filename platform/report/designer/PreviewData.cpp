/*
 * Builds a preview Document for a layout without real data. It deep-copies the layout and walks
 * every band, including group and sub-report bands. On the way it collects the field names of each
 * pipeline into a case-insensitive map and rewrites sums as data texts and variables as labels.
 * Each named pipeline then becomes an in-memory pipeline with one row holding its field names, and
 * the layout engine runs over those pipelines with empty hooks.
 */
#include "PreviewData.h"
#include "LayoutCopy.h"
#include "LayoutEngine.h"
#include "platform/report/MemoryPipeline.h"
#include <map>
#include <memory>

namespace tcecv::report::designer {

namespace {

// Makes map keys case-insensitive, so "Clientes" and "clientes" share one entry.
struct CaseLess {
    bool operator()(const QString& a, const QString& b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

using FieldMap = std::map<QString, QStringList, CaseLess>;

void addField(FieldMap& fields, const QString& pipeline, const QString& field)
{
    // operator[] creates the pipeline's entry even when the field is empty, so the pipeline is
    // still registered; a field already listed in another letter case is not added twice.
    QStringList& list = fields[pipeline];
    if (!field.isEmpty() && !list.contains(field, Qt::CaseInsensitive)) list.append(field);
}

// Declared first because the optional-band overload and the sub-report recursion call it before
// its definition.
void prepare(Band& band, FieldMap& fields);

void prepare(std::optional<Band>& band, FieldMap& fields)
{
    if (band) prepare(*band, fields);
}

// Sums would add up texts and variables wait for hooks: both print a name instead.
void prepare(Band& band, FieldMap& fields)
{
    for (Component& c : band.components) {
        switch (c.kind) {
        case ComponentKind::DataText:
        case ComponentKind::DataMemo:
            addField(fields, c.pipeline, c.field);
            break;
        case ComponentKind::Sum:
            addField(fields, c.pipeline, c.field);
            // As a data text it prints the single row's value, which is the field name, instead of
            // a total.
            c.kind = ComponentKind::DataText;
            break;
        case ComponentKind::Variable:
            c.kind = ComponentKind::Label;
            c.caption = c.name;
            break;
        case ComponentKind::SubReport:
            if (c.subReport) {
                // Registers the sub-report's pipeline even when none of its components name a
                // field.
                fields[c.subReport->pipeline];
                prepare(c.subReport->title, fields);
                prepare(c.subReport->detail, fields);
                prepare(c.subReport->summary, fields);
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

Document previewDocument(const ReportLayout& source, const QList<Pipeline*>& pipelines)
{
    // The copy takes the kind rewrites below, so the designer's layout keeps its sums and
    // variables.
    ReportLayout layout = deepCopy(source);
    FieldMap fields;
    for (const Pipeline* p : pipelines)
        for (const QString& f : p->fieldNames()) addField(fields, p->name(), f);
    // The main pipeline gets a row even when no component or group names one of its fields.
    fields[layout.mainPipeline];
    prepare(layout.pageHeader, fields);
    prepare(layout.title, fields);
    prepare(layout.detail, fields);
    for (Group& g : layout.groups) {
        // Group break fields are added too, so each group's break field has a value in the row.
        addField(fields, layout.mainPipeline, g.breakField);
        prepare(g.header, fields);
        prepare(g.footer, fields);
    }
    prepare(layout.summary, fields);
    prepare(layout.pageFooter, fields);

    // owned keeps the pipelines alive while the engine runs, because rows holds only raw pointers
    // to them.
    std::vector<std::unique_ptr<MemoryPipeline>> owned;
    QList<Pipeline*> rows;
    for (const auto& [name, names] : fields) {
        // The empty key collects components that have no pipeline; no pipeline is made for it.
        if (name.isEmpty()) continue;
        auto p = std::make_unique<MemoryPipeline>(name, names);
        QVariantList values;
        // Each value is the field's own name, so a pipeline with fields Nome and Valor gets the
        // one row ("Nome", "Valor").
        for (const QString& f : names) values.append(f);
        p->addRow(values);
        rows.append(p.get());
        owned.push_back(std::move(p));
    }
    LayoutEngine engine(layout, rows, ReportHooks{});
    Document doc = engine.run();
    doc.title = QStringLiteral("Visualização do layout");
    return doc;
}

} // namespace tcecv::report::designer
