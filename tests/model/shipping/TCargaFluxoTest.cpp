// The load's life against a real database: register, scan, end of checking and loading,
// departure, delivery, cancels and delete, each step's refusals by status, and a failure
// inside each step leaving nothing half-done.
#include "TSaidaTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "foundation/text/uDataHora.h"
#include "model/shipping/EVexaErroAjuda.h"
#include "model/shipping/TCarga.h"

#include <functional>

namespace {

DataPacket Pacote(const QString& sql)
{
    return dmPrincipal->GetDataSet(sql)->Data();
}

// Choices of a load as a screen passes them: Ativo 1 for the chosen rows.
DataPacket Escolha(const QString& campo, const QString& linhas)
{
    return Pacote(QStringLiteral("select Ativo as \"Ativo\", Codigo as \"%1\" from (values %2) v (Ativo, Codigo)")
                      .arg(campo, linhas));
}

} // namespace

// Orders 701 (client 5) and 702 (client 57), both in dispatch: 7011 closed box (2 packages
// of 10 of product 100: 1600 cm3, 300 g), 7012 box type 1 (5 units of product 200: 24000 cm3,
// 500 + 5 x 500 g) and 7013 cancelled; 7021 closed box (4 packages of product 300: 96000 cm3,
// 3600 g). Order 709 of client 10 is on no load. The volumes in dispatch were dispatched (a
// history row of status 7), so they are in the dispatch area.
class TCargaFluxoTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        Sql(R"(
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (701, '2026-03-02', 'PV701', 1, 4, 5), (702, '2026-03-02', 'PV702', 1, 4, 57), (709, '2026-03-02', 'PV709', 1, 4, 10);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values
  (7011, 701, 1, 0, 7), (7012, 701, 2, 1, 7), (7013, 701, 3, 1, 11), (7021, 702, 1, 0, 7), (7091, 709, 1, 0, 7);
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values
  (7011, 100, 20, 20, 10), (7012, 200, 5, 5, 1), (7013, 100, 10, 10, 10), (7021, 300, 16, 16, 4), (7091, 100, 10, 10, 10);
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select cdVolume, 7, 3, '2026-03-02 08:00' from tbSaidaVolume where cdVolumeStatus = 7;)");
    }

    // Load 1 of route 1, driver 1, truck 1 in the given status, with orders 701 and 702.
    void Carga(int pStatus, int pCodigo = 1) const
    {
        Sql(QStringLiteral("insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtInicial, dtFinal) "
                           "values (%1, %2, 1, 1, 1, '2026-03-01', '2026-03-02'); "
                           "update tbSaida set cdCarga = %1 where cdSaida in (701, 702);")
                .arg(pCodigo)
                .arg(pStatus));
    }

    QString Volumes() const
    {
        return Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) from tbSaidaVolume");
    }
    QString Escaneados() const
    {
        return Texto("select string_agg(format('%s:%s', cdCarga, cdVolume), ' ' order by cdCarga, cdVolume) "
                     "from tbCargaConferencia");
    }
    // The loads, their choices and scans, and everything the outbound fixture tracks.
    QString EstadoCarga() const
    {
        return Estado() + " // " +
               Texto(R"(select concat_ws(' / ',
  (select string_agg(format('G%s=%s:%s:%s:%s:%s:%s', cdCarga, cdCargaStatus, dtExpedicao, VolumeCaminhao, CapacidadeCaminhao,
                            VolumeCarga, PesoCarga), ' ' order by cdCarga) from tbCarga),
  (select string_agg(format('F%s:%s', cdCarga, cdVolume), ' ' order by cdCarga, cdVolume) from tbCargaConferencia),
  (select string_agg(format('T%s:%s', cdCarga, cdSaidaTipo), ' ' order by 1) from tbCargaSaidaTipo),
  (select string_agg(format('Z%s:%s', cdCarga, cdEnderecoSetor), ' ' order by 1) from tbCargaSetor),
  (select string_agg(format('K%s:%s', cdCarga, cdCliente), ' ' order by 1) from tbCargaCliente))
)");
    }
};

// From registration to delivery, with the figures of the end of loading and each order's own
// delivery moment (a client missing from the packet is delivered at the server's moment, never
// at the previous order's).
TEST_F(TCargaFluxoTest, ALoadGoesFromRegistrationToDelivery)
{
    TCarga carga;
    carga.SetDataInicial(DataHoraParede(QDate(2026, 3, 1)));
    carga.SetDataFinal(DataHoraParede(QDate(2026, 3, 2)));
    carga.Salvar(1, 1, 1, Escolha("cdSaidaTipo", "(1, 1), (0, 2)"), Escolha("cdEnderecoSetor", "(1, 1)"),
                 Escolha("cdCliente", "(1, 5), (1, 57)"), Escolha("cdSaida", "(1, 701::bigint), (1, 702), (0, 709)"),
                 historico);
    EXPECT_EQ(carga.Codigo(), 1);
    EXPECT_EQ(carga.Status()->Codigo(), 1);
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdSaida, cdCarga), ' ' order by cdSaida) from tbSaida"),
              "701=1 702=1 709=");
    const DataPacket tipos = carga.ListarTiposSaida();
    EXPECT_EQ(Coluna(tipos, "nmSaidaTipo") + " " + Coluna(tipos, "Ativo"),
              "Cross Docking|Ressuprimento|Transferência|Venda 0|0|0|1");
    EXPECT_EQ(Coluna(carga.ListarSetores(), "Ativo"), "1");
    EXPECT_EQ(Coluna(carga.ListarClientes("1"), "cdCliente"), "5|57");
    EXPECT_EQ(Historicos(1), "Cadastro de nova Carga");

    for (const qint64 volume : {7011, 7012, 7021})
        carga.CarregarVolume(volume, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 4);
    EXPECT_EQ(Escaneados(), "1:7011 1:7012 1:7021");
    EXPECT_NO_THROW(carga.ValidarConferencia());
    carga.RegistrarConferencia(5, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 5);
    EXPECT_EQ(Escaneados(), "");
    EXPECT_EQ(Volumes(), "7011=8 7012=8 7013=11 7021=8 7091=7");
    // truck 42000000 x 90 / 100; capacity 5000000; 1600 + 24000 + 96000; 300 + 3000 + 3600
    EXPECT_EQ(Texto("select concat_ws(':', VolumeCaminhao, CapacidadeCaminhao, VolumeCarga, PesoCarga) from tbCarga"),
              "37800000:5000000:121600:6900");

    carga.RegistrarSaida(historico);
    EXPECT_EQ(carga.Status()->Codigo(), 6);
    EXPECT_TRUE(carga.DataExpedicao().isValid());
    EXPECT_EQ(Volumes(), "7011=9 7012=9 7013=11 7021=9 7091=7");

    const DataPacket clientes = carga.ListarClientesRegistroEntrega();
    EXPECT_EQ(Coluna(clientes, "cdCliente") + " " + Coluna(clientes, "qtVolumes"), "5|57 2|1");
    // the screen keeps client 5's moment and leaves 57 out
    carga.RegistrarEntrega(Pacote("select 5 as \"cdCliente\", timestamp '2026-03-05 10:20' as \"DtEntrega\""), historico);
    EXPECT_EQ(carga.Status()->Codigo(), 7);
    EXPECT_EQ(Volumes(), "7011=10 7012=10 7013=11 7021=10 7091=7");
    EXPECT_EQ(Texto("select string_agg(format('%s=%s', cdVolume, DataHora), ' ' order by cdVolume) from tbSaidaVolumeHistorico "
                    "where cdVolumeStatus = 10 and DataHora = '2026-03-05 10:20'"),
              "7011=2026-03-05 10:20:00 7012=2026-03-05 10:20:00");
    EXPECT_EQ(Contar("select count(*) from tbSaidaVolumeHistorico where cdVolume = 7021 and cdVolumeStatus = 10 "
                     "and DataHora > now() - interval '1 hour'"),
              1)
        << "client 57's order is delivered at the server's moment";
    EXPECT_FALSE(historico.DataHora().isValid()) << "the caller's moment is given back";
    EXPECT_EQ(Historicos(1), "Cadastro de nova Carga|Carregamento da Carga inicializado|Carregamento da Carga finalizado|"
                             "Carga em trânsito|Carga entregue");
    EXPECT_EQ(Contar("select count(*) from tbHistorico where cdRegistro = 1 and cdFuncao = 29"), 4);
}

// Each step from each status (its orders' volumes where that status puts them): the status it
// leaves the load in, or its refusal (inside the step's wrapping text), with nothing changed. A
// load loaded or past it takes no scan, and one being loaded no checking scan (it went back to
// checking, whose end dropped the loading scans).
TEST_F(TCargaFluxoTest, EachStepFromEachStatus)
{
    const QString carregada = "Operação inválida!\rEsta Carga já foi Carregada/Finalizada por outro Usuário.";
    const QString finalizada = "Operação não permitida!\rEsta Carga já foi Carregada/Finalizada.";
    const QString emCarga = "Operação não permitida!\rEsta Carga já está sendo Carregada";
    const QString saiu = "Operação inválida!\rEsta Carga já foi Finalizada por outro Usuário.";
    const QString excluir = "Operação inválida!\rA Carga selecionada já foi Finalizada e por isto não pode ser excluída.";
    const QString naoConferida = "Operação não permitida!\rA Carga não foi totalmente conferida.";
    const QString naoCarregada = "Operação inválida!\rEsta Carga ainda não foi Carregada.";
    const QString fechada = "[TCarga] Operação inválida!\rEsta Carga já foi Carregada/Finalizada.";
    const char* const todosEscaneados = "insert into tbCargaConferencia values (1, 7011), (1, 7012), (1, 7021)";
    const struct {
        const char* nome;
        std::function<void(TCarga&, THistorico&)> passo;
        QString porStatus[7]; // status 1..7: the status after it ("0" deleted) or its message
        QString envelope;
        const char* preparo = ""; // after the load is in its status
    } casos[] = {
        {"scan for checking", [](TCarga& c, THistorico& h) { c.ConferirVolume(7011, h); },
         {"2", "2", "2", "[TCarga] " + emCarga + ".", fechada, fechada, fechada}, ""},
        {"scan for loading", [](TCarga& c, THistorico& h) { c.CarregarVolume(7011, h); },
         {"4", "4", "4", "4", fechada, fechada, fechada}, ""},
        {"end of checking", [](TCarga& c, THistorico& h) { c.RegistrarConferencia(3, h); },
         {"3", "3", "3", emCarga + "!", carregada, carregada, carregada}, "Erro ao registrar conferência da Carga 1: "},
        {"end of loading", [](TCarga& c, THistorico& h) { c.RegistrarConferencia(5, h); },
         {"5", "5", "5", "5", carregada, carregada, carregada}, "Erro ao registrar conferência da Carga 1: ", todosEscaneados},
        {"end of loading without every volume scanned", [](TCarga& c, THistorico& h) { c.RegistrarConferencia(5, h); },
         {naoConferida, naoConferida, naoConferida, naoConferida, carregada, carregada, carregada},
         "Erro ao registrar conferência da Carga 1: ", "insert into tbCargaConferencia values (1, 7011)"},
        {"checking cancelled", [](TCarga& c, THistorico& h) { c.CancelarConferencia(h); },
         {"1", "1", "1", emCarga + ".", finalizada, finalizada, finalizada}, "Erro ao cancelar conferência da Carga 1: "},
        {"loading cancelled", [](TCarga& c, THistorico& h) { c.CancelarCarregamento(h); },
         {"1", "1", "1", "1", finalizada, finalizada, finalizada}, "Erro ao cancelar carregamento da Carga 1: "},
        {"departure", [](TCarga& c, THistorico& h) { c.RegistrarSaida(h); },
         {naoCarregada, naoCarregada, naoCarregada, naoCarregada, "6", saiu, saiu}, "Erro ao registrar saída da Carga 1: "},
        {"delete", [](TCarga&, THistorico& h) { TCarga::Excluir(1, h); },
         {"0", "0", "0", "0", "0", excluir, excluir}, ""},
    };
    for (const auto& caso : casos)
        for (int status = 1; status <= 7; ++status) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(caso.nome).arg(status).toStdString());
            // the volumes where the load's status puts them: in dispatch, loaded, in transit, delivered
            Sql(QStringLiteral("delete from tbCargaConferencia; delete from tbHistorico; update tbSaida set cdCarga = null; "
                               "delete from tbSaidaVolumeHistorico where cdVolumeStatus <> 7; "
                               "delete from tbCarga; update tbSaidaVolume set cdVolumeStatus = %1 where cdVolumeStatus <> 11 "
                               "and cdSaida <> 709")
                    .arg(status <= 4 ? 7 : status + 3));
            Carga(status);
            if (*caso.preparo)
                Sql(caso.preparo);
            TCarga carga;
            carga.SetCodigo(1);
            const QString esperado = caso.porStatus[status - 1];
            if (esperado.size() == 1) {
                caso.passo(carga, historico);
                EXPECT_EQ(Contar("select coalesce(max(cdCargaStatus), 0) from tbCarga"), esperado.toInt());
            } else {
                const QString antes = EstadoCarga();
                const QString prefixo = caso.envelope.isEmpty() ? QString() : "[TCarga] " + caso.envelope;
                const bool comPrefixo = !caso.envelope.isEmpty();
                EXPECT_EQ(Erro([&] { caso.passo(carga, historico); }),
                          (comPrefixo ? prefixo + "[TCarga] " : QString()) + esperado);
                EXPECT_EQ(EstadoCarga(), antes);
            }
            EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        }
}

// Scanning twice, on another load, and again for loading once checking has ended; a scan on a
// load that was never read; the scan and the status change it causes are kept together.
TEST_F(TCargaFluxoTest, ScansAreRefusedTwiceAndCommitWithTheirStatus)
{
    Carga(1, 2);
    Carga(1); // orders 701 and 702 on load 1
    TCarga carga;
    carga.SetCodigo(1); // never read: no status object yet
    carga.ConferirVolume(7011, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 2);
    EXPECT_EQ(Erro([&] { carga.ConferirVolume(7011, historico); }), "[TCarga] O Volume informado já foi conferido!");
    EXPECT_TRUE(LerLog().contains("[WARN] [TCarga] Volume 7011 já foi conferido na Carga 1.\r\n"));
    TCarga outra;
    outra.SetCodigo(2);
    EXPECT_EQ(Erro([&] { outra.CarregarVolume(7011, historico); }), "[TCarga] O Volume informado já foi carregado!")
        << "scanned on another load counts as scanned";
    EXPECT_EQ(Contar("select cdCargaStatus from tbCarga where cdCarga = 2"), 1);

    EXPECT_EQ(Erro([&] { carga.ValidarConferencia(); }), "[TCarga] Operação não permitida!\rA Carga não foi totalmente conferida.");
    carga.ConferirVolume(7012, historico);
    carga.ConferirVolume(7021, historico);
    EXPECT_NO_THROW(carga.ValidarConferencia()) << "the cancelled volume needs no scan";
    carga.RegistrarConferencia(3, historico);
    EXPECT_EQ(Escaneados(), "");

    // the status change fails: the scan goes with it
    Sql("alter table tbHistorico add constraint ckTeste check (Observacao <> 'Carregamento da Carga inicializado') not valid");
    const QString antes = EstadoCarga();
    EXPECT_NE(Erro([&] { carga.CarregarVolume(7011, historico); }), "");
    EXPECT_EQ(EstadoCarga(), antes);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    Sql("alter table tbHistorico drop constraint ckTeste");

    carga.CarregarVolume(7011, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 4);
    EXPECT_EQ(Escaneados(), "1:7011");
    // a checking scan would take the load back to checking, whose end drops the loading scans
    const QString carregando = EstadoCarga();
    EXPECT_EQ(Erro([&] { carga.ConferirVolume(7012, historico); }),
              "[TCarga] Operação não permitida!\rEsta Carga já está sendo Carregada.");
    EXPECT_EQ(EstadoCarga(), carregando);
}

// Cancelling the loading of a load still in checking takes it back to registered without its
// checking scans: the loading that starts again scans its volumes anew (it used to find them
// "já foi carregado!").
TEST_F(TCargaFluxoTest, CancellingTheLoadingOfALoadInCheckingClearsItsScans)
{
    Carga(1);
    TCarga carga;
    carga.SetCodigo(1);
    carga.ConferirVolume(7011, historico);
    carga.ConferirVolume(7012, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 2);
    carga.CancelarCarregamento(historico);
    EXPECT_EQ(carga.Status()->Codigo(), 1);
    EXPECT_EQ(Escaneados(), "");
    carga.CarregarVolume(7011, historico);
    EXPECT_EQ(carga.Status()->Codigo(), 4);
    EXPECT_EQ(Escaneados(), "1:7011");
}

// A deleted load takes its links with it: a new load given the same code starts with no
// order, client, sector, type or scan. A loaded one first sends its volumes back to dispatch.
TEST_F(TCargaFluxoTest, ADeletedLoadLeavesNothingToTheNextWithItsCode)
{
    TCarga carga;
    carga.Salvar(1, 1, 1, Escolha("cdSaidaTipo", "(1, 1)"), Escolha("cdEnderecoSetor", "(1, 1)"),
                 Escolha("cdCliente", "(1, 5), (1, 57)"), Escolha("cdSaida", "(1, 701::bigint), (1, 702)"), historico);
    for (const qint64 volume : {7011, 7012, 7021})
        carga.CarregarVolume(volume, historico);
    carga.RegistrarConferencia(5, historico);
    EXPECT_EQ(Erro([&] { carga.CarregarVolume(7012, historico); }),
              "[TCarga] Operação inválida!\rEsta Carga já foi Carregada/Finalizada.")
        << "a loaded load takes no scan";
    Sql("insert into tbCargaConferencia values (1, 7012)"); // a scan left behind, which the delete takes with it
    EXPECT_EQ(Volumes(), "7011=8 7012=8 7013=11 7021=8 7091=7");

    TCarga::Excluir(1, historico);
    EXPECT_EQ(Volumes(), "7011=7 7012=7 7013=11 7021=7 7091=7");
    EXPECT_EQ(Contar("select count(*) from tbSaida where cdCarga is not null"), 0);
    EXPECT_EQ(Texto("select format('%s:%s:%s', cdFuncao, cdRegistro, Observacao) from tbHistorico order by cdHistorico desc limit 1"),
              "29:1:Exclusão do Cadastro da Carga");
    EXPECT_TRUE(LerLog().contains("[WARN] [TCarga] Excluindo Carga 1.\r\n"));

    TCarga nova;
    nova.Salvar(1, 1, 1, Escolha("cdSaidaTipo", "(0, 1)"), Escolha("cdEnderecoSetor", "(0, 1)"),
                Escolha("cdCliente", "(1, 10)"), Escolha("cdSaida", "(1, 709::bigint)"), historico);
    EXPECT_EQ(nova.Codigo(), 1);
    EXPECT_EQ(Coluna(nova.ListarSaidas(), "cdSaida"), "709");
    EXPECT_EQ(Coluna(nova.ListarClientes("1"), "cdCliente"), "10");
    EXPECT_EQ(Coluna(nova.ListarSetores(), "Ativo"), "0");
    EXPECT_EQ(Escaneados(), "");
    EXPECT_EQ(Contar("select count(*) from tbCargaSaidaTipo"), 0);

    EXPECT_EQ(Erro([&] { TCarga::Excluir(99, historico); }), "Código da Carga não encontrado!");
}

// A failure at the last statement of each step leaves every load, scan, choice, order, volume
// and audit record as it was, and no transaction open.
TEST_F(TCargaFluxoTest, AFailureInsideAStepLeavesNothingHalfDone)
{
    const struct {
        const char* nome;
        int status; // of load 1 before the step (0: no load)
        const char* falha;
        std::function<void(THistorico&)> passo;
    } casos[] = {
        {"register: the clients chosen", 0, "alter table tbCargaCliente add constraint ckTeste check (cdCliente <> 57)",
         [](THistorico& h) {
             TCarga c;
             c.Salvar(1, 1, 1, Escolha("cdSaidaTipo", "(1, 1)"), Escolha("cdEnderecoSetor", "(1, 1)"),
                      Escolha("cdCliente", "(1, 5), (1, 57)"), Escolha("cdSaida", "(1, 701::bigint)"), h);
         }},
        {"end of loading: its audit record", 4,
         "alter table tbHistorico add constraint ckTeste check (Observacao <> 'Carregamento da Carga finalizado')",
         [](THistorico& h) { TCarga::PegarCarga(1)->RegistrarConferencia(5, h); }},
        {"loading cancelled: its audit record", 4,
         "alter table tbHistorico add constraint ckTeste check (Observacao <> 'Carregamento da Carga cancelado')",
         [](THistorico& h) { TCarga::PegarCarga(1)->CancelarCarregamento(h); }},
        {"departure: its audit record", 5,
         "alter table tbHistorico add constraint ckTeste check (Observacao <> 'Carga em trânsito')",
         [](THistorico& h) { TCarga::PegarCarga(1)->RegistrarSaida(h); }},
        {"delivery: the last order's volume", 6,
         "alter table tbSaidaVolumeHistorico add constraint ckTeste check (cdVolume <> 7021 or cdVolumeStatus <> 10)",
         [](THistorico& h) {
             auto c = TCarga::PegarCarga(1);
             c->RegistrarEntrega(c->ListarClientesRegistroEntrega(), h);
         }},
        {"delete of a loaded load: its audit record", 5,
         "alter table tbHistorico add constraint ckTeste check (Observacao <> 'Exclusão do Cadastro da Carga')",
         [](THistorico& h) { TCarga::Excluir(1, h); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Sql("alter table tbHistorico drop constraint if exists ckTeste; "
            "alter table tbCargaCliente drop constraint if exists ckTeste; "
            "alter table tbSaidaVolumeHistorico drop constraint if exists ckTeste; "
            "delete from tbCargaConferencia; delete from tbCargaCliente; update tbSaida set cdCarga = null; delete from tbCarga");
        if (caso.status > 0) {
            Carga(caso.status);
            Sql(QStringLiteral("update tbSaidaVolume set cdVolumeStatus = %1 where cdVolumeStatus <> 11 and cdSaida <> 709; "
                               "insert into tbCargaConferencia values (1, 7011), (1, 7012), (1, 7021)")
                    .arg(caso.status >= 6 ? 9 : caso.status == 5 ? 8 : 7));
        }
        Sql(caso.falha);
        const QString antes = EstadoCarga();
        EXPECT_NE(Erro([&] { caso.passo(historico); }), "");
        EXPECT_EQ(EstadoCarga(), antes);
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    }
}

// Route, driver and truck are checked before anything is written, in that order, each refusal
// carrying the field to correct; a load without any order is refused and keeps code 0.
TEST_F(TCargaFluxoTest, RegisterChecksRouteDriverTruckAndOrders)
{
    const struct {
        int rota, motorista, caminhao;
        const char* mensagem;
        const char* log;
        int contexto;
    } casos[] = {
        {99, 1, 1, "Rota não encontrada!\rA Rota selecionada não existe ou foi excluída. Selecione outra Rota para continuar o cadastro.",
         "Rota não encontrada! A Rota selecionada não existe ou foi excluída.", 1},
        {12, 1, 1, "Rota inválida!\rA Rota selecionada foi inativada. Selecione outra Rota para continuar o cadastro.",
         "Rota inválida! A Rota selecionada foi inativada.", 1},
        {1, 99, 1, "Motorista não encontrado!\rO Motorista selecionado não existe ou foi excluído. Selecione outro Motorista para continuar o cadastro.",
         "Motorista não encontrado! O Motorista selecionado não existe ou foi excluído.", 2},
        {1, 2, 1, "Motorista inválido!\rO Motorista selecionado foi inativado. Selecione outro Motorista para continuar o cadastro.",
         "Motorista inválido! O Motorista selecionado foi inativado.", 2},
        {1, 1, 99, "Caminhão não encontrado!\rO Caminhão selecionado não existe ou foi excluído. Selecione outro Caminhão para continuar o cadastro.",
         "Caminhão não encontrado! O Caminhão selecionado não existe ou foi excluído.", 3},
        {1, 1, 2, "Caminhão inválido!\rO Caminhão selecionado foi inativado. Selecione outro Caminhão para continuar o cadastro.",
         "Caminhão inválido! O Caminhão selecionado foi inativado.", 3},
    };
    const DataPacket saidas = Escolha("cdSaida", "(1, 701::bigint)");
    const DataPacket nada = Escolha("cdCliente", "(0, 5)");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TCarga carga;
        try {
            carga.Salvar(c.rota, c.motorista, c.caminhao, nada, nada, nada, saidas, historico);
            ADD_FAILURE() << "saved";
        } catch (const EVexaErroAjuda& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.ContextoAjuda(), c.contexto);
        }
        EXPECT_TRUE(LerLog().contains(QStringLiteral("[ERROR] [TCarga] %1\r\n").arg(QString::fromUtf8(c.log))));
    }
    TCarga carga;
    EXPECT_EQ(Erro([&] {
                  carga.Salvar(1, 1, 1, nada, nada, nada, Escolha("cdSaida", "(0, 701::bigint)"), historico);
              }),
              "[TCarga] Erro ao salvar Carga: [TCarga] Operação inválida!\rSelecione pelo menos 01 (um) pedido para fazer "
              "parte da Carga.");
    EXPECT_EQ(carga.Codigo(), 0);
    EXPECT_EQ(Contar("select count(*) from tbCarga"), 0);
    EXPECT_EQ(Contar("select count(*) from tbHistorico"), 0);
}
