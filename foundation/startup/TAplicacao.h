#pragma once
// Start-up and shut-down: style, the program's title and name (TPrograma), the data modules in their order, the
// main window, the message loop, and the way back down.
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QApplication;
class QWidget;

class TAplicacao {
public:
    static QString NomeEstilo() { return QStringLiteral("Slate Classico"); }

    // Applies the embedded visual style; false (and the default look) when it cannot.
    static bool AplicarEstilo(QApplication& app, const QString& nome);
    // Qt's own texts (file, print and page dialogs, the buttons of the boxes) in Brazilian
    // Portuguese, from the catalogue the system ships; false (one WARN line, English texts)
    // when it is missing.
    static bool CarregarTraducoes(QApplication& app, const QString& pasta = PastaTraducoesQt());
    static QString PastaTraducoesQt();
    // The program's locale: the workstation's regional settings when it has them; Brazilian
    // Portuguese where it has none (C or POSIX, as a station started under C.UTF-8), so Qt's
    // dialogs, their dates and their numbers read as the rest of the program.
    static QLocale LocalePrograma(const QLocale& estacao);
    // Makes LocalePrograma(estacao) the default locale.
    static void AplicarLocale(const QLocale& estacao);
    // What every window looks like and speaks: the style, the locale, Qt's translations, title
    // and name.
    // The program's start-up and every test executable run it.
    static void PrepararAparencia(QApplication& app);
    // Appearance and data modules. False when start-up must end; the user has been told why
    // (the main data module's EEncerrarPrograma in one box titled "Erro", any other failure as
    // TVexaApplication shows it).
    static bool Iniciar(QApplication& app);
    static void Encerrar();

    using TFabricaJanela = std::function<std::unique_ptr<QWidget>()>;
    // The whole run: returns the process exit code.
    static int Executar(QApplication& app, const TFabricaJanela& criarPrincipal);
};
