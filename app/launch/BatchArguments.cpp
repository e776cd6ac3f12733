/*
 * Parses the raw byte arguments of the batch command into a BatchArguments value, and refuses bad
 * input with a UsageError whose Portuguese message the caller prints. A first pass reads each
 * option, as --name=value or --name value, checks it against the flag and valued lists and stores
 * its value; the commands it sees are collected rather than chosen at once. A second pass then
 * requires exactly one command, unless help was asked for. It also checks what that command needs:
 * an annex id, or a month from 1 to 12 and a known format.
 */
#include "BatchArguments.h"
#include <QFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace tcecv::app {

// The message is kept as UTF-8 bytes in what() and read back by message().
UsageError::UsageError(const QString &message) : std::invalid_argument(message.toStdString()) {}

QString UsageError::message() const
{
    return QString::fromStdString(what());
}

namespace {

// Options that take a value, and the flags.
const QStringList kValued = {u"annex"_s, u"month"_s, u"format"_s, u"out"_s, u"vinculo-grupo"_s,
                             u"vinculo-codigo"_s, u"export-layout"_s, u"restore-layout"_s};
const QStringList kFlags = {u"list"_s, u"all"_s, u"sem-reserva"_s, u"help"_s};

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace

QStringList BatchArguments::formats()
{
    return {u"pdf"_s, u"png"_s, u"html"_s, u"xlsx"_s, u"txt"_s, u"archive"_s};
}

QString BatchArguments::helpText()
{
    return u"Uso: tcecv-report COMANDO [OPÇÕES]\n"
           u"Exporta os anexos do TCE-CV do ano configurado no Vorp.ini, sem abrir a janela.\n"
           u"\n"
           u"Comandos:\n"
           u"  --list                     lista os anexos disponíveis: identificador, página e título\n"
           u"  --annex ID --month M       gera um anexo do mês M (1 a 12), por exemplo --annex LC101/19\n"
           u"  --all --month M            gera todos os anexos disponíveis; --out é o diretório\n"
           u"  --export-layout ID         grava o layout inicial do anexo como seu modelo (.RTM)\n"
           u"  --restore-layout ID        apaga o modelo do anexo: o layout inicial volta a ser impresso\n"
           u"  --help                     mostra este texto\n"
           u"\n"
           u"Opções de --annex e --all:\n"
           u"  --format F                 pdf, png, html, xlsx, txt ou archive (padrão: pdf)\n"
           u"  --out CAMINHO              arquivo (ou diretório, com --all); padrão: o nome do anexo e do mês,\n"
           u"                             por exemplo LC101_19_03.pdf\n"
           u"  --vinculo-grupo G          filtra pelo grupo de vínculo G\n"
           u"  --vinculo-codigo C         filtra pelo código de vínculo C\n"
           u"  --sem-reserva              os empenhos de reserva não entram nos anexos\n"
           u"\n"
           u"O identificador aceita maiúsculas ou minúsculas, com ou sem acentos (IN14-SAÚDE/12 ou in14-saude/12).\n"
           u"Saída: 0 quando tudo foi gerado, 1 quando um anexo falhou, 2 para um erro de uso.\n"_s;
}

BatchArguments BatchArguments::parse(const QList<QByteArray> &arguments)
{
    BatchArguments a;
    QStringList commands;
    bool monthGiven = false;
    QString monthText;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &arg = arguments[i];
        // -h is the only short form; it counts as help without further checks.
        if (arg == "-h") {
            commands << u"help"_s;
            continue;
        }
        if (!arg.startsWith("--"))
            throw UsageError(u"argumento inesperado: \"%1\" (as opções começam com --)"_s.arg(text(arg)));
        QByteArray name = arg.mid(2);
        std::optional<QByteArray> value;
        // --month=3 splits into the name month and the value 3; an empty value after = still
        // counts as given.
        if (const qsizetype eq = name.indexOf('='); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        }
        const QString option = text(name);
        if (kFlags.contains(option)) {
            if (value)
                throw UsageError(u"a opção --%1 não recebe valor"_s.arg(option));
        } else if (kValued.contains(option)) {
            if (!value) {
                // The next argument is taken as the value unless it is itself an option, so
                // --annex --month 3 reports the missing annex value instead of reading --month as
                // an id.
                if (i + 1 >= arguments.size() || (arguments[i + 1].startsWith("--")))
                    throw UsageError(u"falta o valor da opção --%1"_s.arg(option));
                value = arguments[++i];
            }
        } else {
            throw UsageError(u"opção desconhecida: --%1"_s.arg(option));
        }

        // Commands are only collected here; which one runs is decided after the loop.
        if (option == u"help"_s || option == u"list"_s || option == u"all"_s)
            commands << option;
        else if (option == u"sem-reserva"_s)
            a.semReserva = true;
        else if (option == u"annex"_s || option == u"export-layout"_s || option == u"restore-layout"_s) {
            commands << option;
            a.annexId = text(*value).trimmed();
        } else if (option == u"month"_s) {
            // The month is kept as text and parsed only for the commands that need it, so --list
            // --month x passes.
            monthGiven = true;
            monthText = text(*value).trimmed();
        } else if (option == u"format"_s)
            a.format = text(*value).trimmed().toLower();
        else if (option == u"out"_s) {
            // decodeName uses the local file name encoding; the round trip back through encodeName
            // shows whether the text still spells the same bytes.
            a.out = QFile::decodeName(*value);
            // A name that is not UTF-8 keeps its bytes: decoding it would write another name.
            if (QFile::encodeName(a.out) != *value)
                a.outRaw = *value;
        } else if (option == u"vinculo-grupo"_s)
            a.vinculoGrupo = text(*value);
        else if (option == u"vinculo-codigo"_s)
            a.vinculoCodigo = text(*value);
    }

    // Repeating a command is allowed: --annex A --annex B is one annex command with B as the id,
    // because each occurrence overwrites annexId.
    commands.removeDuplicates();
    // Help wins over everything else collected, so --help --list prints the help and skips all
    // later checks.
    if (commands.contains(u"help"_s)) {
        a.command = Command::Help;
        return a;
    }
    if (commands.isEmpty())
        throw UsageError(u"nenhum comando: informe --list, --annex ID --month M, --all --month M, "
                         u"--export-layout ID ou --restore-layout ID"_s);
    // Only the first two distinct commands are named, in the order they were typed.
    if (commands.size() > 1)
        throw UsageError(u"informe um comando só, não os dois: --%1 e --%2"_s.arg(commands[0], commands[1]));
    const QString command = commands.first();
    if (command == u"list"_s)
        a.command = Command::List;
    else if (command == u"annex"_s)
        a.command = Command::Annex;
    else if (command == u"all"_s)
        a.command = Command::All;
    else if (command == u"export-layout"_s)
        a.command = Command::ExportLayout;
    else
        a.command = Command::RestoreLayout;

    if ((a.command == Command::Annex || a.command == Command::ExportLayout || a.command == Command::RestoreLayout)
        && a.annexId.isEmpty())
        throw UsageError(u"falta o anexo de --%1, por exemplo LC101/19"_s.arg(command));
    if (a.command == Command::Annex || a.command == Command::All) {
        if (!monthGiven)
            throw UsageError(u"falta o mês: informe --month M, de 1 a 12"_s);
        bool ok = false;
        // "03" reads as 3; "3a" sets ok to false, and 13 fails the range check.
        a.month = monthText.toInt(&ok);
        if (!ok || a.month < 1 || a.month > 12)
            throw UsageError(u"mês inválido: \"%1\" (informe de 1 a 12)"_s.arg(monthText));
        // The format was lowered when read, so PDF is accepted; the message lists the formats as
        // "pdf, png, html, xlsx, txt ou archive".
        if (!formats().contains(a.format))
            throw UsageError(u"formato desconhecido: \"%1\" (use %2)"_s.arg(
                a.format, formats().mid(0, formats().size() - 1).join(u", "_s) + u" ou "_s + formats().last()));
    }
    return a;
}

} // namespace tcecv::app
