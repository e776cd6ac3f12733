/*
 * Holds the fixed reference data for a demo accounting year: chart of accounts, fund groups and
 * linkages, budget organs, units, actions and elements, expense item and revenue templates,
 * revenue codes, banks, bank accounts, stock items and pools of names and places. Each accessor
 * builds its table once as a function-local static and returns a reference to that same vector on
 * every call. The tables refer to one another by code strings, and some referenced codes are left
 * out of their own table on purpose, so readers must cope with lookups that find nothing.
 * accountTitle is the only lookup, keyed on the account code.
 */
#include "Catalog.h"
#include <map>

namespace tcecv::demo {

// Each row is a six-digit code, a title and a letter that is D or C in every row, listed in
// ascending code order. Codes ending in 0000 are the group rows (130000 heads group 13), codes
// ending in 00000 head a class (100000 for class 1), and rows such as 151100 or 313000 sit between
// a group row and its leaf accounts. By the rule below, class 1's total would add 130000, 140000,
// 150000, 160000 and 190000. A row's letter need not match its group row's: 442201 is D under
// 440000, which is C.
const std::vector<Catalog::Account> &Catalog::accounts()
{
    // Every group (two-digit code) with accounts has its own summary row: the trial balance's
    // class totals add up the group rows.
    static const std::vector<Account> v = {
        {"100000", "SISTEMA ORÇAMENTÁRIO", 'D'},
        {"130000", "SUPERÁVIT ORÇAMENTÁRIO", 'D'},
        {"132101", "Superávit Orçamentário", 'D'},
        {"140000", "DÉFICIT ORÇAMENTÁRIO", 'C'},
        {"142101", "Déficit Orçamentário", 'C'},
        {"150000", "RECEITA ORÇAMENTÁRIA", 'D'},
        {"151100", "PREVISÃO DA RECEITA", 'D'},
        {"151101", "Receita Prevista", 'D'},
        {"153101", "Receita Arrecadada", 'D'},
        {"160000", "DESPESA ORÇAMENTÁRIA", 'C'},
        {"161100", "CRÉDITO DISPONÍVEL", 'C'},
        {"161101", "Crédito Disponível", 'C'},
        {"162101", "Créditos Adicionais", 'C'},
        {"163101", "Despesa Empenhada", 'C'},
        {"190000", "COMPENSADO ATIVO", 'D'},
        {"191101", "Responsab. por Valores", 'D'},
        {"192101", "Contratos e Convênios", 'D'},
        {"200000", "SISTEMA FINANCEIRO", 'C'},
        {"240000", "RESULTADO FINANCEIRO", 'C'},
        {"241101", "Resultado Financeiro Apurado", 'C'},
        {"242101", "Valores a Apropriar", 'C'},
        {"250000", "RECEITA A REALIZAR", 'C'},
        {"251101", "Receita a Realizar", 'C'},
        {"260000", "DESPESA A EXECUTAR", 'D'},
        {"261101", "Despesa Autorizada", 'D'},
        {"262101", "Créditos Adicionais Autoriz.", 'D'},
        {"290000", "COMPENSADO PASSIVO", 'C'},
        {"291101", "Valores em Custódia", 'C'},
        {"292101", "Execução de Contratos", 'C'},
        {"300000", "SISTEMA PATRIMONIAL", 'D'},
        {"310000", "DISPONÍVEL", 'D'},
        {"311100", "BANCOS - CONTA MOVIMENTO", 'D'},
        {"311101", "Banco do Brasil - Movimento", 'D'},
        {"311102", "CEF - Arrecadação", 'D'},
        {"311200", "BANCOS - CONTAS VINCULADAS", 'D'},
        {"311201", "BB - FUNDEF 60%", 'D'},
        {"311202", "BB - FUNDEF 40%", 'D'},
        {"311203", "BB - Ensino MDE", 'D'},
        {"311204", "CEF - Salário-Educação", 'D'},
        {"311205", "BB - Educação Exerc. Seguinte", 'D'},
        {"311206", "BB - Saúde Recursos Próprios", 'D'},
        {"311207", "CEF - SUS Atenção Básica", 'D'},
        {"311208", "BB - Saúde Exerc. Seguinte", 'D'},
        {"311209", "BB - FNAS", 'D'},
        {"311210", "CEF - Convênio Pavimentação", 'D'},
        {"311211", "Sicoob - Convênio UBS", 'D'},
        {"311300", "BANCOS - DEPÓSITOS TERCEIROS", 'D'},
        {"311301", "BB - Consignações", 'D'},
        {"313000", "REALIZÁVEL", 'D'},
        {"313101", "Adiantamentos Concedidos", 'D'},
        {"313201", "Créditos a Receber", 'D'},
        {"313301", "Estoques - Almoxarifado", 'D'},
        {"320000", "PASSIVO FINANCEIRO", 'C'},
        {"321100", "RESTOS A PAGAR", 'C'},
        {"321102", "Restos a Pagar - Outros", 'C'},
        {"321104", "Restos a Pagar - Pessoal", 'C'},
        {"321105", "Restos a Pagar - Encargos", 'C'},
        {"323601", "Consignações Previdenciárias", 'C'},
        {"323701", "Depósitos Diversos", 'C'},
        {"325101", "Empenhos a Pagar", 'C'},
        {"330000", "ATIVO PERMANENTE", 'D'},
        {"331101", "Bens Imóveis", 'D'},
        {"331201", "Bens Móveis", 'D'},
        {"332101", "Dívida Ativa Tributária", 'D'},
        {"332102", "Dívida Ativa Não Tributária", 'D'},
        {"333101", "Participações Societárias", 'D'},
        {"333102", "Títulos e Valores Mobiliários", 'D'},
        {"340000", "PASSIVO PERMANENTE", 'C'},
        {"341101", "Dívida Fundada Interna", 'C'},
        {"350000", "PASSIVO REAL A DESCOBERTO", 'D'},
        {"351101", "Passivo Real a Descoberto", 'D'},
        {"360000", "ATIVO REAL LÍQUIDO", 'C'},
        {"361101", "Ativo Real Líquido", 'C'},
        {"390000", "COMPENSAÇÕES PATRIMONIAIS", 'D'},
        {"391101", "Compensação de Saldos", 'D'},
        {"400000", "SISTEMA DE RESULTADO", 'C'},
        {"410000", "RECEITAS ORÇAMENTÁRIAS", 'C'},
        {"411101", "Receita Tributária", 'C'},
        {"411201", "Receita Patrimonial", 'C'},
        {"411301", "Transferências Correntes", 'C'},
        {"411901", "Outras Receitas Correntes", 'C'},
        {"412101", "Transferências de Capital", 'C'},
        {"420000", "DESPESAS ORÇAMENTÁRIAS", 'D'},
        {"421101", "Despesas de Pessoal", 'D'},
        {"421201", "Outras Despesas Correntes", 'D'},
        {"421301", "Juros e Encargos da Dívida", 'D'},
        {"422101", "Investimentos", 'D'},
        {"422301", "Amortização da Dívida", 'D'},
        {"440000", "VARIAÇÕES PATRIMONIAIS", 'C'},
        {"441101", "Mutações Ativas", 'C'},
        {"441201", "Variações Ativas Independentes", 'C'},
        {"442201", "Variações Passivas Independ.", 'D'},
        {"450000", "DÉFICIT PATRIMONIAL", 'D'},
        {"451101", "Déficit Patrimonial", 'D'},
        {"460000", "SUPERÁVIT PATRIMONIAL", 'C'},
        {"461101", "Superávit Patrimonial", 'C'},
        {"490000", "APURAÇÃO DO RESULTADO", 'C'},
        {"491101", "Resultado do Exercício", 'C'},
    };
    // The same vector comes back on every call; accountTitle builds its index from it once.
    return v;
}

// Each row is a three-digit group code and its name. Linkages, item templates, revenue templates
// and bank accounts refer to these codes.
const std::vector<Catalog::Group> &Catalog::groups()
{
    // Holds 001 to 006 and 009; 008 is not here, though a linkage and an item use it.
    static const std::vector<Group> v = {
        {"001", "RECURSOS ORDINÁRIOS"},
        {"002", "RECURSOS VINCULADOS À EDUCAÇÃO"},
        {"003", "RECURSOS VINCULADOS À SAÚDE"},
        {"004", "ASSISTÊNCIA SOCIAL"},
        {"005", "CONVÊNIOS"},
        {"006", "EXTRAORÇAMENTÁRIOS"},
        {"009", "OPERAÇÕES DE CRÉDITO"}, // no codes: an unused group
    };
    return v;
}

// Each row holds a group code, a three-digit linkage code, a name, a two-letter kind and a
// four-digit value. No linkage code occurs twice, yet the tables below always name the pair of
// group and code together, as in item group 005 with code 502.
const std::vector<Catalog::Linkage> &Catalog::linkages()
{
    // Every pair of group and code used by the revenue templates and the bank accounts appears
    // here. The last row points to group 008, which groups() does not hold, so a join of linkage
    // to group drops it.
    static const std::vector<Linkage> v = {
        {"001", "000", "Tesouro Municipal", "OR", "0001"},
        {"001", "001", "Recursos Próprios - Taxas", "OR", "0001"}, // unused
        {"002", "101", "Ensino - MDE 25%", "VI", "0001"},
        {"002", "102", "FUNDEF 60% - Magistério", "VI", "0001"},
        {"002", "103", "FUNDEF 40% - Outras Despesas", "VI", "0001"},
        {"002", "104", "Salário-Educação", "VI", "0001"},
        {"002", "105", "Merenda Escolar - PNAE", "CV", "0001"}, // unused
        {"002", "190", "Educação - Exercício Seguinte", "RP", "0001"},
        {"003", "201", "Saúde - Recursos Próprios 15%", "VI", "0002"},
        {"003", "202", "SUS - Atenção Básica (PAB)", "VI", "0002"},
        {"003", "290", "Saúde - Exercício Seguinte", "RP", "0002"},
        {"004", "301", "FNAS - Proteção Social Básica", "VI", "0001"},
        {"005", "501", "Convênio Estadual - Pavimentação", "CV", "0001"},
        {"005", "502", "Convênio Federal - UBS São José", "CV", "0002"},
        {"005", "503", "Convênio Estadual - Transp. Escolar", "CV", "0001"}, // unused
        {"006", "601", "Consignações e Retenções", "EX", "0001"},
        {"008", "801", "Fundo de Previdência (sem grupo)", "OR", "0003"}, // group 008 is missing
    };
    return v;
}

// Each row is a branch code and an organ code. Items name an organ by both, so 02 005 and 01 005
// would be different organs.
const std::vector<Catalog::Organ> &Catalog::organs()
{
    // Branch 01 has only organ 001; every other organ is under branch 02.
    static const std::vector<Organ> v = {
        {"01", "001", "Câmara Municipal"},
        {"02", "002", "Gabinete do Prefeito"},
        {"02", "003", "Secretaria Municipal de Administração"},
        {"02", "004", "Secretaria Municipal de Finanças"},
        {"02", "005", "Secretaria Municipal de Educação"},
        {"02", "006", "Secretaria Municipal de Saúde"},
        {"02", "007", "Secretaria Municipal de Obras e Serviços Urbanos"},
        {"02", "008", "Secretaria Municipal de Assistência Social"},
        // 02 009 (Fundo de Previdência) is used by an item but deliberately missing.
    };
    return v;
}

// A unit is keyed by branch, organ and unit code together. Unit 01 recurs under many organs, so
// the unit code alone does not identify a row.
const std::vector<Catalog::Unit> &Catalog::units()
{
    static const std::vector<Unit> v = {
        {"01", "001", "01", "Câmara Municipal"},
        {"02", "002", "01", "Gabinete do Prefeito"},
        {"02", "003", "01", "Departamento de Administração Geral"},
        {"02", "004", "01", "Departamento de Contabilidade e Tesouraria"},
        {"02", "004", "02", "Encargos Gerais do Município"},
        {"02", "005", "01", "Ensino Fundamental"},
        {"02", "005", "02", "Educação Infantil"},
        {"02", "005", "03", "FUNDEF - Ensino Fundamental"},
        {"02", "006", "01", "Fundo Municipal de Saúde"},
        {"02", "007", "01", "Departamento de Obras"},
        {"02", "008", "01", "Fundo Municipal de Assistência Social"},
        // 02 005 04 (Transporte Escolar) is used by an item but deliberately missing.
    };
    return v;
}

// Four-digit action codes with names, in ascending order. Items refer to them through their action
// column.
const std::vector<Catalog::Named> &Catalog::actions()
{
    static const std::vector<Named> v = {
        {"0001", "Amortização e Encargos da Dívida"},
        {"1001", "Construção e Ampliação de Escolas"},
        {"1002", "Pavimentação de Vias Urbanas"},
        {"1003", "Construção de Unidade Básica de Saúde"},
        {"1004", "Aquisição de Equipamentos para a Saúde"},
        {"2001", "Manutenção da Câmara Municipal"},
        {"2002", "Manutenção do Gabinete do Prefeito"},
        {"2003", "Manutenção da Administração Geral"},
        {"2004", "Manutenção da Contabilidade e Tesouraria"},
        {"2010", "Manutenção do Ensino Fundamental"},
        {"2011", "Manutenção da Educação Infantil"},
        {"2012", "Remuneração do Magistério - FUNDEF 60%"},
        {"2013", "Manutenção do Ensino Fundamental - FUNDEF 40%"},
        {"2014", "Transporte Escolar"},
        {"2015", "Apoio ao Ensino Médio"},
        {"2020", "Manutenção do Fundo Municipal de Saúde"},
        {"2021", "Programa Saúde da Família"},
        {"2022", "Assistência Hospitalar e Ambulatorial"},
        {"2023", "Capacitação dos Profissionais de Saúde"},
        {"2030", "Manutenção da Assistência Social"},
        {"2040", "Manutenção dos Serviços Urbanos"},
        // 2099 (Iluminação Pública) is used by an item but deliberately missing.
    };
    return v;
}

// Dotted expense element codes with names, in ascending order. Items refer to them through their
// element column.
const std::vector<Catalog::Named> &Catalog::elements()
{
    static const std::vector<Named> v = {
        {"3.1.90.09.01", "Salário-Família"},
        {"3.1.90.11.01", "Vencimentos e Salários"},
        {"3.1.90.11.10", "13º Salário"},
        {"3.1.90.11.11", "Férias - Abono Constitucional"},
        {"3.1.90.11.14", "Gratificações e Adicionais"},
        {"3.1.90.13.01", "Obrigações Patronais - INSS"},
        {"3.1.90.16.10", "Substituições"},
        {"3.1.90.16.11", "Horas Extras"},
        {"3.1.91.13.01", "Obrigações Patronais Intra-Orçamentárias"},
        {"3.2.90.21.00", "Juros sobre a Dívida por Contrato"},
        {"3.3.50.43.01", "Subvenções Sociais"},
        {"3.3.90.14.01", "Diárias - Pessoal Civil"},
        {"3.3.90.30.01", "Material de Consumo"},
        {"3.3.90.30.07", "Gêneros de Alimentação"},
        {"3.3.90.30.09", "Material Farmacológico"},
        {"3.3.90.32.01", "Material Didático de Distribuição Gratuita"},
        {"3.3.90.36.01", "Serviços de Terceiros - Pessoa Física"},
        {"3.3.90.39.01", "Capacitação de Recursos Humanos"},
        {"3.3.90.39.02", "Manutenção de Equipamentos e Instalações"},
        {"3.3.90.39.03", "Serviços de Terceiros - Pessoa Jurídica"},
        {"3.3.90.39.04", "Transporte Escolar"},
        {"3.3.90.48.01", "Auxílio Financeiro a Estudantes"},
        {"4.4.90.51.00", "Obras e Instalações"},
        {"4.4.90.52.00", "Equipamentos e Material Permanente"},
        {"4.6.90.71.00", "Principal da Dívida Contratual Resgatado"},
        // 3.3.90.39.99 is used by an item but deliberately missing.
    };
    return v;
}

const std::vector<Catalog::ItemTemplate> &Catalog::items()
{
    // branch organ unit function subfunction programme action element area group code kind weight
    static const std::vector<ItemTemplate> v = {
        {"01", "001", "01", "01", "031", "0001", "2001", "3.1.90.11.01", "OU", "001", "000", 'P', 30},
        {"01", "001", "01", "01", "031", "0001", "2001", "3.1.90.13.01", "OU", "001", "000", 'P', 7},
        {"01", "001", "01", "01", "031", "0001", "2001", "3.3.90.30.01", "OU", "001", "000", 'C', 4},
        {"01", "001", "01", "01", "031", "0001", "2001", "3.3.90.39.03", "OU", "001", "000", 'C', 6},
        {"02", "002", "01", "04", "122", "0002", "2002", "3.1.90.11.01", "OU", "001", "000", 'P', 14},
        {"02", "002", "01", "04", "122", "0002", "2002", "3.3.90.14.01", "OU", "001", "000", 'C', 2},
        {"02", "002", "01", "04", "122", "0002", "2002", "3.3.90.30.01", "OU", "001", "000", 'C', 3},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.1.90.11.01", "OU", "001", "000", 'P', 60},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.1.90.13.01", "OU", "001", "000", 'P', 14},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.1.91.13.01", "OU", "001", "000", 'P', 6},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.3.90.30.01", "OU", "001", "000", 'C', 15},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.3.90.36.01", "OU", "001", "000", 'C', 6},
        {"02", "003", "01", "04", "122", "0003", "2003", "3.3.90.39.03", "OU", "001", "000", 'C', 22},
        {"02", "003", "01", "04", "122", "0003", "2003", "4.4.90.52.00", "OU", "001", "000", 'I', 8},
        {"02", "004", "01", "04", "123", "0004", "2004", "3.1.90.11.01", "OU", "001", "000", 'P', 18},
        {"02", "004", "01", "04", "123", "0004", "2004", "3.3.90.39.03", "OU", "001", "000", 'C', 8},
        {"02", "004", "02", "28", "843", "0000", "0001", "3.2.90.21.00", "OU", "001", "000", 'D', 6},
        {"02", "004", "02", "28", "843", "0000", "0001", "4.6.90.71.00", "OU", "001", "000", 'D', 10},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.1.90.11.01", "EF", "002", "101", 'P', 40},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.1.90.13.01", "EF", "002", "101", 'P', 9},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.3.90.30.01", "EF", "002", "101", 'C', 12},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.3.90.30.07", "EF", "002", "104", 'C', 14},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.3.90.32.01", "EF", "002", "101", 'C', 6},
        {"02", "005", "01", "12", "361", "0010", "2010", "3.3.90.39.02", "EF", "002", "101", 'C', 8},
        {"02", "005", "01", "12", "361", "0010", "1001", "4.4.90.51.00", "EF", "002", "101", 'I', 20},
        {"02", "005", "01", "12", "362", "0010", "2015", "3.3.90.48.01", "EF", "002", "101", 'C', 4},
        {"02", "005", "02", "12", "365", "0011", "2011", "3.1.90.11.01", "EI", "002", "101", 'P', 24},
        {"02", "005", "02", "12", "365", "0011", "2011", "3.3.90.30.07", "EI", "002", "101", 'C', 8},
        {"02", "005", "02", "12", "365", "0011", "2011", "3.3.90.39.03", "EI", "002", "101", 'C', 5},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.11.01", "FM", "002", "102", 'P', 70},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.11.10", "FM", "002", "102", 'C', 7},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.11.11", "FM", "002", "102", 'C', 3},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.11.14", "FM", "002", "102", 'P', 6},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.16.10", "FM", "002", "102", 'C', 2},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.16.11", "FM", "002", "102", 'C', 1},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.09.01", "FM", "002", "102", 'P', 1},
        {"02", "005", "03", "12", "361", "0012", "2012", "3.1.90.13.01", "FM", "002", "102", 'P', 16},
        {"02", "005", "03", "12", "361", "0012", "2013", "3.1.90.11.01", "FO", "002", "103", 'P', 18},
        {"02", "005", "03", "12", "361", "0012", "2013", "3.3.90.39.01", "FO", "002", "103", 'C', 2},
        {"02", "005", "03", "12", "361", "0012", "2013", "3.3.90.39.02", "FO", "002", "103", 'C', 4},
        {"02", "005", "03", "12", "361", "0012", "2013", "3.3.90.32.01", "FO", "002", "103", 'C', 4},
        {"02", "005", "03", "12", "361", "0012", "2013", "4.4.90.52.00", "FO", "002", "103", 'I', 4},
        {"02", "005", "03", "12", "361", "0012", "2013", "3.3.90.39.99", "FO", "002", "103", 'C', 2},
        {"02", "005", "04", "12", "361", "0012", "2014", "3.3.90.39.04", "FO", "002", "103", 'C', 9},
        {"02", "006", "01", "10", "122", "0020", "2020", "3.1.90.11.01", "SD", "003", "201", 'P', 45},
        {"02", "006", "01", "10", "122", "0020", "2020", "3.1.90.13.01", "SD", "003", "201", 'P', 10},
        {"02", "006", "01", "10", "122", "0020", "2020", "3.3.90.30.09", "SD", "003", "201", 'C', 14},
        {"02", "006", "01", "10", "122", "0020", "2020", "3.3.90.39.03", "SD", "003", "201", 'C', 10},
        {"02", "006", "01", "10", "128", "0020", "2023", "3.3.90.39.01", "SD", "003", "201", 'C', 2},
        {"02", "006", "01", "10", "131", "0020", "2020", "3.3.90.36.01", "SD", "003", "201", 'C', 2},
        {"02", "006", "01", "10", "122", "0021", "2021", "3.1.90.11.01", "SD", "003", "202", 'P', 16},
        {"02", "006", "01", "10", "122", "0021", "2021", "3.3.90.30.01", "SD", "003", "202", 'C', 5},
        {"02", "006", "01", "10", "302", "0022", "2022", "3.3.90.39.03", "SD", "003", "202", 'C', 9},
        {"02", "006", "01", "10", "301", "0021", "1003", "4.4.90.51.00", "SD", "005", "502", 'I', 10},
        {"02", "006", "01", "10", "122", "0020", "1004", "4.4.90.52.00", "SD", "003", "201", 'I', 4},
        {"02", "007", "01", "15", "451", "0030", "1002", "4.4.90.51.00", "OU", "005", "501", 'I', 24},
        {"02", "007", "01", "15", "452", "0030", "2040", "3.1.90.11.01", "OU", "001", "000", 'P', 20},
        {"02", "007", "01", "15", "452", "0030", "2040", "3.3.90.30.01", "OU", "001", "000", 'C', 10},
        {"02", "007", "01", "15", "452", "0030", "2040", "3.3.90.39.03", "OU", "001", "000", 'C', 12},
        {"02", "007", "01", "25", "752", "0030", "2099", "3.3.90.39.03", "OU", "001", "000", 'C', 6},
        {"02", "008", "01", "08", "244", "0040", "2030", "3.1.90.11.01", "OU", "004", "301", 'P', 8},
        {"02", "008", "01", "08", "244", "0040", "2030", "3.3.50.43.01", "OU", "004", "301", 'C', 4},
        {"02", "008", "01", "08", "244", "0040", "2030", "3.3.90.30.07", "OU", "004", "301", 'C', 4},
        {"02", "009", "01", "09", "272", "0050", "2003", "3.1.90.13.01", "OU", "008", "801", 'P', 3},
    };
    return v;
}

// Dotted revenue codes in ascending order, forming a tree: 1000.00.00.00 is the root of
// 1100.00.00.00, which is the root of 1110.00.00.00, and so on. Rows are not only leaves, so a
// code here may be a summary level. Code reading names from this table must allow a null name
// pointer, as the 1320.00.00.00 row has.
const std::vector<Catalog::Named> &Catalog::revenueCodes()
{
    static const std::vector<Named> v = {
        {"1000.00.00.00", "RECEITAS CORRENTES"},
        {"1100.00.00.00", "RECEITA TRIBUTÁRIA"},
        {"1110.00.00.00", "Impostos"},
        {"1112.00.00.00", "Impostos sobre o Patrimônio e a Renda"},
        {"1112.02.00.00", "Imposto Predial e Territorial Urbano - IPTU"},
        {"1112.04.00.00", "Imposto de Renda Retido na Fonte - IRRF"},
        {"1112.04.31.00", "IRRF sobre Rendimentos do Trabalho"},
        {"1112.08.00.00", "Imposto s/ Transmissão de Bens Imóveis - ITBI"},
        {"1113.00.00.00", "Impostos sobre a Produção e a Circulação"},
        {"1113.05.00.00", "Imposto sobre Serviços - ISS"},
        {"1120.00.00.00", "Taxas"},
        {"1121.00.00.00", "Taxas pelo Exercício do Poder de Polícia"},
        {"1121.25.00.00", "Taxa de Licença para Funcionamento"},
        {"1300.00.00.00", "RECEITA PATRIMONIAL"},
        // A level the host keeps without a name: the revenue comparison leaves it out.
        {"1320.00.00.00", nullptr},
        {"1325.00.00.00", "Remuneração de Depósitos Bancários"},
        {"1325.01.00.00", "Rend. Aplicações Financeiras"},
        {"1325.01.01.00", "Rendimentos - Recursos Próprios"},
        {"1325.01.02.00", "Rendimentos - FUNDEF"},
        {"1325.01.03.00", "Rendimentos - Saúde"},
        {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
        {"1720.00.00.00", "Transferências Intergovernamentais"},
        {"1721.00.00.00", "Transferências da União"},
        {"1721.01.00.00", "Participação na Receita da União"},
        {"1721.01.02.00", "Cota-Parte do Fundo de Participação dos Municípios"},
        {"1721.01.05.00", "Cota-Parte do ITR"},
        {"1721.33.00.00", "Transferências do SUS"},
        {"1721.33.01.00", "SUS - Piso de Atenção Básica - PAB"},
        {"1721.35.00.00", "Transferências do FNDE"},
        {"1721.35.01.00", "Salário-Educação"},
        {"1721.99.00.00", "Outras Transferências da União"},
        {"1721.99.01.00", "FNAS - Proteção Social Básica"},
        {"1722.00.00.00", "Transferências dos Estados"},
        {"1722.01.00.00", "Participação na Receita dos Estados"},
        {"1722.01.01.00", "Cota-Parte do ICMS"},
        {"1722.01.02.00", "Cota-Parte do IPVA"},
        {"1724.00.00.00", "Transferências Multigovernamentais"},
        {"1724.01.00.00", "Transferências de Recursos do FUNDEF"},
        {"1724.01.01.00", "FUNDEF - Cota-Parte Estadual"},
        {"1724.02.00.00", "Complementação da União ao FUNDEF"},
        {"1760.00.00.00", "Transferências de Convênios"},
        {"1762.00.00.00", "Transferências de Convênios dos Estados"},
        {"1762.01.00.00", "Convênio Estadual - Transporte Escolar"},
        {"1900.00.00.00", "OUTRAS RECEITAS CORRENTES"},
        {"1930.00.00.00", "Receita da Dívida Ativa"},
        {"1931.00.00.00", "Receita da Dívida Ativa Tributária"},
        {"1931.11.00.00", "Dívida Ativa do IPTU"},
        {"2000.00.00.00", "RECEITAS DE CAPITAL"},
        {"2400.00.00.00", "TRANSFERÊNCIAS DE CAPITAL"},
        {"2470.00.00.00", "Transferências de Convênios"},
        {"2471.00.00.00", "Transferências de Convênios da União"},
        {"2471.01.00.00", "Convênio Federal - UBS São José"},
        {"2472.00.00.00", "Transferências de Convênios dos Estados"},
        {"2472.01.00.00", "Convênio Estadual - Pavimentação"},
    };
    return v;
}

// Every code here appears in revenueCodes() and every group and linkage pair appears in
// linkages(). The postings column adds up to 61 across all rows. Deduction is 15 on four transfer
// rows and 0 on the rest.
const std::vector<Catalog::RevenueTemplate> &Catalog::revenues()
{
    // code fund group linkage share(‰) postings/month deduction%
    static const std::vector<RevenueTemplate> v = {
        {"1112.02.00.00", "OU", "001", "000", 60, 10, 0},
        {"1112.04.31.00", "OU", "001", "000", 15, 1, 0},
        {"1112.08.00.00", "OU", "001", "000", 20, 4, 0},
        {"1113.05.00.00", "OU", "001", "000", 70, 12, 0},
        {"1121.25.00.00", "OU", "001", "000", 10, 3, 0},
        {"1325.01.01.00", "OU", "001", "000", 6, 1, 0},
        {"1325.01.02.00", "FU", "002", "102", 3, 1, 0},
        {"1325.01.03.00", "OU", "003", "201", 2, 1, 0},
        {"1721.01.02.00", "OU", "001", "000", 260, 3, 15},
        {"1721.01.05.00", "OU", "001", "000", 4, 1, 15},
        {"1721.33.01.00", "OU", "003", "202", 45, 2, 0},
        {"1721.35.01.00", "OU", "002", "104", 18, 1, 0},
        {"1721.99.01.00", "OU", "004", "301", 16, 1, 0},
        {"1722.01.01.00", "OU", "001", "000", 170, 4, 15},
        {"1722.01.02.00", "OU", "001", "000", 30, 2, 15},
        {"1724.01.01.00", "FU", "002", "102", 150, 4, 0},
        {"1724.01.01.00", "FU", "002", "103", 70, 4, 0},
        {"1724.02.00.00", "FU", "002", "102", 12, 1, 0},
        {"1931.11.00.00", "OU", "001", "000", 12, 3, 0},
        {"2471.01.00.00", "OU", "005", "502", 14, 1, 0},
        {"2472.01.00.00", "OU", "005", "501", 24, 1, 0},
    };
    return v;
}

// Three-digit bank codes with names. bankAccounts() refers to them through its bank column.
const std::vector<Catalog::Named> &Catalog::banks()
{
    // 756 is not here, though the bank account for linkage 005 502 uses it, so a join of account
    // to bank drops that row.
    static const std::vector<Named> v = {
        {"001", "Banco do Brasil S.A."},
        {"104", "Caixa Econômica Federal"},
        {"237", "Banco Bradesco S.A."},
        // 756 (Sicoob) is used by an account but deliberately missing.
    };
    return v;
}

// Each bank account names one leaf account of the chart. Every balco here is a row of accounts()
// (311101 to 311301) and appears once, and every group and linkage pair is a row of linkages().
// The two-letter type is kept as a string.
const std::vector<Catalog::BankAccount> &Catalog::bankAccounts()
{
    // account balco bank branch resource type group code
    static const std::vector<BankAccount> v = {
        {"10450-2", "311101", "001", "0427-1", "Recursos Próprios", "OU", "001", "000"},
        {"10451-0", "311102", "104", "1830", "Arrecadação Tributos", "CE", "001", "000"},
        {"21500-8", "311201", "001", "0427-1", "FUNDEF 60%", "FA", "002", "102"},
        {"21501-6", "311202", "001", "0427-1", "FUNDEF 40%", "FA", "002", "103"},
        {"21502-4", "311203", "001", "0427-1", "Ensino - MDE 25%", "EA", "002", "101"},
        {"21503-2", "311204", "104", "1830", "Salário-Educação", "EA", "002", "104"},
        {"21504-0", "311205", "001", "0427-1", "Educação Exerc. Seg.", "ED", "002", "190"},
        {"31600-1", "311206", "001", "0427-1", "Saúde - Próprios 15%", "SA", "003", "201"},
        {"31601-X", "311207", "104", "1830", "SUS - PAB", "SA", "003", "202"},
        {"31602-8", "311208", "001", "0427-1", "Saúde Exerc. Seg.", "SD", "003", "290"},
        {"41700-3", "311209", "237", "2204-5", "FNAS", "OU", "004", "301"},
        {"51800-0", "311210", "104", "1830", "Conv. Pavimentação", "CE", "005", "501"},
        {"51801-8", "311211", "756", "3051", "Conv. UBS São José", "OU", "005", "502"},
        {"61900-5", "311301", "001", "0427-1", "Consignações", "OU", "006", "601"},
    };
    return v;
}

const std::vector<Catalog::StockItem> &Catalog::stockItems()
{
    // Each row is a three-level dotted item code, a description, a unit abbreviation and an
    // integer value, in ascending code order.
    static const std::vector<StockItem> v = {
        {"001.001.001", "Papel sulfite A4 - resma com 500 folhas", "RESMA", 1890},
        {"001.001.002", "Caneta esferográfica azul", "UN", 85},
        {"001.001.003", "Lápis preto nº 2", "UN", 35},
        {"001.001.004", "Caderno universitário 96 folhas", "UN", 690},
        {"001.002.001", "Toner para impressora laser", "UN", 18900},
        {"002.001.001", "Detergente líquido 500 ml", "FR", 189},
        {"002.001.002", "Água sanitária 1 litro", "FR", 245},
        {"002.001.003", "Sabão em pó 1 kg", "CX", 590},
        {"003.001.001", "Arroz tipo 1 - pacote 5 kg", "PCT", 1150},
        {"003.001.002", "Feijão carioca - pacote 1 kg", "PCT", 420},
        {"003.001.003", "Óleo de soja 900 ml", "LT", 310},
        {"003.001.004", "Leite em pó integral 400 g", "LT", 720},
        {"003.001.005", "Açúcar cristal 5 kg", "PCT", 890},
        {"004.001.001", "Dipirona sódica 500 mg - comprimido", "CP", 9},
        {"004.001.002", "Luva de procedimento - caixa com 100", "CX", 1450},
        {"004.001.003", "Seringa descartável 5 ml", "UN", 28},
        {"004.001.004", "Gaze estéril - pacote", "PCT", 160},
        {"005.001.001", "Gasolina comum", "LT", 249},
        {"005.001.002", "Óleo diesel", "LT", 189},
        {"006.001.001", "Cimento CP-II 50 kg", "SC", 1790},
        {"006.001.002", "Tinta látex branca 18 litros", "GL", 9800},
        {"006.001.003", "Lâmpada fluorescente 40 W", "UN", 560},
    };
    return v;
}

const std::vector<const char *> &Catalog::companyNames()
{
    // 24 company names, stored as UTF-8 literals like every text in this file.
    static const std::vector<const char *> v = {
        "Comercial Vale Verde Ltda", "Papelaria Santa Rita Ltda - ME", "Construtora Serra Azul S.A.",
        "Auto Posto Três Irmãos Ltda", "Distribuidora de Alimentos Bom Preço Ltda", "Farmácia São João Ltda",
        "Informática Horizonte Ltda", "Transportes Irmãos Araújo Ltda", "Gráfica e Editora Líder Ltda",
        "Materiais de Construção Paraíso Ltda", "Hospital Regional Santa Luzia", "Laboratório Análises Clínicas Vida Ltda",
        "Copiadora Central Ltda - ME", "Empresa de Ônibus Corvália Ltda", "Engenharia e Pavimentação Rota Ltda",
        "Comercial de Medicamentos Saúde Total Ltda", "Padaria e Confeitaria Pão Nosso Ltda", "Elétrica Luz & Força Ltda",
        "Mecânica Diesel São Cristóvão Ltda", "Associação de Pais e Mestres E.M. Monteiro Lobato",
        "Cooperativa dos Produtores Rurais do Vale", "Companhia de Saneamento de Corvália",
        "Companhia Energética de Corvália", "Telefonia Brasil Telecom S.A.",
    };
    return v;
}

const std::vector<const char *> &Catalog::firstNames()
{
    // 20 given names, ten in the first row and ten in the second.
    static const std::vector<const char *> v = {
        "José", "João", "Antônio", "Francisco", "Luís", "Sebastião", "Márcio", "Cláudio", "André", "Fábio",
        "Maria", "Ana", "Conceição", "Lúcia", "Fátima", "Patrícia", "Mônica", "Cíntia", "Luíza", "Márcia",
    };
    return v;
}

const std::vector<const char *> &Catalog::lastNames()
{
    // 16 surnames; "Conceição Batista" is a single entry, so drawing one entry can yield a
    // two-word surname.
    static const std::vector<const char *> v = {
        "da Silva", "dos Santos", "Oliveira", "Souza", "Conceição", "Gonçalves", "Araújo", "Ribeiro",
        "Assunção", "Simões", "Magalhães", "Brandão", "Galvão", "Conceição Batista", "Loureiro", "Nóbrega",
    };
    return v;
}

const std::vector<const char *> &Catalog::places()
{
    // 13 places, among them schools, health units, districts and the town hall.
    static const std::vector<const char *> v = {
        "Escola Municipal Monteiro Lobato", "Escola Municipal Cecília Meireles", "Creche Municipal Pequeno Príncipe",
        "Unidade Básica de Saúde São José", "Centro de Saúde Central", "Paço Municipal", "Praça da Matriz",
        "Bairro Jardim América", "Vila São Sebastião", "Distrito de Água Branca", "Estrada Vicinal SSV-040",
        "Câmara Municipal", "Centro de Referência de Assistência Social",
    };
    return v;
}

// Looks up an account title by code, through a map built on the first call from accounts(). Codes
// are read as Latin-1 and titles as UTF-8, so accented titles arrive intact. An unknown code
// returns a null QString: "311209" gives "BB - FNAS" and "999999" gives an empty string. Summary
// rows are in the map too, so "311200" gives "BANCOS - CONTAS VINCULADAS".
QString Catalog::accountTitle(const QString &balco)
{
    static const std::map<QString, QString> titles = [] {
        std::map<QString, QString> m;
        // emplace never overwrites, so if a code occurred twice the first title would win; no code
        // in accounts() occurs twice.
        for (const Account &a : accounts())
            m.emplace(QString::fromLatin1(a.balco), QString::fromUtf8(a.title));
        return m;
    }();
    const auto it = titles.find(balco);
    return it == titles.end() ? QString() : it->second;
}

} // namespace tcecv::demo
