/*
 * Starts the indicators program. It refuses to run unless "-vx" is the first argument or a
 * debugger is attached. Otherwise it hands the application to TAplicacao with a factory for the
 * main window, backed by the database user service.
 */
#include "foundation/startup/TAplicacao.h"
#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/startup/TVexaApplication.h"
#include "shell/TServicoUsuariosBanco.h"
#include "shell/TfrmPrincipal.h"
#include "shell/uDepuracao.h"

int main(int argc, char** argv)
{
    // Qt requires this attribute before the application object is built; the dashboards embed web
    // views that need shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TVexaApplication app(argc, argv);
    // the updater starts the program with "-vx"; a debug session may start it without
    if (!DepuradorAnexado() && app.arguments().value(1) != QLatin1String("-vx")) {
        TCaixaMensagem::Erro(TPrograma::Titulo(),
                             QStringLiteral("O Vexa WMS - Indicadores deve ser iniciado pelo atualizador do Vexa WMS "
                                            "(parâmetro -vx).\rUse o atalho do Vexa WMS para abrir o programa."));
        // Exit code 2 marks the refused start.
        return 2;
    }
    return TAplicacao::Executar(app, [] { return std::make_unique<TfrmPrincipal>(std::make_shared<TServicoUsuariosBanco>()); });
}
