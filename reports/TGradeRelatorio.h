#pragma once
// The text objects of a prepared report arranged as a table, for the exports that write
// cells (CSV, spreadsheet): a row per distinct top edge on a page (top to bottom), a column
// per distinct left edge across the whole report (left to right), so a field falls in the
// same column on every page. Empty texts are left out.
#include "reports/TRelatorioPreparado.h"

#include <vector>

struct TCelulaGrade {
    int Coluna = 0;
    const TObjetoRelatorio* Objeto = nullptr;
};

struct TLinhaGrade {
    int Pagina = 0;
    std::vector<TCelulaGrade> Celulas; // by column
};

class TGradeRelatorio {
public:
    explicit TGradeRelatorio(const TRelatorioPreparado& r);

    const std::vector<TLinhaGrade>& Linhas() const { return FLinhas; }
    // Left edges (mm) of the columns.
    const std::vector<double>& Colunas() const { return FColunas; }

private:
    std::vector<TLinhaGrade> FLinhas;
    std::vector<double> FColunas;
};
