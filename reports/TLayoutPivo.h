#pragma once
// What a pivot shows for a result and the groups the user collapsed: the visible rows and
// columns (with subtotal and grand-total lines where the options ask for them) and the header
// cells with their spans. The view draws it; the spreadsheet export writes it with every group
// expanded.
#include "reports/TResultadoPivo.h"

#include <QSet>

struct TOpcoesTotaisPivo {
    bool TotaisLinha = true;       // a "X Total" row after each expanded row group
    bool TotalGeralLinha = true;   // the "Total Geral" row
    bool TotaisColuna = true;      // a "X Total" column after each expanded column group
    bool TotalGeralColuna = true;  // the "Total Geral" column
};

// One visible row or column: a node of the axis, shown either as itself (a leaf or a
// collapsed group) or as the total line of an expanded group (of everything, for the root).
struct TItemEixoPivo {
    int No = 0;
    bool Total = false;
    int Dado = -1; // columns only: the data field (position in CamposDados); -1 when none
};

// A header cell in header-area coordinates: for row headers, Linha is the visible row and
// Coluna the level; for column headers, Linha is the level (the last one holds the data
// field captions) and Coluna the visible column.
struct TCelulaCabecalhoPivo {
    int Linha = 0, Coluna = 0, Linhas = 1, Colunas = 1;
    QString Texto;
    int No = -1;          // -1 for a data caption
    bool Total = false;
    bool Expansivel = false; // a group with children
    bool Expandido = false;
};

class TLayoutPivo {
public:
    // Collapsed groups are named by their node paths (TNoPivo::Caminho), so they survive a new
    // search.
    TLayoutPivo(const TResultadoPivo& resultado, const TOpcoesTotaisPivo& opcoes,
                const QSet<QString>& linhasRecolhidas = {}, const QSet<QString>& colunasRecolhidas = {});

    const TResultadoPivo& Resultado() const { return FR; }
    const std::vector<TItemEixoPivo>& Linhas() const { return FLinhas; }
    const std::vector<TItemEixoPivo>& Colunas() const { return FColunas; }
    int NiveisLinha() const { return FNiveisLinha; }   // columns of the row-header area
    int NiveisColuna() const { return FNiveisColuna; } // rows of the column-header area
    const std::vector<TCelulaCabecalhoPivo>& CabecalhosLinha() const { return FCabLinha; }
    const std::vector<TCelulaCabecalhoPivo>& CabecalhosColuna() const { return FCabColuna; }

    std::optional<double> Valor(int linha, int coluna) const;
    QString Texto(int linha, int coluna) const;
    std::optional<QColor> Cor(int linha, int coluna) const;
    QString Formato(int coluna) const; // display format of the column's data field
    bool TextoExibido(int coluna) const; // the column's data field shows a text of its own
    bool LinhaTotal(int linha) const { return FLinhas[static_cast<size_t>(linha)].Total; }
    bool ColunaTotal(int coluna) const { return FColunas[static_cast<size_t>(coluna)].Total; }

    static const QString TextoTotalGeral; // "Total Geral"

private:
    const TResultadoPivo& FR;
    std::vector<TItemEixoPivo> FLinhas, FColunas;
    int FNiveisLinha = 1, FNiveisColuna = 1;
    std::vector<TCelulaCabecalhoPivo> FCabLinha, FCabColuna;
};
