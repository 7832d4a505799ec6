/*
 * Builds the report dialog: a hidden title strip whose logo closes the form, plus print and close
 * buttons. FormCreate, which needs the descendant's caption and template, then wires frxReport1 to
 * the export filters, the mail export, the variables and the logo. It also sets two callbacks:
 * Dados pulls the virtual DadosRelatorio, and CamposAusentes routes to RegistrarAusentes.
 * FAusentesRegistrados, kept for the form's lifetime, stops any missing field from being logged
 * twice.
 */
#include "reports/TFrmRelBase.h"

#include "foundation/config/TAmbiente.h"
#include "foundation/core/TPrograma.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/config/TIniFile.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/text/uFuncoes.h"
#include "shell/TIcones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Image1: the title strip's picture; a click closes the form.
class TImagemClicavel : public QLabel {
public:
    std::function<void()> AoClicar;
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Only a left-button release triggers the action, and only when AoClicar is set.
        if (e->button() == Qt::LeftButton && AoClicar)
            AoClicar();
    }
};
} // namespace

TFrmRelBase::TFrmRelBase(TSessao& sessao, QWidget* parent) : TfrmPadrao(sessao, parent)
{
    setWindowTitle(QStringLiteral("Título do Relatório"));
    resize(420, 160);
    CdsRelBase = new TClientDataSet(this);
    auto* raiz = new QVBoxLayout(this);
    PnHeader = new QWidget(this);
    auto* cab = new QHBoxLayout(PnHeader);
    LblForm = new QLabel(QStringLiteral("Título do Relatório"), PnHeader);
    QFont f = LblForm->font();
    f.setBold(true);
    f.setPointSize(12);
    LblForm->setFont(f);
    auto* imagem = new TImagemClicavel(PnHeader);
    imagem->setPixmap(TIcones::Logo(QSize(110, 40), false));
    // Clicking the logo takes the same path as the Fechar button.
    imagem->AoClicar = [this] { Button2Click(); };
    Image1 = imagem;
    cab->addWidget(Image1);
    cab->addWidget(LblForm, 1);
    PnHeader->setVisible(false);
    raiz->addWidget(PnHeader);
    raiz->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    Button1 = new QPushButton(QStringLiteral("Im&primir"), this);
    Button2 = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    raiz->addLayout(botoes);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // This is the default binding; descendants may rebind it in their own constructors.
    frxDBDataset1 = CdsRelBase;
}

TFrmRelBase::~TFrmRelBase() = default;

void TFrmRelBase::FormCreate()
{
    TfrmPadrao::FormCreate();
    DefinirDialogo();
    // When FormCreate runs after the descendant's constructor, windowTitle and the virtual
    // NomeModelo give the descendant's caption and template. A call from this constructor would
    // dispatch to the base's "RelBase".
    LblForm->setText(windowTitle());
    frxReport1.Modelo = TModeloRelatorio::Carregar(NomeModelo());
    frxReport1.Titulo = windowTitle();
    const QString pasta = TExportacaoRelatorio::PastaPadrao();
    // The five filters all share the same folder. The mail export has its own folder and offers
    // three of these filters.
    for (TExportacaoRelatorio* e : std::initializer_list<TExportacaoRelatorio*>{
             &frxPDFExport1, &frxHTMLExport1, &frxJPEGExport1, &frxCSVExport1, &frxXLSExport1}) {
        e->DefaultPath = pasta;
        frxReport1.Exportacoes.append(e);
    }
    // The PDF file name is taken from the current caption at each export, not once here.
    frxPDFExport1.BeginExport = [this] { frxPDFExport1BeginExport(); };
    frxMailExport1.DefaultPath = pasta;
    frxMailExport1.Mensagem = QStringLiteral("Email enviado pelo Vexa WMS");
    frxMailExport1.Formatos = {&frxPDFExport1, &frxXLSExport1, &frxCSVExport1};
    frxReport1.Email = &frxMailExport1;
    frxReport1.Variaveis.insert(QStringLiteral("vModulo"), TPrograma::Titulo());
    frxReport1.Variaveis.insert(QStringLiteral("vVersao"), PegarVersao());
    frxReport1.Variaveis.insert(QStringLiteral("vUsuario"), vgUsuario ? vgUsuario->Nome() : QString());
    // VexaWMS.ini is read again every time FormCreate runs.
    frxReport1.Variaveis.insert(
        QStringLiteral("vEmpresa"),
        TIniFile(TAmbiente::PastaExecutavel() + QStringLiteral("VexaWMS.ini"))
            .ReadString(QStringLiteral("Relatorio"), QStringLiteral("Empresa"), QStringLiteral("VEXA WMS")));
    frxReport1.Imagens.insert(QStringLiteral("logo"), TIcones::Logo(QSize(553, 200), false).toImage());
    // The report asks for rows through this callback, so the override of a descendant such as the
    // indicator supplies them.
    frxReport1.Dados = [this] { return DadosRelatorio(); };
    frxReport1.CamposAusentes = [this](const QStringList& campos) { RegistrarAusentes(campos); };
}

void TFrmRelBase::RegistrarAusentes(const QStringList& campos)
{
    QStringList novos;
    // The comparison ignores case, so "QtVol" followed by "qtvol" is logged once. A batch whose
    // names were all seen before writes nothing.
    for (const QString& c : campos)
        if (!FAusentesRegistrados.contains(c, Qt::CaseInsensitive))
            novos.append(c);
    if (novos.isEmpty())
        return;
    FAusentesRegistrados += novos;
    TPadrao::Registrar(NomeClasse(),
                       QStringLiteral("Campos ausentes nos dados do relatório, impressos vazios: %1").arg(novos.join(QStringLiteral(", "))),
                       2);
}

DataPacket TFrmRelBase::DadosRelatorio()
{
    // Returns an empty packet when no dataset is bound or the bound one is not active.
    return frxDBDataset1 && frxDBDataset1->Active() ? frxDBDataset1->Data() : DataPacket();
}

DataPacket TFrmRelBase::ComCampos(const DataPacket& origem, const QList<TCampoDef>& campos,
                                  const std::function<QVariant(const QString& campo)>& faltante, QStringList* ausentes)
{
    DataPacket::Construtor b(campos);
    b.Reservar(origem.RecordCount());
    for (int c = 0; c < campos.size(); ++c) {
        const TCampoDef& def = campos[c];
        const int col = origem.IndiceCampo(def.Nome);
        if (col < 0) {
            // A missing field takes one value, repeated in every row. Any valid value counts as
            // supplied, even an empty string, and only an invalid one is listed in ausentes.
            const QVariant v = faltante ? faltante(def.Nome) : QVariant();
            if (ausentes && !v.isValid())
                ausentes->append(def.Nome);
            for (int l = 0; l < origem.RecordCount(); ++l)
                b.Adicionar(c, v);
            continue;
        }
        const TTipoCampo tipoOrigem = origem.Campo(col).Tipo;
        // Only a non-text source feeding a text field is converted. For example, a date column
        // bound to an ftString field becomes TFormatoExibicao text, while NULLs stay NULL.
        const bool paraTexto = ArmazenamentoDe(def.Tipo) == TArmazenamento::Texto &&
                               ArmazenamentoDe(tipoOrigem) != TArmazenamento::Texto;
        for (int l = 0; l < origem.RecordCount(); ++l) {
            const QVariant v = origem.Valor(l, col);
            b.Adicionar(c, paraTexto && !v.isNull() ? QVariant(TFormatoExibicao::Formatar(tipoOrigem, v)) : v);
        }
    }
    return b.Concluir();
}

void TFrmRelBase::Button1Click() { frxReport1.ShowReport(Sessao()); }

void TFrmRelBase::Button2Click() { Fechar(); }

void TFrmRelBase::frxPDFExport1BeginExport()
{
    frxPDFExport1.FileName = TExportacaoRelatorio::NomeValido(windowTitle()) + QStringLiteral(".Pdf");
}
