/*
 * Runs PostgreSQL statements through the libpq handle of a Qt QPSQL connection and turns the
 * results into DataPacket columns. Abrir registers the Qt connection under a unique name, takes
 * its PGconn and prepares the session. Consultar and Executar first go through AntesDeExecutar,
 * which reconnects when outside a transaction and then calls the logging callback. TPrivado::Rodar
 * then binds every value as text with a type oid and raises EBancoDados on any failure.
 * Transaction and savepoint state lives in FEmTransacao and FSavepoints, and Comando sends control
 * statements without the callback.
 */
#include "foundation/TConexao.h"

#include "foundation/EBancoDados.h"
#include "foundation/TSqlTexto.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>
#include <QUuid>

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// PostgreSQL type oids (pg_type.dat)
enum : Oid {
    OID_BOOL = 16,
    OID_BYTEA = 17,
    OID_INT8 = 20,
    OID_INT2 = 21,
    OID_INT4 = 23,
    OID_OID = 26,
    OID_FLOAT4 = 700,
    OID_FLOAT8 = 701,
    OID_MONEY = 790,
    OID_DATE = 1082,
    OID_TIME = 1083,
    OID_TIMESTAMP = 1114,
    OID_TIMESTAMPTZ = 1184,
    OID_NUMERIC = 1700,
    OID_TEXT = 25,
};

// Any oid not listed, OID_MONEY included, becomes ftString. Text maps to ftMemo rather than
// ftString.
TTipoCampo TipoDoOid(Oid oid)
{
    switch (oid) {
    case OID_BOOL:
        return TTipoCampo::ftBoolean;
    case OID_BYTEA:
        return TTipoCampo::ftBlob;
    case OID_INT8:
        return TTipoCampo::ftLargeint;
    case OID_INT2:
        return TTipoCampo::ftSmallint;
    case OID_INT4:
    case OID_OID:
        return TTipoCampo::ftInteger;
    case OID_FLOAT4:
    case OID_FLOAT8:
        return TTipoCampo::ftFloat;
    case OID_NUMERIC:
        return TTipoCampo::ftBCD;
    case OID_DATE:
        return TTipoCampo::ftDate;
    case OID_TIME:
        return TTipoCampo::ftTime;
    case OID_TIMESTAMP:
    case OID_TIMESTAMPTZ:
        return TTipoCampo::ftDateTime;
    case OID_TEXT:
        return TTipoCampo::ftMemo;
    default:
        return TTipoCampo::ftString;
    }
}

// This is the reverse map used for bound parameters. A result of 0 (ftString, ftMemo and any other
// type) leaves the parameter type unspecified, so the server infers it from the statement.
// ftDateTime binds as timestamp without time zone.
Oid OidDoTipo(TTipoCampo t)
{
    switch (t) {
    case TTipoCampo::ftSmallint:
        return OID_INT2;
    case TTipoCampo::ftInteger:
        return OID_INT4;
    case TTipoCampo::ftLargeint:
        return OID_INT8;
    case TTipoCampo::ftFloat:
        return OID_FLOAT8;
    case TTipoCampo::ftBCD:
        return OID_NUMERIC;
    case TTipoCampo::ftBoolean:
        return OID_BOOL;
    case TTipoCampo::ftDate:
        return OID_DATE;
    case TTipoCampo::ftTime:
        return OID_TIME;
    case TTipoCampo::ftDateTime:
        return OID_TIMESTAMP;
    case TTipoCampo::ftBlob:
        return OID_BYTEA;
    default:
        return 0;
    }
}

// Text a bound value travels as; isNull set for NULL.
QByteArray TextoDoValor(const QVariant& v, bool& nulo)
{
    // An invalid QVariant also counts as NULL, so an unset parameter binds as NULL.
    nulo = !v.isValid() || v.isNull();
    if (nulo)
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let a double round-trip exactly through text.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        // Times and timestamps are sent in ISO form with milliseconds and no offset.
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray: {
        // bytea input in hex form
        return QByteArray("\\x") + v.toByteArray().toHex();
    }
    default:
        // Everything else, integers and strings included, is sent as its QString text in UTF-8.
        return v.toString().toUtf8();
    }
}

// Reads at most `digitos` decimal digits and moves p past them. It stops early at a non-digit or
// at fim, so when no digit is read it returns 0 and leaves p unchanged.
int Numero(const char*& p, const char* fim, int digitos)
{
    int v = 0;
    for (int i = 0; i < digitos && p < fim && *p >= '0' && *p <= '9'; ++i, ++p)
        v = v * 10 + (*p - '0');
    return v;
}

// "HH:MM:SS[.ffffff]" -> milliseconds of the day
qint64 LerHora(const char*& p, const char* fim)
{
    // Each separator is optional. Fraction digits past the third are consumed but dropped, and
    // fewer digits are padded: ".5" gives 500 ms and ".123456" gives 123. Example: "13:45:07.25"
    // gives ((13*60+45)*60+7)*1000+250 = 49507250.
    const int h = Numero(p, fim, 2);
    if (p < fim && *p == ':')
        ++p;
    const int m = Numero(p, fim, 2);
    if (p < fim && *p == ':')
        ++p;
    const int s = Numero(p, fim, 2);
    int ms = 0;
    if (p < fim && *p == '.') {
        ++p;
        int casas = 0;
        while (p < fim && *p >= '0' && *p <= '9') {
            if (casas < 3)
                ms = ms * 10 + (*p - '0');
            ++casas;
            ++p;
        }
        for (; casas < 3; ++casas)
            ms *= 10;
    }
    return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

bool LerData(const char*& p, const char* fim, qint64& jd)
{
    // Up to 9 year digits are read. Text that does not begin with digits followed by '-', such as
    // "infinity", fails at this check.
    const int a = Numero(p, fim, 9);
    if (p >= fim || *p != '-')
        return false;
    ++p;
    const int m = Numero(p, fim, 2);
    if (p >= fim || *p != '-')
        return false;
    ++p;
    const int d = Numero(p, fim, 2);
    // QDate rejects impossible dates such as month 13 or February 30, and then false is returned.
    const QDate data(a, m, d);
    if (!data.isValid())
        return false;
    // Dates are stored as Julian day numbers in the integer storage.
    jd = data.toJulianDay();
    return true;
}

// Fills one column of a packet from the libpq result.
void LerColuna(PGresult* res, int col, int linhas, DataPacket::TColuna& c)
{
    // Only the storage vector that matches the field type is sized, while Nulos always gets one
    // entry per row.
    const TArmazenamento arm = ArmazenamentoDe(c.Def.Tipo);
    const Oid oid = PQftype(res, col);
    c.Nulos.resize(static_cast<size_t>(linhas));
    switch (arm) {
    case TArmazenamento::Inteiro:
        c.Inteiros.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Real:
        c.Reais.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Texto:
        c.Textos.resize(static_cast<size_t>(linhas));
        break;
    case TArmazenamento::Bytes:
        c.Bytes.resize(static_cast<size_t>(linhas));
        break;
    }
    for (int l = 0; l < linhas; ++l) {
        const size_t i = static_cast<size_t>(l);
        // A NULL row is only flagged; its storage slot keeps the value the resize gave it.
        if (PQgetisnull(res, l, col)) {
            c.Nulos[i] = true;
            continue;
        }
        const char* v = PQgetvalue(res, l, col);
        const int tam = PQgetlength(res, l, col);
        const char* fim = v + tam;
        switch (c.Def.Tipo) {
        case TTipoCampo::ftBoolean:
            // Booleans arrive as 't' or 'f' in text format, and anything other than a leading 't'
            // stores 0.
            c.Inteiros[i] = (tam > 0 && v[0] == 't') ? 1 : 0;
            break;
        case TTipoCampo::ftSmallint:
        case TTipoCampo::ftInteger:
        case TTipoCampo::ftLargeint: {
            qint64 x = 0;
            // Smallint, integer and bigint all share the 64-bit integer storage. A failed parse
            // leaves x at 0.
            std::from_chars(v, fim, x);
            c.Inteiros[i] = x;
            break;
        }
        case TTipoCampo::ftFloat:
        // Numeric (ftBCD) values are decoded into the same double storage as floats.
        case TTipoCampo::ftBCD: {
            double x = 0;
            const auto r = std::from_chars(v, fim, x);
            if (r.ec != std::errc())
                x = std::strtod(v, nullptr); // NaN, Infinity
            c.Reais[i] = x;
            break;
        }
        case TTipoCampo::ftDate: {
            const char* p = v;
            qint64 jd = 0;
            if (LerData(p, fim, jd))
                c.Inteiros[i] = jd;
            else
                c.Nulos[i] = true; // infinity and dates before Christ
            break;
        }
        case TTipoCampo::ftTime: {
            const char* p = v;
            c.Inteiros[i] = LerHora(p, fim);
            break;
        }
        case TTipoCampo::ftDateTime: {
            const char* p = v;
            qint64 jd = 0;
            if (!LerData(p, fim, jd)) {
                c.Nulos[i] = true;
                break;
            }
            // Text output separates the date and the time with a space, and 'T' is accepted as
            // well.
            if (p < fim && (*p == ' ' || *p == 'T'))
                ++p;
            qint64 ms = LerHora(p, fim);
            // Only timestamptz values carry an offset such as "+02" or "-03:30"; plain timestamps
            // are stored as they are read.
            if (oid == OID_TIMESTAMPTZ && p < fim && (*p == '+' || *p == '-')) {
                // with time zone: bring it to this workstation's local time
                const int sinal = *p == '-' ? -1 : 1;
                ++p;
                const int oh = Numero(p, fim, 2);
                int om = 0;
                if (p < fim && *p == ':') {
                    ++p;
                    om = Numero(p, fim, 2);
                }
                const QDate d = QDate::fromJulianDay(jd);
                // QTimeZone takes the offset in seconds. For example, "-03:30" gives -1 * (3*3600
                // + 30*60) = -12600.
                const QDateTime utc(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)),
                                    QTimeZone(sinal * (oh * 3600 + om * 60)));
                // The conversion can move the value to another day, so both jd and ms are taken
                // again from the local value.
                const QDateTime local = utc.toLocalTime();
                jd = local.date().toJulianDay();
                ms = local.time().msecsSinceStartOfDay();
            }
            // Timestamps are stored as milliseconds counted from Julian day 0, that is jd *
            // 86400000 + ms.
            c.Inteiros[i] = jd * 86400000LL + ms;
            break;
        }
        case TTipoCampo::ftBlob: {
            size_t n = 0;
            // PQunescapeBytea allocates the decoded bytes. They are copied into the QByteArray
            // before PQfreemem releases them.
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
            c.Bytes[i] = QByteArray(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
            PQfreemem(b);
            break;
        }
        default:
            // Every other type, including memos and strings from unknown oids, is decoded as UTF-8
            // using its exact length.
            c.Textos[i] = QString::fromUtf8(v, tam);
        }
    }
}

// The deleter calls PQclear when the owning unique_ptr goes away, including when Rodar throws
// after receiving a result.
struct TLiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};
using TResultado = std::unique_ptr<PGresult, TLiberaResultado>;
} // namespace

struct TConexao::TPrivado {
    QString nomeQt;
    PGconn* conn = nullptr;
    // Given in seconds; PrepararSessao turns it into milliseconds for statement_timeout.
    int tempoComando = 300;

    TResultado Rodar(const TComandoSql& c)
    {
        // There is no PGconn after Fechar or after a failed Abrir. The error is raised with 08003
        // so callers see a connection-class SQLSTATE.
        if (!conn)
            throw EBancoDados(QStringLiteral("Conexão com o banco de dados fechada."), QStringLiteral("08003"));
        const QByteArray texto = c.TextoServidor.toUtf8();
        const int n = static_cast<int>(c.Valores.size());
        // textos keeps each parameter's bytes alive until PQexecParams returns, because valores
        // points into them.
        std::vector<QByteArray> textos(static_cast<size_t>(n));
        std::vector<const char*> valores(static_cast<size_t>(n));
        std::vector<Oid> tipos(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            bool nulo = false;
            textos[static_cast<size_t>(i)] = TextoDoValor(c.Valores[i], nulo);
            valores[static_cast<size_t>(i)] = nulo ? nullptr : textos[static_cast<size_t>(i)].constData();
            // A value with no declared type, or with a type OidDoTipo maps to 0, is sent with type
            // 0 and left to the server to infer.
            tipos[static_cast<size_t>(i)] = i < c.Tipos.size() ? OidDoTipo(c.Tipos[i]) : 0;
        }
        // Parameters and results are all in text format (null lengths and formats, result format
        // 0). With no parameters, the arrays are passed as null.
        TResultado r(PQexecParams(conn, texto.constData(), n, n ? tipos.data() : nullptr,
                                  n ? valores.data() : nullptr, nullptr, nullptr, 0));
        // A null result is treated as a fatal error.
        const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK)
            return r;
        QString msg, estado;
        if (r) {
            msg = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
            estado = QString::fromLatin1(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
        }
        // When the result gave no message, for example when r is null, the connection's own
        // message is used instead.
        if (msg.isEmpty())
            msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // A failure with no SQLSTATE on a connection that is no longer OK is reported as 08006,
        // which EBancoDados::SessaoPerdida recognises.
        if (estado.isEmpty() && PQstatus(conn) != CONNECTION_OK)
            estado = QStringLiteral("08006");
        throw EBancoDados(msg, estado);
    }
};

TConexao::TConexao(const QString& nome) : d(new TPrivado), FNome(nome)
{
    // The UUID suffix keeps the Qt connection name unique, so two TConexao objects with the same
    // name never share one QSqlDatabase registration.
    d->nomeQt = nome + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TConexao::~TConexao()
{
    // Fechar removes the Qt registration before the private data is deleted.
    Fechar();
    delete d;
}

void TConexao::Abrir(const TParametrosConexao& p)
{
    // Reopening first closes the previous session and resets its state.
    Fechar();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->nomeQt);
        db.setHostName(p.Host);
        db.setPort(p.Porta);
        db.setDatabaseName(p.Banco);
        db.setUserName(p.Usuario);
        db.setPassword(p.Senha);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(p.TempoConexao));
        if (!db.open()) {
            const QString erro = db.lastError().text();
            // The local handle is released before removeDatabase, which expects no QSqlDatabase
            // copies of that connection to be in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->nomeQt);
            throw EBancoDados(erro.isEmpty() ? QStringLiteral("Não foi possível abrir a conexão %1.").arg(FNome) : erro,
                              QStringLiteral("08001"));
        }
        // The inner scope ends db's lifetime. The PGconn stays owned by the Qt connection, and
        // d->conn only points at it.
        const QVariant h = db.driver()->handle();
        // the driver hands out its PGconn* (registered as "PGconn*" or "pg_conn*")
        const bool pg = h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
        d->conn = pg ? *static_cast<PGconn* const*>(h.constData()) : nullptr;
        if (!pg)
            qWarning("QPSQL handle type: %s", h.typeName());
    }
    // Fechar also removes the Qt connection opened above.
    if (!d->conn) {
        Fechar();
        throw EBancoDados(QStringLiteral("O driver do banco de dados não é o do PostgreSQL."), QStringLiteral("08001"));
    }
    d->tempoComando = p.TempoComando;
    // The session settings are applied after tempoComando is stored, because statement_timeout is
    // taken from it.
    PrepararSessao();
    FEmTransacao = false;
    FSavepoints = 0;
}

QString TConexao::Servidor() const
{
    return d->conn ? QString::fromUtf8(PQhost(d->conn)) : QString();
}

QString TConexao::Banco() const
{
    return d->conn ? QString::fromUtf8(PQdb(d->conn)) : QString();
}

void TConexao::Fechar()
{
    // The pointer is cleared first, because closing the Qt connection ends the PGconn it points
    // at.
    d->conn = nullptr;
    if (QSqlDatabase::contains(d->nomeQt)) {
        {
            QSqlDatabase db = QSqlDatabase::database(d->nomeQt, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(d->nomeQt);
    }
    // Closing drops the transaction flag. FSavepoints is reset only by Abrir and IniciarTransacao.
    FEmTransacao = false;
}

// A non-null handle can still be broken, so libpq's status is checked as well.
bool TConexao::Aberta() const { return d->conn && PQstatus(d->conn) == CONNECTION_OK; }

void TConexao::Comando(const QString& sql)
{
    // The layer's own statements (session settings, transaction control) skip the log.
    TComandoSql c;
    c.TextoOriginal = c.TextoServidor = sql;
    d->Rodar(c);
}

DataPacket TConexao::Consultar(const TComandoSql& comando)
{
    // Reconnects if needed and passes the statement text to the callback before it runs.
    AntesDeExecutar(comando);
    TResultado r = d->Rodar(comando);
    const int colunas = PQnfields(r.get());
    const int linhas = PQntuples(r.get());
    QList<TCampoDef> campos;
    for (int c = 0; c < colunas; ++c) {
        TCampoDef def;
        def.Nome = QString::fromUtf8(PQfname(r.get(), c));
        def.Tipo = TipoDoOid(PQftype(r.get(), c));
        // For varchar(n) the modifier is n plus 4, so varchar(30) reports 34. Other strings keep
        // the default size.
        const int mod = PQfmod(r.get(), c);
        if (def.Tipo == TTipoCampo::ftString && mod > 4)
            def.Tamanho = mod - 4; // varchar(n)
        campos.append(def);
    }
    DataPacket::Construtor b(campos);
    // Each column is decoded in full, one column after another, from the same result.
    for (int c = 0; c < colunas; ++c)
        LerColuna(r.get(), c, linhas, b.Coluna(c));
    return b.Concluir();
}

void TConexao::RestabelecerSessao()
{
    // The session is never re-established inside a transaction, because a new session would not
    // carry the work begun so far; the statement fails instead.
    if (d->conn && PQstatus(d->conn) != CONNECTION_OK && !FEmTransacao) {
        // The server went away: try a new session before giving up on this statement.
        PQreset(d->conn);
        if (PQstatus(d->conn) == CONNECTION_OK)
            PrepararSessao();
    }
}

void TConexao::AntesDeExecutar(const TComandoSql& comando)
{
    RestabelecerSessao();
    if (FAoExecutar)
        FAoExecutar(TSqlTexto::SemBrancosFinais(comando.TextoOriginal));
}

int TConexao::Executar(const TComandoSql& comando)
{
    AntesDeExecutar(comando);
    TResultado r = d->Rodar(comando);
    const char* n = PQcmdTuples(r.get());
    // PQcmdTuples gives an empty string for statements without a row count, and then 0 is
    // returned.
    return (n && *n) ? std::atoi(n) : 0;
}

void TConexao::IniciarTransacao()
{
    if (FEmTransacao)
        throw EVexaErro(QStringLiteral("Já existe uma transação aberta na conexão %1.").arg(FNome));
    // an operation that starts with its transaction must find the session back too
    RestabelecerSessao();
    Comando(QStringLiteral("begin"));
    FEmTransacao = true;
    FSavepoints = 0;
}

void TConexao::Commit()
{
    if (!FEmTransacao)
        return;
    // The flag is cleared before the commit runs, so a commit that throws still leaves the
    // connection marked out of transaction.
    FEmTransacao = false;
    Comando(QStringLiteral("commit"));
}

void TConexao::Rollback()
{
    if (!FEmTransacao)
        return;
    FEmTransacao = false;
    // Rollback is sent only while the session is open; on a broken one just the flag is cleared.
    if (Aberta())
        Comando(QStringLiteral("rollback"));
}

QString TConexao::CriarSavepoint()
{
    // Names are numbered sp_vexa_1, sp_vexa_2 and so on, restarting at each IniciarTransacao and
    // Abrir.
    const QString nome = QStringLiteral("sp_vexa_%1").arg(++FSavepoints);
    Comando(QStringLiteral("savepoint ") + nome);
    return nome;
}

void TConexao::LiberarSavepoint(const QString& nome)
{
    Comando(QStringLiteral("release savepoint ") + nome);
}

void TConexao::VoltarSavepoint(const QString& nome)
{
    Comando(QStringLiteral("rollback to savepoint ") + nome);
}

void TConexao::PrepararSessao()
{
    // statement_timeout is in milliseconds, so 300 seconds gives 300000.
    Comando(QStringLiteral("set statement_timeout = %1").arg(d->tempoComando * 1000));
    // The ISO, YMD output is the form that LerData and LerHora parse.
    Comando(QStringLiteral("set datestyle = 'ISO, YMD'"));
    // Every statement of this program is one a person waits for (a screen, a report, a wall
    // panel's refresh): compiling a large plan to machine code takes longer than running it.
    Comando(QStringLiteral("set jit = off"));
}
