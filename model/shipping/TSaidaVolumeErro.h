#pragma once
// Errors found in a volume: a checking error (a product of the volume whose checking found it
// wrong, charged to the user who finished the checking) and a picking error (a product picked
// wrong or short, at the address it was picked from), and their reports per day, type, product
// and person or station. Class functions only.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <QString>

class TSaidaVolumeErro : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TSaidaVolumeErro"); }

    // One statement each, in the caller's transaction when there is one; a product already
    // recorded for the volume is left as it is. A checking error needs exactly one user on the
    // volume's status 6: none or two make the statement fail (database error, unchanged).
    static void RegistrarErroConferencia(qint64 pCodigoVolume, qint64 pCodigoProduto, int pCodigoTipo);
    static void RegistrarErroSeparacao(qint64 pCodigoVolume, qint64 pCodigoProduto, int pCodigoTipo);

    // Periods of order dates in the workstation's short format, whole days; a text that is not
    // a date raises "Data Inicial inválida!" or "Data Final inválida!", a final date before the
    // initial one "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final", before
    // any query and without a log line.
    // Data, nmErroTipo, cdUsuario, nmUsuario, cdProduto, nmProduto, nmEnderecoSetor, qtErro.
    static DataPacket RelatorioErrosConferencia(const QString& pDataInicial, const QString& pDataFinal);
    // Data, nmErroTipo, cdProduto, nmProduto, nmEnderecoSetor ("SEM ENDEREÇO" without address or
    // sector), Estacao (the address name less its last three characters), qtErro; errors inside
    // an exception period of their product (tbErroExcecao) are left out.
    static DataPacket RelatorioErrosSeparacao(const QString& pDataInicial, const QString& pDataFinal);
};
