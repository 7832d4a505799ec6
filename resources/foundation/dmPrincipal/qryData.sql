-- The server's date and time: its local reading ("Data", in the server's zone) and the instant
-- itself ("Instante", milliseconds since 1970 UTC), which is what the workstation's clock is set
-- to (a reading means another instant in a workstation of another zone).
select getdate() as "Data", (extract(epoch from statement_timestamp()) * 1000)::bigint as "Instante"
