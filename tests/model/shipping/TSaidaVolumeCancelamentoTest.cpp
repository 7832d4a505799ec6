// A person cancels a volume's dispatch (Esc, sent through the window system) while the server's
// answer is held on its way back, as on a slow path to a dock workstation. The dispatch, the
// order's hand-over to the ERP and the audit record are one transaction: the cancel finds
// either none of them stored, and says the operation was cancelled, or all of them, and says
// they are stored; never the stock moved without the rest, nor stored work told as cancelled.
#include "TSaidaTeste.h"

#include "foundation/data/TDataModules.h"
#include "foundation/data/TdmPrincipal.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TConservacaoEstoque.h"
#include "support/TEscNaRetencao.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

class TSaidaVolumeCancelamentoTest : public TSaidaTeste {
protected:
    // Orders 700 and 710, each with one checked volume (7001, 7101) of batch 1 at address 1
    // and batch 3 in the waiting area; the shared session goes through a relay.
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        TSaidaVolume::DefinirEspera([](int) {});
        Saida(700);
        Saida(710);
        Conferido(7001, 700, {"1:4:1:30", "3:1:0:5"});
        Conferido(7101, 710, {"1:4:1:20", "3:1:0:4"});
        Sql("insert into tbEstoqueProducao values (1, 1, 100, '2026-01-01');"
            "insert into tbEstoqueEspera values (3, 50, '2026-01-01')");
        Rele = std::make_unique<TReleTcp>(Servidor.Host, Servidor.Porta);
        TDataModules::DestruirTodos();
        EscreverUdlBanco(QStringLiteral("127.0.0.1"), Rele->Porta());
        CriarDmPrincipal();
        TConservacaoEstoque::Iniciar();
    }
    void TearDown() override
    {
        TSaidaVolume::DefinirEspera({});
        TDataModules::DestruirTodos();
        Rele.reset();
        TSaidaTeste::TearDown();
    }
    std::unique_ptr<TReleTcp> Rele;
};

TEST_F(TSaidaVolumeCancelamentoTest, ACancelledDispatchIsEitherWhollyStoredAndToldOrNotStoredAtAll)
{
    QWidget janela;
    janela.resize(300, 200);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QApplication::setActiveWindow(&janela);
    const struct {
        const char* nome;
        qint64 volume, saida;
        const char* retidaApos; // the request after which the server's answers are held
        bool gravada;
    } casos[] = {
        {"the dispatch statement's answer held", 7001, 700, "ExpedirVolume", false},
        {"the commit's answer held", 7101, 710, "commit", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = Estado();
        auto volume = TSaidaVolume::PegarVolume(QString::number(c.volume));
        const TEscNaRetencao esc(*Rele, janela);
        Rele->SegurarRespostas(c.retidaApos);
        const QString erro = Erro([&] { volume->RegistrarEmExpedicao(historico); });
        Rele->Soltar();
        EXPECT_TRUE(esc.Enviado()) << "the server's answer was never held";
        const QString status = QStringLiteral("select cdVolumeStatus from tbSaidaVolume where cdVolume = %1").arg(c.volume);
        const QString integracoes = QStringLiteral("select count(*) from tbIntegracaoSaidaERP where cdSaida = %1").arg(c.saida);
        if (c.gravada) {
            EXPECT_EQ(erro, QString()) << "stored work was told as not stored";
            EXPECT_EQ(Numero(status), 7);
            EXPECT_EQ(Numero(integracoes), 1);
            EXPECT_EQ(Historicos(c.volume), QStringLiteral("Expedição"));
            EXPECT_EQ(volume->CodigoStatus(), 7);
            EXPECT_TRUE(LerLog().contains(QStringLiteral("O cancelamento chegou tarde: a operação já estava gravada")));
        } else {
            EXPECT_EQ(erro, QStringLiteral("Operação cancelada pelo usuário: nada foi gravado."));
            EXPECT_EQ(Estado(), antes) << "something of the cancelled dispatch was stored";
            EXPECT_EQ(Numero(integracoes), 0);
            EXPECT_EQ(Historicos(c.volume), QString());
            EXPECT_EQ(volume->CodigoStatus(), 6);
        }
        EXPECT_FALSE(dmPrincipal->cntPrincipal.EmTransacao());
        EXPECT_EQ(TConservacaoEstoque::Verificar(), QString());
    }
}

} // namespace
