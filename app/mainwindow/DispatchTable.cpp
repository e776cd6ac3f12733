/*
 * Holds the catalogue of the main window's launch check boxes and answers questions about it for a
 * fiscal year. buildDesign writes one DispatchRow per check box, page by page, and a
 * function-local static keeps that design for the whole process. forYear and find return copies
 * resolved for a year: rows with an above-2005 variant take its form, template and, when it has
 * one, its observation key, and rows hidden above 2005 become invisible. add, remove, setRun and
 * replaceAll change the stored design itself. The form macros set a row's run only when its annex
 * library is compiled in.
 */
#include "DispatchTable.h"
#include <algorithm>
#ifdef HAVE_TCECV_ANNEXES_LC101
#include "annexes/lc101/Anexo01.h"
#include "annexes/lc101/Anexo02.h"
#include "annexes/lc101/Anexo06.h"
#include "annexes/lc101/Anexo04.h"
#include "annexes/lc101/Anexo05.h"
#include "annexes/lc101/Anexo17.h"
#include "annexes/lc101/Anexo19.h"
#include "annexes/lc101/Anexo10A.h"
#include "annexes/lc101/Anexo10B.h"
#include "annexes/lc101/Anexo18.h"
#include "annexes/lc101/Anexo20.h"
#include "annexes/lc101/Anexo22.h"
#include "annexes/lc101/Anexo23.h"
#include "annexes/lc101/Anexo13.h"
#include "annexes/lc101/Anexo24.h"
#include "annexes/lc101/Anexo25.h"
#include "annexes/lc101/Anexo38.h"
#endif
#ifdef HAVE_TCECV_ANNEXES_HEALTH
#include "annexes/health/Saude12_2005.h"
#include "annexes/health/Saude13_2005A.h"
#include "annexes/health/Saude13_2005.h"
#include "annexes/health/Anexo02SD.h"
#include "annexes/health/Anexo03SD.h"
#include "annexes/health/Anexo04SD.h"
#include "annexes/health/Saude14_2005.h"
#include "annexes/health/Saude15_2005.h"
#include "annexes/health/Saude16_2005.h"
#endif
#ifdef HAVE_TCECV_ANNEXES_EDUCATION
#include "annexes/education/Ensino1.h"
#include "annexes/education/Ensino2.h"
#include "annexes/education/Ensino3.h"
#include "annexes/education/Ensino4.h"
#include "annexes/education/Ensino5.h"
#include "annexes/education/Ensino6.h"
#include "annexes/education/Ensino7.h"
#include "annexes/education/Ensino8.h"
#include "app/education09/Ensino9B.h"
#include "app/education09/Ensino9a.h"
#endif
#ifdef HAVE_TCECV_ANNEXES_EDUCATION_IN14
#include "annexes/education_in14/Ensino4_2005.h"
#include "annexes/education_in14/Ensino5_2005.h"
#include "annexes/education_in14/Ensino6_2005.h"
#include "annexes/education_in14/Ensino7_2005.h"
#include "annexes/education_in14/Ensino10_2005.h"
#include "annexes/education_in14/Ensino10A_2005.h"
#include "annexes/education_in14/Ensino11_2005.h"
#include "annexes/education_in14/Ensino2_2005.h"
#include "annexes/education_in14/Ensino2_2006.h"
#include "annexes/education_in14/Ensino3_2005.h"
#include "annexes/education_in14/Ensino3A_2006.h"
#include "annexes/education_in14/Ensino8_2005.h"
#include "annexes/education_in14/Ensino8_2006.h"
#include "annexes/education_in14/Ensino9_2005.h"
#include "annexes/education_in14/Ensino9_2006.h"
#endif

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

// A form of a page whose library is in the build runs; otherwise the row keeps only its name.
#define TCECV_BUILT_FORM(Form) AnnexFormRef{QStringLiteral(#Form), runOf<tcecv::annexes::Form>()}
// An absent form keeps its class name with an empty run, so hasForm is false and
// RunnerLauncher::launch returns without doing anything.
#define TCECV_ABSENT_FORM(Form) AnnexFormRef{QStringLiteral(#Form), {}}
#ifdef HAVE_TCECV_ANNEXES_LC101
#define LC101_FORM(Form) TCECV_BUILT_FORM(Form)
// Program-owned LC101 forms go through programOwnedRunOf; without the LC101 library they are
// absent like the other forms.
#define LC101_PROGRAM_FORM(Form) AnnexFormRef{QStringLiteral(#Form), programOwnedRunOf<tcecv::annexes::Form>()}
#else
#define LC101_FORM(Form) TCECV_ABSENT_FORM(Form)
#define LC101_PROGRAM_FORM(Form) TCECV_ABSENT_FORM(Form)
#endif

// A form that belongs to the program rather than to the main window, and is released after a
// failed run too.
template <class Form>
tcecv::frame::AnnexRun programOwnedRunOf()
{
    tcecv::frame::AnnexRun run = runOf<Form>();
    // The wrapped creator ignores the parent widget it receives and always creates the form with
    // no parent.
    run.create = [create = run.create](const tcecv::frame::AnnexContext &context, QWidget *) {
        return create(context, nullptr);
    };
    run.releaseOnError = true;
    return run;
}
#ifdef HAVE_TCECV_ANNEXES_HEALTH
#define HEALTH_FORM(Form) TCECV_BUILT_FORM(Form)
#else
#define HEALTH_FORM(Form) TCECV_ABSENT_FORM(Form)
#endif
#ifdef HAVE_TCECV_ANNEXES_EDUCATION
#define EDUCATION_FORM(Form) TCECV_BUILT_FORM(Form)
#else
#define EDUCATION_FORM(Form) TCECV_ABSENT_FORM(Form)
#endif
#ifdef HAVE_TCECV_ANNEXES_EDUCATION_IN14
#define EDUCATION_IN14_FORM(Form) TCECV_BUILT_FORM(Form)
#else
#define EDUCATION_IN14_FORM(Form) TCECV_ABSENT_FORM(Form)
#endif

// Short aliases for the arguments most rows pass; Lc101Annex13 is spelled out at its one use.
constexpr auto Full = MonthCheck::Full;
constexpr auto Msg = MonthCheck::Message;
constexpr auto NoAnnual = AnnualQuestion::None;
constexpr auto Lc101 = AnnualQuestion::Lc101;
constexpr auto In017 = AnnualQuestion::In017;

// Observation keys are written as instruction and annex, e.g. key("13", "10A").
ObservationKey key(const char *ins, const char *anexo)
{
    return {QString::fromUtf8(ins), QString::fromUtf8(anexo)};
}

// A form that is not written yet.
AnnexFormRef form(const QString &formClass)
{
    return {formClass, {}};
}

// Builds an Annex row. The defaults give a full month check, no annual question, no template and
// no popup.
DispatchRow annex(const QString &cb, const QString &page, const QString &code, const QString &caption,
                  std::optional<ObservationKey> obs, AnnexFormRef form, MonthCheck month = Full,
                  AnnualQuestion annual = NoAnnual, const QString &templateFile = {}, const QString &popup = {})
{
    DispatchRow r;
    r.checkBox = cb;
    r.page = page;
    // The id is derived from page and code, e.g. page "LC101" and code "01" give "LC101/01".
    r.id = DispatchTable::idOf(page, code);
    r.caption = caption;
    r.action = LaunchAction::Annex;
    r.monthCheck = month;
    r.annual = annual;
    r.observation = std::move(obs);
    r.formClass = form.formClass;
    r.run = std::move(form.run);
    r.templateFile = templateFile;
    r.popup = popup;
    return r;
}

// A disabled row gets no id, no form and no month check.
DispatchRow disabled(const QString &cb, const QString &page, const QString &caption)
{
    DispatchRow r;
    r.checkBox = cb;
    r.page = page;
    r.caption = caption;
    r.action = LaunchAction::Disabled;
    r.monthCheck = MonthCheck::None;
    return r;
}

DispatchRow notice(const QString &cb, const QString &page, const QString &caption, const QString &text, bool icon)
{
    // A notice starts as a disabled row, so it has no id or month check; it only adds the message
    // and whether the information icon is shown.
    DispatchRow r = disabled(cb, page, caption);
    r.action = LaunchAction::Notice;
    r.notice = text;
    r.noticeIcon = icon;
    return r;
}

// Changes only the action of a finished row, keeping its id, form, template and observation.
DispatchRow withAction(DispatchRow r, LaunchAction action)
{
    r.action = action;
    return r;
}

// A manual-entry row opens Digitacao_IN14, whose run is empty. The id that annex derives from the
// empty code, e.g. "ENSINO/", is cleared, so the row has no command-line id.
DispatchRow manualEntry(const QString &cb, const QString &page, const QString &caption)
{
    DispatchRow r = annex(cb, page, {}, caption, std::nullopt, form(u"Digitacao_IN14"_s));
    r.id.clear();
    r.action = LaunchAction::ManualEntry;
    return r;
}

// Rows are appended page by page, and within a page in a fixed order that does not follow the
// check-box numbers. Lookups and add take the first row with a check-box name, and the first row
// carrying a popup owns that popup's commands, so this order matters.
std::vector<DispatchRow> buildDesign()
{
    // Page names as the rows carry them; idOf strips the accent, so the S14 rows get ids such as
    // "IN14-SAUDE/12".
    const QString L = u"LC101"_s, E29 = u"EMENDA29"_s, ENS = u"ENSINO"_s, S14 = u"IN14-SAÚDE"_s,
                  E14 = u"IN14-ENSINO"_s;
    std::vector<DispatchRow> t;

    // LC101
    t.push_back(annex(u"CheckBox1"_s, L, u"01"_s, u"Anexo 01 - Balancete do Razão (Mensal)"_s, key("13", "1"), LC101_FORM(TFrmAnexo01)));
    t.push_back(annex(u"CheckBox2"_s, L, u"02"_s, u"Anexo 02 - Demonstrativo Analítico da Conta Bancos (Mensal)"_s,
                      key("13", "2"), LC101_FORM(TFrmAnexo02)));
    // Annex 03 is printed from another module, so its check box only says where, with the
    // information icon.
    t.push_back(notice(u"CheckBox3"_s, L, u"Anexo 03 - Conciliação Bancária (Mensal)"_s,
                       u"Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - CONCILIAÇÃO BANCÁRIA >. "_s,
                       true));
    t.push_back(annex(u"CheckBox4"_s, L, u"04"_s, u"Anexo 04 - Comparativo da Receita Orçada com a Arrecadada (Mensal)"_s,
                      key("13", "4"), LC101_FORM(TFrmAnexo04)));
    // The only LC101 row with a template and popup, and the only program-owned form: its creator
    // gets no parent, and it is released after a failed run too.
    t.push_back(annex(u"CheckBox5"_s, L, u"05"_s, u"Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária (Mensal)"_s,
                      key("13", "5"), LC101_PROGRAM_FORM(TFrmAnexo05), Full, NoAnnual, u"TCE_CV_05.RTM"_s, u"pop1"_s));
    t.push_back(annex(u"CheckBox6"_s, L, u"06"_s,
                      u"Anexo 06 - Rol de Contratos, Licitações, Justificativas de Dispensas ou Inexigibilidade (Mensal)"_s,
                      key("13", "6"), LC101_FORM(TFrmAnexo06)));
    // Check boxes 8 and 23 both carry annex 08's caption, and both stay disabled.
    t.push_back(disabled(u"CheckBox8"_s, L, u"Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos"_s));
    t.push_back(annex(u"CheckBox10"_s, L, u"10A"_s, u"Anexo 10A - Relação dos Restos a Pagar Processados em 31/12 (Anual)"_s,
                      key("13", "10A"), LC101_FORM(TFrmAnexo10A), Full, Lc101));
    // Annex 13 asks its own annual question, different from the one the other annual LC101 annexes
    // ask.
    t.push_back(annex(u"CheckBox13"_s, L, u"13"_s, u"Anexo 13 - Inventário do Estoque em Almoxarifado (Anual)"_s,
                      key("13", "13"), LC101_FORM(TFrmAnexo13), Full, AnnualQuestion::Lc101Annex13));
    t.push_back(annex(u"CheckBox17"_s, L, u"17"_s, u"Anexo 17 - Relação de Pagamentos Efetuados no Mês (Mensal)"_s,
                      key("13", "17"), LC101_FORM(TFrmAnexo17)));
    t.push_back(annex(u"CheckBox18"_s, L, u"18"_s, u"Anexo 18 - Quadro demonstrativo das Alterações Orçamentárias (Anual)"_s,
                      key("13", "18"), LC101_FORM(TFrmAnexo18), Full, Lc101));
    // Annexes 19 and 20 only show the missing-month message, without dropping down the month list.
    t.push_back(annex(u"CheckBox19"_s, L, u"19"_s, u"Anexo 19 - Relação de Pagamentos efetuados no mês (Mensal)"_s,
                      key("13", "19"), LC101_FORM(TFrmAnexo19), Msg));
    t.push_back(annex(u"CheckBox20"_s, L, u"20"_s, u"Anexo 20 - Quadro Demonstrativo da Despesa com Pessoal (Mensal)"_s,
                      key("13", "20"), LC101_FORM(TFrmAnexo20), Msg));
    t.push_back(annex(u"CheckBox22"_s, L, u"22"_s,
                      u"Anexo 22 - Demonstrativo das Contas Componentes do Ativo Financeiro - Realizável (Anual)"_s,
                      key("13", "22"), LC101_FORM(TFrmAnexo22), Full, Lc101));
    t.push_back(disabled(u"CheckBox23"_s, L,
                         u"Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos (Mensal)"_s));
    t.push_back(annex(u"CheckBox9"_s, L, u"10B"_s, u"Anexo 10B - Relação dos Restos a Pagar Não Processados em 31/12 (Anual)"_s,
                      key("13", "10B"), LC101_FORM(TFrmAnexo10B), Full, Lc101));
    t.push_back(disabled(u"CheckBox7"_s, L,
                         u"Anexo 26 - Relação dos repasses de qualquer nat. efet. pelo poder exec. às emp. púb. e soc. de economia mista (Mensal)"_s));
    t.push_back(disabled(u"CheckBox11"_s, L, u"Anexo 27 - Relação dos repasses recebidos do poder executivo (Mensal)"_s));
    t.push_back(disabled(u"CheckBox15"_s, L, u"Anexo 15 - Inventário físico-financeiro dos bens móveis (Anual)"_s));
    t.push_back(disabled(u"CheckBox16"_s, L, u"Anexo 16 - Inventário físico-financeiro dos bens imóveis (Anual)"_s));
    t.push_back(annex(u"CheckBox12"_s, L, u"23"_s,
                      u"Anexo 23 - Demonstrativo sintético das contas componentes do ativo permanente (Anual)"_s,
                      key("13", "23"), LC101_FORM(TFrmAnexo23), Full, Lc101));
    // Annex 24 runs as Annex24, so the window takes its manual-entry step before the observation.
    t.push_back(withAction(annex(u"CheckBox14"_s, L, u"24"_s,
                                 u"Anexo 24 - Demonstrativo da conta valores inscritos no ativo permanente (Anual)"_s,
                                 key("13", "24"), LC101_FORM(TFrmAnexo24), Full, Lc101),
                           LaunchAction::Annex24));
    t.push_back(annex(u"CheckBox21"_s, L, u"25"_s,
                      u"Anexo 25 - Demonstrativo das obras realizadas não incorporáveis ao patrimônio (Anual)"_s,
                      key("13", "25"), LC101_FORM(TFrmAnexo25), Full, Lc101));
    t.push_back(annex(u"CheckBox24"_s, L, u"38"_s,
                      u"Anexo 38 - Demonstrativo dos rec. financ. de conv. não repassados cujas desp. já empenhadas (Anual)"_s,
                      key("13", "38"), LC101_FORM(TFrmAnexo38), Full, Lc101));

    // EMENDA29
    t.push_back(notice(u"CheckBox29"_s, E29, u"Anexo 01 - Especificação dos impostos e Transferências - Saúde"_s,
                       u"Para se ter um acompanhamento periódico do percentual aplicado na saúde! Entre no módulo "
                       u"Principal do VORP no menu LC101 - Modelos STN - Anexos 560 - Anexo nº XVII "_s,
                       false));
    // None of the EMENDA29 annexes keeps an observation.
    t.push_back(annex(u"CheckBox30"_s, E29, u"02"_s, u"Anexo 02 - Especificação das despesas pagas - Saúde"_s, std::nullopt,
                      HEALTH_FORM(TFrmAnexo02SD)));
    t.push_back(annex(u"CheckBox31"_s, E29, u"03"_s, u"Anexo 03 - Especificação dos restos a pagar pagos - Saúde"_s,
                      std::nullopt, HEALTH_FORM(TFrmAnexo03SD)));
    t.push_back(annex(u"CheckBox32"_s, E29, u"04"_s, u"Anexo 04 - Especificação das Despesas Realizadas - Saúde"_s,
                      std::nullopt, HEALTH_FORM(TFrmAnexo04SD)));
    t.push_back(disabled(u"CheckBox33"_s, E29, u"Anexo 05 - Especificação dos Restos a Pagar - Saúde"_s));

    // ENSINO
    t.push_back(annex(u"CheckBox34"_s, ENS, u"01"_s, u"Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências"_s,
                      key("14", "1"), EDUCATION_FORM(TFrmEnsino1), Full, NoAnnual, u"TCE_CV_E1.RTM"_s, u"PopE1"_s));
    // ENSINO annex 02 has a template but no popup, so no popup command works on it.
    t.push_back(annex(u"CheckBox35"_s, ENS, u"02"_s,
                      u"Anexo 02 - Despesas Pagas c/ Manut. e Desenv. do Ensino Excluído Fundef ( EI , EF )"_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino2), Full, NoAnnual, u"TCE_CV_E2.RTM"_s));
    t.push_back(annex(u"CheckBox36"_s, ENS, u"03"_s, u"Anexo 03 - Especificação dos Restos a Pagar Pagos ( EI , EF  e Conta=FA) "_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino3)));
    t.push_back(annex(u"CheckBox37"_s, ENS, u"04"_s,
                      u"Anexo 04 - Especif. Restos a Pagar Pagos com Recursos Arrecadados no Ano Subsequente ( EI , EF  e Conta<>FA) "_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino4)));
    t.push_back(annex(u"CheckBox38"_s, ENS, u"05"_s,
                      u"Anexo 05 - Despesas Realizadas com Manut. e Desenv. do Ensino Custeada com Recursos de Convênios"_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino5)));
    t.push_back(annex(u"CheckBox39"_s, ENS, u"06"_s, u"Anexo 06 - Demonstrativo das Receitas do Fundef"_s, std::nullopt,
                      EDUCATION_FORM(TFrmEnsino6)));
    t.push_back(annex(u"CheckBox40"_s, ENS, u"07"_s,
                      u"Anexo 07 - Despesas Realizadas c/ Recursos do Fundef na Remun. do Magistério  e Cap. Prof. Leigos"_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino7)));
    t.push_back(annex(u"CheckBox41"_s, ENS, u"08"_s,
                      u"Anexo 08 - Despesas Diversas Realizadas com Recursos do Fundef no Ensino Fundamental"_s,
                      std::nullopt, EDUCATION_FORM(TFrmEnsino8)));
    // Annexes 09A and 09B are ModalAnnex: the runner opens them without a template and with no
    // observation, and the user runs them from the form's own buttons.
    t.push_back(withAction(annex(u"CheckBox42"_s, ENS, u"09A"_s,
                                 u"Anexo 09 -(a) Demonstrativo de Resultados Físicos-Financeiros Gerais - Despesa Empenhada"_s,
                                 std::nullopt, EDUCATION_FORM(TFrmEnsino9a)),
                           LaunchAction::ModalAnnex));
    t.push_back(withAction(annex(u"CheckBox43"_s, ENS, u"09B"_s,
                                 u"Anexo 09 -(b) Demonstrativo de Resultados Físicos-Financeiros Gerais - Despesa Paga"_s,
                                 std::nullopt, EDUCATION_FORM(TFrmEnsino9B)),
                           LaunchAction::ModalAnnex));
    t.push_back(manualEntry(u"CheckBox44"_s, ENS, u"INSTRUÇÕES"_s));

    // IN14-SAÚDE
    t.push_back(annex(u"CheckBox57"_s, S14, u"12"_s,
                      u"Anexo 12 - Receitas de Impostos e Transf. p/ calculo das aplicações em ações e serviços públicos de saúde (Mensal)"_s,
                      key("14", "12"), HEALTH_FORM(TFrmSaude12_2005), Full, NoAnnual, u"TCE_CV_S12.RTM"_s, u"PopS12"_s));
    t.push_back(annex(u"CheckBox58"_s, S14, u"13"_s,
                      u"Anexo 13 - Despesas em ações e serviços públicos de saúde excluindo convênio, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)"_s,
                      key("14", "13"), HEALTH_FORM(TFrmSaude13_2005), Full, NoAnnual, u"TCE_CV_S13.RTM"_s, u"PopS13"_s));
    t.push_back(annex(u"CheckBox59"_s, S14, u"14"_s,
                      u"Anexo 14 - Despesas inscr. RP pagas recur. vinc. a ações e serv. saúde exc conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)"_s,
                      key("14", "14"), HEALTH_FORM(TFrmSaude14_2005), Full, NoAnnual, u"TCE_CV_S14.RTM"_s, u"PopS14"_s));
    t.push_back(annex(u"CheckBox60"_s, S14, u"15"_s,
                      u"Anexo 15 - Despesas inscr. RP pagas recur. arrec. exerc. subseq.  excl. conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)"_s,
                      key("14", "15"), HEALTH_FORM(TFrmSaude15_2005), Full, NoAnnual, u"TCE_CV_S15.RTM"_s, u"PopS15"_s));
    // The annual IN14 annexes (16 here, and 06 and 11 of education) ask the In017 question rather
    // than Lc101.
    t.push_back(annex(u"CheckBox61"_s, S14, u"16"_s,
                      u"Anexo 16 - Despesas inscr. RP com recur. vinc. as ações de saúde  exc. conv, PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Anual)"_s,
                      key("14", "16"), HEALTH_FORM(TFrmSaude16_2005), Full, In017, u"TCE_CV_S16.RTM"_s, u"PopS16"_s));
    // Annex 13A is kept under instruction 17. It shares popup PopS13 with annex 13, whose earlier
    // row owns that popup's commands.
    t.push_back(annex(u"CheckBox25"_s, S14, u"13A"_s,
                      u"Anexo 13A - Despesas em ações e serviços públicos de saúde excluindo conv., PAB, MAC/AIH, SIA/SUS, e outros rec. Vinc. (Mensal)"_s,
                      key("17", "13A"), HEALTH_FORM(TFrmSaude13_2005A), Full, NoAnnual, u"TCE_CV_S13A.RTM"_s, u"PopS13"_s));

    // IN14-ENSINO
    t.push_back(annex(u"CheckBox45"_s, E14, u"01"_s,
                      u"Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências (Mensal)"_s, key("14", "1"),
                      EDUCATION_FORM(TFrmEnsino1), Full, NoAnnual, u"TCE_CV_E1.RTM"_s, u"PopE1"_s));
    {
        DispatchRow r = annex(u"CheckBox46"_s, E14, u"02"_s,
                              u"Anexo 02 - Demonstrativo das Despesas Pagas com Ensino Infantil (Mensal)"_s,
                              key("14", "2"), EDUCATION_IN14_FORM(TFrmEnsino2_2005), Full, NoAnnual, u"TCE_CV_E2.RTM"_s, u"PopE2"_s);
        // Above 2005 this row switches to the 2006 form, to template TCE_CV_E2_2006.RTM and to
        // observation key 17/2; popupToo makes PopE2 follow the switch.
        r.above2005 = Above2005{key("17", "2"), EDUCATION_IN14_FORM(TFrmEnsino2_2006), u"TCE_CV_E2_2006.RTM"_s, true};
        t.push_back(r);
    }
    {
        DispatchRow r = manualEntry(u"CheckBox55"_s, E14, u"Digitar/Importar Valores Anexos 08 e 09 (Mensal)"_s);
        // The 08/09 value entry is hidden from 2006 on; resolve sets visible to false for years
        // above 2005.
        r.hiddenAbove2005 = true;
        t.push_back(r);
    }
    t.push_back(annex(u"CheckBox47"_s, E14, u"03"_s,
                      u"Anexo 03 - Demonstrativo das Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio - Excl. FUNDEF (Mensal)"_s,
                      key("14", "3"), EDUCATION_IN14_FORM(TFrmEnsino3_2005), Full, NoAnnual, u"TCE_CV_E3.RTM"_s, u"PopE3"_s));
    t.push_back(annex(u"CheckBox48"_s, E14, u"04"_s,
                      u"Anexo 04 - Despesas Inscr. restos a pagar pagas com recursos vinc. manut. Desenv. Ens. Excluindo Fundef (Mensal)"_s,
                      key("14", "4"), EDUCATION_IN14_FORM(TFrmEnsino4_2005), Full, NoAnnual, u"TCE_CV_E4.RTM"_s, u"PopE4"_s));
    t.push_back(annex(u"CheckBox49"_s, E14, u"05"_s,
                      u"Anexo 05 - Despesas Inscr. restos a pagar pagas com recursos arrecadados no exerc. subsequente excluindo Fundef (Mensal)"_s,
                      key("14", "5"), EDUCATION_IN14_FORM(TFrmEnsino5_2005), Full, NoAnnual, u"TCE_CV_E5.RTM"_s, u"PopE5"_s));
    t.push_back(annex(u"CheckBox50"_s, E14, u"06"_s,
                      u"Anexo 06 - Despesas Inscr. restos a pagar com recursos vinculados a manut. e desenv. do ensino excluindo Fundef (Anual)"_s,
                      key("14", "6"), EDUCATION_IN14_FORM(TFrmEnsino6_2005), Full, In017, u"TCE_CV_E6.RTM"_s, u"PopE6"_s));
    t.push_back(annex(u"CheckBox51"_s, E14, u"07"_s, u"Anexo 07 - Receitas do Fundef (Mensal)"_s, key("14", "7"),
                      EDUCATION_IN14_FORM(TFrmEnsino7_2005), Full, NoAnnual, u"TCE_CV_E7.RTM"_s, u"PopE7"_s));
    {
        DispatchRow r = annex(u"CheckBox52"_s, E14, u"08"_s,
                              u"Anexo 08 - Despesas realizadas com recursos do Fundef na remuneração do Magistério (60% do Fundef) (Mensal)"_s,
                              key("14", "8"), EDUCATION_IN14_FORM(TFrmEnsino8_2005), Full, NoAnnual, u"TCE_CV_E8.RTM"_s, u"PopE8"_s);
        // Annexes 08 and 09 switch form and template above 2005 but keep keys 14/8 and 14/9, since
        // their variants have no observation; popupToo is false, so their popups do not follow the
        // switch.
        r.above2005 = Above2005{std::nullopt, EDUCATION_IN14_FORM(TFrmEnsino8_2006), u"TCE_CV_E8_2006.RTM"_s};
        t.push_back(r);
    }
    {
        DispatchRow r = annex(u"CheckBox53"_s, E14, u"09"_s,
                              u"Anexo 09 - Despesas diversas realizadas com recursos do Fundef no ensino fundamental (40% do Fundef) (Mensal)"_s,
                              key("14", "9"), EDUCATION_IN14_FORM(TFrmEnsino9_2005), Full, NoAnnual, u"TCE_CV_E9.RTM"_s, u"PopE9"_s);
        r.above2005 = Above2005{std::nullopt, EDUCATION_IN14_FORM(TFrmEnsino9_2006), u"TCE_CV_E9_2006.RTM"_s};
        t.push_back(r);
    }
    t.push_back(annex(u"CheckBox54"_s, E14, u"10"_s,
                      u"Anexo 10 - Despesas inscritas em restos a pagar pagos com recursos vinculados ao Fundef (Mensal)"_s,
                      key("14", "10"), EDUCATION_IN14_FORM(TFrmEnsino10_2005), Full, NoAnnual, u"TCE_CV_E10.RTM"_s, u"PopE10"_s));
    t.push_back(annex(u"CheckBox56"_s, E14, u"11"_s,
                      u"Anexo 11 - Despesas inscritas em restos a pagar com recursos vinculados ao Fundef (Anual)"_s,
                      key("14", "11"), EDUCATION_IN14_FORM(TFrmEnsino11_2005), Full, In017, u"TCE_CV_E11.RTM"_s, u"PopE11"_s));
    // Annex 03A shares PopE3 with annex 03, whose earlier row owns it.
    t.push_back(annex(u"CheckBox26"_s, E14, u"03A"_s,
                      u"Anexo 03A - Demonstrativo das Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio - Excl. FUNDEF (Mensal)"_s,
                      key("14", "3A"), EDUCATION_IN14_FORM(TFrmEnsino3A_2006), Full, NoAnnual, u"TCE_CV_E3A.RTM"_s, u"PopE3"_s));
    // Annex 10A shares annex 10's observation.
    t.push_back(annex(u"CheckBox27"_s, E14, u"10A"_s,
                      u"Anexo 10A - Demonstrativo das Desp. Inscritas em Restos a Pagar Pagas com Rec. Fundef Arrec. Exerc. Subseq. (Mensal)"_s,
                      key("14", "10"), EDUCATION_IN14_FORM(TFrmEnsino10A_2005), Full, NoAnnual, u"TCE_CV_E10A.RTM"_s, u"PopE10"_s));
    return t;
}

// Works on a copy. For 2005 or earlier the row comes back unchanged, except that visible is then
// always true.
DispatchRow resolve(DispatchRow r, int fiscalYear)
{
    const bool above2005 = fiscalYear > 2005;
    if (above2005 && r.above2005) {
        // A variant without its own key keeps the base key; e.g. CheckBox52 in 2006 runs
        // TFrmEnsino8_2006 under key 14/8.
        if (r.above2005->observation)
            r.observation = r.above2005->observation;
        r.formClass = r.above2005->form.formClass;
        // The run is copied with the class, so a resolved row gets whatever setRun last stored on
        // the variant.
        r.run = r.above2005->form.run;
        r.templateFile = r.above2005->templateFile;
    }
    r.visible = !(above2005 && r.hiddenAbove2005);
    return r;
}

std::vector<DispatchRow> &rows()
{
    // Built on first use and then shared by every caller; the editing functions below change this
    // one vector.
    static std::vector<DispatchRow> table = buildDesign();
    return table;
}

} // namespace

QString DispatchTable::idOf(const QString &page, const QString &code)
{
    QString plain;
    // NFD splits an accented letter into its base letter and a non-spacing mark, and the marks are
    // dropped: "IN14-SAÚDE" with "13a" gives "IN14-SAUDE/13A".
    for (QChar c : page.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toUpper() + u'/' + code.toUpper();
}

// Returns the stored rows, unresolved; the reference is to the vector itself, so later add, remove
// and replaceAll calls are visible through it.
const std::vector<DispatchRow> &DispatchTable::design()
{
    return rows();
}

// One resolved copy per row, in design order, including rows that are invisible for the year.
std::vector<DispatchRow> DispatchTable::forYear(int fiscalYear)
{
    std::vector<DispatchRow> out;
    for (const DispatchRow &r : design())
        out.push_back(resolve(r, fiscalYear));
    return out;
}

// Returns the first row with that check-box name, resolved for the year, or nothing.
std::optional<DispatchRow> DispatchTable::find(const QString &checkBox, int fiscalYear)
{
    for (const DispatchRow &r : design())
        if (r.checkBox == checkBox)
            return resolve(r, fiscalYear);
    return std::nullopt;
}

// Replaces the first row with the same check-box name in its position, or appends the row at the
// end when there is none.
void DispatchTable::add(DispatchRow row)
{
    auto &t = rows();
    const auto it = std::find_if(t.begin(), t.end(), [&](const DispatchRow &r) { return r.checkBox == row.checkBox; });
    if (it != t.end())
        *it = std::move(row);
    else
        t.push_back(std::move(row));
}

// Removes only the first row with that name; returns false when there is none.
bool DispatchTable::remove(const QString &checkBox)
{
    auto &t = rows();
    const auto it = std::find_if(t.begin(), t.end(), [&](const DispatchRow &r) { return r.checkBox == checkBox; });
    if (it == t.end())
        return false;
    t.erase(it);
    return true;
}

// Sets the run on every row whose base form or above-2005 form has that class, so a form used by
// several rows, such as TFrmEnsino1, is updated in all of them.
void DispatchTable::setRun(const QString &formClass, const tcecv::frame::AnnexRun &run)
{
    for (DispatchRow &r : rows()) {
        if (r.formClass == formClass)
            r.run = run;
        if (r.above2005 && r.above2005->form.formClass == formClass)
            r.above2005->form.run = run;
    }
}

// Replaces the whole design; later lookups see only the new rows.
void DispatchTable::replaceAll(std::vector<DispatchRow> table)
{
    rows() = std::move(table);
}

// The five page names, spelled as in the rows' page fields.
QStringList DispatchTable::pages()
{
    return {u"LC101"_s, u"EMENDA29"_s, u"ENSINO"_s, u"IN14-SAÚDE"_s, u"IN14-ENSINO"_s};
}

const std::vector<InstructionItem> &DispatchTable::instructions()
{
    // Each item holds one instruction's captions for up to 2005 and above 2005, and the page it
    // opens for up to 2004 and above 2004.
    static const std::vector<InstructionItem> items = {
        {u"Inst. Normativa 013/2004"_s, u"Inst. Normativa 013/2004"_s, u"LC101"_s, u"LC101"_s},
        {u"Inst. Normativa 014/2005 - Saúde"_s, u"Inst. Normativa 017/2005 - Saúde"_s, u"EMENDA29"_s, u"IN14-SAÚDE"_s},
        {u"Inst. Normativa 014/2005 - Educação"_s, u"Inst. Normativa 017/2005 - Educação"_s, u"ENSINO"_s,
         u"IN14-ENSINO"_s},
    };
    return items;
}

QStringList DispatchTable::instructionCaptions(int fiscalYear)
{
    QStringList out;
    for (const InstructionItem &i : instructions())
        out << (fiscalYear > 2005 ? i.captionAbove2005 : i.captionUpTo2005);
    return out;
}

QString DispatchTable::instructionPage(int item, int fiscalYear)
{
    const auto &items = instructions();
    // Items 0 and 1 map to themselves. Any other index, negative ones included, gives the
    // education item, so at never throws here.
    const InstructionItem &i = items.at(item == 0 ? 0 : item == 1 ? 1 : 2); // any other item: education
    // For 2005 the caption still names instruction 014 while the page is already the IN14 one;
    // e.g. item 1 gives "IN14-SAÚDE".
    return fiscalYear > 2004 ? i.pageAbove2004 : i.pageUpTo2004;
}

} // namespace tcecv::app
