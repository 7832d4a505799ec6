/*
 * Loads report templates from JSON. Carregar reads a resource and DeJson parses text; both pass
 * the object through Resolver, which follows "herda" chains and merges each derived object over
 * its base. Ler then builds the TModeloRelatorio, turning bands through TipoBanda and items
 * through LerItem. A missing resource, bad JSON, unknown band or item type, unparsable colour,
 * group header without a field, or too long a chain each raises EVexaErro with the same prefix.
 * The query methods walk the finished bands by kind, by item name and for the form's width.
 */
#include "reports/TModeloRelatorio.h"

#include <algorithm>

#include "foundation/core/EVexaErro.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
EVexaErro ErroModelo(const QString& detalhe)
{
    return EVexaErro(QStringLiteral("Modelo de relatório inválido: %1").arg(detalhe));
}

// For a nome of "base", the path is ":/reports/base.json". A file that parses but does not hold an
// object, such as an array, also raises here.
QJsonObject LerRecurso(const QString& nome)
{
    QFile f(QStringLiteral(":/reports/%1.json").arg(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroModelo(QStringLiteral("o modelo \"%1\" não existe.").arg(nome));
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &erro);
    if (!d.isObject())
        throw ErroModelo(QStringLiteral("%1 (%2)").arg(nome, erro.errorString()));
    return d.object();
}

// Object b over object a: b's keys win; "bandas" and "itens" merge element by "nome".
QJsonObject Mesclar(const QJsonObject& a, const QJsonObject& b);

// Derived elements apply in their order. One whose "nome" matches a base element merges over it,
// or removes it when "remover" is true. One with no match is appended unless it asks for removal,
// so removing a name missing from the base does nothing.
QJsonArray MesclarLista(const QJsonArray& base, const QJsonArray& derivada)
{
    QJsonArray r = base;
    for (const QJsonValue& v : derivada) {
        const QJsonObject o = v.toObject();
        const QString nome = o.value(QStringLiteral("nome")).toString();
        int achado = -1;
        // The search does not stop at a match, so among duplicate names in the base the last one
        // is chosen. An element without "nome" skips the search and is always appended.
        for (int i = 0; i < r.size() && !nome.isEmpty(); ++i)
            if (r[i].toObject().value(QStringLiteral("nome")).toString() == nome)
                achado = i;
        const bool remover = o.value(QStringLiteral("remover")).toBool();
        if (achado >= 0 && remover)
            r.removeAt(achado);
        else if (achado >= 0)
            r[achado] = Mesclar(r[achado].toObject(), o);
        else if (!remover)
            r.append(o);
    }
    return r;
}

// Nested objects merge key by key, so a derived "pagina" holding only "orientacao" keeps the
// base's "largura". Arrays other than "bandas" and "itens", such as "margens", replace the base's
// whole.
QJsonObject Mesclar(const QJsonObject& a, const QJsonObject& b)
{
    QJsonObject r = a;
    for (auto it = b.begin(); it != b.end(); ++it) {
        if ((it.key() == QLatin1String("bandas") || it.key() == QLatin1String("itens")) && it.value().isArray())
            r[it.key()] = MesclarLista(a.value(it.key()).toArray(), it.value().toArray());
        else if (it.value().isObject() && a.value(it.key()).isObject())
            r[it.key()] = Mesclar(a.value(it.key()).toObject(), it.value().toObject());
        else
            r[it.key()] = it.value();
    }
    return r;
}

// A missing or non-string value gives the default, which is an invalid colour unless one is
// passed. A string that is not a valid colour raises rather than falling back.
QColor Cor(const QJsonValue& v, const QColor& padrao = QColor())
{
    if (!v.isString())
        return padrao;
    const QColor c(v.toString());
    if (!c.isValid())
        throw ErroModelo(QStringLiteral("cor \"%1\".").arg(v.toString()));
    return c;
}

// Font keys sit directly in the given object. Each key that is absent or of another type keeps the
// default's value, so an item overrides only what it names.
TFonteModelo LerFonte(const QJsonObject& o, const TFonteModelo& padrao)
{
    TFonteModelo f = padrao;
    f.Familia = o.value(QStringLiteral("familia")).toString(f.Familia);
    f.Tamanho = o.value(QStringLiteral("tamanho")).toDouble(f.Tamanho);
    f.Negrito = o.value(QStringLiteral("negrito")).toBool(f.Negrito);
    f.Italico = o.value(QStringLiteral("italico")).toBool(f.Italico);
    return f;
}

TTipoBanda TipoBanda(const QString& t)
{
    static const struct {
        const char* nome;
        TTipoBanda tipo;
    } tipos[] = {{"cabecalhoPagina", TTipoBanda::CabecalhoPagina}, {"cabecalhoColunas", TTipoBanda::CabecalhoColunas},
                 {"cabecalhoGrupo", TTipoBanda::CabecalhoGrupo},   {"dados", TTipoBanda::Dados},
                 {"rodapeGrupo", TTipoBanda::RodapeGrupo},         {"sumario", TTipoBanda::Sumario},
                 {"rodapePagina", TTipoBanda::RodapePagina}};
    for (const auto& x : tipos)
        if (t == QLatin1String(x.nome))
            return x.tipo;
    throw ErroModelo(QStringLiteral("tipo de banda \"%1\".").arg(t));
}

TItemModelo LerItem(const QJsonObject& o, const TFonteModelo& fontePadrao)
{
    TItemModelo i;
    i.Nome = o.value(QStringLiteral("nome")).toString();
    // A missing "tipo" means text, and any unknown value raises.
    const QString tipo = o.value(QStringLiteral("tipo")).toString(QStringLiteral("texto"));
    if (tipo == QLatin1String("texto"))
        i.Tipo = TTipoItem::Texto;
    else if (tipo == QLatin1String("linha"))
        i.Tipo = TTipoItem::Linha;
    else if (tipo == QLatin1String("retangulo"))
        i.Tipo = TTipoItem::Retangulo;
    else if (tipo == QLatin1String("imagem"))
        i.Tipo = TTipoItem::Imagem;
    else
        throw ErroModelo(QStringLiteral("tipo de item \"%1\".").arg(tipo));
    i.X = o.value(QStringLiteral("x")).toDouble();
    i.Y = o.value(QStringLiteral("y")).toDouble();
    const QJsonValue largura = o.value(QStringLiteral("largura"));
    i.LarguraTotal = largura.toString() == QLatin1String("total");
    i.Largura = largura.toDouble();
    i.Altura = o.value(QStringLiteral("altura")).toDouble();
    i.AncoraDireita = o.value(QStringLiteral("ancora")).toString() == QLatin1String("direita");
    i.Texto = o.value(QStringLiteral("texto")).toString();
    i.Formato = o.value(QStringLiteral("formato")).toString();
    i.Fonte = LerFonte(o, fontePadrao);
    i.Cor = Cor(o.value(QStringLiteral("cor")), Qt::black);
    i.Fundo = Cor(o.value(QStringLiteral("fundo")));
    const QString al = o.value(QStringLiteral("alinhamento")).toString();
    // Any value other than "centro" or "direita", including none, gives left alignment.
    i.Alinhamento = al == QLatin1String("centro")    ? TAlinhamentoItem::Centro
                    : al == QLatin1String("direita") ? TAlinhamentoItem::Direita
                                                     : TAlinhamentoItem::Esquerda;
    i.QuebrarLinha = o.value(QStringLiteral("quebrarLinha")).toBool();
    i.Borda = o.value(QStringLiteral("borda")).toBool();
    i.Espessura = o.value(QStringLiteral("espessura")).toDouble(0.3);
    i.Imagem = o.value(QStringLiteral("imagem")).toString();
    // Highlights keep the template's order, and a colour that is absent stays invalid.
    for (const QJsonValue& d : o.value(QStringLiteral("destaques")).toArray()) {
        const QJsonObject od = d.toObject();
        i.Destaques.append({TCondicaoRelatorio::Ler(od.value(QStringLiteral("condicao")).toString()),
                            Cor(od.value(QStringLiteral("cor"))), Cor(od.value(QStringLiteral("fundo")))});
    }
    return i;
}
} // namespace

// Each pointer addresses an element of Bandas and stays valid only while Bandas is not modified.
QList<const TBandaModelo*> TModeloRelatorio::BandasDoTipo(TTipoBanda tipo) const
{
    QList<const TBandaModelo*> r;
    for (const TBandaModelo& b : Bandas)
        if (b.Tipo == tipo)
            r.append(&b);
    return r;
}

const TBandaModelo* TModeloRelatorio::Banda(TTipoBanda tipo) const
{
    for (const TBandaModelo& b : Bandas)
        if (b.Tipo == tipo)
            return &b;
    return nullptr;
}

// Only visible bands count, and the result is 0 when there are no items. Items at X 0 with width
// 120 and at X 150 with LarguraTotal give 150.
double TModeloRelatorio::LarguraFormulario() const
{
    double r = 0;
    for (const TBandaModelo& b : Bandas)
        if (b.Visivel)
            for (const TItemModelo& i : b.Itens)
                r = std::max(r, i.LarguraTotal ? i.X : i.X + i.Largura);
    return r;
}

// The 0.01 mm tolerance keeps a form that barely overflows from shrinking. For example, a form of
// 297 on a usable width of 190 prints at about 0.64.
double TModeloRelatorio::Reducao() const
{
    const double formulario = LarguraFormulario(), util = LarguraUtil();
    return util > 0 && formulario > util + 0.01 ? util / formulario : 1;
}

// Returns the first match in band order, then item order. An empty name matches the first unnamed
// item.
TItemModelo* TModeloRelatorio::Item(const QString& nome)
{
    for (TBandaModelo& b : Bandas)
        for (TItemModelo& i : b.Itens)
            if (i.Nome == nome)
                return &i;
    return nullptr;
}

// The base is resolved first, and then the derived object merges over it. An object at depth 9
// that still names a base raises, so a cycle such as A to B to A fails once it reaches that depth.
QJsonObject TModeloRelatorio::Resolver(const QJsonObject& modelo, int profundidade)
{
    const QString base = modelo.value(QStringLiteral("herda")).toString();
    if (base.isEmpty())
        return modelo;
    if (profundidade > 8)
        throw ErroModelo(QStringLiteral("herança circular em \"%1\".").arg(base));
    QJsonObject derivado = modelo;
    // Dropping the key keeps the derived object's own "herda" out of the merged result.
    derivado.remove(QStringLiteral("herda"));
    return Mesclar(Resolver(LerRecurso(base), profundidade + 1), derivado);
}

TModeloRelatorio TModeloRelatorio::Carregar(const QString& nome)
{
    return Ler(Resolver(LerRecurso(nome), 0));
}

TModeloRelatorio TModeloRelatorio::DeJson(const QByteArray& json)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (!d.isObject())
        throw ErroModelo(erro.errorString());
    return Ler(Resolver(d.object(), 0));
}

TModeloRelatorio TModeloRelatorio::Ler(const QJsonObject& o)
{
    TModeloRelatorio m;
    m.Nome = o.value(QStringLiteral("nome")).toString();
    const QJsonObject pagina = o.value(QStringLiteral("pagina")).toObject();
    // Without a "pagina" object the page is 210 by 297 mm portrait. Only "paisagem" swaps to
    // landscape.
    m.LarguraPapel = pagina.value(QStringLiteral("largura")).toDouble(210);
    m.AlturaPapel = pagina.value(QStringLiteral("altura")).toDouble(297);
    m.Paisagem = pagina.value(QStringLiteral("orientacao")).toString() == QLatin1String("paisagem");
    const QJsonArray margens = pagina.value(QStringLiteral("margens")).toArray();
    // Margins are read as left, top, right and bottom, and only when exactly four are given;
    // otherwise each stays at 10.
    if (margens.size() == 4) {
        m.MargemEsquerda = margens[0].toDouble();
        m.MargemSuperior = margens[1].toDouble();
        m.MargemDireita = margens[2].toDouble();
        m.MargemInferior = margens[3].toDouble();
    }
    m.Fonte = LerFonte(o.value(QStringLiteral("fonte")).toObject(), TFonteModelo());
    for (const QJsonValue& v : o.value(QStringLiteral("bandas")).toArray()) {
        const QJsonObject ob = v.toObject();
        TBandaModelo b;
        b.Nome = ob.value(QStringLiteral("nome")).toString();
        b.Tipo = TipoBanda(ob.value(QStringLiteral("tipo")).toString());
        // Bands default to 5 mm high and visible. Any "intervalo" other than "dia" groups by
        // value.
        b.Altura = ob.value(QStringLiteral("altura")).toDouble(5);
        b.Visivel = ob.value(QStringLiteral("visivel")).toBool(true);
        b.Campo = ob.value(QStringLiteral("campo")).toString();
        b.PorDia = ob.value(QStringLiteral("intervalo")).toString() == QLatin1String("dia");
        b.Indice = ob.value(QStringLiteral("indice")).toString();
        b.Recolhido = ob.value(QStringLiteral("recolhido")).toBool();
        if (b.Tipo == TTipoBanda::CabecalhoGrupo && b.Campo.isEmpty())
            throw ErroModelo(QStringLiteral("a banda \"%1\" não tem campo de grupo.").arg(b.Nome));
        // Items start from m.Fonte, so the template's font must be read before the bands.
        for (const QJsonValue& vi : ob.value(QStringLiteral("itens")).toArray())
            b.Itens.append(LerItem(vi.toObject(), m.Fonte));
        m.Bandas.append(b);
    }
    return m;
}
