/*
 * Re-checking report of outbound volumes. The constructor adds user and sector filters, a third
 * tab holding a web view, and the pivot fields; each search sends the period, the user filter and
 * the sector to TSaida. The rows feed three consumers: the pivot, whose percentage fields come
 * from Percentagem; the print form built by Imprimir; and GerarGraficos, which totals the rows
 * into six small datasets and renders the analysis page. That page is built when its tab becomes
 * current, and again after any search made while the tab is open.
 */
#include "reports/TfrmRelatorioSaidaReconferencia.h"

#include "foundation/text/TFormatoExibicao.h"
#include "foundation/users/TUsuario.h"
#include "model/receiving/TEnderecoSetor.h"
#include "model/shipping/TSaida.h"
#include "reports/TFrmQrpSaidaReconferencia.h"
#include "reports/TCampoCodigo.h"
#include "reports/TGradePivo.h"
#include "shell/TGuardaComando.h"
#include "shell/TSessao.h"
#include "shell/TfrmUsuarioPesquisar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace {

// Integer mask for the summed fields; the two colour strings are RGB triples for the charts, grey
// for the whole and blue for the part.
const QString FORMATO = QStringLiteral("###,###,###,###0");
const QString CINZA = QStringLiteral("227,233,235");
const QString AZUL = QStringLiteral("30,182,203");

// Data field whose cell value is the percentage of the summed parte over the summed base in that
// cell, with both columns listed in ColunasResumo. With limitado, a cell where the part reaches or
// passes a positive base shows 100, so parte 12 and base 10 give 100 rather than 120. A base of 0
// gives 0 either way.
TCampoPivo Percentagem(const char* rotulo, const char* parte, const char* base, int indice, bool limitado)
{
    TCampoPivo c = TCampoPivo::Dado(QString::fromUtf8(rotulo), QString::fromLatin1(parte), indice,
                                    TResumoPivo::Personalizado, QStringLiteral("0.00%"));
    const QString p = QString::fromLatin1(parte), b = QString::fromLatin1(base);
    c.ColunasResumo = {p, b};
    c.ResumoPersonalizado = [p, b, limitado](const TValoresCelula& v) {
        const double r = TfrmRelatorioSaidaReconferencia::Percentual(v.Soma(p), v.Soma(b));
        return limitado && v.Soma(b) > 0 && v.Soma(p) >= v.Soma(b) ? 100.0 : r;
    };
    return c;
}

// A chart dataset of the analysis page: (label, value, colour) per row.
DataPacket Conjunto(const QList<std::tuple<QString, qint64, QString>>& linhas)
{
    // Rows are added in the order given, so the first tuple becomes the first slice or bar.
    DataPacket::Construtor b({{QStringLiteral("Label"), TTipoCampo::ftString, 30},
                              {QStringLiteral("Value"), TTipoCampo::ftInteger},
                              {QStringLiteral("RGB"), TTipoCampo::ftString, 30}});
    for (const auto& [rotulo, valor, cor] : linhas)
        b.AdicionarLinha({rotulo, valor, cor});
    return b.Concluir();
}

// Chart-label percentage with two decimals: parte 3 of base 12 gives 25.00, and base 0 gives 0.00.
QString P(qint64 parte, qint64 base)
{
    return TFormatoExibicao::FormatFloat(QStringLiteral("##0.00"),
                                         TfrmRelatorioSaidaReconferencia::Percentual(static_cast<double>(parte),
                                                                                     static_cast<double>(base)));
}

TSerieGrafico Serie(const QString& legenda, const DataPacket& dados)
{
    TSerieGrafico s;
    s.textLabel = legenda;
    s.DataSet = dados;
    return s;
}

} // namespace

TfrmRelatorioSaidaReconferencia::TfrmRelatorioSaidaReconferencia(TSessao& sessao, QWidget* parent)
    : TfrmPadraoRelatorioCubo(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório de Reconferência das Saídas"));
    // The user and sector filters beside the period.
    QGridLayout* periodo = layFiltros;
    CampoUsuario = new TCampoCodigo(QStringLiteral("EdtCdUsuario"), QStringLiteral("Pesquisar Usuários"), this);
    EdtCdUsuario = CampoUsuario->Edit;
    LblUsuario = CampoUsuario->Rotulo;
    // Both handlers, like the chart build below, run inside TGuardaComando::Executar.
    connect(CampoUsuario, &TCampoCodigo::Pesquisar, this, [this] { TGuardaComando::Executar([this] { EdtCdUsuarioButtonClick(); }); });
    connect(CampoUsuario, &TCampoCodigo::Saiu, this, [this] { TGuardaComando::Executar([this] { EdtCdUsuarioExit(); }); });
    CbEndSetor = new QComboBox(this);
    CbEndSetor->setObjectName(QStringLiteral("CbEndSetor"));
    CbEndSetor->setMinimumWidth(220);
    periodo->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 2);
    periodo->addWidget(CampoUsuario, 1, 2);
    periodo->addWidget(new QLabel(QStringLiteral("Setor"), this), 0, 3);
    periodo->addWidget(CbEndSetor, 1, 3);
    periodo->setColumnStretch(2, 0);
    periodo->setColumnStretch(4, 1);

    // Created without a parent; addTab makes the tab widget its parent.
    TbsAnaliseGraph = new QWidget;
    TbsAnaliseGraph->setObjectName(QStringLiteral("TbsAnaliseGraph"));
    auto* a = new QVBoxLayout(TbsAnaliseGraph);
    a->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = TWebCharts::NovoNavegador(TbsAnaliseGraph);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
    a->addWidget(WebBrowser1);
    pgcRelatorio->addTab(TbsAnaliseGraph, QStringLiteral("Análise Gráfica da Reconferência"));
    // The page is built only when this tab becomes current. A search made while the tab is already
    // current rebuilds it in PesquisarRegistros, because no tab change follows.
    connect(pgcRelatorio, &QTabWidget::currentChanged, this, [this](int) {
        if (pgcRelatorio->currentWidget() == TbsAnaliseGraph)
            TGuardaComando::Executar([this] { GerarGraficos(); });
    });

    // The date groups of dtSaida come first, then eight filters whose index is their position in
    // filtros.
    QList<TCampoPivo> c = CamposData(QStringLiteral("dtSaida"));
    const char* const filtros[][2] = {{"Cód. Saída", "cdSaida"},     {"Nº Documento", "nrDocumento"},
                                      {"Tipo de Saída", "nmSaidaTipo"}, {"Cód. Cliente", "cdCliente"},
                                      {"Cliente", "nmCliente"},      {"Cód. Rota", "cdRota"},
                                      {"Rota", "nmRota"},            {"Cód. Volume", "cdVolume"}};
    for (int i = 0; i < 8; ++i)
        c << TCampoPivo::Grupo(QString::fromUtf8(filtros[i][0]), QString::fromLatin1(filtros[i][1]), TAreaPivo::Filtro, i);
    auto soma = [](const char* rotulo, const char* coluna, int indice) {
        return TCampoPivo::Dado(QString::fromUtf8(rotulo), QString::fromLatin1(coluna), indice, TResumoPivo::Soma, FORMATO);
    };
    // Data indices 0 to 12 set the column order, with each count followed by its percentage.
    // Re-checked counts are taken over checked ones and errors over re-checked ones; only the item
    // error percentage is capped at 100.
    c << soma("Vol. Conf.", "qtVolumesConferidos", 0) << soma("Vol. Reconf.", "qtVolumesReconferidos", 1)
      << Percentagem("% Vol. Reconf.", "qtVolumesReconferidos", "qtVolumesConferidos", 2, false)
      << soma("Vol. Erros", "qtVolumesErros", 3)
      << Percentagem("% Vol. Erros", "qtVolumesErros", "qtVolumesReconferidos", 4, false)
      << soma("Itens Conf.", "qtItensConferidos", 5) << soma("Itens Reconf.", "qtItensReconferidos", 6)
      << Percentagem("% Itens Reconf.", "qtItensReconferidos", "qtItensConferidos", 7, false)
      << soma("Itens Erros", "qtItensErros", 8)
      << Percentagem("% Itens Erros", "qtItensErros", "qtItensReconferidos", 9, true)
      << soma("Unid. Conf.", "qtUnidadesConferidas", 10) << soma("Unid. Reconf.", "qtUnidadesReconferidas", 11)
      << Percentagem("% Unid. Reconf.", "qtUnidadesReconferidas", "qtUnidadesConferidas", 12, false);
    cboRelatorio->DefinirCampos(c);
}

double TfrmRelatorioSaidaReconferencia::Percentual(double parte, double base)
{
    // Percentual(5, 20) gives 25; the result is not capped, so Percentual(30, 20) gives 150.
    return base > 0 ? parte * 100.0 / base : 0.0;
}

void TfrmRelatorioSaidaReconferencia::FormCreate()
{
    TfrmPadraoRelatorioCubo::FormCreate();
    // The start date takes the end date's text, so the first search covers the single day shown in
    // the end date.
    edtDataInicial->setText(edtDataFinal->text());
    EdtCdUsuario->clear();
    LblUsuario->clear();
    CarregarSetores();
}

void TfrmRelatorioSaidaReconferencia::CarregarSetores()
{
    CbEndSetor->clear();
    // Index 0 is the all-sectors item, which SetorSelecionado reads as 0.
    CbEndSetor->addItem(QStringLiteral("<< TODOS >>"));
    CdsSetor = TEnderecoSetor::ListarEnderecoSetor();
    const int cd = CdsSetor.IndiceCampoObrigatorio(QStringLiteral("CdEnderecoSetor"));
    const int nm = CdsSetor.IndiceCampoObrigatorio(QStringLiteral("NmEnderecoSetor"));
    for (int l = 0; l < CdsSetor.RecordCount(); ++l)
        CbEndSetor->addItem(CdsSetor.Texto(l, cd) + QLatin1Char(' ') + CdsSetor.Texto(l, nm));
    CbEndSetor->setCurrentIndex(0);
}

int TfrmRelatorioSaidaReconferencia::CodigoUsuario() const
{
    // A negative code is clamped to 0, which stands for no user.
    return std::max(CampoUsuario->Codigo(), 0);
}

QString TfrmRelatorioSaidaReconferencia::FiltroUsuario() const
{
    const int codigo = CodigoUsuario();
    return codigo > 0 ? QString::number(codigo) : QStringLiteral("%");
}

int TfrmRelatorioSaidaReconferencia::SetorSelecionado() const
{
    // Covers both the all-sectors item and an empty combo, whose index is -1.
    if (CbEndSetor->currentIndex() <= 0)
        return 0;
    const QString texto = CbEndSetor->currentText();
    const qsizetype branco = texto.indexOf(QLatin1Char(' '));
    if (branco < 0)
        return 0;
    bool ok = false;
    // An item "12 Picking" gives 12; a code part that does not parse gives 0.
    const int setor = texto.left(branco).toInt(&ok);
    return ok ? setor : 0;
}

void TfrmRelatorioSaidaReconferencia::EdtCdUsuarioButtonClick()
{
    auto dialogo = std::make_unique<TfrmUsuarioPesquisar>(Sessao().Usuarios(), this);
    if (dialogo->ExibirModal() == QDialog::Accepted)
        EdtCdUsuario->setText(dialogo->ValorAtual(QStringLiteral("cdUsuario")).toString());
    // The dialog is destroyed before the label is refreshed. The refresh runs whether or not a
    // user was picked, so the label always follows the edit.
    dialogo.reset();
    EdtCdUsuarioExit();
}

void TfrmRelatorioSaidaReconferencia::EdtCdUsuarioExit()
{
    // Cleared first so that a code of 0 leaves no stale name behind.
    LblUsuario->clear();
    const int codigo = CodigoUsuario();
    if (codigo > 0)
        LblUsuario->setText(TUsuario::PegarUsuario(codigo)->Nome());
}

QList<TCampoDef> TfrmRelatorioSaidaReconferencia::CamposRelatorio() const
{
    return TFrmQrpSaidaReconferencia::Campos();
}

void TfrmRelatorioSaidaReconferencia::PesquisarRegistros()
{
    TfrmPadraoRelatorioCubo::PesquisarRegistros();
    // The sector is read before the old rows are closed, then passed on with the period texts and
    // the user filter.
    const int setor = SetorSelecionado();
    FecharCds();
    AtribuirCds(TSaida::RelatorioReconferencia(TextoData(edtDataInicial), TextoData(edtDataFinal), FiltroUsuario(), setor));
    // Keeps an open analysis tab in step with the new rows.
    if (pgcRelatorio->currentWidget() == TbsAnaliseGraph)
        GerarGraficos();
}

void TfrmRelatorioSaidaReconferencia::Imprimir()
{
    TfrmPadraoRelatorioCubo::Imprimir();
    // With no result set or no rows, LogErrorRaise is called before any print form is made.
    if (!cdsRelatorio() || cdsRelatorio()->IsEmpty())
        LogErrorRaise(QStringLiteral("Operação inválida!\rNão existem dados para gerar relatório."));
    // The print form receives the report's rows through Data and is destroyed when this method
    // returns.
    std::unique_ptr<TFrmQrpSaidaReconferencia> form(TfrmPadrao::Criar<TFrmQrpSaidaReconferencia>(Sessao(), this));
    form->CdsRelBase->Close();
    form->CdsRelBase->Data(*cdsRelatorio());
    form->Button1Click();
}

void TfrmRelatorioSaidaReconferencia::GerarGraficos()
{
    if (!cdsRelatorio() || cdsRelatorio()->IsEmpty())
        return;
    const DataPacket& d = *cdsRelatorio();
    auto coluna = [&](const char* nome) { return d.IndiceCampoObrigatorio(QString::fromLatin1(nome)); };
    const int volConf = coluna("qtVolumesConferidos"), volReconf = coluna("qtVolumesReconferidos");
    const int somadas[] = {coluna("qtItensConferidos"),    coluna("qtItensReconferidos"), coluna("qtUnidadesConferidas"),
                           coluna("qtUnidadesReconferidas"), coluna("qtVolumesErros"),     coluna("qtItensErros")};
    qint64 conferidos = 0, reconferidos = 0, soma[6] = {};
    for (int l = 0; l < d.RecordCount(); ++l) {
        // Volumes are counted as rows whose flag equals 1, not summed, so flags 1, 1 and 0 give 2
        // checked volumes. The other six columns, in the order of somadas, are summed into soma.
        conferidos += d.Inteiro(l, volConf) == 1 ? 1 : 0;
        reconferidos += d.Inteiro(l, volReconf) == 1 ? 1 : 0;
        for (int i = 0; i < 6; ++i)
            soma[i] += d.Inteiro(l, somadas[i]);
    }
    const auto [itensConf, itensReconf, unidConf, unidReconf, volErros, itensErros] =
        std::tuple(soma[0], soma[1], soma[2], soma[3], soma[4], soma[5]);
    // Demand is read from the first row alone; the early return above ensures that this row
    // exists.
    const qint64 demanda = d.Inteiro(0, coluna("Demanda"));

    // Each doughnut dataset pairs the whole in grey with the part in blue, and the part's label
    // carries its share: 3 re-checked of 12 checked reads "ReConferidos 25.00%".
    CdsVolConferido = Conjunto({{QStringLiteral("Conferidos"), conferidos, CINZA},
                                {QStringLiteral("ReConferidos ") + P(reconferidos, conferidos) + QLatin1Char('%'), reconferidos, AZUL}});
    CdsItensConferido = Conjunto({{QStringLiteral("Conferidos"), itensConf, CINZA},
                                  {QStringLiteral("ReConferidos ") + P(itensReconf, itensConf) + QLatin1Char('%'), itensReconf, AZUL}});
    CdsUnidConferido = Conjunto({{QStringLiteral("Conferida"), unidConf, CINZA},
                                 {QStringLiteral("ReConferida ") + P(unidReconf, unidConf) + QLatin1Char('%'), unidReconf, AZUL}});
    // The line chart's three points are demand, checked volumes and re-checked volumes.
    CdsVolumesLines = Conjunto({{QStringLiteral("Demanda"), demanda, CINZA},
                                {QStringLiteral("Conferido"), conferidos, AZUL},
                                {QStringLiteral("ReConferido"), reconferidos, AZUL}});
    // The error datasets take the re-checked count as the whole, so each error share is over the
    // re-checked volumes or items.
    CdsVolErros = Conjunto({{QStringLiteral("Reconferidos"), reconferidos, CINZA},
                            {QStringLiteral("Erros ") + P(volErros, reconferidos) + QLatin1Char('%'), volErros, AZUL}});
    CdsItensErros = Conjunto({{QStringLiteral("Reconferidos"), itensReconf, CINZA},
                              {QStringLiteral("Erros ") + P(itensErros, itensReconf) + QLatin1Char('%'), itensErros, AZUL}});

    const QString itens =
        WebCharts1.ContinuosProject().Charts({TTypeChart::bar, QString(), 4, 0, {Serie(QStringLiteral("Itens"), CdsItensErros)}}).HTML();
    const QString erros = WebCharts1.ContinuosProject()
                              .Charts({TTypeChart::bar, QStringLiteral("Análise de Erros"), 4, 0,
                                       {Serie(QStringLiteral("Volumes"), CdsVolErros)}})
                              .HTML();
    TSerieGrafico linha = Serie(QStringLiteral("Volumes"), CdsVolumesLines);
    // The line series is drawn without fill, in a colour set on the series itself.
    linha.Fill = false;
    linha.BackgroundColor = QStringLiteral("23,25,124");
    const QString volumes =
        WebCharts1.ContinuosProject().Charts({TTypeChart::line, QStringLiteral("Análise dos Volumes"), 12, 55, {linha}}).HTML();
    auto rosca = [this](const QString& nome, const DataPacket& dados) {
        return WebCharts1.ContinuosProject()
            .Charts({TTypeChart::doughnut, nome, 4, 0, {Serie(QStringLiteral("Filial 1"), dados)}})
            .HTML();
    };
    const QString unidades = rosca(QStringLiteral("Unidades Conferida"), CdsUnidConferido);
    const QString itensConferido = rosca(QStringLiteral("Itens Conferido"), CdsItensConferido);
    const QString volumesConferido = rosca(QStringLiteral("Volumes conferido"), CdsVolConferido);

    // Page layout: a title, then the three doughnuts in one row, the volume line in the next, and
    // the two error bar charts last; the result goes to WebBrowser1.
    WebCharts1.NewProject()
        .Title(TTitulo::H4, QStringLiteral("Análise Reconferência de Volumes"))
        .Jumpline()
        .Rows({volumesConferido, itensConferido, unidades})
        .Jumpline()
        .Rows({volumes})
        .Jumpline()
        .Rows({erros, itens})
        .WebBrowser(WebBrowser1)
        .Generated();
}
