#pragma once
// Start-up and shut-down: style, title and name, the data modules in their order, the
// main window, the message loop, and the way back down.
#include <QString>

#include <functional>
#include <memory>

class QApplication;
class QWidget;

class TAplicacao {
public:
    static QString Titulo() { return QStringLiteral("Vexa WMS - Indicadores"); }
    static QString NomeAplicacao() { return QStringLiteral("Indicadores"); }
    static QString NomeEstilo() { return QStringLiteral("Slate Classico"); }

    // Applies the embedded visual style; false (and the default look) when it cannot.
    static bool AplicarEstilo(QApplication& app, const QString& nome);
    // Qt's own texts (file, print and page dialogs, the buttons of the boxes) in Brazilian
    // Portuguese, from the catalogue the system ships; false (one WARN line, English texts)
    // when it is missing.
    static bool CarregarTraducoes(QApplication& app, const QString& pasta = PastaTraducoesQt());
    static QString PastaTraducoesQt();
    // What every window looks like and speaks: the style, Qt's translations, title and name.
    // The program's start-up and every test executable run it.
    static void PrepararAparencia(QApplication& app);
    // Appearance and data modules. False when start-up must end; the user has
    // already been told why.
    static bool Iniciar(QApplication& app);
    static void Encerrar();

    using TFabricaJanela = std::function<std::unique_ptr<QWidget>()>;
    // The whole run: returns the process exit code.
    static int Executar(QApplication& app, const TFabricaJanela& criarPrincipal);
};
