select current_setting('server_version') as "Versao",
       'PostgreSQL' as "Nivel",
       coalesce(substring(version() from ' on ([^,]+)'), '')
         || coalesce(', ' || substring(version() from '([0-9]+-bit)$'), '') as "Edicao"
