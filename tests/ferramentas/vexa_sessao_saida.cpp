// One workstation working on outbound volumes: creates volumes on the given orders, fills them
// with batch lines drawn from the given stock, reserves them, checks them, dispatches them and
// cancels about half of them again, each step through the business classes on a session of its
// own. The outbound concurrency test and the outbound benchmark start several of these at once.
//
//   vexa_sessao_saida <folder> <seed> <volumes> <orders> <source>...
//
// <folder> holds the connection file "cntPrincipal.udl". <orders>: order codes separated by
// commas. Sources: "E:batch" (waiting area), "C:batch" (cross docking), "P:address:batch"
// (storage address); each line of a volume takes 1 to 20 units of one of them.
//
// Output lines: "volumes n" (created), "linhas n" (lines dispatched), "despachados n",
// "cancelados n", "linhas_canceladas n" (lines of dispatched volumes cancelled), "deadlocks n"
// (dispatch attempts retried), "ocupado n" (dispatches given up after the retry), "tempo_ms n"
// (the dispatches alone), then one "codigo <volume>" per volume created.
#include "uSessaoFerramenta.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct TOrigem {
    int Tipo = 0; // stock type of the line: 1 waiting, 2 cross docking, 4 address
    int Endereco = 0;
    int Lote = 0;
};

TOrigem LerOrigem(const QString& texto)
{
    const QStringList p = texto.split(QLatin1Char(':'));
    if (p.size() == 2 && p[0] == QLatin1String("E"))
        return {1, 0, p[1].toInt()};
    if (p.size() == 2 && p[0] == QLatin1String("C"))
        return {2, 0, p[1].toInt()};
    if (p.size() == 3 && p[0] == QLatin1String("P"))
        return {4, p[1].toInt(), p[2].toInt()};
    throw std::runtime_error("origem inválida: " + texto.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "uso: vexa_sessao_saida <pasta> <semente> <volumes> <saidas> <origem>...\n");
        return 2;
    }
    try {
        std::mt19937 aleatorio(args[2].toUInt());
        const int volumes = args[3].toInt();
        std::vector<qint64> saidas;
        for (const QString& s : args[4].split(QLatin1Char(','), Qt::SkipEmptyParts))
            saidas.push_back(s.toLongLong());
        std::vector<TOrigem> origens;
        for (int i = 5; i < args.size(); ++i)
            origens.push_back(LerOrigem(args[i]));
        if (saidas.empty() || origens.empty())
            throw std::runtime_error("sem saídas ou origens");

        AbrirSessaoFerramenta(args[1]);
        int deadlocks = 0;
        TSaidaVolume::DefinirEspera([&deadlocks](int ms) {
            ++deadlocks;
            QThread::msleep(static_cast<unsigned long>(ms));
        });

        THistorico historico;
        historico.SetCodigoUsuario(3);
        historico.SetEstacao(QStringLiteral("SESSAO"));
        historico.SetModulo(QStringLiteral("Expedição"));
        std::uniform_int_distribution<size_t> qualSaida(0, saidas.size() - 1);
        std::uniform_int_distribution<size_t> qualOrigem(0, origens.size() - 1);
        std::uniform_int_distribution<int> quantasLinhas(1, 3);
        std::uniform_int_distribution<int> quanto(1, 20);
        std::bernoulli_distribution cancela(0.5);

        int linhas = 0, despachados = 0, cancelados = 0, linhasCanceladas = 0, ocupado = 0;
        qint64 ns = 0; // summed in nanoseconds: a dispatch takes a few milliseconds, and whole ones cut each short
        QStringList codigos;
        for (int i = 0; i < volumes; ++i) {
            auto v = TSaidaVolume::CriarVolume(saidas[qualSaida(aleatorio)], 1);
            codigos.append(QString::number(v->Codigo()));
            std::set<size_t> usadas; // two draws of one source make one line
            const int sorteios = quantasLinhas(aleatorio);
            for (int l = 0; l < sorteios; ++l) {
                const size_t k = qualOrigem(aleatorio);
                usadas.insert(k);
                const int quantidade = quanto(aleatorio);
                // a batch line needs its product's line on the volume, asking at least as much
                dmPrincipal->ExecuteSql(
                    QStringLiteral("insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) "
                                   "select :pCdVolume::bigint, cdProduto, :pQtde::integer, :pQtde::integer, 1 "
                                   "from tbLote where cdLote = :pCdLote::integer "
                                   "on conflict (cdVolume, cdProduto) do update "
                                   "set qtSolicitada = tbSaidaVolumeProduto.qtSolicitada + excluded.qtSolicitada, "
                                   "qtAtendida = tbSaidaVolumeProduto.qtAtendida + excluded.qtAtendida"),
                    {v->Codigo(), quantidade, quantidade, origens[k].Lote});
                v->InserirLote(origens[k].Lote, origens[k].Tipo, origens[k].Endereco, quantidade);
            }
            const int n = static_cast<int>(usadas.size());
            v->InserirReservas();
            v->AlterarStatus(6, historico);
            QElapsedTimer relogio;
            relogio.start();
            try {
                v->RegistrarEmExpedicao(historico);
            } catch (const EBancoDados& e) {
                if (e.SqlState() != QLatin1String("40P01"))
                    throw;
                ++ocupado;
                continue;
            }
            ns += relogio.nsecsElapsed();
            ++despachados;
            linhas += n;
            if (cancela(aleatorio)) {
                v->RegistrarCancelamento(historico, false);
                ++cancelados;
                linhasCanceladas += n;
            }
        }
        std::printf("volumes %d\nlinhas %d\ndespachados %d\ncancelados %d\nlinhas_canceladas %d\ndeadlocks %d\n"
                    "ocupado %d\ntempo_ms %lld\n",
                    volumes, linhas, despachados, cancelados, linhasCanceladas, deadlocks, ocupado,
                    static_cast<long long>((ns + 500000) / 1000000));
        for (const QString& c : codigos)
            std::printf("codigo %s\n", qPrintable(c));
        std::fflush(stdout);
        TDataModules::DestruirTodos();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_sessao_saida: %s\n", e.what());
        return 1;
    }
}
