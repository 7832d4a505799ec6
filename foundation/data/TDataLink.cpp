#include "foundation/data/TDataLink.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/config/TIniFile.h"

#include <QLocale>

namespace {
bool Branco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

[[noreturn]] void FormatoInvalido(const QString& detalhe)
{
    throw EVexaErro(QStringLiteral("Arquivo de conexão inválido: %1.").arg(detalhe));
}

// The initialisation string's pairs (see the header for the rules). Errors name the key,
// never the value: the value may be the password.
QMap<QString, QString> PropriedadesDe(const QString& texto)
{
    QMap<QString, QString> r;
    const int n = static_cast<int>(texto.size());
    int i = 0;
    QString anterior = QStringLiteral("Provider");
    while (i < n) {
        while (i < n && (Branco(texto[i]) || texto[i] == QLatin1Char(';')))
            ++i;
        if (i >= n)
            break;
        QString chave;
        while (i < n && texto[i] != QLatin1Char(';')) {
            if (texto[i] == QLatin1Char('=')) {
                if (i + 1 < n && texto[i + 1] == QLatin1Char('=')) {
                    chave += QLatin1Char('=');
                    i += 2;
                    continue;
                }
                break;
            }
            chave += texto[i++];
        }
        chave = chave.trimmed();
        if (i >= n || texto[i] != QLatin1Char('='))
            FormatoInvalido(QStringLiteral("texto sem \"=\" depois da propriedade \"%1\"").arg(anterior));
        if (chave.isEmpty())
            FormatoInvalido(QStringLiteral("valor sem nome depois da propriedade \"%1\"").arg(anterior));
        anterior = chave;
        ++i; // the "="
        while (i < n && Branco(texto[i]))
            ++i;
        QString valor;
        if (i < n && (texto[i] == QLatin1Char('"') || texto[i] == QLatin1Char('\''))) {
            const QChar aspa = texto[i++];
            bool fechado = false;
            while (i < n) {
                if (texto[i] == aspa) {
                    if (i + 1 < n && texto[i + 1] == aspa) {
                        valor += aspa;
                        i += 2;
                        continue;
                    }
                    ++i;
                    fechado = true;
                    break;
                }
                valor += texto[i++];
            }
            if (!fechado)
                FormatoInvalido(QStringLiteral("aspas sem fechamento no valor de \"%1\"").arg(chave));
            while (i < n && Branco(texto[i]))
                ++i;
            if (i < n && texto[i] != QLatin1Char(';'))
                FormatoInvalido(QStringLiteral("texto depois das aspas no valor de \"%1\"").arg(chave));
        } else {
            const int pv = static_cast<int>(texto.indexOf(QLatin1Char(';'), i));
            const int fim = pv < 0 ? n : pv;
            valor = texto.mid(i, fim - i).trimmed();
            i = fim;
        }
        const QString nome = chave.toLower();
        if (nome == QLatin1String("provider") && r.contains(nome))
            continue; // the first Provider counts
        r.insert(nome, valor);
    }
    return r;
}

// Position helpers with the semantics the cutting rules were written for: 1-based
// positions, 0 when not found, and a copy from a position below 1 starting at 1.
int Pos(const QString& sub, const QString& s) { return static_cast<int>(s.indexOf(sub)) + 1; }

QString Copy(const QString& s, int indice, int quantidade)
{
    if (indice < 1)
        indice = 1;
    if (quantidade <= 0 || indice > s.size())
        return QString();
    return s.mid(indice - 1, quantidade);
}

QString DesdeDepois(const QString& p, const QString& chave)
{
    return Copy(p, Pos(chave, p) + static_cast<int>(chave.size()), static_cast<int>(p.size()));
}

QString CortarAntes(const QString& p, const QString& chave)
{
    // just before the ";" that precedes the key
    return Copy(p, 1, Pos(chave, p) - 2);
}

// The texts the positional cut takes, before the server is split into host and port.
struct TCorte {
    QString Servidor, Banco, Usuario, Senha;
};

TCorte Cortar(QString p)
{
    TCorte r;
    r.Servidor = DesdeDepois(p, QStringLiteral("Data Source="));
    if (r.Servidor == QLatin1String("(local)"))
        r.Servidor = QStringLiteral("Localhost");
    p = CortarAntes(p, QStringLiteral("Data Source"));
    r.Banco = DesdeDepois(p, QStringLiteral("Initial Catalog="));
    p = CortarAntes(p, QStringLiteral("Initial Catalog"));
    r.Usuario = DesdeDepois(p, QStringLiteral("User ID="));
    p = CortarAntes(p, QStringLiteral("Persist"));
    r.Senha = DesdeDepois(p, QStringLiteral("Password="));
    return r;
}

// A whole number in [minimo, maximo], digits only.
bool Inteiro(const QString& texto, int minimo, int maximo, int& valor)
{
    if (texto.isEmpty() || texto.size() > 9)
        return false;
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    valor = texto.toInt();
    return valor >= minimo && valor <= maximo;
}
} // namespace

bool TDataLink::ProvedorAceito(const QString& provedor)
{
    const QString p = provedor.trimmed().toLower();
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
    TIniFile::LerTexto(caminho, nullptr, &existe);
    if (!existe)
        throw EVexaErro(QStringLiteral("Arquivo de conexão não encontrado: %1").arg(caminho));
    const QString valor = ValorProvider(caminho);
    if (valor.isEmpty())
        throw EVexaErro(QStringLiteral("Arquivo de conexão sem a cadeia de conexão: %1").arg(caminho));
    return DoTexto(valor);
}

TDataLink TDataLink::DoTexto(const QString& valorProvider)
{
    TDataLink d;
    d.FTexto = valorProvider;
    d.FPropriedades = PropriedadesDe(QStringLiteral("Provider=") + valorProvider);
    if (!ProvedorAceito(d.Provedor()))
        throw EVexaErro(QStringLiteral("Provedor de banco de dados não suportado: %1").arg(d.Provedor()));
    return d;
}

void TDataLink::SepararServidor(const QString& dataSource, QString& host, int& porta)
{
    QString ds = dataSource.trimmed();
    porta = 5432;
    qsizetype sep = -1;
    if (ds.startsWith(QLatin1Char('['))) {
        // an IPv6 address in brackets: "[::1]:5433", "[::1],5433" or "[::1]"
        const qsizetype fecha = ds.indexOf(QLatin1Char(']'));
        if (fecha > 0 && fecha + 1 < ds.size()
            && (ds[fecha + 1] == QLatin1Char(':') || ds[fecha + 1] == QLatin1Char(',')))
            sep = fecha + 1;
    } else {
        sep = ds.lastIndexOf(QLatin1Char(','));
        if (sep < 0 && !ds.startsWith(QLatin1Char('/')) && ds.count(QLatin1Char(':')) == 1)
            sep = ds.indexOf(QLatin1Char(':'));
    }
    if (sep >= 0) {
        const QString texto = ds.mid(sep + 1).trimmed();
        if (!Inteiro(texto, 1, 65535, porta))
            throw EVexaErro(QStringLiteral("Porta inválida no servidor do arquivo de conexão (\"%1\"): "
                                           "informe um número de 1 a 65535.")
                                .arg(texto));
        ds = ds.left(sep).trimmed();
    }
    if (ds.size() > 2 && ds.startsWith(QLatin1Char('[')) && ds.endsWith(QLatin1Char(']')))
        ds = ds.mid(1, ds.size() - 2);
    if (ds.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 || ds == QLatin1String("."))
        ds = QStringLiteral("Localhost");
    host = ds;
}

TParametrosConexao TDataLink::Parametros() const
{
    // Without a server there is nothing to connect to (libpq would take the local one); and
    // the positional cut would take the rest of the text, password included, for the server.
    if (Propriedade(QStringLiteral("Data Source")).trimmed().isEmpty())
        throw EVexaErro(QStringLiteral("Arquivo de conexão sem o servidor: falta a propriedade \"Data Source\"."));
    TParametrosConexao p;
    SepararServidor(Propriedade(QStringLiteral("Data Source")), p.Host, p.Porta);
    p.Banco = Propriedade(QStringLiteral("Initial Catalog"));
    p.Usuario = Propriedade(QStringLiteral("User ID"));
    p.Senha = Propriedade(QStringLiteral("Password"));
    // libpq works a password over inside a single call that no time-out can cut short (the
    // SCRAM key derivation digests the whole password 4,096 times: a 10 MB one took 37 s of a
    // 5 s connect time-out); no server takes one longer than its password message anyway
    if (p.Senha.toUtf8().size() > MaximoSenha)
        throw EVexaErro(QStringLiteral("A senha do arquivo de conexão passa de %1 bytes, o máximo que o banco de dados "
                                       "aceita.")
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaximoSenha)));
    if (TemPropriedade(QStringLiteral("Connect Timeout"))) {
        const QString t = Propriedade(QStringLiteral("Connect Timeout"));
        if (!Inteiro(t, 1, 86400, p.TempoConexao))
            throw EVexaErro(QStringLiteral("Connect Timeout inválido no arquivo de conexão (\"%1\"): "
                                           "informe os segundos, de 1 a 86400.")
                                .arg(t));
    }
    return p;
}

TParametrosConexao TDataLink::ParametrosSegundaSessao() const
{
    const TCorte corte = Cortar(FTexto);
    const QString senha = Propriedade(QStringLiteral("Password"));
    // A key the file lacks is cut from the text by position, which takes whatever stands at
    // that place: another key's text, the password perhaps. Such a value is never used (nor
    // sent to the server or to the host-name lookup): the file is refused naming the key.
    auto valor = [&](const QString& chave, const QString& cortado) {
        if (TemPropriedade(chave))
            return Propriedade(chave);
        if (cortado.contains(QLatin1Char('=')) || cortado.contains(QLatin1Char(';'))
            || (!senha.isEmpty() && cortado.contains(senha)))
            throw EVexaErro(QStringLiteral("Arquivo de conexão sem a propriedade \"%1\".").arg(chave));
        return cortado;
    };
    TParametrosConexao p = Parametros();
    SepararServidor(valor(QStringLiteral("Data Source"), corte.Servidor), p.Host, p.Porta);
    p.Banco = valor(QStringLiteral("Initial Catalog"), corte.Banco);
    // The credentials are the main session's, always: a file without a password (the server
    // trusts the workstation, or a password file gives it) would otherwise get a piece of the
    // provider's name ("QL.1" of "PostgreSQL.1") as the second session's password, and a
    // file without a user the text before "Persist".
    return p;
}

TParametrosConexao TDataLink::CortarProvider(QString p)
{
    const TCorte corte = Cortar(p);
    TParametrosConexao r;
    r.Banco = corte.Banco;
    r.Usuario = corte.Usuario;
    r.Senha = corte.Senha;
    SepararServidor(corte.Servidor, r.Host, r.Porta);
    return r;
}
