-- Data1 (date): first day of the period, parameter pData1
-- Data2 (date): last day of the period, parameter pData2
-- CdUsuario (integer): the picker, 0 for every picker, parameter pCdUsuario

select Vp.CdUsuario as "CdUsuario", Usu.NmUsuario as "NmUsuario",
       to_char(cast(Vp.DataHora as date), 'YYYY-MM-DD') as "Data",
       sum(Vp.QtAtendida) as "QtSolicitada", sum(Vp.Separado * Vp.QtEmbalagem) as "QtAtendida",
       min(cast(Vp.DataHora as time)) as "Inicio", max(cast(Vp.DataHora as time)) as "Termino",
       count(distinct Vp.CdVolume) as "QtVol",
       cast(DateDiff('day', min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time))) as varchar) || 'd ' ||
       HorasTrabalhadas(min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time))) as "HrTrab"
, Param3.IndSepMet, Param4.IndSepAce
from TbSaidaVolumeProduto Vp
left join vwProduto Prd on Prd.CdProduto = Vp.CdProduto
left join TbUsuario Usu on Usu.CdUsuario = Vp.CdUsuario
cross join lateral (select vlParametro as IndSepMet from TbParametro where lower(nmParametro) = lower('saiIndicadorSeparacaoMeta')) Param3
cross join lateral (select vlParametro as IndSepAce from TbParametro where lower(nmParametro) = lower('saiIndicadorSeparacaoAceitavel')) Param4

where (Vp.DataHora >= :pData1 and Vp.DataHora < :pData2 + 1) and
(:pCdUsuario = 0 or (:pCdUsuario <> 0 and Usu.CdUsuario = :pCdUsuario))
-- and (Prd.CdEnderecoSetor in ( 3, 7))
group by Vp.CdUsuario, Usu.NmUsuario, cast(Vp.DataHora as date), Param3.IndSepMet, Param4.IndSepAce
order by cast(Vp.DataHora as date), Usu.NmUsuario nulls first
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
