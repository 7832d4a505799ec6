// Boxes and seals under workstations at once, as separate processes: four (bin/vexa_sessao_ciclo,
// seeded) take the volumes of the same orders through their whole life cycle (dispatch,
// re-checks, cancellations, orders and loads loaded, sent and delivered) while four
// (bin/vexa_sessao_vinculos) link a few boxes and seals to those volumes at random, deliver
// them again, send them on their own or cancel them. Afterwards a box and a seal are each on one
// live volume at most (neither delivered nor cancelled), a box a live volume holds stands where
// that volume does, every unit is still somewhere exactly once and the kept totals equal their
// recount; no deadlock reached a workstation.
#include "TSaidaTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "support/TConservacaoEstoque.h"
#include "support/uRecontagemTotais.h"
#include "support/uSessoesTeste.h"

#include <map>
#include <vector>

class TSaidaVinculosConcorrenciaTest : public TSaidaTeste {};

TEST_F(TSaidaVinculosConcorrenciaTest, EachBoxAndSealStaysOnOneLiveVolume)
{
    Sql("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values "
        "  (901, '2026-03-02', 'PV901', 1, 1, 5), (902, '2026-03-02', 'PV902', 1, 1, 57),"
        "  (903, '2026-03-02', 'PV903', 1, 1, 5), (904, '2026-03-02', 'PV904', 1, 1, 10),"
        "  (905, '2026-03-02', 'PV905', 1, 1, 57), (906, '2026-03-02', 'PV906', 1, 1, 10);"
        "insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem)"
        "  select S.cdSaida, P.cdProduto, 100000, 1 from tbSaida S cross join (values (100), (200)) P(cdProduto);"
        "insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values (1, 1, 1, 1, 1), (2, 1, 2, 1, 1);"
        "update tbSaida set cdCarga = case when cdSaida <= 902 then 1 else 2 end where cdSaida <= 904;"
        "insert into tbEstoqueProducao values (1, 1, 50000, '2026-01-01'), (3, 2, 50000, '2026-01-01'),"
        "  (2, 3, 50000, '2026-01-01'), (2, 4, 50000, '2026-01-01');"
        "insert into tbCaixa select c, 1, 1, null from generate_series(9101, 9104) c");
    for (qint64 saida = 901; saida <= 906; ++saida) {
        Conferido(saida * 10 + 1, saida, {"1:4:1:5"});
        Conferido(saida * 10 + 2, saida, {"3:4:2:5"});
    }
    TConservacaoEstoque::Iniciar();
    const QString saidas = "901,902,903,904,905,906";
    std::vector<TSessaoFerramenta> sessoes;
    for (int i = 0; i < 4; ++i) {
        sessoes.push_back({"vexa_sessao_ciclo", QStringList{QString::number(5001 + i), "100", saidas, "1,2", "P:1:1:100",
                                                            "P:3:2:100", "P:2:3:200", "P:2:4:200"}});
        sessoes.push_back({"vexa_sessao_vinculos", QStringList{QString::number(6001 + i), "120", saidas,
                                                               "9001,9002,9101,9102,9103,9104", "L-1,L-2,L-3,L-4,L-5"}});
    }
    std::map<QString, long long> somas;
    QByteArray erros;
    RodarSessoes(Pasta(), sessoes, somas, erros);
    if (HasFatalFailure())
        return;
    for (const auto& [chave, n] : somas)
        RecordProperty(chave.toStdString(), static_cast<int>(n));

    EXPECT_EQ(somas["impasses"], 0) << erros.toStdString();
    EXPECT_EQ(somas["falhas"], 0) << erros.toStdString();
    for (const char* passo : {"ok_caixa", "ok_lacres", "ok_expedicao", "ok_transito", "ok_carga"})
        EXPECT_GT(somas[passo], 0) << passo << "\n" << erros.toStdString();
    EXPECT_GT(Numero("select count(*) from tbSaidaVolume where cdVolumeStatus = 10 and cdCaixa is not null"), 0)
        << "boxes went to the stores";

    // one live volume per box, and the box where that volume is: on the road with a volume in
    // transit, occupied with any other
    EXPECT_EQ(Texto("select coalesce(string_agg(format('Caixa %s: %s', cdCaixa, v), '; '), '') from ("
                    "  select cdCaixa, string_agg(format('%s (%s)', cdVolume, cdVolumeStatus), ', ') as v from tbSaidaVolume"
                    "  where cdCaixa is not null and cdVolumeStatus not in (10, 11) group by cdCaixa having count(*) > 1) D")
                  .toStdString(),
              "");
    EXPECT_EQ(Texto("select coalesce(string_agg(format('Caixa %s (%s) do Volume %s (%s)', Cx.cdCaixa, Cx.cdCaixaStatus, "
                    "V.cdVolume, V.cdVolumeStatus), '; '), '') "
                    "from tbSaidaVolume V join tbCaixa Cx on Cx.cdCaixa = V.cdCaixa "
                    "where V.cdVolumeStatus not in (10, 11) "
                    "and Cx.cdCaixaStatus <> case when V.cdVolumeStatus = 9 then 5 else 2 end")
                  .toStdString(),
              "");
    // one live volume per seal, compared without blanks
    EXPECT_EQ(Texto("select coalesce(string_agg(format('Lacre %s: %s', n, v), '; '), '') from ("
                    "  select btrim(L.nrLacre) as n, string_agg(format('%s (%s)', V.cdVolume, V.cdVolumeStatus), ', ') as v"
                    "  from tbSaidaVolumeLacre L join tbSaidaVolume V on V.cdVolume = L.cdVolume"
                    "  where V.cdVolumeStatus not in (10, 11) group by 1 having count(*) > 1) D")
                  .toStdString(),
              "");
    EXPECT_EQ(Numero("select count(*) from tbSaidaVolumeLacre where nrLacre <> btrim(nrLacre)"), 0);
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    EXPECT_EQ(dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaMantidos), QString()).toString(),
              dmPrincipal->ExecuteScalar(QString::fromUtf8(TotaisSaidaSomados), QString()).toString());
}
