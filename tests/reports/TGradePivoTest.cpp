#include "reports/TAreaCamposPivo.h"
#include "reports/TGradePivo.h"
#include "reports/TGraficoPivo.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QLineSeries>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

DataPacket Dados()
{
    DataPacket::Construtor c({{"dtConferencia", TTipoCampo::ftDateTime}, {"nmUsuario", TTipoCampo::ftString},
                              {"qtUnidades", TTipoCampo::ftInteger}});
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 2), QTime(9, 0)), "Ana", 10});
    c.AdicionarLinha({QDateTime(QDate(2025, 1, 3), QTime(9, 0)), "Bruno", 5});
    c.AdicionarLinha({QDateTime(QDate(2025, 2, 3), QTime(9, 0)), "Ana", 7});
    return c.Concluir();
}

QList<TCampoPivo> Campos()
{
    return {TCampoPivo::Grupo("Ano", "dtConferencia", TAreaPivo::Coluna, 0, TIntervaloGrupo::Ano).SemDados(),
            TCampoPivo::Grupo("Mês", "dtConferencia", TAreaPivo::Linha, 0, TIntervaloGrupo::Mes).SemDados(),
            TCampoPivo::Grupo("Usuário", "nmUsuario", TAreaPivo::Filtro, 0),
            TCampoPivo::Dado("Unidades", "qtUnidades", 0, TResumoPivo::Soma, "#,##0")};
}

// Drops field `campo` at the right end of the strip of `area`, as a dragged field header does.
void Soltar(TGradePivo& g, int campo, TAreaPivo area)
{
    auto* areas = g.findChild<TAreaCamposPivo*>();
    areas->Soltar(campo, area, areas->Faixa(area)->width());
}

QString Texto(const TGradePivo& g, int r, int c) { return g.Tabela()->model()->index(r, c).data().toString(); }

} // namespace

TEST(TGradePivoTest, DraggedFieldsRegroupOnlyInTheAreasTheyAllow)
{
    TGradePivo g;
    g.resize(600, 400);
    g.DefinirCampos(Campos());
    g.DefinirDados(Dados());
    // Header rows: year, data caption; rows: Janeiro, Fevereiro, Total Geral.
    ASSERT_EQ(g.Tabela()->model()->rowCount(), 5);
    Soltar(g, 2, TAreaPivo::Linha); // "Usuário" after "Mês": sums per user inside each month
    EXPECT_EQ(g.Motor().CamposDaArea(TAreaPivo::Linha), QList<int>({1, 2}));
    ASSERT_NE(g.Layout(), nullptr);
    EXPECT_EQ(g.Layout()->NiveisLinha(), 2);
    EXPECT_EQ(Texto(g, 2, 1), "Ana");
    EXPECT_EQ(Texto(g, 2, 2), "10");
    EXPECT_EQ(Texto(g, 4, 0), "Janeiro Total");
    EXPECT_EQ(Texto(g, 4, 2), "15");

    Soltar(g, 1, TAreaPivo::Dados); // a date group may not become data: nothing changes
    EXPECT_EQ(g.Motor().Campos()[1].Area, TAreaPivo::Linha);
    EXPECT_FALSE(g.MoverCampo(0, TAreaPivo::Dados, 0));
}

TEST(TGradePivoTest, ClickingAGroupHeaderCollapsesItToItsTotalAndTheChartFollows)
{
    TGradePivo g;
    g.DefinirCampos(Campos());
    g.MoverCampo(2, TAreaPivo::Linha, 1);
    g.DefinirDados(Dados());
    TGraficoPivo grafico;
    QObject::connect(&g, &TGradePivo::LayoutAlterado, &grafico, [&] { grafico.Atualizar(g.Layout()); });
    grafico.Atualizar(g.Layout());
    EXPECT_EQ(grafico.Categorias(), QStringList({"Janeiro - Ana", "Janeiro - Bruno", "Fevereiro - Ana"}));
    EXPECT_EQ(grafico.Series(), QStringList({"2025 - Unidades"}));
    EXPECT_EQ(grafico.Valores(0), QList<double>({10, 5, 7}));

    EXPECT_EQ(Texto(g, 2, 0), QStringLiteral("− Janeiro"));
    Q_EMIT g.Tabela()->clicked(g.Tabela()->model()->index(2, 0));
    EXPECT_EQ(Texto(g, 2, 0), QStringLiteral("+ Janeiro"));
    EXPECT_EQ(Texto(g, 2, 2), "15");
    EXPECT_EQ(g.Tabela()->columnSpan(2, 0), 2);
    EXPECT_EQ(grafico.Categorias(), QStringList({"Janeiro", "Fevereiro - Ana"}));
    grafico.DefinirDiagrama(TGraficoPivo::dgLinhas);
    ASSERT_FALSE(grafico.chart()->series().isEmpty());
    EXPECT_EQ(static_cast<QLineSeries*>(grafico.chart()->series()[0])->pen().width(), 3);
}
