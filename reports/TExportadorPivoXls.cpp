/*
 * Writes a pivot layout to a spreadsheet. The column-header block goes at the top, with field
 * captions in the corner, the row-header block on the left, and data cells below and to the right.
 * Header cells are found through hashes keyed by their top-left corner and merged over their
 * spans. Data styles are cached per format, total flag and colour, so each combination is
 * registered once. Exportar sets column widths after Preencher, then saves.
 */
#include "reports/TExportadorPivoXls.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/export/TPlanilhaXls.h"
#include "reports/uFormatoPivo.h"

#include <QFileInfo>
#include <QHash>

namespace {

const QColor CINZA(0x80, 0x80, 0x80);
const QColor LARANJA(0xFF, 0xA9, 0x53);

} // namespace

QString TExportadorPivoXls::NomeArquivo(const QString& escolhido)
{
    const QFileInfo f(escolhido);
    // Only the last suffix is replaced: "vendas.txt" gives "vendas.xls", and "vendas" gives
    // "vendas.xls".
    const QString base = f.suffix().isEmpty() ? escolhido : escolhido.left(escolhido.size() - f.suffix().size() - 1);
    return base + QStringLiteral(".xls");
}

void TExportadorPivoXls::Preencher(const TLayoutPivo& l, TPlanilhaXls& p)
{
    const int nl = static_cast<int>(l.Linhas().size()), nc = static_cast<int>(l.Colunas().size());
    const int topo = l.NiveisColuna(), esquerda = l.NiveisLinha();
    // The header rows and columns count toward the limits. The check runs before any cell is
    // written.
    if (topo + nl > TPlanilhaXls::MaxLinhas || esquerda + nc > TPlanilhaXls::MaxColunas)
        throw EVexaErro(QStringLiteral("Operação inválida!\rO relatório tem %1 linhas e %2 colunas e uma planilha do "
                                       "Excel 97-2003 (.xls) comporta no máximo 65.536 linhas e 256 colunas.\r"
                                       "Recolha grupos ou mova campos para o filtro antes de exportar.")
                            .arg(topo + nl)
                            .arg(esquerda + nc));

    // Headers are bold white on grey, centred and bordered. Total headers are the same but black
    // on orange.
    TEstiloXls cab;
    cab.Negrito = true;
    cab.Fonte = Qt::white;
    cab.Fundo = CINZA;
    cab.Borda = true;
    cab.Centralizar = true;
    const int eCab = p.Estilo(cab);
    TEstiloXls tot = cab;
    tot.Fonte = Qt::black;
    tot.Fundo = LARANJA;
    const int eCabTotal = p.Estilo(tot);

    QHash<QString, int> estilos;
    auto estiloDado = [&](int coluna, bool total, const std::optional<QColor>& cor) {
        const QString formato = l.Formato(coluna);
        // The key joins format, T or N and the colour name. An uncoloured total gives
        // "<format>|T|".
        const QString chave = formato + QLatin1Char('|') + (total ? u'T' : u'N') + QLatin1Char('|') +
                              (cor ? cor->name() : QString());
        auto it = estilos.constFind(chave);
        if (it != estilos.constEnd())
            return it.value();
        TEstiloXls e;
        e.Formato = FormatoPlanilha(formato);
        e.Borda = true;
        // Totals are bold. A cell's own colour wins over the orange fill of totals.
        e.Negrito = total;
        e.Alinhamento = 3;
        if (cor)
            e.Fundo = *cor;
        else if (total)
            e.Fundo = LARANJA;
        const int i = p.Estilo(e);
        estilos.insert(chave, i);
        return i;
    };

    // Header cells by their top-left corner.
    QHash<quint64, const TCelulaCabecalhoPivo*> colunas, linhas;
    // The row goes in the high 32 bits and the column in the low 32: (2, 5) gives
    // 0x0000000200000005.
    auto chave = [](int a, int b) { return (static_cast<quint64>(static_cast<quint32>(a)) << 32) | static_cast<quint32>(b); };
    for (const TCelulaCabecalhoPivo& c : l.CabecalhosColuna())
        colunas.insert(chave(c.Linha, c.Coluna), &c);
    for (const TCelulaCabecalhoPivo& c : l.CabecalhosLinha())
        linhas.insert(chave(c.Linha, c.Coluna), &c);

    // Column-header area (with the field captions in the corner).
    for (int r = 0; r < topo; ++r) {
        for (int c = 0; c < esquerda; ++c) {
            // Corner: the column fields' captions beside their levels, the row fields' captions
            // above their columns.
            const TResultadoPivo& res = l.Resultado();
            QString texto;
            // With topo 3 and esquerda 2, row 2 holds the row fields' captions in columns 0 and 1.
            // Rows 0 and 1 hold the captions of column fields 0 and 1 in column 1.
            if (r == topo - 1 && c < res.CamposLinha().size())
                texto = res.Campos()[res.CamposLinha()[c]].Rotulo;
            else if (r < topo - 1 && c == esquerda - 1)
                texto = res.Campos()[res.CamposColuna()[r]].Rotulo;
            // Empty corner cells still get the header style, so the grey block is continuous.
            if (texto.isEmpty())
                p.Vazio(r, c, eCab);
            else
                p.Texto(r, c, texto, eCab);
        }
        for (int c = 0; c < nc; ++c) {
            const auto it = colunas.constFind(chave(r, c));
            // Positions covered by a merge or with no header are written empty in header style.
            if (it == colunas.constEnd()) {
                p.Vazio(r, esquerda + c, eCab);
                continue;
            }
            const TCelulaCabecalhoPivo& h = **it;
            p.Texto(r, esquerda + c, h.Texto, h.Total ? eCabTotal : eCab);
            // The merge spans h.Linhas rows and h.Colunas columns from the cell's top-left corner.
            if (h.Linhas > 1 || h.Colunas > 1)
                p.Mesclar(r, esquerda + c, r + h.Linhas - 1, esquerda + c + h.Colunas - 1);
        }
    }
    for (int r = 0; r < nl; ++r) {
        const int linha = topo + r;
        for (int c = 0; c < esquerda; ++c) {
            // Row headers are keyed by layout row, not sheet row, and are shifted down by topo
            // when written.
            const auto it = linhas.constFind(chave(r, c));
            if (it == linhas.constEnd()) {
                p.Vazio(linha, c, eCab);
                continue;
            }
            const TCelulaCabecalhoPivo& h = **it;
            p.Texto(linha, c, h.Texto, h.Total ? eCabTotal : eCab);
            if (h.Linhas > 1 || h.Colunas > 1)
                p.Mesclar(linha, c, linha + h.Linhas - 1, c + h.Colunas - 1);
        }
        const bool totalLinha = l.LinhaTotal(r);
        for (int c = 0; c < nc; ++c) {
            const std::optional<double> v = l.Valor(r, c);
            // A cell is a total when its row or its column is a total. Colour applies only to
            // cells that have a value.
            const int e = estiloDado(c, totalLinha || l.ColunaTotal(c), v ? l.Cor(r, c) : std::nullopt);
            // Columns flagged by TextoExibido are written as the displayed text, not as numbers.
            if (v && l.TextoExibido(c))
                p.Texto(linha, esquerda + c, l.Texto(r, c), e); // as the grid shows it
            else if (v)
                p.Numero(linha, esquerda + c, *v, e);
            else
                p.Vazio(linha, esquerda + c, e);
        }
    }
}

QStringList TExportadorPivoXls::Exportar(const TResultadoPivo& resultado, const TOpcoesTotaisPivo& opcoes, const QString& arquivo)
{
    const TLayoutPivo l(resultado, opcoes);
    TPlanilhaXls p;
    Preencher(l, p);
    // Row-header columns are 110 wide. A data column uses its field's Largura, or 90 when that is
    // not positive or the column has no data field.
    for (int c = 0; c < l.NiveisLinha(); ++c)
        p.LarguraColuna(c, 110);
    for (int c = 0; c < static_cast<int>(l.Colunas().size()); ++c) {
        const int d = l.Colunas()[static_cast<size_t>(c)].Dado;
        const int largura = d < 0 ? 0 : resultado.Campos()[resultado.CamposDados()[d]].Largura;
        p.LarguraColuna(l.NiveisLinha() + c, largura > 0 ? largura : 90);
    }
    p.Salvar(arquivo);
    return p.Ressalvas();
}
