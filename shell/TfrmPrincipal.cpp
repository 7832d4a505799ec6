#include "shell/TfrmPrincipal.h"

#include "foundation/TAplicacao.h"

#include <QLabel>

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(TAplicacao::Titulo());
    auto* aviso = new QLabel(QStringLiteral("Vexa WMS - Indicadores: conectado ao banco de dados."), this);
    aviso->setAlignment(Qt::AlignCenter);
    setCentralWidget(aviso);
    resize(1024, 700);
}
