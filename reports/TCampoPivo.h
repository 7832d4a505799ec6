#pragma once
// One field of a pivot report: where its values come from, how they are grouped or
// summarised, the area it sits in and the areas the user may drag it to.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class TAreaPivo { Linha, Coluna, Filtro, Dados };
enum class TIntervaloGrupo { Valor, Ano, Mes, Dia };
enum class TResumoPivo { Soma, Media, Contagem, Personalizado };
// What a data cell shows of its summary: the summary itself, or the summary in percent of the
// summary of its column's grand total (the same column, every row together).
enum class TVariacaoPivo { Nenhuma, PercentualColuna };

// The accumulated figures of one cell (a row key path crossed with a column key path),
// by source column: what a custom summary computes from.
class TValoresCelula {
public:
    virtual ~TValoresCelula() = default;
    virtual double Soma(const QString& coluna) const = 0;
    virtual qint64 Contagem(const QString& coluna) const = 0;
    double Media(const QString& coluna) const
    {
        const qint64 n = Contagem(coluna);
        return n > 0 ? Soma(coluna) / static_cast<double>(n) : 0.0;
    }
};

class TCampoPivo {
public:
    using TFuncaoResumo = std::function<double(const TValoresCelula&)>;
    using TFuncaoCor = std::function<std::optional<QColor>(double)>;
    using TFuncaoCorCelula = std::function<std::optional<QColor>(double, const TValoresCelula&)>;
    using TFuncaoTexto = std::function<QString(double)>;

    QString Rotulo;                                  // caption shown in headers
    QString Coluna;                                  // source column of the data packet
    TIntervaloGrupo Intervalo = TIntervaloGrupo::Valor;
    TAreaPivo Area = TAreaPivo::Filtro;
    int Indice = 0;                                  // place within its area
    bool PermiteLinha = true, PermiteColuna = true, PermiteFiltro = true, PermiteDados = true;
    TResumoPivo Resumo = TResumoPivo::Soma;
    QString Formato;                                 // display format of data cells
    int Largura = 0;                                 // column width in pixels; 0 = default
    TFuncaoResumo ResumoPersonalizado;               // custom summary of the cell
    QStringList ColunasResumo;                       // columns the custom summary reads
    TFuncaoCor Cor;                                  // background colour of a data cell
    TFuncaoCorCelula CorCelula;                      // same, seeing the cell's figures (before Cor)
    TFuncaoTexto Exibicao;                           // display text of a value (in place of Formato)
    TVariacaoPivo Variacao = TVariacaoPivo::Nenhuma;

    bool PermiteArea(TAreaPivo area) const;
    // Restricts the field to the row, column and filter areas.
    TCampoPivo& SemDados();
    // Keeps the field in the data area.
    TCampoPivo& SoDados();

    static TCampoPivo Grupo(const QString& rotulo, const QString& coluna, TAreaPivo area, int indice,
                            TIntervaloGrupo intervalo = TIntervaloGrupo::Valor);
    static TCampoPivo Dado(const QString& rotulo, const QString& coluna, int indice,
                           TResumoPivo resumo = TResumoPivo::Soma, const QString& formato = QString());
};
