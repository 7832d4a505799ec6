// The dispatch monitor over the last 30 days of the large demo warehouse (scripts/bench: PG*
// environment variables), as the screen runs it:
//   1. the window's timed refresh (the tiles' totals and the orders tab: statements, fetch,
//      the grid's model reset and column widths) until the orders grid and the tiles are
//      painted, the figure the goal is about;
//   2. each step of that refresh on its own, in turns: the two statements through the business
//      class (statement and fetch), the orders packet loaded into the grid's dataset (model
//      reset), the column widths, the painting of the grid.
// Prints every run, the medians and the rows shown; goal: the window's refresh 250 ms or less
// (median).
//   bench_monitor [days = 30] [runs = 9]
#include "bench/uBench.h"
#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/data/TClientDataSet.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "shell/TSessao.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    const int dias = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int rodadas = argc > 2 ? std::max(3, std::atoi(argv[2])) : 9;

    QTemporaryDir pasta;
    IniciarComoPrograma(pasta.path());

    const QDate hoje = QDate::currentDate();
    const QString inicial = hoje.addDays(1 - dias).toString(QStringLiteral("dd/MM/yyyy"));
    const QString final = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    std::printf("Monitor de expedição, %s a %s (carga %s)\n", qPrintable(inicial), qPrintable(final),
                CargaMaquina().constData());

    TSessao sessao(nullptr);
    std::unique_ptr<TFrmMonitorExpedicao> janela(TfrmPadrao::Criar<TFrmMonitorExpedicao>(sessao));
    janela->resize(1600, 900);
    janela->show();
    janela->EdtDtInicio->setText(inicial);
    janela->EdtDtFinal->setText(final);
    QApplication::processEvents();

    const auto pintar = [&] { janela->repaint(); }; // the window and every child in sight

    // 1. the timed refresh until painted
    std::vector<double> janelaMs;
    for (int r = 0; r < rodadas; ++r) {
        const auto t = Relogio::now();
        janela->Timer1Timer();
        pintar();
        janelaMs.push_back(Ms(t));
        std::printf("rodada %d: atualização da janela %.1f ms\n", r + 1, janelaMs.back());
    }
    const int pedidosGrade = janela->CdsSaidas->RecordCount();
    qint64 pedidos = 0, servidas = 0;
    for (int l = 0; l < janela->CdsMonitor->RecordCount(); ++l) {
        const qint64 v = janela->CdsMonitor->CampoNaLinha(l, QStringLiteral("Total")).AsLargeInt();
        (janela->CdsMonitor->CampoNaLinha(l, QStringLiteral("Status")).AsInteger() == 99 ? servidas : pedidos) += v;
    }
    if (pedidosGrade == 0 || pedidos != pedidosGrade)
        return NaoRodou(QStringLiteral("totais (%1 pedidos) e aba de pedidos (%2 linhas) não conferem")
                            .arg(pedidos)
                            .arg(pedidosGrade));

    // 2. each step on its own, in turns
    std::vector<double> totais, saidas, modelo, larguras, pintura;
    for (int r = 0; r < rodadas; ++r) {
        auto t = Relogio::now();
        TEstoqueExpedicao::Monitor(0, 0, 0, inicial, final, 0, 0);
        totais.push_back(Ms(t));
        t = Relogio::now();
        const DataPacket p = TEstoqueExpedicao::MonitorSaidas(0, 0, 0, inicial, final, 0, 0);
        saidas.push_back(Ms(t));
        t = Relogio::now();
        janela->CdsSaidas->Close();
        janela->CdsSaidas->Data(p);
        modelo.push_back(Ms(t));
        t = Relogio::now();
        janela->dbgSaidas->resizeColumnsToContents();
        larguras.push_back(Ms(t));
        t = Relogio::now();
        pintar();
        pintura.push_back(Ms(t));
    }
    std::printf("%lld pedidos na grade, %lld unidades atendidas; medianas de %d rodadas:\n",
                static_cast<long long>(pedidosGrade), static_cast<long long>(servidas), rodadas);
    Imprimir("atualização da janela (até o desenho)", janelaMs);
    Imprimir("Monitor (totais): consulta e pacote", totais);
    Imprimir("MonitorSaidas: consulta e pacote", saidas);
    Imprimir("pedidos no dataset da grade", modelo);
    Imprimir("larguras das colunas", larguras);
    Imprimir("desenho da grade e dos quadros", pintura);
    Figura(QStringLiteral("TFrmMonitorExpedicao, atualização por tempo até o desenho, %1 dias, %2 pedidos (mediana)")
               .arg(dias)
               .arg(pedidosGrade),
           Mediana(janelaMs), "ms", NoMaximo(250));
    Figura(QStringLiteral("Monitor de expedição, %1 dias: as duas consultas (mediana)").arg(dias),
           Mediana(totais) + Mediana(saidas), "ms");
    janela.reset();
    TDataModules::DestruirTodos();
    return 0;
}
