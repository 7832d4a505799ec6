// Returnable boxes: reading, the status changes of their life cycle, deletes through the
// links of volumes and picking collectors, the withdrawal reasons, and the three reports on
// where the boxes are.
#include "TExpedicaoTeste.h"

#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TdmCaixa.h"
#include "model/shipping/TCaixaMotivoRetirada.h"
#include "model/shipping/TCaixaStatus.h"
#include "model/shipping/TSaidaStatus.h"
#include "model/shipping/TSaidaVolumeStatus.h"

class TCaixaTest : public TExpedicaoTeste {
protected:
    // Boxes of the fixture: 9001 available, 9002 at a store and 9003 withdrawn (reason 1),
    // none of them ever used. Here:
    //   orders 1 (client 5, route 1, 02/03/2026), 2 (client 57, route 1, 05/03/2026), 3 (client
    //   10, route 2, 06/03/2026);
    //   9004 occupied: volume 40 of order 1 and volumes 41 and 42 of order 2 (its latest);
    //   9005 at a store: volume 50 of order 1 (delivered 03/03) and 51 of order 2 (delivered
    //   06/03; set last), each with a later history row of a status it no longer has;
    //   9006 withdrawn, once used by volume 60 of order 1;
    //   9007 in transit with volume 70 of order 3;
    //   9008 available, once used by volume 80 of order 1;
    //   9009 at a store with volume 52 of order 2.
    void Relatorios()
    {
        ExecutarNoServidor(NomeBanco, R"(
insert into tbCaixa values (9004, 1, 2, null), (9005, 1, 3, null), (9006, 1, 4, 1), (9007, 1, 5, null),
  (9008, 1, 1, null), (9009, 1, 3, null);
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values
  (1, '2026-03-02', 1, 5, 5), (2, '2026-03-05', 1, 5, 57), (3, '2026-03-06', 1, 5, 10);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus, cdCaixa) values
  (40, 1, 1, 1, 10, 9004), (41, 2, 1, 1, 3, 9004), (42, 2, 2, 1, 3, 9004),
  (50, 1, 2, 1, 10, 9005), (51, 2, 3, 1, 10, 9005), (52, 2, 4, 1, 10, 9009),
  (60, 1, 3, 1, 10, 9006), (70, 3, 1, 1, 9, 9007), (80, 1, 4, 1, 10, 9008);
insert into tbSaidaVolumeHistorico values
  (50, 10, 3, '2026-03-03 10:00'), (50, 9, 3, '2026-03-09 10:00'),
  (51, 10, 3, '2026-03-06 09:00'), (51, 9, 3, '2026-03-07 09:00'),
  (52, 10, 3, '2026-03-06 11:00');
)");
    }
    static QString Linhas(const DataPacket& p)
    {
        QStringList r;
        for (int l = 0; l < p.RecordCount(); ++l)
            r.append(p.Texto(l, p.IndiceCampoObrigatorio("cdCaixa")) + ":"
                     + p.Texto(l, p.IndiceCampoObrigatorio("cdSaida")) + "."
                     + p.Texto(l, p.IndiceCampoObrigatorio("nrVolume")));
        return r.join(' ');
    }
};

TEST_F(TCaixaTest, ReadsABoxWithStatusReasonAndLazyTypeOrRefusesAMissingOne)
{
    auto c = TCaixa::PegarCaixa(9003);
    EXPECT_EQ(c->Codigo(), 9003);
    EXPECT_EQ(c->Status()->Codigo(), 4);
    EXPECT_EQ(c->Status()->Nome(), "Retirada");
    ASSERT_NE(c->MotivoRetirada(), nullptr);
    EXPECT_EQ(c->MotivoRetirada()->Nome(), "Quebrada");
    EXPECT_EQ(c->CodigoTipo(), 1);
    EXPECT_EQ(c->Tipo()->Nome(), "Caixa Pequena");
    EXPECT_EQ(TCaixa::PegarCaixa(9001)->MotivoRetirada(), nullptr);

    EXPECT_EQ(Erro([] { TCaixa::PegarCaixa(123); }), "Código da Caixa não encontrado!");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixa] Código da Caixa não encontrado!\r\n"));
    auto vazia = TCaixa::GetCaixa(123);
    EXPECT_EQ(vazia->Codigo(), 0);
    EXPECT_EQ(vazia->CodigoTipo(), 0);
    EXPECT_EQ(vazia->Status()->Codigo(), 0);
    EXPECT_EQ(vazia->Status()->Nome(), "");
}

TEST_F(TCaixaTest, LifeCycleOperationsSetStatusAndReason)
{
    struct Caso {
        const char* nome;
        std::function<void()> operacao;
        int status;
        const char* motivo; // "" = none
    };
    // each case starts from the withdrawn box 9003 (status 4, reason 1) or the new box 9100
    const Caso casos[] = {
        {"re-register a withdrawn box", [] { TCaixa::InserirCaixa(2, 9003); }, 1, ""},
        {"register a new box", [] { TCaixa::InserirCaixa(1, 9100); }, 1, ""},
        {"at the store", [] { TCaixa::RegistrarEmLoja(9003); }, 3, ""},
        {"returned", [] { TCaixa::RegistrarRetorno(9003); }, 1, ""},
        {"withdrawn again", [] { TCaixa::RetirarCaixa(2, 9003); }, 4, "2"},
    };
    ExecutarNoServidor(NomeBanco, "insert into tbCaixaMotivoRetirada values (2, 'Extraviada')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecutarNoServidor(NomeBanco, "update tbCaixa set cdCaixaTipo = 1, cdCaixaStatus = 4, cdCaixaMotivoRetirada = 1 "
                                      "where cdCaixa = 9003; delete from tbCaixa where cdCaixa = 9100");
        c.operacao();
        const qint64 caixa = QString(c.nome).contains("new") ? 9100 : 9003;
        EXPECT_EQ(Contar(QString("select cdCaixaStatus from tbCaixa where cdCaixa = %1").arg(caixa)), c.status);
        EXPECT_EQ(Texto(QString("select coalesce(cdCaixaMotivoRetirada::text, '') from tbCaixa where cdCaixa = %1")
                            .arg(caixa)),
                  c.motivo);
    }
    TCaixa::InserirCaixa(2, 9003);
    EXPECT_EQ(Contar("select cdCaixaTipo from tbCaixa where cdCaixa = 9003"), 2);

    // a failure of the return is logged and raised as "Erro: " + the server's message
    ExecutarNoServidor(NomeBanco, R"(
create function fx_sem_retorno() returns trigger language plpgsql as $$
begin raise exception 'caixa bloqueada'; end $$;
create trigger tg_sem_retorno before update on tbCaixa for each row execute function fx_sem_retorno();)");
    EXPECT_EQ(Erro([] { TCaixa::RegistrarRetorno(9003); }), "Erro: caixa bloqueada");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixa] Erro: caixa bloqueada\r\n"));
    EXPECT_EQ(Erro([] { TCaixa::InserirCaixa(1, 9003); }), "caixa bloqueada");
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixa] caixa bloqueada\r\n"));
}

TEST_F(TCaixaTest, DeleteRefusesABoxInUseAndLetsOtherFailuresThrough)
{
    Relatorios();
    ExecutarNoServidor(NomeBanco, "insert into TbSeparacaoCaixa (CdVolume, CdCaixa, CdUsuario) values (41, 9001, 3)");
    const QString historicoUso = "Operação não permitida!\rEsta Caixa possui histórico de uso e não pode ser excluída. ";
    EXPECT_EQ(Erro([] { TCaixa::ExcluirCaixa(9004); }), historicoUso); // its volumes
    EXPECT_EQ(Erro([] { TCaixa::ExcluirCaixa(9001); }), historicoUso); // a picking collector
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixa] Operação não permitida! Esta Caixa possui histórico de uso e não "
                                  "pode ser exluída.\r\n"));
    EXPECT_EQ(Contar("select count(*) from tbCaixa where cdCaixa in (9001, 9004)"), 2);

    TCaixa::ExcluirCaixa(9002);
    EXPECT_EQ(Contar("select count(*) from tbCaixa where cdCaixa = 9002"), 0);

    ExecutarNoServidor(NomeBanco, R"(
create function fx_sem_exclusao() returns trigger language plpgsql as $$
begin raise exception 'exclusão suspensa'; end $$;
create trigger tg_sem_exclusao before delete on tbCaixa for each row execute function fx_sem_exclusao();)");
    EXPECT_EQ(Erro([] { TCaixa::ExcluirCaixa(9003); }), "exclusão suspensa");
}

TEST_F(TCaixaTest, SearchListsTheBoxesBetweenTwoCodes)
{
    const DataPacket p = TCaixa::Pesquisar(9002, 9003);
    EXPECT_EQ(Coluna(p, "cdCaixa"), "9002|9003");
    EXPECT_EQ(Coluna(p, "nmCaixaStatus"), "Em Loja|Retirada");
    EXPECT_EQ(Coluna(p, "cdCaixaMotivoRetirada"), "0|1");
    EXPECT_EQ(Coluna(p, "nmCaixaMotivoRetirada"), "|Quebrada");
    EXPECT_EQ(Coluna(p, "nmCaixaTipo"), "Caixa Pequena|Caixa Pequena");
    EXPECT_EQ(TCaixa::Pesquisar(9004, 9100).RecordCount(), 0);
}

TEST_F(TCaixaTest, StatusReportDescribesEachBoxWhereItIs)
{
    Relatorios();
    struct Caso {
        const char* inicio;
        const char* fim;
        int status, cliente, rota;
        const char* linhas; // box:order.volume, in report order
    };
    const Caso casos[] = {
        // available and never used without order data; occupied and in transit once per volume
        // of the latest order; at a store with the volume set last; the used withdrawn box nowhere
        {"", "", 0, 0, 0, "9001:. 9008:. 9005:2.3 9009:2.4 9002:. 9007:3.1 9004:2.1 9004:2.2 9003:."},
        {"05/03/2026", "", 0, 0, 0, "9005:2.3 9009:2.4 9007:3.1 9004:2.1 9004:2.2"},
        {"", "05/03/2026", 0, 0, 0, "9005:2.3 9009:2.4 9004:2.1 9004:2.2"},
        {"06/03/2026", "06/03/2026", 0, 0, 0, "9007:3.1"},
        {"", "", 2, 0, 0, "9004:2.1 9004:2.2"},
        {"", "", 0, 0, 2, "9007:3.1"},
        {"", "", 0, 57, 0, "9005:2.3 9009:2.4 9004:2.1 9004:2.2"},
        {"", "", 1, 0, 0, "9001:. 9008:."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1-%2 status %3 cliente %4 rota %5").arg(c.inicio, c.fim).arg(c.status).arg(c.cliente).arg(c.rota).toStdString());
        const DataPacket p = TCaixa::RelatorioStatus(c.inicio, c.fim, c.status, c.cliente, c.rota);
        EXPECT_EQ(Linhas(p), c.linhas);
    }
    // 9002 (at a store) and 9003 (withdrawn) were never used: listed without order data, so
    // only while no date bounds the report
    EXPECT_EQ(Linhas(TCaixa::RelatorioStatus("", "", 3, 0, 0)), "9005:2.3 9009:2.4 9002:.");

    const DataPacket p = TCaixa::RelatorioStatus("", "", 0, 57, 0);
    EXPECT_EQ(Coluna(p, "nmCliente"), "Farmácia Vida|Farmácia Vida|Farmácia Vida|Farmácia Vida");
    EXPECT_EQ(Coluna(p, "nmVolumeStatus"), "Entregue|Entregue|Em Separação|Em Separação");
    EXPECT_EQ(Coluna(p, "nmRota"), "Rota Centro|Rota Centro|Rota Centro|Rota Centro");
    EXPECT_DOUBLE_EQ(p.Numero(0, p.IndiceCampoObrigatorio("vlUnitario")), 38.5);
    // the data module keeps no copy of the rows once the report has them
    EXPECT_EQ(dmCaixa->qryRelatorioStatus->RecordCount(), 0);
    EXPECT_EQ(Erro([] { TCaixa::RelatorioStatus("31/02/2026", "", 0, 0, 0); }), "'31/02/2026' não é uma data válida");
}

TEST_F(TCaixaTest, TrackingReportCountsEachSetAndRouteSummaryGroupsPerClient)
{
    Relatorios();
    const DataPacket p = TCaixa::RelRastreamentoStatus("", "", 0, 0, 0);
    EXPECT_EQ(Linhas(p), "9001:. 9008:. 9005:2.3 9009:2.4 9002:. 9007:3.1 9004:2.1 9004:2.2 9003:.");
    // set of the free and never-used boxes: the boxes in status 1; others: their own rows
    EXPECT_EQ(Coluna(p, "Qtd"), "2|2|2|2|2|1|2|2|2");

    // an occupied box without volume: in the never-used set and, through the left joins, in
    // the occupied one
    ExecutarNoServidor(NomeBanco, "update tbSaidaVolume set cdCaixa = null where cdCaixa = 9004");
    const DataPacket ocupada = TCaixa::RelRastreamentoStatus("", "", 2, 0, 0);
    EXPECT_EQ(Linhas(ocupada), "9004:. 9004:.");
    QStringList qtd = Coluna(ocupada, "Qtd").split('|');
    qtd.sort();
    EXPECT_EQ(qtd.join('|'), "1|2");

    const DataPacket r = TCaixa::RelCaixaSitRotaCli(0, 0, "", "");
    EXPECT_EQ(Coluna(r, "NmRota"), "Rota Centro|Rota Norte");
    EXPECT_EQ(Coluna(r, "CdCliente"), "57|10");
    EXPECT_EQ(Coluna(r, "TCxa"), "2|1");
    EXPECT_EQ(Coluna(r, "QtdCxa"), "2|1");
    EXPECT_EQ(Coluna(r, "NmCaixaStatus"), "Em Loja|Em Trânsito");
    EXPECT_EQ(Coluna(TCaixa::RelCaixaSitRotaCli(2, 0, "", ""), "CdCliente"), "10");
    EXPECT_EQ(Coluna(TCaixa::RelCaixaSitRotaCli(0, 57, "", ""), "CdCliente"), "57");
    EXPECT_EQ(TCaixa::RelCaixaSitRotaCli(0, 0, "06/03/2026", "").RecordCount(), 1);
}

TEST_F(TCaixaTest, WithdrawalReasonsSaveCheckNamesAsNamesAndDeleteOnlyWhatIsFree)
{
    TCaixaMotivoRetirada m;
    m.SetNome("  Extraviada ");
    m.Salvar(historico);
    EXPECT_EQ(m.Codigo(), 2);
    EXPECT_EQ(Texto("select nmCaixaMotivoRetirada from tbCaixaMotivoRetirada where cdCaixaMotivoRetirada = 2"),
              "Extraviada");
    m.Salvar(historico); // its own name again
    EXPECT_EQ(Historicos(2), "Cadastro de Novo Motivo de Retirada de Caixa: Extraviada|"
                             "Alteração do Motivo de Retirada de Caixa: Extraviada");

    struct Caso {
        const char* nome;
        const char* erro;
    };
    const Caso casos[] = {
        {"   ", "[TCaixaMotivoRetirada] Informe o Nome do Motivo de Retirada de Caixa!"},
        {" quebrada ", "[TCaixaMotivoRetirada] Motivo inválido!\rJá existe outro motivo registrado com essa descrição."},
        {"Quebr%", ""}, // a name, not a pattern: no other reason is called that
        {"Quebrad_", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCaixaMotivoRetirada n;
        n.SetNome(c.nome);
        EXPECT_EQ(Erro([&] { n.Salvar(historico); }), c.erro);
        EXPECT_EQ(n.Codigo() == 0, QString(c.erro) != "");
    }
    EXPECT_EQ(Coluna(TCaixaMotivoRetirada::Pesquisar("", "quebr%"), "nmCaixaMotivoRetirada"), "Quebrada|Quebr%|Quebrad_");
    EXPECT_EQ(Coluna(TCaixaMotivoRetirada::Pesquisar("2", ""), "nmCaixaMotivoRetirada"), "Extraviada");

    const QString vinculo = "Operação inválida!\rExistem vínculos que impedem a exclusão deste Motivo.";
    EXPECT_EQ(Erro([&] { TCaixaMotivoRetirada::Excluir(1, historico); }), vinculo); // box 9003
    EXPECT_TRUE(LerLog().contains("[ERROR] [TCaixaMotivoRetirada] Operação inválida! Existem vínculos que impedem a "
                                  "exclusão deste Motivo.\r\n"));
    TCaixaMotivoRetirada::Excluir(2, historico);
    EXPECT_EQ(Contar("select count(*) from tbCaixaMotivoRetirada where cdCaixaMotivoRetirada in (1, 2)"), 1);
    EXPECT_EQ(Historicos(2).split('|').last(), "Exclusão do Motivo de Retirada de Caixa");

    // a failing audit record is not a link: its own message, and nothing deleted
    ExecutarNoServidor(NomeBanco, "alter table tbHistorico add constraint ck_sem_exclusao check (Observacao not like 'Exclusão%') not valid");
    const QString erro = Erro([&] { TCaixaMotivoRetirada::Excluir(3, historico); });
    EXPECT_EQ(erro, "Valor inválido!\rO valor informado não é aceito pelo banco de dados.");
    EXPECT_EQ(Contar("select count(*) from tbCaixaMotivoRetirada where cdCaixaMotivoRetirada = 3"), 1);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
}

TEST_F(TCaixaTest, StatusLookups)
{
    EXPECT_EQ(Coluna(TCaixaStatus::ListarStatus(), "cdCaixaStatus"), "1|2|3|4|5");
    EXPECT_EQ(Coluna(TSaidaStatus::Listar(), "nmSaidaStatus"),
              "Não Iniciada|Liberada|Em Andamento|Em Expedição|Finalizada|Cancelada");
    auto s = TSaidaVolumeStatus::PegarStatus(102);
    EXPECT_EQ(s->Codigo(), 102);
    EXPECT_EQ(s->Nome(), "Reconferido");
    EXPECT_EQ(Erro([] { TSaidaVolumeStatus::PegarStatus(12); }), "Código do Status do Volume inválido!");
}
