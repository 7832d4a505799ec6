#pragma once
// Base of the lookup dialogs: a search field, a grid, the record count and the keys. Each
// lookup lists its grid columns and runs its search in PesquisarRegistros; the caller reads
// the chosen row after OK.
#include "foundation/data/DataPacket.h"
#include "foundation/data/TClientDataSet.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TClientDataSetModel;

class TfrmPadraoPesquisar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPadraoPesquisar(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cbbPesquisar;
    QLabel* lblPesquisar; // the search field's label
    QLineEdit* edtPesquisar;
    QPushButton* btnPesquisar;
    QTableView* dbgPesquisar;
    QLabel* lblTotal;
    // The last search's rows; its current row is the grid's.
    TClientDataSet* cdsPesquisar;

    // A field of the chosen row (invalid when there is none).
    QVariant ValorAtual(const QString& campo) const;

    void ExecutarPesquisa();
    void SelecionarRegistro();
    // Shows the dialog modally (through the modal service) and returns its result.
    int ExibirModal();

protected:
    // Fills the rows; the base does nothing.
    virtual void PesquisarRegistros();
    // The grid's fields: the visible ones with their titles, in column order, then the hidden.
    void DefinirCampos(const QList<TCampoDef>& campos);
    void DefinirItensPesquisa(const QStringList& itens);
    void CarregarDados(const DataPacket& dados);

    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    TClientDataSetModel* FModelo;
};
