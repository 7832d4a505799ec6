-- The password given to new users. A user still on it is asked to change it at login.
insert into tbParametro (cdParametro, nmParametro, vlParametro)
select coalesce(max(cdParametro), 0) + 1, 'usuSenhaPadrao', '123'
from tbParametro
having not exists (select 1 from tbParametro where lower(nmParametro) = lower('usuSenhaPadrao'));
