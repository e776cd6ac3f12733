/*
 * Turns escaped errors into dialogs. messageOf picks the text by the error's layer. handle sends
 * data-file problems straight to a warning and everything else to handleMessage. Before install,
 * handleMessage shows the raw text as an error. Afterwards it runs the text through TRADUZ_ERRO
 * and presents it by the translation's kind, adding the typed value for invalid numbers.
 */
#include "ErrorHandler.h"
#include "AppDialogs.h"
#include "app/config/ConfigError.h"
#include "app/errors/ErrorTranslation.h"
#include "app/errors/TraduzErro.h"
#include "platform/dataset/DatasetError.h"
#include "platform/db/DbError.h"

namespace tcecv::app {

namespace {
bool g_installed = false;

// The invalid-number text names what was typed, quoted at the start of the message.
QString typedNumber(const QString &message, int rule)
{
    // Only this rule carries the quoted text; for example, the message 'abc' followed by the tail
    // yields mid(1, 3) = "abc", shown as Valor digitado: "abc".
    constexpr int InvalidNumber = 16;
    const QLatin1String tail("' is not a valid floating point value");
    if (rule != InvalidNumber || !message.startsWith(u'\'') || !message.endsWith(tail))
        return {};
    return QStringLiteral("\nValor digitado: \"%1\"").arg(message.mid(1, message.size() - 1 - tail.size()));
}
}

void ErrorHandler::install()
{
    g_installed = true;
}

bool ErrorHandler::isInstalled()
{
    return g_installed;
}

QString ErrorHandler::messageOf(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const tcecv::db::DbError *>(&error))
        return db->message();
    if (const auto *config = dynamic_cast<const ConfigError *>(&error))
        return config->message();
    return QString::fromUtf8(error.what());
}

void ErrorHandler::handle(const std::exception &error)
{
    // A data file that cannot be read or written is already told in Portuguese, naming the file.
    if (const auto *data = dynamic_cast<const tcecv::dataset::DatasetError *>(&error); data && data->isFileProblem()) {
        appDialogs().warning(QStringLiteral("Atenção"), data->message());
        return;
    }
    handleMessage(messageOf(error));
}

void ErrorHandler::handleMessage(const QString &message)
{
    if (!g_installed) {
        // Before install, an empty message shows nothing at all.
        if (!message.isEmpty())
            appDialogs().error(QStringLiteral("TCE-CV"), message);
        return;
    }
    const ErrorTranslation t = TRADUZ_ERRO(message);
    switch (t.presentation) {
    case ErrorTranslation::Presentation::Nothing:
        return;
    case ErrorTranslation::Presentation::StructureError:
        appDialogs().information(ErrorTranslation::structureCaption(), t.text);
        return;
    case ErrorTranslation::Presentation::Information:
        // Only plain information gets the typed value appended; structure errors keep the
        // translated text alone.
        appDialogs().information(QStringLiteral("Informação"), t.text + typedNumber(message, t.rule));
        return;
    }
}

} // namespace tcecv::app
