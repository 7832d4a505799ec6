/*
 * Turns the row and column node trees of a TResultadoPivo into flat axis items, following the
 * subtotal and grand total options and the collapsed paths. Each column item is repeated once per
 * data field. Header cells come from a grid of keys [item][level]: Retangulos merges equal
 * neighbouring keys into rectangles, and Textos captions them. Valor, Texto and Cor map a table
 * cell to the row node, column node and data index asked of the result.
 */
#include "reports/TLayoutPivo.h"

const QString TLayoutPivo::TextoTotalGeral = QStringLiteral("Total Geral");

namespace {

// Depth first: a leaf, or a collapsed node other than the root, is one item. Otherwise its
// children come first, then its subtotal item when subtotais is on.
void Percorrer(const std::vector<TNoPivo>& nos, int no, bool subtotais, const QSet<QString>& recolhidos,
               std::vector<TItemEixoPivo>& saida)
{
    const TNoPivo& n = nos[static_cast<size_t>(no)];
    if (n.Filhos.empty() || (no != 0 && recolhidos.contains(n.Caminho))) {
        saida.push_back({no, false, -1});
        return;
    }
    for (int f : n.Filhos)
        Percorrer(nos, f, subtotais, recolhidos, saida);
    if (no != 0 && subtotais)
        saida.push_back({no, true, -1});
}

std::vector<TItemEixoPivo> Eixo(const std::vector<TNoPivo>& nos, bool subtotais, bool geral, const QSet<QString>& recolhidos)
{
    std::vector<TItemEixoPivo> r;
    // With no grouping, the axis is a single grand total item on the root.
    if (nos.size() <= 1 || nos[0].Filhos.empty())
        return {{0, true, -1}};
    for (int f : nos[0].Filhos)
        Percorrer(nos, f, subtotais, recolhidos, r);
    if (geral)
        r.push_back({0, true, -1});
    return r;
}

// Node of the item at header level `nivel`, and whether that cell is the item's total cell.
std::pair<int, bool> ChaveNivel(const std::vector<TNoPivo>& nos, const TItemEixoPivo& item, int nivel)
{
    // At the item's own level or deeper, a total item, or any item deeper than its node, keeps its
    // own node, so that cell can span the remaining levels. At shallower levels the ancestor at
    // that level is used; for example, Janeiro at level 1 shows 2025 at level 0.
    const int ln = nos[static_cast<size_t>(item.No)].Nivel;
    if (nivel >= ln && (item.Total || nivel > ln))
        return {item.No, item.Total};
    int n = item.No;
    while (nos[static_cast<size_t>(n)].Nivel > nivel)
        n = nos[static_cast<size_t>(n)].Pai;
    return {n, false};
}

struct TChave {
    // -2 matches no node and not the -1 of data captions.
    int No = -2;
    bool Total = false;
    // The column grid gives each caption j+1, so captions never merge across columns.
    int Extra = 0; // separates data captions
    bool operator==(const TChave& o) const { return No == o.No && Total == o.Total && Extra == o.Extra; }
};

// Rectangles of equal keys over a grid [item][level].
std::vector<TCelulaCabecalhoPivo> Retangulos(const std::vector<std::vector<TChave>>& grade)
{
    std::vector<TCelulaCabecalhoPivo> r;
    const size_t ni = grade.size();
    if (ni == 0)
        return r;
    const size_t nn = grade[0].size();
    std::vector<std::vector<bool>> feito(ni, std::vector<bool>(nn, false));
    // Each unvisited cell grows down over items with the same key, then across levels while the
    // whole block matches.
    for (size_t i = 0; i < ni; ++i)
        for (size_t l = 0; l < nn; ++l) {
            if (feito[i][l])
                continue;
            const TChave k = grade[i][l];
            size_t fimI = i + 1;
            while (fimI < ni && !feito[fimI][l] && grade[fimI][l] == k)
                ++fimI;
            size_t fimL = l + 1;
            auto nivelIgual = [&](size_t nivel) {
                for (size_t x = i; x < fimI; ++x)
                    if (feito[x][nivel] || !(grade[x][nivel] == k))
                        return false;
                // A level joins the block only if the same key does not continue just above or
                // below it. Otherwise a taller rectangle at that level would be cut.
                return (i == 0 || !(grade[i - 1][nivel] == k)) && (fimI == ni || !(grade[fimI][nivel] == k));
            };
            while (fimL < nn && nivelIgual(fimL))
                ++fimL;
            for (size_t x = i; x < fimI; ++x)
                for (size_t y = l; y < fimL; ++y)
                    feito[x][y] = true;
            TCelulaCabecalhoPivo c;
            c.Linha = static_cast<int>(i);
            c.Coluna = static_cast<int>(l);
            c.Linhas = static_cast<int>(fimI - i);
            c.Colunas = static_cast<int>(fimL - l);
            c.No = k.No;
            c.Total = k.Total;
            r.push_back(c);
        }
    return r;
}

void Textos(const std::vector<TNoPivo>& nos, const QSet<QString>& recolhidos, std::vector<TCelulaCabecalhoPivo>& cels)
{
    for (TCelulaCabecalhoPivo& c : cels) {
        if (c.No < 0)
            continue;
        const TNoPivo& n = nos[static_cast<size_t>(c.No)];
        // Total cells read "<text> Total", or TextoTotalGeral on the root. Only non-total cells
        // with children are expandable, and they are expanded unless their path is collapsed.
        if (c.Total)
            c.Texto = c.No == 0 ? TLayoutPivo::TextoTotalGeral : n.Texto + QStringLiteral(" Total");
        else {
            c.Texto = n.Texto;
            c.Expansivel = !n.Filhos.empty();
            c.Expandido = c.Expansivel && !recolhidos.contains(n.Caminho);
        }
    }
}

} // namespace

TLayoutPivo::TLayoutPivo(const TResultadoPivo& r, const TOpcoesTotaisPivo& o, const QSet<QString>& linhasRecolhidas,
                         const QSet<QString>& colunasRecolhidas)
    : FR(r)
{
    FLinhas = Eixo(r.NosLinha(), o.TotaisLinha, o.TotalGeralLinha, linhasRecolhidas);
    const std::vector<TItemEixoPivo> cols = Eixo(r.NosColuna(), o.TotaisColuna, o.TotalGeralColuna, colunasRecolhidas);
    // With no data field each column item appears once with Dado -1; otherwise it appears once per
    // data field.
    const int nd = static_cast<int>(r.CamposDados().size());
    for (const TItemEixoPivo& c : cols)
        for (int d = 0; d < std::max(nd, 1); ++d)
            FColunas.push_back({c.No, c.Total, nd == 0 ? -1 : d});
    // There is always at least one row level. Column levels are one per column field plus the data
    // caption level.
    FNiveisLinha = std::max<int>(static_cast<int>(r.CamposLinha().size()), 1);
    const int nivCampos = static_cast<int>(r.CamposColuna().size());
    FNiveisColuna = nivCampos + 1;

    std::vector<std::vector<TChave>> grade(FLinhas.size(), std::vector<TChave>(static_cast<size_t>(FNiveisLinha)));
    for (size_t i = 0; i < FLinhas.size(); ++i)
        for (int l = 0; l < FNiveisLinha; ++l) {
            const auto [no, total] = ChaveNivel(r.NosLinha(), FLinhas[i], l);
            grade[i][static_cast<size_t>(l)] = {no, total, 0};
        }
    FCabLinha = Retangulos(grade);
    Textos(r.NosLinha(), linhasRecolhidas, FCabLinha);

    // Columns: grid [column][level]; the last level holds one data caption per column.
    std::vector<std::vector<TChave>> gc(FColunas.size(), std::vector<TChave>(static_cast<size_t>(FNiveisColuna)));
    for (size_t j = 0; j < FColunas.size(); ++j) {
        for (int l = 0; l < nivCampos; ++l) {
            const auto [no, total] = ChaveNivel(r.NosColuna(), FColunas[j], l);
            gc[j][static_cast<size_t>(l)] = {no, total, 0};
        }
        gc[j][static_cast<size_t>(nivCampos)] = {-1, false, static_cast<int>(j) + 1};
    }
    std::vector<TCelulaCabecalhoPivo> t = Retangulos(gc);
    for (TCelulaCabecalhoPivo& c : t) {
        // The grid is [column][level], but column headers are stored with Linha as level and
        // Coluna as column index.
        std::swap(c.Linha, c.Coluna);
        std::swap(c.Linhas, c.Colunas);
    }
    Textos(r.NosColuna(), colunasRecolhidas, t);
    for (TCelulaCabecalhoPivo& c : t)
        if (c.No < 0) {
            // After the swap, c.Coluna is the column index, which gives the column's data field.
            const int d = FColunas[static_cast<size_t>(c.Coluna)].Dado;
            c.Texto = d < 0 ? QString() : r.Campos()[r.CamposDados()[d]].Rotulo;
        }
    FCabColuna = std::move(t);
}

std::optional<double> TLayoutPivo::Valor(int linha, int coluna) const
{
    const TItemEixoPivo& c = FColunas[static_cast<size_t>(coluna)];
    return FR.Valor(FLinhas[static_cast<size_t>(linha)].No, c.No, c.Dado);
}

QString TLayoutPivo::Texto(int linha, int coluna) const
{
    const TItemEixoPivo& c = FColunas[static_cast<size_t>(coluna)];
    return FR.Texto(FLinhas[static_cast<size_t>(linha)].No, c.No, c.Dado);
}

std::optional<QColor> TLayoutPivo::Cor(int linha, int coluna) const
{
    const TItemEixoPivo& c = FColunas[static_cast<size_t>(coluna)];
    return FR.Cor(FLinhas[static_cast<size_t>(linha)].No, c.No, c.Dado);
}

QString TLayoutPivo::Formato(int coluna) const
{
    const int d = FColunas[static_cast<size_t>(coluna)].Dado;
    return d < 0 ? QString() : FR.Campos()[FR.CamposDados()[d]].Formato;
}

bool TLayoutPivo::TextoExibido(int coluna) const
{
    const int d = FColunas[static_cast<size_t>(coluna)].Dado;
    // Only a column with a data field whose Exibicao is set shows its text.
    return d >= 0 && static_cast<bool>(FR.Campos()[FR.CamposDados()[d]].Exibicao);
}
