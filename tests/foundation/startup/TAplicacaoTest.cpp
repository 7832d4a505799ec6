#include "foundation/startup/TAplicacao.h"
#include "foundation/data/TConexoes.h"
#include "foundation/data/TDataModules.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/TReleTcp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// A module created before the main data module: its query names the main connection,
// which does not exist yet when the module is created.
class TdmAntesDoPrincipal : public TDataModule {
public:
    TdmAntesDoPrincipal() : TDataModule("dmAntesDoPrincipal", "teste")
    {
        qryModulos = AdicionarQuery("qryModulos", "cntPrincipal");
        qryModulos->SQL = QStringList{"select count(*) as \"Qtd\" from TbModulo"};
        conexaoNaCriacao = TConexoes::Obter("cntPrincipal") != nullptr;
    }
    TQuery* qryModulos;
    bool conexaoNaCriacao;
};
[[maybe_unused]] const bool registrado =
    TDataModules::Registrar(0, "dmAntesDoPrincipal", [] { return std::make_unique<TdmAntesDoPrincipal>(); });
} // namespace

const QString CAUSA_LIXO = QStringLiteral("Provedor de banco de dados não suportado: lixo sem chaves");
const QString CAUSA_PORTA = QStringLiteral("Porta inválida no servidor do arquivo de conexão (\"54x32\"): informe um número "
                                           "de 1 a 65535.");

class TAplicacaoTest : public TAmbienteTeste {
protected:
    QApplication& App() { return *qApp; }
    // causa: what the box says under its line (a connection file that cannot serve says why)
    void EsperarUmaCaixaDeConexao(const QString& causa = {})
    {
        ASSERT_EQ(Caixas.size(), 1);
        EXPECT_EQ(Caixas[0].Titulo, "Erro");
        EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Erro de conexão com Banco de Dados.")
                                       + (causa.isEmpty() ? QString() : QStringLiteral("\r") + causa));
        EXPECT_EQ(Caixas[0].Icone, QMessageBox::Critical);
        EXPECT_TRUE(AjustesRelogio.isEmpty());
        EXPECT_EQ(dmPrincipal, nullptr);
    }
};

TEST_F(TAplicacaoTest, StartsWithStyleTitleAndModulesInOrder)
{
    CriarBanco();
    ASSERT_TRUE(TAplicacao::Iniciar(App()));
    EXPECT_EQ(QApplication::applicationDisplayName(), "Vexa WMS - Indicadores");
    EXPECT_EQ(QApplication::applicationName(), "Indicadores");
    EXPECT_FALSE(App().styleSheet().isEmpty());
    const QStringList ordem = TDataModules::NomesRegistrados();
    EXPECT_LT(ordem.indexOf("dmAntesDoPrincipal"), ordem.indexOf("dmPrincipal"));

    auto* antes = static_cast<TdmAntesDoPrincipal*>(TDataModules::Obter("dmAntesDoPrincipal"));
    ASSERT_NE(antes, nullptr);
    EXPECT_FALSE(antes->conexaoNaCriacao);
    antes->qryModulos->Open(); // runs on dmPrincipal.cntPrincipal now
    EXPECT_EQ(antes->qryModulos->FieldByName("Qtd").AsInteger(), 0);
    EXPECT_EQ(AjustesRelogio.size(), 1);
    TAplicacao::Encerrar();
    EXPECT_EQ(dmPrincipal, nullptr);
}

TEST_F(TAplicacaoTest, MissingConnectionFileShowsOneBoxAndEnds)
{
    ASSERT_FALSE(TAplicacao::Iniciar(App()));
    EsperarUmaCaixaDeConexao(QStringLiteral("Arquivo de conexão não encontrado: ") + Pasta() + "cntPrincipal.udl");
}

TEST_F(TAplicacaoTest, UnreachableOrGarbledConnectionsShowOneBoxAndEnd)
{
    const struct {
        QString caso;
        QString causa; // under the box's line
    } casos[] = {
        // nothing listens on port 1: the line says it
        {"PostgreSQL.1;Password=x;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=127.0.0.1,1", {}},
        {"lixo sem chaves", CAUSA_LIXO},
        // a port that is not a port is not taken for 5432
        {"PostgreSQL.1;Password=x;Persist Security Info=True;User ID=u;Initial Catalog=d;Data Source=127.0.0.1,54x32",
         CAUSA_PORTA},
        // without "Initial Catalog" the main connection opens (the server's default database),
        // the second takes its database from wrong positions and fails
        {QString(), {}},
    };
    for (const auto& [caso, causa] : casos) {
        Caixas.clear();
        AjustesRelogio.clear();
        if (caso.isNull()) {
            CriarBanco();
            EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Data Source=%3,%4")
                            .arg(Servidor.Senha, Servidor.Usuario, Servidor.Host)
                            .arg(Servidor.Porta));
        } else {
            EscreverUdl(caso);
        }
        EXPECT_FALSE(TAplicacao::Iniciar(App())) << caso.toStdString();
        EsperarUmaCaixaDeConexao(causa);
    }
}

// Start-up on a path that hangs (while connecting, or on its first statement): the connecting
// window comes up with "Cancelar"; its Cancelar, or closing it through the window system, ends
// the start-up at once with the one box, and no window is left behind (nor a login later).
TEST_F(TAplicacaoTest, StartUpOnAHungPathEndsWhenItsConnectingWindowIsCancelledOrClosed)
{
    CriarBanco();
    TReleTcp rele(Servidor.Host, Servidor.Porta);
    EscreverUdl(QStringLiteral("PostgreSQL.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;"
                               "Data Source=127.0.0.1,%4;Connect Timeout=60")
                    .arg(Servidor.Senha, Servidor.Usuario, NomeBanco)
                    .arg(rele.Porta()));
    const auto janela = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmConectando") && w->isVisible())
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    const std::function<void(QWidget*)> clicar = [](QWidget* w) {
        auto* botao = w->findChild<QPushButton*>(QStringLiteral("btnCancelar"));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, botao->mapTo(w, botao->rect().center()));
    };
    const std::function<void(QWidget*)> fechar = [](QWidget* w) {
        // as the window system's close request (the title bar's button) reaches the window
        QCloseEvent pedido;
        QCoreApplication::sendEvent(w->windowHandle(), &pedido);
    };
    const struct {
        const char* nome;
        std::function<void()> segurar;
        std::function<void(QWidget*)> encerrar;
    } casos[] = {
        {"Cancelar while connecting", [&] { rele.Segurar(); }, clicar},
        {"closed while connecting", [&] { rele.Segurar(); }, fechar},
        {"Cancelar on the first statement", [&] { rele.SegurarRespostas("getdate"); }, clicar},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Caixas.clear();
        AjustesRelogio.clear();
        QString aviso;
        bool encerrado = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            QWidget* w = janela();
            if (!w || encerrado)
                return;
            encerrado = true;
            aviso = w->findChild<QLabel*>()->text();
            w->grab().save(PastaTelas() + QStringLiteral("frmConectando.png"));
            c.encerrar(w);
        });
        vigia.start(50);
        c.segurar();
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(TAplicacao::Iniciar(App()));
        vigia.stop();
        rele.Soltar();
        EXPECT_TRUE(encerrado) << "the connecting window never came up";
        EXPECT_LT(t.elapsed(), 8000) << "the start-up did not end at once";
        EXPECT_EQ(aviso, QStringLiteral("Conectando ao servidor 127.0.0.1, porta %1, banco de dados %2...")
                             .arg(rele.Porta())
                             .arg(NomeBanco));
        ASSERT_EQ(Caixas.size(), 1);
        EXPECT_EQ(Caixas[0].Titulo, "Erro");
        EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Erro de conexão com Banco de Dados.\rConexão com o banco de dados "
                                                  "cancelada pelo usuário."));
        EXPECT_TRUE(AjustesRelogio.isEmpty());
        EXPECT_EQ(dmPrincipal, nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "a window stayed: " << w->objectName().toStdString();
    }
}

TEST_F(TAplicacaoTest, AStyleThatCannotBeAppliedDoesNotStopStartUp)
{
    EXPECT_FALSE(TAplicacao::AplicarEstilo(App(), "Estilo Inexistente"));
    EXPECT_TRUE(TAplicacao::AplicarEstilo(App(), "Slate Classico"));
}

// The program's locale: a station without regional settings (C, POSIX) takes Brazilian
// Portuguese; a station that has them keeps them, whatever they are.
TEST(TAplicacaoLocaleTest, AStationWithoutRegionalSettingsTakesBrazilianPortuguese)
{
    const struct {
        const char *estacao, *programa;
    } casos[] = {{"C", "pt_BR"}, {"POSIX", "pt_BR"}, {"en_US", "en_US"}, {"de_DE", "de_DE"},
                 {"pt_PT", "pt_PT"}, {"pt_BR", "pt_BR"}};
    for (const auto& c : casos)
        EXPECT_EQ(TAplicacao::LocalePrograma(QLocale(QString::fromLatin1(c.estacao))).name().toStdString(), c.programa)
            << c.estacao;
    EXPECT_EQ(TAplicacao::LocalePrograma(QLocale::c()).name().toStdString(), "pt_BR");

    const QLocale antes;
    TAplicacao::AplicarLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(QLocale().name().toStdString(), "de_DE");
    TAplicacao::AplicarLocale(QLocale::c());
    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1).toStdString(), "1.234,5");
    QLocale::setDefault(antes);
}
