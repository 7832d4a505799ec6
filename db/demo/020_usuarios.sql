-- Demo users, profiles and grants. Passwords are argon2id hashes computed beforehand (the
-- database cannot compute them); the clear texts are in README-login.txt.
-- Run with: psql -v escala=N (N >= 1; adds N * 10 picking operators). Running it again
-- changes nothing.

-- The password of new users (a user still on it must change it at login). Without this row
-- the program uses the same value.
insert into tbParametro (cdParametro, nmParametro, vlParametro)
select coalesce(max(cdParametro), 0) + 1, 'usuSenhaPadrao', '123'
from tbParametro
having not exists (select 1 from tbParametro where lower(nmParametro) = 'ususenhapadrao');

insert into TbModulo (CdModulo, NmModulo) values
  (1, 'Vexa WMS'), (2, 'Indicadores'), (3, 'Coletor de Dados'), (4, 'Atualizador'),
  (5, 'Expedição'), (9, 'Integração ERP'), (10, 'Serviços'), (11, 'Configurador')
on conflict (CdModulo) do nothing;

insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values
  (1, 'Supervisor'), (2, 'Operador de Coletor'), (3, 'Administrador')
on conflict do nothing;

-- Supervisors and administrators open this program (module 2); operators do not.
insert into tbUsuarioPerfilModulo (cdPerfil, cdModulo) values
  (1, 1), (1, 2), (1, 5),
  (2, 3),
  (3, 1), (3, 2), (3, 3), (3, 4), (3, 5), (3, 9), (3, 10), (3, 11)
on conflict do nothing;

-- Supervisors follow loads and volumes; administrators also configure the station.
insert into tbUsuarioPerfilFuncao (cdPerfil, cdFuncao) values (1, 29), (1, 30), (3, 11), (3, 29), (3, 30)
on conflict do nothing;

insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (1, 'Supervisor Demonstração', '$argon2id$v=19$m=65536,t=2,p=1$8j+hEpRR31CTBWz9TCRNbA$Xm7tJK51BLFT4AQVqnWaTDs19ySrYBsG+JZnS+DmX2E', 1, 1),
  (2, 'Novo Supervisor', '$argon2id$v=19$m=65536,t=2,p=1$qAQZXSZjgyeUbCGipBA1HA$CzKfK/whXfs7zIbLgKrt+2bk1/zGmArT6mZ26GT7at8', 1, 1),
  (3, 'Operador Coletor', '$argon2id$v=19$m=65536,t=2,p=1$KMKahAM6Q2a8/o9Ks1HQyg$7F+MIgAjt0CNDdSBBK4EGm3K9Kf0mkeYQ0V8fexYC2A', 2, 1),
  (4, 'Supervisor Desligado', '$argon2id$v=19$m=65536,t=2,p=1$pxNNZQcmAI4GJ2l+BUrouA$Mi2O5pqYJgGh3bQziYvSsAqX0qMaoN+Snz6TT4g1g3c', 1, 2),
  (5, 'Operador Líder', '$argon2id$v=19$m=65536,t=2,p=1$KMKahAM6Q2a8/o9Ks1HQyg$7F+MIgAjt0CNDdSBBK4EGm3K9Kf0mkeYQ0V8fexYC2A', 2, 1),
  (6, 'Administrador do Sistema', '$argon2id$v=19$m=65536,t=2,p=1$8j+hEpRR31CTBWz9TCRNbA$Xm7tJK51BLFT4AQVqnWaTDs19ySrYBsG+JZnS+DmX2E', 3, 1)
on conflict do nothing;

-- The lead operator may open this program through an extra grant of his own.
insert into tbUsuarioModulo (cdUsuario, cdModulo) values (5, 2) on conflict do nothing;

-- Picking operators, for searches and the picking indicators.
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus)
select 100 + n,
       (array['Ana', 'Bruno', 'Carla', 'Diego', 'Eduarda', 'Fábio', 'Gabriela', 'Heitor', 'Isabela', 'João',
              'Karina', 'Lucas', 'Mariana', 'Nelson', 'Otávio', 'Patrícia', 'Rafael', 'Sabrina', 'Tiago', 'Vanessa'])[1 + (n - 1) % 20]
       || ' ' ||
       (array['Silva', 'Souza', 'Oliveira', 'Santos', 'Pereira', 'Lima', 'Carvalho', 'Ferreira', 'Rodrigues', 'Almeida',
              'Costa', 'Gomes', 'Martins', 'Araújo', 'Barbosa', 'Ribeiro', 'Rocha', 'Dias', 'Moreira', 'Nunes'])[1 + (n * 7 + (n - 1) / 20) % 20],
       '$argon2id$v=19$m=65536,t=2,p=1$KMKahAM6Q2a8/o9Ks1HQyg$7F+MIgAjt0CNDdSBBK4EGm3K9Kf0mkeYQ0V8fexYC2A',
       2, case when n % 10 = 0 then 2 else 1 end
from generate_series(1, greatest(12, 10 * :escala)) n
on conflict do nothing;
