/*
 * Finds annexes by a typed id and runs one of them for a month into a file, without a window. Ids
 * come from the fiscal year's dispatch table and are compared without accents and in upper case; a
 * miss is reported with the closest ids by edit distance. execute checks the options, builds a
 * file-output AnnexContext and guards the output path. It then runs the annex directly when its
 * row has createAnnex, or through runForm otherwise. A failed run removes what it wrote, and an
 * output name that is not UTF-8 is staged and then renamed by RawOutput.
 */
#include "BatchReport.h"
#include "BatchArguments.h"
#include "OutputGuard.h"
#include "RunnerLauncher.h"
#include "TemplateDirectory.h"
#include "annex_frame/Annex.h"
#include "annex_frame/CarregaLayout.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/VinculoFilter.h"
#include "app/config/DirectoryResolver.h"
#include "app/data/Tdm.h"
#ifdef HAVE_TCECV_ANNEXES_LC101
#include "app/manualentry/Annex24ManualEntry.h"
#endif
#include "app/mainwindow/DispatchTable.h"
#include "app/vinculo/VinculoLookup.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

// NFD splits a letter from its accent, and dropping the non-spacing marks keeps the bare letter:
// SAÚDE becomes SAUDE.
QString withoutAccents(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// Looks up a format name without regard to case; for an unknown name it returns false and leaves
// both outputs untouched. html writes Xhtml, and archive files end in .rel.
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
    // The query belongs to the data module and is shared, so it is closed before its parameters
    // change; the pipeline returned is the data module's too.
    auto &qrobs = dm().qrobs;
    qrobs.close();
    qrobs.setParam(u"INS"_s, row.observation->ins);
    qrobs.setParam(u"ANEXO"_s, row.observation->anexo);
    qrobs.setParam(u"MES"_s, month);
    qrobs.setParam(u"ANO"_s, fiscalYear);
    qrobs.open();
    return qrobs.isEmpty() ? nullptr : &dm().Pipeline_obs;
}

// Levenshtein distance kept in one row: row[j] holds the distance from the first i characters of a
// to the first j of b, and diagonal holds the previous row's value at j-1. LC101/91 against
// LC101/19 gives 2, because a swap counts as two substitutions.
int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// An output name that is not UTF-8: the report is written under a plain staging name in the
// target directory (reached through the directory's descriptor), then renamed to the exact
// bytes given, so the name on disk is the one typed.
class RawOutput {
public:
    // raw is split at its last slash: abc.pdf gives the directory . and the base abc.pdf, /abc.pdf
    // gives /, and dir/abc.pdf gives dir.
    RawOutput(const QByteArray &raw, const QString &suffix)
    {
        const qsizetype slash = raw.lastIndexOf('/');
        const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : raw.left(slash);
        m_base = raw.mid(slash + 1);
        // The staging path goes through /proc/self/fd, so the writer reaches the very directory
        // opened here, and renameat later works in it too.
        m_dir = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_dir < 0)
            throw std::runtime_error(
                (u"o diretório de saída não existe ou não pode ser aberto: "_s + QString::fromLatin1(dir)).toStdString());
        m_stem = u".tcecv-report-%1"_s.arg(::getpid());
        m_extension = u"."_s + suffix;
        m_path = u"/proc/self/fd/%1/"_s.arg(m_dir) + m_stem + m_extension;
    }
    // Only files still listed as staged are removed; after a full commit the list is empty.
    ~RawOutput()
    {
        for (const QString &f : m_staged)
            QFile::remove(f);
        ::close(m_dir);
    }
    RawOutput(const RawOutput &) = delete;
    RawOutput &operator=(const RawOutput &) = delete;

    QString path() const { return m_path; }

    // Removes the staged files of a failed run.
    void discard(const QStringList &written) { m_staged = written.isEmpty() ? QStringList{m_path} : written; }

    // Renames what the run wrote: the file itself to the bytes given, further files (pages) to
    // those bytes with their page part. Returns the names as text, for the listing only.
    QStringList commit(const QStringList &written)
    {
        // Each file is dropped from m_staged once it is renamed, so if a rename throws, the
        // destructor removes only the ones left.
        m_staged = written;
        const qsizetype dot = m_base.lastIndexOf('.');
        // dot > 0 keeps a leading dot as part of the stem, so .out has no extension.
        const QByteArray stem = dot > 0 ? m_base.left(dot) : m_base;
        const QByteArray extension = dot > 0 ? m_base.mid(dot) : QByteArray();
        QStringList names;
        for (const QString &file : written) {
            const QString name = QFileInfo(file).fileName();
            // The part is whatever the written name has between the staging stem and the
            // extension. It is empty for the file written at the exact staging path, which
            // therefore takes the given bytes unchanged.
            const QByteArray part = name.mid(m_stem.size(), name.size() - m_stem.size() - m_extension.size()).toUtf8();
            const QByteArray target = part.isEmpty() ? m_base : stem + part + extension;
            if (::renameat(m_dir, QFile::encodeName(name).constData(), m_dir, target.constData()) != 0)
                throw std::runtime_error(
                    (u"não foi possível dar ao arquivo o nome pedido: "_s + QString::fromLatin1(target)).toStdString());
            m_staged.removeOne(file);
            names << QString::fromLatin1(target);
        }
        return names;
    }

private:
    int m_dir = -1;
    QByteArray m_base;
    QString m_stem;
    QString m_extension;
    QString m_path;
    QStringList m_staged;
};

} // namespace

QString BatchReport::idOf(const DispatchRow &row)
{
    if (!row.id.isEmpty())
        return row.id;
    // For a row without an id, the caption ANEXO 13A on page IN14-SAÚDE gives IN14-SAUDE/13A; only
    // the page loses its accents.
    static const QRegularExpression code(u"\\bANEXO\\s+([0-9]+[A-Za-z]?)"_s, QRegularExpression::CaseInsensitiveOption);
    const auto m = code.match(row.caption);
    if (!m.hasMatch())
        return {};
    return withoutAccents(row.page) + u'/' + m.captured(1);
}

QString BatchReport::normalizedId(const QString &typed)
{
    return withoutAccents(typed.trimmed()).toUpper();
}

QList<BatchReport::Entry> BatchReport::list(int fiscalYear)
{
    QList<Entry> entries;
    for (const DispatchRow &row : DispatchTable::forYear(fiscalYear)) {
        // Manual entries are typed and print nothing alone; a modal form prints its month as its
        // "Exibir" button does.
        if (!row.visible || !row.hasForm()
            || (row.action != LaunchAction::Annex && row.action != LaunchAction::Annex24
                && row.action != LaunchAction::ModalAnnex))
            continue;
        // Rows whose id cannot be derived are left out of the list, so they cannot be chosen by
        // id.
        const QString id = idOf(row);
        if (!id.isEmpty())
            entries.append({id, row.caption, row});
    }
    return entries;
}

QStringList BatchReport::closestIds(const QString &typed, int fiscalYear, int count)
{
    const QString wanted = normalizedId(typed);
    QList<QPair<int, QString>> scored;
    for (const Entry &e : list(fiscalYear))
        scored.append({editDistance(wanted, normalizedId(e.id)), e.id});
    // stable_sort keeps the list's page order among ids at the same distance.
    std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList ids;
    for (qsizetype i = 0; i < scored.size() && i < count; ++i)
        ids << scored[i].second;
    return ids;
}

BatchReport::Entry BatchReport::entry(const QString &typed, int fiscalYear)
{
    const QString wanted = normalizedId(typed);
    // An exact match after normalizing wins before any suggestion is computed; on a miss,
    // closestIds builds the list again.
    for (const Entry &e : list(fiscalYear))
        if (normalizedId(e.id) == wanted)
            return e;
    const QStringList closest = closestIds(typed, fiscalYear);
    QString message = u"anexo desconhecido ou ainda não disponível: \"%1\""_s.arg(typed);
    if (!closest.isEmpty())
        message += u"; os mais próximos: "_s + closest.join(u", "_s);
    throw UsageError(message + u" (veja --list)"_s);
}

bool BatchReport::runsOnlyThroughItsForm(const QString &typed)
{
    const QString wanted = normalizedId(typed);
    // design() is read instead of one year's table, so an id counts when any row or its above2005
    // form has only a form.
    for (const DispatchRow &row : DispatchTable::design()) {
        if (normalizedId(idOf(row)) != wanted)
            continue;
        // A run counts as form-only when it can create a form but has no createAnnex to run
        // without one.
        const auto formOnly = [](const tcecv::frame::AnnexRun &run) { return run.create && !run.createAnnex; };
        if (formOnly(row.run) || (row.above2005 && formOnly(row.above2005->form.run)))
            return true;
    }
    return false;
}

QString BatchReport::defaultFileName(const QString &id, int month, const QString &format)
{
    tcecv::report::FileFormat f;
    QString suffix;
    // An unknown format still names a file, using the format text as its extension; LC101/19 for
    // month 3 as archive gives LC101_19_03.rel.
    if (!formatOf(format, f, suffix))
        suffix = format;
    return QString(id).replace(u'/', u'_') + u"_%1."_s.arg(month, 2, 10, QLatin1Char('0')) + suffix;
}

void BatchReport::checkOptions(const Options &options)
{
    if (options.month < 1 || options.month > 12)
        throw UsageError(u"mês inválido: %1 (informe de 1 a 12)"_s.arg(options.month));
    tcecv::report::FileFormat format;
    QString suffix;
    if (!formatOf(options.format, format, suffix))
        throw UsageError(u"formato desconhecido: \"%1\""_s.arg(options.format));
}

void BatchReport::checkVinculo(const Options &options)
{
    // A filter that matches nothing would print empty annexes that look like a quiet month.
    const QString group = tcecv::frame::trimTyped(options.vinculoGrupo);
    const QString code = tcecv::frame::trimTyped(options.vinculoCodigo);
    if (group.isEmpty() && code.isEmpty())
        return;
    tcecv::db::Query q(dm().Conexao());
    if (!group.isEmpty() && !VinculoLookup::groupName(q, group))
        throw UsageError(u"grupo de vínculo inexistente: \"%1\" (nenhum grupo começa assim)"_s.arg(group));
    // The code is looked up within the typed group, or with an empty group when none was given.
    if (!code.isEmpty() && !VinculoLookup::codeName(q, group, code))
        throw UsageError(group.isEmpty()
                             ? u"código de vínculo inexistente: \"%1\""_s.arg(code)
                             : u"código de vínculo inexistente: \"%1\" no grupo \"%2\""_s.arg(code, group));
}

QStringList BatchReport::run(const Options &options, int fiscalYear)
{
    return execute(options, fiscalYear).files;
}

BatchReport::Result BatchReport::execute(const Options &options, int fiscalYear)
{
    // Option checks and the id lookup come first, so a usage error is raised before the
    // observation query or any file is touched.
    checkOptions(options);
    const Entry annex = entry(options.annexId, fiscalYear);
    tcecv::report::FileFormat format;
    QString suffix;
    // The result is not checked, because checkOptions has already refused an unknown format.
    formatOf(options.format, format, suffix);

    tcecv::frame::AnnexContext context;
    context.connection = &dm().Conexao();
    context.vinGrupo = options.vinculoGrupo;
    context.vinCodigo = options.vinculoCodigo;
    context.reserveEnters = !options.semReserva;
    context.meses = tcecv::frame::MESES();
    context.observation = storedObservation(annex.row, options.month, fiscalYear);
    context.dataDirectory = dataDirectory();
    context.output = tcecv::frame::AnnexContext::Output::File;
    context.exportFormat = format;
    context.databaseDone = options.databaseDone;
    std::optional<RawOutput> raw;
    // With raw bytes, the report is written to the staging path, and options.out only serves the
    // guard check.
    if (!options.outRaw.isEmpty()) {
        raw.emplace(options.outRaw, suffix);
        context.exportPath = raw->path();
    } else {
        context.exportPath = options.out.isEmpty() ? defaultFileName(annex.id, options.month, options.format) : options.out;
    }
    // Before anything is written: never over the database, the stores or the templates.
    OutputGuard::forConfiguredYear().check(raw ? options.out : context.exportPath);
    const QString group = tcecv::frame::trimTyped(context.vinGrupo);
    if (!group.isEmpty()) {
        tcecv::db::Query q(dm().Conexao());
        context.groupName = VinculoLookup::groupName(q, group).value_or(QString());
    }

#ifdef HAVE_TCECV_ANNEXES_LC101
    // As the window's launch does: the store is made and filled from the ledger while empty.
    if (annex.row.action == LaunchAction::Annex24)
        prepareAnnex24Store(RETORNA_DIRETORIO(QStringLiteral("D")), dm().Conexao());
#endif

    Result result;
    result.id = annex.id;
    // A file that was there before the run is not removed on failure; with raw output, RawOutput
    // handles the staging files instead.
    const bool existed = !raw && QFileInfo::exists(context.exportPath);
    QElapsedTimer clock;
    clock.start();
    try {
        if (annex.row.run.createAnnex) {
            // The template step of the window's launch, then the run its form would start.
            const std::unique_ptr<tcecv::frame::Annex> made = annex.row.run.createAnnex(context);
            if (!annex.row.templateFile.isEmpty())
                tcecv::frame::CARREGA_LAYOUT(made->relatorio, templateDirectory(), annex.row.templateFile);
            // made is a unique_ptr, so the annex is deleted at the end of this block, after its
            // files and page count are read.
            made->run(options.month);
            result.files = made->exportedFiles();
            result.pages = made->lastDocument().pageCount();
        } else {
            // runForm fills result itself, through the form's runFinished signal.
            runForm(annex.row, context, options.month, result);
        }
    } catch (...) {
        // A failed run leaves no half-written file behind.
        if (raw)
            raw->discard(result.files);
        else if (!existed)
            QFile::remove(context.exportPath);
        throw;
    }
    // Converts milliseconds to seconds: 1530 ms gives 1.53. The time excludes the renames below.
    result.seconds = clock.elapsed() / 1000.0;
    if (raw)
        result.files = raw->commit(result.files);
    return result;
}

} // namespace tcecv::app
