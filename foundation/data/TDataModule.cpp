/*
 * Loads a data module's queries from the program's resources. An optional JSON descriptor gives
 * the default connection and, per query, its connection, parameter types and declared fields. Each
 * ".sql" file in the module's folder becomes one query, owned by the module and keyed by its
 * lower-case name. Loading runs once, from the constructor, and raises EVexaErro on an unparsable
 * descriptor, an unknown type, or a described query with no text.
 */
#include "foundation/data/TDataModule.h"

#include "foundation/core/EVexaErro.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString LerRecurso(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EVexaErro(QStringLiteral("Recurso não encontrado: %1").arg(caminho));
    return QString::fromUtf8(f.readAll());
}
} // namespace

TDataModule::TDataModule(const QString& nome, const QString& pasta) : FNome(nome) { Carregar(pasta); }

TDataModule::~TDataModule() = default;

void TDataModule::Carregar(const QString& pasta)
{
    // With pasta "dm" and name "Estoque" this gives ":/dm/Estoque": the descriptor is
    // ":/dm/Estoque.json" and the texts are in ":/dm/Estoque/".
    const QString base = QStringLiteral(":/%1/%2").arg(pasta, FNome);
    QJsonObject descritor;
    if (QFile::exists(base + QLatin1String(".json"))) {
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(LerRecurso(base + QLatin1String(".json")).toUtf8(), &erro);
        if (erro.error != QJsonParseError::NoError)
            throw EVexaErro(QStringLiteral("Descritor inválido de %1: %2").arg(FNome, erro.errorString()));
        descritor = doc.object();
    }
    // Without a descriptor every query names "cntPrincipal"; only the name is stored here, not a
    // connection.
    const QString conexaoPadrao = descritor.value(QLatin1String("conexao")).toString(QStringLiteral("cntPrincipal"));
    const QJsonObject consultas = descritor.value(QLatin1String("consultas")).toObject();

    const QStringList arquivos = QDir(base).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& arquivo : arquivos) {
        // Drops the ".sql" extension, so "Itens.sql" gives the query "Itens".
        const QString nomeQuery = arquivo.chopped(4);
        const QJsonObject d = consultas.value(nomeQuery).toObject();
        auto q = std::make_unique<TQuery>(nomeQuery, d.value(QLatin1String("conexao")).toString(conexaoPadrao));
        QString texto = LerRecurso(base + QLatin1Char('/') + arquivo);
        // Line endings are normalised and one trailing newline is dropped, so "a\r\nb\r\n" gives
        // the SQL lines "a" and "b", with no empty last line.
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (texto.endsWith(QLatin1Char('\n')))
            texto.chop(1);
        q->SQL = texto.split(QLatin1Char('\n'));
        const QJsonObject params = d.value(QLatin1String("parametros")).toObject();
        for (auto it = params.begin(); it != params.end(); ++it) {
            const TTipoCampo t = TipoCampoPorNome(it.value().toString());
            if (t == TTipoCampo::ftUnknown)
                throw EVexaErro(QStringLiteral("Tipo desconhecido do parâmetro %1 em %2.%3").arg(it.key(), FNome, nomeQuery));
            // Parameter names are stored in lower case, so the descriptor's spelling of a name
            // does not matter.
            q->TiposParametros.insert(it.key().toLower(), t);
        }
        for (const QJsonValue& v : d.value(QLatin1String("campos")).toArray()) {
            const QJsonObject c = v.toObject();
            TCampoDef def;
            def.Nome = c.value(QLatin1String("nome")).toString();
            // A field with no "tipo" is a String; a type name the program does not know refuses
            // the module.
            def.Tipo = TipoCampoPorNome(c.value(QLatin1String("tipo")).toString(QStringLiteral("String")));
            if (def.Nome.isEmpty() || def.Tipo == TTipoCampo::ftUnknown)
                throw EVexaErro(QStringLiteral("Campo declarado inválido em %1.%2").arg(FNome, nomeQuery));
            def.Tamanho = c.value(QLatin1String("tamanho")).toInt();
            def.Rotulo = c.value(QLatin1String("rotulo")).toString();
            def.Formato = c.value(QLatin1String("formato")).toString();
            def.Visivel = c.value(QLatin1String("visivel")).toBool(true);
            q->CamposDeclarados.append(def);
        }
        FQueries[nomeQuery.toLower()] = std::move(q);
    }
    // A query that is described but has no ".sql" file is refused unless it is marked "emCodigo",
    // meaning code adds it later through AdicionarQuery.
    for (auto it = consultas.begin(); it != consultas.end(); ++it)
        if (!FQueries.count(it.key().toLower()) && !it.value().toObject().value(QLatin1String("emCodigo")).toBool())
            throw EVexaErro(QStringLiteral("A consulta %1.%2 não tem texto SQL.").arg(FNome, it.key()));
}

TQuery* TDataModule::Query(const QString& nome) const
{
    const auto it = FQueries.find(nome.toLower());
    if (it == FQueries.end())
        throw EVexaErro(QStringLiteral("%1 não tem a consulta %2.").arg(FNome, nome));
    return it->second.get();
}

bool TDataModule::TemQuery(const QString& nome) const { return FQueries.count(nome.toLower()) > 0; }

QStringList TDataModule::NomesQueries() const
{
    QStringList r;
    // Names come out in the map's order (lower-case keys), spelled as each query reports them.
    for (const auto& [chave, q] : FQueries)
        r.append(q->Name());
    return r;
}

TQuery* TDataModule::AdicionarQuery(const QString& nome, const QString& conexao)
{
    auto& q = FQueries[nome.toLower()];
    // A name that already exists returns its query unchanged, and the conexao argument is then
    // ignored.
    if (!q)
        q = std::make_unique<TQuery>(nome, conexao);
    return q.get();
}
