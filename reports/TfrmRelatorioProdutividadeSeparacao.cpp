/*
 * Picking productivity cube over the date groups of DataHora, with the station as a further row
 * level and product, address and sector as filters, summing accesses and units. Each search reads
 * the picking mask parameter and loads rows from TSaida. CamposCalculados then hands each packet
 * to ComEnderecoMascarado with that mask.
 */
#include "reports/TfrmRelatorioProdutividadeSeparacao.h"

#include "model/shipping/TSaida.h"
#include "reports/TGradePivo.h"
#include "reports/uIndicadoresSaida.h"

#include <QLineEdit>

TfrmRelatorioProdutividadeSeparacao::TfrmRelatorioProdutividadeSeparacao(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Produtividade da Separação"));
    const QString formato = QStringLiteral("###,###,###,###0");
    QList<TCampoPivo> c = CamposData(QStringLiteral("DataHora"));
    c << TCampoPivo::Grupo("Estação", "Estacao", TAreaPivo::Linha, 2)
      << TCampoPivo::Grupo("Cód. Produto", "cdProduto", TAreaPivo::Filtro, 0)
      << TCampoPivo::Grupo("Produto", "nmProduto", TAreaPivo::Filtro, 1)
      << TCampoPivo::Grupo("Endereço", "Endereco", TAreaPivo::Filtro, 2)
      << TCampoPivo::Grupo("Setor", "nmEnderecoSetor", TAreaPivo::Filtro, 3)
      << TCampoPivo::Dado("Qt. Acessos", "qtAcessos", 0, TResumoPivo::Soma, formato)
      << TCampoPivo::Dado("Qt. Unidades", "qtUnidades", 1, TResumoPivo::Soma, formato);
    cboRelatorio->DefinirCampos(c);
}

QList<TCampoDef> TfrmRelatorioProdutividadeSeparacao::CamposRelatorio() const
{
    return {{"DataHora", TTipoCampo::ftDateTime},      {"cdProduto", TTipoCampo::ftLargeint},
            {"nmProduto", TTipoCampo::ftString, 255},  {"Estacao", TTipoCampo::ftString, 255},
            {"nmEndereco", TTipoCampo::ftString, 255}, {"nmEnderecoSetor", TTipoCampo::ftString, 255},
            {"qtAcessos", TTipoCampo::ftInteger},      {"qtUnidades", TTipoCampo::ftInteger}};
}

// Uses the mask stored by the last PesquisarRegistros, so it relies on that call having run
// before.
DataPacket TfrmRelatorioProdutividadeSeparacao::CamposCalculados(const DataPacket& pacote) const
{
    return ComEnderecoMascarado(pacote, vgMascaraPicking);
}

void TfrmRelatorioProdutividadeSeparacao::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // The mask is read again on every search, before the rows are assigned, so a changed parameter
    // takes effect on the next search.
    vgMascaraPicking = LerParametro(QStringLiteral("endMascaraPicking"));
    FecharCds();
    AtribuirCds(TSaida::RelatorioProdutividadeSeparacao(TextoData(edtDataInicial), TextoData(edtDataFinal)));
}
