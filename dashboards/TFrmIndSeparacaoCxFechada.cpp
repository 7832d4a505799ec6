/*
 * Sets up the closed-box picking indicator on top of the shared picking-indicator form. The
 * constructor fixes the two levels and the colouring field, builds the analytic and synthetic
 * grids, and keeps each grid's view and dataset in the members. Consultar chooses which
 * TSaidaVolume query fills the grid that is asked for. The static pointer names this window from
 * construction until it closes or is destroyed, and FormCreate narrows the toolbar to search and
 * export.
 */
#include "dashboards/TFrmIndSeparacaoCxFechada.h"

#include "foundation/data/TClientDataSet.h"
#include "model/shipping/TSaidaVolume.h"
#include "shell/TCatalogoJanelas.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// Set in the constructor; cleared by FormClose or the destructor, each only while it still points
// to that instance.
TFrmIndSeparacaoCxFechada* TFrmIndSeparacaoCxFechada::FrmIndSeparacaoCxFechada = nullptr;

namespace {
// Registers a factory under the class name, so the window catalogue can create the form by that
// string; this runs during static initialisation.
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmIndSeparacaoCxFechada"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmIndSeparacaoCxFechada>(s); });
} // namespace

TFrmIndSeparacaoCxFechada::TFrmIndSeparacaoCxFechada(TSessao& sessao, QWidget* parent)
    : TfrmPadraoIndicadorSeparacao(sessao, parent)
{
    setObjectName(QStringLiteral("FrmIndSeparacaoCxFechada"));
    setWindowTitle(QStringLiteral("Indicador de Separação Caixa Fechada"));
    Label2->setText(QStringLiteral("Vol/Hr"));
    EdtMeta->setText(QString::number(Meta));
    EdtAceitavel->setText(QString::number(Aceitavel));
    FrmIndSeparacaoCxFechada = this;
    // every column of a row takes the colour of its volumes per hour, against fixed levels
    DefinirColoracao(QStringLiteral("VolHora"));
    // Both grids share the same 180/140 levels, so a row of either grid is coloured the same way
    // for the same volumes per hour.
    for (bool analitico : {true, false})
        DefinirNiveis(analitico, Meta, Aceitavel);

    // CriarGrade returns the view and the dataset together; the analytic grid lists each user per
    // order day, while the synthetic one drops Data, Inicio and Termino.
    const TGrade a = CriarGrade(true, "DbgIndSeparacaoCxFechada", "CdsIndSeparacaoCxFechada",
                                TSaidaVolume::CamposIndSeparacaoCxFechada(true),
                                {"CdUsuario", "NmUsuario", "Data", "TotVolume", "VolHora", "QtSolicitada", "QtAtendida",
                                 "Inicio", "Termino", "HrTrab", "UnidHr"},
                                {"CdVolumeStatus"});
    const TGrade s = CriarGrade(false, "DbgIndSepCxFechSintetico", "CdsIndSepCxFechSintetico",
                                TSaidaVolume::CamposIndSeparacaoCxFechada(false),
                                {"CdUsuario", "NmUsuario", "TotVolume", "VolHora", "QtSolicitada", "QtAtendida", "HrTrab",
                                 "UnidHr"},
                                {"IndSepMet", "IndSepAce"});
    DbgIndSeparacaoCxFechada = a.Grade;
    CdsIndSeparacaoCxFechada = a.Tabela;
    DbgIndSepCxFechSintetico = s.Grade;
    CdsIndSepCxFechSintetico = s.Tabela;
    // The tooltips are cleared on both views after they are created.
    for (QTableView* g : {DbgIndSeparacaoCxFechada, DbgIndSepCxFechSintetico})
        g->setToolTip(QString());
}

TFrmIndSeparacaoCxFechada::~TFrmIndSeparacaoCxFechada()
{
    // Compared before clearing, so destroying another instance never clears the pointer of the one
    // still open.
    if (FrmIndSeparacaoCxFechada == this)
        FrmIndSeparacaoCxFechada = nullptr;
}

void TFrmIndSeparacaoCxFechada::FormCreate()
{
    TfrmPadraoIndicadorSeparacao::FormCreate();
    LblUsuario->clear();
    // no print: the toolbar offers only what the window does
    DefinirAtalhos(TAtalhos(aPesquisar) | aExportar);
}

bool TFrmIndSeparacaoCxFechada::FormClose()
{
    // The pointer is cleared only after the base form has agreed to close, so a refused close
    // keeps the window reachable.
    if (!TfrmPadraoIndicadorSeparacao::FormClose())
        return false;
    if (FrmIndSeparacaoCxFechada == this)
        FrmIndSeparacaoCxFechada = nullptr;
    return true;
}

DataPacket TFrmIndSeparacaoCxFechada::Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal,
                                                int usuario)
{
    // The flag picks the query, per user and day or per user over the period, for the same dates
    // and user.
    return analitico ? TSaidaVolume::IndSeparacaoCxFechada(dataInicial, dataFinal, usuario)
                     : TSaidaVolume::IndSepCxFechSintetico(dataInicial, dataFinal, usuario);
}
