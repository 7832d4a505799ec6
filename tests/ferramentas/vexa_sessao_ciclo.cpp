// One workstation living through the outbound life cycle at random, each step through the
// business classes on a session of its own: it creates volumes on the given orders (lines
// drawn from the given stock, reserved, checked), dispatches, cancels and re-checks its volumes
// (counting more, fewer or the same units, or giving the re-check up), loads, sends and
// delivers whole orders, cancels orders, runs the orders' and volumes' own steps on any order
// (dispatch, loading, transit, delivery, a status given), takes the given loads through their
// steps, renumbers
// batches and moves waiting units to an address and back; scans volumes on the loads (whatever
// their status) and saves the loads again with orders drawn from the load orders. The life-cycle
// concurrency tests start several of these at once, with different seeds, and then check that
// every unit is somewhere exactly once and that every load stands where its volumes do.
//
//   vexa_sessao_ciclo <folder> <seed> <steps> <orders> <loads> <source>... [--livres=<orders>]
//                     [--perfil=ciclo|cargas|volumes]
//
// <folder> holds the connection file "cntPrincipal.udl". <orders> and <loads>: codes separated
// by commas. Sources: "E:batch:product" (waiting area), "C:batch:product" (cross docking),
// "P:address:batch:product" (storage address); a volume's line takes 1 to 12 units of one.
// --livres: the orders whose own steps (loading, transit, delivery) this workstation runs, and
// which no load save chooses (by default every order, and the saves choose among them too);
// the loads' saves choose among the others. --perfil: the mix of steps: the whole life cycle
// (ciclo, the default), the loads' and orders' steps (cargas), or the volumes' own (volumes:
// new volumes, dispatch, cancellations, re-checks, and the own steps of the orders and their
// volumes on any order, on a load or not).
//
// Output lines: "passos_<step> n" per step tried, "ok_<step> n" per step that went through, "recusas n" (steps refused: a status
// that does not allow them, stock that is not there), "recusas_<step> n" for the orders' own
// loading and delivery (which act only on what they find, so never refuse) and for a transit
// refused for any reason but having no loaded volume ("recusas_transito"; a delivery likewise
// but having no volume in transit), "recusas_pela_carga n" (own steps refused by the order's
// load, in any step), "impasses n"
// (deadlocks that reached this workstation), "falhas n" (any other failure), each unexpected
// failure also on standard error.
#include "uSessaoFerramenta.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/data/uImpasse.h"
#include "model/receiving/TLote.h"
#include "model/receiving/TMovimentacao.h"
#include "model/receiving/TProduto.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct TOrigem {
    int Tipo = 0; // stock type of the line: 1 waiting, 2 cross docking, 4 address
    int Endereco = 0;
    int Lote = 0;
    qint64 Produto = 0;
};

TOrigem LerOrigem(const QString& texto)
{
    const QStringList p = texto.split(QLatin1Char(':'));
    if (p.size() == 3 && p[0] == QLatin1String("E"))
        return {1, 0, p[1].toInt(), p[2].toLongLong()};
    if (p.size() == 3 && p[0] == QLatin1String("C"))
        return {2, 0, p[1].toInt(), p[2].toLongLong()};
    if (p.size() == 4 && p[0] == QLatin1String("P"))
        return {4, p[1].toInt(), p[2].toInt(), p[3].toLongLong()};
    throw std::runtime_error("origem inválida: " + texto.toStdString());
}

std::vector<qint64> LerCodigos(const QString& texto)
{
    std::vector<qint64> codigos;
    for (const QString& c : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codigos.push_back(c.toLongLong());
    return codigos;
}

class TSessao {
public:
    TSessao(unsigned pSemente, std::vector<qint64> pSaidas, std::vector<qint64> pCargas, std::vector<TOrigem> pOrigens,
            std::vector<qint64> pLivres, QString pPerfil)
        : FAleatorio(pSemente), FSemente(pSemente), FSaidas(std::move(pSaidas)), FCargas(std::move(pCargas)),
          FOrigens(std::move(pOrigens)), FLivres(std::move(pLivres)), FPerfil(std::move(pPerfil))
    {
        if (FLivres.empty())
            FLivres = FSaidas;
        for (qint64 s : FSaidas)
            if (FPerfil == QLatin1String("ciclo") || std::find(FLivres.begin(), FLivres.end(), s) == FLivres.end())
                FSaidasCarga.push_back(s);
        FHistorico.SetCodigoUsuario(3 + static_cast<int>(pSemente % 2)); // two users: re-checks by either
        FHistorico.SetEstacao(QStringLiteral("SESSAO"));
        FHistorico.SetModulo(QStringLiteral("Expedição"));
    }

    void Passo()
    {
        struct TPasso {
            const char* Nome;
            int Peso[3]; // per profile: ciclo, cargas, volumes
            std::function<void()> Fazer;
        };
        const std::vector<TPasso> passos = {
            {"volume", {6, 2, 4}, [this] { NovoVolume(); }},
            {"expedicao", {6, 4, 3}, [this] { Volume()->RegistrarEmExpedicao(FHistorico); }},
            {"cancelamento", {2, 0, 4}, [this] { Volume()->RegistrarCancelamento(FHistorico, false); }},
            {"reconferencia", {3, 0, 5}, [this] { Reconferir(); }},
            {"carregamento", {2, 2, 0}, [this] { Livre().RegistrarCarregamento(FHistorico); }},
            {"transito", {2, 2, 0}, [this] { Livre().RegistrarEmTransito(FHistorico); }},
            {"entrega", {1, 1, 0}, [this] { Livre().RegistrarEntrega(FHistorico); }},
            {"cancelar_saida", {1, 0, 1}, [this] { Saida().Cancelar(FHistorico); }},
            {"proprio_saida", {1, 0, 3}, [this] { PassoProprioSaida(); }},
            {"proprio_volume", {1, 0, 3}, [this] { PassoProprioVolume(); }},
            {"carga", {3, 6, 0}, [this] { PassoCarga(); }},
            {"escaneamento", {1, 4, 0}, [this] { Escanear(); }},
            {"salvar_carga", {1, 2, 0}, [this] { SalvarCarga(); }},
            {"renumeracao", {2, 0, 0}, [this] { Renumerar(); }},
            {"movimento", {3, 0, 1}, [this] { Mover(); }},
        };
        const int perfil = FPerfil == QLatin1String("cargas") ? 1 : FPerfil == QLatin1String("volumes") ? 2 : 0;
        int total = 0;
        for (const TPasso& p : passos)
            total += p.Peso[perfil];
        int sorteio = std::uniform_int_distribution<int>(1, total)(FAleatorio);
        const TPasso* escolhido = &passos.front();
        for (const TPasso& p : passos) {
            sorteio -= p.Peso[perfil];
            if (sorteio <= 0) {
                escolhido = &p;
                break;
            }
        }
        FNome = QString::fromLatin1(escolhido->Nome);
        ++FContagem[QStringLiteral("passos_") + FNome];
        try {
            escolhido->Fazer();
            ++FContagem[QStringLiteral("ok_") + FNome];
        } catch (const EVexaErro& e) {
            if (e.Impasse() || e.Mensagem().contains(QLatin1String("deadlock"))) {
                ++FContagem[QStringLiteral("impasses")];
                std::fprintf(stderr, "impasse em %s: %s\n", qPrintable(FNome), qPrintable(e.Mensagem()));
            } else if (e.SqlState().isEmpty() || e.SqlState().startsWith(QLatin1String("P0"))) {
                ++FContagem[QStringLiteral("recusas")]; // a refusal of the model or of the database's own rules
                // the orders' own steps act on what they find under the order's lock: a refusal
                // there is a step that met what another workstation moved on
                const bool semCarregado = e.Mensagem().contains(QStringLiteral("não tem Volume Carregado"));
                const bool semTransito = e.Mensagem().contains(QStringLiteral("não tem Volume em Trânsito"));
                if (e.Mensagem().contains(QStringLiteral("pelos passos da Carga")))
                    ++FContagem[QStringLiteral("recusas_pela_carga")];
                if (FNome == QLatin1String("carregamento") || (FNome == QLatin1String("entrega") && !semTransito)
                    || (FNome == QLatin1String("transito") && !semCarregado)) {
                    ++FContagem[QStringLiteral("recusas_") + FNome];
                    std::fprintf(stderr, "recusa em %s: %s\n", qPrintable(FNome),
                                 qPrintable(QString(e.Mensagem()).replace(QLatin1Char('\r'), QLatin1Char(' '))));
                }
                // the first refusal of each step tells, when a step never succeeds, what the
                // fixture lacks
                if (FRecusados.insert(FNome).second)
                    std::fprintf(stderr, "primeira recusa em %s: %s\n", qPrintable(FNome),
                                 qPrintable(QString(e.Mensagem()).replace(QLatin1Char('\r'), QLatin1Char(' '))));
            } else {
                ++FContagem[QStringLiteral("falhas")];
                std::fprintf(stderr, "falha em %s [%s]: %s\n", qPrintable(FNome), qPrintable(e.SqlState()),
                             qPrintable(e.Mensagem()));
            }
        }
    }

    void Relatar()
    {
        for (const char* chave : {"recusas", "impasses", "falhas", "recusas_carregamento", "recusas_transito", "recusas_entrega",
                                  "recusas_pela_carga"})
            FContagem[QString::fromLatin1(chave)] += 0;
        for (const auto& [chave, n] : FContagem)
            std::printf("%s %d\n", qPrintable(chave), n);
        std::fflush(stdout);
    }

private:
    template <typename T> const T& Um(const std::vector<T>& v)
    {
        if (v.empty())
            throw EVexaErro(QStringLiteral("nada a escolher"));
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(FAleatorio)];
    }
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAleatorio); }

    // One of this workstation's volumes, or (half the time) any volume of one of the orders:
    // another workstation may be working on it at the same moment.
    std::unique_ptr<TSaidaVolume> Volume()
    {
        if (FVolumes.empty() || Entre(0, 1) == 0) {
            const DataPacket volumes = TSaida(Um(FSaidas)).ListarVolumes();
            if (!volumes.IsEmpty()) {
                const int linha = Entre(0, volumes.RecordCount() - 1);
                return TSaidaVolume::PegarVolume(
                    QString::number(volumes.Inteiro(linha, volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolume")))));
            }
        }
        return TSaidaVolume::PegarVolume(QString::number(Um(FVolumes)));
    }
    TSaida& Saida()
    {
        FSaida = std::make_unique<TSaida>(Um(FSaidas));
        return *FSaida;
    }
    // An order whose own steps this workstation runs.
    TSaida& Livre()
    {
        FSaida = std::make_unique<TSaida>(Um(FLivres));
        return *FSaida;
    }

    void NovoVolume()
    {
        auto v = TSaidaVolume::CriarVolume(Um(FSaidas), 1);
        FVolumes.push_back(v->Codigo());
        // the product lines first: a batch line is refused without its product's line asking
        // for at least as much
        std::vector<std::pair<const TOrigem*, int>> linhas;
        std::map<qint64, int> produtos;
        for (int l = Entre(1, 3); l > 0; --l) {
            const TOrigem& o = Um(FOrigens);
            const int quantidade = Entre(1, 12);
            linhas.emplace_back(&o, quantidade);
            produtos[o.Produto] += quantidade;
        }
        for (const auto& [produto, quantidade] : produtos)
            v->InserirProduto(produto, quantidade, 1);
        for (const auto& [o, quantidade] : linhas)
            v->InserirLote(o->Lote, o->Tipo, o->Endereco, quantidade);
        v->InserirReservas();
        v->AlterarStatus(6, FHistorico);
    }

    // A re-check that counts each checking row again (the same or fewer units), or is given up.
    // A count above what the row asks for is refused and leaves the count as it was: the row
    // is then counted in full.
    void Reconferir()
    {
        auto v = Volume();
        v->RegistrarEmReconferencia(FHistorico);
        v->IniciarNovaConferencia();
        if (Entre(1, 4) == 1) {
            v->CancelarReconferencia(FHistorico);
            return;
        }
        const DataPacket linhas = v->ListarConferenciaLotes();
        const int cLote = linhas.IndiceCampoObrigatorio(QStringLiteral("cdLote"));
        const int cSolicitada = linhas.IndiceCampoObrigatorio(QStringLiteral("qtSolicitada"));
        for (int i = 0; i < linhas.RecordCount(); ++i) {
            const int lote = static_cast<int>(linhas.Inteiro(i, cLote));
            const int solicitada = static_cast<int>(linhas.Inteiro(i, cSolicitada));
            const int contagem = std::max(0, solicitada + Entre(-3, 3));
            if (contagem > solicitada) {
                try {
                    v->ConferirItem(lote, contagem);
                } catch (const EVexaErro& e) {
                    if (e.Impasse() || !e.SqlState().isEmpty())
                        throw;
                    ++FContagem[QStringLiteral("contagens_recusadas")];
                }
            }
            v->ConferirItem(lote, std::min(contagem, solicitada));
        }
        v->RegistrarReconferido(FHistorico);
    }

    // One of an order's own steps on its volumes, on any of the orders (those on a load too,
    // which refuses what only its own steps may do): the push to dispatch (back from loaded, on
    // a load sent back), loading, transit or delivery.
    void PassoProprioSaida()
    {
        TSaida& saida = Saida();
        const int passo = Entre(0, 3);
        NaSaidaTravada(QStringLiteral("select cdSaida, coalesce(cdCarga, 0) from tbSaida where cdSaida = %1 for update")
                           .arg(saida.Codigo()),
                       [&] {
                           switch (passo) {
                           case 0: saida.RegistrarEmExpedicao(FHistorico); break;
                           case 1: saida.RegistrarCarregamento(FHistorico); break;
                           case 2: saida.RegistrarEmTransito(FHistorico); break;
                           default: saida.RegistrarEntrega(FHistorico); break;
                           }
                       });
    }

    // One of a volume's own steps that change its status: a status given (the dispatch area,
    // loaded, delivered), loading, transit or delivery.
    void PassoProprioVolume()
    {
        auto v = Volume();
        const int passo = Entre(0, 5);
        NaSaidaTravada(QStringLiteral("select S.cdSaida, coalesce(S.cdCarga, 0) from tbSaidaVolume V "
                                      "join tbSaida S on S.cdSaida = V.cdSaida where V.cdVolume = %1 for update of S")
                           .arg(v->Codigo()),
                       [&] {
                           switch (passo) {
                           case 0: v->AlterarStatus(7, FHistorico); break;
                           case 1: v->AlterarStatus(8, FHistorico); break;
                           case 2: v->AlterarStatus(10, FHistorico); break;
                           case 3: v->RegistrarCarregamento(FHistorico); break;
                           case 4: v->RegistrarEmTransito(FHistorico); break;
                           default: v->RegistrarEntrega(FHistorico); break;
                           }
                       });
    }

    // An own step with the order's row locked first (pTravar: the order and its load, 0 for
    // none), so that the order stays on its load, or on none, until the step ends. An order on
    // no load that the loads' saves may choose (one not among --livres) takes none: a load that
    // chose it afterwards would find its volumes loaded or gone by themselves. A deadlock runs
    // the whole again.
    void NaSaidaTravada(const QString& pTravar, const std::function<void()>& pPasso)
    {
        RepetirSeImpasse([&] {
            TTransacao t;
            const DataPacket saida = dmPrincipal->GetDataSet(pTravar)->Data();
            if (saida.IsEmpty())
                throw EVexaErro(QStringLiteral("Saída não encontrada"));
            if (saida.Inteiro(0, 1) == 0 && std::find(FLivres.begin(), FLivres.end(), saida.Inteiro(0, 0)) == FLivres.end())
                throw EVexaErro(QStringLiteral("Saída fora das Cargas"));
            pPasso();
            t.Commit();
        });
    }

    // The load's next step: the scans and the end of loading, the departure, the delivery; now
    // and then its loading is given up.
    void PassoCarga()
    {
        TCarga carga;
        carga.SetCodigo(static_cast<int>(Um(FCargas)));
        carga.AtualizarStatus();
        const int status = carga.Status()->Codigo();
        if (status <= 4 && Entre(1, 5) == 1) {
            carga.CancelarCarregamento(FHistorico);
            return;
        }
        if (status <= 4) {
            const DataPacket saidas = carga.ListarSaidas();
            for (int i = 0; i < saidas.RecordCount(); ++i) {
                const DataPacket volumes =
                    TSaida(saidas.Inteiro(i, saidas.IndiceCampoObrigatorio(QStringLiteral("cdSaida")))).ListarVolumes();
                const int cVolume = volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolume"));
                const int cStatus = volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolumeStatus"));
                for (int l = 0; l < volumes.RecordCount(); ++l)
                    if (volumes.Inteiro(l, cStatus) == 7 || volumes.Inteiro(l, cStatus) == 8) {
                        try {
                            carga.CarregarVolume(volumes.Inteiro(l, cVolume), FHistorico);
                        } catch (const EVexaErro& e) {
                            if (e.Impasse())
                                throw;
                        }
                    }
            }
            carga.RegistrarConferencia(5, FHistorico);
        } else if (status == 5) {
            carga.RegistrarSaida(FHistorico);
        } else if (status == 6) {
            carga.RegistrarEntrega(carga.ListarClientesRegistroEntrega(), FHistorico);
        } else {
            throw EVexaErro(QStringLiteral("Carga entregue"));
        }
    }

    // A dock scan, checking or loading, of a volume of one of a load's orders, whatever the
    // load's status (a loaded, departed or delivered load refuses it).
    void Escanear()
    {
        TCarga carga;
        carga.SetCodigo(static_cast<int>(Um(FCargas)));
        const DataPacket saidas = carga.ListarSaidas();
        if (saidas.IsEmpty())
            throw EVexaErro(QStringLiteral("Carga sem Saídas"));
        const DataPacket volumes =
            TSaida(saidas.Inteiro(Entre(0, saidas.RecordCount() - 1), saidas.IndiceCampoObrigatorio(QStringLiteral("cdSaida"))))
                .ListarVolumes();
        if (volumes.IsEmpty())
            throw EVexaErro(QStringLiteral("Saída sem Volumes"));
        const qint64 volume =
            volumes.Inteiro(Entre(0, volumes.RecordCount() - 1), volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolume")));
        if (Entre(0, 1) == 0)
            carga.ConferirVolume(volume, FHistorico);
        else
            carga.CarregarVolume(volume, FHistorico);
    }

    // The load saved again (route 1, driver 1, truck 1) with one or two of the load orders,
    // which may be another load's.
    void SalvarCarga()
    {
        auto carga = TCarga::PegarCarga(static_cast<int>(Um(FCargas)));
        QStringList escolhidas;
        for (int n = Entre(1, 2); n > 0; --n)
            escolhidas << QString::number(Um(FSaidasCarga));
        const DataPacket saidas =
            dmPrincipal->GetDataSet(QStringLiteral("select 1 as \"Ativo\", c as \"cdSaida\" from unnest('{%1}'::bigint[]) c")
                                        .arg(escolhidas.join(QLatin1Char(','))))
                ->Data();
        carga->Salvar(1, 1, 1, DataPacket(), DataPacket(), DataPacket(), saidas, FHistorico);
    }

    void Renumerar()
    {
        auto lote = TLote::PegarLote(Um(FOrigens).Lote);
        auto produto = std::make_unique<TProduto>();
        produto->SetCodigo(lote->CodigoProduto());
        lote->SetProduto(std::move(produto));
        lote->SetUsuario(QStringLiteral("SESSAO"));
        lote->SetLoteAntigo(lote->Lote());
        lote->SetLote(QStringLiteral("R%1-%2-%3").arg(lote->Codigo()).arg(FSemente).arg(++FRenumeracoes));
        lote->Salvar();
    }

    // A few waiting units of a batch to an address, or back.
    void Mover()
    {
        const TOrigem& o = Um(FOrigens);
        const bool guardar = Entre(0, 1) == 1;
        TMovimentacao m;
        m.SetCodigoUsuario(FHistorico.CodigoUsuario());
        m.SetCodigoLote(o.Lote);
        m.SetQtdMovimentada(Entre(1, 5));
        m.Tipo()->SetCodigo(2);
        m.EstoqueOrigem()->SetCodigo(guardar ? 1 : 4);
        m.SetOrigem(guardar ? QStringLiteral("Área de Espera") : QStringLiteral("Endereço nº: 11010101"));
        m.EstoqueDestino()->SetCodigo(guardar ? 4 : 1);
        m.SetDestino(guardar ? QStringLiteral("Endereço nº: 11010101") : QStringLiteral("Área de Espera"));
        if (guardar)
            m.SetCodigoEnderecoDestino(3);
        else
            m.SetCodigoEnderecoOrigem(3);
        m.Salvar();
    }

    std::mt19937 FAleatorio;
    unsigned FSemente;
    std::vector<qint64> FSaidas;
    std::vector<qint64> FCargas;
    std::vector<TOrigem> FOrigens;
    std::vector<qint64> FLivres;      // the orders whose own steps this workstation runs
    QString FPerfil;
    std::vector<qint64> FSaidasCarga; // the orders the loads' saves choose among
    std::vector<qint64> FVolumes;
    std::unique_ptr<TSaida> FSaida;
    THistorico FHistorico;
    QString FNome;
    int FRenumeracoes = 0;
    std::map<QString, int> FContagem;
    std::set<QString> FRecusados;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr, "uso: vexa_sessao_ciclo <pasta> <semente> <passos> <saidas> <cargas> <origem>...\n");
        return 2;
    }
    try {
        std::vector<TOrigem> origens;
        std::vector<qint64> livres;
        QString perfil = QStringLiteral("ciclo");
        for (int i = 6; i < args.size(); ++i) {
            if (args[i].startsWith(QLatin1String("--livres=")))
                livres = LerCodigos(args[i].mid(9));
            else if (args[i].startsWith(QLatin1String("--perfil=")))
                perfil = args[i].mid(9);
            else
                origens.push_back(LerOrigem(args[i]));
        }
        AbrirSessaoFerramenta(args[1]);
        TSaidaVolume::DefinirEspera([](int ms) { QThread::msleep(static_cast<unsigned long>(ms / 10)); });

        TSessao sessao(args[2].toUInt(), LerCodigos(args[4]), LerCodigos(args[5]), origens, livres, perfil);
        for (int passo = args[3].toInt(); passo > 0; --passo)
            sessao.Passo();
        sessao.Relatar();
        TDataModules::DestruirTodos();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_sessao_ciclo: %s\n", e.what());
        return 1;
    }
}
