/*
 * Holds the shared machinery of the picking indicators. The constructor builds the filter row and
 * a group whose stacked layout later holds one grid for each form. Descendants call CriarGrade for
 * each form, which makes that form's dataset and grid and stores them in FAnalitica or FSintetica.
 * Pesquisar reads the filters, gets rows from the descendant's Consultar and hands them to
 * Carregar, which adds UnidHr and VolHora through ComPorHora before the dataset takes them. Estilo
 * colours each painted cell from the loaded dataset and from what DefinirNiveis and
 * DefinirColoracao stored, and the event filter refreshes the user's name while the window is not
 * closing.
 */
#include "dashboards/TfrmPadraoIndicadorSeparacao.h"

#include "dashboards/uGradeIndicador.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/users/TUsuario.h"
#include "foundation/text/uFuncoes.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmUsuarioPesquisar.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

// Goal colours used by CorNivel, and also as the backgrounds of EdtMeta (green) and EdtAceitavel
// (yellow).
const QColor TfrmPadraoIndicadorSeparacao::clGreen(0, 128, 0);
const QColor TfrmPadraoIndicadorSeparacao::clYellow(255, 255, 0);
const QColor TfrmPadraoIndicadorSeparacao::clRed(255, 0, 0);

namespace {
// What a date edit's displayText gives when nothing was typed: the mask keeps the slashes and
// shows each blank as a space.
const QString DataVazia = QStringLiteral("  /  /    ");

// The calculated fields every loaded form gets.
const QList<TCampoDef>& CamposPorHora()
{
    // Built once on first call and returned by reference. Both CriarGrade and ComPorHora append it
    // last, so both field lists end with UnidHr then VolHora, the order ComPorHora relies on when
    // it fills columns n and n+1.
    static const QList<TCampoDef> campos = {
        TCampoDef{QStringLiteral("UnidHr"), TTipoCampo::ftInteger, 0, {}, {}, true},
        TCampoDef{QStringLiteral("VolHora"), TTipoCampo::ftInteger, 0, {}, {}, true},
    };
    return campos;
}

// The column titles of both indicators and both forms (a field not listed has none).
QString TituloColuna(const QString& campo)
{
    // The lookup lowercases the field, so "NmUsuario" and "nmusuario" share a title. A field not
    // listed gets the empty QString that value() returns.
    static const QHash<QString, QString> titulos = {
        {QStringLiteral("cdusuario"), QStringLiteral("Cd.Usuário")},
        {QStringLiteral("nmusuario"), QStringLiteral("Usuário")},
        {QStringLiteral("qtvol"), QStringLiteral("Volumes")},
        {QStringLiteral("totvolume"), QStringLiteral("Volumes")},
        {QStringLiteral("volhora"), QStringLiteral("Vol/Hora")},
        {QStringLiteral("qtsolicitada"), QStringLiteral("Un Atendida")},
        {QStringLiteral("qtatendida"), QStringLiteral("Un Separada")},
        {QStringLiteral("inicio"), QStringLiteral("Início")},
        {QStringLiteral("termino"), QStringLiteral("Término")},
        {QStringLiteral("hrtrab"), QStringLiteral("Hr.Trabalho")},
        {QStringLiteral("unidhr"), QStringLiteral("Unid/Hr")},
    };
    return titulos.value(campo.toLower());
}

// A read-only level edit whose stylesheet colours come from QColor::name(); for clGreen that is
// "#008000".
QLineEdit* EditNivel(QWidget* pai, const char* nome, const QColor& fundo, const QColor& texto)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(64);
    e->setAlignment(Qt::AlignRight);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; font-weight: bold; }")
                         .arg(fundo.name(), texto.name()));
    return e;
}
} // namespace

TfrmPadraoIndicadorSeparacao::TfrmPadraoIndicadorSeparacao(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    resize(1240, 600);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 4, 8, 8);
    raiz->setSpacing(6);

    // ---- filters ----
    auto* filtros = new QHBoxLayout;
    filtros->setSpacing(10);
    // Both date edits come from this one lambda. The space after the mask's semicolon is the blank
    // character, which makes an untouched edit read exactly as DataVazia.
    auto data = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999; "));
        e->setFixedWidth(100);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    EdtDtInicio = data("EdtDtInicio");
    EdtDtFinal = data("EdtDtFinal");
    auto* periodo = new QGroupBox(QStringLiteral("> Período <"), this);
    auto* lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(8, 4, 8, 4);
    lp->addWidget(EdtDtInicio);
    lp->addWidget(new QLabel(QStringLiteral("A"), periodo));
    lp->addWidget(EdtDtFinal);
    filtros->addWidget(periodo);

    auto* usuario = new QGridLayout;
    usuario->setHorizontalSpacing(4);
    usuario->setVerticalSpacing(2);
    auto* rotuloUsuario = new QLabel(QStringLiteral("Usuário"), this);
    EdtCdUsuario = new QLineEdit(this);
    EdtCdUsuario->setObjectName(QStringLiteral("EdtCdUsuario"));
    // At most nine digits, so toInt in Pesquisar and ExibirUsuario stays below int's limit
    // (999999999 < 2147483647). Empty text converts to 0.
    EdtCdUsuario->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    EdtCdUsuario->setFixedWidth(74);
    EdtCdUsuario->setAlignment(Qt::AlignRight);
    rotuloUsuario->setBuddy(EdtCdUsuario);
    BitBtn2 = new QPushButton(QStringLiteral("..."), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The button takes the edit's hinted height so both line up in row 1 of the grid layout.
    BitBtn2->setFixedSize(32, EdtCdUsuario->sizeHint().height());
    BitBtn2->setStyleSheet(QStringLiteral("QPushButton { padding: 0; font-weight: bold; }"));
    // Clicking the lookup does not move focus, so the code edit's focus-out refresh does not run
    // ahead of the lookup.
    BitBtn2->setFocusPolicy(Qt::NoFocus);
    BitBtn2->setAutoDefault(false);
    BitBtn2->setToolTip(QStringLiteral("Pesquisar Usuários"));
    LblUsuario = new QLabel(this);
    LblUsuario->setObjectName(QStringLiteral("LblUsuario"));
    LblUsuario->setStyleSheet(QStringLiteral("QLabel { color: #800000; font-weight: bold; }"));
    LblUsuario->setMinimumWidth(200);
    usuario->addWidget(rotuloUsuario, 0, 0, 1, 3);
    usuario->addWidget(EdtCdUsuario, 1, 0);
    usuario->addWidget(BitBtn2, 1, 1);
    usuario->addWidget(LblUsuario, 1, 2);
    filtros->addLayout(usuario);

    auto* niveis = new QHBoxLayout;
    niveis->setSpacing(4);
    EdtMeta = EditNivel(this, "EdtMeta", clGreen, QColor(Qt::white));
    EdtAceitavel = EditNivel(this, "EdtAceitavel", clYellow, QColor(Qt::black));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    niveis->addWidget(new QLabel(QStringLiteral("Meta"), this));
    niveis->addWidget(EdtMeta);
    niveis->addSpacing(6);
    niveis->addWidget(new QLabel(QStringLiteral("Aceitável"), this));
    niveis->addWidget(EdtAceitavel);
    niveis->addWidget(Label2);
    filtros->addLayout(niveis);
    filtros->addSpacing(10);

    // Checked at start, so the analytic grid is the one shown first.
    ChkAnalitico = new QCheckBox(QStringLiteral("Relatório Analítico"), this);
    ChkAnalitico->setObjectName(QStringLiteral("ChkAnalitico"));
    ChkAnalitico->setChecked(true);
    filtros->addWidget(ChkAnalitico);
    filtros->addStretch(1);
    raiz->addLayout(filtros);

    // ---- results ----
    FCorpo = new QHBoxLayout;
    FCorpo->setSpacing(8);
    // The caption keeps "Registros: 0" until Carregar writes the loaded count.
    GrpIndicadorSeparacao = new QGroupBox(QStringLiteral("> Registros: 0 <"), this);
    GrpIndicadorSeparacao->setObjectName(QStringLiteral("GrpIndicadorSeparacao"));
    // This stacked layout becomes the group's layout(). CriarGrade and ChkAnaliticoClick reach it
    // through a static_cast, which holds only while it stays the group's layout.
    auto* pilha = new QStackedLayout(GrpIndicadorSeparacao);
    pilha->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 gives the group the spare width; descendants add their own widgets beside it
    // through Corpo().
    FCorpo->addWidget(GrpIndicadorSeparacao, 1);
    raiz->addLayout(FCorpo, 1);

    // ---- events ----
    connect(ChkAnalitico, &QCheckBox::toggled, this, [this] { TGuardaComando::Executar([this] { ChkAnaliticoClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { TGuardaComando::Executar([this] { BitBtn2Click(); }); });
}

TfrmPadraoIndicadorSeparacao::~TfrmPadraoIndicadorSeparacao() = default;

// Visible columns come first, titled by TituloColuna, then the hidden ones without a title. The
// style lambda captures analitico, so each grid is painted from its own dataset and levels.
TfrmPadraoIndicadorSeparacao::TGrade
TfrmPadraoIndicadorSeparacao::CriarGrade(bool analitico, const char* nomeGrade, const char* nomeTabela,
                                         const QList<TCampoDef>& pDeclarados, const QStringList& pVisiveis,
                                         const QStringList& pOcultos)
{
    QList<TColunaGrade> colunas;
    for (const QString& c : pVisiveis)
        colunas.append({c, TituloColuna(c), true});
    for (const QString& c : pOcultos)
        colunas.append({c, QString(), false});
    // A reference into the member, so the caller's returned copy and the stored TGrade point to
    // the same objects.
    TGrade& g = analitico ? FAnalitica : FSintetica;
    g.Tabela = new TClientDataSet(this);
    g.Tabela->setObjectName(QString::fromLatin1(nomeTabela));
    g.Tabela->DeclararCampos(CamposDaGrade(pDeclarados + CamposPorHora(), colunas));
    g.Grade = CriarGradeColorida(GrpIndicadorSeparacao, QString::fromLatin1(nomeGrade), g.Tabela,
                                 [this, analitico](int linha, const QString& campo) { return Estilo(analitico, linha, campo); });
    g.Grade->setToolTip(QStringLiteral("Duplo Click sobre o usuário para Análise Analítica do Usuário"));
    g.Modelo = ModeloDaGrade(g.Grade);
    static_cast<QStackedLayout*>(GrpIndicadorSeparacao->layout())->addWidget(g.Grade);
    // A stacked layout shows the first widget added. Re-selecting here means that after each grid
    // arrives, the grid the box asks for is the one shown.
    ChkAnaliticoClick();
    return g;
}

void TfrmPadraoIndicadorSeparacao::ChkAnaliticoClick()
{
    // g.Grade is null while that form's grid has not been created yet; the shown widget then stays
    // as it is.
    const TGrade& g = Grade(ChkAnalitico->isChecked());
    if (g.Grade)
        static_cast<QStackedLayout*>(GrpIndicadorSeparacao->layout())->setCurrentWidget(g.Grade);
}

QString TfrmPadraoIndicadorSeparacao::DataInicial() const
{
    // Only an entirely blank edit becomes 01/01/1900. A partly typed date differs from DataVazia
    // and goes to the query as displayed, for example "12/  /    ".
    return EdtDtInicio->displayText() == DataVazia ? QStringLiteral("01/01/1900") : EdtDtInicio->displayText();
}

QString TfrmPadraoIndicadorSeparacao::DataFinal() const
{
    return EdtDtFinal->displayText() == DataVazia ? QStringLiteral("31/12/3000") : EdtDtFinal->displayText();
}

void TfrmPadraoIndicadorSeparacao::Pesquisar()
{
    // Runs in order: the base's search first, then the descendant's sector condition, then the
    // filters are read.
    TfrmPadrao::Pesquisar();
    MontarFiltroSetor();
    const QString inicial = DataInicial();
    const QString final = DataFinal();
    const bool analitico = ChkAnalitico->isChecked();
    ChkAnaliticoClick();
    Grade(analitico).Tabela->Close();
    // A blank user code converts to 0, which Consultar receives as every user.
    Carregar(analitico, Consultar(analitico, inicial, final, EdtCdUsuario->text().trimmed().toInt()));
}

void TfrmPadraoIndicadorSeparacao::Carregar(bool analitico, const DataPacket& dados)
{
    const TGrade& g = Grade(analitico);
    g.Tabela->Close();
    // The dataset receives a new packet with the two per-hour columns, not the query's packet
    // itself.
    g.Tabela->Data(ComPorHora(dados));
    GrpIndicadorSeparacao->setTitle(QStringLiteral("> Registros: %1 <").arg(g.Tabela->RecordCount()));
    AposCarregar(analitico);
    // Column widths are adjusted last, after AposCarregar has run, with NmUsuario passed to
    // AjustarColunasGrade.
    AjustarColunasGrade(g.Grade, QStringLiteral("NmUsuario"));
}

void TfrmPadraoIndicadorSeparacao::AposCarregar(bool) {}

// Finds QtAtendida, CampoVolumes() and HrTrab through IndiceCampoObrigatorio. With 3 fields and 2
// rows it copies 6 values column by column, then adds, row by row, UnidHr at column 3 and VolHora
// at column 4, each computed by CalcularPorHora against that row's HrTrab text.
DataPacket TfrmPadraoIndicadorSeparacao::ComPorHora(const DataPacket& dados) const
{
    const QList<TCampoDef> campos = dados.Campos() + CamposPorHora();
    const int atendida = dados.IndiceCampoObrigatorio(QStringLiteral("QtAtendida"));
    const int volumes = dados.IndiceCampoObrigatorio(CampoVolumes());
    const int horas = dados.IndiceCampoObrigatorio(QStringLiteral("HrTrab"));
    const int n = dados.FieldCount();
    DataPacket::Construtor b(campos);
    b.Reservar(dados.RecordCount());
    for (int c = 0; c < n; ++c)
        for (int l = 0; l < dados.RecordCount(); ++l)
            b.Adicionar(c, dados.Valor(l, c));
    for (int l = 0; l < dados.RecordCount(); ++l) {
        const QString duracao = dados.Texto(l, horas);
        b.Adicionar(n, CalcularPorHora(dados.Numero(l, atendida), duracao));
        b.Adicionar(n + 1, CalcularPorHora(dados.Numero(l, volumes), duracao));
    }
    return b.Concluir();
}

// Reads the field of the given row of that form's dataset as a 64-bit integer.
qint64 TfrmPadraoIndicadorSeparacao::Inteiro(bool analitico, int linha, const char* campo) const
{
    return Grade(analitico).Tabela->CampoNaLinha(linha, QString::fromLatin1(campo)).AsLargeInt();
}

void TfrmPadraoIndicadorSeparacao::Exportar()
{
    TfrmPadrao::Exportar();
    TClientDataSet* tabela = Grade(ChkAnalitico->isChecked()).Tabela;
    // Raising here stops the export when the shown form's dataset is closed or has no rows.
    if (!tabela->Active() || tabela->IsEmpty())
        LogErrorRaise(QStringLiteral("Operação inválida!\rNão existem registros para serem exportados."));
    ExportarExcel(*tabela);
    // After the export, the dataset is moved back to its first row.
    tabela->First();
}

// With meta 100 and aceitavel 80: 120 or 100 gives green, 90 gives yellow, 79 gives red. The goal
// is tested first, so a value at or above it is green whatever the acceptable level is.
QColor TfrmPadraoIndicadorSeparacao::CorNivel(qint64 valor, qint64 meta, qint64 aceitavel)
{
    if (valor >= meta)
        return clGreen;
    if (valor >= aceitavel)
        return clYellow;
    return clRed;
}

void TfrmPadraoIndicadorSeparacao::DefinirColoracao(const QString& pMedida, const QStringList& pColunas)
{
    FMedida = pMedida;
    FColoridas = pColunas;
}

void TfrmPadraoIndicadorSeparacao::DefinirNiveis(bool analitico, std::optional<qint64> pMeta,
                                                 std::optional<qint64> pAceitavel)
{
    // Index 0 is analytic and 1 is synthetic, the same order Estilo, NivelMeta and NivelAceitavel
    // read.
    FNiveis[analitico ? 0 : 1] = {pMeta, pAceitavel};
}

// The shortfall test comes first and returns, so a QtAtendida cell below QtSolicitada shows red
// text on white even in a coloured column. Otherwise the background comes from the row's FMedida
// value, for example with levels 100 and 80 a measure of 90 paints yellow.
TEstiloCelula TfrmPadraoIndicadorSeparacao::Estilo(bool analitico, int linha, const QString& campo) const
{
    TEstiloCelula e;
    e.Fundo = QColor(Qt::white);
    e.Frente = QColor(Qt::black);
    if (campo.compare(QLatin1String("QtAtendida"), Qt::CaseInsensitive) == 0
        && Inteiro(analitico, linha, "QtAtendida") < Inteiro(analitico, linha, "QtSolicitada")) {
        e.Frente = clRed;
        return e;
    }
    const TNiveis& niveis = FNiveis[analitico ? 0 : 1];
    // An empty FColoridas colours every column of the row.
    const bool colorida = FColoridas.isEmpty() || FColoridas.contains(campo, Qt::CaseInsensitive);
    if (colorida && niveis.Meta && niveis.Aceitavel)
        e.Fundo = CorNivel(Grade(analitico).Tabela->CampoNaLinha(linha, FMedida).AsLargeInt(), *niveis.Meta,
                           *niveis.Aceitavel);
    return e;
}

std::optional<qint64> TfrmPadraoIndicadorSeparacao::LerNivel(const QString& texto)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 150 " gives 150; "", "15,0" or "abc" give none.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// ---- user ----

void TfrmPadraoIndicadorSeparacao::ExibirUsuario()
{
    // Cleared first, so a code of 0, blank or negative leaves the label empty.
    LblUsuario->clear();
    const int codigo = EdtCdUsuario->text().trimmed().toInt();
    if (codigo <= 0)
        return;
    const std::unique_ptr<TUsuario> usuario = TUsuario::PegarUsuario(codigo);
    LblUsuario->setText(usuario->Nome());
}

void TfrmPadraoIndicadorSeparacao::BitBtn2Click()
{
    {
        // The inner block destroys the dialog before ExibirUsuario runs.
        auto frmUsuarioPesquisar = std::make_unique<TfrmUsuarioPesquisar>(Sessao().Usuarios(), this);
        if (frmUsuarioPesquisar->ExibirModal() == QDialog::Accepted)
            EdtCdUsuario->setText(frmUsuarioPesquisar->ValorAtual(QStringLiteral("cdUsuario")).toString());
    }
    ExibirUsuario();
}

bool TfrmPadraoIndicadorSeparacao::FormClose()
{
    if (!TfrmPadrao::FormClose())
        return false;
    // Set only after the base has agreed to close. From then on, focus leaving the edits no longer
    // runs ExibirUsuario.
    FFechando = true;
    return true;
}

// The window's filter sees the events of the whole application (key preview of the base).
bool TfrmPadraoIndicadorSeparacao::eventFilter(QObject* alvo, QEvent* evento)
{
    // The user code and both level edits share this handling, so leaving any of the three
    // refreshes the user's name.
    const bool edicaoUsuario = alvo == EdtCdUsuario || alvo == EdtMeta || alvo == EdtAceitavel;
    if (edicaoUsuario && evento->type() == QEvent::FocusOut) {
        // leaving the edit for another control of the window (not another window taking over)
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Focus lost to another window or to a popup does not count as leaving the edit.
        if (!FFechando && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            TGuardaComando::Executar([this] { ExibirUsuario(); });
    } else if (edicaoUsuario && evento->type() == QEvent::KeyPress) {
        // Any key typed in these edits clears the name, so it is never shown beside a code being
        // changed.
        LblUsuario->clear();
    }
    // The base filter always gets the event, so no event is consumed here.
    return TfrmPadrao::eventFilter(alvo, evento);
}
