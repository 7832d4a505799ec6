#pragma once
// The windows the menus open, each at most once. The registry keeps a guarded pointer per
// key: a window that closes (and frees itself) drops out on its own, so the next request
// creates it anew; a request for an open window brings that same window to the front.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class TRegistroJanelas {
public:
    using TFabrica = std::function<QWidget*()>;
    using TExibicao = std::function<void(QWidget*)>;

    // Creates the window when it is not open, then shows it through `exibir`. If showing
    // raises, the window is freed and forgotten and the same message is raised again.
    QWidget* Abrir(const QString& chave, const TFabrica& criar, const TExibicao& exibir);
    QWidget* Janela(const QString& chave) const;
    QList<QWidget*> Abertas() const;
    // Frees a window (and the frame around it inside the main window) without asking it.
    static void Liberar(QWidget* janela);

private:
    QHash<QString, QPointer<QWidget>> FJanelas;
};
