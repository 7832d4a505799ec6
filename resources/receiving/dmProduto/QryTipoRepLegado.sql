-- The kind of the legacy sector of a legacy address: 'N' a pallet sector.
select T.Tipo_Rep as "TIPO_REP"
from Endereco E
inner join Tipo T on T.Cod_Tipo = E.Cod_Tipo
where E.Localizacao = :pLocalizacao
