delete from tbLogWMSEntrada where data_hora <= getdate() - interval '2 months'
