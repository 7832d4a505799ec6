#pragma once
// The pages of a prepared report one under the other, as on a desk, at a zoom: only the
// pages in sight are drawn. A click on a group header asks to fold or unfold that group.
#include "reports/TRelatorioPreparado.h"

#include <QAbstractScrollArea>

class TVisaoRelatorio : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVisaoRelatorio(QWidget* parent = nullptr);

    void DefinirRelatorio(const TRelatorioPreparado* r); // not owned; null: nothing to show
    enum TAjuste { Fixo, Largura, PaginaInteira };
    double Zoom() const { return FZoom; }
    void DefinirZoom(double zoom); // a fixed zoom
    // The zoom follows the window: the page's width, or the whole page.
    void DefinirAjuste(TAjuste ajuste);
    // Zoom that fits the page's width or the whole page in the window.
    double ZoomLargura() const;
    double ZoomPaginaInteira() const;

    // 0-based page at the top of the window.
    int PaginaAtual() const;
    void IrPara(int pagina, double yMm = 0);
    // Marks a text object (the find's result) and brings it into sight; -1: none.
    void Realcar(int pagina, int objeto);

Q_SIGNALS:
    void PaginaAlterada(int pagina);
    void GrupoClicado(int grupo);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    const TRelatorioPreparado* FRelatorio = nullptr;
    double FZoom = 1.0;
    TAjuste FAjuste = Fixo;
    void Ajustar();
    int FRealcePagina = -1, FRealceObjeto = -1;
    int FUltimaPagina = -1;

    double PixelsPorMm() const;
    QRectF Pagina(int i) const; // in content coordinates
    void AtualizarBarras();
};
