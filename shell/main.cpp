#include "foundation/TAplicacao.h"
#include "foundation/TVexaApplication.h"
#include "shell/TfrmPrincipal.h"

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TVexaApplication app(argc, argv);
    return TAplicacao::Executar(app, [] { return std::make_unique<TfrmPrincipal>(); });
}
