-- Data1 (date): first day of the period, parameter pData1
-- Data2 (date): last day of the period, parameter pData2
-- CdUsuario (integer): the picker, 0 for every picker, parameter pCdUsuario

with SepDiaria as (
select Vp.CdUsuario, Usu.NmUsuario, to_char(cast(Vp.DataHora as date), 'YYYY-MM-DD') as Data,
       sum(Vp.QtAtendida) as QtSolicitada, sum(Vp.Separado * Vp.QtEmbalagem) as QtAtendida,
       min(cast(Vp.DataHora as time)) as Inicio, max(cast(Vp.DataHora as time)) as Termino,
--     cast(DateDiff('day', min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time))) as varchar) || 'd ' ||
       count(distinct Vp.CdVolume) as QtVol,
       HorasTrabalhadas(min(cast(Vp.DataHora as time)), max(cast(Vp.DataHora as time)))
         as HrTrab
, Param3.IndSepMet, Param4.IndSepAce
from TbSaidaVolumeProduto Vp
left join vwProduto Prd on Prd.CdProduto = Vp.CdProduto
left join TbUsuario Usu on Usu.CdUsuario = Vp.CdUsuario
cross join lateral (select vlParametro as IndSepMet from TbParametro where lower(nmParametro) = lower('saiIndicadorSeparacaoMeta')) Param3
cross join lateral (select vlParametro as IndSepAce from TbParametro where lower(nmParametro) = lower('saiIndicadorSeparacaoAceitavel')) Param4

where (Vp.DataHora >= :pData1 and Vp.DataHora < :pData2 + 1) and
(:pCdUsuario = 0 or (:pCdUsuario <> 0 and Usu.CdUsuario = :pCdUsuario))
-- and (Prd.CdEnderecoSetor in ( 3, 7))
group by Vp.CdUsuario, Usu.NmUsuario, cast(Vp.DataHora as date), Param3.IndSepMet, Param4.IndSepAce)
-- order by Data, NmUsuario

-- select * from SepDiaria

select CdUsuario as "CdUsuario",
       NmUsuario as "NmUsuario",
       sum(QtSolicitada) as "QtSolicitada",
       sum(QtAtendida) as "QtAtendida",
       sum(QtVol) as "QtVol",
       -- seconds worked: the sum of the daily hh:mm:ss texts
       sum(SegundosDoTexto(HrTrab))
         as "SecTrab",
       -- the same total as "Nd hh:mm:ss"
       TempoPeriodo(
         sum(SegundosDoTexto(HrTrab))
       )
         as "HrTrab",
       IndSepMet as "IndSepMet",
       IndSepAce as "IndSepAce"

-- one row per picker over the period; a volume picked on two days
-- counts once on each day




FROM SepDiaria
GROUP BY CdUsuario, NmUsuario, IndSepMet, IndSepAce
Order by NmUsuario nulls first

