/*
 * Builds the box status report: a status list, route and client code fields and the period make
 * the filter row, and the pivot grid counts boxes and sums their unit value by type and status,
 * with ten more columns in the filter area. Both code fields share one lookup handler and one
 * leave handler, which tell them apart by the field passed. Each search turns the blank period
 * into empty bounds and the list's text into a status code before replacing the rows.
 */
#include "reports/TfrmRelatorioCaixaStatus.h"

#include "model/shipping/TCaixa.h"
#include "model/shipping/TCaixaStatus.h"
#include "model/shipping/TCliente.h"
#include "model/shipping/TRota.h"
#include "reports/TCampoCodigo.h"
#include "reports/TGradePivo.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmClientePesquisar.h"
#include "shell/TfrmRotaPesquisar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>

TfrmRelatorioCaixaStatus::TfrmRelatorioCaixaStatus(TSessao& sessao, QWidget* parent) : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Status das Caixas de Separação"));
    cbbStatus = new QComboBox(this);
    cbbStatus->setObjectName(QStringLiteral("cbbStatus"));
    cbbStatus->setMinimumWidth(180);
    CampoRota = new TCampoCodigo(QStringLiteral("CbCdRota"), QStringLiteral("Pesquisar Rotas"), this);
    CampoCliente = new TCampoCodigo(QStringLiteral("CbCdCliente"), QStringLiteral("Pesquisar Clientes"), this);
    CbCdRota = CampoRota->Edit;
    LblRota = CampoRota->Rotulo;
    CbCdCliente = CampoCliente->Edit;
    LblCliente = CampoCliente->Rotulo;
    for (TCampoCodigo* campo : {CampoRota, CampoCliente}) {
        // Each field passes itself, so the handlers named after the route serve the client field
        // too.
        connect(campo, &TCampoCodigo::Pesquisar, this, [this, campo] { TGuardaComando::Executar([this, campo] { CbCdRotaButtonClick(campo); }); });
        connect(campo, &TCampoCodigo::Saiu, this, [this, campo] { TGuardaComando::Executar([this, campo] { CbCdRotaExit(campo); }); });
        // Any edit of the code blanks its name label, so a name never stays beside a code it was
        // not looked up for.
        connect(campo, &TCampoCodigo::Alterado, campo->Rotulo, &QLabel::clear);
    }
    // Status, route and client first, then the period.
    QGridLayout* g = layFiltros;
    // The period is re-added after the others: Status, Rota and Cliente in columns 0 to 2, column
    // 3 empty, the dates in 4 and 5, leaving coluna at 6.
    const QList<QWidget*> periodo = {lblDataInicial, lblDataFinal, edtDataInicial, edtDataFinal};
    for (QWidget* w : periodo)
        g->removeWidget(w);
    const std::pair<const char*, QWidget*> filtros[] = {{"Status", cbbStatus}, {"Rota", CampoRota}, {"Cliente", CampoCliente}};
    int coluna = 0;
    for (const auto& [rotulo, w] : filtros) {
        g->addWidget(new QLabel(QString::fromLatin1(rotulo), this), 0, coluna);
        g->addWidget(w, 1, coluna++);
    }
    ++coluna; // empty: where the menu variant's period is pushed to the right
    g->addWidget(lblDataInicial, 0, coluna);
    g->addWidget(edtDataInicial, 1, coluna++);
    g->addWidget(lblDataFinal, 0, coluna);
    g->addWidget(edtDataFinal, 1, coluna++);
    // Spare space goes to column 6, right of the end date, so by default the period sits beside
    // the client field.
    g->setColumnStretch(2, 0);
    g->setColumnStretch(coluna, 1);
    cboRelatorio->Tabela()->setFocusPolicy(Qt::NoFocus);

    const QString formato = QStringLiteral("###,###,###,###0");
    // A cell holds how many boxes of that type (column) and status (row) there are, and the sum of
    // their unit values.
    QList<TCampoPivo> c = {TCampoPivo::Grupo("Tipo", "nmCaixaTipo", TAreaPivo::Coluna, 0),
                           TCampoPivo::Grupo("Status", "nmCaixaStatus", TAreaPivo::Linha, 0),
                           TCampoPivo::Dado("Qtd.", "cdCaixa", 0, TResumoPivo::Contagem, formato),
                           TCampoPivo::Dado("Valor", "vlUnitario", 1, TResumoPivo::Soma, QStringLiteral("###,###,##0.00"))};
    const char* const filtrosPivo[][2] = {{"Cód. Caixa", "cdCaixa"},   {"Mot. Retirada", "nmCaixaMotivoRetirada"},
                                          {"Cód. Saída", "cdSaida"},   {"Dt. Saída", "dtSaida"},
                                          {"Nº Volume", "nrVolume"},   {"Cód. Rota", "cdRota"},
                                          {"Rota", "nmRota"},          {"Cód. Cliente", "cdCliente"},
                                          {"Cliente", "nmCliente"},    {"Sts. Volume", "nmVolumeStatus"}};
    for (int i = 0; i < 10; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtrosPivo[i][0]), QString::fromLatin1(filtrosPivo[i][1]), TAreaPivo::Filtro, i);
    cboRelatorio->DefinirCampos(c);
}

// Shifts the stretch from column 6 to the empty column 3, so the spare space opens before the
// period and pushes it to the right end.
void TfrmRelatorioCaixaStatus::PeriodoADireita()
{
    layFiltros->setColumnStretch(3, 1);
    layFiltros->setColumnStretch(6, 0);
}

void TfrmRelatorioCaixaStatus::FormCreate()
{
    TfrmPadraoRelatorioCubo::FormCreate();
    CarregarStatus();
    LblRota->clear();
    LblCliente->clear();
    edtDataInicial->clear();
    edtDataFinal->clear();
}

void TfrmRelatorioCaixaStatus::CarregarStatus()
{
    cdsStatus = DataPacket();
    cbbStatus->clear();
    cbbStatus->addItem(QStringLiteral("Todos"));
    cdsStatus = TCaixaStatus::ListarStatus();
    const int nome = cdsStatus.IndiceCampoObrigatorio(QStringLiteral("nmCaixaStatus"));
    for (int l = 0; l < cdsStatus.RecordCount(); ++l)
        cbbStatus->addItem(cdsStatus.Texto(l, nome));
    cbbStatus->setCurrentIndex(0);
}

int TfrmRelatorioCaixaStatus::StatusSelecionado() const
{
    const int nome = cdsStatus.IndiceCampo(QStringLiteral("nmCaixaStatus"));
    const int codigo = cdsStatus.IndiceCampo(QStringLiteral("cdCaixaStatus"));
    if (nome < 0 || codigo < 0)
        return 0;
    for (int l = 0; l < cdsStatus.RecordCount(); ++l)
        if (cdsStatus.Texto(l, nome) == cbbStatus->currentText())
            return static_cast<int>(cdsStatus.Inteiro(l, codigo));
    return 0;
}

void TfrmRelatorioCaixaStatus::CbCdRotaButtonClick(TCampoCodigo* campo)
{
    std::unique_ptr<TfrmPadraoPesquisar> dialogo;
    QString chave;
    if (campo == CampoRota) {
        dialogo = std::make_unique<TfrmRotaPesquisar>(this);
        chave = QStringLiteral("cdRota");
    } else {
        dialogo = std::make_unique<TfrmClientePesquisar>(this);
        chave = QStringLiteral("cdCliente");
    }
    // Cancelling leaves the edit and its label untouched.
    if (dialogo->ExibirModal() != QDialog::Accepted)
        return;
    campo->Edit->setText(dialogo->ValorAtual(chave).toString());
    dialogo.reset();
    CbCdRotaExit(campo);
}

void TfrmRelatorioCaixaStatus::CbCdRotaExit(TCampoCodigo* campo)
{
    // An empty edit keeps its label; the Alterado connection already blanked it when the text was
    // erased.
    if (campo->Edit->text().isEmpty())
        return;
    // Cleared first, so a lookup that throws leaves the label blank rather than showing the
    // previous name.
    campo->Rotulo->clear();
    const QString nome = campo == CampoRota ? TRota::PegarRota(campo->Codigo())->Nome()
                                            : TCliente::PegarCliente(campo->Codigo())->Nome();
    campo->Rotulo->setText(nome);
}

QString TfrmRelatorioCaixaStatus::Limite(const QLineEdit* edit)
{
    const QString texto = TextoData(edit);
    // The blank mask of an untouched edit becomes an empty string; a partly typed date goes as
    // typed.
    return texto == QLatin1String("  /  /    ") ? QString() : texto;
}

QList<TCampoDef> TfrmRelatorioCaixaStatus::CamposRelatorio() const
{
    TCampoDef data{QStringLiteral("dtSaida"), TTipoCampo::ftDateTime};
    data.Formato = QStringLiteral("dd/mm/yy");
    return {{"cdCaixa", TTipoCampo::ftLargeint},
            {"nmCaixaTipo", TTipoCampo::ftString, 255},
            {"nmCaixaStatus", TTipoCampo::ftString, 255},
            {"nmCaixaMotivoRetirada", TTipoCampo::ftString, 255},
            {"vlUnitario", TTipoCampo::ftBCD},
            {"cdSaida", TTipoCampo::ftLargeint},
            data,
            {"nrVolume", TTipoCampo::ftInteger},
            {"cdRota", TTipoCampo::ftInteger},
            {"nmRota", TTipoCampo::ftString, 255},
            {"cdCliente", TTipoCampo::ftInteger},
            {"nmCliente", TTipoCampo::ftString, 255},
            {"nmVolumeStatus", TTipoCampo::ftString, 255}};
}

void TfrmRelatorioCaixaStatus::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    const QString inicio = Limite(edtDataInicial), fim = Limite(edtDataFinal);
    const int status = StatusSelecionado();
    FecharCds();
    AtribuirCds(TCaixa::RelatorioStatus(inicio, fim, status, CampoCliente->Codigo(), CampoRota->Codigo()));
}
