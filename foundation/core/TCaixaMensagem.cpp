/*
 * Every box goes through Mostrar. If a handler has been installed, Mostrar hands the call to it;
 * otherwise it runs a real modal QMessageBox. The four shortcuts only choose the icon and the
 * buttons, and Pergunta turns the answer into true for Yes.
 */
#include "foundation/core/TCaixaMensagem.h"

#include <QApplication>

namespace {
// A function-local static, so the handler exists on first use from any caller, and
// DefinirManipulador replaces it in place for later calls.
TCaixaMensagem::TManipulador& Manipulador()
{
    static TCaixaMensagem::TManipulador m;
    return m;
}
} // namespace

QMessageBox::StandardButton TCaixaMensagem::Mostrar(QMessageBox::Icon icone, const QString& titulo,
                                                    const QString& texto, QMessageBox::StandardButtons botoes)
{
    if (Manipulador())
        return Manipulador()(icone, titulo, texto, botoes);
    // This box has no handler behind it. It is parented to the active window, or to none when no
    // window is active, and the button exec returns is the answer.
    QMessageBox caixa(icone, titulo, texto, botoes, QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

void TCaixaMensagem::Erro(const QString& titulo, const QString& texto)
{
    Mostrar(QMessageBox::Critical, titulo, texto, QMessageBox::Ok);
}

void TCaixaMensagem::Informacao(const QString& titulo, const QString& texto)
{
    Mostrar(QMessageBox::Information, titulo, texto, QMessageBox::Ok);
}

void TCaixaMensagem::Aviso(const QString& titulo, const QString& texto)
{
    Mostrar(QMessageBox::Warning, titulo, texto, QMessageBox::Ok);
}

bool TCaixaMensagem::Pergunta(const QString& titulo, const QString& texto)
{
    return Mostrar(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TCaixaMensagem::DefinirManipulador(TManipulador m) { Manipulador() = std::move(m); }
