/*
 * Builds the indicator result grids as a QTableView over a TModeloTitulosAlinhados proxy, which
 * sits over a TClientDataSetModel of the table. It also derives a grid's dataset fields from the
 * fields its query declares. CriarGradeColorida wraps the screen's styler so the current row turns
 * bold while the grid has the focus. It repaints on focus changes and current-row changes so the
 * bold row follows, and it sorts the table on a title click. ModeloDaGrade, and so
 * AjustarColunasGrade, depend on that exact model stack and work only on grids CriarGradeColorida
 * built.
 */
#include "dashboards/uGradeIndicador.h"

#include "dashboards/TModeloTitulosAlinhados.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/export/uFuncoesGrade.h"
#include "shell/TGuardaComando.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace {
// Repaints the grid when it gains or loses the focus (the bold current row follows it).
class TRepintarNoFoco : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning false lets the focus event still reach the grid; the filter only adds a repaint.
    // The cast assumes the filter is installed on a QTableView.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
            static_cast<QTableView*>(alvo)->viewport()->update();
        return false;
    }
};
} // namespace

QTableView* CriarGradeColorida(QWidget* pai, const QString& nome, TClientDataSet* tabela,
                               TClientDataSetModel::TEstilizador estilo)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(nome);
    auto* modelo = new TClientDataSetModel(tabela, grade);
    auto* titulos = new TModeloTitulosAlinhados(grade);
    titulos->setSourceModel(modelo);
    grade->setModel(titulos);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No row is ever highlighted: the bold current row drawn by the styler takes that role.
    grade->setSelectionMode(QAbstractItemView::NoSelection);
    grade->setWordWrap(false);
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setStyleSheet(QStringLiteral("QTableView { outline: 0; }"));
    // The filter is parented to the grid, so it is deleted with it.
    grade->installEventFilter(new TRepintarNoFoco(grade));

    // The screen's style is taken as it is, and only the font of the current row is overridden
    // while the grid has the focus. A style without its own font starts from the grid's font, so
    // only the weight changes.
    modelo->DefinirEstilizador([grade, estilo = std::move(estilo)](int linha, const QString& campo) {
        TEstiloCelula e = estilo(linha, campo);
        if (grade->hasFocus() && grade->currentIndex().isValid() && grade->currentIndex().row() == linha) {
            QFont f = e.Fonte.value_or(grade->font());
            f.setBold(true);
            e.Fonte = f;
        }
        return e;
    });
    // A new current row changes which row is bold, so the viewport is repainted; otherwise the old
    // row would stay bold until the next paint.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade->viewport(),
                     [grade] { grade->viewport()->update(); });
    // The clicked column is mapped back to its field name through the source model. The sort runs
    // inside TGuardaComando::Executar and is skipped while the table is closed.
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, grade, [tabela, modelo](int coluna) {
        TGuardaComando::Executar([tabela, modelo, coluna] {
            if (tabela->Active())
                OrdenarPorColuna(*tabela, modelo->NomeCampo(coluna));
        });
    });
    return grade;
}

TClientDataSetModel* ModeloDaGrade(const QTableView* grade)
{
    // Both casts are unchecked and hold only for the model stack CriarGradeColorida sets up.
    const auto* titulos = static_cast<const TModeloTitulosAlinhados*>(grade->model());
    return static_cast<TClientDataSetModel*>(titulos->sourceModel());
}

void AjustarColunasGrade(QTableView* grade, const QString& larga)
{
    const int coluna = ModeloDaGrade(grade)->ColunaDoCampo(larga);
    // measured in bold, so that the current row (drawn bold) fits too
    const QFont normal = grade->font();
    QFont negrito = normal;
    negrito.setBold(true);
    // The bold font is applied before resizeColumnsToContents so the measured widths are those of
    // bold text. The normal font is restored right after measuring.
    grade->setFont(negrito);
    grade->resizeColumnsToContents();
    grade->setFont(normal);
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        grade->horizontalHeader()->setSectionResizeMode(c, c == coluna ? QHeaderView::Stretch : QHeaderView::Interactive);
        // Each column gets 6 pixels beyond its measured width. The `larga` column stretches to
        // take the space left, and the others stay resizable by the user.
        grade->setColumnWidth(c, grade->columnWidth(c) + 6);
    }
}

QList<TCampoDef> CamposDaGrade(const QList<TCampoDef>& pDeclarados, const QList<TColunaGrade>& pColunas)
{
    QList<TCampoDef> campos;
    campos.reserve(pColunas.size());
    for (const TColunaGrade& c : pColunas) {
        // Names are matched case-insensitively, and the first declared field with that name is
        // used.
        const auto declarado = std::find_if(pDeclarados.begin(), pDeclarados.end(), [&c](const TCampoDef& d) {
            return d.Nome.compare(c.Nome, Qt::CaseInsensitive) == 0;
        });
        if (declarado == pDeclarados.end())
            throw EVexaErro(QStringLiteral("A coluna %1 da grade não é um campo da consulta.").arg(c.Nome));
        // Copying the declared definition keeps its type and size; only the title and visibility
        // come from the grid column.
        TCampoDef campo = *declarado;
        campo.Rotulo = c.Titulo;
        campo.Visivel = c.Visivel;
        campos.append(campo);
    }
    return campos;
}
