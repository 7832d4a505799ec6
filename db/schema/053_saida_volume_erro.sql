-- Errors found in a volume at checking: a product of the volume checked wrong, with its type
-- and the user responsible (the user who finished the volume's checking). Code = greatest + 1,
-- date = the day it was recorded (00:00).
create table tbSaidaVolumeErroTipo (
  cdErroTipo integer      not null primary key,
  nmErroTipo varchar(255) not null
);

create table tbSaidaVolumeErroConferencia (
  cdErroConferencia integer   not null primary key,
  dtErroConferencia timestamp not null,
  cdVolume          bigint    not null references tbSaidaVolume on delete cascade,
  cdProduto         bigint    not null references tbProduto,
  cdErroTipo        integer   not null references tbSaidaVolumeErroTipo,
  cdUsuario         integer   not null
);
create index ixErroConferenciaVolume on tbSaidaVolumeErroConferencia (cdVolume);
