/*
 * Reads an OLE DB style connection file, whose Provider value under the oledb section holds the
 * whole connection string, and turns it into TParametrosConexao. Ler checks that the file exists,
 * that it has a Provider value and that it names an accepted provider. Parametros then maps Data
 * Source, Initial Catalog, User ID and Password, passing the Data Source value through
 * SepararServidor. CortarProvider gets the same parameters by cutting a raw string from its end
 * backwards, relying on the keys' order.
 */
#include "foundation/TDataLink.h"

#include "foundation/EVexaErro.h"
#include "foundation/TIniFile.h"

namespace {
// Splits "a=1;b='x;y';c" into keys and values (values may be quoted with ' or ").
QMap<QString, QString> PropriedadesDe(const QString& texto)
{
    // Keys are trimmed and lower-cased, and a later duplicate key replaces the earlier one.
    // Example: "a=1;b='x;y';c" gives a→1 and b→x;y, while the trailing c has no '=' and ends the
    // scan.
    QMap<QString, QString> r;
    int i = 0;
    const int n = texto.size();
    while (i < n) {
        const int igual = texto.indexOf(QLatin1Char('='), i);
        if (igual < 0)
            break;
        const QString chave = texto.mid(i, igual - i).trimmed().toLower();
        int j = igual + 1;
        while (j < n && texto[j] == QLatin1Char(' '))
            ++j;
        QString valor;
        // A quoted value runs to the matching quote, or to the end when the quote is unclosed, and
        // may contain ';'. Anything between the closing quote and the next ';' is dropped.
        if (j < n && (texto[j] == QLatin1Char('"') || texto[j] == QLatin1Char('\''))) {
            const QChar q = texto[j];
            const int fim = texto.indexOf(q, j + 1);
            valor = texto.mid(j + 1, (fim < 0 ? n : fim) - j - 1);
            j = fim < 0 ? n : fim + 1;
            const int pv = texto.indexOf(QLatin1Char(';'), j);
            i = pv < 0 ? n : pv + 1;
        } else {
            const int pv = texto.indexOf(QLatin1Char(';'), j);
            valor = texto.mid(j, (pv < 0 ? n : pv) - j).trimmed();
            i = pv < 0 ? n : pv + 1;
        }
        // An empty key, as in "=x", is not stored.
        if (!chave.isEmpty())
            r.insert(chave, valor);
    }
    return r;
}

// Position helpers with the semantics the cutting rules were written for: 1-based
// positions, 0 when not found, and a copy from a position below 1 starting at 1.
int Pos(const QString& sub, const QString& s) { return s.indexOf(sub) + 1; }

QString Copy(const QString& s, int indice, int quantidade)
{
    // Example: Copy("abc", 0, 2) gives "ab". A count of 0 or less, or a start past the end, gives
    // an empty string.
    if (indice < 1)
        indice = 1;
    if (quantidade <= 0 || indice > s.size())
        return QString();
    return s.mid(indice - 1, quantidade);
}

QString DesdeDepois(const QString& p, const QString& chave)
{
    // Example: with "A;Data Source=srv", Pos gives 3, plus 12 is 15, so the copy returns "srv".
    return Copy(p, Pos(chave, p) + static_cast<int>(chave.size()), static_cast<int>(p.size()));
}

QString CortarAntes(const QString& p, const QString& chave)
{
    // just before the ";" that precedes the key
    return Copy(p, 1, Pos(chave, p) - 2);
}
} // namespace

bool TDataLink::ProvedorAceito(const QString& provedor)
{
    const QString p = provedor.trimmed().toLower();
    // The part before the first dot decides, case-insensitively, so "PostgreSQL.1" and
    // "SQLOLEDB.1" are both accepted.
    const QString base = p.section(QLatin1Char('.'), 0, 0);
    return base == QLatin1String("postgresql") || base == QLatin1String("sqloledb");
}

QString TDataLink::ValorProvider(const QString& caminho)
{
    return TIniFile(caminho).ReadString(QStringLiteral("oledb"), QStringLiteral("Provider"), QString());
}

TDataLink TDataLink::Ler(const QString& caminho)
{
    bool existe = false;
    // Only the existence flag is used here.
    TIniFile::LerTexto(caminho, nullptr, &existe);
    if (!existe)
        throw EVexaErro(QStringLiteral("Arquivo de conexão não encontrado: %1").arg(caminho));
    const QString valor = ValorProvider(caminho);
    if (valor.isEmpty())
        throw EVexaErro(QStringLiteral("Arquivo de conexão sem a cadeia de conexão: %1").arg(caminho));
    TDataLink d;
    // The ini value is the text after "Provider=", so putting that key back in front makes the
    // provider the first property.
    d.FPropriedades = PropriedadesDe(QStringLiteral("Provider=") + valor);
    if (!ProvedorAceito(d.Provedor()))
        throw EVexaErro(QStringLiteral("Provedor de banco de dados não suportado: %1").arg(d.Provedor()));
    return d;
}

void TDataLink::SepararServidor(const QString& dataSource, QString& host, int& porta)
{
    QString ds = dataSource.trimmed();
    porta = 5432;
    // A comma always separates the port. A single colon does too, unless the source starts with
    // '/'. Example: "db01,5433" and "db01:5433" both give db01 and 5433. A port that is not a
    // number keeps 5432 but is still cut off.
    int sep = ds.lastIndexOf(QLatin1Char(','));
    if (sep < 0 && !ds.startsWith(QLatin1Char('/')) && ds.count(QLatin1Char(':')) == 1)
        sep = ds.indexOf(QLatin1Char(':'));
    if (sep >= 0) {
        bool ok = false;
        const int p = ds.mid(sep + 1).trimmed().toInt(&ok);
        if (ok)
            porta = p;
        ds = ds.left(sep).trimmed();
    }
    // "(local)" in any case, and ".", both become Localhost.
    if (ds.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 || ds == QLatin1String("."))
        ds = QStringLiteral("Localhost");
    host = ds;
}

TParametrosConexao TDataLink::Parametros() const
{
    TParametrosConexao p;
    SepararServidor(Propriedade(QStringLiteral("Data Source")), p.Host, p.Porta);
    p.Banco = Propriedade(QStringLiteral("Initial Catalog"));
    p.Usuario = Propriedade(QStringLiteral("User ID"));
    p.Senha = Propriedade(QStringLiteral("Password"));
    return p;
}

TParametrosConexao TDataLink::CortarProvider(QString p)
{
    TParametrosConexao r;
    // The cuts need the keys in this order: Password, Persist, User ID, Initial Catalog, and Data
    // Source last. Each value runs to the end of the string as cut so far.
    QString servidor = DesdeDepois(p, QStringLiteral("Data Source="));
    if (servidor == QLatin1String("(local)"))
        servidor = QStringLiteral("Localhost");
    p = CortarAntes(p, QStringLiteral("Data Source"));
    r.Banco = DesdeDepois(p, QStringLiteral("Initial Catalog="));
    p = CortarAntes(p, QStringLiteral("Initial Catalog"));
    r.Usuario = DesdeDepois(p, QStringLiteral("User ID="));
    // This cut removes the Persist key and everything after it, so Password must come before
    // Persist.
    p = CortarAntes(p, QStringLiteral("Persist"));
    r.Senha = DesdeDepois(p, QStringLiteral("Password="));
    // The exact "(local)" was already replaced above, and SepararServidor then splits off the
    // port.
    SepararServidor(servidor, r.Host, r.Porta);
    return r;
}
