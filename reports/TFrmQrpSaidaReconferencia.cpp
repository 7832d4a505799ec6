/*
 * Binds the report to CdsRelBase, which the re-check report fills. DadosRelatorio reshapes those
 * rows to Campos without supplying any missing value, so a field the rows lack prints NULL. The
 * GH1 names are left out of the log.
 */
#include "reports/TFrmQrpSaidaReconferencia.h"

TFrmQrpSaidaReconferencia::TFrmQrpSaidaReconferencia(TSessao& sessao, QWidget* parent) : TFrmRelBase(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Reconferência de Volumes"));
    frxDBDataset1 = CdsRelBase;
}

QList<TCampoDef> TFrmQrpSaidaReconferencia::Campos()
{
    const auto c = [](const char* nome, TTipoCampo tipo, int tamanho = 0) {
        return TCampoDef{QString::fromLatin1(nome), tipo, tamanho, QString(), QString(), true};
    };
    const TTipoCampo i = TTipoCampo::ftInteger;
    // Both cdSaida and cdVolume are 64-bit, and every count column uses the ftInteger alias i.
    return {c("cdSaida", TTipoCampo::ftLargeint), c("dtSaida", TTipoCampo::ftDateTime),
            c("nrDocumento", TTipoCampo::ftString, 15), c("nmSaidaTipo", TTipoCampo::ftString, 255),
            c("cdCliente", i), c("nmCliente", TTipoCampo::ftString, 255), c("cdRota", i),
            c("nmRota", TTipoCampo::ftString, 255), c("cdVolume", TTipoCampo::ftLargeint), c("qtVolumes", i),
            c("Demanda", i), c("qtVolumesConferidos", i), c("qtItensConferidos", i), c("qtUnidadesConferidas", i),
            c("qtVolumesReconferidos", i), c("qtItensReconferidos", i), c("qtUnidadesReconferidas", i),
            c("qtVolumesErros", i), c("qtItensErros", i), c("GH1Conf", i), c("GH1ReConf", i), c("GH1VolErros", i)};
}

DataPacket TFrmQrpSaidaReconferencia::DadosRelatorio()
{
    QStringList ausentes;
    // Because the faltante callback is empty, each missing field gets an invalid QVariant and is
    // added to ausentes.
    const DataPacket dados = ComCampos(TFrmRelBase::DadosRelatorio(), Campos(), {}, &ausentes);
    // the three GH1 columns are value columns of the old report's script, always 0 in the rows
    ausentes.removeIf([](const QString& c) { return c.startsWith(QLatin1String("GH1")); });
    RegistrarAusentes(ausentes);
    return dados;
}
