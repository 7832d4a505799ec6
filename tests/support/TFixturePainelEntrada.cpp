/*
 * Defines the SQL script declared in the header as a single string of inserts that build the
 * receiving history. The script fills sectors, addresses, products, batches, users, supplier,
 * reasons, invoices, invoice lines, checked batches, segregations, returns and waiting-area stock.
 * Each row's codes refer only to rows inserted earlier in the same text.
 */
#include "support/TFixturePainelEntrada.h"

// The doubled quote in 'D''ÁGUA' is SQL's escape for an apostrophe. Only the profile insert uses
// "on conflict do nothing", so that row may already exist. Invoice 6 has status 1 and no checking
// date. Its confirmed line sits in tbEntradaLote and the checking still in progress sits in
// tbEntradaConferenciaLote. In invoice 3, the quantities of products 1, 3 and 5 split as entered
// plus segregated plus returned, for example 21 = 20 + 1 + 0 and 6 = 2 + 0 + 4. Its arrival time
// carries fractional seconds.
const char* const FixturePainelEntrada = R"(
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'PICKING A', 1), (2, 'PICKING B', 1), (3, 'D''ÁGUA', 1), (4, 'A', 1), (5, '', 1);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor) values
  (10, '01010101', 1), (20, '02010101', 2), (30, '03010101', 3), (40, '04010101', 4), (50, '05010101', 5);
insert into tbProduto (cdProduto, nmProduto, cdEndereco) values
  (1, 'Dipirona', 10), (2, 'Soro', 30), (3, 'Gaze', null), (4, 'Luva', 40), (5, 'Seringa', 50);
insert into tbLote (cdLote, cdProduto, nmLote) values (11, 1, 'L1'), (21, 2, 'L2'), (31, 3, 'L3'), (41, 4, 'L4'), (51, 5, 'L5');
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Conferentes') on conflict do nothing;
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (1, 'Ana', 'x', 1, 1), (2, 'Bruno', 'x', 1, 1), (3, 'Carla', 'x', 1, 1);
insert into tbFornecedor (cdFornecedor, nmFornecedor) values (1, 'Alfa');
insert into tbEntradaTipo (cdEntradaTipo, nmEntradaTipo) values (1, 'Compra');
insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo) values (1, 'Avaria');
insert into tbDevolucaoMotivo (cdDevolucaoMotivo, nmDevolucaoMotivo) values (1, 'Vencido');
insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, dtConferencia, cdEntradaTipo, cdEntradaStatus, cdFornecedor,
                       DtChegadaCarga, HrChegadaCarga) values
  (1, '2023-03-10 09:00', '1001', '2023-03-15 10:00', 1, 2, 1, '2023-03-10', '08:00'),
  (2, '2023-04-02 09:00', '2002', '2023-04-05 10:00', 1, 2, 1, '2023-04-02', '08:00'),
  (3, '2024-03-01 08:00', '3003', '2024-03-04 09:00', 1, 2, 1, '2024-03-01', '07:30:15.250'),
  (4, '2024-03-31 15:00', '4004', '2024-03-31 18:00', 1, 2, 1, '2024-03-31', '14:00'),
  (5, '2024-04-01 09:00', '5005', '2024-04-02 10:00', 1, 2, 1, '2024-04-01', '08:00'),
  (6, '2024-03-10 09:00', '6006', null, 1, 1, 1, null, null);
insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal, qtEntrada, qtSegregada, qtDevolvida) values
  (1, 1, 5, 5, 0, 0),
  (2, 1, 10, 10, 0, 0), (2, 2, 4, 4, 0, 0),
  (3, 1, 21, 20, 1, 0), (3, 2, 7, 7, 0, 0), (3, 3, 5, 3, 2, 0), (3, 4, 6, 6, 0, 0), (3, 5, 6, 2, 0, 4),
  (4, 1, 10, 8, 0, 0), (4, 2, 3, 0, 0, 3),
  (5, 1, 100, 100, 0, 0),
  (6, 1, 80, 0, 0, 0), (6, 2, 20, 0, 0, 0);
insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal) values
  (1, 11, 1, 5, '2023-03-15', '09:00', '2023-03-15', '09:30'),
  (2, 11, 1, 10, '2023-04-05', '09:00', '2023-04-05', '09:30'),
  (2, 21, 2, 4, '2023-04-05', '09:10', '2023-04-05', '09:40'),
  (3, 11, 1, 20, '2024-03-04', '08:10', '2024-03-04', '08:40'),
  (3, 21, 2, 7, '2024-03-04', '08:05', '2024-03-04', '08:30'),
  (3, 31, 2, 3, '2024-03-04', '08:20', '2024-03-04', '08:50'),
  (3, 41, 3, 6, '2024-03-04', '08:15', '2024-03-04', '08:45'),
  (3, 51, 3, 2, '2024-03-04', '08:25', '2024-03-04', '08:55'),
  (4, 11, 2, 8, '2024-03-31', '16:00', '2024-03-31', '17:00'),
  (5, 11, 1, 100, '2024-04-02', '09:00', '2024-04-02', '09:30'),
  (6, 11, 3, 50, '2024-03-10', '10:00', '2024-03-10', '10:30');
insert into tbEntradaConferenciaLote (cdEntrada, cdLote, cdUsuario, qtEntrada, DtConfIni, HrInicio, DtConfFin, HrFinal) values
  (6, 21, 1, 9, '2024-03-10', '11:00', '2024-03-10', '11:20');
insert into tbEntradaSegregado (cdEntrada, cdLote, cdUsuario, cdSegregadoMotivo, qtSegregada) values
  (3, 11, 1, 1, 1), (3, 31, 2, 1, 2);
insert into tbEstoqueEspera (cdLote, qtLote) values (11, 30), (21, 5), (51, 7);
insert into tbEntradaDevolucao (cdEntrada, cdLote, cdUsuario, cdDevolucaoMotivo, qtDevolvida) values
  (3, 51, 3, 1, 4), (4, 21, 2, 1, 3), (5, 11, 1, 1, 1);
)";
