/*
 * Builds the embedded payments database once per test program. The constructor creates the host
 * schema, runs kFixture and commits. shared() creates the instance on first use and keeps it in a
 * function-local slot, and a global gtest environment drops it when the tests end. context() gives
 * each test an AnnexContext on that connection, in capture mode, with the vínculo texts it asks
 * for.
 */
#include "PaymentsDatabase.h"
#include "annex_frame/HeaderTexts.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include <gtest/gtest.h>
#include <memory>

namespace tcecv::testing {

namespace {

// March 2008 holds orders 1001 and 1002 on one day, and 1003, which is paid by commitments 2 and 3
// and has two cheques. It also holds 1004 with no cheque, 1005, and 1007, whose commitment 5 names
// creditor code 99, absent from DESFOR. Orders 901 (1 January), 902 (2 January), 950 (29 February)
// and 1006 (1 April) serve the period tests. The commitments' vínculos are 1 and 5 001/010, 2
// 002/010, 3 001/020 and 4 002/020.
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'PREFEITO',
          'MARIA SOUZA', 'CONTADORA');

INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ACME LTDA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BETA SERVIÇOS');
INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'GAMA CONSIGNAÇÕES');

INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROJATIV, VINGRUPO, VINCODIGO) VALUES (10, 'N', '333903', '2001', '001', '010');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROJATIV, VINGRUPO, VINCODIGO) VALUES (20, 'S', '211100', '0000', '001', '020');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROJATIV, VINGRUPO, VINCODIGO) VALUES (30, 'S', '321100', '0000', '002', '020');

INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, CODIF, PROC, PRODU, CATEC, VINGRUPO, VINCODIGO)
  VALUES (1, 'OR', 10, 101, DATE '2008-01-02', 1, 'P-001', 'Material de escritório', '3.3.90.30', '001', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, CODIF, PROC, PRODU, CATEC, VINGRUPO, VINCODIGO)
  VALUES (2, 'GL', 10, 102, DATE '2008-01-02', 2, 'P-002', 'Serviços de limpeza', '3.3.90.39', '002', '010');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, CODIF, PROC, PRODU, CATEC, VINGRUPO, VINCODIGO)
  VALUES (3, 'EX', 20, 201, DATE '2008-01-03', 3, 'P-003', 'Consignação em folha', '2.1.1', '001', '020');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, CODIF, PROC, PRODU, CATEC, CATEC_ANT, CFPRO_ANT, VINGRUPO, VINCODIGO)
  VALUES (4, 'OR', 30, 301, DATE '2008-01-04', 1, 'P-004', 'Restos de 2007', '3.3.90.30', '3.3.90.39',
          '0102030405062003XXXXX', '002', '020');
INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, DATAE, CODIF, PROC, PRODU, CATEC, VINGRUPO, VINCODIGO)
  VALUES (5, 'OR', 10, 501, DATE '2008-01-05', 99, 'P-005', 'Sem credor', '3.3.90.30', '001', '010');

INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 0, DATE '2008-03-03', 100, 100.00, DATE '2008-03-05', 1001);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 3, DATE '2008-03-04', 0, 50.50, DATE '2008-03-05', 1002);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, DATE '2007-12-28', 111.11, 111.11, DATE '2008-01-01', 901);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 0, DATE '2008-03-09', 1234.56, 1234.56, DATE '2008-03-10', 1003);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 2, DATE '2008-03-28', 10, 10.00, DATE '2008-03-31', 1005);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 3, DATE '2008-01-02', 22.22, 22.22, DATE '2008-01-02', 902);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 0, DATE '2008-03-10', 300, 300.00, DATE '2008-03-10', 1003);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 1, DATE '2008-03-31', 99, 99.00, DATE '2008-04-01', 1006);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 1, DATE '2008-03-19', 80, 80.00, DATE '2008-03-20', 1004);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 2, DATE '2008-02-28', 5, 5.00, DATE '2008-02-29', 950);
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (5, 0, DATE '2008-03-14', 12.34, 12.34, DATE '2008-03-15', 1007);

INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (901, '11111-1', '000001', 111.11);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (902, '11111-1', '000002', 22.22);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (950, '33333-3', '000950', 5.00);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1001, '11111-1', '000120', 100.00);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1002, '11111-1', '000110', 50.50);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1003, '22222-2', '000300', 1000.00);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1003, '22222-2', '000299', 534.56);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1005, '22222-2', '000400', 10.00);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1006, '22222-2', '000500', 99.00);
INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (1007, '11111-1', '000700', 12.34);
)sql";

// The function-local static exists before any caller reaches it, whatever the order of static
// initialisation across files.
std::unique_ptr<PaymentsDatabase> &slot()
{
    static std::unique_ptr<PaymentsDatabase> database;
    return database;
}

// Drops the database while the engine is still up, not during static destruction.
class DropSharedDatabase : public ::testing::Environment {
public:
    // After this reset, a later shared() would build and fill a new database.
    void TearDown() override { slot().reset(); }
};

// Registered during static initialisation, with ownership passing to gtest, which calls TearDown
// after the last test; kDrop only triggers the registration.
[[maybe_unused]] const ::testing::Environment *const kDrop = ::testing::AddGlobalTestEnvironment(new DropSharedDatabase);

} // namespace

PaymentsDatabase::PaymentsDatabase()
{
    tcecv::hostdb::createHostSchema(m_db.connection());
    tcecv::db::ScriptRunner::run(m_db.connection(), QString::fromUtf8(kFixture));
    // The commit means every test starts from committed fixture rows.
    m_db.connection().commit();
}

PaymentsDatabase &PaymentsDatabase::shared()
{
    // Only the first call pays for building the schema and running the script; later calls reuse
    // the same instance.
    if (!slot())
        slot().reset(new PaymentsDatabase);
    return *slot();
}

tcecv::frame::AnnexContext PaymentsDatabase::context(const QString &group, const QString &code)
{
    tcecv::frame::AnnexContext ctx;
    // The context points at the shared connection, which stays valid until the environment's
    // TearDown resets the slot.
    ctx.connection = &connection();
    ctx.vinGrupo = group;
    ctx.vinCodigo = code;
    // MESES() supplies the month names behind header texts such as "Março/2008".
    ctx.meses = tcecv::frame::MESES();
    // Capture mode keeps the laid-out document, which tests read through lastDocument().
    ctx.output = tcecv::frame::AnnexContext::Output::Capture;
    return ctx;
}

} // namespace tcecv::testing
