// The wait window of a person's statement on a path that stays up but answers nothing: its
// "Cancelar", or Esc, ends the statement at once; the window that asked stays open and says so,
// and the Esc is not replayed afterwards (it would close the window).
#include "TShellTeste.h"

#include "foundation/data/TEntradaRetida.h"
#include "foundation/data/TdmPrincipal.h"
#include "shell/TGuardaComando.h"
#include "shell/TfrmAguarde.h"
#include "shell/TfrmPadrao.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A screen whose search is a person's statement under the wait window.
class TJanelaConsulta : public TfrmPadrao {
public:
    explicit TJanelaConsulta(TSessao& sessao) : TfrmPadrao(sessao) { setObjectName(QStringLiteral("frmConsulta")); }
    void Pesquisar() override
    {
        ExecutarComAguarde([this] { Resultado = dmPrincipal->ExecuteScalar(QStringLiteral("select 42"), 0).toInt(); });
    }
    int Resultado = 0;
};

class TfrmAguardeTest : public TShellTeste {};

TEST_F(TfrmAguardeTest, CancelarOrEscEndsAPersonsStatementAtOnceAndKeepsTheWindow)
{
    CriarBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdlBanco(QStringLiteral("127.0.0.1"), rele.Porta());
    CriarDmPrincipal();
    const std::pair<const char*, std::function<void(QWidget&)>> modos[] = {
        {"Cancelar",
         [](QWidget&) {
             TfrmAguarde* aguarde = TfrmAguarde::Atual();
             aguarde->grab().save(PastaTelas() + QStringLiteral("TfrmAguarde-cancelar.png"));
             QTest::mouseClick(aguarde->windowHandle(), Qt::LeftButton, {}, aguarde->btnCancelar->geometry().center());
         }},
        {"Esc", [](QWidget& janela) { QTest::keyClick(janela.windowHandle(), Qt::Key_Escape); }},
    };
    for (const auto& [nome, cancelar] : modos) {
        SCOPED_TRACE(nome);
        Caixas.clear();
        QPointer<TJanelaConsulta> w = TfrmPadrao::Criar<TJanelaConsulta>(*Sessao);
        w->resize(400, 300);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        // once the statement waits (the wait window itself lets timers run while it appears)
        bool cancelado = false;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&, cancelar = cancelar] {
            TfrmAguarde* aguarde = TfrmAguarde::Atual();
            if (!cancelado && aguarde && aguarde->btnCancelar->isEnabled()) {
                cancelado = true;
                cancelar(*w);
            }
        });
        espera.start(50);
        rele.Segurar();
        QElapsedTimer t;
        t.start();
        TGuardaComando::Executar([&] { w->Pesquisar(); });
        espera.stop();
        EXPECT_TRUE(cancelado) << "the wait window's Cancelar was never enabled";
        EXPECT_LT(t.elapsed(), 8000) << "control did not come back at once";
        EXPECT_EQ(TfrmAguarde::Atual(), nullptr);
        ASSERT_EQ(TextosCaixas().size(), 1);
        EXPECT_EQ(TextosCaixas()[0], QStringLiteral("Consulta cancelada pelo usuário."));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(w.isNull()) << "the Esc went on and closed the window";
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Resultado, 0);
        rele.Soltar();
        // the next search gets a new session and its answer
        w->Pesquisar();
        EXPECT_EQ(w->Resultado, 42);
        w->Fechar();
        QCoreApplication::processEvents();
    }
    // outside a person's statement the wait window has nothing to cancel
    TfrmAguarde::Mostrar();
    EXPECT_FALSE(TfrmAguarde::Atual()->btnCancelar->isEnabled());
    TfrmAguarde::Fechar();
}

} // namespace
