/*
 * Provides the set-up, tear-down and helpers of the pivot window fixture. SetUp fixes the clock to
 * `FAgora` and creates the session. TearDown closes pending wait forms, deletes the standard
 * windows still open, drops the session and resets the file dialog handler and the clock source.
 * Mensagem turns a raised EVexaErro into its text, Foto saves a grab of a shown window, and Linha
 * finds a grid row by its joined row headers.
 */
#include "TJanelaPivoTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TRelogio.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmPadrao.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <unistd.h>

#include <gtest/gtest.h>

void TJanelaPivoTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); // the browser's sandbox refuses to run as root
    TRelogio::DefinirFonte([this] { return FAgora; });
    Sessao = std::make_unique<TSessao>(nullptr);
}

void TJanelaPivoTeste::TearDown()
{
    // The loop runs until Pedidos reaches zero, so every pending wait form is closed before any
    // window is deleted.
    while (TfrmAguarde::Pedidos() > 0)
        TfrmAguarde::Fechar();
    // a window deleted may take others with it (a print form it owns): pointers that follow
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmPadrao*>(w))
            janelas << w;
    for (const QPointer<QWidget>& w : janelas)
        delete w.data();
    // The session goes only after the windows, since Abrir builds each window from `*Sessao`.
    Sessao.reset();
    TDialogoArquivo::DefinirManipulador({});
    TRelogio::DefinirFonte({});
    TAmbienteTeste::TearDown();
}

void TJanelaPivoTeste::Periodo(TfrmPadraoRelatorioCubo* j, const QString& de, const QString& ate)
{
    j->edtDataInicial->setText(de);
    j->edtDataFinal->setText(ate);
}

QString TJanelaPivoTeste::Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

void TJanelaPivoTeste::Foto(QWidget* janela, const QString& nome)
{
    janela->show();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(janela->grab().save(PastaTelas() + nome + QStringLiteral(".png")));
}

int TJanelaPivoTeste::Linha(const TLayoutPivo& l, const QString& caminho)
{
    // Row r takes each header whose span [Linha, Linha + Linhas) covers it and whose text is not
    // empty. For example, "Março" spanning rows 3 to 5 and "10" on row 4 give "Março/10" for row
    // 4.
    for (int r = 0; r < static_cast<int>(l.Linhas().size()); ++r) {
        QStringList partes;
        for (const TCelulaCabecalhoPivo& c : l.CabecalhosLinha())
            if (c.Linha <= r && r < c.Linha + c.Linhas && !c.Texto.isEmpty())
                partes << c.Texto;
        if (partes.join(QLatin1Char('/')) == caminho)
            return r;
    }
    return -1;
}
