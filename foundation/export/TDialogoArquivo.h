#pragma once
// File dialogs (save and open). Everything the program asks through a file dialog passes
// here, so that tests can answer instead of a user.
#include <QString>

#include <functional>

struct TOpcoesDialogoArquivo {
    enum TModo { Salvar, Abrir };
    TModo Modo = Salvar;
    QString Titulo;
    QString PastaInicial;
    // "Description|*.ext" pairs, several joined by "|": "Planilha Excel|*.xls|Texto|*.txt"
    QString Filtro;
    QString ExtensaoPadrao; // without the dot; added when the chosen name has no extension
    QString NomeInicial;
    bool ConfirmarSobrescrita = true; // save: ask before replacing an existing file
};

class TDialogoArquivo {
public:
    // Receives the options and returns the chosen path, or "" when the user cancels.
    using TManipulador = std::function<QString(const TOpcoesDialogoArquivo& opcoes)>;

    // The chosen path ("" when cancelled), with the default extension added when missing. Its
    // folder is remembered: the next dialog starts there.
    static QString Executar(const TOpcoesDialogoArquivo& opcoes);
    // The folder a dialog opens in: the last one a path was chosen in (while it exists), else
    // the caller's PastaInicial (a handler still receives the caller's options as they are).
    static QString PastaInicial(const TOpcoesDialogoArquivo& opcoes);
    static void DefinirManipulador(TManipulador m); // empty restores the real dialogs

    // "Planilha Excel|*.xls|Texto|*.txt" -> "Planilha Excel (*.xls);;Texto (*.txt)"
    static QString FiltroQt(const QString& filtro);
};
