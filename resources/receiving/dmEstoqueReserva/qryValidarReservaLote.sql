-- What a single reservation is checked against: the user (0: none) exists, and the volume of a
-- volume's reservation (reason 1) exists.
select (:pCdUsuario = 0 or exists (select 1 from tbUsuario U where U.cdUsuario = :pCdUsuario)) as "UsuarioExiste",
       (:pCdReservaMotivo <> 1
        or exists (select 1 from tbSaidaVolume V where V.cdVolume = :pCdRegistro)) as "VolumeExiste"
