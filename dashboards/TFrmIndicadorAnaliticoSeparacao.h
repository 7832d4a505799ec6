#pragma once
// Analytic view of the picking indicator: the lines one picker picked on one day, volume by
// volume, with the units served and picked. A picked quantity below the served one is shown
// bold on red, above it bold on navy. "Somente Divergentes" keeps only the lines where they
// differ. Opened (and reused while open) by a double click on the indicator's analytic grid;
// exports its rows to a spreadsheet (F12).
#include "shell/TfrmPadrao.h"

#include "foundation/data/DataPacket.h"

class QCheckBox;
class QLabel;
class QTableView;
class TClientDataSet;

class TFrmIndicadorAnaliticoSeparacao : public TfrmPadrao {
    Q_OBJECT
public:
    ~TFrmIndicadorAnaliticoSeparacao() override;

    // The open view (none when closed).
    static TFrmIndicadorAnaliticoSeparacao* FrmIndicadorAnaliticoSeparacao;

    QLabel* Label1; // "Registro(s): n"
    QCheckBox* CheckBox1;
    QTableView* DbgIndicadorSeparacao;
    TClientDataSet* CdsIndAnaliticoSep;

    // Closes the dataset and loads these lines (CdVolume, CdProduto, nmProduto, nmEndereco,
    // qtAtendida, Separado, DataHora). Export is offered while lines are shown.
    void Carregar(const DataPacket& dados);
    void CheckBox1Click();
    // Raises "Operação inválida!\rNão existem registros para serem exportados." when empty.
    void Exportar() override;

protected:
    friend class TfrmPadrao;
    explicit TFrmIndicadorAnaliticoSeparacao(TSessao& sessao, QWidget* parent = nullptr);
    void FormCreate() override;
    bool FormClose() override;

private:
    void CdsIndAnaliticoSepAfterOpen();
    void CdsIndAnaliticoSepAfterClose();
    void MostrarContagem();
};
