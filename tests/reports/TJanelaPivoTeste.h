#pragma once
// Fixture of the pivot report windows' tests: a session, a clock fixed at `FAgora`, the
// windows made as the menu makes them, and the reading of the grid as it shows.
#include "reports/TLayoutPivo.h"
#include "reports/TfrmPadraoRelatorioCubo.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TSessao.h"
#include "support/TAmbienteTeste.h"

#include <QDateTime>

#include <functional>
#include <memory>

class TJanelaPivoTeste : public TAmbienteTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Abrir()
    {
        auto* janela = qobject_cast<T*>(TCatalogoJanelas::Fabrica(QString::fromLatin1(T::staticMetaObject.className()))(*Sessao));
        janela->resize(1000, 700);
        return janela;
    }
    // The window at the size it opens with from the menu (no resize).
    TfrmPadraoRelatorioCubo* AbrirNoTamanhoInicial(const QString& classe)
    {
        return qobject_cast<TfrmPadraoRelatorioCubo*>(TCatalogoJanelas::Fabrica(classe)(*Sessao));
    }
    static void Periodo(TfrmPadraoRelatorioCubo* j, const QString& de, const QString& ate);
    // The message of the EVexaErro the call raises, "(nenhum erro)" when none.
    static QString Mensagem(const std::function<void()>& f);
    // Shows the window and saves its picture under the screens' folder as `nome`.png.
    void Foto(QWidget* janela, const QString& nome);
    // The visible row of the grid whose row headers read `caminho` from the top level down,
    // joined by "/" (a total row reads its own header: "Março/10 Total"); -1 when none.
    static int Linha(const TLayoutPivo& l, const QString& caminho);

    QDateTime FAgora{QDate(2025, 3, 17), QTime(10, 0)};
    std::unique_ptr<TSessao> Sessao;
};
