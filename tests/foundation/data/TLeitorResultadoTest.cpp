// The result reader: every type the server sends reads the same from a result in text form and
// from one in binary form, values at the ends of their ranges and NULL included; a large result
// (its columns read side by side, repeated texts shared) too. A connection asks for the binary
// form once a statement's result has shown that every column can be read in it, and a statement
// whose result changed its types since gets a clear error once and is read as text again. Through
// the connection the rows are read one by one as they arrive, into the same packet as the whole
// result's.
#include "foundation/data/EBancoDados.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TFolgaProcessador.h"
#include "foundation/data/TLeitorResultado.h"
#include "foundation/text/uDataHora.h"
#include "support/TAmbienteTeste.h"
#include "support/TFusoTeste.h"

#include <QHash>

#include <libpq-fe.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

struct TLiberaConexao {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct TLiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};

class TLeitorResultadoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
    }

    // A plain libpq session on the test database (opened after any zone change of the test).
    void Conectar() { Conexao.reset(PQconnectdb(Servidor.ParametrosLibpq(NomeBanco).constData())); }

    std::unique_ptr<PGresult, TLiberaResultado> Resultado(const QString& sql, int formato)
    {
        std::unique_ptr<PGresult, TLiberaResultado> r(
            PQexecParams(Conexao.get(), sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, formato));
        EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
        return r;
    }

    std::unique_ptr<PGconn, TLiberaConexao> Conexao;
};

bool MesmoReal(double a, double b) { return (a != a && b != b) || std::memcmp(&a, &b, sizeof a) == 0; }

// Both packets hold the same fields and, cell by cell, the same stored values.
void ExpectMesmoPacote(const DataPacket& texto, const DataPacket& binario)
{
    ASSERT_EQ(texto.FieldCount(), binario.FieldCount());
    ASSERT_EQ(texto.RecordCount(), binario.RecordCount());
    for (int c = 0; c < texto.FieldCount(); ++c) {
        const DataPacket::TColuna& t = texto.Coluna(c);
        const DataPacket::TColuna& b = binario.Coluna(c);
        SCOPED_TRACE(t.Def.Nome.toStdString());
        EXPECT_EQ(t.Def.Nome, b.Def.Nome);
        EXPECT_EQ(t.Def.Tipo, b.Def.Tipo);
        EXPECT_EQ(t.Def.Tamanho, b.Def.Tamanho);
        int erros = 0;
        for (int l = 0; l < texto.RecordCount() && erros < 5; ++l) {
            const size_t i = static_cast<size_t>(l);
            bool igual = t.Nulos[i] == b.Nulos[i];
            if (igual && !t.Nulos[i]) {
                switch (ArmazenamentoDe(t.Def.Tipo)) {
                case TArmazenamento::Inteiro:
                    igual = t.Inteiros[i] == b.Inteiros[i];
                    break;
                case TArmazenamento::Real:
                    igual = MesmoReal(t.Reais[i], b.Reais[i]);
                    break;
                case TArmazenamento::Texto:
                    igual = t.Textos[i] == b.Textos[i];
                    break;
                case TArmazenamento::Bytes:
                    igual = t.Bytes[i] == b.Bytes[i];
                    break;
                }
            }
            if (!igual) {
                ++erros;
                ADD_FAILURE() << "linha " << l << ": texto " << texto.Texto(l, c).toStdString() << ", binário "
                              << binario.Texto(l, c).toStdString();
            }
        }
    }
}

// A large result: NULLs, empty texts and texts that repeat on neighbouring rows, dates, date-times
// and numerics, 70,000 rows.
QString SqlGrande()
{
    return QStringLiteral(
        "select g as cd, case when g % 7 = 0 then null else g * 1.5::float8 end as valor, "
        "case when g % 11 = 0 then null when g % 13 = 0 then '' else 'Cliente ' || (g / 3) end as cliente, "
        "date '2000-01-01' + g as dia, case when g % 5 = 0 then null else timestamp '1999-12-31' + g * interval '1.5 second' end "
        "as quando, (g % 1000)::numeric / 8 as quantidade from generate_series(1, 70000) g order by g");
}

// For each row of a text column, the first row whose string it shares (itself when none; -1 for
// a null string).
std::vector<int> Compartilhamento(const DataPacket& p, int col)
{
    const std::vector<QString>& textos = p.Coluna(col).Textos;
    std::vector<int> primeira(textos.size(), -1);
    QHash<const QChar*, int> vista;
    for (size_t l = 0; l < textos.size(); ++l) {
        if (textos[l].isNull())
            continue;
        auto i = vista.find(textos[l].constData());
        if (i == vista.end())
            i = vista.insert(textos[l].constData(), static_cast<int>(l));
        primeira[l] = i.value();
    }
    return primeira;
}

// The workstation's reading of an instant given in UTC.
QDateTime LeituraLocal(const QDate& d, const QTime& t)
{
    const QDateTime local = QDateTime(d, t, Qt::UTC).toLocalTime();
    return DataHoraParede(local.date(), local.time());
}

} // namespace

// One column per case and a second row where every column is NULL; the expected value is a
// whole number (Inteiro), a real (Numero, to the bit; NaN as NaN), a text, bytes, a date, a time
// or a date-time (Valor), or a null QVariant for NULL.
TEST_F(TLeitorResultadoTest, EveryTypeReadsTheSameInTextAndInBinaryForm)
{
    // a zone whose clocks jumped at midnight and whose old local mean time had seconds
    const TFusoTeste fuso("America/Sao_Paulo");
    Conectar();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* Expressao;
        QVariant Esperado;
    } casos[] = {
        {"(-32768)::int2", qint64(-32768)},
        {"32767::int2", qint64(32767)},
        {"(-2147483648)::int4", qint64(-2147483648LL)},
        {"2147483647::int4", qint64(2147483647)},
        {"(-9223372036854775808)::int8", std::numeric_limits<qint64>::min()},
        {"9223372036854775807::int8", std::numeric_limits<qint64>::max()},
        {"4000000000::oid", qint64(4000000000LL)},
        {"true", true},
        {"false", false},
        {"0.1::float4", 0.1},
        {"3.4028235e38::float4", 3.4028235e38},
        {"1.4e-45::float4", 1e-45},
        {"'NaN'::float4", nan},
        {"'-Infinity'::float4", -inf},
        {"0.1::float8", 0.1},
        {"(1 / 3.0)::float8", 1 / 3.0},
        {"4.9e-324::float8", 4.9e-324},
        {"'Infinity'::float8", inf},
        {"2468.50::numeric(10,2)", 2468.5},
        {"(-0.000123)::numeric", -0.000123},
        {"123456789012345678901234567890.123::numeric", 123456789012345678901234567890.123},
        {"0.30000000000000004441::numeric", 0.30000000000000004441},
        {"10000::numeric", 10000.0},
        {"0::numeric", 0.0},
        {"1e-20::numeric", 1e-20},
        {"'NaN'::numeric", nan},
        {"'-Infinity'::numeric", -inf},
        {"date '0001-01-01'", QDate(1, 1, 1)},
        {"date '1999-12-31'", QDate(1999, 12, 31)},
        {"date '2000-02-29'", QDate(2000, 2, 29)},
        {"date '294276-12-31'", QDate(294276, 12, 31)},
        {"'infinity'::date", QVariant()},
        {"'-infinity'::date", QVariant()},
        {"date '0044-03-15 BC'", QVariant()},
        {"time '00:00'", QTime(0, 0)},
        {"time '12:34:56.789'", QTime(12, 34, 56, 789)},
        {"time '23:59:59.999999'", QTime(23, 59, 59, 999)},
        {"time '24:00:00'", qint64(86400000)},
        {"timestamp '0001-01-01 00:00'", DataHoraParede(QDate(1, 1, 1), QTime(0, 0))},
        {"timestamp '1999-12-31 23:59:59.9995'", DataHoraParede(QDate(1999, 12, 31), QTime(23, 59, 59, 999))},
        {"timestamp '2000-01-01 00:00:00.0005'", DataHoraParede(QDate(2000, 1, 1), QTime(0, 0))},
        {"timestamp '1582-10-15 12:00:00.001'", DataHoraParede(QDate(1582, 10, 15), QTime(12, 0, 0, 1))},
        {"timestamp '2018-11-04 00:00'", DataHoraParede(QDate(2018, 11, 4), QTime(0, 0))},
        {"timestamp '294276-12-31 23:59:59'", DataHoraParede(QDate(294276, 12, 31), QTime(23, 59, 59))},
        {"'infinity'::timestamp", QVariant()},
        {"timestamp '0044-03-15 12:00 BC'", QVariant()},
        {"timestamptz '2024-01-31 14:05:09.25+00'", LeituraLocal(QDate(2024, 1, 31), QTime(14, 5, 9, 250))},
        {"timestamptz '2018-11-04 03:30:00+00'", LeituraLocal(QDate(2018, 11, 4), QTime(3, 30))},
        {"timestamptz '1900-01-01 00:00:00+00'", LeituraLocal(QDate(1900, 1, 1), QTime(0, 0))},
        {"'-infinity'::timestamptz", QVariant()},
        {"'Ação <b>'::text", QStringLiteral("Ação <b>")},
        {"''::text", QStringLiteral("")},
        {"repeat('x', 300)", QString(300, QLatin1Char('x'))},
        {"'abc'::varchar(20)", QStringLiteral("abc")},
        {"'ab'::char(5)", QStringLiteral("ab   ")},
        {"'nm'::name", QStringLiteral("nm")},
        {"'\\x00ff41'::bytea", QByteArray("\0\xff" "A", 3)},
    };
    QStringList colunas;
    for (size_t i = 0; i < std::size(casos); ++i)
        colunas << QStringLiteral("case when g = 1 then %1 end as c%2").arg(QString::fromUtf8(casos[i].Expressao)).arg(i);
    const QString sql = QStringLiteral("select %1 from generate_series(1, 2) g order by g").arg(colunas.join(", "));
    const auto texto = Resultado(sql, 0), binario = Resultado(sql, 1);
    EXPECT_TRUE(TLeitorResultado::LegivelEmBinario(texto.get()));
    const DataPacket t = TLeitorResultado::Ler(texto.get());
    const DataPacket b = TLeitorResultado::Ler(binario.get());
    ExpectMesmoPacote(t, b);
    for (const DataPacket* p : {&t, &b}) {
        SCOPED_TRACE(p == &t ? "texto" : "binário");
        ASSERT_EQ(p->RecordCount(), 2);
        for (int c = 0; c < p->FieldCount(); ++c) {
            const QVariant& esperado = casos[c].Esperado;
            SCOPED_TRACE(casos[c].Expressao);
            EXPECT_TRUE(p->Nulo(1, c));
            EXPECT_EQ(p->Nulo(0, c), esperado.isNull());
            if (esperado.isNull())
                continue;
            switch (esperado.typeId()) {
            case QMetaType::LongLong:
                EXPECT_EQ(p->Inteiro(0, c), esperado.toLongLong());
                break;
            case QMetaType::Double:
                EXPECT_PRED2(MesmoReal, p->Numero(0, c), esperado.toDouble());
                break;
            case QMetaType::QDateTime:
                EXPECT_EQ(p->DataHora(0, c), esperado.toDateTime());
                break;
            default:
                EXPECT_EQ(p->Valor(0, c), esperado);
            }
        }
    }
    const auto tamanho = [&](int formato) {
        return TLeitorResultado::Ler(Resultado(QStringLiteral("select 'abc'::varchar(20) as s"), formato).get()).Campo(0).Tamanho;
    };
    EXPECT_EQ(tamanho(0), 20);
    EXPECT_EQ(tamanho(1), 20);
}

// A large result goes through the reading side by side; both forms hold every value, and the
// texts that repeat share one string in both.
TEST_F(TLeitorResultadoTest, ALargeResultReadsTheSameInBothFormsAndSharesItsRepeatedTexts)
{
    Conectar();
    const QString sql = SqlGrande();
    const auto texto = Resultado(sql, 0), binario = Resultado(sql, 1);
    const DataPacket t = TLeitorResultado::Ler(texto.get());
    const DataPacket b = TLeitorResultado::Ler(binario.get());
    ExpectMesmoPacote(t, b);
    ASSERT_EQ(b.RecordCount(), 70000);
    EXPECT_EQ(b.Numero(39999, 5), 0.0);
    EXPECT_EQ(b.Numero(40004, 5), 5 / 8.0);
    EXPECT_EQ(b.DataHora(1, 4), DataHoraParede(QDate(1999, 12, 31), QTime(0, 0, 3)));
    for (const DataPacket* p : {&t, &b}) {
        const std::vector<QString>& clientes = p->Coluna(2).Textos;
        int compartilhados = 0;
        for (size_t l = 1; l < clientes.size(); ++l)
            compartilhados += !clientes[l].isEmpty() && clientes[l] == clientes[l - 1] && clientes[l].isSharedWith(clientes[l - 1]);
        EXPECT_GT(compartilhados, 25000) << (p == &t ? "texto" : "binário");
    }
}

TEST_F(TLeitorResultadoTest, AResultWithATypeTheBinaryReaderLacksIsReadAsTextAndRefusedInBinary)
{
    Conectar();
    for (const char* expressao : {"interval '1 day'", "'{1,2}'::int[]", "'{}'::json", "gen_random_uuid()", "1::money"}) {
        SCOPED_TRACE(expressao);
        const QString sql = QStringLiteral("select 1 as cd, %1 as x").arg(QString::fromLatin1(expressao));
        const auto texto = Resultado(sql, 0);
        EXPECT_FALSE(TLeitorResultado::LegivelEmBinario(texto.get()));
        EXPECT_FALSE(TLeitorResultado::Ler(texto.get()).Texto(0, 1).isEmpty());
        const auto binario = Resultado(sql, 1);
        try {
            TLeitorResultado::Ler(binario.get());
            ADD_FAILURE() << "lido em binário";
        } catch (const EBancoDados& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("O campo 'x' chegou do banco de dados num formato"))) << e.Mensagem().toStdString();
        }
    }
}

// Through the program's connection: the first run of a statement reads text and learns that its
// result can come in binary form, and the next runs ask for it. After the result's type changed
// to one the binary reader lacks, the one run that asked for binary fails with a clear message
// and the next reads text again.
TEST_F(TLeitorResultadoTest, AConnectionAsksForTheBinaryFormOnceAStatementsResultAllowsIt)
{
    TConexao conexao(QStringLiteral("teste"));
    conexao.Abrir(Servidor.ParametrosConexao(NomeBanco));
    conexao.Executar(TComandoSql::Posicional(QStringLiteral("create table tbLeitor (x int4, y text)"), {}));
    conexao.Executar(TComandoSql::Posicional(QStringLiteral("insert into tbLeitor values (7, 'sete')"), {}));
    const TComandoSql consulta = TComandoSql::Posicional(QStringLiteral("select x, y from tbLeitor where x = :p"), {7});
    EXPECT_FALSE(conexao.FormaBinaria(consulta));
    const DataPacket primeira = conexao.Consultar(consulta);
    EXPECT_TRUE(conexao.FormaBinaria(consulta));
    // the same text with a parameter of another declared type is another statement
    TComandoSql outroTipo = consulta;
    outroTipo.Tipos = {TTipoCampo::ftLargeint};
    EXPECT_FALSE(conexao.FormaBinaria(outroTipo));
    const DataPacket segunda = conexao.Consultar(consulta);
    ExpectMesmoPacote(primeira, segunda);
    EXPECT_EQ(segunda.Inteiro(0, 0), 7);
    EXPECT_EQ(segunda.Texto(0, 1), QStringLiteral("sete"));

    const TComandoSql intervalo = TComandoSql::Posicional(QStringLiteral("select interval '1 day' as x"), {});
    EXPECT_EQ(conexao.Consultar(intervalo).Texto(0, 0), QStringLiteral("1 day"));
    EXPECT_FALSE(conexao.FormaBinaria(intervalo));

    conexao.Executar(TComandoSql::Posicional(
        QStringLiteral("alter table tbLeitor alter column x type interval using make_interval(days => x)"), {}));
    try {
        conexao.Consultar(TComandoSql::Posicional(QStringLiteral("select x, y from tbLeitor where x = :p"),
                                                  {QStringLiteral("7 days")}));
        ADD_FAILURE() << "lido em binário";
    } catch (const EBancoDados& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("O campo 'x' chegou do banco de dados num formato"))) << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(conexao.FormaBinaria(consulta));
    const DataPacket depois = conexao.Consultar(
        TComandoSql::Posicional(QStringLiteral("select x, y from tbLeitor where x = :p"), {QStringLiteral("7 days")}));
    EXPECT_EQ(depois.Texto(0, 0), QStringLiteral("7 days"));
    EXPECT_EQ(depois.Texto(0, 1), QStringLiteral("sete"));
}

// Through the program's connection the rows are read one by one as they arrive while a processor
// is free, and as one whole result when none is. Either way the packet of the statement's first
// run (text form) and of its next (binary form) are the packets the reader makes of the whole
// result in the same form: the same values and NULLs (a date the packet cannot hold read as NULL
// among them), and the same rows sharing their texts.
TEST_F(TLeitorResultadoTest, RowsReadAsTheyArriveMakeTheSamePacketAsTheWholeResult)
{
    Conectar();
    const QString todosOsTipos = QStringLiteral(
        "select g as cd, case when g % 3 = 0 then null else (g * 7)::int2 end as pequeno, g::int8 * 4000000000 as grande, "
        "g % 2 = 0 as par, case when g % 4 = 0 then null else g / 3.0::float8 end as real, (g / 7.0)::numeric(12,4) as decimal, "
        "case g % 5 when 0 then null when 1 then '' when 2 then 'Ação ' || (g % 3) when 3 then repeat('x', 130 + g % 2) "
        "else 'Fixo' end as texto, ('c' || (g % 4))::varchar(10) as curto, case when g % 6 = 0 then 'infinity'::date "
        "else date '2024-02-28' + g end as dia, time '00:00' + g * interval '1 minute' as hora, "
        "case when g % 9 = 0 then null else timestamptz '2024-01-31 14:05:09.25+00' + g * interval '1 hour' end as instante, "
        "case when g % 8 = 0 then null else decode(lpad(to_hex(g), 4, '0'), 'hex') end as bytes "
        "from generate_series(1, 300) g order by g");
    const struct {
        const char* Nome;
        QString Sql;
    } casos[] = {
        {"todos os tipos", todosOsTipos},
        {"grande", SqlGrande()},
        {"sem linhas", QStringLiteral("select 1::int4 as cd, 'a'::text as nome where false")},
    };
    for (const bool aoChegar : {true, false}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.Nome);
            SCOPED_TRACE(aoChegar ? "ao chegar" : "resultado inteiro");
            const TFolgaProcessador::TFixada folga(aoChegar);
            TConexao conexao(QStringLiteral("teste"));
            conexao.Abrir(Servidor.ParametrosConexao(NomeBanco));
            const TComandoSql consulta = TComandoSql::Posicional(caso.Sql, {});
            const DataPacket texto = conexao.Consultar(consulta);
            ASSERT_TRUE(conexao.FormaBinaria(consulta));
            const DataPacket binario = conexao.Consultar(consulta);
            const DataPacket inteiroTexto = TLeitorResultado::Ler(Resultado(caso.Sql, 0).get());
            const DataPacket inteiroBinario = TLeitorResultado::Ler(Resultado(caso.Sql, 1).get());
            EXPECT_EQ(texto.RecordCount(), inteiroTexto.RecordCount());
            ExpectMesmoPacote(inteiroTexto, texto);
            ExpectMesmoPacote(inteiroBinario, binario);
            for (int c = 0; c < texto.FieldCount(); ++c) {
                if (ArmazenamentoDe(texto.Campo(c).Tipo) != TArmazenamento::Texto)
                    continue;
                SCOPED_TRACE(texto.Campo(c).Nome.toStdString());
                EXPECT_EQ(Compartilhamento(texto, c), Compartilhamento(inteiroTexto, c));
                EXPECT_EQ(Compartilhamento(binario, c), Compartilhamento(inteiroBinario, c));
            }
        }
    }
}

// A statement that fails after many of its rows have arrived: the fetch raises the server's error
// (no packet of the rows before it), and the session answers the next statement.
TEST_F(TLeitorResultadoTest, AStatementFailingAfterItsFirstRowsRaisesAndTheSessionGoesOn)
{
    const TFolgaProcessador::TFixada aoChegar(true);
    TConexao conexao(QStringLiteral("teste"));
    conexao.Abrir(Servidor.ParametrosConexao(NomeBanco));
    const TComandoSql consulta = TComandoSql::Posicional(
        QStringLiteral("select g, 'linha ' || g as nome, 1 / (:p - g) as x from generate_series(1, 100000) g"), {60000});
    try {
        const DataPacket d = conexao.Consultar(consulta);
        ADD_FAILURE() << d.RecordCount() << " linhas lidas";
    } catch (const EBancoDados& e) {
        EXPECT_EQ(e.SqlState(), QStringLiteral("22012")) << e.Mensagem().toStdString();
    }
    const DataPacket depois = conexao.Consultar(TComandoSql::Posicional(
        QStringLiteral("select g, 'linha ' || g as nome from generate_series(1, 50000) g"), {}));
    ASSERT_EQ(depois.RecordCount(), 50000);
    EXPECT_EQ(depois.Texto(49999, 1), QStringLiteral("linha 50000"));
}
