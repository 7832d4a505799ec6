/*
 * Shows separation indicators for fractioned units: a left-hand list of sectors, each with a tick
 * box, beside an analytic grid and a synthetic grid of separation results per user. The searches
 * pass the codes of the ticked sectors; with none ticked the list's tooltip says every sector
 * counts. After each load, the goal and acceptable levels are read from the first result row to
 * colour the units per hour. Double-clicking an analytic row opens the analytic separation view
 * for that user and day, and printing sends only the analytic rows to a report.
 */
#include "dashboards/TFrmIndicadorSeparacao.h"

#include "dashboards/TFrmIndicadorAnaliticoSeparacao.h"
#include "dashboards/uGradeIndicador.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/export/uFuncoesGrade.h"
#include "model/receiving/TEnderecoSetor.h"
#include "model/shipping/TSaidaVolume.h"
#include "shell/TCatalogoImpressoes.h"
#include "shell/TCatalogoJanelas.h"
#include "shell/TGuardaComando.h"
#include "shell/TRegistroJanelas.h"
#include "shell/TfrmPadraoPrincipal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// The open instance, if any. The constructor sets it, and the destructor and FormClose clear it
// only while it still points to that same window.
TFrmIndicadorSeparacao* TFrmIndicadorSeparacao::FrmIndicadorSeparacao = nullptr;

namespace {
// Registers a factory for this window in the catalogue under the class name when the program's
// statics are initialised; the value itself is never read.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmIndicadorSeparacao"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmIndicadorSeparacao>(s); });

// The check box of a sector, drawn in code: 0 empty, 1 ticked.
QPixmap Marcacao(bool marcado)
{
    // A transparent 16x16 pixmap, so only the rounded box and the tick are drawn over the cell's
    // white background.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x60, 0x6b), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (marcado) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 4.5)}));
    }
    return pm;
}

// Draws the "Ativo" column of the sector list as pictures.
class TDelegadoSetor : public QStyledItemDelegate {
public:
    TDelegadoSetor(TFrmIndicadorSeparacao* janela, TClientDataSetModel* modelo)
        : QStyledItemDelegate(janela), FJanela(janela), FModelo(modelo)
    {
    }
    void paint(QPainter* canvas, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        TClientDataSet* setores = FJanela->CdsEnderecoSetor;
        // Columns other than Ativo, and rows with no sector name, are painted normally. For the
        // rest, the row's Ativo field and ImageList1 go to DesenharImagemCelula, so a picture
        // stands in for the number.
        if (FModelo->NomeCampo(indice.column()).compare(QLatin1String("Ativo"), Qt::CaseInsensitive) != 0
            || setores->CampoNaLinha(indice.row(), QStringLiteral("nmEnderecoSetor")).AsString().isEmpty()) {
            QStyledItemDelegate::paint(canvas, opcao, indice);
            return;
        }
        DesenharImagemCelula(setores->CampoNaLinha(indice.row(), QStringLiteral("Ativo")), opcao.rect.width(), *canvas,
                             QBrush(Qt::white), FJanela->ImageList1, opcao.rect);
    }

private:
    TFrmIndicadorSeparacao* FJanela;
    TClientDataSetModel* FModelo;
};
} // namespace

TFrmIndicadorSeparacao::TFrmIndicadorSeparacao(TSessao& sessao, QWidget* parent)
    : TfrmPadraoIndicadorSeparacao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmIndicadorSeparacao"));
    setWindowTitle(QStringLiteral("Indicador de Separação Fracionados"));
    Label2->setText(QStringLiteral("Unid/Hr"));
    // Set early so the class-wide pointer names this window for as long as it lives.
    FrmIndicadorSeparacao = this;
    // the user and his units per hour take the level the rows carry
    DefinirColoracao(QStringLiteral("UnidHr"),
                     {QStringLiteral("UnidHr"), QStringLiteral("CdUsuario"), QStringLiteral("NmUsuario")});

    // ---- sectors ----
    ImageList1 = {Marcacao(false), Marcacao(true)};
    CdsEnderecoSetor = new TClientDataSet(this);
    CdsEnderecoSetor->setObjectName(QStringLiteral("CdsEnderecoSetor"));
    auto* modeloSetor = new TClientDataSetModel(CdsEnderecoSetor, this);
    DbgListaSetor = new QTableView(this);
    DbgListaSetor->setObjectName(QStringLiteral("DbgListaSetor"));
    DbgListaSetor->setModel(modeloSetor);
    DbgListaSetor->setItemDelegate(new TDelegadoSetor(this, modeloSetor));
    // Cells are never edited in place; Ativo changes only through the click handler below.
    DbgListaSetor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgListaSetor->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgListaSetor->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgListaSetor->verticalHeader()->setDefaultSectionSize(22);
    DbgListaSetor->verticalHeader()->hide();
    DbgListaSetor->horizontalHeader()->setHighlightSections(false);
    DbgListaSetor->setFixedWidth(230);
    DbgListaSetor->setToolTip(QStringLiteral("Setores considerados (nenhum marcado: todos)"));
    // Inserted at position 0, so the sector list sits before the result grids in the body.
    Corpo()->insertWidget(0, DbgListaSetor);
    // A click on any cell is routed here, and DbgListaSetorCellClick ignores every column but
    // Ativo.
    connect(DbgListaSetor, &QTableView::clicked, this, [this](const QModelIndex& i) {
        TGuardaComando::Executar([this, i] { DbgListaSetorCellClick(i.row(), i.column()); });
    });

    // ---- results ----
    const TGrade a = CriarGrade(true, "DbgIndicadorSeparacao", "CdsIndicadorSeparacao",
                                TSaidaVolume::CamposIndicadorSeparacao(true),
                                {"CdUsuario", "NmUsuario", "Data", "QtVol", "VolHora", "QtSolicitada", "QtAtendida",
                                 "Inicio", "Termino", "HrTrab", "UnidHr"},
                                {"IndSepMet", "IndSepAce"});
    // The synthetic grid has no Data, Inicio or Termino columns, since it is not broken down by
    // day.
    const TGrade s = CriarGrade(false, "DbgIndSeparacaoSintetico", "CdsIndSeparacaoSintetico",
                                TSaidaVolume::CamposIndicadorSeparacao(false),
                                {"CdUsuario", "NmUsuario", "QtVol", "QtSolicitada", "QtAtendida", "HrTrab", "VolHora",
                                 "UnidHr"},
                                {"SecTrab", "IndSepMet", "IndSepAce"});
    DbgIndicadorSeparacao = a.Grade;
    CdsIndicadorSeparacao = a.Tabela;
    DbgIndSeparacaoSintetico = s.Grade;
    CdsIndSeparacaoSintetico = s.Tabela;
    // Only the analytic grid reacts to a double click, because only its rows carry the Data the
    // analytic view needs.
    connect(DbgIndicadorSeparacao, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        TGuardaComando::Executar([this, i] { DbgIndicadorSeparacaoDblClick(i.row()); });
    });
}

TFrmIndicadorSeparacao::~TFrmIndicadorSeparacao()
{
    if (FrmIndicadorSeparacao == this)
        FrmIndicadorSeparacao = nullptr;
}

void TFrmIndicadorSeparacao::FormCreate()
{
    TfrmPadraoIndicadorSeparacao::FormCreate();
    LblUsuario->clear();
    // every sector, none chosen
    const DataPacket setores = TEnderecoSetor::Pesquisar(QString(), QString(), QString());
    // Ativo is prepended as an integer column, so the sector fields move one place right.
    QList<TCampoDef> campos = {TCampoDef{QStringLiteral("Ativo"), TTipoCampo::ftInteger, 0, {}, {}, true}};
    campos += setores.Campos();
    // The builder is filled column by column. For example, with 3 sectors and 2 fields, column 0
    // gets 0, 0, 0 (nothing ticked), then columns 1 and 2 copy the sectors' columns 0 and 1.
    DataPacket::Construtor b(campos);
    b.Reservar(setores.RecordCount());
    for (int l = 0; l < setores.RecordCount(); ++l)
        b.Adicionar(0, 0);
    for (int c = 0; c < setores.FieldCount(); ++c)
        for (int l = 0; l < setores.RecordCount(); ++l)
            b.Adicionar(c + 1, setores.Valor(l, c));
    // the code and name as the sector search declares them
    CdsEnderecoSetor->DeclararCampos(CamposDaGrade(campos, {{QStringLiteral("Ativo"), QStringLiteral(".")},
                                                            {QStringLiteral("cdEnderecoSetor"), QStringLiteral("Cód")},
                                                            {QStringLiteral("nmEnderecoSetor"), QStringLiteral("Setor")}}));
    CdsEnderecoSetor->Data(b.Concluir());
    // Sorted by sector code. The click handler and MontarFiltroSetor both work by row position,
    // which this ordering defines.
    CdsEnderecoSetor->SetIndexFieldNames(QStringLiteral("CdEnderecoSetor"));
    DbgListaSetor->resizeColumnsToContents();
    DbgListaSetor->horizontalHeader()->setStretchLastSection(true);
    // Only search, print and export shortcuts are offered.
    DefinirAtalhos(TAtalhos(aPesquisar) | aImprimir | aExportar);
}

bool TFrmIndicadorSeparacao::FormClose()
{
    // When the base window refuses to close, the class-wide pointer is kept as well.
    if (!TfrmPadraoIndicadorSeparacao::FormClose())
        return false;
    if (FrmIndicadorSeparacao == this)
        FrmIndicadorSeparacao = nullptr;
    return true;
}

// ---- sectors ----

void TFrmIndicadorSeparacao::DbgListaSetorCellClick(int linha, int coluna)
{
    const auto* modelo = static_cast<const TClientDataSetModel*>(DbgListaSetor->model());
    // Clicks outside Ativo, or on a row outside the data, change nothing.
    if (modelo->NomeCampo(coluna).compare(QLatin1String("Ativo"), Qt::CaseInsensitive) != 0
        || linha < 0 || linha >= CdsEnderecoSetor->RecordCount())
        return;
    // RecNo counts from 1, so row 0 is record 1.
    CdsEnderecoSetor->SetRecNo(linha + 1);
    AlternarMarcacao(*CdsEnderecoSetor, QStringLiteral("Ativo"));
}

void TFrmIndicadorSeparacao::MontarFiltroSetor()
{
    // Rebuilt from scratch on each call. If the sector data is not active, the list stays empty,
    // which the tooltip describes as all sectors.
    FSetores.clear();
    if (CdsEnderecoSetor->Active())
        for (int l = 0; l < CdsEnderecoSetor->RecordCount(); ++l)
            if (CdsEnderecoSetor->CampoNaLinha(l, QStringLiteral("Ativo")).AsInteger() == 1)
                FSetores.append(CdsEnderecoSetor->CampoNaLinha(l, QStringLiteral("cdEnderecoSetor")).AsInteger());
    // For example, with sectors 3 and 7 ticked, FSetores is {3, 7} and the filter is built from
    // those two codes.
    vFiltroPesq = TSaidaVolume::FiltroSetores(FSetores);
}

// ---- search ----

DataPacket TFrmIndicadorSeparacao::Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal,
                                             int usuario)
{
    // Both queries take the same period, user and FSetores, so the sector filter applies to the
    // analytic and synthetic views alike.
    return analitico ? TSaidaVolume::IndicadorSeparacao(dataInicial, dataFinal, usuario, FSetores)
                     : TSaidaVolume::IndSeparacaoSintetico(dataInicial, dataFinal, usuario, FSetores);
}

void TFrmIndicadorSeparacao::AposCarregar(bool analitico)
{
    // Levels are cleared first, so an empty or unreadable result never keeps the colours of the
    // previous load.
    DefinirNiveis(analitico, std::nullopt, std::nullopt);
    const TClientDataSet* tabela = Grade(analitico).Tabela;
    if (tabela->IsEmpty()) {
        EdtMeta->clear();
        EdtAceitavel->clear();
        return;
    }
    // Only the first row is read, because every row carries the same goal and acceptable values.
    const QString meta = tabela->CampoNaLinha(0, QStringLiteral("IndSepMet")).AsString();
    const QString aceitavel = tabela->CampoNaLinha(0, QStringLiteral("IndSepAce")).AsString();
    EdtMeta->setText(meta);
    EdtAceitavel->setText(aceitavel);
    // every row carries the same two parameters: read once here, never while painting
    DefinirNiveis(analitico, LerNivel(meta), LerNivel(aceitavel));
    // When either level is missing after reading, colouring is skipped and a warning is logged
    // instead of a message being shown.
    if (!NivelMeta(analitico) || !NivelAceitavel(analitico))
        TPadrao::Registrar(NomeClasse(),
                           QStringLiteral("Meta \"%1\" ou Aceitável \"%2\" não é um número inteiro: "
                                          "a grade fica sem as cores de desempenho.")
                               .arg(meta, aceitavel),
                           llWarn);
}

// ---- print and the analytic view ----

void TFrmIndicadorSeparacao::Imprimir()
{
    // The base window's printing runs first. The check and the report below cover only the
    // analytic data.
    TfrmPadraoIndicadorSeparacao::Imprimir();
    // An inactive or empty analytic result is reported through LogErrorRaise before any report is
    // requested.
    if (!CdsIndicadorSeparacao->Active() || CdsIndicadorSeparacao->IsEmpty())
        LogErrorRaise(QStringLiteral("Operação inválida!\rNão existem registros para gerar relatório."));
    TCatalogoImpressoes::Imprimir(QStringLiteral("TFrmQrpIndicadorSeparacao"), Sessao(), this,
                                  CdsIndicadorSeparacao->Data());
}

void TFrmIndicadorSeparacao::DbgIndicadorSeparacaoDblClick(int linha)
{
    // Ignores double clicks when there is no data or the row is outside it.
    if (!CdsIndicadorSeparacao->Active() || linha < 0 || linha >= CdsIndicadorSeparacao->RecordCount())
        return;
    CdsIndicadorSeparacao->SetRecNo(linha + 1);
    // The chosen row's day serves as both start and end of the analytic query, together with its
    // user and the current sectors.
    const QString data = CdsIndicadorSeparacao->FieldByName(QStringLiteral("Data")).AsString();
    const int usuario = CdsIndicadorSeparacao->FieldByName(QStringLiteral("CdUsuario")).AsInteger();
    const QString nome = CdsIndicadorSeparacao->FieldByName(QStringLiteral("NmUsuario")).AsString();

    // A reference to the class-wide pointer, so a view that is already open is reused and a newly
    // created one is stored there.
    TFrmIndicadorAnaliticoSeparacao*& vista = TFrmIndicadorAnaliticoSeparacao::FrmIndicadorAnaliticoSeparacao;
    try {
        if (!vista)
            vista = TfrmPadrao::Criar<TFrmIndicadorAnaliticoSeparacao>(Sessao());
        vista->setWindowTitle(QStringLiteral("Indicador Analítico de Separação - ") + nome);
        vista->Carregar(TSaidaVolume::IndAnaliticoSep(data, data, usuario, FSetores));
        // a child window of the main window, like this one (closed with the others at a change
        // of user); on its own when there is no main window
        if (auto* principal = qobject_cast<TfrmPadraoPrincipal*>(window())) {
            // A plain copy is captured, because the lambda must not hold the reference to the
            // class-wide pointer.
            TFrmIndicadorAnaliticoSeparacao* aberta = vista;
            principal->Janelas().Abrir(
                QStringLiteral("TFrmIndicadorAnaliticoSeparacao"), [aberta] { return aberta; },
                [principal](QWidget* j) { principal->Exibir(j); });
        } else {
            vista->show();
            vista->raise();
        }
    } catch (const std::exception& e) {
        // On any failure the view is released and the pointer cleared, so the next double click
        // creates a fresh view; the message is then passed to LogErrorRaise.
        TRegistroJanelas::Liberar(vista);
        vista = nullptr;
        LogErrorRaise(TPadrao::MensagemDe(e));
    }
}
