/*
 * The data module owns the one connection shared by every query and opens it lazily: each path
 * through Conexao, qrAtualiza or ensureConnected rebuilds the parameters from Vorp.ini and the
 * settings, and first tries to adopt the early attachment. The constructor binds the CV_OBS
 * dataset to that connection and, by default, reads the fiscal year from CADCLI, which is what
 * opens the connection. A file-level pointer records the latest instance for dm().
 */
#include "Tdm.h"
#include "EarlyAttachment.h"
#include "AccountingDataError.h"
#include "app/config/DirectoryResolver.h"
#include "app/config/ProgramDirectory.h"
#include "app/config/Settings.h"
#include "app/config/VorpConfig.h"

namespace tcecv::app {

namespace {
Tdm *g_instance = nullptr;
}

Tdm::Tdm(bool connect) : qrobs(QStringLiteral("qrobs"))
{
    // The most recently constructed module becomes the instance; the destructor clears it only if
    // it still points to this one.
    g_instance = this;
    qrobs.setConnection(&m_conexao);
    qrobs.setCommandText(
        QStringLiteral("SELECT * FROM CV_OBS WHERE INS=:INS AND ANEXO=:ANEXO AND ANO=:ANO AND MES=:MES"));
    qrobs.setUpdateTable(QStringLiteral("CV_OBS"));
    qrobs.setKeyFields(QStringLiteral("INS;ANEXO;ANO;MES"));
    if (connect)
        DataModuleCreate();
}

Tdm::~Tdm()
{
    m_qrAtualiza.reset();
    qrobs.close();
    if (g_instance == this)
        g_instance = nullptr;
}

Tdm *Tdm::instance()
{
    return g_instance;
}

Tdm &dm()
{
    return *Tdm::instance();
}

void Tdm::DataModuleCreate()
{
    tcecv::db::Query qrAux(Conexao());
    qrAux.exec(QStringLiteral("select mexer from cadcli"));
    // Only the first CADCLI row is read; with no row at all, construction cannot go on.
    if (!qrAux.next())
        throw AccountingDataError(QStringLiteral(
            "O banco de dados de contabilidade não tem o cadastro da entidade: a tabela CADCLI está vazia. "
            "Sem ela não há exercício, nome da entidade nem assinaturas para os relatórios."));
    Exercicio = qrAux.value(0).toString().trimmed();
    qrAux.close();
}

void Tdm::CRTemp_ConexaoBeforeConnect(tcecv::db::ConnectionParams &params)
{
    connectionParams(params);
}

void Tdm::connectionParams(tcecv::db::ConnectionParams &params)
{
    const VorpConfig config = VorpConfig::load(vorpIniPath());
    config.validate();
    const Settings settings = Settings::loadDefault();
    params.database = databaseConnectionString(config);
    params.user = settings.connectionUser();
    params.password = settings.connectionPassword();
    params.charset = settings.connectionCharset();
    params.dialect = 3;
}

void Tdm::ensureConnected()
{
    if (m_conexao.isOpen())
        return;
    tcecv::db::ConnectionParams params;
    CRTemp_ConexaoBeforeConnect(params);
    // Falls back to an ordinary open when there is no early attachment or when it was opened with
    // other parameters.
    if (!EarlyAttachment::take(params, m_conexao))
        m_conexao.open(params);
}

tcecv::db::Connection &Tdm::Conexao()
{
    ensureConnected();
    return m_conexao;
}

void Tdm::disconnect()
{
    m_qrAtualiza.reset();
    qrobs.close();
    m_conexao.close();
}

void Tdm::detach()
{
    m_conexao.close();
}

tcecv::db::Query &Tdm::qrAtualiza()
{
    // Created once; ensureConnected still runs so that a query kept after detach gets its
    // connection reopened.
    if (!m_qrAtualiza)
        m_qrAtualiza = std::make_unique<tcecv::db::Query>(Conexao());
    ensureConnected();
    return *m_qrAtualiza;
}

} // namespace tcecv::app
