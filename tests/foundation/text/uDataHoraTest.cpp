/*
 * Checks that wall-clock readings on days when the clocks jump keep their date and time along
 * every path. The paths are server casts and bound parameters, client dataset values, texts and
 * filters, spreadsheet export, packets built in code, and the program's clock. Each case switches
 * the process zone with TFusoTeste for one loop pass and compares the results with DataHoraParede.
 * A second test feeds ParedeDeVariante texts, dates, times and unusable values, then checks
 * LerDataHoraParede and TextoIsoParede.
 */
#include "foundation/text/uDataHora.h"

#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/export/uFuncoesGrade.h"
#include "support/TAmbienteTeste.h"
#include "support/TFusoTeste.h"

#include <QBuffer>

namespace {

// Readings around the days when the clocks jump. In São Paulo 04/11/2018 had no midnight
// (00:00 became 01:00) and 16/02/2019 had 23:00-23:59 twice; in New York 10/03/2024 had no
// 02:xx and 03/11/2024 had 01:xx twice.
struct TCasoParede {
    const char* Fuso;
    QDate Data;
    QTime Hora;
    bool Lacuna;          // the zone skipped this reading
    const char* Exibido;  // the field's text without a format
    QTime HoraDoInstante; // local reading of the instant the clock setter picks
};

// The UTC row has no jump and serves as the control: its midnight is valid and its instant keeps
// 00:00.
const TCasoParede CASOS[] = {
    {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 0), true, "04/11/2018", QTime(1, 0)},
    {"America/Sao_Paulo", QDate(2018, 11, 4), QTime(0, 30, 15), true, "04/11/2018 00:30:15", QTime(1, 30, 15)},
    {"America/Sao_Paulo", QDate(2019, 2, 16), QTime(23, 30), false, "16/02/2019 23:30:00", QTime(23, 30)},
    {"America/New_York", QDate(2024, 3, 10), QTime(2, 30), true, "10/03/2024 02:30:00", QTime(3, 30)},
    {"America/New_York", QDate(2024, 11, 3), QTime(1, 30), false, "03/11/2024 01:30:00", QTime(1, 30)},
    {"UTC", QDate(2018, 11, 4), QTime(0, 0), false, "04/11/2018", QTime(0, 0)},
};

// Writes the dataset as a spreadsheet into an in-memory buffer and reads it back as UTF-16; the
// size is halved because each code unit takes two bytes.
QString Planilha(TClientDataSet& t)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    GravarPlanilhaExcel(t, b);
    const QByteArray bytes = b.data().mid(2); // after the byte-order mark
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

class uDataHoraTest : public TAmbienteTeste {
protected:
    // Runs the base setup first, then creates the database, then dmPrincipal, which the test
    // queries through.
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        CriarDmPrincipal();
    }
    void TearDown() override
    {
        // An empty source clears the stubbed clock of the last case, so it does not carry into
        // later tests.
        TRelogio::DefinirFonte({});
        TAmbienteTeste::TearDown();
    }
};

} // namespace

TEST_F(uDataHoraTest, ReadingsOnDaysWhenTheClocksJumpSurviveEveryPath)
{
    for (const TCasoParede& c : CASOS) {
        // ISO text with milliseconds, such as "2018-11-04T00:30:15.000"; AsString must return it
        // and the spreadsheet cell must hold it.
        const QString iso = c.Data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
                            + c.Hora.toString(QStringLiteral("HH:mm:ss.zzz"));
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Fuso), iso).toStdString());
        const TFusoTeste fuso(c.Fuso);
        const QDateTime local(c.Data, c.Hora); // as a caller would build it
        ASSERT_EQ(local.isValid(), !c.Lacuna); // the zone is in force
        // The reading every path must yield, built from the date and time themselves rather than
        // from local, which is invalid in a gap.
        const QDateTime esperado = DataHoraParede(c.Data, c.Hora);
        const QString texto = c.Data.toString(QStringLiteral("yyyy-MM-dd ")) + c.Hora.toString(QStringLiteral("HH:mm:ss"));

        // from the server, and bound from the local value
        auto q = dmPrincipal->GetDataSet("select cast(:t as timestamp) as \"dtServidor\", cast(:p as timestamp) as \"dtSaida\"",
                                         {texto, local});
        EXPECT_EQ(q->FieldByName("dtServidor").AsDateTime(), esperado);
        EXPECT_EQ(q->FieldByName("dtSaida").AsDateTime(), esperado);

        // client dataset: value, texts, filters
        TClientDataSet t;
        t.Data(q->Data());
        const TClientDataSet::TCampo f = t.FieldByName("dtSaida");
        ASSERT_TRUE(f.AsDateTime().isValid());
        EXPECT_EQ(f.AsDateTime().date(), c.Data);
        EXPECT_EQ(f.AsDateTime().time(), c.Hora);
        EXPECT_EQ(f.DisplayText(), QString::fromUtf8(c.Exibido));
        // AsString keeps the raw reading, so São Paulo's skipped 00:30:15 stays 00:30:15 instead
        // of moving to 01:30:15.
        EXPECT_EQ(f.AsString(), iso);
        EXPECT_EQ(TFormatoExibicao::FormatDateTime("dd/mm/yyyy hh:nn:ss", local),
                  c.Data.toString(QStringLiteral("dd/MM/yyyy ")) + c.Hora.toString(QStringLiteral("HH:mm:ss")));
        const QString dia = c.Data.toString(QStringLiteral("dd/MM/yyyy"));
        const QString diaSeguinte = c.Data.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        // Filters compare against day texts and full readings. For São Paulo's midnight on
        // 04/11/2018, "< '04/11/2018'" must find no row, so the skipped midnight is not pushed
        // into the day before, while "< '05/11/2018'" must find it.
        const struct {
            QString Filtro;
            int Linhas;
        } filtros[] = {
            {"dtSaida >= '" + dia + "'", 1},
            {"dtSaida < '" + dia + "'", 0},
            {"dtSaida < '" + diaSeguinte + "'", 1},
            {"dtSaida = '" + dia + ' ' + c.Hora.toString(QStringLiteral("HH:mm:ss")) + "'", 1},
            {"dtSaida = '" + iso.left(19) + "'", 1},
            {"dtSaida = dtServidor", 1},
        };
        for (const auto& x : filtros) {
            t.SetFilter(x.Filtro);
            t.SetFiltered(true);
            EXPECT_EQ(t.RecordCount(), x.Linhas) << x.Filtro.toStdString();
        }
        t.SetFiltered(false);

        // spreadsheet cell
        EXPECT_TRUE(Planilha(t).contains("<ss:Data ss:Type=\"DateTime\">" + iso + "</ss:Data>"));

        // bound back to the server
        auto volta = dmPrincipal->GetDataSet("select cast(:p as timestamp) = cast(:t as timestamp) as \"igual\"",
                                             {t.FieldByName("dtSaida").AsDateTime(), texto});
        EXPECT_TRUE(volta->FieldByName("igual").AsBoolean());

        // a packet built in code from the local value
        DataPacket::Construtor b({{"dt", TTipoCampo::ftDateTime}, {"d", TTipoCampo::ftDate}});
        b.AdicionarLinha({local, local});
        const DataPacket p = b.Concluir();
        EXPECT_EQ(p.DataHora(0, 0), esperado);
        EXPECT_EQ(p.Valor(0, 1).toDate(), c.Data);
        EXPECT_EQ(TFormatoExibicao::Formatar(TTipoCampo::ftDate, p.Valor(0, 1)), dia);

        // the program's clock reads it as it is, and sets the system clock to the instant
        // it stands for here (a skipped reading moves forward by the jump)
        TRelogio::DefinirFonte([local] { return local; });
        EXPECT_EQ(TRelogio::Agora(), esperado);
        // InstanteLocal maps the reading to epoch milliseconds in the current zone. In a gap the
        // instant lands after the jump: São Paulo 00:30:15 on 04/11/2018 reads 01:30:15 once
        // converted back.
        const std::optional<qint64> ms = TRelogio::InstanteLocal(esperado);
        ASSERT_TRUE(ms.has_value());
        const QDateTime instante = QDateTime::fromMSecsSinceEpoch(*ms);
        EXPECT_EQ(instante.date(), c.Data);
        EXPECT_EQ(instante.time(), c.HoraDoInstante);
    }
}

TEST(uDataHoraTextoTest, TextsAndValuesBecomeTheSameReadingInAnyZone)
{
    const TFusoTeste fuso("America/Sao_Paulo");
    const QDateTime meiaNoite = DataHoraParede(QDate(2018, 11, 4));
    // Texts may have blanks around them, a T or blank separator, milliseconds or a zone offset. A
    // bare QTime lands on 30/12/1899. Day-first texts, words, numbers and null all give an invalid
    // QDateTime.
    const struct {
        QVariant Valor;
        QDateTime Esperado;
    } casos[] = {
        {QDateTime(QDate(2018, 11, 4), QTime(0, 0)), meiaNoite}, // local, in the gap
        {QDate(2018, 11, 4), meiaNoite},
        {QStringLiteral("2018-11-04"), meiaNoite},
        {QStringLiteral(" 2018-11-04 00:00:00 "), meiaNoite},
        {QStringLiteral("2018-11-04T00:00:00.000"), meiaNoite},
        {QStringLiteral("2018-11-04 00:30"), DataHoraParede(QDate(2018, 11, 4), QTime(0, 30))},
        {QStringLiteral("2018-11-04T00:00:00-03:00"), meiaNoite}, // a zone keeps its own reading
        {QTime(8, 30), DataHoraParede(QDate(1899, 12, 30), QTime(8, 30))},
        {QStringLiteral("04/11/2018"), QDateTime()},
        {QStringLiteral("ontem"), QDateTime()},
        {QVariant(5), QDateTime()},
        {QVariant(), QDateTime()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ParedeDeVariante(c.Valor), c.Esperado) << c.Valor.toString().toStdString();
    }
    // With an empty time format a date alone reads as midnight. A time format with no time in the
    // text, or hour 25, gives an invalid value.
    EXPECT_EQ(LerDataHoraParede("04/11/2018 00:30", "dd/MM/yyyy", "HH:mm"), DataHoraParede(QDate(2018, 11, 4), QTime(0, 30)));
    EXPECT_EQ(LerDataHoraParede("04/11/2018", "dd/MM/yyyy", ""), meiaNoite);
    EXPECT_FALSE(LerDataHoraParede("04/11/2018", "dd/MM/yyyy", "HH:mm").isValid());
    EXPECT_FALSE(LerDataHoraParede("04/11/2018 25:00", "dd/MM/yyyy", "HH:mm").isValid());
    // The second argument is the separator, and milliseconds are kept; an invalid value gives an
    // empty text.
    EXPECT_EQ(TextoIsoParede(QDateTime(QDate(2018, 11, 4), QTime(0, 0)), QLatin1Char(' ')), "2018-11-04 00:00:00.000");
    EXPECT_EQ(TextoIsoParede(QDateTime()), "");
}
