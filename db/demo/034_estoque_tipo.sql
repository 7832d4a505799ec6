-- Motivos de reserva além do volume de saída (que vem com o banco). Fixos.
insert into tbEstoqueReservaMotivo (cdReservaMotivo, nmReservaMotivo, BloqueiaEstoque) values
  (2, 'Inventário', 1), (3, 'Avaria em análise', 1), (4, 'Pedido Especial', 0)
on conflict do nothing;
