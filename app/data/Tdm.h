#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "annex_frame/DatasetPipeline.h"
#include "platform/dataset/ClientDataset.h"
#include <QString>
#include <memory>

namespace tcecv::app {

/// The data module: the shared connection `Conexao` of every query, the scratch query
/// `qrAtualiza` and the fiscal year `Exercicio`; one instance for the whole run.
class Tdm {
public:
    /// Creates the module and, unless `connect` is false, runs DataModuleCreate.
    explicit Tdm(bool connect = true);
    ~Tdm();

    /// The module of the run (the last one created), as the forms reach it.
    static Tdm *instance();

    /// Reads the fiscal year; the first use of the connection connects it.
    void DataModuleCreate();
    /// The database path is recomputed from Vorp.ini before every connect.
    void CRTemp_ConexaoBeforeConnect(tcecv::db::ConnectionParams &params);
    /// The parameters of the configured database, from Vorp.ini and the program's settings.
    static void connectionParams(tcecv::db::ConnectionParams &params);

    /// The shared connection, connected on demand.
    tcecv::db::Connection &Conexao();
    /// Connects when not connected (recomputing the database path).
    void ensureConnected();
    void disconnect();
    /// Detaches the database and leaves the datasets as they are: for a run that has read all
    /// it needs and still prints what it read.
    void detach();
    bool isConnected() const { return m_conexao.isOpen(); }

    /// The scratch query on the shared connection.
    tcecv::db::Query &qrAtualiza();

    /// CADCLI.MEXER as text, read when the module was created.
    QString Exercicio;

    /// The observation record of the last launch that asked for one (table CV_OBS).
    tcecv::dataset::ClientDataset qrobs;
    /// The pipeline through which the reports print qrobs' OBS.
    tcecv::frame::DatasetPipeline Pipeline_obs{QStringLiteral("Pipeline_obs"), qrobs};

private:
    tcecv::db::Connection m_conexao;
    std::unique_ptr<tcecv::db::Query> m_qrAtualiza;
};

/// Shorthand for Tdm::instance(), as the forms write it.
Tdm &dm();

} // namespace tcecv::app
