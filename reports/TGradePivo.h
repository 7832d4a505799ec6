#pragma once
// The pivot grid: field headers in their areas (filter, columns, rows, data) that the user drags
// between the areas each field allows, header cells spanning their children with expand and
// collapse, totals and cell colours in the report style. The figures come from TMotorPivo.
#include "reports/TLayoutPivo.h"
#include "reports/TMotorPivo.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QTableView;
class TModeloGradePivo;
class TAreaCamposPivo;

class TGradePivo : public QWidget {
    Q_OBJECT
public:
    explicit TGradePivo(QWidget* parent = nullptr);
    ~TGradePivo() override;

    void DefinirCampos(const QList<TCampoPivo>& campos);
    const TMotorPivo& Motor() const { return FMotor; }
    TOpcoesTotaisPivo& Opcoes() { return FOpcoes; }
    // Groups the rows by the current layout and shows them.
    void DefinirDados(const DataPacket& dados);
    void Limpar();
    bool TemDados() const { return FResultado != nullptr; }
    const TResultadoPivo* Resultado() const { return FResultado.get(); }
    // What is shown now (collapsed groups included); empty before the first data.
    const TLayoutPivo* Layout() const { return FLayout ? &*FLayout : nullptr; }

    // Moves a field (false when the area is not allowed) and regroups.
    bool MoverCampo(int campo, TAreaPivo area, int indice);
    // Expands or collapses a group by its node path.
    void AlternarLinha(const QString& caminho);
    void AlternarColuna(const QString& caminho);
    // The whole grid, every group expanded, to an Excel 97-2003 workbook.
    QStringList ExportarXls(const QString& arquivo) const; // what the workbook could not hold

    QTableView* Tabela() const { return FTabela; }

    // Widths of the row header columns: at least the designed one, at most what leaves room for
    // the figures in a report window of its opening size.
    static constexpr int LarguraMinimaLinha = 120;
    static constexpr int LarguraMaximaLinha = 320;

Q_SIGNALS:
    void LayoutAlterado();

private:
    void Recalcular();
    void Reexibir();
    void LarguraCabecalhosLinha();
    void CliqueCelula(const QModelIndex& indice);

    TMotorPivo FMotor;
    TOpcoesTotaisPivo FOpcoes;
    DataPacket FDados;
    std::unique_ptr<TResultadoPivo> FResultado;
    std::optional<TLayoutPivo> FLayout;
    QSet<QString> FLinhasRecolhidas, FColunasRecolhidas;
    QTableView* FTabela;
    TModeloGradePivo* FModelo;
    TAreaCamposPivo* FCampos;
};
