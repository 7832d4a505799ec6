// Picking indicators of TSaidaVolume against a real database: time worked, the sectors and
// the saved statement, route counts, goal parameters, dates and users.
#include "model/shipping/TSaidaVolume.h"

#include "foundation/data/EBancoDados.h"
#include "foundation/text/EConversao.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/shipping/TdmSaidaVolume.h"
#include "support/TAmbienteTeste.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace {

// Three pickers, products in sectors 3, 7 and 9, routes NORTE, SUL and LESTE.
const char* const Cadastros = R"(
    insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Separador');
    insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus)
      values (1, 'ANA', 'x', 1, 1), (2, 'BRUNO', 'x', 1, 1), (3, 'CAIO', 'x', 1, 1);
    insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle)
      values (3, 'Frios', 2), (7, 'Secos', 2), (9, 'Outros', 2);
    insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor)
      values (1, '01010001', 3), (2, '01010002', 7), (3, '01010003', 9);
    insert into tbProduto (cdProduto, nmProduto, cdEndereco)
      values (100, 'P100', 1), (200, 'P200', 2), (300, 'P300', 3);
    insert into tbLote (cdLote, cdProduto, nmLote) values (1, 100, 'L1'), (2, 200, 'L2');
    insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Aproveitamento, cdCaixaTipoStatus)
      values (1, 'Caixa P', 80, 1);
    insert into tbRota (cdRota, nmRota, cdRotaStatus) values (1, 'NORTE', 1), (2, 'SUL', 1), (3, 'LESTE', 1);
    insert into tbCliente (cdCliente, nmCliente, cdRota) values (1, 'C1', 1), (2, 'C2', 2), (3, 'C3', 3);
)";

// Picking on 04/03/2024 and 05/03/2024. ANA: 08:00:00 to 17:30:15 on both days, one line of
// each sector per day; BRUNO: two lines, 08:00:59 and 08:01:00, on the 4th; a line without
// a picker and one of a picker without a user row.
const char* const Separacao = R"(
    insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente)
      values (1, '2024-03-04 07:00', 1, 3, 1);
    insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
      select v, 1, v, 1, 4 from generate_series(1, 6) v;
    insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado, CdUsuario, DataHora)
    values (1, 100, 10, 10, 2, 5, 1, '2024-03-04 08:00:00'),
           (1, 200, 10,  4, 1, 4, 1, '2024-03-04 12:00:00'),
           (2, 300, 10,  6, 3, 2, 1, '2024-03-04 17:30:15'),
           (3, 100, 10, 10, 2, 5, 1, '2024-03-05 08:00:00'),
           (4, 200, 10,  3, 1, 3, 1, '2024-03-05 17:30:15'),
           (5, 100, 10,  7, 1, 7, 2, '2024-03-04 08:00:59'),
           (5, 200, 10,  1, 1, 1, 2, '2024-03-04 08:01:00'),
           (6, 100, 10,  9, 1, 9, 0, '2024-03-04 09:00:00'),
           (6, 200, 10,  8, 1, 8, 99, '2024-03-04 09:00:00');
)";

class TSaidaVolumeIndicadoresTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // The database is created before Cadastros runs on the server, since the inserts need it;
        // the picking lines of Separacao are added inside each test that needs them, so the other
        // tests start from the registrations alone.
        CriarBanco();
        ExecutarNoServidor(NomeBanco, Cadastros);
        // The previous folder is kept so TearDown can put it back; without that, a later test
        // would still run inside this test's folder.
        FPastaAnterior = QDir::currentPath();
        QDir::setCurrent(Pasta()); // the saved statement goes to the working folder
    }
    void TearDown() override
    {
        // The folder is restored before the base tear-down, which reverses the order of SetUp.
        QDir::setCurrent(FPastaAnterior);
        TAmbienteTeste::TearDown();
    }
    // Plain concatenation: the name is appended to Pasta() as is, with no separator added.
    QString Arquivo(const QString& nome) const { return Pasta() + nome; }

    // One column of a packet, as texts, row by row.
    static QStringList Coluna(const DataPacket& p, const QString& campo)
    {
        QStringList lista;
        // The index is looked up once, by name, and reused for every row; rows come out in the
        // packet's own order, so comparing these lists also checks the ordering.
        const int c = p.IndiceCampoObrigatorio(campo);
        for (int i = 0; i < p.RecordCount(); ++i)
            lista.append(p.Texto(i, c));
        return lista;
    }

private:
    QString FPastaAnterior;
};

// Field names in the packet's order, used to check each result's columns and their sequence.
QStringList Nomes(const DataPacket& p)
{
    QStringList nomes;
    for (const TCampoDef& c : p.Campos())
        nomes.append(c.Nome);
    return nomes;
}

} // namespace

TEST_F(TSaidaVolumeIndicadoresTest, TimeWorkedCountsUnitBoundariesCrossed)
{
    // Only the database functions are exercised here, so no picking lines are loaded.
    CriarDmPrincipal();
    // The expected texts read as the hour, minute and second boundaries crossed, the last two
    // taken mod 60: 08:00:00 to 17:30:15 crosses 9 hour boundaries, 570 minute ones (30 after mod
    // 60) and 34215 second ones (15), giving 09:30:15; from 0.9 s to 1.1 s one second boundary is
    // crossed though only 0.2 s pass.
    const struct {
        const char* Inicio;
        const char* Termino;
        const char* Esperado;
    } diarios[] = {
        {"08:00:00", "17:30:15", "09:30:15"},
        {"08:00:59", "08:01:00", "00:01:01"}, // one minute boundary and one second boundary crossed
        {"08:00:00.900", "08:00:01.100", "00:00:01"},
        {"08:10:00", "08:10:00", "00:00:00"},
        {"00:00:00", "23:59:59", "23:59:59"},
    };
    // Each bound is sent as text and cast to time on the server, so the fractions of the third
    // case reach the function.
    for (const auto& c : diarios)
        EXPECT_EQ(dmPrincipal->ExecuteScalar("select HorasTrabalhadas(cast(:a as time), cast(:b as time))", "",
                                             {c.Inicio, c.Termino}).toString().toStdString(), c.Esperado)
            << c.Inicio << " - " << c.Termino;
    // TempoPeriodo splits a count of seconds into whole days and a clock: 90000 is 86400 + 3600,
    // hence 1d 01:00:00; 864005 shows a day count longer than one digit.
    const struct {
        qint64 Segundos;
        const char* Esperado;
    } periodos[] = {{68430, "0d 19:00:30"}, {90000, "1d 01:00:00"}, {0, "0d 00:00:00"},
                    {86399, "0d 23:59:59"}, {864005, "10d 00:00:05"}};
    for (const auto& c : periodos)
        EXPECT_EQ(dmPrincipal->ExecuteScalar("select TempoPeriodo(cast(:s as bigint))", "", {c.Segundos})
                      .toString().toStdString(), c.Esperado) << c.Segundos;
}

TEST_F(TSaidaVolumeIndicadoresTest, DailyAndPeriodPickingPerUser)
{
    ExecutarNoServidor(NomeBanco, Separacao);
    CriarDmPrincipal();

    // Both dates as dd/MM/yyyy, user 0 and no sectors: the expected rows show this takes every
    // picker, including the line with picker 0 and the one with picker 99.
    const DataPacket dia = TSaidaVolume::IndicadorSeparacao("04/03/2024", "05/03/2024", 0, {});
    EXPECT_EQ(Nomes(dia), (QStringList{"CdUsuario", "NmUsuario", "Data", "QtSolicitada", "QtAtendida", "Inicio",
                                       "Termino", "QtVol", "HrTrab", "IndSepMet", "IndSepAce"}));
    // by day, then name (no name first); the line without a picker and the one of a picker
    // without a user row make a group each
    EXPECT_EQ(Coluna(dia, "NmUsuario"), (QStringList{"", "", "ANA", "BRUNO", "ANA"}));
    // Five groups: two nameless ones, then ANA and BRUNO on the 4th, then ANA on the 5th.
    EXPECT_EQ(Coluna(dia, "Data"), (QStringList{"2024-03-04", "2024-03-04", "2024-03-04", "2024-03-04", "2024-03-05"}));
    QStringList qtd = Coluna(dia, "QtAtendida");
    // Only the first two entries are sorted: the two nameless groups tie on day and name, so their
    // order is not fixed; their amounts are 9 and 8, the two lines of volume 6.
    std::sort(qtd.begin(), qtd.begin() + 2);
    // ANA on the 4th: 10 + 4 + 6 = 20; BRUNO: 7 + 1 = 8; ANA on the 5th: 10 + 3 = 13.
    EXPECT_EQ(qtd, (QStringList{"8", "9", "20", "8", "13"}));
    // The two nameless rows are skipped with mid(2) for the same reason as the sort above.
    EXPECT_EQ(Coluna(dia, "QtSolicitada").mid(2), (QStringList{"20", "8", "13"}));
    // Distinct volumes per group: ANA picked into volumes 1 and 2 on the 4th and into 3 and 4 on
    // the 5th, BRUNO only into 5.
    EXPECT_EQ(Coluna(dia, "QtVol"), (QStringList{"1", "1", "2", "1", "2"}));
    // Each nameless group holds one line at 09:00:00, so its start and end meet and its time is
    // zero; BRUNO's 08:00:59 to 08:01:00 counts as in the first test.
    EXPECT_EQ(Coluna(dia, "HrTrab"),
              (QStringList{"0d 00:00:00", "0d 00:00:00", "0d 09:30:15", "0d 00:01:01", "0d 09:30:15"}));
    // The goal columns come from the goal parameters, as the missing-parameter test shows, so
    // every group carries the same value.
    EXPECT_EQ(Coluna(dia, "IndSepMet"), QStringList(5, "150"));
    EXPECT_EQ(Coluna(dia, "IndSepAce"), QStringList(5, "120"));
    // Row 2 is ANA on the 4th; Inicio and Termino are her first and last lines of that day.
    EXPECT_EQ(dia.DataHora(2, dia.IndiceCampo("Inicio")).time(), QTime(8, 0));
    EXPECT_EQ(dia.DataHora(2, dia.IndiceCampo("Termino")).time(), QTime(17, 30, 15));

    // User 1 alone over both days: one row per user, with no Data column.
    const DataPacket periodo = TSaidaVolume::IndSeparacaoSintetico("04/03/2024", "05/03/2024", 1, {});
    EXPECT_EQ(Nomes(periodo), (QStringList{"CdUsuario", "NmUsuario", "QtSolicitada", "QtAtendida", "QtVol",
                                           "SecTrab", "HrTrab", "IndSepMet", "IndSepAce"}));
    ASSERT_EQ(periodo.RecordCount(), 1);
    EXPECT_EQ(Coluna(periodo, "NmUsuario"), QStringList{"ANA"});
    // 20 + 13 over the two days, in 2 + 2 volumes.
    EXPECT_EQ(Coluna(periodo, "QtAtendida"), QStringList{"33"});
    EXPECT_EQ(Coluna(periodo, "QtVol"), QStringList{"4"});
    // SecTrab adds the daily times in seconds: 09:30:15 is 34215 s, twice that is 68430, shown as
    // 0d 19:00:30, not the gap between her first and last lines.
    EXPECT_EQ(Coluna(periodo, "SecTrab"), QStringList{"68430"});
    EXPECT_EQ(Coluna(periodo, "HrTrab"), QStringList{"0d 19:00:30"});

    // one user, one day: the period bounds are whole days
    const DataPacket bruno = TSaidaVolume::IndicadorSeparacao("04/03/2024", "04/03/2024", 2, {});
    EXPECT_EQ(Coluna(bruno, "NmUsuario"), QStringList{"BRUNO"});
    // BRUNO picked only on the 4th, so the 5th gives no row rather than a row of zeros.
    EXPECT_EQ(TSaidaVolume::IndicadorSeparacao("05/03/2024", "05/03/2024", 2, {}).RecordCount(), 0);
}

// The sectors go bound: the statements' texts stay as their files have them, and the saved
// statement ends with the values of the call, sectors included.
TEST_F(TSaidaVolumeIndicadoresTest, SectorsAreBoundAndTheSavedStatementShowsThem)
{
    ExecutarNoServidor(NomeBanco, Separacao);
    // a product without an address (so without a sector), picked by ANA on the 4th
    ExecutarNoServidor(NomeBanco, R"(
        insert into tbProduto (cdProduto, nmProduto, cdEndereco) values (400, 'P400', null);
        insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado, CdUsuario, DataHora)
        values (2, 400, 10, 5, 1, 5, 1, '2024-03-04 10:00:00');
    )");
    CriarDmPrincipal();
    // The module's statement objects are read directly so the test can check that their texts stay
    // as loaded after every call.
    const TQuery& q = *dmSaidaVolume->QryIndicadorSeparacao;
    const TQuery& s = *dmSaidaVolume->QryIndSeparacaoSintetico;
    const QStringList texto = q.SQL, textoSintetico = s.SQL;
    // Reads the statement the last call saved in the working folder; lines end with CRLF, so
    // splitting leaves an empty last entry, which is checked and dropped.
    const auto salvo = [this] {
        QFile despejo(Arquivo("IndSeparacaoFrac.Sql"));
        EXPECT_TRUE(despejo.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromUtf8(despejo.readAll()).split("\r\n");
        EXPECT_EQ(linhas.takeLast(), "");
        return linhas;
    };

    // ANA's lines on the 4th: product 100 in sector 3 with 10 units, 200 in sector 7 with 4, 300
    // in sector 9 with 6 and 400, with no sector, with 5. No sectors gives all 25; {3,7} gives 14;
    // {9} gives 6; {3,7,9} gives 20; sector 5 holds no product, so no row.
    const struct {
        QList<int> setores;
        const char* analitico;  // ANA's units on the 4th, per day
        const char* sintetico;  // and over the period
        const char* parametros; // the last line of the saved statement
    } casos[] = {
        {{}, "25", "25", "-- pData1=2024-03-04, pData2=2024-03-04, pCdUsuario=1, pSetores={}"},
        {{3, 7}, "14", "14", "-- pData1=2024-03-04, pData2=2024-03-04, pCdUsuario=1, pSetores={3,7}"},
        {{9}, "6", "6", "-- pData1=2024-03-04, pData2=2024-03-04, pCdUsuario=1, pSetores={9}"},
        // every sector ticked leaves out the product without one
        {{3, 7, 9}, "20", "20", "-- pData1=2024-03-04, pData2=2024-03-04, pCdUsuario=1, pSetores={3,7,9}"},
        {{5}, nullptr, nullptr, "-- pData1=2024-03-04, pData2=2024-03-04, pCdUsuario=1, pSetores={5}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametros);
        // Both bounds are the same day, so only ANA's lines of the 4th count; the dates come back
        // in ISO form in the saved parameter line.
        const DataPacket dia = TSaidaVolume::IndicadorSeparacao("04/03/2024", "04/03/2024", 1, c.setores);
        const DataPacket periodo = TSaidaVolume::IndSeparacaoSintetico("04/03/2024", "04/03/2024", 1, c.setores);
        EXPECT_EQ(Coluna(dia, "QtAtendida"), c.analitico ? QStringList{c.analitico} : QStringList());
        EXPECT_EQ(Coluna(periodo, "QtAtendida"), c.sintetico ? QStringList{c.sintetico} : QStringList());
        EXPECT_EQ(q.SQL, texto);
        EXPECT_EQ(s.SQL, textoSintetico);
        // The saved file is the statement text unchanged plus one comment line with the call's
        // values, so the sectors never get written into the text itself.
        EXPECT_EQ(salvo(), texto + QStringList{c.parametros});
    }

    // the analytic statement takes the sectors the same way
    const TQuery& analitico = *dmSaidaVolume->QryIndAnaliticoSep;
    const QStringList textoAnalitico = analitico.SQL;
    EXPECT_EQ(Coluna(TSaidaVolume::IndAnaliticoSep("2024-03-04", "2024-03-04", 1, {3}), "CdProduto"),
              QStringList{"100"});
    EXPECT_EQ(Coluna(TSaidaVolume::IndAnaliticoSep("2024-03-04", "2024-03-04", 1, {3, 7, 9}), "CdProduto"),
              (QStringList{"100", "200", "300"}));
    // With no sectors, all four of ANA's lines of the 4th come back, product 400 included; ticking
    // all three sectors drops it.
    EXPECT_EQ(TSaidaVolume::IndAnaliticoSep("2024-03-04", "2024-03-04", 1, {}).RecordCount(), 4);
    // Checked after the three calls, so none of them rewrote the analytic text.
    EXPECT_EQ(analitico.SQL, textoAnalitico);
}

// The picking statements take nothing by line: a line added to their files changes neither
// their text nor their rows.
TEST_F(TSaidaVolumeIndicadoresTest, ALineAddedToThePickingStatementsChangesNothing)
{
    ExecutarNoServidor(NomeBanco, Separacao);
    CriarDmPrincipal();
    // Each case pairs a statement object with the function that runs it, the dates in the form
    // that function takes and a column to compare.
    const struct {
        const char* nome;
        TQuery* q;
        DataPacket (*chamada)(const QString&, const QString&, int, const QList<int>&);
        const char* de;
        const char* ate;
        const char* campo;
    } casos[] = {
        {"separacao", dmSaidaVolume->QryIndicadorSeparacao, &TSaidaVolume::IndicadorSeparacao, "04/03/2024",
         "05/03/2024", "QtAtendida"},
        {"sintetico", dmSaidaVolume->QryIndSeparacaoSintetico, &TSaidaVolume::IndSeparacaoSintetico, "04/03/2024",
         "05/03/2024", "QtAtendida"},
        {"analitico", dmSaidaVolume->QryIndAnaliticoSep, &TSaidaVolume::IndAnaliticoSep, "2024-03-04", "2024-03-05",
         "Separado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Run once without sectors and once with two, so both forms of the call meet the added
        // line.
        for (const QList<int>& setores : {QList<int>{}, QList<int>{3, 9}}) {
            const QStringList antes = Coluna(c.chamada(c.de, c.ate, 0, setores), c.campo);
            // A result with rows is required first; otherwise the before and after comparison
            // would pass on two empty lists.
            ASSERT_FALSE(antes.isEmpty());
            const QStringList original = c.q->SQL;
            // A comment line is put before the first line, which moves every line of the statement
            // down by one.
            c.q->SQL.prepend(QStringLiteral("-- a comment someone added"));
            const QStringList movido = c.q->SQL;
            EXPECT_EQ(Coluna(c.chamada(c.de, c.ate, 0, setores), c.campo), antes);
            // The call must leave the edited text as it found it, neither restoring nor rewriting
            // it.
            EXPECT_EQ(c.q->SQL, movido);
            // The text is put back so the next pass and the next case start from the loaded
            // statement.
            c.q->SQL = original;
        }
    }
}

TEST_F(TSaidaVolumeIndicadoresTest, AnalyticLinesOnlyOfKnownPickers)
{
    ExecutarNoServidor(NomeBanco, Separacao);
    CriarDmPrincipal();
    // The analytic function takes its dates as ISO text; user 0 on the 4th.
    const DataPacket linhas = TSaidaVolume::IndAnaliticoSep("2024-03-04", "2024-03-04", 0, {});
    EXPECT_EQ(Nomes(linhas), (QStringList{"CdVolume", "CdProduto", "nmProduto", "nmEndereco", "qtAtendida",
                                          "Separado", "DataHora"}));
    // ordered by volume, then address; volume 6 (no picker / no user row) never appears
    EXPECT_EQ(Coluna(linhas, "CdVolume"), (QStringList{"1", "1", "2", "5", "5"}));
    EXPECT_EQ(Coluna(linhas, "nmEndereco"), (QStringList{"01010001", "01010002", "01010003", "01010001", "01010002"}));
    EXPECT_EQ(Coluna(linhas, "Separado"), (QStringList{"10", "4", "6", "7", "1"}));
    // DataHora comes out as day-month-year text joined by dashes.
    EXPECT_EQ(Coluna(linhas, "DataHora").value(0), "04-03-2024");
}

TEST_F(TSaidaVolumeIndicadoresTest, AMissingGoalParameterGivesNoRows)
{
    ExecutarNoServidor(NomeBanco, Separacao);
    // Each goal parameter is deleted in turn and then put back with value 7, so the second pass
    // starts with the first one present again.
    for (const char* ausente : {"saiIndicadorSeparacaoMeta", "saiIndicadorSeparacaoAceitavel"}) {
        SCOPED_TRACE(ausente);
        ExecutarNoServidor(NomeBanco, QStringLiteral("delete from tbParametro where nmParametro = '%1'").arg(ausente));
        CriarDmPrincipal();
        // With either parameter gone, both functions return no rows at all, not rows with an empty
        // goal.
        EXPECT_EQ(TSaidaVolume::IndicadorSeparacao("04/03/2024", "05/03/2024", 0, {}).RecordCount(), 0);
        EXPECT_EQ(TSaidaVolume::IndSeparacaoSintetico("04/03/2024", "05/03/2024", 0, {}).RecordCount(), 0);
        // The number inserted depends on which name was deleted; the name goes back exactly as
        // written in the loop.
        ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbParametro values (%1, '%2', '7')")
                                          .arg(QString::fromLatin1(ausente).endsWith("Meta") ? 8 : 9)
                                          .arg(ausente));
        // names are looked up ignoring case, values go out as stored
        const DataPacket dia = TSaidaVolume::IndicadorSeparacao("04/03/2024", "05/03/2024", 0, {});
        // All five daily groups come back once both parameters exist again.
        EXPECT_EQ(dia.RecordCount(), 5);
        // Which column holds the 7 depends on the parameter that was put back.
        EXPECT_TRUE(Coluna(dia, "IndSepMet").contains("7") || Coluna(dia, "IndSepAce").contains("7"));
    }
}

TEST_F(TSaidaVolumeIndicadoresTest, RoutesCountVolumesNotCancelledAndCheckedOnes)
{
    ExecutarNoServidor(NomeBanco, R"(
        insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
          (1, '2024-03-04 23:59:59', 1, 3, 1),  -- NORTE, the day's last second
          (2, '2024-03-04 10:00', 1, 6, 2),     -- SUL, cancelled order
          (3, '2024-03-04 10:00', 1, 2, 2),     -- SUL, nothing checked yet
          (4, '2024-03-05 00:00', 1, 4, 1),     -- NORTE, next day
          (5, '2024-03-04 11:00', 1, 4, 3);     -- LESTE
        insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
          (1, 1, 1, 1, 6), (2, 1, 2, 1, 101), (3, 1, 3, 1, 102), (4, 1, 4, 1, 3), (5, 1, 5, 1, 11),
          (6, 2, 1, 1, 6), (7, 2, 2, 1, 8),
          (8, 3, 1, 1, 3), (9, 3, 2, 1, 5),
          (10, 4, 1, 1, 6),
          (11, 5, 1, 1, 10), (12, 5, 2, 1, 11);
    )");
    CriarDmPrincipal();
    // One day, as dd/MM/yyyy: the order at 23:59:59 counts for the 4th, the one at 00:00 of the
    // 5th does not.
    const DataPacket rotas = TSaidaVolume::IndicadorRota("04/03/2024");
    EXPECT_EQ(Nomes(rotas), (QStringList{"cdRota", "NmRota", "Demanda", "Conferido"}));
    // SUL gives no row: one of its orders is cancelled and the other, as its comment notes, has
    // nothing checked.
    ASSERT_EQ(rotas.RecordCount(), 2);
    // Row positions are looked up by name, since the order of the routes is not checked.
    const int norte = Coluna(rotas, "NmRota").indexOf("NORTE");
    const int leste = Coluna(rotas, "NmRota").indexOf("LESTE");
    ASSERT_GE(norte, 0);
    ASSERT_GE(leste, 0);
    // Columns 2 and 3 are Demanda and Conferido, as in the field list above; volume 10 belongs to
    // the order of the 5th and does not count.
    EXPECT_EQ(rotas.Inteiro(norte, 2), 4); // 6, 101, 102 and 3; the cancelled volume is out
    EXPECT_EQ(rotas.Inteiro(norte, 3), 3); // 6, 101 and 102
    // LESTE's volumes have statuses 10 and 11; as with NORTE, the one with status 11 is left out
    // of the demand.
    EXPECT_EQ(rotas.Inteiro(leste, 2), 1);
    EXPECT_EQ(rotas.Inteiro(leste, 3), 1);
    // No order falls on the 6th, so no route row at all.
    EXPECT_EQ(TSaidaVolume::IndicadorRota("06/03/2024").RecordCount(), 0);
}

TEST_F(TSaidaVolumeIndicadoresTest, ClosedBoxesAreCreditedWhenTheirCheckingEnds)
{
    ExecutarNoServidor(NomeBanco, R"(
        insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
          (1, '2024-03-03 18:00', 1, 4, 1);
        insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
          (10, 1, 1, 0, 7), (11, 1, 2, 0, 6), (12, 1, 3, 1, 6), (13, 1, 4, 0, 11);
        insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida) values
          (10, 1, 1, 5, 5), (10, 2, 1, 3, 2), (11, 1, 1, 4, 4), (12, 1, 1, 9, 9), (13, 1, 1, 9, 9);
        insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values
          (10, 6, 3, '2024-03-04 10:00:00'), (10, 5, 3, '2024-03-04 09:00:00'),
          (11, 6, 3, '2024-03-04 14:15:30'), (12, 6, 3, '2024-03-04 15:00:00'),
          (13, 6, 3, '2024-03-04 16:00:00');
    )");
    CriarDmPrincipal();
    // The date filter follows the history's time, not the order's: the order is of the 3rd, yet
    // asking for the 4th finds it, and Data still shows the 3rd.
    const DataPacket dia = TSaidaVolume::IndSeparacaoCxFechada("04/03/2024", "04/03/2024", 0);
    EXPECT_EQ(Nomes(dia), (QStringList{"CdUsuario", "NmUsuario", "Data", "CdVolumeStatus", "TotVolume",
                                       "QtSolicitada", "QtAtendida", "Inicio", "Termino", "HrTrab"}));
    ASSERT_EQ(dia.RecordCount(), 1);
    EXPECT_EQ(Coluna(dia, "Data"), QStringList{"2024-03-03"}); // the order's day
    EXPECT_EQ(Coluna(dia, "CdVolumeStatus"), QStringList{"6"});
    EXPECT_EQ(Coluna(dia, "TotVolume"), QStringList{"3"}); // one per history row and batch line
    // 12 and 11 are the batch lines of volumes 10 and 11 alone: 5 + 3 + 4 requested and 5 + 2 + 4
    // answered; volume 12 or 13 would each add 9 more.
    EXPECT_EQ(Coluna(dia, "QtSolicitada"), QStringList{"12"});
    EXPECT_EQ(Coluna(dia, "QtAtendida"), QStringList{"11"});
    // Termino is volume 11's history time; the 04:15:30 below matches a start at 10:00:00, the
    // status-6 row of volume 10, not its 09:00:00 row.
    EXPECT_EQ(dia.DataHora(0, dia.IndiceCampo("Termino")), DataHoraParede(QDate(2024, 3, 4), QTime(14, 15, 30)));
    EXPECT_EQ(Coluna(dia, "HrTrab"), QStringList{"0d 04:15:30"});

    // The whole month for user 3, who wrote every history row; user 2 wrote none and gets no row.
    const DataPacket periodo = TSaidaVolume::IndSepCxFechSintetico("01/03/2024", "31/03/2024", 3);
    EXPECT_EQ(Nomes(periodo), (QStringList{"CdUsuario", "NmUsuario", "QtSolicitada", "QtAtendida", "TotVolume",
                                           "SecTrab", "HrTrab", "IndSepMet", "IndSepAce"}));
    ASSERT_EQ(periodo.RecordCount(), 1);
    // 15330 s is 4 × 3600 + 15 × 60 + 30, the one day's time above.
    EXPECT_EQ(Coluna(periodo, "SecTrab"), QStringList{"15330"});
    EXPECT_EQ(Coluna(periodo, "HrTrab"), QStringList{"0d 04:15:30"});
    EXPECT_EQ(Coluna(periodo, "IndSepMet"), QStringList{"0"});
    EXPECT_EQ(TSaidaVolume::IndSepCxFechSintetico("01/03/2024", "31/03/2024", 2).RecordCount(), 0);
}

TEST_F(TSaidaVolumeIndicadoresTest, AnInvalidDateStopsBeforeAnyQuery)
{
    CriarDmPrincipal();
    // 31/02 is not a date; the conversion error is raised before any statement is saved, hence no
    // file.
    EXPECT_THROW(TSaidaVolume::IndicadorSeparacao("31/02/2024", "01/03/2024", 0, {}), EConversao);
    EXPECT_FALSE(QFile::exists(Arquivo("IndSeparacaoFrac.Sql")));
    EXPECT_THROW(TSaidaVolume::IndSeparacaoSintetico("01/03/2024", "31/02/2024", 0, {}), EConversao);
    EXPECT_THROW(TSaidaVolume::IndicadorRota("31/02/2024"), EConversao);
    EXPECT_THROW(TSaidaVolume::IndSeparacaoCxFechada("31/02/2024", "01/03/2024", 0), EConversao);
    // A bad second bound and text that is no date at all are refused the same way as a bad first
    // bound.
    EXPECT_THROW(TSaidaVolume::IndSepCxFechSintetico("x", "01/03/2024", 0), EConversao);
    // the analytic function hands its texts to the database, which refuses them
    EXPECT_THROW(TSaidaVolume::IndAnaliticoSep("2024-02-31", "2024-02-31", 0, {}), EBancoDados);
}
