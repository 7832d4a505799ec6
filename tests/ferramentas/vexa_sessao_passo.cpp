// One workstation running one order step, through the business classes on a session of its
// own: the tests start it while the test itself holds another workstation's step open, to see
// what the order's step does with what that step leaves.
//
//   vexa_sessao_passo <folder> <step> <order> <user>
//
// <folder> holds the connection file "cntPrincipal.udl". Steps of the order: "expedicao",
// "carregamento", "transito", "entrega".
//
// Output: "ok" when the step went through, else "recusa " + its message (line breaks as
// blanks), exit code 0 either way; 1 for anything else (a step that is not one of these).
#include "uSessaoFerramenta.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: vexa_sessao_passo <pasta> <passo> <saida> <usuario>\n");
        return 2;
    }
    try {
        AbrirSessaoFerramenta(args[1]);
        TSaidaVolume::DefinirEspera([](int) {});
        THistorico historico;
        historico.SetCodigoUsuario(args[4].toInt());
        historico.SetEstacao(QStringLiteral("PASSO"));
        historico.SetModulo(QStringLiteral("Expedição"));
        TSaida saida(args[3].toLongLong());
        const std::map<QString, std::function<void()>> passos = {
            {QStringLiteral("expedicao"), [&] { saida.RegistrarEmExpedicao(historico); }},
            {QStringLiteral("carregamento"), [&] { saida.RegistrarCarregamento(historico); }},
            {QStringLiteral("transito"), [&] { saida.RegistrarEmTransito(historico); }},
            {QStringLiteral("entrega"), [&] { saida.RegistrarEntrega(historico); }},
        };
        const auto passo = passos.find(args[2]);
        if (passo == passos.end())
            throw std::runtime_error("passo desconhecido: " + args[2].toStdString());
        try {
            passo->second();
            std::printf("ok\n");
        } catch (const EVexaErro& e) {
            std::printf("recusa %s\n", qPrintable(QString(e.Mensagem()).replace(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                                               QStringLiteral(" "))));
        }
        std::fflush(stdout);
        TDataModules::DestruirTodos();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_sessao_passo: %s\n", e.what());
        return 1;
    }
}
