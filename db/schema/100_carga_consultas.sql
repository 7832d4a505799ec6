-- Loads by their moment of departure (dispatch productivity of a period).
create index ixCargaExpedicao on tbCarga (dtExpedicao) where dtExpedicao is not null;
