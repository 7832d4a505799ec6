#pragma once
// The print forms, by class name, for the screens that print their rows and may not include
// the reports layer (dashboards): each form registers from its own source file how it prints
// a packet, as windows register their factories in TCatalogoJanelas:
//   [[maybe_unused]] const bool registrado = TCatalogoImpressoes::Registrar("TFrmQrpX",
//       [](TSessao& s, QWidget* dono, const DataPacket& d) { ... });
// A registered print creates the form owned by `dono`, gives its dataset a copy of the rows,
// runs its print action (the preview, modal) and frees the form, also when it raises.
#include "foundation/data/DataPacket.h"

#include <QString>

#include <functional>

class QWidget;
class TSessao;

class TCatalogoImpressoes {
public:
    using TImpressao = std::function<void(TSessao& sessao, QWidget* dono, const DataPacket& dados)>;

    static bool Registrar(const QString& classe, TImpressao impressao);
    static bool Existe(const QString& classe);
    // Runs the print of that form; raises "Relatório X indisponível nesta versão." when the
    // program holds no such form.
    static void Imprimir(const QString& classe, TSessao& sessao, QWidget* dono, const DataPacket& dados);
};
