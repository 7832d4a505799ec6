select cdUsuarioStatus as "cdUsuarioStatus", nmUsuarioStatus as "nmUsuarioStatus" from tbUsuarioStatus order by cdUsuarioStatus
