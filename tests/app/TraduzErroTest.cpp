/*
 * Tests TRADUZ_ERRO, which maps an error message to a numbered rule, a Portuguese text and a way
 * of presenting it. Rules are tried in order. Rule 1, field not found, is presented as a structure
 * error, and rule 20 passes the message through unchanged. Malformed and empty messages are also
 * fed in to check that the call does not throw and to pin down what it returns.
 */
#include "app/errors/TraduzErro.h"
#include <gtest/gtest.h>

using tcecv::app::ErrorTranslation;
using tcecv::app::TRADUZ_ERRO;
using P = ErrorTranslation::Presentation;

namespace {

// kQuebraLinha is the line break that joins the parts of the translated texts.
const QString CR(tcecv::app::kQuebraLinha);

// One message, the rule expected to match it and the exact text expected.
struct Case {
    QString msg;
    int rule;
    QString expected;
};

} // namespace

TEST(TraduzErro, RulesInOrder)
{
    // keyMsg contains "Key violation" yet is expected under rule 17, not rule 2. Rule 17's text
    // repeats the whole message after a line break.
    const QString keyMsg = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint: Key violation");
    // Some rules cut part of the message into their text. Rule 5 takes the quoted name before
    // "must have a value". Rule 8 takes what follows "Field: ", or without that label, what
    // follows the first word. Rule 11 takes the name after "File: ", or else the whole message.
    const Case cases[] = {
        {QStringLiteral("Key violation"), 2, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")},
        {QStringLiteral("Master has detail records. Cannot delete or modify."), 3,
         QStringLiteral("Não é possivel deletar este registro.") + CR + QStringLiteral("Está sendo utilizado em outro(s) cadastro(s).")
             + CR + CR + QStringLiteral("Verifique e tente novamente...")},
        {QStringLiteral("'31/02/2007' is not a valid date"), 4, QStringLiteral("Data inválida, favor redigitá-la.")},
        {QStringLiteral("Field 'NOME' must have a value"), 5, QStringLiteral("O Campo 'NOME' deve ser preenchido!!")},
        {QStringLiteral("must have a value"), 5, QStringLiteral("O Campo  deve ser preenchido!!")}, // nothing to cut: no crash
        {QStringLiteral("Record locked by another user.\nTable: X"), 6,
         QStringLiteral("Acesso ao registro foi negado.") + CR + CR + QStringLiteral("O mesmo esta em uso por outro usuário.") + CR
             + CR + QStringLiteral("Verifique, ou tente mais tarde.")},
        {QStringLiteral("Record/Key deleted"), 7, QStringLiteral("Este registro foi excluído por outro usuário!!")},
        {QStringLiteral("Field value required. Field: NOME"), 8, QStringLiteral("O Campo NOME deve ser preenchido!!")},
        {QStringLiteral("Field value required"), 8, QStringLiteral("O Campo value required deve ser preenchido!!")}, // no "Field:" label
        {QStringLiteral("Cannot perform this operation on a closed dataset"), 9,
         QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")},
        {QStringLiteral("There is no default printer currently selected"), 10,
         QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        {QStringLiteral("Table does not exist. File: CVX9.XML"), 11, QStringLiteral("O Arquivo não existe. -> CVX9.XML")},
        {QStringLiteral("Table does not exist"), 11, QStringLiteral("O Arquivo não existe. -> Table does not exist")},
        {QStringLiteral("Dataset not in edit or insert mode"), 12, QStringLiteral("O Arquivo não está em modo edição ou inserção!!")},
        {QStringLiteral("Cannot focus a disabled or invisible window"), 13,
         QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")},
        {QStringLiteral("Cannot perform this operation on an empty dataset"), 14, QStringLiteral("Operação inválida em uma tabela vazia!!")},
        {QStringLiteral("Circular datalinks are not allowed"), 15, QStringLiteral("Ocorreu um Circular Datalink!!")},
        {QStringLiteral("'1,2x' is not a valid floating point value"), 16, QStringLiteral("Número inválido favor redigitá-lo!")},
        {keyMsg, 17, QStringLiteral("Violação de chave primária! Código já existe! Verifique! ") + CR + keyMsg},
        {QStringLiteral("Invalid input value.  Use escape key to abandon changes"), 18,
         QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior")},
        {QStringLiteral("150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100"), 19,
         QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <0>  e  <100%>")},
        {QStringLiteral("7 is not a valid value for field 'PercConsumo'. The allowed range is 1 to 5"), 19,
         QStringLiteral("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <1>  e  <5%>")},
        {QStringLiteral("-1 is not a valid value for field 'QTD'. The allowed range is 0 to 9"), 19,
         QStringLiteral("O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <QTD>  deve estar entre  <0>  e  <9%>")},
        // a field name holding "to" does not move the cut
        {QStringLiteral("5 is not a valid value for field 'Custo'. The allowed range is 0 to 3"), 19,
         QStringLiteral("O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <Custo>  deve estar entre  <0>  e  <3%>")},
        // without its range part the message is shown as it came
        {QStringLiteral("5 is not a valid value for field 'X'"), 19, QStringLiteral("5 is not a valid value for field 'X'")},
        {QStringLiteral("Access violation at address 00401234"), 20, QStringLiteral("Access violation at address 00401234")},
        {QStringLiteral("Não é possível criar o diretório: /x/RTM/"), 20, QStringLiteral("Não é possível criar o diretório: /x/RTM/")},
    };
    // Rule 19 rebuilds a range error from its value and limits. It names PercPerda and PercConsumo
    // by Portuguese labels and other fields as they are. For example, "150 ... 0 to 100" gives
    // <150%> with limits <0> and <100%>. Every rule here is presented as Information.
    for (const Case &c : cases) {
        const ErrorTranslation t = TRADUZ_ERRO(c.msg);
        EXPECT_EQ(t.rule, c.rule) << c.msg.toStdString();
        EXPECT_EQ(t.text, c.expected) << c.msg.toStdString();
        EXPECT_EQ(t.presentation, P::Information) << c.msg.toStdString();
    }
}

TEST(TraduzErro, StructureError)
{
    // Rule 1 takes the field name between the quotes and the dataset name before ": ". It is
    // presented as a structure error with its own caption.
    const ErrorTranslation t = TRADUZ_ERRO(QStringLiteral("qrAtualiza: Field 'ORDPG' not found"));
    EXPECT_EQ(t.rule, 1);
    EXPECT_EQ(t.presentation, P::StructureError);
    EXPECT_EQ(ErrorTranslation::structureCaption(), QStringLiteral("ERRO DE ESTRUTURA"));
    const QString expected =
        QStringLiteral("O Campo \"ORDPG\" não foi encontrado na tabela qrAtualiza!! ") + CR
        + QStringLiteral("Atualize a estrutura dos arquivos!!!") + CR
        + QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!")
        + CR + CR
        + QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site \"")
        + tcecv::app::siteFabricante() + QStringLiteral("\" - \"Downloads\".");
    EXPECT_EQ(t.text, expected);

    // No dataset name before "Field": the table is empty.
    EXPECT_TRUE(TRADUZ_ERRO(QStringLiteral("Field 'X' not found")).text.startsWith(
        QStringLiteral("O Campo \"X\" não foi encontrado na tabela !! ")));
    // Rule 1 comes before rule 5 and rule 9's neighbours.
    EXPECT_EQ(TRADUZ_ERRO(QStringLiteral("T: Field 'A' not found; Key violation")).rule, 1);
}

TEST(TraduzErro, OddMessagesDoNotCrash)
{
    // Rule 1 without a quoted field name, or without its closing quote: the message unchanged.
    for (const QString &msg : {QStringLiteral("FIELD NOT FOUND"), QStringLiteral("x: Field 'ABC not found"),
                               QStringLiteral("field 'a' not found"), QStringLiteral("Field not found")}) {
        const ErrorTranslation t = TRADUZ_ERRO(msg);
        EXPECT_EQ(t.rule, 1);
        EXPECT_EQ(t.text, msg);
        EXPECT_EQ(t.presentation, P::Information);
    }
    // These messages hold a rule's keywords but lack the parts the rule cuts out, and each must
    // still give a non-empty text. The last one contains a zero character.
    for (const QString &msg : {QStringLiteral("is not a valid value for field"),
                               QStringLiteral("The allowed range is is not a valid value for field"),
                               QStringLiteral("x is not a valid value for field 'Y'. The allowed range is 1 a 2"),
                               QStringLiteral("Field:"), QStringLiteral("Field value required Field:"),
                               QStringLiteral("File: Table does not exist"), QStringLiteral("a\0b")}) {
        EXPECT_NO_THROW(TRADUZ_ERRO(msg)) << msg.toStdString();
        EXPECT_FALSE(TRADUZ_ERRO(msg).text.isEmpty()) << msg.toStdString();
    }
}

TEST(TraduzErro, EmptyMessageShowsNothing)
{
    // An empty message matches no rule: rule 0, an empty text, and nothing shown.
    const ErrorTranslation t = TRADUZ_ERRO(QString());
    EXPECT_EQ(t.presentation, P::Nothing);
    EXPECT_EQ(t.rule, 0);
    EXPECT_TRUE(t.text.isEmpty());
}
