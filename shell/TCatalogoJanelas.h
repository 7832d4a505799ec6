#pragma once
// The windows the main menu can open, by class name. Each window registers its factory from
// its own source file, so the menu enables exactly the entries whose window is built:
//   [[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar("TFrmDashSeparacao",
//       [](TSessao& s) { return TfrmPadrao::Criar<TFrmDashSeparacao>(s); });
#include <QString>
#include <QWidget>

#include <functional>

class TSessao;

class TCatalogoJanelas {
public:
    using TFabrica = std::function<QWidget*(TSessao& sessao)>;

    static bool Registrar(const QString& classe, TFabrica fabrica);
    static bool Existe(const QString& classe);
    // The factory of that class (empty when none is registered).
    static TFabrica Fabrica(const QString& classe);
    static void Remover(const QString& classe); // tests
};
