/*
 * Builds the grid in two passes. First, the left edge of every non-empty text object on every page
 * goes into an ordered map keyed by Chave, and columns are numbered in key order. Then each page's
 * objects are bucketed by top edge, one row per bucket from top to bottom, with cells ordered by
 * column.
 */
#include "reports/TGradeRelatorio.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// edges closer than this are one edge (half a millimetre, in tenths)
qint64 Chave(double mm) { return std::llround(mm * 2); }
} // namespace

TGradeRelatorio::TGradeRelatorio(const TRelatorioPreparado& r)
{
    std::map<qint64, double> colunas;
    for (const TPaginaRelatorio& p : r.Paginas)
        for (const TObjetoRelatorio& o : p.Objetos)
            if (o.Tipo == TObjetoRelatorio::otTexto && !o.Texto.isEmpty())
                colunas.emplace(Chave(o.Retangulo.left()), o.Retangulo.left());
    std::map<qint64, int> indice;
    for (const auto& [chave, mm] : colunas) {
        indice.emplace(chave, static_cast<int>(FColunas.size()));
        FColunas.push_back(mm);
    }
    for (int n = 0; n < r.PaginaCount(); ++n) {
        std::map<qint64, std::vector<TCelulaGrade>> linhas;
        for (const TObjetoRelatorio& o : r.Paginas[static_cast<size_t>(n)].Objetos)
            if (o.Tipo == TObjetoRelatorio::otTexto && !o.Texto.isEmpty())
                linhas[Chave(o.Retangulo.top())].push_back({indice.at(Chave(o.Retangulo.left())), &o});
        for (auto& [topo, celulas] : linhas) {
            // stable_sort keeps objects that share a column in page order.
            std::stable_sort(celulas.begin(), celulas.end(),
                             [](const TCelulaGrade& a, const TCelulaGrade& b) { return a.Coluna < b.Coluna; });
            FLinhas.push_back({n, std::move(celulas)});
        }
    }
}
