/*
 * Works out each cell's figures on demand from the accumulated slots. Slot finds a cell's block of
 * sums and counts by packing the row and column node into one key. Resumo applies the data field's
 * summary kind to that block through a TCelula view, and Valor turns the result into a percentage
 * of the column's grand total when the field's variation asks for it. Texto and Cor pass that
 * value to the field's display and colour callbacks. A cell with no source row has no slot, so
 * every query on it comes back empty.
 */
#include "reports/TResultadoPivo.h"

#include "reports/uFormatoPivo.h"

// Read-only view of one slot, handed to summary and colour callbacks; it holds a reference to the
// result and a pointer into its accumulators, so it must not outlive the TResultadoPivo it came
// from.
class TResultadoPivo::TCelula : public TValoresCelula {
public:
    TCelula(const TResultadoPivo& r, const double* slot) : FR(r), FSlot(slot) {}
    double Soma(const QString& coluna) const override
    {
        const int i = Indice(coluna);
        return i < 0 ? 0.0 : FSlot[i];
    }
    qint64 Contagem(const QString& coluna) const override
    {
        const int i = Indice(coluna);
        // Counts are stored after all the sums, so column i's count sits at offset (number of
        // accumulated columns + i): with 3 columns, column 1's count is FSlot[4]. It is kept as a
        // double and truncated back to an integer.
        return i < 0 ? 0 : static_cast<qint64>(FSlot[FR.FColunasAcumuladas.size() + i]);
    }

private:
    // Linear, case-insensitive search by name; an unknown column gives -1, which Soma and Contagem
    // turn into 0.
    int Indice(const QString& coluna) const
    {
        for (int i = 0; i < FR.FColunasAcumuladas.size(); ++i)
            if (FR.FColunasAcumuladas[i].compare(coluna, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    const TResultadoPivo& FR;
    const double* FSlot;
};

const double* TResultadoPivo::Slot(int noLinha, int noColuna) const
{
    // The row node fills the high 32 bits and the column node the low 32, so row 2, column 5 gives
    // 0x0000000200000005. Casting through quint32 first keeps a negative index from sign-extending
    // into the other half.
    const auto it = FCelulas.find((static_cast<quint64>(static_cast<quint32>(noLinha)) << 32) |
                                  static_cast<quint32>(noColuna));
    if (it == FCelulas.end())
        return nullptr;
    // Each slot spans 2 × columns doubles, sums then counts, so slot n starts at n × 2 × columns:
    // with 3 columns, slot 4 starts at index 24.
    return FAcumulados.data() + static_cast<size_t>(it->second) * 2 * static_cast<size_t>(FColunasAcumuladas.size());
}

bool TResultadoPivo::TemValor(int noLinha, int noColuna) const { return Slot(noLinha, noColuna) != nullptr; }

std::optional<double> TResultadoPivo::Valor(int noLinha, int noColuna, int dado) const
{
    const std::optional<double> v = Resumo(noLinha, noColuna, dado);
    if (!v || FCampos[FCamposDados[dado]].Variacao != TVariacaoPivo::PercentualColuna)
        return v;
    // the grand-total row of the same column holds every row of it
    const std::optional<double> base = Resumo(0, noColuna, dado);
    // Row node 0 is the grand total, so 30 against a column total of 120 gives 25. A missing or
    // zero total gives 0 instead of a division by zero.
    return base && *base != 0 ? *v * 100.0 / *base : 0.0;
}

std::optional<double> TResultadoPivo::Resumo(int noLinha, int noColuna, int dado) const
{
    const double* s = Slot(noLinha, noColuna);
    if (!s || dado < 0 || dado >= FCamposDados.size())
        return std::nullopt;
    const TCampoPivo& c = FCampos[FCamposDados[dado]];
    const TCelula celula(*this, s);
    switch (c.Resumo) {
    case TResumoPivo::Soma:
        return celula.Soma(c.Coluna);
    case TResumoPivo::Media:
        // A cell with no counted value in the column is left empty instead of producing an
        // average.
        if (celula.Contagem(c.Coluna) == 0)
            return std::nullopt;
        return celula.Media(c.Coluna);
    case TResumoPivo::Contagem:
        return static_cast<double>(celula.Contagem(c.Coluna));
    case TResumoPivo::Personalizado:
        // A custom summary without a callback leaves the cell empty.
        if (!c.ResumoPersonalizado)
            return std::nullopt;
        return c.ResumoPersonalizado(celula);
    }
    return std::nullopt;
}

QString TResultadoPivo::Texto(int noLinha, int noColuna, int dado) const
{
    const std::optional<double> v = Valor(noLinha, noColuna, dado);
    if (!v)
        return QString();
    const TCampoPivo& c = FCampos[FCamposDados[dado]];
    return c.Exibicao ? c.Exibicao(*v) : FormatarValorPivo(*v, c.Formato);
}

std::optional<QColor> TResultadoPivo::Cor(int noLinha, int noColuna, int dado) const
{
    const std::optional<double> v = Valor(noLinha, noColuna, dado);
    if (!v)
        return std::nullopt;
    const TCampoPivo& c = FCampos[FCamposDados[dado]];
    // A cell-colour callback takes precedence over the plain value colour and also receives the
    // cell's raw sums and counts.
    if (c.CorCelula)
        return c.CorCelula(*v, TCelula(*this, Slot(noLinha, noColuna)));
    return c.Cor ? c.Cor(*v) : std::nullopt;
}
