-- Users of every module of the product, their statuses and profiles, and the modules a
-- profile or a user is granted. Passwords are stored as argon2id hashes (libsodium's encoded
-- form), never in the clear.

create table tbUsuarioStatus (
  cdUsuarioStatus integer      not null primary key,
  nmUsuarioStatus varchar(255) not null
);

-- 2 = inactive: such a user cannot log in.
insert into tbUsuarioStatus (cdUsuarioStatus, nmUsuarioStatus) values (1, 'Ativo'), (2, 'Inativo');

create table tbUsuarioPerfil (
  cdPerfil integer      not null primary key,
  nmPerfil varchar(255) not null
);
create unique index tbUsuarioPerfil_nmPerfil on tbUsuarioPerfil (lower(nmPerfil));

create table tbUsuario (
  cdUsuario       integer      not null primary key,
  nmUsuario       varchar(255) not null,
  Senha           varchar(255) not null,
  cdPerfil        integer      not null references tbUsuarioPerfil (cdPerfil),
  cdUsuarioStatus integer      not null references tbUsuarioStatus (cdUsuarioStatus)
);
create index tbUsuario_cdPerfil on tbUsuario (cdPerfil);

-- Grants belong to their profile or user and go with it when it is deleted.
create table tbUsuarioPerfilModulo (
  cdPerfil integer not null references tbUsuarioPerfil (cdPerfil) on delete cascade,
  cdModulo integer not null references TbModulo (CdModulo),
  primary key (cdPerfil, cdModulo)
);

create table tbUsuarioModulo (
  cdUsuario integer not null references tbUsuario (cdUsuario) on delete cascade,
  cdModulo  integer not null references TbModulo (CdModulo),
  primary key (cdUsuario, cdModulo)
);
