insert into tbEvento (dtEvento, tpEvento, Origem, Dados)
values (getdate(), 'ESTOQUE', 'VEXA4', :pXML)
