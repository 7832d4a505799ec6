// The receiving invoice on the large demo warehouse (scripts/bench: PG* environment variables,
// database vexawms_grande):
//  1. Confirmation of a 100-line invoice through TEntrada::Salvar: each run builds an open
//     invoice of the demo's supplier 1 and type 1 (waiting area, manual checking) with 100
//     products, one announced batch each, fully checked (not timed), then times loading it and
//     saving it (100 entry movements, confirmed lines, queue, procedure, audit record). After
//     each run the waiting-area balance of every batch must have grown by exactly what was
//     received. Goal: median 1 s or less.
//  2. Invoice search (TEntrada::Pesquisar) over the last whole month. Goal: median 1 s or less.
// The benchmark's invoices, movements, balances and trace rows are removed afterwards.
// First argument: how many runs of each (default 9).
#include "foundation/config/TAmbiente.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TDataModules.h"
#include "foundation/entity/THistorico.h"
#include "foundation/text/TRelogio.h"
#include "model/receiving/TEntrada.h"
#include "uBench.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

using namespace bench;

namespace {

const int Base = 990000000; // the benchmark's invoices
const int Linhas = 100;

qint64 Numero(TConexao& c, const QString& sql) { return c.Consultar(TComandoSql::Posicional(sql, {})).Inteiro(0, 0); }

// Runs each statement on its own (one statement per call).
void ExecutarTodos(TConexao& c, const QStringList& comandos)
{
    for (const QString& sql : comandos)
        Executar(c, sql);
}

// An open invoice with Linhas products (the first products that have a batch), each announced
// and checked with 10 units of its batch by user 101.
void CriarEntrada(TConexao& c, int codigo)
{
    const QString n = QString::number(codigo);
    ExecutarTodos(
        c, {QStringLiteral("insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, cdEntradaTipo, cdEntradaStatus,"
                           " cdImpressaoStatus, cdFornecedor) values (%1, localtimestamp, 'B%1', current_date, 1, 1, 0, 1)")
                .arg(n),
            QStringLiteral("create temporary table if not exists tmpBenchLote (cdProduto bigint, cdLote integer, nmLote varchar(50))"),
            QStringLiteral("truncate tmpBenchLote"),
            QStringLiteral("insert into tmpBenchLote select distinct on (L.cdProduto) L.cdProduto, L.cdLote, L.nmLote"
                           " from tbLote L where L.cdProduto <= %1 order by L.cdProduto, L.cdLote")
                .arg(Linhas),
            QStringLiteral("insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida,"
                           " DtConfIni, HrInicio) select %1, cdProduto, 10, 10, 0, 0, current_date, localtime from tmpBenchLote")
                .arg(n),
            QStringLiteral("insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal)"
                           " select %1, cdProduto, nmLote, 10 from tmpBenchLote")
                .arg(n),
            QStringLiteral("insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio,"
                           " DtConfFin, HrFinal) select %1, cdLote, 101, 10, current_date, localtime, current_date, localtime"
                           " from tmpBenchLote")
                .arg(n)});
}

QString SomaEspera() { return QStringLiteral("select coalesce(sum(E.qtLote), 0) from tbEstoqueEspera E join tmpBenchLote T on T.cdLote = E.cdLote"); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    const TParametrosConexao parametros = ParametrosDoAmbiente();
    QTemporaryDir pasta;
    EscreverUdl(pasta.path(), parametros);
    TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
    TCaixaMensagem::DefinirManipulador([](QMessageBox::Icon, const QString&, const QString& texto, QMessageBox::StandardButtons) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        return QMessageBox::Ok;
    });
    TAmbiente::DefinirPastaExecutavel(pasta.path());
    TDataModules::CriarTodos();
    auto apoio = std::make_unique<TConexao>(QStringLiteral("bench"));
    apoio->Abrir(parametros);
    TConexao& c = *apoio;

    const QStringList limpar{
        QStringLiteral("delete from tbMovimentacao where Origem like 'Entrada n.: 99000%'"),
        QStringLiteral("delete from tbHistorico where Observacao = 'Registro de Entrada' and cdRegistro >= %1").arg(Base),
        QStringLiteral("delete from tbLogWMSEntrada where dados_adicionais like 'CdEntrada: 99000%'"
                       " or dados_adicionais like 'Self.Codigo = 99000%'"),
        QStringLiteral("delete from tbEntrada where cdEntrada >= %1").arg(Base)};
    ExecutarTodos(c, limpar);
    // the waiting-area rows of the batches used, to be put back as they were
    CriarEntrada(c, Base);
    Executar(c, QStringLiteral("create temporary table tmpBenchEspera as select E.* from tbEstoqueEspera E"
                               " join tmpBenchLote T on T.cdLote = E.cdLote"));
    Executar(c, QStringLiteral("delete from tbEntrada where cdEntrada = %1").arg(Base));

    std::printf("Confirmação de uma entrada de %d linhas (TEntrada::Salvar), %d rodadas\n", Linhas, rodadas);
    std::vector<double> salvar;
    bool exato = true;
    THistorico historico;
    historico.SetCodigoUsuario(1);
    historico.SetEstacao(QStringLiteral("BENCH"));
    historico.SetModulo(QStringLiteral("Indicadores"));
    for (int i = 1; i <= rodadas; ++i) {
        CriarEntrada(c, Base + i);
        const qint64 antes = Numero(c, SomaEspera());
        const auto inicio = Relogio::now();
        auto entrada = TEntrada::PegarEntrada(QString::number(Base + i));
        entrada->Salvar(historico);
        salvar.push_back(Ms(inicio));
        const qint64 depois = Numero(c, SomaEspera());
        const qint64 movimentos = Numero(c, QStringLiteral("select count(*) from tbMovimentacao where Origem = 'Entrada n.: %1'").arg(Base + i));
        if (depois - antes != 10 * Linhas || movimentos != Linhas) {
            exato = false;
            std::fprintf(stderr, "rodada %d: espera %lld -> %lld, %lld movimentos\n", i, static_cast<long long>(antes),
                         static_cast<long long>(depois), static_cast<long long>(movimentos));
        }
    }
    Imprimir("TEntrada::Salvar (100 linhas)", salvar);
    std::printf("  saldos exatos: %s\n", exato ? "sim" : "NÃO");

    const QDate mes = QDate::currentDate().addMonths(-1);
    const QString inicial = QDate(mes.year(), mes.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString final_ = QDate(mes.year(), mes.month(), mes.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    std::vector<double> pesquisar;
    int linhas = 0;
    for (int i = 0; i < rodadas; ++i) {
        const auto inicio = Relogio::now();
        linhas = TEntrada::Pesquisar(QString(), inicial, final_, QString(), QString(), QString(), QString(), QString(),
                                     QString(), QString(), QString())
                     .RecordCount();
        pesquisar.push_back(Ms(inicio));
    }
    std::printf("Pesquisa de entradas de %s a %s (%d notas)\n", qPrintable(inicial), qPrintable(final_), linhas);
    Imprimir("TEntrada::Pesquisar (um mês)", pesquisar);

    ExecutarTodos(c, limpar);
    ExecutarTodos(c, {QStringLiteral("delete from tbEstoqueEspera E using tmpBenchLote T where T.cdLote = E.cdLote"),
                      QStringLiteral("insert into tbEstoqueEspera select * from tmpBenchEspera")});
    TDataModules::DestruirTodos();
    Figura(QStringLiteral("TEntrada::Salvar, 100 linhas (mediana)"), Mediana(salvar), "ms", NoMaximo(1000));
    Figura(QStringLiteral("TEntrada::Pesquisar, um mês (mediana)"), Mediana(pesquisar), "ms", NoMaximo(1000));
    if (!exato)
        return NaoRodou(QStringLiteral("saldos diferentes do esperado"));
    return 0;
}
