/*
 * Gives TCampoPivo its area test and its builders. Grupo and Dado return a field with the main
 * settings filled in and every other member at its default. SemDados and SoDados narrow the
 * allowed areas in place and return the same field, so calls chain onto a builder.
 */
#include "reports/TCampoPivo.h"

bool TCampoPivo::PermiteArea(TAreaPivo area) const
{
    switch (area) {
    case TAreaPivo::Linha:
        return PermiteLinha;
    case TAreaPivo::Coluna:
        return PermiteColuna;
    case TAreaPivo::Filtro:
        return PermiteFiltro;
    case TAreaPivo::Dados:
        return PermiteDados;
    }
    // Reached only for a value outside the four enumerators, which is refused.
    return false;
}

TCampoPivo& TCampoPivo::SemDados()
{
    PermiteDados = false;
    return *this;
}

TCampoPivo& TCampoPivo::SoDados()
{
    PermiteLinha = PermiteColuna = PermiteFiltro = false;
    return *this;
}

TCampoPivo TCampoPivo::Grupo(const QString& rotulo, const QString& coluna, TAreaPivo area, int indice,
                             TIntervaloGrupo intervalo)
{
    TCampoPivo c;
    c.Rotulo = rotulo;
    c.Coluna = coluna;
    c.Area = area;
    c.Indice = indice;
    c.Intervalo = intervalo;
    return c;
}

TCampoPivo TCampoPivo::Dado(const QString& rotulo, const QString& coluna, int indice, TResumoPivo resumo,
                            const QString& formato)
{
    TCampoPivo c;
    c.Rotulo = rotulo;
    c.Coluna = coluna;
    c.Area = TAreaPivo::Dados;
    c.Indice = indice;
    c.Resumo = resumo;
    c.Formato = formato;
    return c;
}
