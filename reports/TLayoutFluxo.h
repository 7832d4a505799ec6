#pragma once
// A layout that places its widgets left to right at their preferred widths and starts a new
// line when the next one does not fit: the field headers of a pivot strip stay whole however
// many there are (ten filter fields in a report window of 784 pixels), the strip grows in
// height instead of cutting their captions.
#include <QLayout>
#include <QList>

class TLayoutFluxo : public QLayout {
public:
    explicit TLayoutFluxo(QWidget* pai, int espacamento = 3);
    ~TLayoutFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    // Puts a widget at a place among the items (the end when indice is out of range).
    void InserirWidget(int indice, QWidget* widget);

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& area) override;

private:
    // Lays the items out in `area` (only measures when `aplicar` is false); returns the height.
    int Dispor(const QRect& area, bool aplicar) const;

    QList<QLayoutItem*> FItens;
    int FEspacamento;
};
