-- A re-check in the dispatch area: the dispatch area follows the re-checked lines, the
-- difference moving from or back to the lines' areas (AjustarExpedicaoReconferencia); the
-- arrays are the lines before the re-check.
select AjustarExpedicaoReconferencia(:pCdVolume, :pCdUsuario, :pLotes::integer[], :pTipos::integer[],
                                     :pEnderecos::integer[], :pQtdes::integer[]) as "Movimentos"
