#pragma once
// A printable report's template: the page (size, orientation, margins), the default font and
// the bands with their items, read from a JSON resource (":/reports/<Nome>.json").
//
// A template may name a base ("herda"): its page and font override the base's, its bands are
// merged into the base's by "nome" (a band of the same name takes the base's band with the
// derived properties over it) and so are the items of a merged band ("remover": true drops
// one). Lengths are millimetres; an item's position is relative to its band.
//
// Bands, in the order they print: page header (top of every page), column header (under it,
// every page), group header (once per group, before its rows), data (once per row), group
// footer, summary (after the last row) and page footer (bottom of every page).
//
// Item texts carry markers in square brackets: a field "[QtVol]", a variable "[vUsuario]",
// "[DATE]", "[TIME]", "[Page#]", "[TotalPages#]", "[Line#]" (row number), and the summaries of
// the rows in scope (the group in group bands, every row elsewhere): "[SUM(Campo)]",
// "[COUNT]", "[PCT(A;B)]" (sum A × 100 / sum B, 0 when sum B is not above 0) and
// "[PCT100(A;B)]" (the same, at most 100). "[[" writes one "[".
#include "reports/TCondicaoRelatorio.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

enum class TTipoBanda { CabecalhoPagina, CabecalhoColunas, CabecalhoGrupo, Dados, RodapeGrupo, Sumario, RodapePagina };

enum class TTipoItem { Texto, Linha, Retangulo, Imagem };

enum class TAlinhamentoItem : quint8 { Esquerda, Centro, Direita };

struct TFonteModelo {
    QString Familia = QStringLiteral("DejaVu Sans");
    double Tamanho = 8; // points
    bool Negrito = false;
    bool Italico = false;
};

struct TDestaqueModelo {
    TCondicaoRelatorio Condicao;
    QColor Cor;   // text colour when the condition holds (invalid: unchanged)
    QColor Fundo; // background when it holds (invalid: unchanged)
};

struct TItemModelo {
    QString Nome;
    TTipoItem Tipo = TTipoItem::Texto;
    double X = 0, Y = 0, Largura = 0, Altura = 0;
    bool LarguraTotal = false; // as wide as the printable width minus X
    bool AncoraDireita = false; // X is measured from the right edge of the printable width
    QString Texto;
    QString Formato;  // display format of the values (TFormatoExibicao)
    TFonteModelo Fonte;
    QColor Cor = Qt::black;
    QColor Fundo;     // invalid: transparent
    TAlinhamentoItem Alinhamento = TAlinhamentoItem::Esquerda;
    bool QuebrarLinha = false;
    bool Borda = false;
    double Espessura = 0.3; // lines and borders, mm
    QString Imagem;   // name of a picture the report supplies
    QList<TDestaqueModelo> Destaques; // the first that holds applies
};

struct TBandaModelo {
    QString Nome;
    TTipoBanda Tipo = TTipoBanda::Dados;
    double Altura = 5;
    bool Visivel = true;
    // Group header: the field and interval ("valor" or "dia": a date-time grouped by its
    // calendar day) and the outline text of each group (markers allowed).
    QString Campo;
    bool PorDia = false;
    QString Indice;
    // Data band: rows print only for the groups expanded in the preview.
    bool Recolhido = false;
    QList<TItemModelo> Itens;
};

class TModeloRelatorio {
public:
    QString Nome;
    double LarguraPapel = 210, AlturaPapel = 297; // portrait dimensions, mm
    bool Paisagem = false;
    double MargemEsquerda = 10, MargemSuperior = 10, MargemDireita = 10, MargemInferior = 10;
    TFonteModelo Fonte;
    QList<TBandaModelo> Bandas;

    double LarguraPagina() const { return Paisagem ? AlturaPapel : LarguraPapel; }
    double AlturaPagina() const { return Paisagem ? LarguraPapel : AlturaPapel; }
    double LarguraUtil() const { return LarguraPagina() - MargemEsquerda - MargemDireita; }
    // The width the form's items take from the left margin (an item as wide as the page
    // counts its X only: it follows the page's width).
    double LarguraFormulario() const;
    // The scale the form prints at on this page: 1 when it fits, less when the paper between
    // the margins is narrower than the form (the whole form is reduced, never cut).
    double Reducao() const;

    // The bands of a kind, in template order.
    QList<const TBandaModelo*> BandasDoTipo(TTipoBanda tipo) const;
    const TBandaModelo* Banda(TTipoBanda tipo) const; // the first of its kind, or null
    TItemModelo* Item(const QString& nome);           // by name in any band, or null

    // The template of the resource ":/reports/<nome>.json" with its bases merged. Raises
    // EVexaErro when a resource is missing or malformed.
    static TModeloRelatorio Carregar(const QString& nome);
    // From JSON text (a base is looked up as a resource).
    static TModeloRelatorio DeJson(const QByteArray& json);

private:
    static QJsonObject Resolver(const QJsonObject& modelo, int profundidade);
    static TModeloRelatorio Ler(const QJsonObject& o);
};
