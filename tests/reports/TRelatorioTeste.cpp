/*
 * Builds the data packets that the printable report tests hand to the reports. Each list-based
 * builder declares its columns once through DataPacket::Construtor, adds one row per fixture
 * record with the values in that same column order, and closes the packet with Concluir. The
 * count-based overload makes up rows and passes them to the list-based one.
 */
#include "TRelatorioTeste.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

DataPacket PacoteSeparacao(const QList<TLinhaSeparacao>& linhas)
{
    // Each column differs only in name and type; the other definition members are the same fixed
    // values for every column.
    const auto c = [](const char* nome, TTipoCampo tipo) { return TCampoDef{QString::fromLatin1(nome), tipo, 0, {}, {}, true}; };
    // The order of these definitions is the order AdicionarLinha expects its values in, so adding
    // or moving a column means changing the row below too.
    DataPacket::Construtor b({c("CdUsuario", TTipoCampo::ftInteger), c("NmUsuario", TTipoCampo::ftString),
                              c("Data", TTipoCampo::ftString), c("QtSolicitada", TTipoCampo::ftInteger),
                              c("QtAtendida", TTipoCampo::ftInteger), c("Inicio", TTipoCampo::ftTime),
                              c("Termino", TTipoCampo::ftTime), c("QtVol", TTipoCampo::ftInteger),
                              c("HrTrab", TTipoCampo::ftString), c("IndSepMet", TTipoCampo::ftString),
                              c("IndSepAce", TTipoCampo::ftString)});
    for (const TLinhaSeparacao& l : linhas)
        b.AdicionarLinha({l.CdUsuario, l.NmUsuario, l.Data, l.QtSolicitada, l.QtAtendida, l.Inicio, l.Termino, l.QtVol,
                          l.HrTrab, QStringLiteral("150"), QStringLiteral("120")});
    return b.Concluir();
}

DataPacket PacoteSeparacao(int n)
{
    QList<TLinhaSeparacao> linhas;
    for (int i = 0; i < n; ++i)
        linhas.append({i + 1, QStringLiteral("Separador %1").arg(i + 1), QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                       100 + i, 100 + i - (i % 3 == 0 ? 1 : 0), QTime(8, 0), QTime(17, 0), 10 + i % 7, QStringLiteral("0d 09:00:00")});
    return PacoteSeparacao(linhas);
}

DataPacket PacoteReconferencia(const QList<TLinhaReconferencia>& linhas)
{
    const auto c = [](const char* nome, TTipoCampo tipo) { return TCampoDef{QString::fromLatin1(nome), tipo, 0, {}, {}, true}; };
    // Short alias for the many integer columns below.
    const TTipoCampo i = TTipoCampo::ftInteger;
    DataPacket::Construtor b({c("cdSaida", TTipoCampo::ftLargeint), c("dtSaida", TTipoCampo::ftDateTime),
                              c("nrDocumento", TTipoCampo::ftString), c("nmSaidaTipo", TTipoCampo::ftString),
                              c("cdCliente", i), c("nmCliente", TTipoCampo::ftString), c("cdRota", i),
                              c("nmRota", TTipoCampo::ftString), c("cdVolume", TTipoCampo::ftLargeint), c("qtVolumes", i),
                              c("GH1Conf", i), c("GH1ReConf", i), c("GH1VolErros", i), c("Demanda", i),
                              c("qtVolumesConferidos", i), c("qtItensConferidos", i), c("qtUnidadesConferidas", i),
                              c("qtVolumesReconferidos", i), c("qtItensReconferidos", i), c("qtUnidadesReconferidas", i),
                              c("qtVolumesErros", i), c("qtItensErros", i)});
    for (const TLinhaReconferencia& l : linhas)
        b.AdicionarLinha({l.CdVolume / 10, l.DtSaida, QStringLiteral("NF%1").arg(l.CdVolume), QStringLiteral("Venda"), 7,
                          QStringLiteral("Farmácia Central"), 3, QStringLiteral("Rota Norte"), l.CdVolume, 1, 0, 0, 0,
                          static_cast<int>(linhas.size()), l.Conferido, l.ItensConf, l.UnidConf, l.Reconferido,
                          l.ItensReconf, l.UnidReconf, l.VolErro, l.ItensErro});
    return b.Concluir();
}
