-- Por último: vacuum e estatísticas de todo o banco. As atualizações dos geradores (ciclo
-- das saídas, cargas, totais) deixam as páginas que tocaram sem a marca de "visível para
-- todos" do mapa de visibilidade; sem este vacuum as buscas só pelo índice (monitor,
-- relatórios) leriam as linhas das tabelas uma a uma até o autovacuum passar.
vacuum (analyze);
