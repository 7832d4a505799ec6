// Errors found in volumes: recording checking and picking errors once per volume and product,
// the responsible user and the address they take, and the two reports over a small fixture
// whose rows are worked out by hand.
#include "TSaidaTeste.h"

#include "foundation/text/TFormatoExibicao.h"
#include "model/shipping/TSaidaVolumeErro.h"

#include <QDate>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "\n    " << l.join(QStringLiteral("\n    ")).toStdString();
}

class TSaidaVolumeErroTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        Sql("insert into tbSaidaVolumeErroTipo (cdErroTipo, nmErroTipo) values (1, 'Falta'), (2, 'Produto trocado')");
    }
    // The rows as "a|b|c" of every column as a grid shows them, sorted, one a line.
    static std::string Linhas(const DataPacket& p)
    {
        QStringList r;
        for (int l = 0; l < p.RecordCount(); ++l) {
            QStringList v;
            for (int i = 0; i < p.Campos().size(); ++i)
                v << TFormatoExibicao::Formatar(p.Campo(i).Tipo, p.Valor(l, i));
            r << v.join('|');
        }
        r.sort();
        return r.join(QStringLiteral("\n")).toStdString();
    }
    static QStringList Nomes(const DataPacket& p)
    {
        QStringList r;
        for (const TCampoDef& c : p.Campos())
            r << c.Nome;
        return r;
    }
    QString Conferencia() const
    {
        return Texto("select string_agg(format('%s:%s:%s:%s:%s:%s', cdErroConferencia, dtErroConferencia::date = current_date "
                     "and dtErroConferencia = date_trunc('day', dtErroConferencia), cdVolume, cdProduto, cdErroTipo, "
                     "cdUsuario), ' ' order by cdErroConferencia) from tbSaidaVolumeErroConferencia");
    }
    QString Separacao() const
    {
        return Texto("select string_agg(format('%s:%s:%s:%s:%s:%s', cdErroSeparacao, dtErroSeparacao::date = current_date "
                     "and dtErroSeparacao = date_trunc('day', dtErroSeparacao), cdVolume, cdProduto, "
                     "coalesce(cdEndereco::text, '-'), cdErroTipo), ' ' order by cdErroSeparacao) "
                     "from tbSaidaVolumeErroSeparacao");
    }
};

// A checking error is charged to the one user who finished the volume's checking, once per
// volume and product; a second user on status 6 makes the statement fail and leaves nothing.
TEST_F(TSaidaVolumeErroTest, CheckingErrorOncePerProductChargedToTheCheckerOfStatusSix)
{
    Saida(10);
    Volume(11, 10, 1, 6);
    Volume(12, 10, 2, 6);
    Sql("insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora) values "
        "(11, 5, 3, now()), (11, 6, 4, now()), (12, 6, 3, now()), (12, 6, 4, now())");
    TSaidaVolumeErro::RegistrarErroConferencia(11, 100, 2);
    TSaidaVolumeErro::RegistrarErroConferencia(11, 100, 1); // the same product again: kept as it was
    TSaidaVolumeErro::RegistrarErroConferencia(11, 200, 1);
    EXPECT_EQ(Conferencia().toStdString(), "1:t:11:100:2:4 2:t:11:200:1:4");

    EXPECT_NE(Erro([] { TSaidaVolumeErro::RegistrarErroConferencia(12, 100, 1); }), "");
    EXPECT_EQ(Conferencia().toStdString(), "1:t:11:100:2:4 2:t:11:200:1:4");
}

// A picking error takes the address of the volume's batch lines of the product (none without
// one), once per volume and product.
TEST_F(TSaidaVolumeErroTest, PickingErrorOncePerProductAtTheBatchLinesAddress)
{
    Saida(10);
    Volume(11, 10, 1, 4);
    Lote(11, 1, 4, 1, 10);
    Lote(11, 2, 4, 1, 5);
    TSaidaVolumeErro::RegistrarErroSeparacao(11, 100, 1);
    TSaidaVolumeErro::RegistrarErroSeparacao(11, 100, 2);
    TSaidaVolumeErro::RegistrarErroSeparacao(11, 200, 1);
    EXPECT_EQ(Separacao().toStdString(), "1:t:11:100:1:1 2:t:11:200:-:1");
}

TEST_F(TSaidaVolumeErroTest, ReportsCheckTheirDatesBeforeAnyQuery)
{
    const struct {
        const char *inicial, *final_, *mensagem;
    } casos[] = {
        {"", "01/03/2026", "Data Inicial inválida!"},
        {"31/02/2026", "01/03/2026", "Data Inicial inválida!"},
        {"01/03/2026", "  /  /    ", "Data Final inválida!"},
        {"05/03/2026", "01/03/2026", "Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"},
    };
    Sql("drop table tbSaidaVolumeErroConferencia, tbSaidaVolumeErroSeparacao"); // any query would fail
    for (const auto& c : casos) {
        EXPECT_EQ(Erro([&] { TSaidaVolumeErro::RelatorioErrosConferencia(c.inicial, c.final_); }), c.mensagem)
            << c.inicial << "-" << c.final_;
        EXPECT_EQ(Erro([&] { TSaidaVolumeErro::RelatorioErrosSeparacao(c.inicial, c.final_); }), c.mensagem)
            << c.inicial << "-" << c.final_;
    }
}

// Orders 10 (02/03/2026 at 00:00) and 20 (02/03/2026 at 18:30) inside a one-day period, 30
// (03/03/2026) outside it; checking errors grouped per order date, type, user and product.
TEST_F(TSaidaVolumeErroTest, CheckingErrorReportGroupsTheOrdersOfTheWholeDay)
{
    Sql("insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdCliente) values "
        "(10, '2026-03-02', 1, 5), (20, '2026-03-02 18:30', 1, 5), (30, '2026-03-03', 1, 5);"
        "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values "
        "(11, 10, 1, 0, 6), (12, 10, 2, 0, 6), (21, 20, 1, 0, 6), (31, 30, 1, 0, 6);"
        "insert into tbSaidaVolumeErroConferencia (cdErroConferencia, dtErroConferencia, cdVolume, cdProduto, cdErroTipo, "
        "cdUsuario) values (1, '2026-03-02', 11, 100, 1, 3), (2, '2026-03-02', 12, 100, 1, 3), "
        "(3, '2026-03-02', 12, 200, 2, 4), (4, '2026-03-02', 21, 100, 1, 3), (5, '2026-03-03', 31, 100, 1, 3)");
    const DataPacket p = TSaidaVolumeErro::RelatorioErrosConferencia("02/03/2026", "02/03/2026");
    EXPECT_EQ(Nomes(p), QStringList({"Data", "nmErroTipo", "cdUsuario", "nmUsuario", "cdProduto", "nmProduto",
                                     "nmEnderecoSetor", "qtErro"}));
    EXPECT_EQ(Linhas(p), QStringList({"02/03/2026 18:30:00|Falta|3|CAIO|100|Dipirona 500mg|Medicamentos|1",
                                      "02/03/2026|Falta|3|CAIO|100|Dipirona 500mg|Medicamentos|2",
                                      "02/03/2026|Produto trocado|4|DORA|200|Soro Fisiológico|Medicamentos|1"}).join("\n").toStdString());
}

// Picking errors per station: two addresses of one station give two rows with the same
// station; no address gives "SEM ENDEREÇO"; an exception period of the product (bounds
// included) leaves its errors out, the day after it counts.
TEST_F(TSaidaVolumeErroTest, PickingErrorReportByStationLeavesOutExceptionPeriods)
{
    Saida(10);
    Sql("insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values (5, '01010201', null, 1);"
        "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values "
        "(11, 10, 1, 0, 4), (12, 10, 2, 0, 4), (13, 10, 3, 0, 4), (14, 10, 4, 0, 4), (15, 10, 5, 0, 4);"
        "insert into tbErroExcecao (cdProduto, dtInicial, dtFinal) values (200, '2026-03-01', '2026-03-03');"
        "insert into tbSaidaVolumeErroSeparacao (cdErroSeparacao, dtErroSeparacao, cdVolume, cdProduto, cdEndereco, "
        "cdErroTipo) values "
        "(1, '2026-03-02 10:00', 11, 100, 1, 1), (2, '2026-03-02 11:00', 12, 100, 2, 1), (3, '2026-03-02', 13, 100, 1, 1),"
        "(4, '2026-03-02', 11, 300, null, 2), (5, '2026-03-02', 12, 300, 5, 2),"
        "(6, '2026-03-03 17:00', 13, 200, 2, 1), (7, '2026-03-04 08:00', 14, 200, 2, 1), (8, '2026-03-01', 15, 200, 2, 1)");
    const DataPacket p = TSaidaVolumeErro::RelatorioErrosSeparacao("02/03/2026", "02/03/2026");
    EXPECT_EQ(Nomes(p), QStringList({"Data", "nmErroTipo", "cdProduto", "nmProduto", "nmEnderecoSetor", "Estacao", "qtErro"}));
    EXPECT_EQ(Linhas(p), QStringList({"02/03/2026|Falta|100|Dipirona 500mg|Medicamentos|01010|1",
                                      "02/03/2026|Falta|100|Dipirona 500mg|Medicamentos|01010|2",
                                      "02/03/2026|Falta|200|Soro Fisiológico|Medicamentos|01010|1",
                                      "02/03/2026|Produto trocado|300|Fralda G|SEM ENDEREÇO|01010|1",
                                      "02/03/2026|Produto trocado|300|Fralda G|SEM ENDEREÇO||1"}).join("\n").toStdString());
}
