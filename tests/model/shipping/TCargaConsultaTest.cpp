// The load queries against a real database: each on a small fixture whose figures are worked
// out by hand in the expected rows.
#include "TSaidaTeste.h"

#include "foundation/TFormatoExibicao.h"
#include "model/shipping/TCarga.h"

namespace {

// Every row as "a|b|c" of the chosen columns as a grid shows them (moments to the minute), sorted (the queries have no
// order of their own).
QStringList Linhas(const DataPacket& p, const QStringList& colunas)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (const QString& c : colunas) {
            const int i = p.IndiceCampoObrigatorio(c);
            const TCampoDef& campo = p.Campo(i);
            v << (campo.Tipo == TTipoCampo::ftDateTime
                      ? p.DataHora(l, i).toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                      : TFormatoExibicao::Formatar(campo.Tipo, p.Valor(l, i), campo.Formato));
        }
        r << v.join('|');
    }
    r.sort();
    return r;
}

QStringList Nomes(const DataPacket& p)
{
    QStringList r;
    for (const TCampoDef& c : p.Campos())
        r << c.Nome;
    return r;
}

} // namespace

class TCargaConsultaTest : public TSaidaTeste {};

// Loads 1 (route 1, left 02/03 18:30), 2 (route 2, left 02/03 23:59:59), 3 (route 1, left
// 03/03 00:00), 4 (route 1, left 01/03 23:59:59) and 5 (route 1, not left). Order 11 of
// client 5 on load 1 has two live volumes (lines 30 + 4 and 5 units) and a cancelled one (100
// units); order 12 of client 5 on load 1 has one volume of 7 units; order 13 of client 57 on
// load 1 is cancelled (status 6); order 21 of client 10 on load 2 has one volume of 2 units and
// one without lines; orders 31, 41 and 51 on loads 3, 4 and 5, 1 unit each.
TEST_F(TCargaConsultaTest, ProductivityCountsOrdersVolumesAndUnitsPerDayRouteAndClient)
{
    Sql(R"(
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, dtInicial, dtFinal, dtExpedicao) values
  (1, 6, 1, '2026-03-01', '2026-03-02', '2026-03-02 18:30'), (2, 7, 2, '2026-03-01', '2026-03-02', '2026-03-02 23:59:59'),
  (3, 6, 1, '2026-03-01', '2026-03-02', '2026-03-03 00:00'), (4, 6, 1, '2026-03-01', '2026-03-02', '2026-03-01 23:59:59'),
  (5, 4, 1, '2026-03-01', '2026-03-02', null);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga) values
  (11, '2026-03-02', 'PV11', 1, 5, 5, 1), (12, '2026-03-02', 'PV12', 1, 5, 5, 1), (13, '2026-03-02', 'PV13', 1, 6, 57, 1),
  (21, '2026-03-02', 'PV21', 1, 5, 10, 2), (31, '2026-03-02', 'PV31', 1, 5, 5, 3), (41, '2026-03-02', 'PV41', 1, 5, 5, 4),
  (51, '2026-03-02', 'PV51', 1, 5, 5, 5);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (111, 11, 1, 0, 9), (112, 11, 2, 1, 9), (113, 11, 3, 1, 11), (121, 12, 1, 0, 9), (131, 13, 1, 0, 9),
  (211, 21, 1, 0, 9), (212, 21, 2, 1, 9), (311, 31, 1, 0, 9), (411, 41, 1, 0, 9), (511, 51, 1, 0, 9);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida) values
  (111, 100, 30, 30), (111, 200, 6, 4), (112, 200, 5, 5), (113, 100, 100, 100), (121, 300, 8, 7), (131, 100, 9, 9),
  (211, 200, 2, 2), (311, 100, 1, 1), (411, 100, 1, 1), (511, 100, 1, 1);)");
    const QStringList colunas{"dtExpedicao", "cdRota", "nmRota", "cdCliente", "nmCliente", "qtSaidas", "qtVolumes", "qtUnidades"};

    const DataPacket dia = TCarga::RelatorioProdutividade("02/03/2026", "02/03/2026");
    EXPECT_EQ(Nomes(dia), colunas);
    EXPECT_EQ(Linhas(dia, colunas), (QStringList{"02/03/2026 00:00|1|Rota Centro|5|Drogaria São José|2|3|46",
                                                 "02/03/2026 00:00|2|Rota Norte|10|Drogaria Central|1|1|2"}));

    EXPECT_EQ(Linhas(TCarga::RelatorioProdutividade("01/03/2026", "03/03/2026"), colunas),
              (QStringList{"01/03/2026 00:00|1|Rota Centro|5|Drogaria São José|1|1|1",
                           "02/03/2026 00:00|1|Rota Centro|5|Drogaria São José|2|3|46",
                           "02/03/2026 00:00|2|Rota Norte|10|Drogaria Central|1|1|2",
                           "03/03/2026 00:00|1|Rota Centro|5|Drogaria São José|1|1|1"}));
    EXPECT_EQ(TCarga::RelatorioProdutividade("04/03/2026", "31/03/2026").RecordCount(), 0);
}

TEST_F(TCargaConsultaTest, ProductivityRefusesABadPeriodBeforeAnyQuery)
{
    const struct {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* log;
    } casos[] = {
        {"31/02/2026", "01/03/2026", "Data Inicial inválida!", "[ERROR] [TCarga] Data Inicial inválida!\r\n"},
        {"", "01/03/2026", "Data Inicial inválida!", "[ERROR] [TCarga] Data Inicial inválida!\r\n"},
        {"01/03/2026", "  /  /    ", "Data Final inválida!", "[ERROR] [TCarga] Data Final inválida!\r\n"},
        {"02/03/2026", "01/03/2026", "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final",
         "[ERROR] [TCarga] Datas inválidas! A Data Inicial não pode ser maior que a Data Final\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(Erro([&] { TCarga::RelatorioProdutividade(c.inicial, c.final_); }), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(LerLog().contains(QString::fromUtf8(c.log)));
    }
    EXPECT_FALSE(LerLog().contains("qryRelatorioProdutividade") || LerLog().contains("tbCarga crg"));
}
