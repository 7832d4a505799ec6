/*
 * Serves a TLayoutPivo to a Qt view as one flat table. DefinirLayout indexes every header cell
 * under each grid position its span covers, and rowCount and columnCount add the header levels to
 * the visible items. data first sorts an index into the header area or the value area. Header
 * positions resolve through Cabecalho and those hashes, while value cells ask the layout for text,
 * number and colour once the header offsets are subtracted. Only pointers to the layout and its
 * header cells are kept, so the layout must stay alive and unchanged until DefinirLayout replaces
 * it.
 */
#include "reports/TModeloGradePivo.h"

#include <QBrush>
#include <QFont>

namespace {
// Packs a into the high 32 bits and b into the low 32. The cast through quint32 stops a negative
// value from sign-extending over the high half. For example, (2, 5) gives 0x0000000200000005.
quint64 Chave(int a, int b) { return (static_cast<quint64>(static_cast<quint32>(a)) << 32) | static_cast<quint32>(b); }
const QColor CINZA(0x80, 0x80, 0x80);
const QColor PRATA(0xC0, 0xC0, 0xC0);
const QColor LARANJA(0xFF, 0xA9, 0x53);
} // namespace

void TModeloGradePivo::DefinirLayout(const TLayoutPivo* layout)
{
    // The reset brackets the swap so that views drop indexes and spans built from the previous
    // layout.
    beginResetModel();
    FLayout = layout;
    FLinhas.clear();
    FColunas.clear();
    if (layout) {
        // A cell is entered once per covered position. A cell at Linha 3, Coluna 0 with Linhas 2
        // maps both (3,0) and (4,0) to the same pointer into the layout's vector.
        for (const TCelulaCabecalhoPivo& c : layout->CabecalhosLinha())
            for (int i = 0; i < c.Linhas; ++i)
                for (int j = 0; j < c.Colunas; ++j)
                    FLinhas.insert(Chave(c.Linha + i, c.Coluna + j), &c);
        for (const TCelulaCabecalhoPivo& c : layout->CabecalhosColuna())
            for (int i = 0; i < c.Linhas; ++i)
                for (int j = 0; j < c.Colunas; ++j)
                    FColunas.insert(Chave(c.Linha + i, c.Coluna + j), &c);
    }
    endResetModel();
}

int TModeloGradePivo::rowCount(const QModelIndex&) const
{
    return FLayout ? FLayout->NiveisColuna() + static_cast<int>(FLayout->Linhas().size()) : 0;
}

int TModeloGradePivo::columnCount(const QModelIndex&) const
{
    return FLayout ? FLayout->NiveisLinha() + static_cast<int>(FLayout->Colunas().size()) : 0;
}

const TCelulaCabecalhoPivo* TModeloGradePivo::Cabecalho(int linha, int coluna, bool* deLinha) const
{
    if (!FLayout)
        return nullptr;
    // The top NiveisColuna model rows and the left NiveisLinha model columns form the header area.
    // Row headers sit only below the top rows, and column headers sit only to the right of the
    // left columns. The top-left corner matches neither branch, so it returns null.
    const int topo = FLayout->NiveisColuna(), esquerda = FLayout->NiveisLinha();
    if (linha >= topo && coluna < esquerda) {
        if (deLinha)
            *deLinha = true;
        return FLinhas.value(Chave(linha - topo, coluna), nullptr);
    }
    if (linha < topo && coluna >= esquerda) {
        if (deLinha)
            *deLinha = false;
        return FColunas.value(Chave(linha, coluna - esquerda), nullptr);
    }
    return nullptr;
}

QVariant TModeloGradePivo::data(const QModelIndex& indice, int papel) const
{
    if (!FLayout || !indice.isValid())
        return {};
    const int topo = FLayout->NiveisColuna(), esquerda = FLayout->NiveisLinha();
    const int r = indice.row(), c = indice.column();
    // The corner also counts as a header position, so it takes the header style.
    const bool cabecalho = r < topo || c < esquerda;
    if (cabecalho) {
        const TCelulaCabecalhoPivo* h = Cabecalho(r, c);
        const bool total = h && h->Total;
        switch (papel) {
        case Qt::DisplayRole: {
            if (!h) {
                // Corner: the row fields' captions above their columns.
                const TResultadoPivo& res = FLayout->Resultado();
                // Only the corner's last row shows captions: the row fields' captions, one per
                // header column, while there are fields left.
                if (r == topo - 1 && c < res.CamposLinha().size())
                    return res.Campos()[res.CamposLinha()[c]].Rotulo;
                return {};
            }
            if (h->Expansivel)
                return (h->Expandido ? QStringLiteral("− ") : QStringLiteral("+ ")) + h->Texto;
            return h->Texto;
        }
        case Qt::BackgroundRole:
            // Total headers are orange, real header cells grey, and positions without a cell (the
            // corner) silver.
            return QBrush(total ? LARANJA : (h ? CINZA : PRATA));
        case Qt::ForegroundRole:
            return QBrush(total ? QColor(Qt::black) : QColor(Qt::white));
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    const int linha = r - topo, coluna = c - esquerda;
    // A value cell is styled as a total when either its row or its column is a total line.
    const bool total = FLayout->LinhaTotal(linha) || FLayout->ColunaTotal(coluna);
    switch (papel) {
    case Qt::DisplayRole:
        return FLayout->Texto(linha, coluna);
    // Gives the number behind the displayed text, or nothing when the layout has no value for that
    // cell.
    case Qt::EditRole:
        if (const auto v = FLayout->Valor(linha, coluna))
            return *v;
        return {};
    case Qt::BackgroundRole: {
        // A colour from the layout takes precedence over the total's orange.
        if (const auto cor = FLayout->Cor(linha, coluna))
            return QBrush(*cor);
        return total ? QVariant(QBrush(LARANJA)) : QVariant();
    }
    case Qt::FontRole:
        if (total) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}
