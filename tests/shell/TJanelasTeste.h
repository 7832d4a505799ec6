#pragma once
// Child windows for the tests: they record which hooks ran and can be told to fail.
#include "foundation/data/TClientDataSet.h"
#include "foundation/entity/THistorico.h"
#include "shell/TfrmPadrao.h"

#include <QLineEdit>
#include <QStringList>
#include <QUrl>

class TfrmTeste : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmTeste(TSessao& sessao, QWidget* parent = nullptr);

    QStringList Chamadas;
    bool FalharGravar = false;
    QLineEdit* edtA;
    QLineEdit* edtB;

    void Cancelar() override;
    void Pesquisar() override { Chamadas << QStringLiteral("Pesquisar"); }
    void Novo() override { Chamadas << QStringLiteral("Novo"); }
    using TfrmPadrao::Habilitar;
    using TfrmPadrao::Desabilitar;
    void DefinirFuncao(int f) { vgCodigoFuncao = f; }
    const THistorico* Historico() const { return vgHistorico.get(); }

protected:
    void Gravar() override;
    void ExcluirRegistro() override { Chamadas << QStringLiteral("ExcluirRegistro"); }
    void Limpar() override { Chamadas << QStringLiteral("Limpar"); }
};

// A child whose F12 exports a small table through the spreadsheet export, as the indicators do.
class TfrmExportaTeste : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmExportaTeste(TSessao& sessao, QWidget* parent = nullptr);
    QLineEdit* edtFiltro;
    QLineEdit* edtOutro;
    void Exportar() override;

private:
    TClientDataSet* FTabela;
};

// A window of its own, as the wall panels are.
class TfrmPainelTeste : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmPainelTeste(TSessao& sessao, QWidget* parent = nullptr);
};

// A window whose showing fails.
class TfrmFalhaTeste : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmFalhaTeste(TSessao& sessao, QWidget* parent = nullptr) : TfrmPadrao(sessao, parent) {}
    static int Instancias;
    ~TfrmFalhaTeste() override { --Instancias; }

protected:
    void FormCreate() override
    {
        TfrmPadrao::FormCreate();
        ++Instancias;
    }
};

// Receives the addresses the program hands to the desktop.
class TReceptorEnderecos : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Recebidos;
public Q_SLOTS:
    void abrir(const QUrl& url) { Recebidos << url; }
};
