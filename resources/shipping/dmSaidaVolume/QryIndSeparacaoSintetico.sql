-- Data1 (date): first day of the period, parameter pData1
-- Data2 (date): last day of the period, parameter pData2
-- CdUsuario (integer): the picker, 0 for every picker, parameter pCdUsuario
-- Setores (int[]): the products' sectors, "{}" for every sector, parameter pSetores
-- One row per picker over the period: the daily rows of SeparacaoDiaria (db/schema/070) added
-- up, so a volume picked on two days counts once on each day.
select S.CdUsuario as "CdUsuario", S.NmUsuario as "NmUsuario",
       sum(S.QtSolicitada) as "QtSolicitada", sum(S.QtAtendida) as "QtAtendida", sum(S.QtVol) as "QtVol",
       -- seconds worked: the sum of the daily hh:mm:ss texts, and the same total as "Nd hh:mm:ss"
       sum(SegundosDoTexto(S.HrTrab)) as "SecTrab",
       TempoPeriodo(sum(SegundosDoTexto(S.HrTrab))) as "HrTrab",
       S.IndSepMet as "IndSepMet", S.IndSepAce as "IndSepAce"
from SeparacaoDiaria(:pData1, :pData2, :pCdUsuario, :pSetores::int[]) S
group by S.CdUsuario, S.NmUsuario, S.IndSepMet, S.IndSepAce
order by S.NmUsuario nulls first
