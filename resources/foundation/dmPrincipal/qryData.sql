select getdate() as "Data"
