// One checking station: adds one unit of a batch to an invoice line, again and again, on a
// session of its own, and prints how many entries were accepted and how many refused. The
// concurrency test of the checking starts several of these at once on the same line.
//
//   vexa_sessao_conferencia <folder> <invoice> <product> <batch> <user> <tries>
//
// <folder> holds the connection file "cntPrincipal.udl". Output: "aceitas <n>" and
// "recusadas <n>"; any other failure ends the program with code 1.
#include "uSessaoFerramenta.h"

#include "model/receiving/TEntrada.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr, "uso: vexa_sessao_conferencia <pasta> <entrada> <produto> <lote> <usuario> <tentativas>\n");
        return 2;
    }
    try {
        AbrirSessaoFerramenta(args[1]);
        auto entrada = TEntrada::PegarEntrada(args[2]);
        int aceitas = 0;
        int recusadas = 0;
        for (int i = 0; i < args[6].toInt(); ++i) {
            try {
                entrada->ConferirLote(args[3].toLongLong(), args[4].toInt(), args[5].toInt(), 1, taSomar, 0);
                ++aceitas;
            } catch (const std::exception& e) {
                if (!QString::fromUtf8(e.what()).contains(QStringLiteral("acima da quantidade do Produto")))
                    throw;
                ++recusadas;
            }
        }
        std::printf("aceitas %d\nrecusadas %d\n", aceitas, recusadas);
        std::fflush(stdout);
        TDataModules::DestruirTodos();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
