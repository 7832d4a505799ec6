#include "TSaidaTeste.h"

#include "foundation/TdmPrincipal.h"

const char* const TSaidaTeste::Armazem = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Expedição');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (3, 'CAIO', 'x', 1, 1), (4, 'DORA', 'x', 1, 1);
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values (1, 'Medicamentos', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '01010101', 1, 1), (2, '01010102', 1, 1), (3, '11010101', 1, 2), (999999, '99999999', null, 2);
insert into tbProduto (cdProduto, nmProduto, Embalagem, Volume, Peso, cdEndereco) values
  (100, 'Dipirona 500mg', 10, 160, 30, 1), (200, 'Soro Fisiológico', 1, 1280, 500, 2), (300, 'Fralda G', 4, 24000, 900, null);
insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values
  (1, 100, 'L1', '2025-01-10', '2027-01-31'), (2, 100, 'L2', '2025-06-10', '2027-06-30'),
  (3, 200, 'L3', '2025-02-01', '2026-12-31'), (4, 200, 'L4', '2025-08-01', '2027-08-31'),
  (5, 300, 'L5', '2025-03-01', '2028-03-31');
)";

void TSaidaTeste::SetUp()
{
    TExpedicaoTeste::SetUp();
    Sql(Armazem);
}

void TSaidaTeste::Saida(qint64 pCodigo, int pTipo) const
{
    Sql(QStringLiteral("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) "
                       "values (%1, '2026-03-02', 'PV%1', %2, 1, 5)")
            .arg(pCodigo)
            .arg(pTipo));
}

void TSaidaTeste::Volume(qint64 pCodigo, qint64 pSaida, int pNumero, int pStatus, int pCaixaTipo) const
{
    Sql(QStringLiteral("insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) "
                       "values (%1, %2, %3, %4, %5)")
            .arg(pCodigo)
            .arg(pSaida)
            .arg(pNumero)
            .arg(pCaixaTipo)
            .arg(pStatus));
}

qint64 TSaidaTeste::Numero(const QString& sql) const
{
    return dmPrincipal->ExecuteScalar(sql, 0).toLongLong();
}
