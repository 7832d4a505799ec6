delete from tbTransportadora where cdTransportadora = :pCdTransportadora
