// A tool that starts as the program does and ends without destroying its data modules, as a
// benchmark or a small utility may: whatever the order in which the application object and the
// static objects go, the end must be clean (exit code 0, no crash).
//
//   vexa_fim_sem_destruir <folder> <how>
//
// <folder> holds the connection file "cntPrincipal.udl". <how>: "retorno" returns from main
// (the application object goes first), "exit" calls exit() while the application object lives,
// "sem-aplicacao" never makes one. Prints the server's answer to one statement.
#include "foundation/config/TAmbiente.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: vexa_fim_sem_destruir <pasta> retorno|exit|sem-aplicacao\n");
        return 2;
    }
    const bool semAplicacao = std::strcmp(argv[2], "sem-aplicacao") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (!semAplicacao)
        app = std::make_unique<QCoreApplication>(argc, argv);
    try {
        TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
        TCaixaMensagem::DefinirManipulador([](QMessageBox::Icon, const QString&, const QString& texto,
                                              QMessageBox::StandardButtons) {
            std::fprintf(stderr, "%s\n", qPrintable(texto));
            return QMessageBox::Ok;
        });
        TAmbiente::DefinirPastaExecutavel(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
        TDataModules::CriarTodos();
        std::printf("resposta %s\n", qPrintable(dmPrincipal->ExecuteScalar(QStringLiteral("select 41 + 1"), 0).toString()));
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (std::strcmp(argv[2], "exit") == 0)
        std::exit(0);
    return 0; // the data modules are left alive on purpose
}
