/*
 * Seeds the database for the receiving tests and loads their invoices. SetUp runs the stock
 * fixture's setup and then the Recebimento script. Entrada reads an invoice back through
 * TEntrada::PegarEntrada, so each call sees the rows as they stand at that moment.
 */
#include "TEntradaTeste.h"

// The doubled quote in 'NF''10' is SQL escaping, so the stored invoice number is NF'10. Each
// product's batch quantities add up to its invoice quantity: 6 + 4 = 10 for 100, and 5 for 200.
// Only the profile insert tolerates a key that already exists.
const char* const TEntradaTeste::Recebimento = R"(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (0, 'Sistema', 'x', 1, 1), (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1), (3, 'Carla', 'x', 1, 1);
insert into tbFornecedor (cdFornecedor, nmFornecedor, ValidadeMinima) values
  (1, 'Alfa Distribuidora', 6), (2, 'Beta Comercial', 12);
insert into tbDevolucaoMotivo (cdDevolucaoMotivo, nmDevolucaoMotivo) values (1, 'Avaria no transporte'), (2, 'Não pedido');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo, cdEstoqueTipo, cdEntradaTipoConferencia) values
  (1, 'Compra', 1, 1), (2, 'Cross', 2, 1), (3, 'Quarentena', 3, 1), (4, 'Dev Loja', 6, 1),
  (5, 'Bonificação', 1, 3), (6, 'Bonif. Cross', 2, 3), (7, 'Bonif. Loja', 6, 3), (8, 'Bonif. Quarentena', 3, 3);
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtNotaFiscal, cdEntradaTipo, cdEntradaStatus,
                       cdImpressaoStatus, cdFornecedor) values
  (10, '2026-03-02 09:00', 'NF''10', '2026-02-27', 1, 1, 0, 1);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (10, 100, 10), (10, 200, 5);
insert into tbEntradaProdutoLote (cdEntrada, cdProduto, nmLote, qtNotaFiscal) values
  (10, 100, 'L1', 6), (10, 100, 'L2', 4), (10, 200, 'L3', 5);
)";

void TEntradaTeste::SetUp()
{
    // Runs first, so that the receiving rows are added on top of the stock tests' data.
    TEstoqueTeste::SetUp();
    Sql(Recebimento);
}

// The code is passed as text, so Entrada(10) looks up "10".
std::unique_ptr<TEntrada> TEntradaTeste::Entrada(int pCodigo) { return TEntrada::PegarEntrada(QString::number(pCodigo)); }
