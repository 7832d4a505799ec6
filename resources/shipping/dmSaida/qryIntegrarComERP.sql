call spIntegrarSaidaComERP(:pCdSaida)
