/*
 * Reads the VORP section of an INI file into a VorpConfig of raw strings and checks it on request.
 * load never fails on a missing file: it only records whether the file existed, and absent keys
 * stay empty except SO_Servidor, which defaults to WINDOWS. validate must be called separately; it
 * reports a missing file before looking at Ano, which validateAno then checks first for emptiness
 * and then for exactly four ASCII digits, each failure being a ConfigError that names the file and
 * the Ano key.
 */
#include "VorpConfig.h"
#include "ConfigError.h"
#include "IniFile.h"
#include "ProgramDirectory.h"

namespace tcecv::app {

namespace {
const QString kSection = QStringLiteral("VORP");

bool isFourDigits(const QString &text)
{
    // The length is checked first, so "24" or "2024 " fail; the loop then accepts only '0' to '9',
    // never other Unicode digits.
    if (text.size() != 4)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

VorpConfig VorpConfig::load(const QString &path)
{
    const IniFile ini = IniFile::load(path);
    VorpConfig config;
    config.path = path;
    config.exists = ini.exists();
    config.ano = ini.value(kSection, QStringLiteral("Ano"));
    config.servidor = ini.value(kSection, QStringLiteral("Servidor"));
    config.soServidor = ini.value(kSection, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    config.caminhoBaseDados = ini.value(kSection, QStringLiteral("Caminho_Base_Dados"));
    config.diretorioServidor = ini.value(kSection, QStringLiteral("Diretorio_Servidor"));
    return config;
}

VorpConfig VorpConfig::loadDefault()
{
    return load(vorpIniPath());
}

void VorpConfig::validate() const
{
    if (!exists)
        throw ConfigError(QStringLiteral("O arquivo de configuração %1 não foi encontrado; ele deve informar o ano "
                                         "do exercício na chave Ano da seção [VORP].")
                              .arg(path),
                          path, QStringLiteral("Ano"));
    validateAno();
}

void VorpConfig::validateAno() const
{
    if (ano.isEmpty())
        throw ConfigError(QStringLiteral("A chave Ano da seção [VORP] do arquivo %1 não está preenchida; "
                                         "informe o ano do exercício com quatro dígitos.")
                              .arg(path),
                          path, QStringLiteral("Ano"));
    if (!isFourDigits(ano))
        throw ConfigError(QStringLiteral("A chave Ano da seção [VORP] do arquivo %1 deve conter o ano do "
                                         "exercício com quatro dígitos (valor encontrado: \"%2\").")
                              .arg(path, ano),
                          path, QStringLiteral("Ano"));
}

} // namespace tcecv::app
