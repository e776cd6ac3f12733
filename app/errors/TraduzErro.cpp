/*
 * Maps a database or dataset error message to what the error handler shows. Rules 1 to 20 are
 * tried in order and the first match wins, so an exact "Key violation" takes rule 2 before the
 * looser rule 17. Rule 1 names the missing field and table through structureText, and rule 19
 * rebuilds the range message through rangeText; each helper returns false when the message lacks
 * the parts it cuts, and the original message is then shown. Every non-empty message ends as an
 * information dialog or as the structure box.
 */
#include "TraduzErro.h"

namespace tcecv::app {

namespace {

using P = ErrorTranslation::Presentation;

ErrorTranslation info(int rule, const QString &text)
{
    return {P::Information, text, rule};
}

// The structure-error text; false when the message carries no quoted field name.
bool structureText(const QString &msg, QString *out)
{
    const QString cr(kQuebraLinha);
    const QChar dq = u'"';
    const qsizetype p = msg.indexOf(QLatin1String("Field"));
    if (p < 0)
        return false;
    const qsizetype open = msg.indexOf(QLatin1String("Field '"), p);
    if (open < 0)
        return false;
    const qsizetype nameStart = open + 7;
    const qsizetype close = msg.indexOf(u'\'', nameStart);
    if (close < 0)
        return false;
    // Example: "CLIENTES: Field 'NOME' not found" gives p 10, a name start of 17 and a closing
    // quote at 21, so the field is NOME.
    const QString field = msg.mid(nameStart, close - nameStart);
    // The table is everything before the two characters ahead of "Field" (": " in the example),
    // here CLIENTES; when p is below 2 the table is empty.
    const QString table = p >= 2 ? msg.left(p - 2) : QString();
    *out = QStringLiteral("O Campo ") + dq + field + dq + QStringLiteral(" não foi encontrado na tabela ") + table
           + QStringLiteral("!! ") + cr + QStringLiteral("Atualize a estrutura dos arquivos!!!") + cr
           + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                            "\"Correção da Estrutura\"!!!")
           + cr + cr
           + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" "
                            "pela internet no site ")
           + dq + siteFabricante() + dq + QStringLiteral(" - \"Downloads\".");
    return true;
}

// "<value> is not a valid value for field '<name>'. The allowed range is <low> to <high>".
bool rangeText(const QString &msg, QString *out)
{
    const qsizetype p = msg.indexOf(QLatin1String("is not a valid value for field"));
    const qsizetype r = msg.indexOf(QLatin1String("The allowed range is"));
    // The name length r - p - 35 must not be negative, which also rejects a range label placed
    // before the phrase.
    if (p < 0 || r < 0 || r - p - 35 < 0)
        return false;
    // The bound separator is looked for after the range label, so that a field name holding
    // "to" (Custo, Total) does not cut the text in the wrong place.
    const qsizetype t = msg.indexOf(QLatin1String("to"), r + 20);
    if (t < 0)
        return false;
    const QString value = msg.left(p).trimmed();
    // p + 32 skips the 30-character phrase, a space and the opening quote; the length stops three
    // characters before the range label, which drops the closing quote, the period and the space.
    QString name = msg.mid(p + 32, r - p - 35).trimmed();
    const QString low = msg.mid(r + 20, t - (r + 20)).trimmed();
    // Example: "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
    // gives value 150, low 0, high 100 and the renamed field below.
    const QString high = msg.mid(t + 2).trimmed();
    if (name == QLatin1String("PercConsumo"))
        name = QStringLiteral("Percentual de Consumo");
    else if (name == QLatin1String("PercPerda"))
        name = QStringLiteral("Percentual da Perda");
    *out = QStringLiteral("O Valor Informado de: <") + value + QStringLiteral("%> é Inválido!!  O Valor do Campo  <")
           + name + QStringLiteral(">  deve estar entre  <") + low + QStringLiteral(">  e  <") + high
           + QStringLiteral("%>");
    return true;
}

} // namespace

// The site named at the end of the structure-error text.
QString siteFabricante()
{
    return QStringLiteral("www.example.com");
}

ErrorTranslation TRADUZ_ERRO(const QString &msg)
{
    const QString cr(kQuebraLinha);
    // Empty input yields the default: Presentation::Nothing, empty text and rule 0.
    if (msg.isEmpty())
        return {};

    // Both helpers compare the raw message case-sensitively; equals requires the whole message to
    // match.
    auto contains = [&](const char *text) { return msg.contains(QLatin1String(text)); };
    auto equals = [&](const char *text) { return msg == QLatin1String(text); };

    // 1
    const QString upper = msg.toUpper();
    // This test ignores case, but structureText looks for "Field" with exactly that case, so
    // "FIELD ... NOT FOUND" falls back to the plain message.
    if (upper.contains(QLatin1String("FIELD")) && upper.contains(QLatin1String("NOT FOUND"))) {
        QString text;
        if (structureText(msg, &text))
            return {P::StructureError, text, 1};
        // Without a quoted field name there is nothing to name: the message itself is clearer.
        return info(1, msg);
    }
    // 2
    if (equals("Key violation"))
        return info(2, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"));
    // 3
    if (equals("Master has detail records. Cannot delete or modify."))
        return info(3, QStringLiteral("Não é possivel deletar este registro.") + cr
                           + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).") + cr + cr
                           + QStringLiteral("Verifique e tente novamente..."));
    // 4
    if (contains("a valid date"))
        return info(4, QStringLiteral("Data inválida, favor redigitá-la."));
    // 5: the name runs from the 7th character to two characters before the phrase.
    if (const qsizetype p = msg.indexOf(QLatin1String("must have a value")); p >= 0) {
        // Example: in "Field NOME must have a value" the phrase starts at 11, so the name is the 4
        // characters from index 6, NOME; qMax keeps the length from going negative when the phrase
        // starts before index 7.
        const QString name = msg.mid(6, qMax<qsizetype>(0, p - 7));
        return info(5, QStringLiteral("O Campo ") + name + QStringLiteral(" deve ser preenchido!!"));
    }
    // 6
    if (contains("Record locked by another user"))
        return info(6, QStringLiteral("Acesso ao registro foi negado.") + cr + cr
                           + QStringLiteral("O mesmo esta em uso por outro usuário.") + cr + cr
                           + QStringLiteral("Verifique, ou tente mais tarde."));
    // 7
    if (equals("Record/Key deleted"))
        return info(7, QStringLiteral("Este registro foi excluído por outro usuário!!"));
    // 8: the name starts after "Field: " and is at most p + 27 characters long (p 1-based,
    // 0 when the label is missing).
    if (contains("Field value required")) {
        const qsizetype p = msg.indexOf(QLatin1String("Field:")) + 1;
        // Example: in "Field value required. Field: NOME" the label is at 22, so p is 23 and the
        // name starts at index 29, giving NOME; with no label p is 0 and up to 27 characters from
        // index 6 are shown.
        const QString name = msg.mid(p + 6, p + 27);
        return info(8, QStringLiteral("O Campo ") + name + QStringLiteral(" deve ser preenchido!!"));
    }
    // 9
    if (equals("Cannot perform this operation on a closed dataset"))
        return info(9, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    // 10
    if (contains("There is no default printer currently selected"))
        return info(10, QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    // 11: without a "File: " part the whole message names what is missing.
    if (contains("Table does not exist")) {
        const qsizetype f = msg.indexOf(QLatin1String("File: "));
        // Adding 6 skips "File: ", so the rest of the message is shown as the file name.
        return info(11, QStringLiteral("O Arquivo não existe. -> ") + (f >= 0 ? msg.mid(f + 6) : msg));
    }
    // 12
    if (contains("Dataset not in edit or insert mode"))
        return info(12, QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    // 13
    if (contains("Cannot focus a disable"))
        return info(13, QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    // 14
    if (contains("empty dataset"))
        return info(14, QStringLiteral("Operação inválida em uma tabela vazia!!"));
    // 15
    if (contains("Circular datalinks are not"))
        return info(15, QStringLiteral("Ocorreu um Circular Datalink!!"));
    // 16
    if (contains("is not a valid floating point"))
        return info(16, QStringLiteral("Número inválido favor redigitá-lo!"));
    // 17
    if (contains("Key violation"))
        return info(17, QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + cr + msg);
    // 18
    if (contains("Invalid input value."))
        return info(18, QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                       "retornar o conteúdo anterior"));
    // 19: a message without its range part is shown as it came.
    if (contains("is not a valid value for field")) {
        QString text;
        // rangeText fills text only when it returns true, so the message itself is used otherwise.
        return info(19, rangeText(msg, &text) ? text : msg);
    }
    // 20
    return info(20, msg);
}

} // namespace tcecv::app
