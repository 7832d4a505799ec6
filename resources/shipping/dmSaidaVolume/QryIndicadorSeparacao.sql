-- Data1 (date): first day of the period, parameter pData1
-- Data2 (date): last day of the period, parameter pData2
-- CdUsuario (integer): the picker, 0 for every picker, parameter pCdUsuario
-- Setores (int[]): the products' sectors, "{}" for every sector, parameter pSetores
-- The daily rows of SeparacaoDiaria (db/schema/070), with the day count before the time worked.
select S.CdUsuario as "CdUsuario", S.NmUsuario as "NmUsuario", to_char(S.Dia, 'YYYY-MM-DD') as "Data",
       S.QtSolicitada as "QtSolicitada", S.QtAtendida as "QtAtendida", S.Inicio as "Inicio", S.Termino as "Termino",
       S.QtVol as "QtVol",
       cast(DateDiff('day', S.Inicio, S.Termino) as varchar) || 'd ' || S.HrTrab as "HrTrab",
       S.IndSepMet as "IndSepMet", S.IndSepAce as "IndSepAce"
from SeparacaoDiaria(:pData1, :pData2, :pCdUsuario, :pSetores::int[]) S
order by S.Dia, S.NmUsuario nulls first
/*
Earlier variant: one row per picker over the whole period, with volume counts and the
hourly and error goals.
select Vp.CdUsuario, Usu.NmUsuario,
       sum(Vp.QtAtendida) as QtSolicitada, sum(Vp.Separado * Vp.QtEmbalagem) as QtAtendida,
       count(distinct Vp.CdVolume) as QtVol,
       count(distinct case when Vp.Separado * Vp.QtEmbalagem < Vp.QtAtendida then Vp.CdVolume end) as QtVolCorte
, Param3.IndSepMet, Param4.IndSepAce
     , Param5.IndSepUnHora, Param6.IndSepUnErro
       , min(Vp.DataHora) as Inicio, max(Vp.DataHora) as Termino
from TbSaidaVolumeProduto Vp
left join vwProduto Prd on Prd.CdProduto = Vp.CdProduto
left join TbUsuario Usu on Usu.CdUsuario = Vp.CdUsuario
cross join lateral (select vlParametro as IndSepMet from TbParametro
                    where lower(nmParametro) = lower('saiIndicadorSeparacaoMeta')) Param3
cross join lateral (select vlParametro as IndSepAce from TbParametro
                    where lower(nmParametro) = lower('saiIndicadorSeparacaoAceitavel')) Param4
cross join lateral (select vlParametro as IndSepUnHora from TbParametro
                    where lower(nmParametro) = lower('IndSepUnHora')) Param5
cross join lateral (select vlParametro as IndSepUnErro from TbParametro
                    where lower(nmParametro) = lower('IndSepUnErro')) Param6
where Vp.DataHora >= Data1 and Vp.DataHora < Data2 + 1
  and (CdUsuario = 0 or Usu.CdUsuario = CdUsuario)
group by Vp.CdUsuario, Usu.NmUsuario, Param3.IndSepMet, Param4.IndSepAce,
         Param5.IndSepUnHora, Param6.IndSepUnErro
order by Usu.NmUsuario

Volumes per hour = QtVol / hours between Inicio and Termino; units per error =
QtAtendida / QtVolCorte. Replaced by the daily rows above, which the screens total
themselves.
*/
