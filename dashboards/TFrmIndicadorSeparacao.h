#pragma once
// Picking indicator (fractional picking), from the menu "Saída": per picker and day
// (analytic) or per picker over the period (synthetic) the volumes, units requested and
// picked, hours worked and units and volumes per hour, for the sectors ticked in the list
// (none ticked: every sector). The user, user-name and "Unid/Hr" columns are coloured against
// the goal and the acceptable level that the rows carry: they are read once per load, and
// levels that are not whole numbers leave those columns white, with one log line. A short
// "Un Separada" is written in red.
//
// A double click on an analytic row opens the analytic view of that picker and day
// (TFrmIndicadorAnaliticoSeparacao, one at a time). Print (Ctrl+P) shows the analytic rows of
// the last analytic search through the picking print, whichever form is shown; export (F12)
// writes the form shown to a spreadsheet.
#include "dashboards/TfrmPadraoIndicadorSeparacao.h"

#include <QList>
#include <QPixmap>

class TFrmIndicadorSeparacao : public TfrmPadraoIndicadorSeparacao {
    Q_OBJECT
public:
    ~TFrmIndicadorSeparacao() override;

    // The open window (none when closed).
    static TFrmIndicadorSeparacao* FrmIndicadorSeparacao;

    QTableView* DbgListaSetor;
    TClientDataSet* CdsEnderecoSetor; // Ativo (1 = chosen), cdEnderecoSetor, nmEnderecoSetor
    QList<QPixmap> ImageList1;         // the two pictures of the "Ativo" column
    QTableView* DbgIndicadorSeparacao;
    QTableView* DbgIndSeparacaoSintetico;
    TClientDataSet* CdsIndicadorSeparacao;
    TClientDataSet* CdsIndSeparacaoSintetico;

    // The sector condition of the last search, as the statements show it:
    // "(Prd.CdEnderecoSetor in ( 3, 7))"; "" for every sector.
    QString vFiltroPesq;
    // The sectors ticked at the last search.
    const QList<int>& SetoresPesquisa() const { return FSetores; }

    // Raises "Operação inválida!\rNão existem registros para gerar relatório." when the
    // last analytic search found nothing.
    void Imprimir() override;
    // A click in the "Ativo" column of a sector row ticks or unticks it.
    void DbgListaSetorCellClick(int linha, int coluna);
    // Opens (or reuses) the analytic view for a row of the analytic grid.
    void DbgIndicadorSeparacaoDblClick(int linha);


protected:
    friend class TfrmPadrao;
    explicit TFrmIndicadorSeparacao(TSessao& sessao, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormClose() override;
    DataPacket Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal, int usuario) override;
    QString CampoVolumes() const override { return QStringLiteral("QtVol"); }
    void MontarFiltroSetor() override;
    void AposCarregar(bool analitico) override;

private:
    QList<int> FSetores;
};
