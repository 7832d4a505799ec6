/*
 * Computes a pivot table from a data packet: each row and column field's column is reduced to
 * per-row value ranks, the rank tuples of an axis are merged into leaves, and the sorted leaves
 * are built into a node tree whose nodes carry display text and path. Calcular then sums and
 * counts the accumulated source columns per (row leaf, column leaf) cell in one pass over the
 * rows, and adds each such cell into every pair of its row and column ancestors. Codificar must
 * run before Folhas, and Folhas before Arvore, since each reads the codes of the previous step.
 * MoverCampo renumbers the Indice places of the affected areas from zero, and CamposDaArea orders
 * fields by them.
 */
#include "reports/TMotorPivo.h"

#include "foundation/text/TFormatoExibicao.h"
#include "foundation/text/uFuncoes.h"

#include <QCollator>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// Milliseconds in one day; date-time values are split into whole days with it.
constexpr qint64 MS_DIA = 86400000LL;

// One distinct group value of a field.
struct TValorGrupo {
    // Set only for the single group that collects the NULL rows; Linha is then its only other
    // meaningful member.
    bool Nulo = false;
    // Only the member matching the column's storage is filled: the integer (or calendar key), the
    // real, or the text.
    qint64 Inteiro = 0;
    double Real = 0;
    QString Texto;
    int Linha = 0; // first source row holding it
};

// A grouping field of the packet reduced to a small code per row: the rank of the row's
// value among the field's distinct values in their typed order.
struct TGrupo {
    // One code per packet row; after Codificar returns, each code is an index into Valores.
    std::vector<int> Codigos;
    std::vector<TValorGrupo> Valores; // by rank
};

// ftDate values already count days; other values are milliseconds floored to whole days, so v = -1
// gives d = 0 and then -1 because the remainder is negative.
qint64 DiaJuliano(TTipoCampo tipo, qint64 v)
{
    if (tipo == TTipoCampo::ftDate)
        return v;
    qint64 d = v / MS_DIA;
    if (v % MS_DIA < 0)
        --d;
    return d;
}

bool TipoData(TTipoCampo t) { return t == TTipoCampo::ftDate || t == TTipoCampo::ftDateTime; }

// Whole-number key of a row's value for an interval over a date column.
struct TChaveData {
    // Day converted last; rows repeating that day skip the calendar arithmetic. Starting at the
    // lowest qint64 makes the first call always convert.
    qint64 UltimoDia = std::numeric_limits<qint64>::min();
    int Ano = 0, Mes = 0, Dia = 0;
    // Returns the year, the month 1 to 12 or the day of the month; any other interval returns the
    // raw value. Month and day keys ignore the year, so January of every year shares one group.
    qint64 Chave(TTipoCampo tipo, TIntervaloGrupo iv, qint64 v)
    {
        const qint64 jd = DiaJuliano(tipo, v);
        if (jd != UltimoDia) {
            // Julian day to the proleptic Gregorian calendar (civil-from-days).
            const qint64 z = jd - 2440588 + 719468; // days since 0000-03-01
            const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
            const qint64 doe = z - era * 146097;
            const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
            const qint64 mp = (5 * doy + 2) / 153;
            Dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
            Mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
            // The March-based year becomes the calendar year: January and February belong to the
            // next one.
            Ano = static_cast<int>(yoe + era * 400 + (Mes <= 2 ? 1 : 0));
            UltimoDia = jd;
        }
        switch (iv) {
        case TIntervaloGrupo::Ano:
            return Ano;
        case TIntervaloGrupo::Mes:
            return Mes;
        case TIntervaloGrupo::Dia:
            return Dia;
        default:
            return v;
        }
    }
};

// Maps whole-number keys to codes in order of first appearance: a direct table when the
// keys lie in a small range, a hash otherwise.
template <typename F>
void CodificarInteiros(int n, const std::vector<bool>& nulos, F chave, std::vector<int>& codigos,
                       std::vector<TValorGrupo>& valores)
{
    int codigoNulo = -1;
    qint64 menor = std::numeric_limits<qint64>::max(), maior = std::numeric_limits<qint64>::min();
    // The first pass computes each non-NULL key once and finds their range; NULL rows keep key 0
    // and stay out of the range.
    std::vector<qint64> chaves(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (nulos[static_cast<size_t>(i)])
            continue;
        const qint64 k = chave(i);
        chaves[static_cast<size_t>(i)] = k;
        menor = std::min(menor, k);
        maior = std::max(maior, k);
    }
    auto novo = [&](int i, qint64 k) {
        TValorGrupo v;
        v.Inteiro = k;
        v.Linha = i;
        valores.push_back(v);
        return static_cast<int>(valores.size()) - 1;
    };
    // The direct table is used when at least one key exists and the range spans fewer than 2^22
    // values; e.g. years 2019 to 2024 give a 6-entry table indexed by k - menor. All-NULL input
    // leaves menor above maior, so the hash path runs and only the NULL code is made.
    const bool direto = menor <= maior && static_cast<quint64>(maior - menor) < (1u << 22);
    std::vector<int> tabela(direto ? static_cast<size_t>(maior - menor + 1) : 0, -1);
    std::unordered_map<qint64, int> hash;
    for (int i = 0; i < n; ++i) {
        int& c = codigos[static_cast<size_t>(i)];
        if (nulos[static_cast<size_t>(i)]) {
            // Every NULL row shares one code, created at the first NULL row so it takes its place
            // in first-appearance order.
            if (codigoNulo < 0) {
                codigoNulo = novo(i, 0);
                valores.back().Nulo = true;
            }
            c = codigoNulo;
            continue;
        }
        const qint64 k = chaves[static_cast<size_t>(i)];
        if (direto) {
            int& t = tabela[static_cast<size_t>(k - menor)];
            if (t < 0)
                t = novo(i, k);
            c = t;
        } else {
            // A placeholder is inserted to avoid a second lookup; the real code is set only on
            // insertion.
            auto [it, inserido] = hash.try_emplace(k, 0);
            if (inserido)
                it->second = novo(i, k);
            c = it->second;
        }
    }
}

TGrupo Codificar(const DataPacket::TColuna& col, TIntervaloGrupo iv, int n)
{
    TGrupo g;
    g.Codigos.resize(static_cast<size_t>(n));
    const TTipoCampo tipo = col.Def.Tipo;
    const TArmazenamento arm = ArmazenamentoDe(tipo);
    bool inteiro = arm == TArmazenamento::Inteiro;
    if (arm == TArmazenamento::Inteiro) {
        // Date columns grouped by year, month or day are coded by that calendar part; all other
        // integer columns by the raw stored value.
        if (iv != TIntervaloGrupo::Valor && TipoData(tipo)) {
            // One converter is captured by reference for all rows, so its last-day cache carries
            // across consecutive rows.
            TChaveData d;
            CodificarInteiros(n, col.Nulos, [&](int i) { return d.Chave(tipo, iv, col.Inteiros[static_cast<size_t>(i)]); },
                              g.Codigos, g.Valores);
        } else {
            CodificarInteiros(n, col.Nulos, [&](int i) { return col.Inteiros[static_cast<size_t>(i)]; }, g.Codigos,
                              g.Valores);
        }
    } else if (arm == TArmazenamento::Real) {
        std::unordered_map<double, int> hash;
        int codigoNulo = -1, codigoNaN = -1;
        for (int i = 0; i < n; ++i) {
            const size_t l = static_cast<size_t>(i);
            if (col.Nulos[l]) {
                if (codigoNulo < 0) {
                    g.Valores.push_back({true, 0, 0, {}, i});
                    codigoNulo = static_cast<int>(g.Valores.size()) - 1;
                }
                g.Codigos[l] = codigoNulo;
                continue;
            }
            if (std::isnan(col.Reais[l])) {
                // NaN is one group (a hash never finds NaN again: it equals nothing)
                if (codigoNaN < 0) {
                    g.Valores.push_back({false, 0, col.Reais[l], {}, i});
                    codigoNaN = static_cast<int>(g.Valores.size()) - 1;
                }
                g.Codigos[l] = codigoNaN;
                continue;
            }
            auto [it, inserido] = hash.try_emplace(col.Reais[l], 0);
            if (inserido) {
                g.Valores.push_back({false, 0, col.Reais[l], {}, i});
                it->second = static_cast<int>(g.Valores.size()) - 1;
            }
            g.Codigos[l] = it->second;
        }
    } else {
        // Open addressing over the texts' own characters (no copies).
        std::vector<int> tabela(1024, -1);
        // Runs parallel to g.Valores (0 for the NULL entry), so probes compare stored hashes
        // before texts and growth reinserts without rehashing.
        std::vector<quint64> hashes;
        // The table size stays a power of two, so h & mascara picks a slot.
        size_t mascara = tabela.size() - 1;
        auto espalhar = [](QStringView t) {
            // Mixes the length in first, then takes four UTF-16 units (8 bytes) per step through
            // memcpy, and the remaining zero to three units one at a time.
            quint64 h = 1469598103934665603ULL ^ static_cast<quint64>(t.size());
            const char16_t* d = t.utf16();
            qsizetype i = 0;
            for (; i + 4 <= t.size(); i += 4) {
                quint64 bloco;
                std::memcpy(&bloco, d + i, 8);
                h = (h ^ bloco) * 0x9E3779B97F4A7C15ULL;
                h ^= h >> 29;
            }
            for (; i < t.size(); ++i)
                h = (h ^ d[i]) * 0x100000001B3ULL;
            // Folds the high half into the low one, because a slot uses only the low bits.
            return h ^ (h >> 32);
        };
        // Doubles the table and reinserts every stored text at its saved hash with linear probing;
        // the NULL entry was never placed in the table and is skipped.
        auto crescer = [&] {
            std::vector<int> nova(tabela.size() * 2, -1);
            const size_t m = nova.size() - 1;
            for (size_t v = 0; v < hashes.size(); ++v) {
                if (g.Valores[v].Nulo)
                    continue;
                size_t pos = hashes[v] & m;
                while (nova[pos] >= 0)
                    pos = (pos + 1) & m;
                nova[pos] = static_cast<int>(v);
            }
            tabela.swap(nova);
            mascara = m;
        };
        int codigoNulo = -1;
        for (int i = 0; i < n; ++i) {
            const size_t l = static_cast<size_t>(i);
            if (col.Nulos[l]) {
                if (codigoNulo < 0) {
                    g.Valores.push_back({true, 0, 0, {}, i});
                    hashes.push_back(0);
                    codigoNulo = static_cast<int>(g.Valores.size()) - 1;
                }
                g.Codigos[l] = codigoNulo;
                continue;
            }
            const QString& t = col.Textos[l];
            const quint64 h = espalhar(t);
            size_t pos = h & mascara;
            int achado = -1;
            // Linear probe until a free slot (-1) or an equal text; the stored hash is compared
            // first to avoid most string comparisons. A free slot always exists because the load
            // is kept at most half.
            while (tabela[pos] >= 0) {
                const int v = tabela[pos];
                if (hashes[static_cast<size_t>(v)] == h && g.Valores[static_cast<size_t>(v)].Texto == t) {
                    achado = v;
                    break;
                }
                pos = (pos + 1) & mascara;
            }
            if (achado < 0) {
                g.Valores.push_back({false, 0, 0, t, i});
                hashes.push_back(h);
                achado = static_cast<int>(g.Valores.size()) - 1;
                // The new text takes the free slot where the probe stopped.
                tabela[pos] = achado;
                // Grows once entries exceed half the slots: with 1024 slots, the 513th entry (NULL
                // included) doubles the table to 2048.
                if (hashes.size() * 2 > tabela.size())
                    crescer();
            }
            g.Codigos[l] = achado;
        }
    }
    // Typed order, NULL first; codes become ranks.
    std::vector<int> ordem(g.Valores.size());
    // ordem lists first-appearance indices; sorting it gives the rank order.
    std::iota(ordem.begin(), ordem.end(), 0);
    // Texts compare by Brazilian Portuguese collation, with digits compared as characters rather
    // than as numbers.
    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setNumericMode(false);
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const TValorGrupo& x = g.Valores[static_cast<size_t>(a)];
        const TValorGrupo& y = g.Valores[static_cast<size_t>(b)];
        if (x.Nulo != y.Nulo)
            return x.Nulo;
        if (inteiro)
            return x.Inteiro < y.Inteiro;
        if (arm == TArmazenamento::Real)
            return DataPacket::CompararReais(x.Real, y.Real) < 0;
        const int c = colacao.compare(x.Texto, y.Texto);
        // Texts the collator treats as equal are broken by raw UTF-16 order, so distinct texts
        // never tie and each keeps its own group in a fixed order.
        return c != 0 ? c < 0 : x.Texto < y.Texto;
    });
    std::vector<int> rank(ordem.size());
    std::vector<TValorGrupo> ordenados;
    ordenados.reserve(ordem.size());
    // rank inverts ordem; e.g. first-seen values "b" and "a" sort to ordem [1, 0], giving rank[1]
    // = 0 and rank[0] = 1, so row codes 0, 1 become 1, 0.
    for (size_t r = 0; r < ordem.size(); ++r) {
        rank[static_cast<size_t>(ordem[r])] = static_cast<int>(r);
        ordenados.push_back(std::move(g.Valores[static_cast<size_t>(ordem[r])]));
    }
    g.Valores = std::move(ordenados);
    for (int& c : g.Codigos)
        c = rank[static_cast<size_t>(c)];
    return g;
}

// Gives the display text and, in valor, the value: NULL yields an empty text and an invalid
// variant; a date interval yields its number (months named by NomeMes); otherwise both come from
// the first row that held the value.
QString TextoGrupo(const DataPacket& p, int col, TIntervaloGrupo iv, const TValorGrupo& v, QVariant& valor)
{
    if (v.Nulo) {
        valor = QVariant();
        return QString();
    }
    const TTipoCampo tipo = p.Campo(col).Tipo;
    if (iv != TIntervaloGrupo::Valor && TipoData(tipo)) {
        valor = QVariant(static_cast<int>(v.Inteiro));
        if (iv == TIntervaloGrupo::Mes)
            return NomeMes(static_cast<int>(v.Inteiro));
        return QString::number(v.Inteiro);
    }
    valor = p.Valor(v.Linha, col);
    if (TipoData(tipo) && !p.Campo(col).Formato.isEmpty()) // the field's own display format
        return TFormatoExibicao::Formatar(tipo, valor, p.Campo(col).Formato);
    switch (tipo) {
    case TTipoCampo::ftDate:
        // Without a field format, dates show as day/month/year and date-times drop a midnight
        // time.
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TTipoCampo::ftDateTime: {
        const QDateTime dt = valor.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        if (!std::isfinite(v.Real)) // the cells' own text: "NAN", "INF", "-INF"
            return TFormatoExibicao::FloatToStrPonto(v.Real);
        // Up to 15 significant digits with a comma decimal separator; e.g. 1234.5 gives "1234,5".
        return QString::number(v.Real, 'g', 15).replace(u'.', u',');
    default:
        // Other types reuse the packet's own text for the representative row.
        return p.Texto(v.Linha, col);
    }
}

// The leaves of one axis: per row its leaf, per leaf the first row, leaves ordered by their
// rank tuple.
struct TFolhas {
    // Leaf of every packet row; leaves are numbered in order of their first row.
    std::vector<int> FolhaDaLinha;
    // Representative row of each leaf, through which Arvore reads the leaf's codes.
    std::vector<int> PrimeiraLinha;
};

// Combines an axis's per-level codes into one mixed-radix key per row, key = key * m + code, then
// numbers the distinct keys. E.g. levels with 3 and 4 values: codes (2, 1) give 2 * 4 + 1 = 9 out
// of a cardinal of 12.
TFolhas Folhas(const std::vector<const TGrupo*>& grupos, int n)
{
    TFolhas f;
    f.FolhaDaLinha.resize(static_cast<size_t>(n));
    std::vector<quint64> chave(static_cast<size_t>(n), 0);
    quint64 cardinal = 1;
    // Renumbers the keys built so far densely, in first-seen order, so further levels fit in 64
    // bits; afterwards only equality of keys matters, not their order.
    auto compactar = [&] {
        std::unordered_map<quint64, quint64> mapa;
        for (quint64& k : chave)
            k = mapa.try_emplace(k, mapa.size()).first->second;
        cardinal = std::max<quint64>(mapa.size(), 1);
    };
    for (const TGrupo* g : grupos) {
        const quint64 m = std::max<size_t>(g->Valores.size(), 1);
        // Compacts before the product could pass 2^62, keeping key * m + code within 64 bits.
        if (cardinal > (quint64(1) << 62) / m)
            compactar();
        for (int i = 0; i < n; ++i)
            chave[static_cast<size_t>(i)] = chave[static_cast<size_t>(i)] * m + static_cast<quint64>(g->Codigos[static_cast<size_t>(i)]);
        cardinal *= m;
    }
    auto nova = [&](int i) {
        f.PrimeiraLinha.push_back(i);
        return static_cast<int>(f.PrimeiraLinha.size()) - 1;
    };
    // Up to 2^22 possible keys index a direct table, larger ones a hash. With no grouping fields
    // the cardinal stays 1 and every row falls into leaf 0.
    if (cardinal <= (quint64(1) << 22)) {
        std::vector<int> tabela(static_cast<size_t>(cardinal), -1);
        for (int i = 0; i < n; ++i) {
            int& t = tabela[static_cast<size_t>(chave[static_cast<size_t>(i)])];
            if (t < 0)
                t = nova(i);
            f.FolhaDaLinha[static_cast<size_t>(i)] = t;
        }
    } else {
        std::unordered_map<quint64, int> mapa;
        for (int i = 0; i < n; ++i) {
            auto [it, inserido] = mapa.try_emplace(chave[static_cast<size_t>(i)], 0);
            if (inserido)
                it->second = nova(i);
            f.FolhaDaLinha[static_cast<size_t>(i)] = it->second;
        }
    }
    return f;
}

// Builds an axis tree; returns per leaf its node.
std::vector<int> Arvore(const DataPacket& p, const QList<TCampoPivo>& campos, const QList<int>& indices,
                        const std::vector<int>& colunas, const std::vector<const TGrupo*>& grupos,
                        const TFolhas& f, std::vector<TNoPivo>& nos)
{
    // Node 0 is the root and the parent of every level-0 node.
    nos.clear();
    TNoPivo raiz;
    nos.push_back(raiz);
    const size_t k = grupos.size();
    const size_t nf = f.PrimeiraLinha.size();
    auto rank = [&](size_t folha, size_t nivel) {
        return grupos[nivel]->Codigos[static_cast<size_t>(f.PrimeiraLinha[folha])];
    };
    // Sorting leaves by their rank tuple gives the tree's display order; leaf numbering itself
    // follows first rows.
    std::vector<int> ordem(nf);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        for (size_t l = 0; l < k; ++l) {
            const int x = rank(static_cast<size_t>(a), l), y = rank(static_cast<size_t>(b), l);
            if (x != y)
                return x < y;
        }
        return false;
    });
    std::vector<int> noDaFolha(nf, 0);
    std::vector<int> caminho(k, -1); // current node per level
    int anterior = -1;
    for (int folha : ordem) {
        // comum counts leading levels equal to the previous leaf's; those nodes already sit in
        // caminho, so only deeper levels get new nodes. E.g. after (2, 1), leaf (2, 3) shares
        // level 0 and adds one node under it.
        size_t comum = 0;
        if (anterior >= 0)
            while (comum < k && rank(static_cast<size_t>(folha), comum) == rank(static_cast<size_t>(anterior), comum))
                ++comum;
        for (size_t l = comum; l < k; ++l) {
            const int pai = l == 0 ? 0 : caminho[l - 1];
            TNoPivo no;
            no.Pai = pai;
            no.Nivel = static_cast<int>(l);
            const TValorGrupo& v = grupos[l]->Valores[static_cast<size_t>(rank(static_cast<size_t>(folha), l))];
            no.Texto = TextoGrupo(p, colunas[l], campos[indices[static_cast<int>(l)]].Intervalo, v, no.Valor);
            // Ancestor texts are joined with QChar(0x1F), so equal texts under different parents
            // get different paths.
            no.Caminho = (l == 0 ? QString() : nos[static_cast<size_t>(pai)].Caminho + QChar(0x1F)) + no.Texto;
            nos.push_back(std::move(no));
            const int id = static_cast<int>(nos.size()) - 1;
            // Children are appended in sorted leaf order, so each Filhos list is already in
            // display order.
            nos[static_cast<size_t>(pai)].Filhos.push_back(id);
            caminho[l] = id;
        }
        // With no levels every leaf maps to the root.
        noDaFolha[static_cast<size_t>(folha)] = k == 0 ? 0 : caminho[k - 1];
        anterior = folha;
    }
    return noDaFolha;
}

// The node itself first, then each parent up to the node whose Pai is negative.
std::vector<int> Ancestrais(const std::vector<TNoPivo>& nos, int no)
{
    std::vector<int> r;
    for (int n = no; n >= 0; n = nos[static_cast<size_t>(n)].Pai)
        r.push_back(n);
    return r;
}

} // namespace

int TMotorPivo::IndiceCampo(const QString& rotulo) const
{
    // First field with exactly that label, or -1.
    for (int i = 0; i < FCampos.size(); ++i)
        if (FCampos[i].Rotulo == rotulo)
            return i;
    return -1;
}

QList<int> TMotorPivo::CamposDaArea(TAreaPivo area) const
{
    QList<int> r;
    for (int i = 0; i < FCampos.size(); ++i)
        if (FCampos[i].Area == area)
            r.append(i);
    // Stable, so fields with equal Indice keep their order in FCampos.
    std::stable_sort(r.begin(), r.end(), [&](int a, int b) { return FCampos[a].Indice < FCampos[b].Indice; });
    return r;
}

bool TMotorPivo::MoverCampo(int campo, TAreaPivo area, int indice)
{
    if (campo < 0 || campo >= FCampos.size() || !FCampos[campo].PermiteArea(area))
        return false;
    const TAreaPivo origem = FCampos[campo].Area;
    // The source area is renumbered from 0 without the field first; when source and target are the
    // same area, the second query sees those new numbers.
    QList<int> antes = CamposDaArea(origem);
    antes.removeAll(campo);
    for (int i = 0; i < antes.size(); ++i)
        FCampos[antes[i]].Indice = i;
    QList<int> destino = CamposDaArea(area);
    destino.removeAll(campo);
    // Out-of-range positions clamp: with three other fields there, 10 becomes 3 (last) and -1
    // becomes 0.
    indice = std::clamp(indice, 0, static_cast<int>(destino.size()));
    destino.insert(indice, campo);
    FCampos[campo].Area = area;
    for (int i = 0; i < destino.size(); ++i)
        FCampos[destino[i]].Indice = i;
    return true;
}

TResultadoPivo TMotorPivo::Calcular(const DataPacket& p) const
{
    TResultadoPivo r;
    // The result keeps its own copy of the fields and of the area orders used for this
    // computation.
    r.FCampos = FCampos;
    r.FCamposLinha = CamposDaArea(TAreaPivo::Linha);
    r.FCamposColuna = CamposDaArea(TAreaPivo::Coluna);
    r.FCamposDados = CamposDaArea(TAreaPivo::Dados);
    const int n = p.RecordCount();
    r.FRegistros = n;

    // Source columns to accumulate: each data field's, and those its custom summary reads.
    QStringList acumuladas;
    // Case-insensitive dedupe: a column named by two data fields is summed once, and the order of
    // first mention fixes its offset k in every cell block.
    auto acrescentar = [&](const QString& c) {
        for (const QString& a : acumuladas)
            if (a.compare(c, Qt::CaseInsensitive) == 0)
                return;
        acumuladas.append(c);
    };
    for (int d : r.FCamposDados) {
        const TCampoPivo& c = FCampos[d];
        // A custom summary accumulates the columns it reads instead of the field's own column.
        if (c.Resumo == TResumoPivo::Personalizado)
            for (const QString& x : c.ColunasResumo)
                acrescentar(x);
        else
            acrescentar(c.Coluna);
    }
    r.FColunasAcumuladas = acumuladas;
    const size_t na = static_cast<size_t>(acumuladas.size());
    std::vector<const DataPacket::TColuna*> fontes;
    std::vector<int> indicesFontes;
    for (const QString& a : acumuladas) {
        indicesFontes.push_back(p.IndiceCampoObrigatorio(a));
        fontes.push_back(&p.Coluna(indicesFontes.back()));
    }

    // Group codes per axis field.
    auto grupos = [&](const QList<int>& campos, std::vector<TGrupo>& g, std::vector<int>& colunas) {
        for (int i : campos) {
            const int col = p.IndiceCampoObrigatorio(FCampos[i].Coluna);
            colunas.push_back(col);
            g.push_back(Codificar(p.Coluna(col), FCampos[i].Intervalo, n));
        }
    };
    std::vector<TGrupo> gl, gc;
    std::vector<int> colL, colC;
    grupos(r.FCamposLinha, gl, colL);
    grupos(r.FCamposColuna, gc, colC);
    // pl and pc point into gl and gc, which must not grow after this point or the pointers dangle.
    std::vector<const TGrupo*> pl, pc;
    for (const TGrupo& g : gl)
        pl.push_back(&g);
    for (const TGrupo& g : gc)
        pc.push_back(&g);
    const TFolhas fl = Folhas(pl, n), fc = Folhas(pc, n);
    const std::vector<int> noL = Arvore(p, FCampos, r.FCamposLinha, colL, pl, fl, r.FNosLinha);
    const std::vector<int> noC = Arvore(p, FCampos, r.FCamposColuna, colC, pc, fc, r.FNosColuna);

    // Leaf cells: sums and counts of the accumulated columns.
    const size_t nfl = std::max<size_t>(fl.PrimeiraLinha.size(), 1), nfc = std::max<size_t>(fc.PrimeiraLinha.size(), 1);
    // Dense slot table when row leaves times column leaves is at most 2^22, otherwise a hash on
    // the packed pair a << 32 | b; an empty axis counts as one leaf.
    const bool denso = nfl * nfc <= (size_t(1) << 22);
    std::vector<int> slotDenso(denso ? nfl * nfc : 0, -1);
    std::unordered_map<quint64, int> slotHash;
    std::vector<std::pair<int, int>> celulas; // (row leaf, column leaf) per slot
    // Per slot 2 * na doubles: sums at [0, na), non-NULL counts at [na, 2 * na); slots are
    // numbered in first-row order.
    std::vector<double> acc;
    for (int i = 0; i < n; ++i) {
        const size_t l = static_cast<size_t>(i);
        const int a = fl.FolhaDaLinha[l], b = fc.FolhaDaLinha[l];
        int slot;
        if (denso) {
            int& s = slotDenso[static_cast<size_t>(a) * nfc + static_cast<size_t>(b)];
            if (s < 0) {
                s = static_cast<int>(celulas.size());
                celulas.emplace_back(a, b);
                acc.resize(acc.size() + 2 * na, 0.0);
            }
            slot = s;
        } else {
            auto [it, novo] = slotHash.try_emplace((static_cast<quint64>(a) << 32) | static_cast<quint32>(b), 0);
            if (novo) {
                it->second = static_cast<int>(celulas.size());
                celulas.emplace_back(a, b);
                acc.resize(acc.size() + 2 * na, 0.0);
            }
            slot = it->second;
        }
        double* s = acc.data() + static_cast<size_t>(slot) * 2 * na;
        for (size_t k = 0; k < na; ++k) {
            const DataPacket::TColuna& c = *fontes[k];
            // NULL cells add to neither sum nor count, so counts report non-NULL values only.
            if (c.Nulos[l])
                continue;
            switch (ArmazenamentoDe(c.Def.Tipo)) {
            case TArmazenamento::Inteiro:
                s[k] += static_cast<double>(c.Inteiros[l]);
                break;
            case TArmazenamento::Real:
                s[k] += c.Reais[l];
                break;
            default:
                // Text-stored columns are converted by the packet's Numero.
                s[k] += p.Numero(i, indicesFontes[k]);
                break;
            }
            s[na + k] += 1.0;
        }
    }

    // Roll every leaf cell up into each pair of its ancestors.
    for (size_t c = 0; c < celulas.size(); ++c) {
        // Each leaf cell is added to every (row ancestor, column ancestor) pair, roots included;
        // e.g. row ancestors {5, 2, 0} and column ancestors {3, 0} receive it in six cells.
        const std::vector<int> al = Ancestrais(r.FNosLinha, noL[static_cast<size_t>(celulas[c].first)]);
        const std::vector<int> ac = Ancestrais(r.FNosColuna, noC[static_cast<size_t>(celulas[c].second)]);
        const double* origem = acc.data() + c * 2 * na;
        for (int x : al)
            for (int y : ac) {
                // The key packs the row node into the high 32 bits and the column node into the
                // low ones.
                auto [it, novo] = r.FCelulas.try_emplace((static_cast<quint64>(static_cast<quint32>(x)) << 32) |
                                                             static_cast<quint32>(y),
                                                         0);
                if (novo) {
                    // A new cell's index is its block number in FAcumulados; with no accumulated
                    // columns there is no storage, so the map's entry count is used instead.
                    it->second = static_cast<int>(r.FAcumulados.size() / std::max<size_t>(2 * na, 1));
                    r.FAcumulados.resize(r.FAcumulados.size() + 2 * na, 0.0);
                    if (na == 0)
                        it->second = static_cast<int>(r.FCelulas.size()) - 1;
                }
                double* destino = r.FAcumulados.data() + static_cast<size_t>(it->second) * 2 * na;
                // Sums and counts both add, so each subtotal holds the exact totals and counts of
                // its leaves.
                for (size_t k = 0; k < 2 * na; ++k)
                    destino[k] += origem[k];
            }
    }
    return r;
}
