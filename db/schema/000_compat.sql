-- Server functions the program's statements use under the names they had on the
-- workstations' former database server.

-- GETDATE(): the server's local date and time at the statement's start. (now() would be
-- the start of the transaction, which inside a long save is not "now".)
create or replace function getdate() returns timestamp
  language sql volatile
  as $$ select statement_timestamp()::timestamp $$;
