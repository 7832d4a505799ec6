// Chart datasets: rebuilt empty with the three fields on every refresh, texts cut to size.
#include "dashboards/uDataSetGrafico.h"

#include "dashboards/TWebCharts.h"
#include "foundation/data/TClientDataSet.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// Tests the chart dataset helpers. RecriarDataSetGrafico rebuilds a TClientDataSet with only the
// Label, Value and RGB fields and no rows, and AdicionarPontoGrafico appends a point, cutting each
// text to its field size. The first test refreshes twice, then checks that only the second
// refresh's row remains and that TWebCharts reads its value '7,5' as 7.5.
TEST(uDataSetGraficoTest, RebuildingReplacesEveryRowOfThePreviousRefresh)
{
    TClientDataSet cds;
    RecriarDataSetGrafico(cds);
    AdicionarPontoGrafico(cds, "ANA", "10", "0, 0, 128");
    AdicionarPontoGrafico(cds, "BRUNO", "20", "0, 0, 128");
    RecriarDataSetGrafico(cds);
    AdicionarPontoGrafico(cds, "CAIO", "7,5", "0, 128, 0");

    const DataPacket dados = cds.Data();
    ASSERT_EQ(dados.RecordCount(), 1);
    ASSERT_EQ(dados.FieldCount(), 3);
    EXPECT_EQ(dados.Campo(0).Nome, "Label");
    EXPECT_EQ(dados.Campo(1).Nome, "Value");
    EXPECT_EQ(dados.Campo(2).Nome, "RGB");
    EXPECT_EQ(dados.Texto(0, 0), "CAIO");
    const QJsonObject cfg = TWebCharts::ConfiguracaoGrafico({TTypeChart::bar, "x", 12, 0, {{"s", dados}}});
    EXPECT_EQ(cfg["data"].toObject()["datasets"].toArray()[0].toObject()["data"].toArray(), QJsonArray{7.5});
}

TEST(uDataSetGraficoTest, TextsAreCutToTheirFieldSizes)
{
    const QString nome = QStringLiteral("ROTA METROPOLITANA NORTE - SETOR INDUSTRIAL E PORTUARIO DE ITAJAI");
    for (int tamanho : {20, 50}) {
        TClientDataSet cds;
        RecriarDataSetGrafico(cds, tamanho);
        // Label takes the size passed, 20 or 50. Value keeps 50 of the 60 digits and RGB keeps 20
        // characters whatever that size is.
        AdicionarPontoGrafico(cds, nome, QString(60, QLatin1Char('9')), "0, 128, 0, e mais texto que o campo");
        EXPECT_EQ(cds.FieldByName("Label").AsString(), nome.left(tamanho));
        EXPECT_EQ(cds.FieldByName("Value").AsString().size(), 50);
        EXPECT_EQ(cds.FieldByName("RGB").AsString().toStdString(), "0, 128, 0, e mais te");
    }
}
