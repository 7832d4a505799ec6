// What the picking and checking work on a volume refuses before it writes: counts below 0 or
// above what the batch's checking row asks, batches the volume does not check or that do not
// exist, product lines that are not whole positive numbers or that the order does not ask for
// (or not that many), batch lines beyond their product's line or of a product the volume does
// not carry, the collector's fractions, other products' batches and unknown users, a count
// outside the product's quantity, status codes that name no status. Each refusal leaves every
// table as it was; the accepted neighbours of each refusal go through.
#include "TSaidaTeste.h"

#include "foundation/data/TClientDataSet.h"
#include "model/shipping/TSaidaVolume.h"
#include "support/TAssinaturaTabelas.h"

#include <array>
#include <climits>
#include <functional>
#include <memory>

namespace {

struct TLinhaColetor {
    int Lote;
    QVariant Quantidade;
    qint64 Produto;
};

// The collector's batches of volume 11 (address 1), the quantity in a real field as the
// collector's screen keeps it.
std::unique_ptr<TClientDataSet> Coletor(std::initializer_list<TLinhaColetor> linhas)
{
    auto d = std::make_unique<TClientDataSet>();
    d->FieldDefs = {TCampoDef{"CdVolume", TTipoCampo::ftLargeint}, TCampoDef{"CdEndereco", TTipoCampo::ftInteger},
                    TCampoDef{"CdLote", TTipoCampo::ftInteger}, TCampoDef{"QtSolicitada", TTipoCampo::ftFloat},
                    TCampoDef{"CdProduto", TTipoCampo::ftLargeint}};
    d->CreateDataSet();
    for (const TLinhaColetor& l : linhas) {
        d->Append();
        d->FieldByName("CdVolume").SetAsInteger(11);
        d->FieldByName("CdEndereco").SetAsInteger(1);
        d->FieldByName("CdLote").SetAsInteger(l.Lote);
        d->FieldByName("QtSolicitada").SetValue(l.Quantidade);
        d->FieldByName("CdProduto").SetAsInteger(l.Produto);
        d->Post();
    }
    return d;
}

// The batch rows of AjustarLotes (product, batch, requested).
DataPacket Lotes(std::initializer_list<std::array<qint64, 3>> linhas)
{
    TClientDataSet t;
    t.FieldDefs = {TCampoDef{"cdProduto", TTipoCampo::ftLargeint}, TCampoDef{"cdLote", TTipoCampo::ftInteger},
                   TCampoDef{"cdEstoqueTipo", TTipoCampo::ftInteger}, TCampoDef{"cdEndereco", TTipoCampo::ftInteger},
                   TCampoDef{"qtSolicitada", TTipoCampo::ftInteger}, TCampoDef{"qtConferida", TTipoCampo::ftInteger}};
    t.CreateDataSet();
    for (const auto& l : linhas) {
        t.Append();
        t.FieldByName("cdProduto").SetAsInteger(l[0]);
        t.FieldByName("cdLote").SetAsInteger(l[1]);
        t.FieldByName("cdEstoqueTipo").SetAsInteger(4);
        t.FieldByName("cdEndereco").SetAsInteger(1);
        t.FieldByName("qtSolicitada").SetAsInteger(l[2]);
        t.FieldByName("qtConferida").SetAsInteger(0);
        t.Post();
    }
    return t.Data();
}

} // namespace

// Order 10 asks 30 of product 100 and 12 of product 200 (not 300). Its volume 11, being checked,
// asks 20 of 100 (batch line L1 20, full) and 12 of 200 (no batch line yet); its checking row of
// L3 (product 200) asks 12. Batch L5 is of product 300.
class TSaidaVolumeRecusasTest : public TSaidaTeste {
protected:
    void SetUp() override
    {
        TSaidaTeste::SetUp();
        Saida(10);
        Sql("insert into tbSaidaProduto (cdSaida, cdProduto, qtSolicitada, qtEmbalagem) values (10, 100, 30, 10), (10, 200, 12, 1)");
        Volume(11, 10, 1, 5);
        Produto(11, 100, 20, 10);
        Produto(11, 200, 12);
        Lote(11, 1, 4, 1, 20);
        Sql("insert into tbSaidaVolumeConferencia (cdVolume, cdLote, cdEstoqueTipo, cdEndereco, qtSolicitada, qtConferida) "
            "values (11, 3, 4, 2, 12, 0)");
    }
};

TEST_F(TSaidaVolumeRecusasTest, BadInputIsRefusedWithNothingWritten)
{
    const QString suporte = "Informe esse Código(Vexa_854/121 ";
    struct TCaso {
        const char* Nome;
        std::function<void(TSaidaVolume&)> Operacao;
        QString Esperado; // "" = accepted
    };
    const TCaso casos[] = {
        // checking counts
        {"count above the batch's row", [](TSaidaVolume& v) { v.ConferirItem(3, 100000); },
         suporte + "Quantidade inválida!\rA quantidade conferida (100000) está acima da quantidade solicitada do Lote L3 (12)."},
        {"negative count", [](TSaidaVolume& v) { v.ConferirItem(3, -5); },
         suporte + "Quantidade inválida!\rA quantidade conferida não pode ser menor que zero."},
        {"count of a batch the volume does not check", [](TSaidaVolume& v) { v.ConferirItem(1, 5); },
         suporte + "Lote inválido!\rO Lote L1 não está na conferência do Volume 11."},
        {"count of a batch that does not exist", [](TSaidaVolume& v) { v.ConferirItem(99, 1); },
         suporte + "Lote não encontrado!\rCódigo informado: 99"},
        {"count of what the row asks", [](TSaidaVolume& v) { v.ConferirItem(3, 12); }, ""},
        // product lines
        {"product quantity 0", [](TSaidaVolume& v) { v.InserirProduto(100, 0, 10); },
         "Quantidade inválida!\rA quantidade do Produto deve ser maior do que zero."},
        {"negative product quantity", [](TSaidaVolume& v) { v.InserirProduto(100, -12, 10); },
         "Quantidade inválida!\rA quantidade do Produto deve ser maior do que zero."},
        {"the largest integer", [](TSaidaVolume& v) { v.InserirProduto(100, INT_MAX, 10); },
         "Quantidade inválida!\rOs Volumes da Saída 10 pediriam 2147483667 do Produto 100, mais do que os 30 da Saída."},
        {"package 0", [](TSaidaVolume& v) { v.InserirProduto(200, 1, 0); },
         "Embalagem inválida!\rA embalagem do Produto deve ser maior do que zero."},
        {"negative package", [](TSaidaVolume& v) { v.InserirProduto(200, 1, -6); },
         "Embalagem inválida!\rA embalagem do Produto deve ser maior do que zero."},
        {"product the order does not ask for", [](TSaidaVolume& v) { v.InserirProduto(300, 4, 4); },
         "Produto inválido!\rO Produto 300 não faz parte da Saída 10."},
        {"product that does not exist", [](TSaidaVolume& v) { v.InserirProduto(999, 4, 1); },
         "Produto não encontrado!\rCódigo informado: 999"},
        {"the rest of what the order asks", [](TSaidaVolume& v) { v.InserirProduto(100, 10, 10); }, ""},
        {"one more than the order asks", [](TSaidaVolume& v) { v.InserirProduto(100, 1, 10); },
         "Quantidade inválida!\rOs Volumes da Saída 10 pediriam 31 do Produto 100, mais do que os 30 da Saída."},
        // batch lines (product 100's line now asks 30, its batch lines 20)
        {"negative batch quantity", [](TSaidaVolume& v) { v.InserirLote(2, 4, 1, -5); },
         "Quantidade inválida!\rA quantidade do Lote deve ser maior do que zero."},
        {"batch of a product the volume does not carry", [](TSaidaVolume& v) { v.InserirLote(5, 4, 1, 1); },
         "Lote inválido!\rO Produto 300 do Lote L5 não faz parte do Volume 11."},
        {"batch that does not exist", [](TSaidaVolume& v) { v.InserirLote(99, 4, 1, 1); },
         "Lote não encontrado!\rCódigo informado: 99"},
        {"batch lines beyond the product's line", [](TSaidaVolume& v) { v.InserirLote(2, 4, 1, 11); },
         "Quantidade inválida!\rOs Lotes do Produto 100 somariam 31, mais do que os 30 que o Volume pede."},
        {"batch lines up to the product's line", [](TSaidaVolume& v) { v.InserirLote(2, 4, 1, 10); }, ""},
        // the collector's batches of product 100 (its line asks 30)
        {"collector's negative quantity",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{1, -4, 100}}), 4); },
         "Quantidade inválida!\rA quantidade do Lote deve ser um número inteiro maior do que zero: -4."},
        {"collector's fraction",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{1, 20, 100}, {2, 2.5, 100}}), 4); },
         "Quantidade inválida!\rA quantidade do Lote deve ser um número inteiro maior do que zero: 2.5."},
        {"collector's batch of another product",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{3, 8, 100}}), 4); },
         "Lote inválido!\rO Lote L3 não é do Produto 100."},
        {"collector's unknown user",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{1, 8, 100}}), 77); },
         "Usuário não encontrado!\rCódigo informado: 77"},
        {"collector's batches beyond the line",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{1, 20, 100}, {2, 11, 100}}), 4); },
         "Quantidade inválida!\rOs Lotes do Produto 100 somariam 31, mais do que os 30 que o Volume pede."},
        {"collector's batches within the line",
         [](TSaidaVolume&) { TSaidaVolume::SalvaAjusteLoteColetor(*Coletor({{1, 20, 100}, {2, 10, 100}}), 4); }, ""},
        // spreading a count over batches
        {"count above the product's quantity",
         [](TSaidaVolume& v) { v.AjustarLotes(100, 20, 25, Lotes({{100, 1, 20}})); },
         "Quantidade inválida!\rA quantidade conferida (25) deve estar entre 0 e a quantidade do Produto (20)."},
        {"another product's batch among the product's rows",
         [](TSaidaVolume& v) { v.AjustarLotes(100, 20, 10, Lotes({{100, 1, 12}, {100, 3, 8}})); },
         "Lote inválido!\rO Lote L3 não é do Produto 100."},
        // status codes
        {"status 55", [](TSaidaVolume& v) {
             THistorico h;
             h.SetCodigoUsuario(3);
             v.AlterarStatus(55, h);
         },
         "Código do Status do Volume inválido!"},
        {"status 0", [](TSaidaVolume& v) {
             THistorico h;
             h.SetCodigoUsuario(3);
             v.AlterarStatus(0, h);
         },
         "Código do Status do Volume inválido!"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto v = TSaidaVolume::PegarVolume("11");
        ConferirRecusa(NomeBanco, [&] { caso.Operacao(*v); }, caso.Esperado);
    }
    EXPECT_EQ(Texto("select string_agg(format('%s:%s=%s', cdVolume, cdLote, qtSolicitada), ' ' order by cdLote) "
                    "from tbSaidaVolumeLote"),
              "11:1=20 11:2=10");
    EXPECT_EQ(Texto("select qtConferida from tbSaidaVolumeConferencia where cdLote = 3"), "12");
}

// An unknown code that only the database knows to be unknown (an address no row has) is told
// in Portuguese, naming what was not found, with nothing written.
TEST_F(TSaidaVolumeRecusasTest, AnUnknownAddressIsNamedInPortuguese)
{
    auto v = TSaidaVolume::PegarVolume("11");
    const QString antes = AssinaturaTabelas(NomeBanco);
    EXPECT_EQ(Erro([&] { v->InserirLote(4, 4, 4242, 5); }), "Endereço não encontrado!\rCódigo informado: 4242");
    EXPECT_EQ(AssinaturaTabelas(NomeBanco), antes);
}
