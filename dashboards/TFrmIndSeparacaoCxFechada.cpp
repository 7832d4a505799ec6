#include "dashboards/TFrmIndSeparacaoCxFechada.h"

#include "foundation/data/TClientDataSet.h"
#include "model/shipping/TSaidaVolume.h"
#include "shell/TCatalogoJanelas.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TFrmIndSeparacaoCxFechada* TFrmIndSeparacaoCxFechada::FrmIndSeparacaoCxFechada = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TCatalogoJanelas::Registrar(
    QStringLiteral("TFrmIndSeparacaoCxFechada"), [](TSessao& s) { return TfrmPadrao::Criar<TFrmIndSeparacaoCxFechada>(s); });

TCampoDef Campo(const char* nome, TTipoCampo tipo, int tamanho, const char* titulo, bool visivel = true)
{
    return TCampoDef{QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(titulo), QString(), visivel};
}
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

    const QList<TCampoDef> analitico = {
        Campo("CdUsuario", TTipoCampo::ftInteger, 0, "Cd.Usuário"),
        Campo("NmUsuario", TTipoCampo::ftString, 50, "Usuário"),
        Campo("Data", TTipoCampo::ftString, 10, ""),
        Campo("TotVolume", TTipoCampo::ftInteger, 0, "Volumes"),
        Campo("VolHora", TTipoCampo::ftInteger, 0, "Vol/Hora"),
        Campo("QtSolicitada", TTipoCampo::ftInteger, 0, "Un Atendida"),
        Campo("QtAtendida", TTipoCampo::ftInteger, 0, "Un Separada"),
        Campo("Inicio", TTipoCampo::ftDateTime, 0, "Início"),
        Campo("Termino", TTipoCampo::ftDateTime, 0, "Término"),
        Campo("HrTrab", TTipoCampo::ftString, 40, "Hr.Trabalho"),
        Campo("UnidHr", TTipoCampo::ftInteger, 0, "Unid/Hr"),
        Campo("CdVolumeStatus", TTipoCampo::ftInteger, 0, "", false),
    };
    const QList<TCampoDef> sintetico = {
        Campo("CdUsuario", TTipoCampo::ftInteger, 0, "Cd.Usuário"),
        Campo("NmUsuario", TTipoCampo::ftString, 50, "Usuário"),
        Campo("TotVolume", TTipoCampo::ftInteger, 0, "Volumes"),
        Campo("VolHora", TTipoCampo::ftInteger, 0, "Vol/Hora"),
        Campo("QtSolicitada", TTipoCampo::ftInteger, 0, "Un Atendida"),
        Campo("QtAtendida", TTipoCampo::ftInteger, 0, "Un Separada"),
        Campo("HrTrab", TTipoCampo::ftString, 40, "Hr.Trabalho"),
        Campo("UnidHr", TTipoCampo::ftInteger, 0, "Unid/Hr"),
        Campo("IndSepMet", TTipoCampo::ftInteger, 0, "", false),
        Campo("IndSepAce", TTipoCampo::ftInteger, 0, "", false),
    };
    const TGrade a = CriarGrade(true, "DbgIndSeparacaoCxFechada", "CdsIndSeparacaoCxFechada", analitico);
    const TGrade s = CriarGrade(false, "DbgIndSepCxFechSintetico", "CdsIndSepCxFechSintetico", sintetico);
    DbgIndSeparacaoCxFechada = a.Grade;
    CdsIndSeparacaoCxFechada = a.Tabela;
    DbgIndSepCxFechSintetico = s.Grade;
    CdsIndSepCxFechSintetico = s.Tabela;
    for (QTableView* g : {DbgIndSeparacaoCxFechada, DbgIndSepCxFechSintetico})
        g->setToolTip(QString());
}

TFrmIndSeparacaoCxFechada::~TFrmIndSeparacaoCxFechada()
{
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
    if (!TfrmPadraoIndicadorSeparacao::FormClose())
        return false;
    if (FrmIndSeparacaoCxFechada == this)
        FrmIndSeparacaoCxFechada = nullptr;
    return true;
}

DataPacket TFrmIndSeparacaoCxFechada::Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal,
                                                int usuario)
{
    return analitico ? TSaidaVolume::IndSeparacaoCxFechada(dataInicial, dataFinal, usuario)
                     : TSaidaVolume::IndSepCxFechSintetico(dataInicial, dataFinal, usuario);
}

TEstiloCelula TFrmIndSeparacaoCxFechada::Estilo(bool analitico, int linha, const QString& campo) const
{
    TEstiloCelula e;
    e.Frente = QColor(Qt::black);
    if (campo.compare(QLatin1String("QtAtendida"), Qt::CaseInsensitive) == 0
        && Inteiro(analitico, linha, "QtAtendida") < Inteiro(analitico, linha, "QtSolicitada")) {
        e.Fundo = QColor(Qt::white);
        e.Frente = clRed;
        return e;
    }
    e.Fundo = CorNivel(Inteiro(analitico, linha, "VolHora"), Meta, Aceitavel);
    return e;
}
