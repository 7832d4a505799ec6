-- Functions (screens and operations) a profile or a user is granted.
create table tbUsuarioPerfilFuncao (
  cdPerfil integer not null references tbUsuarioPerfil (cdPerfil) on delete cascade,
  cdFuncao integer not null references tbFuncao (cdFuncao),
  primary key (cdPerfil, cdFuncao)
);

create table tbUsuarioFuncao (
  cdUsuario integer not null references tbUsuario (cdUsuario) on delete cascade,
  cdFuncao  integer not null references tbFuncao (cdFuncao),
  primary key (cdUsuario, cdFuncao)
);
