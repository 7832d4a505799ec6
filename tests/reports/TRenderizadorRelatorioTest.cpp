// The renderer's pages for small fixtures: page breaks, texts and their places, conditional
// colours, groups by calendar day with their summaries, folded rows, missing fields.
#include "TRelatorioTeste.h"

#include "foundation/core/EVexaErro.h"
#include "reports/TModeloRelatorio.h"
#include "reports/TRenderizadorRelatorio.h"

#include <gtest/gtest.h>

namespace {

// A page 100 mm high, 10 mm margins: header 10 + column header 5 at the top, footer 10 at
// the bottom, so 70 mm for the body.
const char* const MODELO_GRUPOS = R"({
  "nome": "Teste",
  "pagina": { "largura": 150, "altura": 100, "margens": [10, 10, 10, 10] },
  "bandas": [
    { "nome": "Cab", "tipo": "cabecalhoPagina", "altura": 10,
      "itens": [ { "x": 0, "y": 0, "largura": "total", "altura": 5, "texto": "Título [vTitulo]" } ] },
    { "nome": "Col", "tipo": "cabecalhoColunas", "altura": 5,
      "itens": [ { "x": 0, "y": 0, "largura": 30, "altura": 5, "texto": "Dia" } ] },
    { "nome": "Grupo", "tipo": "cabecalhoGrupo", "campo": "dtSaida", "intervalo": "dia", "indice": "[dtSaida]",
      "altura": 10, "itens": [
        { "nome": "Dia", "x": 0, "y": 0, "largura": 20, "altura": 5, "texto": "[dtSaida]", "formato": "dd/mm/yyyy" },
        { "nome": "Soma", "x": 20, "y": 0, "largura": 20, "altura": 5, "texto": "[SUM(conf)]", "formato": "#,##0" },
        { "nome": "Pct", "x": 40, "y": 0, "largura": 20, "altura": 5, "texto": "[PCT(reconf;conf)]", "formato": "0.00%" },
        { "nome": "Cap", "x": 60, "y": 0, "largura": 20, "altura": 5, "texto": "[PCT100(erros;reconf)]", "formato": "0.00%" },
        { "nome": "Cont", "x": 80, "y": 0, "largura": 20, "altura": 5, "texto": "[COUNT] vol." } ] },
    { "nome": "Dados", "tipo": "dados", "altura": 5, "recolhido": true,
      "itens": [ { "x": 0, "y": 0, "largura": 20, "altura": 5, "texto": "[conf]",
                   "destaques": [ { "condicao": "conf < reconf", "cor": "#0000FF" } ] } ] },
    { "nome": "Rodape", "tipo": "rodapePagina", "altura": 10,
      "itens": [ { "x": 0, "y": 2, "largura": 40, "altura": 5, "texto": "[Page#]/[TotalPages#] [semCampo]" } ] }
  ]
})";

DataPacket Volumes(const QList<std::tuple<QDateTime, int, int, int>>& linhas)
{
    const auto c = [](const char* n, TTipoCampo t) { return TCampoDef{QString::fromLatin1(n), t, 0, {}, {}, true}; };
    DataPacket::Construtor b({c("dtSaida", TTipoCampo::ftDateTime), c("conf", TTipoCampo::ftInteger),
                              c("reconf", TTipoCampo::ftInteger), c("erros", TTipoCampo::ftInteger)});
    for (const auto& [d, conf, reconf, erros] : linhas)
        b.AdicionarLinha({d, conf, reconf, erros});
    return b.Concluir();
}

QDateTime Dia(int d, int h, int m = 0) { return QDateTime(QDate(2024, 3, d), QTime(h, m)); }

TOpcoesRenderizacao Opcoes()
{
    TOpcoesRenderizacao o;
    o.Agora = QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9));
    o.Variaveis.insert(QStringLiteral("VTITULO"), QStringLiteral("D'Ávila & \"cia\" [x]"));
    return o;
}

const TObjetoRelatorio* Objeto(const TRelatorioPreparado& r, int pagina, const QString& texto)
{
    for (const TObjetoRelatorio& o : r.Paginas[static_cast<size_t>(pagina)].Objetos)
        if (o.Tipo == TObjetoRelatorio::otTexto && o.Texto == texto)
            return &o;
    return nullptr;
}

int Contar(const TRelatorioPreparado& r, int pagina, const QString& texto)
{
    return static_cast<int>(r.Textos(pagina).count(texto));
}

} // namespace

TEST(TRenderizadorRelatorio, GroupsByCalendarDayWithTheirOwnSumsAndPercentages)
{
    // unsorted timestamps of three days; day 2 has a row at 23:59 and one at 00:01
    const DataPacket d = Volumes({{Dia(2, 10), 1, 1, 0}, {Dia(1, 9), 1, 0, 0}, {Dia(3, 8), 0, 0, 0},
                                  {Dia(2, 23, 59), 1, 1, 4}, {Dia(1, 23, 59), 1, 1, 1}, {Dia(2, 0, 1), 0, 1, 0}});
    QStringList ausentes;
    const TRelatorioPreparado r =
        TRenderizadorRelatorio::Renderizar(TModeloRelatorio::DeJson(MODELO_GRUPOS), d, Opcoes(), &ausentes);
    ASSERT_EQ(r.PaginaCount(), 1);
    const QStringList t = r.Textos(0);
    // header, column header, one line per day in date order, footer
    const QStringList esperado = {
        "Título D'Ávila & \"cia\" [x]", "Dia",
        "01/03/2024", "2", "50,00%", "100,00%", "2 vol.", // day 1: 2 checked, 1 re-checked, 1 error
        "02/03/2024", "2", "150,00%", "100,00%", "3 vol.", // day 2: 4 errors among 3 re-checked: capped
        "03/03/2024", "0", "0,00%", "0,00%", "1 vol.",     // nothing checked: 0, never a division by zero
        "1/1 "};
    EXPECT_EQ(t, esperado);
    // folded data rows print nothing; the outline has one entry per day, in order
    ASSERT_EQ(r.Indice.size(), 3u);
    EXPECT_EQ(r.Indice[0].Texto, "01/03/2024");
    EXPECT_EQ(r.Indice[2].Texto, "03/03/2024");
    EXPECT_DOUBLE_EQ(r.Indice[1].Y, 10 + 10 + 5 + 10);
    // the field the footer names but no row carries prints empty and is reported
    EXPECT_EQ(ausentes, QStringList{"semCampo"});
    // group numbers go with the header's objects (the preview unfolds by them)
    EXPECT_EQ(Objeto(r, 0, "02/03/2024")->Grupo, 1);
    EXPECT_EQ(Objeto(r, 0, "Dia")->Grupo, -1);
    // values alone keep their number for the spreadsheet
    EXPECT_DOUBLE_EQ(Objeto(r, 0, "150,00%")->Valor.toDouble(), 150.0);
}

TEST(TRenderizadorRelatorio, UnfoldedGroupsShowTheirRowsAndBreakPages)
{
    QList<std::tuple<QDateTime, int, int, int>> linhas;
    for (int i = 0; i < 30; ++i)
        linhas.append({Dia(1 + i / 15, 8, i), i % 2, 1, 0});
    const DataPacket d = Volumes(linhas);
    TOpcoesRenderizacao o = Opcoes();
    o.GruposExpandidos = {0};
    const TModeloRelatorio m = TModeloRelatorio::DeJson(MODELO_GRUPOS);
    const TRelatorioPreparado r = TRenderizadorRelatorio::Renderizar(m, d, o);
    // body: 55 mm from y = 25 to 80 (the footer takes 80 to 90). Day 1: its header and 9 rows
    // fit on page 1, 6 rows go to page 2 under the headers, then day 2's folded header.
    ASSERT_EQ(r.PaginaCount(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(Contar(r, p, "Dia"), 1) << p; // the column header on every page
        EXPECT_EQ(r.Textos(p).last(), QStringLiteral("%1/2 ").arg(p + 1));
        const TObjetoRelatorio* rodape = Objeto(r, p, QStringLiteral("%1/2 ").arg(p + 1));
        ASSERT_NE(rodape, nullptr);
        EXPECT_DOUBLE_EQ(rodape->Retangulo.top(), 100 - 10 - 10 + 2);
    }
    EXPECT_EQ(Contar(r, 0, "0") + Contar(r, 0, "1"), 9);
    EXPECT_EQ(Contar(r, 1, "0") + Contar(r, 1, "1"), 6);
    EXPECT_EQ(Contar(r, 1, "02/03/2024"), 1); // day 2 stays folded
    EXPECT_EQ(r.Indice[1].Pagina, 1);
    // the first row on page 2 is placed right under the column header
    double topo = 1e9;
    for (const TObjetoRelatorio& x : r.Paginas[1].Objetos)
        if (x.Texto == "0" || x.Texto == "1")
            topo = std::min(topo, x.Retangulo.top());
    EXPECT_DOUBLE_EQ(topo, 25);
    // conditional colour: a row whose conf is below reconf is blue, the others keep black
    for (const TObjetoRelatorio& x : r.Paginas[0].Objetos)
        if (x.Texto == "0")
            EXPECT_EQ(QColor::fromRgba(x.Cor), QColor(0, 0, 255));
        else if (x.Texto == "1")
            EXPECT_EQ(QColor::fromRgba(x.Cor), QColor(Qt::black));
}

TEST(TRenderizadorRelatorio, PickingTemplatePlacesEveryColumnAndTotalsBothUnitColumns)
{
    const TModeloRelatorio m = TModeloRelatorio::Carregar(QStringLiteral("QrpIndicadorSeparacao"));
    EXPECT_TRUE(m.Paisagem);
    EXPECT_DOUBLE_EQ(m.LarguraUtil(), 277);
    // rows as the print form completes them (computed columns included)
    const auto c = [](const char* n, TTipoCampo t) { return TCampoDef{QString::fromLatin1(n), t, 0, {}, {}, true}; };
    DataPacket::Construtor b({c("CdUsuario", TTipoCampo::ftInteger), c("NmUsuario", TTipoCampo::ftString),
                              c("QtSolicitada", TTipoCampo::ftInteger), c("QtAtendida", TTipoCampo::ftInteger),
                              c("UnidHr", TTipoCampo::ftInteger)});
    b.AdicionarLinha({7, "Ana", 1200, 1199, 133});
    b.AdicionarLinha({8, "Bia", 50, 50, 20});
    QStringList ausentes;
    const TRelatorioPreparado r = TRenderizadorRelatorio::Renderizar(m, b.Concluir(), Opcoes(), &ausentes);
    ASSERT_EQ(r.PaginaCount(), 1);
    const TObjetoRelatorio* curta = Objeto(r, 0, "1.199");
    const TObjetoRelatorio* cheia = Objeto(r, 0, "50");
    ASSERT_NE(curta, nullptr);
    ASSERT_NE(cheia, nullptr);
    EXPECT_EQ(QColor::fromRgba(curta->Cor), QColor(Qt::red));  // picked below requested
    EXPECT_EQ(QColor::fromRgba(cheia->Cor), QColor(Qt::black)); // "50" of QtSolicitada or QtAtendida: both black
    // columns land where the titles are: "Un Separada" over the picked units
    const TObjetoRelatorio* titulo = Objeto(r, 0, "Un Separada");
    ASSERT_NE(titulo, nullptr);
    EXPECT_DOUBLE_EQ(curta->Retangulo.left(), titulo->Retangulo.left());
    EXPECT_DOUBLE_EQ(curta->Retangulo.top(), 10 + 22 + 14); // under page and column headers
    EXPECT_DOUBLE_EQ(Objeto(r, 0, "Bia")->Retangulo.top(), 10 + 22 + 14 + 5);
    // "Totalizando": requested total under "Un Atendida", picked total under "Un Separada"
    const TObjetoRelatorio* somaSolicitada = Objeto(r, 0, "1.250");
    const TObjetoRelatorio* somaAtendida = Objeto(r, 0, "1.249");
    ASSERT_NE(somaSolicitada, nullptr);
    ASSERT_NE(somaAtendida, nullptr);
    EXPECT_DOUBLE_EQ(somaSolicitada->Retangulo.left(), Objeto(r, 0, "Un Atendida")->Retangulo.left());
    EXPECT_DOUBLE_EQ(somaAtendida->Retangulo.left(), titulo->Retangulo.left());
    EXPECT_TRUE(r.Textos(0).contains("Totalizando"));
    // the fields these rows lack are reported once each and print empty
    EXPECT_TRUE(ausentes.contains("IndSepUnHora"));
    EXPECT_TRUE(ausentes.contains("HrTrab"));
    EXPECT_EQ(ausentes.count("HrTrab"), 1);
}

TEST(TRenderizadorRelatorio, EmptyRowsStillPrintOnePageAndBadTemplatesAreRefused)
{
    const TRelatorioPreparado r =
        TRenderizadorRelatorio::Renderizar(TModeloRelatorio::DeJson(MODELO_GRUPOS), Volumes({}), Opcoes());
    ASSERT_EQ(r.PaginaCount(), 1);
    EXPECT_EQ(r.Textos(0), (QStringList{"Título D'Ávila & \"cia\" [x]", "Dia", "1/1 "}));

    const struct {
        const char* json;
        const char* mensagem;
    } ruins[] = {
        {R"({"bandas":[{"tipo":"dados","itens":[{"texto":"x","destaques":[{"condicao":"a <","cor":"red"}]}]}]})",
         "Condição inválida no modelo do relatório: a <"},
        {R"({"bandas":[{"tipo":"cabecalhoGrupo"}]})", "Modelo de relatório inválido: a banda \"\" não tem campo de grupo."},
        {R"({"bandas":[{"tipo":"rodape"}]})", "Modelo de relatório inválido: tipo de banda \"rodape\"."},
        {R"({"herda":"NaoExiste"})", "Modelo de relatório inválido: o modelo \"NaoExiste\" não existe."},
        {R"({"bandas":[{"tipo":"dados","itens":[{"texto":"x","cor":"vermelhoo"}]}]})",
         "Modelo de relatório inválido: cor \"vermelhoo\"."},
    };
    for (const auto& c : ruins) {
        try {
            TModeloRelatorio::DeJson(c.json);
            ADD_FAILURE() << c.json;
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(TRenderizadorRelatorio, ConditionsCompareNumbersAsNumbersAndTextsAsTexts)
{
    const struct {
        const char* condicao;
        QVariant a, b;
        bool esperado;
    } casos[] = {
        {"x < y", 9, 10, true},      {"x < y", QStringLiteral("9"), QStringLiteral("10"), true},
        {"x >= y", 10, 10, true},    {"x <> y", QVariant(), 0, false}, // NULL reads as 0
        {"x = y", QStringLiteral("abc"), QStringLiteral("abc"), true}, {"x > y", QStringLiteral("b"), QStringLiteral("a"), true},
        {"x <= y", 11.5, 11, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCondicaoRelatorio::Ler(c.condicao).Comparar(c.a, c.b), c.esperado) << c.condicao;
    const TCondicaoRelatorio k = TCondicaoRelatorio::Ler("Status = 'O''K'");
    EXPECT_TRUE(k.Esquerda().Campo);
    EXPECT_FALSE(k.Direita().Campo);
    EXPECT_EQ(k.Direita().Constante.toString(), "O'K");
}

// A page narrower between its margins than the form (60 mm for a form 100 mm wide) used to
// leave the right-hand items past the paper: the whole form is reduced to the page, places,
// sizes, lines, fonts and the outline alike, and the same rows print in the same order.
TEST(TRenderizadorRelatorio, AFormWiderThanThePaperIsReducedToItNeverCut)
{
    const DataPacket d = Volumes({{Dia(1, 9), 1, 0, 0}, {Dia(2, 10), 1, 1, 0}, {Dia(2, 11), 1, 1, 0}, {Dia(3, 8), 0, 0, 0}});
    const TModeloRelatorio largo = TModeloRelatorio::DeJson(MODELO_GRUPOS);
    TModeloRelatorio estreito = largo;
    estreito.LarguraPapel = 80;
    EXPECT_DOUBLE_EQ(largo.LarguraFormulario(), 100);
    EXPECT_DOUBLE_EQ(largo.Reducao(), 1);
    ASSERT_DOUBLE_EQ(estreito.Reducao(), 0.6);
    const TRelatorioPreparado a = TRenderizadorRelatorio::Renderizar(largo, d, Opcoes());
    const TRelatorioPreparado r = TRenderizadorRelatorio::Renderizar(estreito, d, Opcoes());
    ASSERT_EQ(r.PaginaCount(), 1);
    EXPECT_DOUBLE_EQ(r.Paginas[0].Largura, 80);
    EXPECT_DOUBLE_EQ(r.Paginas[0].Altura, 100);
    EXPECT_EQ(r.Textos(0), a.Textos(0));
    for (const TObjetoRelatorio& o : r.Paginas[0].Objetos)
        EXPECT_LE(o.Retangulo.right(), 80 - 10 + 1e-9) << qPrintable(o.Texto);
    // the last column: 80 mm from the margin, 20 wide, at 60 %
    const TObjetoRelatorio* cont = Objeto(r, 0, "2 vol.");
    ASSERT_NE(cont, nullptr);
    EXPECT_NEAR(cont->Retangulo.left(), 10 + 80 * 0.6, 1e-9);
    EXPECT_NEAR(cont->Retangulo.width(), 20 * 0.6, 1e-9);
    EXPECT_NEAR(cont->Retangulo.top(), 10 + (10 + 5 + 10) * 0.6, 1e-9); // under the day before
    EXPECT_NEAR(cont->Espessura, 0.3 * 0.6, 1e-6);
    ASSERT_EQ(r.Fontes.size(), a.Fontes.size());
    for (size_t i = 0; i < r.Fontes.size(); ++i)
        EXPECT_NEAR(r.Fontes[i].Tamanho, a.Fontes[i].Tamanho * 0.6, 1e-9);
    ASSERT_EQ(r.Indice.size(), 3u);
    EXPECT_NEAR(r.Indice[1].Y, 10 + (10 + 5 + 10) * 0.6, 1e-9);
}
