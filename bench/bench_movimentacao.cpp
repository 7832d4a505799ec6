// The stock movements on the large demo warehouse (scripts/bench: PG* environment variables,
// database vexawms_grande):
//  1. Movement dashboard: each rotation step of TFrmDashBoardMovInterna (the query, the chart
//     dataset, the page and its drawing in the browser) for the month, the top of the month and
//     the day, and each query alone. The clock stands at the latest movement of the demo, so
//     "today" has its movements. Goal: step median 1 s or less.
//  2. Movements per second through TMovimentacao::Salvar (bin/vexa_sessao_estoque,
//     "movimentos": internal movements between the areas of a batch, each its own
//     transaction), on one session and on 8 concurrent sessions moving the same few batches,
//     beside the bare statements of a movement (the two upserts and the row's insert in a
//     transaction, "movimentos-sql") in the same run. Goal: within 2x of the bare statements.
//     After each run every balance must equal its start plus what was moved into it less what
//     was moved out (the batches are seeded so that no take meets a missing row). The batches,
//     their balances and movements are the benchmark's own, removed afterwards.
// First argument: how many steps of each chart (default 7).
#include "dashboards/TFrmDashBoardMovInterna.h"
#include "foundation/data/TConexoes.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uDataHora.h"
#include "model/receiving/TMovimentacao.h"
#include "model/receiving/TdmEndereco.h"
#include "model/receiving/TdmEstoqueCrossDocking.h"
#include "model/receiving/TdmEstoqueEspera.h"
#include "model/receiving/TdmEstoqueExpedicao.h"
#include "model/receiving/TdmEstoqueProducao.h"
#include "model/receiving/TdmEstoqueReserva.h"
#include "model/receiving/TdmMovimentacao.h"
#include "shell/TSessao.h"
#include "uBench.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <unistd.h>

using namespace bench;

namespace {

// Batches Base + 1 to Base + 3 are the ones seeded below; Limpar clears the whole range from Base
// up to Base + 99.
const int Base = 990000100; // the benchmark's batches

// Statements are joined by semicolons so that main can split them and run them one by one.
// Movements go first and tbLote last, after every stock table that holds rows for those batches.
QString Limpar()
{
    return QStringLiteral(
               "delete from tbMovimentacao where cdLote >= %1 and cdLote < %2;"
               "delete from tbEstoqueEspera where cdLote >= %1 and cdLote < %2;"
               "delete from tbEstoqueCrossDocking where cdLote >= %1 and cdLote < %2;"
               "delete from tbEstoqueProducao where cdLote >= %1 and cdLote < %2;"
               "delete from tbEstoqueExpedicao where cdLote >= %1 and cdLote < %2;"
               "delete from tbLote where cdLote >= %1 and cdLote < %2")
        .arg(Base)
        .arg(Base + 100);
}

// Reads the first column of the first row as an integer; used for counts, minimums and sums alike.
qint64 Numero(TConexao& c, const QString& sql) { return c.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0); }

// The balance of a key of the session program.
qint64 Saldo(TConexao& c, const QString& chave)
{
    // Keys are built in main as "E:lote", "C:lote", "X:lote" and "P:endereco:lote". Any prefix
    // other than E, C or X falls through to production and needs the third part.
    const QStringList k = chave.split(QLatin1Char(':'));
    const QString tabela = k[0] == QLatin1String("E")   ? QStringLiteral("tbEstoqueEspera where cdLote = %1").arg(k[1])
                           : k[0] == QLatin1String("C") ? QStringLiteral("tbEstoqueCrossDocking where cdLote = %1").arg(k[1])
                           : k[0] == QLatin1String("X") ? QStringLiteral("tbEstoqueExpedicao where cdLote = %1").arg(k[1])
                                                        : QStringLiteral("tbEstoqueProducao where cdEndereco = %1 and cdLote = %2")
                                                              .arg(k[1], k[2]);
    // The coalesce makes a batch with no row in that table read as 0 instead of null.
    return Numero(c, QStringLiteral("select coalesce(sum(qtLote), 0) from ") + tabela);
}

} // namespace

int main(int argc, char** argv)
{
    PrepararNavegador();
    QApplication app(argc, argv);
    // Below 3 is raised to 3, and a non-numeric argument (atoi gives 0) also becomes 3.
    const int passos = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;

    const TParametrosConexao parametros = ParametrosDoAmbiente();
    const std::unique_ptr<TConexao> principal = AbrirConexaoPrincipal(parametros);
    TConexao& conexao = *principal;
    TdmMovimentacao dmMov;
    TdmEndereco dmEnd;
    TdmEstoqueEspera dmEsp;
    TdmEstoqueCrossDocking dmCd;
    TdmEstoqueProducao dmProd;
    TdmEstoqueExpedicao dmExp;
    TdmEstoqueReserva dmRes;

    // ---- 1. the dashboard ----
    const QDateTime ultima = conexao
                                 .Consultar(TComandoSql::Posicional(
                                     QStringLiteral("select max(DataHora) from tbMovimentacao where cdMovimentacaoTipo = 2"), {}))
                                 .DataHora(0, 0);
    // The lambda captures the instant by value, so every reading of the clock returns that same
    // moment for the rest of the program, including the movement runs.
    TRelogio::DefinirFonte([ultima] { return ultima; });
    std::printf("Movimentações: %lld em tbMovimentacao (%lld internas), %lld no registro antigo; relógio em %s\n",
                Numero(conexao, QStringLiteral("select count(*) from tbMovimentacao")),
                Numero(conexao, QStringLiteral("select count(*) from tbMovimentacao where cdMovimentacaoTipo = 2")),
                Numero(conexao, QStringLiteral("select count(*) from MovimentacaoEstoque")),
                qPrintable(ultima.toString(QStringLiteral("dd/MM/yyyy hh:mm"))));

    // Keyed by chart: 1 day, 2 month, 3 top 10 of the previous month. These match the indices of
    // the names printed later.
    std::map<int, std::vector<double>> consulta, passo;
    std::map<int, int> linhas;
    const QDate hoje = ultima.date();
    for (int i = 0; i < passos; ++i) {
        auto t = Relogio::now();
        // Only the last iteration's row count is kept; each pass runs the same queries.
        linhas[1] = TMovimentacao::DshMovDiaria(ultima, ultima, 0).RecordCount();
        consulta[1].push_back(Ms(t));
        t = Relogio::now();
        // The month runs from its first day, at wall-clock midnight, up to the latest movement
        // itself.
        linhas[2] = TMovimentacao::DshMovMensal(DataHoraParede(QDate(hoje.year(), hoje.month(), 1)),
                                                ultima, 0)
                        .RecordCount();
        consulta[2].push_back(Ms(t));
        t = Relogio::now();
        // addMonths clamps the day, so from 31 March it gives the last day of February and the
        // month is still February.
        const QDate anterior = hoje.addMonths(-1);
        linhas[3] = TMovimentacao::DshMovMensalTop10(anterior.month(), anterior.year(), 10).RecordCount();
        consulta[3].push_back(Ms(t));
    }
    {
        TSessao sessao(nullptr);
        std::unique_ptr<TFrmDashBoardMovInterna> janela(TfrmPadrao::Criar<TFrmDashBoardMovInterna>(sessao));
        janela->resize(1600, 900);
        janela->show();
        // The timer is stopped so that only the loop's explicit calls advance the rotation.
        janela->Timer1->stop();
        // Waits up to 60 s for the first page before any step is timed; its result is not checked
        // here.
        janela->WebCharts1.PaginaDesenhada(60000);
        // The combo's index is zero-based, hence month - 1. This is the same previous month the
        // top-10 query above used.
        janela->CbReferencia->setCurrentIndex(hoje.addMonths(-1).month() - 1);
        janela->CbAno->setCurrentText(QString::number(hoje.addMonths(-1).year()));
        for (int i = 0; i < 3 * passos; ++i) {
            // The chart is read before the step runs, so each time is filed under the chart that
            // step draws.
            const int grafico = janela->vGraph();
            const auto t = Relogio::now();
            janela->Timer1Timer();
            janela->Timer1->stop();
            // A page not drawn within 60 s ends the program with code 1.
            if (!janela->WebCharts1.PaginaDesenhada(60000)) {
                std::fprintf(stderr, "a página do passo %d não foi desenhada\n", i);
                return 1;
            }
            passo[grafico].push_back(Ms(t));
        }
    }
    const char* nomes[] = {"", "dia", "mês", "top 10 do mês anterior"};
    std::printf("Painel de movimentação, %d passos de cada gráfico (linhas: dia %d, mês %d, top %d):\n", passos,
                linhas[1], linhas[2], linhas[3]);
    std::vector<double> todos;
    // Prints month, top 10, then day. Every step of all three charts is pooled into one list for
    // the goal figure.
    for (int g : {2, 3, 1}) {
        Imprimir(qPrintable(QStringLiteral("consulta %1").arg(QString::fromUtf8(nomes[g]))), consulta[g]);
        Imprimir(qPrintable(QStringLiteral("passo %1 (até o desenho)").arg(QString::fromUtf8(nomes[g]))), passo[g]);
        todos.insert(todos.end(), passo[g].begin(), passo[g].end());
    }
    Imprimir("passo, todos os gráficos", todos);
    Figura(QStringLiteral("TFrmDashBoardMovInterna, passo até o desenho (mediana)"), Mediana(todos), "ms", NoMaximo(1000));

    // ---- 2. movements ----
    QTemporaryDir pasta;
    // The same temporary folder is then passed to RodarSessoes.
    EscreverUdl(pasta.path(), parametros);
    // Clearing before seeding removes rows left by a run that returned before its own cleanup, so
    // the inserts below meet no existing batch.
    for (const QString& s : Limpar().split(QLatin1Char(';')))
        Executar(conexao, s);
    // Two fixed addresses: the lowest of type 2 apart from the two excluded names, and the lowest
    // of type 1.
    const qint64 enderecos[] = {Numero(conexao, QStringLiteral("select min(cdEndereco) from tbEndereco where cdEnderecoTipo = 2 "
                                                               "and nmEndereco not in ('99999999', '88888888')")),
                                Numero(conexao, QStringLiteral("select min(cdEndereco) from tbEndereco where cdEnderecoTipo = 1"))};
    QStringList chaves;
    // Each batch gets 100,000,000 units in five places: waiting, cross-docking, dispatch and
    // production at each of the two addresses. That gives 3 x 5 = 15 keys.
    for (int b = 1; b <= 3; ++b) {
        const int lote = Base + b;
        Executar(conexao, QStringLiteral("insert into tbLote (cdLote, cdProduto, nmLote) values (%1, 1, 'BENCH-MOV-%2')")
                              .arg(lote)
                              .arg(b));
        Executar(conexao, QStringLiteral("insert into tbEstoqueEspera values (%1, 100000000, localtimestamp)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueCrossDocking values (%1, 100000000)").arg(lote));
        Executar(conexao, QStringLiteral("insert into tbEstoqueExpedicao values (%1, 100000000)").arg(lote));
        for (const qint64 e : enderecos)
            Executar(conexao, QStringLiteral("insert into tbEstoqueProducao values (%1, %2, 100000000, localtimestamp)")
                                  .arg(e)
                                  .arg(lote));
        chaves << QStringLiteral("E:%1").arg(lote) << QStringLiteral("C:%1").arg(lote) << QStringLiteral("X:%1").arg(lote)
               << QStringLiteral("P:%1:%2").arg(enderecos[0]).arg(lote) << QStringLiteral("P:%1:%2").arg(enderecos[1]).arg(lote);
    }
    std::printf("Movimentações internas por segundo (%lld chaves: 3 lotes x 5 áreas):\n",
                static_cast<long long>(chaves.size()));
    bool exatos = true;
    for (const int sessoes : {1, 8}) {
        // Moves per session: 3000 on one session, 800 on each of 8 sessions (6400 in all).
        const int cada = sessoes == 1 ? 3000 : 800;
        double taxa[2] = {0, 0};
        // Mode 0 is the bare statements and mode 1 is TMovimentacao. The ratio below is taxa[0] /
        // taxa[1].
        for (int modo = 0; modo < 2; ++modo) {
            // Balances and the row count are read again before each run, so the checks cover that
            // run alone.
            std::map<QString, qint64> inicio;
            for (const QString& k : chaves)
                inicio[k] = Saldo(conexao, k);
            // cdLote > Base takes in the seeded batches Base + 1 to Base + 3.
            const qint64 linhasAntes = Numero(conexao, QStringLiteral("select count(*) from tbMovimentacao where cdLote > %1").arg(Base));
            const TRodada r = RodarSessoes(pasta.path(), modo == 0 ? QStringLiteral("movimentos-sql") : QStringLiteral("movimentos"),
                                           sessoes, cada, chaves);
            // A negative rate marks a failed session run. The seeded rows stay until the next
            // start's clearing.
            if (r.PorSegundo < 0)
                return 1;
            taxa[modo] = r.PorSegundo;
            int errados = 0;
            for (const QString& k : chaves)
                errados += Saldo(conexao, k) != inicio[k] + r.Somas.at(k);
            // Every move inserts one row, so the new rows must number sessoes x cada.
            const qint64 gravadas =
                Numero(conexao, QStringLiteral("select count(*) from tbMovimentacao where cdLote > %1").arg(Base)) - linhasAntes;
            std::printf("  %d sessão(ões), %-14s %8.0f/s   saldos exatos: %s (%d errados), movimentações gravadas %lld de %d\n",
                        sessoes, modo == 0 ? "comandos puros" : "TMovimentacao", r.PorSegundo, errados == 0 ? "sim" : "NÃO",
                        errados, static_cast<long long>(gravadas), sessoes * cada);
            exatos = exatos && errados == 0 && gravadas == sessoes * cada;
        }
        // Above 1 means the bare statements ran faster than TMovimentacao.
        std::printf("  %d sessão(ões): razão comandos puros / TMovimentacao %.2f\n", sessoes, taxa[0] / taxa[1]);
        Figura(QStringLiteral("TMovimentacao, %1 sessão(ões)").arg(sessoes), taxa[1], "/s");
        // Only the 8-session ratio carries the goal of at most 2x.
        Figura(QStringLiteral("Comandos puros / TMovimentacao, %1 sessão(ões)").arg(sessoes), taxa[0] / taxa[1], "x",
               sessoes == 8 ? NoMaximo(2) : SemMeta());
    }
    // Clearing runs before the result is checked, so the benchmark's rows are removed even when
    // balances do not match.
    for (const QString& s : Limpar().split(QLatin1Char(';')))
        Executar(conexao, s);
    if (!exatos)
        return NaoRodou(QStringLiteral("saldos ou movimentações diferentes do esperado"));
    return 0;
}
