-- Segregated units per sector in the base month of the checking date (MotivosEntradaMesSetor).
-- Only the month and the year are bound: invoice, period and number are open.
select nmEnderecoSetor as "nmEnderecoSetor", Quantidade as "QtSegregada"
  from MotivosEntradaMesSetor('S', :pAnoBase, :pMesBase)
 order by 1
