// The batch reservation when picking starts (TSaidaVolume::ReservarLotes) on the large demo
// warehouse (scripts/bench: PG* environment variables, database vexawms_grande): a volume of
// 50 product lines whose products have stock at storage addresses, reserved again and again,
// each run in a transaction rolled back afterwards. Goal: median 50 ms or less.
// The order and volume are the benchmark's own, created for the run and removed afterwards.
// First argument: how many runs (default 21).
#include "bench/uBench.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

using namespace bench;

namespace {

qint64 Numero(TConexao& c, const QString& sql)
{
    return c.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    QTemporaryDir pasta;
    IniciarComoPrograma(pasta.path());
    TConexao& conexao = dmPrincipal->cntPrincipal;

    std::printf("Estoque: %lld saldos em endereços, %lld reservas\n",
                Numero(conexao, "select count(*) from tbEstoqueProducao"),
                Numero(conexao, "select count(*) from tbEstoqueReserva"));

    const qint64 saida = 990000900;
    const QString limpar = QStringLiteral("delete from tbSaida where cdSaida = %1").arg(saida);
    Executar(conexao, limpar);
    const qint64 volume = Numero(conexao, "select coalesce(max(cdVolume), 0) + 1 from tbSaidaVolume");
    Executar(conexao, QStringLiteral("insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) "
                                     "select %1, current_date, 'BENCH', 1, 1, min(cdCliente) from tbCliente")
                          .arg(saida));
    Executar(conexao, QStringLiteral("insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) "
                                     "values (%1, %2, 1, 0, 2)")
                          .arg(volume)
                          .arg(saida));
    // 50 products with a picking address and stock at storage addresses, three packages each
    Executar(conexao, QStringLiteral("insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, "
                                     "qtEmbalagem) "
                                     "select %1, Prd.cdProduto, 3 * greatest(Prd.Embalagem, 1), 3 * greatest(Prd.Embalagem, 1), "
                                     "greatest(Prd.Embalagem, 1) from tbProduto Prd "
                                     "where Prd.cdEndereco is not null and exists (select 1 from tbLote L join "
                                     "tbEstoqueProducao Ep on Ep.cdLote = L.cdLote where L.cdProduto = Prd.cdProduto) "
                                     "order by Prd.cdProduto limit 50")
                          .arg(volume));
    std::printf("Volume %lld: %lld linhas de produto\n", volume,
                Numero(conexao, QStringLiteral("select count(*) from tbSaidaVolumeProduto where cdVolume = %1").arg(volume)));

    auto v = TSaidaVolume::PegarVolume(QString::number(volume));
    std::vector<double> tempos;
    qint64 lotes = 0;
    for (int i = 0; i < rodadas; ++i) {
        TTransacao t; // rolled back: every run starts from the same stock
        const auto inicio = Relogio::now();
        v->ReservarLotes();
        tempos.push_back(Ms(inicio));
        lotes = Numero(conexao, QStringLiteral("select count(*) from tbSaidaVolumeLote where cdVolume = %1").arg(volume));
    }
    std::printf("Reserva de lotes: %lld linhas de lote por volume\n", lotes);
    Imprimir("ReservarLotes (50 linhas)", tempos);
    Figura(QStringLiteral("ReservarLotes, volume de 50 linhas (mediana)"), Mediana(tempos), "ms", NoMaximo(50));

    Executar(conexao, limpar);
    return 0;
}
