-- Checking errors of the volumes of the orders dated in the period, per order date, error type,
-- responsible user, product and the product's sector.
select Sai.dtSaida as "Data", Tip.nmErroTipo as "nmErroTipo", Usu.cdUsuario as "cdUsuario",
       Usu.nmUsuario as "nmUsuario", Prd.cdProduto as "cdProduto", Prd.nmProduto as "nmProduto",
       Prd.nmEnderecoSetor as "nmEnderecoSetor", count(*) as "qtErro"
from tbSaida Sai
join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
join tbSaidaVolumeErroConferencia Err on Err.cdVolume = Vlm.cdVolume
join tbSaidaVolumeErroTipo Tip on Tip.cdErroTipo = Err.cdErroTipo
join tbUsuario Usu on Usu.cdUsuario = Err.cdUsuario
join vwProduto Prd on Prd.cdProduto = Err.cdProduto
where Sai.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
group by Sai.dtSaida, Tip.nmErroTipo, Usu.cdUsuario, Usu.nmUsuario, Prd.cdProduto, Prd.nmProduto, Prd.nmEnderecoSetor
