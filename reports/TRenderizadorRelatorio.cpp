/*
 * Lays a report template out over a data packet as pages of drawn objects. TMotor first compiles
 * each band's items, splitting their text into literal parts and bracketed markers (fields,
 * variables, date, page numbers, sums) once. Executar then sorts the rows into groups by the group
 * header's field and places page headers, group headers, data rows, group footers and summaries
 * from the top down, with a page break wherever a band would run into the page footers. Each
 * page's footers are drawn when it closes, and the total-pages marker is patched once the last
 * page exists. Renderizar lays out on enlarged measures and then scales everything down when the
 * paper is narrower than the form.
 */
#include "reports/TRenderizadorRelatorio.h"

#include "foundation/text/TFormatoExibicao.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

// Written in place of [TotalPages#], because the total is only known after the last page; Executar
// replaces it in every object recorded in FComTotal.
const QString TOTAL_PAGINAS = QStringLiteral("\x01TP\x01");

// Ausente prints nothing: it stands for an unknown name, or for a function one of whose fields is
// missing.
enum class TSegmento { Literal, Campo, Variavel, Data, Hora, Pagina, TotalPaginas, Linha, Soma, Contagem, Pct, Pct100, Ausente };

struct TParte {
    TSegmento Tipo = TSegmento::Literal;
    QString Texto; // literal text or the variable's value
    // A is the field's column, or the first operand of SUM, PCT and PCT100; B is the second
    // operand of PCT and PCT100; -1 when unused.
    int A = -1, B = -1;
};

// An item whose text is parsed once, with its font and picture already resolved to indexes in the
// prepared report, so each row only has to evaluate the parts.
struct TItemCompilado {
    const TItemModelo* Modelo = nullptr;
    std::vector<TParte> Partes;
    quint16 Fonte = 0;
    int Imagem = -1;
    // Lets Emitir record the object so its total-pages marker can be replaced at the end.
    bool TemTotalPaginas = false;
    // conditional colours: columns of the field operands (-1: constant or missing)
    std::vector<std::pair<int, int>> ColunasDestaque;
};

struct TBandaCompilada {
    const TBandaModelo* Modelo = nullptr;
    std::vector<TItemCompilado> Itens;
};

struct TContexto {
    int Linha = -1;                       // row of the packet (-1: none)
    const std::vector<int>* Escopo = nullptr; // rows the summaries add up
    // Running number of the data row across the whole report, for Line#; 0 for headers, footers
    // and summaries.
    int NumeroLinha = 0;
    int Grupo = -1;
};

// Single use: Executar moves R out, so each instance runs once.
class TMotor {
public:
    TMotor(const TModeloRelatorio& m, const DataPacket& d, const TOpcoesRenderizacao& o) : M(m), D(d), O(o)
    {
        // Names are lowercased so that Marcador's lookup ignores case; of two names that differ
        // only in case, the one iterated last wins.
        for (auto it = o.Variaveis.begin(); it != o.Variaveis.end(); ++it)
            FVariaveis.insert(it.key().toLower(), it.value());
        R.Titulo = o.Titulo;
    }

    TRelatorioPreparado Executar(QStringList* ausentes);

private:
    const TModeloRelatorio& M;
    const DataPacket& D;
    const TOpcoesRenderizacao& O;
    QHash<QString, QString> FVariaveis;
    QHash<QString, int> FImagens;
    QStringList FAusentes;
    TRelatorioPreparado R;
    // Positions stay valid because objects are only ever appended to pages.
    std::vector<std::pair<int, int>> FComTotal; // (page, object) holding [TotalPages#]

    std::vector<TBandaCompilada> FCabecalhoPagina, FCabecalhoColunas, FRodapePagina, FSumario;
    TBandaCompilada FCabecalhoGrupo, FRodapeGrupo, FDados;
    bool FTemGrupo = false, FTemRodapeGrupo = false, FTemDados = false;

    // FY is the next free y in mm on the current page; FLimite is the y where the page footers
    // begin.
    double FY = 0, FLimite = 0;
    bool FConteudo = false; // the current page holds more than its headers

    // Column of a field by its trimmed name, or -1; each missing name is recorded once, with case
    // ignored, for CamposAusentes.
    int Coluna(const QString& nome)
    {
        const int c = D.IndiceCampo(nome.trimmed());
        if (c < 0 && !FAusentes.contains(nome.trimmed(), Qt::CaseInsensitive))
            FAusentes.append(nome.trimmed());
        return c;
    }

    // Fixed names are tried first, then the functions, then fields, then variables, so a field or
    // variable called DATE or COUNT is shadowed by the built-in.
    TParte Marcador(const QString& m)
    {
        TParte p;
        const QString t = m.trimmed();
        static const QRegularExpression funcao(QStringLiteral("^(SUM|PCT|PCT100)\\((.*)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (t.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::Data;
        else if (t.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::Hora;
        else if (t.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::Pagina;
        else if (t.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::TotalPaginas;
        else if (t.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::Linha;
        else if (t.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0)
            p.Tipo = TSegmento::Contagem;
        else if (const QRegularExpressionMatch f = funcao.match(t); f.hasMatch()) {
            const QString nome = f.captured(1).toUpper();
            // Arguments are split on ';': [PCT(Peso;Total)] gives A = column of Peso and B =
            // column of Total; with no second argument an empty name is looked up.
            const QStringList args = f.captured(2).split(QLatin1Char(';'));
            p.Tipo = nome == QLatin1String("SUM") ? TSegmento::Soma
                     : nome == QLatin1String("PCT") ? TSegmento::Pct
                                                    : TSegmento::Pct100;
            p.A = Coluna(args.value(0));
            p.B = p.Tipo == TSegmento::Soma ? -1 : Coluna(args.value(1));
            // If any operand is missing, the whole function prints nothing.
            if (p.A < 0 || (p.Tipo != TSegmento::Soma && p.B < 0))
                p.Tipo = TSegmento::Ausente;
        } else if (const int c = D.IndiceCampo(t); c >= 0) {
            p.Tipo = TSegmento::Campo;
            p.A = c;
        } else if (auto v = FVariaveis.constFind(t.toLower()); v != FVariaveis.constEnd()) {
            p.Tipo = TSegmento::Variavel;
            p.Texto = v.value();
        } else {
            p.Tipo = TSegmento::Ausente;
            if (!FAusentes.contains(t, Qt::CaseInsensitive))
                FAusentes.append(t);
        }
        return p;
    }

    // Fonts are deduplicated through IndiceFonte; each picture name is copied into R.Imagens only
    // once, with FImagens mapping the name to its index, and a name absent from O.Imagens leaves
    // -1.
    TItemCompilado Compilar(const TItemModelo& i)
    {
        TItemCompilado c;
        c.Modelo = &i;
        c.Fonte = R.IndiceFonte({i.Fonte.Familia, i.Fonte.Tamanho, i.Fonte.Negrito, i.Fonte.Italico});
        if (i.Tipo == TTipoItem::Imagem) {
            auto it = FImagens.constFind(i.Imagem);
            if (it == FImagens.constEnd() && O.Imagens.contains(i.Imagem)) {
                R.Imagens.push_back(O.Imagens.value(i.Imagem));
                it = FImagens.insert(i.Imagem, static_cast<int>(R.Imagens.size()) - 1);
            }
            c.Imagem = it == FImagens.constEnd() ? -1 : it.value();
        }
        const QString& t = i.Texto;
        QString literal;
        for (int p = 0; p < t.size(); ++p) {
            // "[[" is an escaped '[' and ']' needs no escape: "[[x] [Total]" gives the literal
            // "[x] " followed by the marker Total.
            if (t[p] == QLatin1Char('[') && p + 1 < t.size() && t[p + 1] == QLatin1Char('[')) {
                literal += QLatin1Char('[');
                ++p;
            } else if (t[p] == QLatin1Char('[')) {
                const int fim = t.indexOf(QLatin1Char(']'), p + 1);
                // An unclosed bracket keeps the rest of the text as literal.
                if (fim < 0) {
                    literal += t.mid(p);
                    break;
                }
                if (!literal.isEmpty())
                    c.Partes.push_back({TSegmento::Literal, literal});
                literal.clear();
                c.Partes.push_back(Marcador(t.mid(p + 1, fim - p - 1)));
                c.TemTotalPaginas = c.TemTotalPaginas || c.Partes.back().Tipo == TSegmento::TotalPaginas;
                p = fim;
            } else
                literal += t[p];
        }
        if (!literal.isEmpty())
            c.Partes.push_back({TSegmento::Literal, literal});
        // Operand columns are resolved once, with -1 for constants; position k matches
        // m.Destaques, which is how Emitir pairs them.
        for (const TDestaqueModelo& d : i.Destaques) {
            const auto col = [&](const TCondicaoRelatorio::TOperando& o) { return o.Campo ? Coluna(o.Nome) : -1; };
            c.ColunasDestaque.emplace_back(col(d.Condicao.Esquerda()), col(d.Condicao.Direita()));
        }
        return c;
    }

    TBandaCompilada Compilar(const TBandaModelo& b)
    {
        TBandaCompilada c;
        c.Modelo = &b;
        for (const TItemModelo& i : b.Itens)
            c.Itens.push_back(Compilar(i));
        return c;
    }

    // Adds the column over the rows in scope; with no scope the sum is 0.
    double Soma(int col, const TContexto& c) const
    {
        double s = 0;
        if (c.Escopo)
            for (int l : *c.Escopo)
                s += D.Numero(l, col);
        return s;
    }

    // The text of an item in a context; `valor` gets the value when the text is one value alone.
    QString Avaliar(const TItemCompilado& it, const TContexto& c, QVariant* valor) const
    {
        QString r;
        const QString& formato = it.Modelo->Formato;
        // With one part alone, a numeric field or function result also goes to Valor, so the
        // spreadsheet gets a number; text, bytes, dates, times and booleans keep only their text.
        const bool sozinho = it.Partes.size() == 1;
        for (const TParte& p : it.Partes) {
            switch (p.Tipo) {
            case TSegmento::Literal:
            case TSegmento::Variavel:
                r += p.Texto;
                break;
            case TSegmento::Ausente:
                break;
            case TSegmento::Campo: {
                // With no row, as in a summary, a field prints nothing.
                if (c.Linha < 0)
                    break;
                const QVariant v = D.Valor(c.Linha, p.A);
                const TTipoCampo tipo = D.Campo(p.A).Tipo;
                r += TFormatoExibicao::Formatar(tipo, v, formato);
                if (sozinho && !v.isNull() && ArmazenamentoDe(tipo) != TArmazenamento::Texto &&
                    ArmazenamentoDe(tipo) != TArmazenamento::Bytes && tipo != TTipoCampo::ftDate &&
                    tipo != TTipoCampo::ftTime && tipo != TTipoCampo::ftDateTime && tipo != TTipoCampo::ftBoolean)
                    *valor = D.Numero(c.Linha, p.A);
                break;
            }
            case TSegmento::Data:
                r += TFormatoExibicao::FormatDateTime(formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato, O.Agora);
                break;
            case TSegmento::Hora:
                r += TFormatoExibicao::FormatDateTime(formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato, O.Agora);
                break;
            case TSegmento::Pagina:
                // The page is created before its bands are emitted, so the count of pages so far
                // is the current page's 1-based number.
                r += QString::number(R.PaginaCount());
                break;
            case TSegmento::TotalPaginas:
                r += TOTAL_PAGINAS;
                break;
            case TSegmento::Linha:
                r += QString::number(c.NumeroLinha);
                break;
            case TSegmento::Soma:
            case TSegmento::Contagem:
            case TSegmento::Pct:
            case TSegmento::Pct100: {
                double v = 0;
                if (p.Tipo == TSegmento::Contagem)
                    v = c.Escopo ? static_cast<double>(c.Escopo->size()) : 0;
                else if (p.Tipo == TSegmento::Soma)
                    v = Soma(p.A, c);
                else {
                    const double a = Soma(p.A, c), b = Soma(p.B, c);
                    // With sums of 30 and 120 this gives 25; a second sum of zero or less gives 0,
                    // and PCT100 caps the result, so 150 becomes 100.
                    v = b > 0 ? a * 100.0 / b : 0;
                    if (p.Tipo == TSegmento::Pct100)
                        v = std::min(v, 100.0);
                }
                r += formato.isEmpty() ? TFormatoExibicao::FloatToStr(v) : TFormatoExibicao::FormatFloat(formato, v);
                if (sozinho)
                    *valor = v;
                break;
            }
            }
        }
        return r;
    }

    // Appends the band's objects to the last page at band top y. LarguraTotal stretches an item to
    // the right edge of the usable width; AncoraDireita measures X from that edge: with usable
    // width 190, X 10 and width 30, x is the left margin plus 150.
    void Emitir(const TBandaCompilada& b, const TContexto& c, double y)
    {
        TPaginaRelatorio& pagina = R.Paginas.back();
        const double larguraUtil = M.LarguraUtil();
        for (const TItemCompilado& it : b.Itens) {
            const TItemModelo& m = *it.Modelo;
            TObjetoRelatorio o;
            o.Tipo = static_cast<TObjetoRelatorio::TTipo>(m.Tipo);
            const double largura = m.LarguraTotal ? larguraUtil - m.X : m.Largura;
            const double x = M.MargemEsquerda + (m.AncoraDireita ? larguraUtil - m.X - largura : m.X);
            o.Retangulo = QRectF(x, y + m.Y, largura, m.Altura);
            o.Fonte = it.Fonte;
            o.Alinhamento = static_cast<quint8>(m.Alinhamento);
            o.QuebrarLinha = m.QuebrarLinha;
            o.Borda = m.Borda;
            o.Espessura = static_cast<float>(m.Espessura);
            o.Cor = m.Cor.rgba();
            o.Fundo = m.Fundo.isValid() ? m.Fundo.rgba() : 0;
            o.Imagem = it.Imagem;
            // Only group header objects carry their group, which ties them to the outline's
            // entries.
            o.Grupo = b.Modelo->Tipo == TTipoBanda::CabecalhoGrupo ? c.Grupo : -1;
            if (m.Tipo == TTipoItem::Texto) {
                o.Texto = Avaliar(it, c, &o.Valor);
                o.Formato = m.Formato;
                // The first highlight whose condition holds wins; an invalid colour in it leaves
                // the item's own colour.
                for (size_t k = 0; k < it.ColunasDestaque.size(); ++k) {
                    const TDestaqueModelo& d = m.Destaques[static_cast<int>(k)];
                    const auto ler = [&](const TCondicaoRelatorio::TOperando& op, int col) {
                        if (!op.Campo)
                            return op.Constante;
                        return col >= 0 && c.Linha >= 0 ? D.Valor(c.Linha, col) : QVariant();
                    };
                    if (d.Condicao.Comparar(ler(d.Condicao.Esquerda(), it.ColunasDestaque[k].first),
                                            ler(d.Condicao.Direita(), it.ColunasDestaque[k].second))) {
                        if (d.Cor.isValid())
                            o.Cor = d.Cor.rgba();
                        if (d.Fundo.isValid())
                            o.Fundo = d.Fundo.rgba();
                        break;
                    }
                }
                if (it.TemTotalPaginas)
                    FComTotal.emplace_back(R.PaginaCount() - 1, static_cast<int>(pagina.Objetos.size()));
            }
            pagina.Objetos.push_back(std::move(o));
        }
    }

    static double Altura(const std::vector<TBandaCompilada>& bandas)
    {
        double h = 0;
        for (const TBandaCompilada& b : bandas)
            h += b.Modelo->Altura;
        return h;
    }

    // The content limit leaves room for all the page footers; page headers and then column headers
    // are drawn at once, evaluated on the row printed next.
    void NovaPagina()
    {
        TPaginaRelatorio p;
        p.Largura = M.LarguraPagina();
        p.Altura = M.AlturaPagina();
        R.Paginas.push_back(std::move(p));
        FY = M.MargemSuperior;
        FLimite = M.AlturaPagina() - M.MargemInferior - Altura(FRodapePagina);
        // fields in the headers read the row printed next (the footers the last one printed)
        const TContexto geral{FProxima, &FTodas, 0, -1};
        for (const auto* lista : {&FCabecalhoPagina, &FCabecalhoColunas})
            for (const TBandaCompilada& b : *lista) {
                Emitir(b, geral, FY);
                FY += b.Modelo->Altura;
            }
        FConteudo = false;
    }

    // Footers are stacked downward from FLimite, evaluated on the last row printed.
    void FecharPagina()
    {
        double y = FLimite;
        const TContexto geral{FUltima, &FTodas, 0, -1};
        for (const TBandaCompilada& b : FRodapePagina) {
            Emitir(b, geral, y);
            y += b.Modelo->Altura;
        }
    }

    // Breaks only when the page holds more than its headers, so a band taller than a page is still
    // placed once on a fresh page instead of breaking forever; the 1e-6 lets a band that exactly
    // fills the space fit.
    void Garantir(double altura)
    {
        if (FConteudo && FY + altura > FLimite + 1e-6) {
            FecharPagina();
            NovaPagina();
        }
    }

    // FProxima is set before a possible break, so a new page's headers show the row about to
    // print; FUltima is set after, so the closed page's footers show the row before it.
    void Colocar(const TBandaCompilada& b, const TContexto& c)
    {
        if (c.Linha >= 0)
            FProxima = c.Linha;
        Garantir(b.Modelo->Altura);
        if (c.Linha >= 0)
            FUltima = c.Linha;
        Emitir(b, c, FY);
        FY += b.Modelo->Altura;
        FConteudo = true;
    }

    // Every row index in packet order: the scope of page bands and summaries.
    std::vector<int> FTodas;
    int FProxima = -1, FUltima = -1;
};

TRelatorioPreparado TMotor::Executar(QStringList* ausentes)
{
    for (const TBandaModelo& b : M.Bandas) {
        // A hidden data band is still compiled so its model can be read later. Only the first
        // group header, group footer and data band are used; every page header, column header,
        // page footer and summary is kept.
        if (!b.Visivel && b.Tipo != TTipoBanda::Dados)
            continue;
        switch (b.Tipo) {
        case TTipoBanda::CabecalhoPagina: FCabecalhoPagina.push_back(Compilar(b)); break;
        case TTipoBanda::CabecalhoColunas: FCabecalhoColunas.push_back(Compilar(b)); break;
        case TTipoBanda::RodapePagina: FRodapePagina.push_back(Compilar(b)); break;
        case TTipoBanda::Sumario: FSumario.push_back(Compilar(b)); break;
        case TTipoBanda::CabecalhoGrupo:
            if (!FTemGrupo)
                FCabecalhoGrupo = Compilar(b);
            FTemGrupo = true;
            break;
        case TTipoBanda::RodapeGrupo:
            if (!FTemRodapeGrupo)
                FRodapeGrupo = Compilar(b);
            FTemRodapeGrupo = true;
            break;
        case TTipoBanda::Dados:
            if (!FTemDados)
                FDados = Compilar(b);
            FTemDados = true;
            break;
        }
    }

    FTodas.resize(static_cast<size_t>(D.RecordCount()));
    std::iota(FTodas.begin(), FTodas.end(), 0);

    // groups: rows in the order of their key, runs of equal keys
    std::vector<std::vector<int>> grupos;
    if (FTemGrupo) {
        const TBandaModelo& g = *FCabecalhoGrupo.Modelo;
        const int col = Coluna(g.Campo);
        std::vector<int> ordem = FTodas;
        if (col >= 0) {
            const TArmazenamento arm = ArmazenamentoDe(D.Campo(col).Tipo);
            const bool porDia = g.PorDia && arm == TArmazenamento::Inteiro;
            std::vector<qint64> chaveNum(ordem.size());
            std::vector<QString> chaveTexto;
            const bool texto = arm == TArmazenamento::Texto || arm == TArmazenamento::Bytes;
            if (texto) {
                chaveTexto.resize(ordem.size());
                for (int l : ordem)
                    chaveTexto[static_cast<size_t>(l)] = D.Texto(l, col);
            } else
                for (int l : ordem) {
                    if (porDia)
                        chaveNum[static_cast<size_t>(l)] = D.Nulo(l, col) ? LLONG_MIN : D.DataHora(l, col).date().toJulianDay();
                    else if (arm == TArmazenamento::Real)
                        chaveNum[static_cast<size_t>(l)] = static_cast<qint64>(D.Numero(l, col) * 1e6);
                    else
                        chaveNum[static_cast<size_t>(l)] = D.Nulo(l, col) ? LLONG_MIN : D.Inteiro(l, col);
                }
            const auto menor = [&](int a, int b) {
                return texto ? chaveTexto[static_cast<size_t>(a)] < chaveTexto[static_cast<size_t>(b)]
                             : chaveNum[static_cast<size_t>(a)] < chaveNum[static_cast<size_t>(b)];
            };
            // The stable sort keeps packet order within a group; a new group starts wherever the
            // previous key is less than the current one, which means the keys differ.
            std::stable_sort(ordem.begin(), ordem.end(), menor);
            for (size_t i = 0; i < ordem.size(); ++i) {
                if (i == 0 || menor(ordem[i - 1], ordem[i]))
                    grupos.emplace_back();
                grupos.back().push_back(ordem[i]);
            }
        } else if (!ordem.empty())
            grupos.push_back(ordem);
    }

    // The first row to print is primed so the first page's headers can read it.
    const std::vector<int>& primeiras = grupos.empty() ? FTodas : grupos.front();
    FProxima = FUltima = primeiras.empty() ? -1 : primeiras.front();
    NovaPagina();
    const bool dadosVisiveis = FTemDados && FDados.Modelo->Visivel;
    int numero = 0;
    if (FTemGrupo) {
        for (size_t g = 0; g < grupos.size(); ++g) {
            const std::vector<int>& linhas = grupos[g];
            const int grupo = static_cast<int>(g);
            const bool expandido = O.GruposExpandidos.contains(grupo);
            // A group's rows print when the data band is visible and either not collapsed or
            // expanded in the preview through GruposExpandidos.
            const bool comDados = dadosVisiveis && (!FDados.Modelo->Recolhido || expandido);
            const TContexto cg{linhas.front(), &linhas, 0, grupo};
            FProxima = linhas.front();
            // Keeps the header with its first data row: a break happens if both do not fit.
            Garantir(FCabecalhoGrupo.Modelo->Altura + (comDados ? FDados.Modelo->Altura : 0));
            TEntradaIndice e;
            e.Pagina = R.PaginaCount() - 1;
            // Read after Garantir, so the entry points to where the header actually lands.
            e.Y = FY;
            e.Grupo = grupo;
            e.Expandido = expandido;
            // The outline text comes from the group header's Indice template, with dd/mm/yyyy as
            // format for dates; its value is discarded.
            if (!FCabecalhoGrupo.Modelo->Indice.isEmpty()) {
                TItemModelo indice;
                indice.Texto = FCabecalhoGrupo.Modelo->Indice;
                indice.Formato = QStringLiteral("dd/mm/yyyy");
                const TItemCompilado ic = Compilar(indice);
                QVariant nada;
                e.Texto = Avaliar(ic, cg, &nada);
            }
            R.Indice.push_back(e);
            Colocar(FCabecalhoGrupo, cg);
            if (comDados)
                for (int l : linhas)
                    Colocar(FDados, TContexto{l, &linhas, ++numero, grupo});
            if (FTemRodapeGrupo)
                Colocar(FRodapeGrupo, cg);
        }
    } else if (dadosVisiveis) {
        for (int l : FTodas)
            Colocar(FDados, TContexto{l, &FTodas, ++numero, -1});
    }
    // Summaries add up all rows but have no row of their own, so plain fields in them print
    // nothing.
    const TContexto geral{-1, &FTodas, 0, -1};
    for (const TBandaCompilada& b : FSumario)
        Colocar(b, geral);
    // The last page's footers; every earlier page got them in Garantir.
    FecharPagina();

    const QString total = QString::number(R.PaginaCount());
    for (const auto& [p, o] : FComTotal) {
        TObjetoRelatorio& obj = R.Paginas[static_cast<size_t>(p)].Objetos[static_cast<size_t>(o)];
        obj.Texto.replace(TOTAL_PAGINAS, total);
    }
    if (ausentes)
        *ausentes = FAusentes;
    // R is moved out, which is why each TMotor runs only once.
    return std::move(R);
}

} // namespace

TRelatorioPreparado TRenderizadorRelatorio::Renderizar(const TModeloRelatorio& modelo, const DataPacket& dados,
                                                       const TOpcoesRenderizacao& opcoes, QStringList* camposAusentes)
{
    // Below 1 when the paper is narrower than the form; the layout is then enlarged and reduced
    // afterwards.
    const double reducao = modelo.Reducao();
    if (reducao >= 1)
        return TMotor(modelo, dados, opcoes).Executar(camposAusentes);
    // A paper narrower than the form: the form is laid out on a page as much larger as it
    // needs, then everything is reduced to the paper (columns past the paper were cut).
    TModeloRelatorio ampliado = modelo;
    // Only the paper and margins are enlarged, so items keep their measures on a wider page: with
    // a reduction of 0.5, 210 mm of paper becomes 420 for layout, and everything drawn is then
    // halved back.
    for (double* medida : {&ampliado.LarguraPapel, &ampliado.AlturaPapel, &ampliado.MargemEsquerda, &ampliado.MargemSuperior,
                           &ampliado.MargemDireita, &ampliado.MargemInferior})
        *medida /= reducao;
    TRelatorioPreparado r = TMotor(ampliado, dados, opcoes).Executar(camposAusentes);
    for (TPaginaRelatorio& p : r.Paginas) {
        p.Largura = modelo.LarguraPagina();
        p.Altura = modelo.AlturaPagina();
        for (TObjetoRelatorio& o : p.Objetos) {
            // Positions, sizes, line thickness, font sizes and outline positions all shrink by the
            // same factor, so the page looks as laid out, only smaller.
            o.Retangulo = QRectF(o.Retangulo.x() * reducao, o.Retangulo.y() * reducao, o.Retangulo.width() * reducao,
                                 o.Retangulo.height() * reducao);
            o.Espessura = static_cast<float>(o.Espessura * reducao);
        }
    }
    for (TFonteObjeto& f : r.Fontes)
        f.Tamanho *= reducao;
    for (TEntradaIndice& e : r.Indice)
        e.Y *= reducao;
    return r;
}
