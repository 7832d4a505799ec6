-- Receiving dashboards: the checked lines of a period are found by their checking start day
-- (check-in per user and per sector, check-in performance).
create index ixEntradaLoteDtConfIni on tbEntradaLote (DtConfIni);
