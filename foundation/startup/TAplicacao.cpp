/*
 * Drives the program's life cycle. PrepararAparencia sets the style, the locale, Qt's Portuguese
 * texts and the application names before any window exists. Iniciar then creates the data modules
 * and turns a failure into a message box plus the teardown. Executar builds the main window, runs
 * the event loop and always ends through Encerrar. The window is destroyed before the data
 * modules, and both start and end clear TLogWMS's names.
 */
#include "foundation/startup/TAplicacao.h"

#include "foundation/core/EEncerrarPrograma.h"
#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TDataModules.h"
#include "foundation/data/TLogWMS.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/startup/TVexaApplication.h"
#include "foundation/text/uFuncoes.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

bool TAplicacao::AplicarEstilo(QApplication& app, const QString& nome)
{
    QString arquivo = nome;
    // Resource names carry no blanks: "Slate Classico" is looked up as
    // ":/style/SlateClassico.qss".
    arquivo.remove(QLatin1Char(' '));
    QFile f(QStringLiteral(":/style/%1.qss").arg(arquivo));
    if (!f.open(QIODevice::ReadOnly)) {
        LogWarn(QStringLiteral("Não foi possível aplicar o estilo %1.").arg(nome));
        return false;
    }
    // Fusion is set as the base only once the sheet is known to exist, so a missing sheet leaves
    // the platform look untouched.
    if (QStyle* base = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(base);
    app.setStyleSheet(QString::fromUtf8(f.readAll()));
    return true;
}

namespace {

// Texts of Qt 6 that the Portuguese catalogue the system ships does not hold (the file
// dialog's type of a folder read "Folder"). Installed after that catalogue, so it is asked
// first, and it answers only these.
class TTraducaoQtComplementar : public QTranslator {
public:
    using QTranslator::QTranslator;
    // It loads no file, so it reports itself as non-empty to be treated as a real catalogue.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override
    {
        static const struct {
            const char *contexto, *texto, *traducao;
        } textos[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "File Folder", "Pasta de arquivos"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
        };
        // Null context or text gets an empty answer, which lets Qt fall through to the next
        // translator.
        if (!contexto || !texto)
            return QString();
        for (const auto& t : textos)
            if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.texto) == 0)
                return QString::fromUtf8(t.traducao);
        return QString();
    }
};

} // namespace

QString TAplicacao::PastaTraducoesQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool TAplicacao::CarregarTraducoes(QApplication& app, const QString& pasta)
{
    // Parented to the application so that it lives as long as the app. On failure it is deleted
    // here, since it was never installed.
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), pasta) || !app.installTranslator(traducao)) {
        delete traducao;
        LogWarn(QStringLiteral("Traduções do Qt em português não encontradas em %1 (pacote qt6-translations-l10n): "
                               "as janelas do Qt ficam em inglês.")
                    .arg(pasta));
        return false;
    }
    // Qt asks the most recently installed translator first. That is why this one is installed only
    // after the system catalogue loaded.
    app.installTranslator(new TTraducaoQtComplementar(&app));
    return true;
}

QLocale TAplicacao::LocalePrograma(const QLocale& estacao)
{
    // Only the C language is replaced; any real regional setting of the station is kept as it is.
    if (estacao.language() == QLocale::C)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return estacao;
}

void TAplicacao::AplicarLocale(const QLocale& estacao) { QLocale::setDefault(LocalePrograma(estacao)); }

void TAplicacao::PrepararAparencia(QApplication& app)
{
    // The style comes before the locale and translations, and the names last. A failed style or
    // catalogue only logs and does not stop the start-up.
    AplicarEstilo(app, NomeEstilo());
    AplicarLocale(QLocale::system());
    CarregarTraducoes(app);
    app.setApplicationDisplayName(TPrograma::Titulo());
    app.setApplicationName(TPrograma::NomeAplicacao());
}

bool TAplicacao::Iniciar(QApplication& app)
{
    Randomize(); // chart colours vary from one start to the next
    // Cleared before the data modules are created, and again in Encerrar after they are destroyed.
    TLogWMS::LimparNomes();
    PrepararAparencia(app);
    try {
        TDataModules::CriarTodos();
    } catch (const EEncerrarPrograma& e) {
        // start-up cannot go on: its one box says why, then the program ends
        TCaixaMensagem::Erro(QStringLiteral("Erro"), e.Mensagem());
        // Modules created before the failure are destroyed here, because Executar returns without
        // calling Encerrar.
        TDataModules::DestruirTodos();
        return false;
    } catch (const std::exception& e) {
        TVexaApplication::MostrarExcecao(e);
        TDataModules::DestruirTodos();
        return false;
    }
    return true;
}

void TAplicacao::Encerrar()
{
    TDataModules::DestruirTodos();
    TLogWMS::LimparNomes();
}

int TAplicacao::Executar(QApplication& app, const TFabricaJanela& criarPrincipal)
{
    if (!Iniciar(app))
        return 1;
    int codigo = 0;
    {
        // The inner scope destroys the main window when the loop ends, before Encerrar tears down
        // the data modules it may use.
        std::unique_ptr<QWidget> principal;
        try {
            principal = criarPrincipal();
            principal->show();
        } catch (const std::exception& e) {
            TVexaApplication::MostrarExcecao(e);
            // The window is released first so that the data modules still exist while it is
            // destroyed.
            principal.reset();
            Encerrar();
            return 1;
        }
        codigo = app.exec();
    }
    Encerrar();
    return codigo;
}
