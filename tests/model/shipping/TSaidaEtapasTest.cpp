// An order's steps on its volumes (dispatch, loading, transit, delivery) while another
// workstation's step on the same order is under way: the order's step waits for it, then reads
// the order's volumes as that step left them and acts on those only, whole or not at all; a
// transit with no loaded volume says so, and so does a delivery with none in transit; once the
// order's load has been loaded meanwhile, the order's own step is refused. The order's step runs
// as a workstation of its own (bin/vexa_sessao_passo), started while the test holds the other
// step's transaction open. A dispatch whose hand-over fails after the stock moved keeps the whole
// step.
#include "TSaidaTeste.h"

#include "foundation/data/TComandoSql.h"
#include "foundation/data/TConexao.h"
#include "foundation/data/TTransacao.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TConservacaoEstoque.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <functional>

// Order 701. Each case starts from stock at address 1 (batch 1, 100) and address 2 (batch 3, 50)
// and the order's volumes 7011 (12 of batch 1 at address 1) and 7012 (5 of batch 3 at address 2),
// checked.
class TSaidaEtapasTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        Saida(701);
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TSaidaTeste::TearDown();
    }
    std::unique_ptr<TSaidaVolume> V(qint64 pVolume) const { return TSaidaVolume::PegarVolume(QString::number(pVolume)); }
    QString Status() const
    {
        return Texto("select string_agg(format('%s=%s', cdVolume, cdVolumeStatus), ' ' order by cdVolume) "
                     "from tbSaidaVolume where cdSaida = 701");
    }
    // Whether a session of the test database other than this one waits for a lock.
    bool AlguemEspera(TConexao& pOutra) const
    {
        const DataPacket p = pOutra.Consultar(TComandoSql::Posicional(
            "select count(*) from pg_stat_activity where datname = :pBanco and wait_event_type = 'Lock'", {NomeBanco}));
        return p.Inteiro(0, 0) > 0;
    }
};

TEST_F(TSaidaEtapasTest, AnOrdersStepActsOnWhatAnotherWorkstationsStepLeft)
{
    const struct {
        const char* Nome;
        const char* Preparo; // the order's steps before: "d" dispatch, "c" loading, "t" transit, "g" on load 1 in
                             // loading with its volumes scanned
        std::function<void(THistorico&)> Outra; // the other workstation's step
        const char* Passo;   // the order's step (vexa_sessao_passo)
        QString Saida;       // what the order's step answers
        QString Status;      // the volumes after both
    } casos[] = {
        {"loading while a volume is cancelled", "d",
         [this](THistorico& h) { V(7012)->RegistrarCancelamento(h, false); }, "carregamento", "ok",
         "7011=8 7012=11"},
        {"dispatch while a volume's re-check begins", "",
         [this](THistorico& h) { V(7012)->RegistrarEmReconferencia(h); }, "expedicao",
         "recusa Operação inválida! Volume em reconferência. Conclua a reconferência antes de realizar o registro na "
         "expedição.",
         "7011=6 7012=101"},
        {"delivery while the order is delivered", "dct",
         [](THistorico& h) { TSaida(701).RegistrarEntrega(h); }, "entrega",
         "recusa Operação inválida! Esta Saída não tem Volume em Trânsito para ser Entregue.", "7011=10 7012=10"},
        {"dispatch while the order's load ends its loading", "dg",
         [](THistorico& h) {
             TCarga carga;
             carga.SetCodigo(1);
             carga.RegistrarConferencia(5, h);
         },
         "expedicao",
         "recusa Operação inválida! A Saída 701 está na Carga 1, que já foi Carregada/Finalizada: os seus Volumes seguem "
         "somente pelos passos da Carga (saída, entrega ou exclusão da Carga).",
         "7011=8 7012=8"},
        {"transit while the order goes in transit", "dc",
         [](THistorico& h) { TSaida(701).RegistrarEmTransito(h); }, "transito",
         "recusa [TSaida] Erro ao registrar trânsito da Saída 701: Operação inválida! Esta Saída não tem Volume "
         "Carregado para entrar em Trânsito.",
         "7011=9 7012=9"},
    };
    TConexao outra(QStringLiteral("outra"));
    outra.Abrir(Servidor.ParametrosConexao(NomeBanco));
    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_passo";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Sql("delete from tbCargaConferencia; update tbSaida set cdCarga = null; delete from tbCarga;"
            "delete from tbMovimentacao; delete from tbEstoqueReserva; delete from tbSaidaVolume;"
            "delete from tbEstoqueProducao; delete from tbEstoqueEspera; delete from tbEstoqueExpedicao;"
            "insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01')");
        Conferido(7011, 701, {"1:4:1:12"});
        Conferido(7012, 701, {"3:4:2:5"});
        TConservacaoEstoque::Iniciar();
        for (const QChar p : QString::fromLatin1(caso.Preparo)) {
            TSaida saida(701);
            if (p == 'g')
                Sql("insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao) values (1, 4, 1, 1, 1);"
                    "update tbSaida set cdCarga = 1 where cdSaida = 701;"
                    "insert into tbCargaConferencia (cdCarga, cdVolume) values (1, 7011), (1, 7012)");
            else if (p == 'd')
                saida.RegistrarEmExpedicao(historico);
            else if (p == 'c')
                saida.RegistrarCarregamento(historico);
            else
                saida.RegistrarEmTransito(historico);
        }

        QProcess passo;
        QString antes; // what the other step leaves
        {
            TTransacao t;
            caso.Outra(historico);
            antes = Estado();
            passo.start(programa, {Pasta(), QString::fromLatin1(caso.Passo), "701", "4"});
            ASSERT_TRUE(passo.waitForStarted());
            // the order's step waits for the other one
            QElapsedTimer relogio;
            relogio.start();
            while (!AlguemEspera(outra) && relogio.elapsed() < 60000 && passo.state() == QProcess::Running)
                QThread::msleep(20);
            ASSERT_TRUE(AlguemEspera(outra)) << passo.readAllStandardError().toStdString();
            t.Commit();
        }
        ASSERT_TRUE(passo.waitForFinished(120000));
        ASSERT_EQ(passo.exitCode(), 0) << passo.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(passo.readAllStandardOutput()).trimmed(), caso.Saida);
        EXPECT_EQ(Status(), caso.Status);
        if (caso.Saida != "ok") {
            EXPECT_EQ(Estado(), antes) << "a refused step wrote nothing";
        }
        EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
    }
}

// The order's dispatch is one step: when the hand-over to the ERP fails after a volume's stock
// moved, the other volumes are dispatched too and the step is kept (as the message says, the
// movement stays done); the failure is raised once the step is.
TEST_F(TSaidaEtapasTest, AnOrdersDispatchKeepsItsStockWhenTheHandOverFails)
{
    Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01'), (2, 3, 50, '2026-01-01')");
    Conferido(7011, 701, {"1:4:1:12"});
    Conferido(7012, 701, {"3:4:2:5"});
    TConservacaoEstoque::Iniciar();
    Sql("alter table tbIntegracaoSaidaERP add constraint ckTeste check (cdSaida <> 701)");
    const QString erro = Erro([&] { TSaida(701).RegistrarEmExpedicao(historico); });
    EXPECT_TRUE(erro.startsWith("Erro: Integração com ERP. \r\n")) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith("\r\nA Integração da Saída pode ser refeita no Módulo Expedição.")) << erro.toStdString();
    EXPECT_EQ(Status(), "7011=7 7012=7");
    EXPECT_EQ(Saldos(), "P1.1=88 P2.3=45 X1=12 X3=5");
    EXPECT_EQ(Numero("select count(*) from tbIntegracaoSaidaERP"), 0);
    EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
    EXPECT_EQ(TConservacaoEstoque::Verificar().toStdString(), "");
}
