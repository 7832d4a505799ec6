insert into tbLogWMSEntrada (data_hora, descricao, dados_adicionais, nome_aplicativo, nome_computador, usuario_id)
values (getdate(), :descricao, :dados_adicionais, :nome_aplicativo, :nome_computador, :usuario_id)
