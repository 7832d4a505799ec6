select vlParametro as "vlParametro" from tbParametro where nmParametro = :pNmParametro
