#include "BatchReport.h"
#include "AnnexCatalog.h"
#include "OutputGuard.h"
#include "TemplateDirectory.h"
#include "annex_frame/CarregaLayout.h"
#include "annex_frame/AnnexForm.h"
#include "annex_frame/HeaderTexts.h"
#include "app/data/Tdm.h"
#include "app/mainwindow/DispatchTable.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace tcecv::app {

namespace {

QString withoutAccents(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

bool formatOf(const QString &name, tcecv::report::FileFormat &format, QString &suffix)
{
    using tcecv::report::FileFormat;
    static const struct {
        const char *name;
        FileFormat format;
        const char *suffix;
    } formats[] = {{"pdf", FileFormat::Pdf, "pdf"},  {"png", FileFormat::Png, "png"},
                   {"html", FileFormat::Xhtml, "html"}, {"xlsx", FileFormat::Xlsx, "xlsx"},
                   {"txt", FileFormat::Text, "txt"},   {"archive", FileFormat::Archive, "rel"}};
    for (const auto &f : formats)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
            format = f.format;
            suffix = QLatin1String(f.suffix);
            return true;
        }
    return false;
}

// The stored observation of the month, when there is one; no dialog in batch.
tcecv::report::Pipeline *storedObservation(const DispatchRow &row, int month, int fiscalYear)
{
    if (!row.observation)
        return nullptr;
    auto &qrobs = dm().qrobs;
    qrobs.close();
    qrobs.setParam(QStringLiteral("INS"), row.observation->ins);
    qrobs.setParam(QStringLiteral("ANEXO"), row.observation->anexo);
    qrobs.setParam(QStringLiteral("MES"), month);
    qrobs.setParam(QStringLiteral("ANO"), fiscalYear);
    qrobs.open();
    return qrobs.isEmpty() ? nullptr : &dm().Pipeline_obs;
}

} // namespace

QString BatchReport::idOf(const DispatchRow &row)
{
    static const QRegularExpression code(QStringLiteral("\\bANEXO\\s+([0-9]+[A-Za-z]?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = code.match(row.caption);
    if (!m.hasMatch())
        return {};
    return withoutAccents(row.page) + QLatin1Char('/') + m.captured(1);
}

QList<BatchReport::Entry> BatchReport::list(int fiscalYear)
{
    QList<Entry> entries;
    for (const DispatchRow &row : DispatchTable::forYear(fiscalYear)) {
        if (!row.visible || !AnnexCatalog::find(row.formClass))
            continue;
        const QString id = idOf(row);
        if (!id.isEmpty())
            entries.append({id, row.caption, row});
    }
    return entries;
}

QString BatchReport::defaultFileName(const QString &id, int month, const QString &format)
{
    tcecv::report::FileFormat f;
    QString suffix;
    if (!formatOf(format, f, suffix))
        suffix = format;
    return QString(id).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral("_%1.").arg(month, 2, 10, QLatin1Char('0')) +
           suffix;
}

QStringList BatchReport::run(const Options &options, int fiscalYear)
{
    if (options.month < 1 || options.month > 12)
        throw std::invalid_argument("o mês deve estar entre 1 e 12");
    tcecv::report::FileFormat format;
    QString suffix;
    if (!formatOf(options.format, format, suffix))
        throw std::invalid_argument(("formato desconhecido: " + options.format).toStdString());
    const QList<Entry> entries = list(fiscalYear);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry &e) {
        return e.id.compare(options.annexId, Qt::CaseInsensitive) == 0;
    });
    if (it == entries.end())
        throw std::invalid_argument(("anexo desconhecido ou sem formulário: " + options.annexId).toStdString());

    tcecv::frame::AnnexContext context;
    context.connection = &dm().Conexao();
    context.vinGrupo = options.vinculoGrupo;
    context.vinCodigo = options.vinculoCodigo;
    context.reserveEnters = !options.semReserva;
    context.meses = tcecv::frame::MESES();
    context.observation = storedObservation(it->row, options.month, fiscalYear);
    context.output = tcecv::frame::AnnexContext::Output::File;
    context.exportFormat = format;
    context.exportPath = options.out.isEmpty() ? defaultFileName(it->id, options.month, options.format) : options.out;
    // Before anything is written: never over the database, the stores or the templates.
    OutputGuard::forConfiguredYear().check(context.exportPath);
    if (!context.vinGrupo.trimmed().isEmpty()) {
        tcecv::db::Query q(dm().Conexao());
        q.prepare(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = CAST(:G AS VARCHAR(255))"));
        q.bind(QStringLiteral("G"), context.vinGrupo.trimmed());
        q.exec();
        if (q.next())
            context.groupName = q.value(0).toString();
    }

    const tcecv::frame::AnnexRun *annex = AnnexCatalog::find(it->row.formClass);
    std::unique_ptr<tcecv::frame::AnnexForm> form(annex->create(context, nullptr));
    // The launch's template step: a saved layout prints here too; a damaged one stops the run.
    if (!it->row.templateFile.isEmpty())
        tcecv::frame::CARREGA_LAYOUT(form->relatorio, templateDirectory(), it->row.templateFile);
    else if (annex->loadTemplate)
        annex->loadTemplate(*form);
    form->Tag = options.month;
    const bool existed = QFileInfo::exists(context.exportPath);
    try {
        form->SpeedButton1Click();
    } catch (...) {
        // A failed run leaves no half-written file behind.
        if (!existed)
            QFile::remove(context.exportPath);
        throw;
    }
    return form->exportedFiles();
}

} // namespace tcecv::app
