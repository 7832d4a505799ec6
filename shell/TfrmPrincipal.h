#pragma once
// The program's main window: the frame plus this program's module code and its menus of
// dashboards, panels, indicators and reports. Every menu command opens its window at most
// once; entries whose window is not part of the program are shown disabled.
#include "shell/TfrmPadraoPrincipal.h"

#include <QHash>

class TfrmPrincipal : public TfrmPadraoPrincipal {
    Q_OBJECT
public:
    explicit TfrmPrincipal(std::shared_ptr<TServicoUsuarios> usuarios, QWidget* parent = nullptr);

    QMenu* mnEntrada;
    QMenu* mnSaida;
    QMenu* mnExpedicao;

    // The menu entry that opens that window class.
    QAction* ItemMenu(const QString& classe) const { return FItens.value(classe); }
    // Opens the window of that class as its menu entry does.
    QWidget* AbrirJanelaMenu(const QString& classe);
    void MnSairNotaVersaoClick() override;

private:
    QHash<QString, QAction*> FItens;
};
