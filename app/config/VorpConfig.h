#pragma once
#include <QString>

namespace tcecv::app {

/// The keys of section VORP of Vorp.ini that this program reads (raw, empty when absent).
struct VorpConfig {
    QString path;              ///< the file read
    bool exists = false;       ///< whether the file was there
    QString ano;               ///< Ano: fiscal year of the database to open
    QString servidor;          ///< Servidor: empty = local database file
    QString soServidor;        ///< SO_Servidor: the server's operating system ("WINDOWS" when absent)
    QString caminhoBaseDados;  ///< Caminho_Base_Dados: data root, as the server sees it
    QString diretorioServidor; ///< Diretorio_Servidor: the same root as this workstation sees it

    /// Reads the file; a missing file gives empty values (exists false).
    static VorpConfig load(const QString &path);
    /// Reads Vorp.ini from the program's directory.
    static VorpConfig loadDefault();

    /// Throws ConfigError when the file is missing or Ano is not four digits.
    void validate() const;
    /// Throws ConfigError when Ano is not four digits (it becomes part of paths).
    void validateAno() const;
};

} // namespace tcecv::app
