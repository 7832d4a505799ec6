// One workstation linking returnable boxes and seals to the volumes of the given orders at
// random, each step through the business classes on a session of its own, while other
// workstations (vexa_sessao_ciclo) take the same volumes through their life cycle: a box of the
// given ones linked to a volume, one or two of the given seals (now and then with a blank
// around it) linked to a volume, a volume delivered (again, when it was already), put in transit
// on its own or cancelled. The concurrency tests then check that a box and a seal are each on
// one live volume at most, and that a box stands where its volume does.
//
//   vexa_sessao_vinculos <folder> <seed> <steps> <orders> <boxes> <seals>
//
// <folder> holds the connection file "cntPrincipal.udl"; <orders>, <boxes>: codes separated by
// commas; <seals>: seal numbers separated by commas.
//
// Output lines: "ok_<step> n" per step that went through, "recusas n" (steps refused: a status
// that does not allow them, a box or seal on another volume), "impasses n" (deadlocks that
// reached this workstation), "falhas n" (any other failure), each unexpected failure also on
// standard error.
#include "uLacresTeste.h"
#include "uSessaoFerramenta.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/entity/THistorico.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

class TSessao {
public:
    TSessao(unsigned pSemente, std::vector<qint64> pSaidas, std::vector<qint64> pCaixas, QStringList pLacres)
        : FAleatorio(pSemente), FSaidas(std::move(pSaidas)), FCaixas(std::move(pCaixas)), FLacres(std::move(pLacres))
    {
        FHistorico.SetCodigoUsuario(3 + static_cast<int>(pSemente % 2));
        FHistorico.SetEstacao(QStringLiteral("SESSAO"));
        FHistorico.SetModulo(QStringLiteral("Expedição"));
    }

    void Passo()
    {
        struct TPasso {
            const char* Nome;
            int Peso;
            std::function<void()> Fazer;
        };
        const std::vector<TPasso> passos = {
            {"caixa", 6, [this] { Volume()->VincularCaixa(TCaixa::PegarCaixa(Um(FCaixas))); }},
            {"lacres", 6, [this] { Lacrar(); }},
            {"entrega", 2, [this] { Volume()->AlterarStatus(10, FHistorico); }},
            {"transito", 2, [this] { Volume()->RegistrarEmTransito(FHistorico); }},
            {"cancelamento", 1, [this] { Volume()->RegistrarCancelamento(FHistorico, false); }},
        };
        int total = 0;
        for (const TPasso& p : passos)
            total += p.Peso;
        int sorteio = Entre(1, total);
        const TPasso* escolhido = &passos.front();
        for (const TPasso& p : passos) {
            sorteio -= p.Peso;
            if (sorteio <= 0) {
                escolhido = &p;
                break;
            }
        }
        const QString nome = QString::fromLatin1(escolhido->Nome);
        try {
            escolhido->Fazer();
            ++FContagem[QStringLiteral("ok_") + nome];
        } catch (const EVexaErro& e) {
            const QString mensagem = QString(e.Mensagem()).replace(QLatin1Char('\r'), QLatin1Char(' '));
            if (e.Impasse() || e.Mensagem().contains(QLatin1String("deadlock"))) {
                ++FContagem[QStringLiteral("impasses")];
                std::fprintf(stderr, "impasse em %s: %s\n", qPrintable(nome), qPrintable(mensagem));
            } else if (e.SqlState().isEmpty() || e.SqlState().startsWith(QLatin1String("P0"))) {
                ++FContagem[QStringLiteral("recusas")];
            } else {
                ++FContagem[QStringLiteral("falhas")];
                std::fprintf(stderr, "falha em %s [%s]: %s\n", qPrintable(nome), qPrintable(e.SqlState()),
                             qPrintable(mensagem));
            }
        }
    }

    void Relatar()
    {
        for (const char* chave : {"recusas", "impasses", "falhas"})
            FContagem[QString::fromLatin1(chave)] += 0;
        for (const auto& [chave, n] : FContagem)
            std::printf("%s %d\n", qPrintable(chave), n);
        std::fflush(stdout);
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAleatorio); }
    template <typename T> T Um(const std::vector<T>& v) { return v[static_cast<size_t>(Entre(0, static_cast<int>(v.size()) - 1))]; }

    // Any volume of one of the orders: other workstations work on it at the same moment.
    std::unique_ptr<TSaidaVolume> Volume()
    {
        const DataPacket volumes = TSaida(Um(FSaidas)).ListarVolumes();
        if (volumes.IsEmpty())
            throw EVexaErro(QStringLiteral("Saída sem Volumes"));
        return TSaidaVolume::PegarVolume(QString::number(
            volumes.Inteiro(Entre(0, volumes.RecordCount() - 1), volumes.IndiceCampoObrigatorio(QStringLiteral("cdVolume")))));
    }

    // One or two seals, the second one now and then typed with a blank after it.
    void Lacrar()
    {
        QStringList numeros;
        for (int i = Entre(1, 2); i > 0; --i) {
            const QString lacre = FLacres[Entre(0, static_cast<int>(FLacres.size()) - 1)];
            numeros << (i == 2 && Entre(0, 1) == 1 ? lacre + QStringLiteral(" ") : lacre);
        }
        TClientDataSet d;
        PreencherLacres(d, numeros);
        Volume()->VincularLacres(d);
    }

    std::mt19937 FAleatorio;
    std::vector<qint64> FSaidas;
    std::vector<qint64> FCaixas;
    QStringList FLacres;
    THistorico FHistorico;
    std::map<QString, int> FContagem;
};

std::vector<qint64> LerCodigos(const QString& texto)
{
    std::vector<qint64> codigos;
    for (const QString& c : texto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codigos.push_back(c.toLongLong());
    return codigos;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "uso: vexa_sessao_vinculos <pasta> <semente> <passos> <saidas> <caixas> <lacres>\n");
        return 2;
    }
    try {
        AbrirSessaoFerramenta(args[1]);
        TSaidaVolume::DefinirEspera([](int ms) { QThread::msleep(static_cast<unsigned long>(ms / 10)); });
        TSessao sessao(args[2].toUInt(), LerCodigos(args[4]), LerCodigos(args[5]),
                       args[6].split(QLatin1Char(','), Qt::SkipEmptyParts));
        for (int passo = args[3].toInt(); passo > 0; --passo)
            sessao.Passo();
        sessao.Relatar();
        TDataModules::DestruirTodos();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_sessao_vinculos: %s\n", e.what());
        return 1;
    }
}
