with Gravado as (
  update TbModulo set Versao = left(:pVersao, 50) where CdModulo = :pCdModulo returning Versao
)

select Versao as "Versao" from Gravado
