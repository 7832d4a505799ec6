/*
 * Shows a pivot's fields as draggable headers in four strips, one per area, and turns a drop into
 * a Mover signal. DefinirCampos stores the field list and has every strip rebuild its headers from
 * it. Each header carries its field's index into that list, and that index travels as the drag's
 * MIME payload. While a drag is over a strip, the strip checks the payload with the owner's
 * Aceita. On a drop it queues Soltar, which computes the index from the drop point and emits
 * Mover. FCampos changes only through DefinirCampos, never on a drop.
 */
#include "reports/TAreaCamposPivo.h"

#include "reports/TLayoutFluxo.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

// MIME type of a header drag; its data is the field's index, written in decimal by
// QByteArray::number.
const char* const TAreaCamposPivo::TipoMime = "application/x-vexa-campo-pivo";

namespace {

class TCabecalhoCampo : public QLabel {
public:
    TCabecalhoCampo(int campo, const QString& texto, QWidget* pai) : QLabel(texto, pai), FCampo(campo)
    {
        setStyleSheet(QStringLiteral("QLabel { background: #808080; color: white; font-weight: bold;"
                                     " border: 1px solid #5a5a5a; padding: 2px 6px; }"));
        setCursor(Qt::OpenHandCursor);
    }
    int Campo() const { return FCampo; }

protected:
    void mousePressEvent(QMouseEvent* e) override { FInicio = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A drag starts only with the left button held and once the pointer has moved the
        // platform's start distance. For example, with a distance of 10, a move 6 right and 3 down
        // (Manhattan length 9) still does nothing.
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - FInicio).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* mime = new QMimeData;
        mime->setData(TAreaCamposPivo::TipoMime, QByteArray::number(FCampo));
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(grab());
        // Returns only after the drop or cancel is over; since the strip queues its drop handling,
        // a rebuild that deletes this header runs only after that.
        drag->exec(Qt::MoveAction);
    }

private:
    int FCampo;
    QPoint FInicio;
};

} // namespace

class TAreaCamposPivo::TFaixa : public QWidget {
public:
    TFaixa(TAreaCamposPivo* dono, TAreaPivo area, const QString& titulo) : QWidget(dono), FDono(dono), FArea(area)
    {
        setAcceptDrops(true);
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("background: #c0c0c0;"));
        // headers that do not fit the strip's width go on to a next line, whole
        FLayout = new TLayoutFluxo(this, 3);
        FLayout->setContentsMargins(4, 2, 4, 2);
        auto* rotulo = new QLabel(titulo, this);
        rotulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        rotulo->setMinimumWidth(60);
        FLayout->addWidget(rotulo);
        setMinimumHeight(26);
    }
    TAreaPivo Area() const { return FArea; }
    // Deletes the old headers and builds new ones; the title label is not in FCabecalhos and so
    // stays first. The fields of this area are ordered by Indice, and stable_sort keeps list order
    // on ties: fields 2 and 5, both with Indice 0, appear as 2 then 5.
    void Preencher(const QList<TCampoPivo>& campos)
    {
        for (TCabecalhoCampo* c : FCabecalhos)
            delete c;
        FCabecalhos.clear();
        QList<int> indices;
        for (int i = 0; i < campos.size(); ++i)
            if (campos[i].Area == FArea)
                indices.append(i);
        std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) { return campos[a].Indice < campos[b].Indice; });
        for (int i : indices) {
            auto* c = new TCabecalhoCampo(i, campos[i].Rotulo, this);
            FLayout->InserirWidget(FLayout->count(), c);
            FCabecalhos.append(c);
        }
    }
    // The place of a drop: after every header on an earlier line and after those on its own
    // line whose middle is left of it.
    int Indice(const QPoint& p) const
    {
        int n = 0;
        for (TCabecalhoCampo* c : FCabecalhos) {
            const QRect g = c->geometry();
            // Example: a drop at x 100 on a line with headers centred at x 40 and 120, below a
            // full line of three headers, counts 3 + 1 = 4.
            if (g.bottom() < p.y() || (g.top() <= p.y() && g.center().x() < p.x()))
                ++n;
        }
        return n;
    }
    const QList<TCabecalhoCampo*>& Cabecalhos() const { return FCabecalhos; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (Aceita(e->mimeData()))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (Aceita(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        if (!Aceita(e->mimeData()))
            return;
        e->acceptProposedAction();
        // Let the drag finish before the headers are rebuilt.
        QMetaObject::invokeMethod(FDono, [d = FDono, campo = e->mimeData()->data(TipoMime).toInt(), a = FArea,
                                          p = e->position().toPoint()] { d->Soltar(campo, a, p); },
                                  Qt::QueuedConnection);
    }

private:
    bool Aceita(const QMimeData* m) const
    {
        if (!m->hasFormat(TipoMime))
            return false;
        return FDono->Aceita(m->data(TipoMime).toInt(), FArea);
    }
    TAreaCamposPivo* FDono;
    TAreaPivo FArea;
    TLayoutFluxo* FLayout;
    QList<TCabecalhoCampo*> FCabecalhos;
};

// The strips are made in the order filter, columns, rows, data, which is also their top-to-bottom
// order and the order the lookups below search.
TAreaCamposPivo::TAreaCamposPivo(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    const std::pair<TAreaPivo, const char*> areas[] = {{TAreaPivo::Filtro, "Filtros"},
                                                       {TAreaPivo::Coluna, "Colunas"},
                                                       {TAreaPivo::Linha, "Linhas"},
                                                       {TAreaPivo::Dados, "Dados"}};
    for (const auto& [area, titulo] : areas) {
        auto* f = new TFaixa(this, area, QString::fromUtf8(titulo));
        FFaixas.append(f);
        v->addWidget(f);
    }
}

void TAreaCamposPivo::DefinirCampos(const QList<TCampoPivo>& campos)
{
    FCampos = campos;
    for (TFaixa* f : FFaixas)
        f->Preencher(campos);
}

QWidget* TAreaCamposPivo::Faixa(TAreaPivo area) const
{
    for (TFaixa* f : FFaixas)
        if (f->Area() == area)
            return f;
    return nullptr;
}

// Gives 0 when no strip has the area, which puts the field first.
int TAreaCamposPivo::IndiceNaPosicao(TAreaPivo area, const QPoint& posicao) const
{
    for (TFaixa* f : FFaixas)
        if (f->Area() == area)
            return f->Indice(posicao);
    return 0;
}

QList<QWidget*> TAreaCamposPivo::Cabecalhos(TAreaPivo area) const
{
    QList<QWidget*> r;
    for (TFaixa* f : FFaixas)
        if (f->Area() == area)
            for (QWidget* c : f->Cabecalhos())
                r.append(c);
    return r;
}

// Checks the index bounds first, so a payload outside the list (for example 7 with five fields) is
// refused before the list is read.
bool TAreaCamposPivo::Aceita(int campo, TAreaPivo area) const
{
    return campo >= 0 && campo < FCampos.size() && FCampos[campo].PermiteArea(area);
}

// Checked again here because the field list may have been replaced between the drop and this
// queued call; a refused drop emits nothing.
bool TAreaCamposPivo::Soltar(int campo, TAreaPivo area, const QPoint& posicao)
{
    if (!Aceita(campo, area))
        return false;
    Q_EMIT Mover(campo, area, IndiceNaPosicao(area, posicao));
    return true;
}
