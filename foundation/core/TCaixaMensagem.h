#pragma once
// Message boxes. Everything the program shows in a box passes here, so that tests can
// record the boxes instead of showing them.
#include <QMessageBox>
#include <QString>

#include <functional>

class TCaixaMensagem {
public:
    using TManipulador = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icone, const QString& titulo, const QString& texto, QMessageBox::StandardButtons botoes)>;

    static void Erro(const QString& titulo, const QString& texto);
    static void Informacao(const QString& titulo, const QString& texto);
    static void Aviso(const QString& titulo, const QString& texto);
    static bool Pergunta(const QString& titulo, const QString& texto); // Yes/No; true on Yes
    static QMessageBox::StandardButton Mostrar(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                                               QMessageBox::StandardButtons botoes);

    static void DefinirManipulador(TManipulador m); // empty restores the real boxes
};
