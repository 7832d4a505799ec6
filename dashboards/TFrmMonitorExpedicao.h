#pragma once
// Dispatch monitor: the orders of a period on the dispatch floor. Filters (period, load
// range, route range, client), six tiles with the order totals by status and their shares,
// and five tabs (orders, volumes, products, loads, clients) coloured by status, each
// exporting its grid to a spreadsheet.
//
// Refresh: every 30 s the totals and the orders tab reload, but only while the totals are
// shown; closing them (a filter change, Limpar, read mode) stops the timer until the next
// Pesquisar (F5) opens them again. The timer runs on the user-interface thread and a tick
// that arrives while a refresh is running (the wait window lets timers through) is skipped.
// A timed refresh shows no wait window (nor takes the focus or the window order); a failed
// one only writes its error to the log; the figures keep their values and the timer keeps
// running, so the monitor recovers by itself when the database returns.
#include "foundation/data/DataPacket.h"
#include "shell/TfrmPadrao.h"

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class TClientDataSet;
class TClientDataSetModel;
class TCliente;

class TFrmMonitorExpedicao : public TfrmPadrao {
    Q_OBJECT
public:
    explicit TFrmMonitorExpedicao(TSessao& sessao, QWidget* parent = nullptr);
    ~TFrmMonitorExpedicao() override;

    // The open window (none when closed).
    static TFrmMonitorExpedicao* FrmMonitorExpedicao;

    enum TAba { TabSaida, TabVolumes, TabProduto, TabCarga, TabCliente };

    // Filters
    QLineEdit* EdtDtInicio;
    QLineEdit* EdtDtFinal;
    QLineEdit* EdtCdCargaIni;
    QLineEdit* EdtCdCargafin;
    QLineEdit* EdtCdRotaIni;
    QLineEdit* EdtCdRotaFin;
    QLineEdit* EdtCdCliente;
    QPushButton* btnPesquisar; // client lookup
    QLabel* LblCliente;
    QComboBox* CbUnidade;

    // Tiles
    QLabel* LblDemanda;
    QLabel* LblCancelado;
    QLabel* LblCancPerc;
    QLabel* LblPendente;
    QLabel* LblPendPerc;
    QLabel* LblEmExpedicao;
    QLabel* LblEmExpPerc;
    QLabel* LblExpedido;
    QLabel* LblExpPerc;
    QLabel* LblSku;

    // Tabs, in TAba order
    QTabWidget* PgcMonitor;
    QTableView* dbgSaidas;
    QTableView* DbgVolumes;
    QTableView* DbgProdutos;
    QTableView* DbgCargas;
    QTableView* DbgClientes;
    TClientDataSet* CdsSaidas;
    TClientDataSet* CdsVolumes;
    TClientDataSet* CdsProdutos;
    TClientDataSet* CdsCargas;
    TClientDataSet* CdsClientes;
    TClientDataSet* CdsMonitor; // status totals
    // The spreadsheet button of each tab, in TAba order.
    QList<QToolButton*> BtnExportarAba;

    QTimer* Timer1;
    QString vMascPick; // picking address mask
    const TCliente* ObjCliente() const { return FObjCliente.get(); }

    void Pesquisar() override;
    void Exportar() override;
    // The timer's handler: a refresh whose error reaches the log alone.
    void Timer1Timer();
    // Leaving the client code: shows the client's name (raises for an unknown code).
    void EdtCdClienteExit();
    // The "..." button: the client lookup.
    void btnPesquisarClick();
    // Shows a tab as the user does (loading it).
    void SelecionarAba(int aba);
    // Exports a tab's grid (nothing when it is empty).
    void ExportarAba(int aba);
    // The tiles from the rows of CdsMonitor.
    void CalcularIndicadores();

    // Read mode closes the totals and offers only Pesquisar; edit mode adds Exportar and
    // Imprimir. Limpar keeps the route range.
    void Desabilitar() override;
    void Habilitar() override;
    void Limpar() override;
    void LiberarHistorico() override;

protected:
    void FormCreate() override;
    bool FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    using TConsultaMonitor = DataPacket (*)(int, int, int, const QString&, const QString&, int, int);

    DataPacket Consultar(TConsultaMonitor consulta) const;
    void AbrirMonitor(const DataPacket& dados);
    void FecharMonitor();
    void FiltroAlterado();
    void PesquisarAba(int aba);
    void PesquisarSaidas();
    void PesquisarVolumes();
    void PesquisarProdutos();
    void PesquisarCargas();
    void PesquisarClientes();
    // Loads a tab's dataset from its query, inside the wait window.
    void CarregarAba(int aba, const std::function<DataPacket()>& consulta);
    void MostrarAguardeSePedida();
    void FecharAguardeSePedida();
    DataPacket ComCamposCalculados(const DataPacket& produtos) const;
    QTableView* Grade(int aba) const;
    TClientDataSet* Tabela(int aba) const;

    QList<TClientDataSetModel*> FModelos; // in TAba order
    QList<int> FLargurasSaidas;           // the orders' column widths when a timed refresh began
    std::unique_ptr<TCliente> FObjCliente;
    bool FPesquisando = false;    // a refresh is running
    bool FAtualizacaoAutomatica = false; // the refresh running came from the timer
    bool FSelecionandoAba = false; // the program, not the user, is changing the tab
    bool FMontado = false;        // controls built: filter changes count from here
    bool FFechando = false;       // closing: leaving the client edit checks nothing
};
