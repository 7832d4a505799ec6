select Tip.Mascara as "Mascara"
from tbEndereco Edr
inner join tbEnderecoTipo Tip on Tip.cdEnderecoTipo = Edr.cdEnderecoTipo
where Edr.nmEndereco = left(:pNmEndereco, 15)
