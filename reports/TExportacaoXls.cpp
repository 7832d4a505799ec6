/*
 * Turns a report into a spreadsheet. TGradeRelatorio arranges the texts into rows and columns.
 * Preencher checks the sheet limits before writing any cell, then sets column widths, adds page
 * breaks and writes one styled cell per column and row. Exportar names the sheet after the report
 * title and saves it.
 */
#include "reports/TExportacaoXls.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/export/TPlanilhaXls.h"
#include "reports/TGradeRelatorio.h"
#include "reports/uFormatoPivo.h"

void TExportacaoXls::Preencher(const TRelatorioPreparado& r, TPlanilhaXls& planilha)
{
    const TGradeRelatorio grade(r);
    if (static_cast<int>(grade.Linhas().size()) > TPlanilhaXls::MaxLinhas ||
        static_cast<int>(grade.Colunas().size()) > TPlanilhaXls::MaxColunas)
        throw EVexaErro(QStringLiteral("O relatório excede os limites da planilha (%1 linhas e %2 colunas).")
                            .arg(TPlanilhaXls::MaxLinhas)
                            .arg(TPlanilhaXls::MaxColunas));
    const auto& colunas = grade.Colunas();
    for (size_t c = 0; c < colunas.size(); ++c) {
        // Widths come from the gap between column edges in mm, with 30 mm for the last column.
        // They are converted to pixels at 96 per inch with a minimum of 8, so 25.4 mm gives 96.
        const double largura = c + 1 < colunas.size() ? colunas[c + 1] - colunas[c] : 30.0;
        planilha.LarguraColuna(static_cast<int>(c), std::max(8, qRound(largura * 96 / 25.4)));
    }
    int linha = 0;
    int pagina = 0;
    for (const TLinhaGrade& l : grade.Linhas()) {
        // Since pagina starts at 0, a break is added only when a row's page differs from the
        // previous one.
        if (l.Pagina != pagina) {
            planilha.QuebraPagina(linha);
            pagina = l.Pagina;
        }
        int ultima = -1;
        for (const TCelulaGrade& c : l.Celulas) {
            if (c.Coluna == ultima) // a second text on the same edge: the first one stays
                continue;
            ultima = c.Coluna;
            const TObjetoRelatorio& o = *c.Objeto;
            const TFonteObjeto& f = r.Fontes.at(o.Fonte < r.Fontes.size() ? o.Fonte : 0);
            TEstiloXls e;
            e.Negrito = f.Negrito;
            // Black text, with RGB 0 and any alpha, keeps the default font colour.
            if ((o.Cor & 0xFFFFFF) != 0)
                e.Fonte = QColor::fromRgba(o.Cor);
            if (qAlpha(o.Fundo))
                e.Fundo = QColor::fromRgba(o.Fundo);
            // Report alignment 1 maps to 2, alignment 2 to 3, and anything else to 1.
            e.Alinhamento = o.Alinhamento == 1 ? 2 : (o.Alinhamento == 2 ? 3 : 1);
            // A valid, non-null Valor becomes a number cell in its display format. Anything else
            // is written as the shown text.
            const bool numero = o.Valor.isValid() && !o.Valor.isNull();
            if (numero)
                e.Formato = FormatoPlanilha(o.Formato);
            // An all-default style registers nothing and passes -1.
            const int estilo = e == TEstiloXls() ? -1 : planilha.Estilo(e);
            if (numero)
                planilha.Numero(linha, c.Coluna, o.Valor.toDouble(), estilo);
            else
                planilha.Texto(linha, c.Coluna, o.Texto, estilo);
        }
        ++linha;
    }
}

QStringList TExportacaoXls::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    // The title is cut to 31 characters, the longest name a sheet may have.
    TPlanilhaXls planilha(r.Titulo.isEmpty() ? QStringLiteral("Relatorio") : r.Titulo.left(31));
    Preencher(r, planilha);
    planilha.Salvar(arquivo);
    return planilha.Ressalvas();
}
