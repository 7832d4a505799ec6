#pragma once
// The start every workstation tool shares: the machine's clock left alone, message boxes written
// to standard error, the folder holding the connection file "cntPrincipal.udl" as the
// executable's, and every data module created (the connections opened).
#include "foundation/config/TAmbiente.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"

#include <QDir>

#include <cstdio>

inline void AbrirSessaoFerramenta(const QString& pPasta)
{
    TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
    TCaixaMensagem::DefinirManipulador(
        [](QMessageBox::Icon, const QString&, const QString& texto, QMessageBox::StandardButtons) {
            std::fprintf(stderr, "%s\n", qPrintable(texto));
            return QMessageBox::Ok;
        });
    TAmbiente::DefinirPastaExecutavel(QDir(pPasta).absolutePath());
    TDataModules::CriarTodos();
}
