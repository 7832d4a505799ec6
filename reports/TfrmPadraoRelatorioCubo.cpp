/*
 * Base form for cube reports: a date range, a pivot grid tab, and a chart tab that redraws from
 * the grid's layout whenever that layout changes. Pesquisar runs PesquisarRegistros, which is
 * empty here, under the wait window and shows the elapsed time. AtribuirCds gives the grid a
 * packet with the declared and computed fields applied, and FecharCds clears both the packet and
 * the grid. The chart tab stays hidden until ExibirGrafico is called. Exportar writes the grid as
 * an XLS workbook or the chart as a JPG, depending on which tab is current.
 */
#include "reports/TfrmPadraoRelatorioCubo.h"

#include "foundation/core/TCaixaMensagem.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TRelogio.h"
#include "reports/TExportadorPivoXls.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmPadraoRelatorioCubo::TfrmPadraoRelatorioCubo(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Relatório Padrão Cubo"));
    auto* v = new QVBoxLayout(this);
    // Also kept in layFiltros, so more filters can be added to the same grid; column 2 stretches,
    // which keeps the two date fields at the left.
    auto* periodo = layFiltros = new QGridLayout;
    lblDataInicial = new QLabel(QStringLiteral("Data Inicial"), this);
    lblDataFinal = new QLabel(QStringLiteral("Data Final"), this);
    auto edit = [this] {
        auto* e = new QLineEdit(this);
        // Two digits, slash, two digits, slash, four digits, with '_' as the blank character;
        // TextoData turns those blanks into spaces.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaxLength(10);
        e->setStyleSheet(QStringLiteral("font-family: Tahoma; font-size: 13px; color: black;"));
        e->setFixedWidth(100);
        return e;
    };
    edtDataInicial = edit();
    edtDataFinal = edit();
    periodo->addWidget(lblDataInicial, 0, 0);
    periodo->addWidget(lblDataFinal, 0, 1);
    periodo->addWidget(edtDataInicial, 1, 0);
    periodo->addWidget(edtDataFinal, 1, 1);
    periodo->setColumnStretch(2, 1);
    v->addLayout(periodo);

    pgcRelatorio = new QTabWidget(this);
    pgRelatorio = new QWidget;
    auto* r = new QVBoxLayout(pgRelatorio);
    r->setContentsMargins(0, 0, 0, 0);
    cboRelatorio = new TGradePivo(pgRelatorio);
    TOpcoesTotaisPivo& o = cboRelatorio->Opcoes();
    // Column subtotals and the grand total are off by default; TotaisDeColuna turns both on.
    o.TotaisColuna = false;
    o.TotalGeralColuna = false;
    r->addWidget(cboRelatorio);
    pgcRelatorio->addTab(pgRelatorio, QStringLiteral("Relatório"));

    pgGrafico = new QWidget;
    auto* g = new QVBoxLayout(pgGrafico);
    g->setContentsMargins(0, 0, 0, 0);
    auto* ferramentas = new QHBoxLayout;
    cboDiagrama = new QComboBox(pgGrafico);
    cboDiagrama->addItems({QStringLiteral("Colunas"), QStringLiteral("Linhas")});
    ferramentas->addWidget(new QLabel(QStringLiteral("Diagrama:"), pgGrafico));
    ferramentas->addWidget(cboDiagrama);
    ferramentas->addStretch(1);
    g->addLayout(ferramentas);
    chrRelatorio = new TGraficoPivo(pgGrafico);
    chrRelatorio->AdiarDesenho(true); // drawn when its tab shows
    g->addWidget(chrRelatorio, 1);
    pgcRelatorio->addTab(pgGrafico, QStringLiteral("Gráfico"));
    v->addWidget(pgcRelatorio, 1);

    lblTempo = new QLabel(QStringLiteral("Tempo: 00:00:00"), this);
    v->addWidget(lblTempo, 0, Qt::AlignLeft | Qt::AlignBottom);

    // Every grid layout change redraws the chart from the grid's layout, so the chart always shows
    // the grid's current fields.
    connect(cboRelatorio, &TGradePivo::LayoutAlterado, this, [this] { chrRelatorio->Atualizar(cboRelatorio->Layout()); });
    connect(cboDiagrama, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index 1 is "Linhas"; any other index draws columns.
        chrRelatorio->DefinirDiagrama(i == 1 ? TGraficoPivo::dgLinhas : TGraficoPivo::dgColunas);
    });
}

QString TfrmPadraoRelatorioCubo::TextoData(const QLineEdit* edit)
{
    // displayText shows the mask's blanks, so "12/__/____" becomes "12/  /    ".
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

void TfrmPadraoRelatorioCubo::FormCreate()
{
    TfrmPadrao::FormCreate();
    // The form starts with no data and an empty grid.
    FecharCds();
    const QDate hoje = TRelogio::Agora().date();
    // The start date is the first of the current month and the end date is today, both as
    // dd/MM/yyyy; the month is zero-padded, so month 3 gives "01/03/" followed by the year.
    edtDataInicial->setText(QStringLiteral("01/%1/%2").arg(hoje.month(), 2, 10, QLatin1Char('0')).arg(hoje.year(), 4, 10, QLatin1Char('0')));
    edtDataFinal->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The chart tab stays disabled and hidden until ExibirGrafico.
    pgcRelatorio->setTabEnabled(1, false);
    pgcRelatorio->setTabVisible(1, false);
    pgcRelatorio->setCurrentIndex(0);
    DefinirAtalhos(aPesquisar | aImprimir | aExportar);
}

void TfrmPadraoRelatorioCubo::ExibirGrafico()
{
    pgcRelatorio->setTabEnabled(1, true);
    pgcRelatorio->setTabVisible(1, true);
    // Showing the chart tab keeps the grid tab current; the chart is drawn only when its own tab
    // is shown.
    pgcRelatorio->setCurrentIndex(0);
}

// Does nothing here, so a search only resets the timer label.
void TfrmPadraoRelatorioCubo::PesquisarRegistros() {}

void TfrmPadraoRelatorioCubo::TotaisDeColuna()
{
    TOpcoesTotaisPivo& o = cboRelatorio->Opcoes();
    o.TotaisColuna = true;
    o.TotalGeralColuna = true;
}

QList<TCampoPivo> TfrmPadraoRelatorioCubo::CamposData(const QString& coluna)
{
    // The same date column grouped three ways: years across the columns, then months and days down
    // the rows at positions 0 and 1 of the row area.
    return {TCampoPivo::Grupo(QStringLiteral("Ano"), coluna, TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano).SemDados(),
            TCampoPivo::Grupo(QStringLiteral("Mês"), coluna, TAreaPivo::Linha, 0, TIntervaloGrupo::Mes).SemDados(),
            TCampoPivo::Grupo(QStringLiteral("Dia"), coluna, TAreaPivo::Linha, 1, TIntervaloGrupo::Dia).SemDados()};
}

double TfrmPadraoRelatorioCubo::ParametroNumerico(const QString& nome) const
{
    const QString texto = LerParametro(nome);
    bool ok = false;
    // Works on a trimmed copy because replace changes the string in place; a comma is read as the
    // decimal point, so " 12,5 " gives 12.5. Bad text goes to LogErrorRaise with the name and the
    // raw text.
    const double v = QString(texto).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        LogErrorRaise(QStringLiteral("O parâmetro %1 não contém um número válido: \"%2\".").arg(nome, texto));
    return v;
}

int TfrmPadraoRelatorioCubo::ParametroInteiro(const QString& nome) const
{
    const QString texto = LerParametro(nome);
    bool ok = false;
    // There is no comma or decimal handling, so "12,0" and "1.0" both fail.
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        LogErrorRaise(QStringLiteral("O parâmetro %1 não contém um número inteiro válido: \"%2\".").arg(nome, texto));
    return v;
}

QPixmap TfrmPadraoRelatorioCubo::ImagemGrafico()
{
    // The chart defers drawing until its tab shows, so pending drawing is forced first; otherwise
    // a chart that was never shown would be grabbed undrawn.
    chrRelatorio->DesenharPendente();
    return chrRelatorio->grab();
}

void TfrmPadraoRelatorioCubo::FecharCds()
{
    FCds.reset();
    cboRelatorio->Limpar();
}

void TfrmPadraoRelatorioCubo::AtribuirCds(const DataPacket& pacote)
{
    const QList<TCampoDef> campos = CamposRelatorio();
    // With no declared report fields the packet is used as it arrives; computed fields are applied
    // in either case.
    FCds = CamposCalculados(campos.isEmpty() ? pacote : pacote.ComCamposDeclarados(campos));
    cboRelatorio->DefinirDados(*FCds);
}

void TfrmPadraoRelatorioCubo::Pesquisar()
{
    TfrmPadrao::Pesquisar();
    const QDateTime inicio = TRelogio::Agora();
    ExecutarComAguarde([this] { PesquisarRegistros(); });
    // Clamped at 0 in case the clock moves back, then split into hh:mm:ss, so 3725 s reads
    // 01:02:05.
    const qint64 s = std::max<qint64>(inicio.secsTo(TRelogio::Agora()), 0);
    lblTempo->setText(QStringLiteral("Tempo: %1:%2:%3")
                          .arg(s / 3600, 2, 10, QLatin1Char('0'))
                          .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                          .arg(s % 60, 2, 10, QLatin1Char('0')));
}

void TfrmPadraoRelatorioCubo::Exportar()
{
    TfrmPadrao::Exportar();
    // An empty or missing packet is rejected before any file dialog opens.
    if (!FCds || FCds->IsEmpty())
        LogErrorRaise(QStringLiteral("Operação inválida!\rNão existem registros para serem exportados."));
    if (pgcRelatorio->currentWidget() == pgRelatorio) {
        TOpcoesDialogoArquivo o;
        o.Titulo = QStringLiteral("Exportar Relatório");
        o.Filtro = QStringLiteral("Planilhas Excel|*.xls");
        o.ExtensaoPadrao = QStringLiteral("xls");
        o.ConfirmarSobrescrita = false; // asked below, for the name really written
        const QString escolhido = TDialogoArquivo::Executar(o);
        if (escolhido.isEmpty())
            return;
        // The exporter may change the chosen name, so the overwrite question is asked for the name
        // it returns.
        const QString arquivo = TExportadorPivoXls::NomeArquivo(escolhido);
        if (QFile::exists(arquivo) &&
            !TCaixaMensagem::Pergunta(QStringLiteral("Confirmação"),
                                      QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(arquivo)))
            return;
        QStringList ressalvas;
        // ExportarXls returns notes on what the workbook could not hold as the grid shows it; they
        // are collected through the captured reference and shown after the wait window.
        ExecutarComAguarde([this, &arquivo, &ressalvas] { ressalvas = cboRelatorio->ExportarXls(arquivo); });
        // what the workbook could not hold as the grid shows it is said once, never silently
        if (!ressalvas.isEmpty())
            TCaixaMensagem::Aviso(QStringLiteral("Exportar Relatório"),
                                  QStringLiteral("O relatório foi exportado para %1, com ressalvas:\r").arg(arquivo) +
                                      ressalvas.join(QLatin1Char('\r')));
    } else if (pgcRelatorio->currentWidget() == pgGrafico) {
        TOpcoesDialogoArquivo o;
        o.Titulo = QStringLiteral("Exportar Gráfico");
        o.Filtro = QStringLiteral("Imagem JPG|*.jpg");
        o.ExtensaoPadrao = QStringLiteral("jpg");
        // This branch leaves the dialog's own overwrite confirmation at its default.
        const QString arquivo = TDialogoArquivo::Executar(o);
        if (arquivo.isEmpty())
            return;
        // The picture is taken before the wait window disables the window: taken after, the
        // chart page of a browser view came out without its charts.
        const QPixmap imagem = ImagemGrafico();
        ExecutarComAguarde([this, &imagem, &arquivo] {
            // Quality 90 on the 0–100 JPEG scale; a failed write is raised inside the wait window
            // with the file name.
            if (!imagem.save(arquivo, "JPG", 90))
                LogErrorRaise(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        });
    }
}
