-- Parameters of the outbound side that the statements read inside the SQL.
-- saiExibirDadosCliente: 0 hides the clients' codes and names from the outbound lists.
-- Same code as in the demo parameters, so either may come first.
insert into tbParametro (cdParametro, nmParametro, vlParametro)
select 12, 'saiExibirDadosCliente', '1'
where not exists (select 1 from tbParametro where lower(nmParametro) = lower('saiExibirDadosCliente'))
on conflict (cdParametro) do nothing;
