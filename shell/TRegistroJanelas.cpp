/*
 * Keeps one guarded pointer per key, so Abrir creates a window only when no live one is stored for
 * that key and always shows it through the caller's callback. If showing fails, the entry is
 * removed and the window freed, whether it was just created or already open. Janela and Abertas
 * read the same table, and Abertas skips entries whose window has already been destroyed.
 */
#include "shell/TRegistroJanelas.h"

#include "foundation/core/EVexaErro.h"

#include <QMdiSubWindow>

QWidget* TRegistroJanelas::Abrir(const QString& chave, const TFabrica& criar, const TExibicao& exibir)
{
    // operator[] adds an empty entry for an unknown key, and assigning through this reference
    // stores the new window directly in the table.
    QPointer<QWidget>& registro = FJanelas[chave];
    const bool nova = registro.isNull();
    if (nova)
        registro = criar();
    QWidget* janela = registro;
    try {
        exibir(janela);
    } catch (const std::exception& e) {
        FJanelas.remove(chave);
        Liberar(janela);
        const auto* erro = dynamic_cast<const EVexaErro*>(&e);
        throw EVexaErro(erro ? erro->Mensagem() : QString::fromStdString(e.what()));
    }
    return janela;
}

QWidget* TRegistroJanelas::Janela(const QString& chave) const { return FJanelas.value(chave); }

QList<QWidget*> TRegistroJanelas::Abertas() const
{
    QList<QWidget*> lista;
    for (const QPointer<QWidget>& j : FJanelas)
        if (j)
            lista << j.data();
    return lista;
}

void TRegistroJanelas::Liberar(QWidget* janela)
{
    if (!janela)
        return;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget()))
        delete moldura;
    else
        delete janela;
}
