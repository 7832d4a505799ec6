// The outbound pivot reports, the re-check report and the box-status report on the database of
// the PG* environment variables (scripts/bench: the large demo warehouse), over the last whole
// month. Each report is opened as the menu opens it and its search (F5: query, pivot and grid
// drawn) is timed; the query alone is timed too. Prints the median and the worst of each
// (default 7 runs; first argument) and the rows each search read. The re-check report runs for
// every sector and again with one sector chosen (the sector of code 2, or the first one).
// Goal: each search, query + pivot + grid, 1 s or less (median); a closed report leaves at most
// 32 MB more resident than before it opened.
#include "dashboards/TWebCharts.h"
#include "foundation/text/TRelogio.h"
#include "foundation/entity/TdmParametro.h"
#include "foundation/data/TDevolucaoMemoria.h"
#include "model/receiving/TDmCadastroGeral.h"
#include "model/receiving/TdmEnderecoSetor.h"
#include "model/shipping/TCarga.h"
#include "model/shipping/TSaidaVolumeErro.h"
#include "model/shipping/TdmCarga.h"
#include "model/shipping/TdmSaidaVolumeErro.h"
#include "model/shipping/TCaixa.h"
#include "model/shipping/TSaida.h"
#include "model/shipping/TdmCaixa.h"
#include "model/shipping/TdmCaixaStatus.h"
#include "model/shipping/TdmSaida.h"
#include "reports/TGradePivo.h"
#include "reports/TfrmRelatorioCaixaStatusIndicadores.h"
#include "reports/TfrmRelatorioEficienciaSeparacaoIndicadores.h"
#include "reports/TfrmRelatorioErrosConferenciaIndicadores.h"
#include "reports/TfrmRelatorioErrosSeparacaoIndicadores.h"
#include "reports/TfrmRelatorioFaltasSaidaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeConferenciaSaidaIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeExpedicaoIndicadores.h"
#include "reports/TfrmRelatorioProdutividadeSeparacaoIndicadores.h"
#include "reports/TfrmRelatorioSaidaReconferenciaIndicadores.h"
#include "uBench.h"
#include "shell/TSessao.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QWebEngineView>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>


namespace {

using namespace bench;

std::vector<double> Medir(int vezes, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        const auto t0 = Relogio::now();
        f();
        t.push_back(Ms(t0));
    }
    return t;
}

bool metas = true;

// The menu variant over the period; F5 until the grid has drawn its first rows.
template <class T>
void RelatorioAberto(const char* nome, int vezes, TSessao& sessao, const QString& de, const QString& ate,
                     const std::function<DataPacket()>& consulta, const std::function<void(T&)>& preparar = {})
{
    std::unique_ptr<T> j(TfrmPadrao::Criar<T>(sessao));
    j->resize(1600, 900);
    j->show();
    j->edtDataInicial->setText(de);
    j->edtDataFinal->setText(ate);
    if (preparar)
        preparar(*j);
    const std::vector<double> busca = Medir(vezes, [&] {
        j->Pesquisar();
        j->cboRelatorio->Tabela()->viewport()->repaint();
    });
    int linhas = 0;
    const std::vector<double> so = Medir(vezes, [&] { linhas = consulta().RecordCount(); });
    std::printf("%s (%d linhas)\n", nome, linhas);
    Imprimir("F5: consulta + pivô + grade", busca);
    Imprimir("consulta", so);
    metas = Figura(QStringLiteral("F5 %1, %2 linhas (mediana)").arg(QString::fromUtf8(nome)).arg(linhas), Mediana(busca), "ms",
                   NoMaximo(1000))
            && metas;
}

// The most memory a closed report left above what there was before it opened (kB): the
// program's own (the heap and other anonymous memory: what a report's rows, grid and pages would
// keep), and all that is resident, files mapped in included. The embedded browser's first page
// in a process reads in 40 to 60 MB, mostly its library's code (the file's pages, read on first
// use and shared; the system drops them when it needs the memory), whichever window shows it: a
// page is shown once before the reports (PrimeiraPaginaNavegador), and what it brought in is a
// figure of its own.
long memoriaFechados = 0, residenteFechados = 0;
const char* relatorioMemoria = "";
const char* relatorioResidente = "";

// A report opened and searched as above, then closed: the memory compared with before it
// opened, once the program has had its moment without fetching (TDevolucaoMemoria).
template <class T>
void Relatorio(const char* nome, int vezes, TSessao& sessao, const QString& de, const QString& ate,
               const std::function<DataPacket()>& consulta, const std::function<void(T&)>& preparar = {})
{
    const long antes = MemoriaResidenteKb();
    const TMemoriaResidente partesAntes = MemoriaResidenteDetalhe();
    const struct mallinfo2 alocAntes = mallinfo2();
    RelatorioAberto<T>(nome, vezes, sessao, de, ate, consulta, preparar);
    ProcessarEventos(TDevolucaoMemoria::EsperaMs + 1500);
    const long depois = MemoriaResidenteKb();
    const TMemoriaResidente partesDepois = MemoriaResidenteDetalhe();
    const struct mallinfo2 alocDepois = mallinfo2();
    std::printf("  memória residente: %ld kB antes de abrir, %ld kB depois de fechar (heap %ld -> %ld kB, outra anônima "
                "%ld -> %ld kB, arquivos %ld -> %ld kB; o que mais cresceu: %s)\n",
                antes, depois, partesAntes.Heap, partesDepois.Heap, partesAntes.Anonima, partesDepois.Anonima,
                partesAntes.Arquivos, partesDepois.Arquivos, ArquivoQueMaisCresceu(partesAntes, partesDepois).constData());
    std::printf("  alocador: em uso %zu -> %zu kB, livre %zu -> %zu kB, mapeada à parte %zu -> %zu kB\n",
                alocAntes.uordblks / 1024, alocDepois.uordblks / 1024, alocAntes.fordblks / 1024,
                alocDepois.fordblks / 1024, alocAntes.hblkhd / 1024, alocDepois.hblkhd / 1024);
    const long propria = (partesDepois.Heap + partesDepois.Anonima) - (partesAntes.Heap + partesAntes.Anonima);
    if (propria >= memoriaFechados) {
        memoriaFechados = propria;
        relatorioMemoria = nome;
    }
    if (depois - antes >= residenteFechados) {
        residenteFechados = depois - antes;
        relatorioResidente = nome;
    }
}

// The embedded browser's first chart page, built and shown as the program's windows show theirs
// (TWebCharts: the browser from its reserve page, which starts the next reserve), then closed,
// before any report opens: the resident memory it leaves (kB), its library's code read in.
long PrimeiraPaginaNavegador()
{
    const long antes = MemoriaResidenteKb();
    {
        std::unique_ptr<QWebEngineView> navegador(TWebCharts::NovoNavegador(nullptr));
        navegador->resize(800, 600);
        navegador->show();
        TWebCharts pagina;
        pagina.NewProject().Title(TTitulo::H4, QStringLiteral("Vexa"));
        pagina.WebBrowser(navegador.get()).Generated();
        if (!pagina.PaginaDesenhada(60000))
            std::printf("  a primeira página do navegador não se desenhou em 60 s\n");
    }
    ProcessarEventos(TDevolucaoMemoria::EsperaMs + 1500);
    return MemoriaResidenteKb() - antes;
}

} // namespace

int main(int argc, char** argv)
{
    PrepararNavegador();
    QApplication app(argc, argv);
    const int vezes = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;

    const std::unique_ptr<TConexao> conexao = AbrirConexaoPrincipal(ParametrosDoAmbiente());
    // the lookups (the re-check report's sector list) read through the second connection
    TConexao cadastros(QStringLiteral("FDConnection1"));
    cadastros.Abrir(ParametrosDoAmbiente());
    TConexoes::Registrar(QStringLiteral("FDConnection1"), &cadastros);
    TdmSaida dmSaida;
    TdmCaixa dmCaixa;
    TdmCaixaStatus dmCaixaStatus;
    TdmEnderecoSetor dmSetor;
    TDmCadastroGeral dmCadastroGeral;
    TdmCarga dmCarga;
    TdmSaidaVolumeErro dmSaidaVolumeErro;
    TdmParametro dmParametro;

    const QDate hoje = TRelogio::Agora().date();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    const QString de = inicioMes.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = inicioMes.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly))
        std::printf("Carga da máquina (1, 5, 15 min): %s\n", carga.readAll().split(' ').mid(0, 3).join(' ').constData());
    std::printf("Período: %s a %s\n", qPrintable(de), qPrintable(ate));

    const long navegador = PrimeiraPaginaNavegador();
    TSessao sessao(nullptr);
    Relatorio<TfrmRelatorioProdutividadeConferenciaSaidaIndicadores>(
        "Produtividade da conferência", vezes, sessao, de, ate, [&] { return TSaida::RelatorioProdutividadeGeral(de, ate); });
    Relatorio<TfrmRelatorioProdutividadeSeparacaoIndicadores>(
        "Produtividade da separação", vezes, sessao, de, ate, [&] { return TSaida::RelatorioProdutividadeSeparacao(de, ate); });
    Relatorio<TfrmRelatorioFaltasSaidaIndicadores>("Faltas", vezes, sessao, de, ate,
                                                   [&] { return TSaida::RelatorioFaltas(de, ate); });
    Relatorio<TfrmRelatorioEficienciaSeparacaoIndicadores>(
        "Eficiência da separação", vezes, sessao, de, ate, [&] { return TSaida::RelatorioEficienciaSeparacao(de, ate); });
    Relatorio<TfrmRelatorioSaidaReconferenciaIndicadores>(
        "Reconferência (todos os usuários e setores)", vezes, sessao, de, ate,
        [&] { return TSaida::RelatorioReconferencia(de, ate, QStringLiteral("%"), 0); });
    // the sector of code 2 ("2 <name>" in the list), or the first sector listed
    int setor = 0;
    Relatorio<TfrmRelatorioSaidaReconferenciaIndicadores>(
        "Reconferência (todos os usuários, um setor)", vezes, sessao, de, ate,
        [&] { return TSaida::RelatorioReconferencia(de, ate, QStringLiteral("%"), setor); },
        [&](TfrmRelatorioSaidaReconferenciaIndicadores& j) {
            int item = j.CbEndSetor->findText(QStringLiteral("2 "), Qt::MatchStartsWith);
            if (item < 1)
                item = std::min(1, j.CbEndSetor->count() - 1);
            j.CbEndSetor->setCurrentIndex(item);
            setor = j.CbEndSetor->currentText().section(QLatin1Char(' '), 0, 0).toInt();
            std::printf("setor: %s\n", qPrintable(j.CbEndSetor->currentText()));
        });
    Relatorio<TfrmRelatorioErrosConferenciaIndicadores>(
        "Erros da conferência", vezes, sessao, de, ate, [&] { return TSaidaVolumeErro::RelatorioErrosConferencia(de, ate); });
    Relatorio<TfrmRelatorioErrosSeparacaoIndicadores>(
        "Erros da separação", vezes, sessao, de, ate, [&] { return TSaidaVolumeErro::RelatorioErrosSeparacao(de, ate); });
    Relatorio<TfrmRelatorioProdutividadeExpedicaoIndicadores>(
        "Produtividade da expedição", vezes, sessao, de, ate, [&] { return TCarga::RelatorioProdutividade(de, ate); });
    Relatorio<TfrmRelatorioCaixaStatusIndicadores>("Status das caixas", vezes, sessao, de, ate,
                                                   [&] { return TCaixa::RelatorioStatus(de, ate, 0, 0, 0); });
    Figura(QStringLiteral("Memória própria (heap e anônima) depois de fechar um relatório, acima de antes de abri-lo "
                          "(o pior: %1)")
               .arg(QString::fromUtf8(relatorioMemoria)),
           double(memoriaFechados) / 1024, "MB", NoMaximo(32));
    Figura(QStringLiteral("Memória residente com arquivos mapeados depois de fechar um relatório, acima de antes de "
                          "abri-lo (o pior: %1)")
               .arg(QString::fromUtf8(relatorioResidente)),
           double(residenteFechados) / 1024, "MB", NoMaximo(32));
    Figura(QStringLiteral("Memória residente que a primeira página do navegador embutido deixa (o código da biblioteca, "
                          "uma vez por processo)"),
           double(navegador) / 1024, "MB");
    std::printf("Meta (mediana de cada busca <= 1 s): %s\n", metas ? "cumprida" : "NÃO cumprida");
    return 0;
}
