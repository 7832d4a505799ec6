#include "foundation/export/TDialogoArquivo.h"

#include <gtest/gtest.h>

namespace {

TEST(TDialogoArquivoTest, FilterPairsBecomeQtFilters)
{
    EXPECT_EQ(TDialogoArquivo::FiltroQt("Planilha Excel|*.xls"), "Planilha Excel (*.xls)");
    EXPECT_EQ(TDialogoArquivo::FiltroQt("Imagem JPG|*.jpg|Todos|*.jpg;*.jpeg"), "Imagem JPG (*.jpg);;Todos (*.jpg *.jpeg)");
    EXPECT_EQ(TDialogoArquivo::FiltroQt(""), "");
}

TEST(TDialogoArquivoTest, TheDefaultExtensionIsAddedOnlyWhenTheNameHasNone)
{
    struct {
        const char* Resposta;
        const char* Extensao;
        const char* Esperado;
    } casos[] = {
        {"/tmp/consulta", "xls", "/tmp/consulta.xls"},
        {"/tmp/consulta.xls", "xls", "/tmp/consulta.xls"},
        {"/tmp/consulta.csv", "xls", "/tmp/consulta.csv"},
        {"/tmp/pasta.v2/consulta", "xls", "/tmp/pasta.v2/consulta.xls"},
        {"/tmp/consulta", "", "/tmp/consulta"},
        {"", "xls", ""}, // cancelled
    };
    for (const auto& c : casos) {
        TOpcoesDialogoArquivo recebidas;
        TDialogoArquivo::DefinirManipulador([&](const TOpcoesDialogoArquivo& o) {
            recebidas = o;
            return QString::fromUtf8(c.Resposta);
        });
        TOpcoesDialogoArquivo o;
        o.Titulo = "Salvar";
        o.ExtensaoPadrao = QString::fromUtf8(c.Extensao);
        EXPECT_EQ(TDialogoArquivo::Executar(o), QString::fromUtf8(c.Esperado)) << c.Resposta;
        EXPECT_EQ(recebidas.Titulo, "Salvar");
    }
    TDialogoArquivo::DefinirManipulador({});
}

} // namespace
