-- Picking errors of the volumes of the orders dated in the period, per order date, error type,
-- product, the sector of the error's address ("SEM ENDEREÇO" without one) and the address; the
-- station is the address name without its last three characters. Errors of a product on a day
-- inside one of its exception periods (bounds included) are left out.
select Sai.dtSaida as "Data", Tip.nmErroTipo as "nmErroTipo", Prd.cdProduto as "cdProduto",
       Prd.nmProduto as "nmProduto", coalesce(Str.nmEnderecoSetor, 'SEM ENDEREÇO') as "nmEnderecoSetor",
       coalesce(left(Edr.nmEndereco, -3), '') as "Estacao",
       count(*) as "qtErro"
from tbSaida Sai
join tbSaidaVolume Vlm on Vlm.cdSaida = Sai.cdSaida
join tbSaidaVolumeErroSeparacao Err on Err.cdVolume = Vlm.cdVolume
join tbSaidaVolumeErroTipo Tip on Tip.cdErroTipo = Err.cdErroTipo
join tbProduto Prd on Prd.cdProduto = Err.cdProduto
left join tbEndereco Edr on Edr.cdEndereco = Err.cdEndereco
left join tbEnderecoSetor Str on Str.cdEnderecoSetor = Edr.cdEnderecoSetor
where Sai.dtSaida between cast(:pDataInicial as timestamp) and cast(:pDataFinal as timestamp)
  and not exists (select 1 from tbErroExcecao Exc
                  where Exc.cdProduto = Err.cdProduto
                    and cast(Err.dtErroSeparacao as date) between cast(Exc.dtInicial as date) and cast(Exc.dtFinal as date))
group by Sai.dtSaida, Tip.nmErroTipo, Prd.cdProduto, Prd.nmProduto, coalesce(Str.nmEnderecoSetor, 'SEM ENDEREÇO'),
         Edr.nmEndereco
