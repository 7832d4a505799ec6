#pragma once
// Base of the picking indicators (fractional and closed-box): the period, the user with his
// lookup and name, the goal and acceptable levels shown beside the unit, the choice between
// the analytic form (per user and day) and the synthetic one (per user over the period), and
// the group holding one grid for each form with the row count in its caption. Searches
// refresh only on demand (F5) and export the form shown to a spreadsheet (F12).
//
// Each form's rows get the calculated fields UnidHr (units picked per hour worked) and
// VolHora (volumes per hour) when they are loaded, so painting a grid only reads values and
// never raises. Descendants say which query fills each form, which field counts the
// volumes, and which field is measured against the goal levels, where the levels come from
// and which columns they paint; the colouring itself is one rule for both indicators.
#include "foundation/data/DataPacket.h"
#include "foundation/data/TClientDataSetModel.h"
#include "shell/TfrmPadrao.h"

#include <QColor>
#include <QStringList>

#include <optional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TfrmPadraoIndicadorSeparacao : public TfrmPadrao {
    Q_OBJECT
public:
    ~TfrmPadraoIndicadorSeparacao() override;

    QLineEdit* EdtDtInicio;
    QLineEdit* EdtDtFinal;
    QLineEdit* EdtCdUsuario;
    QPushButton* BitBtn2; // "...": the user lookup
    QLabel* LblUsuario;
    QLineEdit* EdtMeta;
    QLineEdit* EdtAceitavel;
    QLabel* Label2; // the unit of the two levels
    QCheckBox* ChkAnalitico;
    QGroupBox* GrpIndicadorSeparacao;

    // Loads the form the box chooses, from the period (blank start: 01/01/1900, blank end:
    // 31/12/3000) and the user (0 or blank: every user).
    void Pesquisar() override;
    // Exports the form shown; raises "Operação inválida!\rNão existem registros para serem
    // exportados." when it has no rows.
    void Exportar() override;
    // Shows the grid of the form the box chooses.
    void ChkAnaliticoClick();
    // The name of the typed user (blank for 0 or no code); an unknown code raises
    // "Usuário não encontrado!".
    void ExibirUsuario();
    // The user lookup; the chosen user's code goes to the edit, then his name is shown.
    void BitBtn2Click();

    // The period as the queries receive it.
    QString DataInicial() const;
    QString DataFinal() const;
    // Loads rows of the analytic (true) or synthetic form into its dataset, with the
    // calculated fields, and shows their count.
    void Carregar(bool analitico, const DataPacket& dados);

    // Goal colours: at or above the goal clGreen, at or above the acceptable level clYellow,
    // below it clRed.
    static QColor CorNivel(qint64 valor, qint64 meta, qint64 aceitavel);
    // The goal and acceptable level the form is coloured by (none: its columns stay white).
    std::optional<qint64> NivelMeta(bool analitico) const { return FNiveis[analitico ? 0 : 1].Meta; }
    std::optional<qint64> NivelAceitavel(bool analitico) const { return FNiveis[analitico ? 0 : 1].Aceitavel; }
    // A level as a whole number; none when the text is not one.
    static std::optional<qint64> LerNivel(const QString& texto);

protected:
    explicit TfrmPadraoIndicadorSeparacao(TSessao& sessao, QWidget* parent = nullptr);

    struct TGrade {
        QTableView* Grade = nullptr;
        TClientDataSet* Tabela = nullptr;
        TClientDataSetModel* Modelo = nullptr;
    };
    // A result grid inside the group, sorted by a title click and coloured by Estilo, on a
    // dataset with the pVisiveis columns, then the hidden pOcultos: their types and sizes are
    // those the form's query declares (pDeclarados), plus the calculated UnidHr and VolHora;
    // the titles come from the indicators' one table.
    TGrade CriarGrade(bool analitico, const char* nomeGrade, const char* nomeTabela, const QList<TCampoDef>& pDeclarados,
                      const QStringList& pVisiveis, const QStringList& pOcultos);
    const TGrade& Grade(bool analitico) const { return analitico ? FAnalitica : FSintetica; }
    // The row beside the results (the fractional indicator puts its sectors there).
    QHBoxLayout* Corpo() const { return FCorpo; }

    // The rows of one form for the period and the user.
    virtual DataPacket Consultar(bool analitico, const QString& dataInicial, const QString& dataFinal, int usuario) = 0;
    // The field counted in VolHora.
    virtual QString CampoVolumes() const = 0;
    // The colouring of both forms: pMedida is compared with the levels, and its colour fills the
    // background of the pColunas (none named: every column). Set once, by the constructor.
    void DefinirColoracao(const QString& pMedida, const QStringList& pColunas = {});
    // The levels of one form; either missing leaves the form without level colours.
    void DefinirNiveis(bool analitico, std::optional<qint64> pMeta, std::optional<qint64> pAceitavel);
    // Colours of a cell of a loaded form (the current row is made bold afterwards): a
    // "Un Separada" (QtAtendida) short of "Un Atendida" (QtSolicitada) is red on white; a
    // coloured column takes the level of the row's measure; everything else is black on white.
    TEstiloCelula Estilo(bool analitico, int linha, const QString& campo) const;
    // Before a search: the sector condition.
    virtual void MontarFiltroSetor() {}
    // After a form was loaded (its goal levels).
    virtual void AposCarregar(bool analitico);

    // A field of a row of a form's view.
    qint64 Inteiro(bool analitico, int linha, const char* campo) const;

    bool eventFilter(QObject* alvo, QEvent* evento) override;
    bool FormClose() override;

    static const QColor clGreen, clYellow, clRed;

private:
    DataPacket ComPorHora(const DataPacket& dados) const;

    struct TNiveis {
        std::optional<qint64> Meta;
        std::optional<qint64> Aceitavel;
    };
    TNiveis FNiveis[2]; // analytic, synthetic
    QString FMedida;
    QStringList FColoridas;

    TGrade FAnalitica;
    TGrade FSintetica;
    QHBoxLayout* FCorpo;
    bool FFechando = false;
};
