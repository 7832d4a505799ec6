# shellcheck shell=bash
# Funções de PostgreSQL compartilhadas por scripts/run, scripts/test,
# scripts/bench e scripts/pg. Este arquivo é lido com `source`; não roda sozinho.
#
# Conexão: todas as funções que chamam psql usam as variáveis PG* do ambiente
# (PGHOST, PGPORT, PGUSER, PGPASSWORD). Quem fornece essas variáveis é
# pg_local_iniciar (cluster local de desenvolvimento em var/pg) ou o
# pg_virtualenv (cluster descartável dos testes).
#
# Funções públicas:
#   pg_bindir                          diretório bin/ do PostgreSQL mais novo
#   aplicar_schema BANCO               roda db/schema/*.sql em ordem
#   gerar_demo BANCO ESCALA            roda db/demo/*.sql em ordem com :escala
#   hash_db ESCALA                     sha256 de tudo em db/ (mais a escala)
#   escrever_udl ARQ HOST PORTA BANCO USUARIO SENHA
#   escrever_ini ARQ                   VexaWMS.ini padrão, só se não existir
#   pg_local_iniciar                   cria/sobe o cluster local e exporta PG*
#   pg_local_banco NOME ESCALA ARQ_HASH  (re)cria um banco com schema e demo
#   pg_local_parar                     desliga o cluster local

# Raiz do checkout (dois níveis acima deste arquivo).
VEXA_RAIZ="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Usuário dono do cluster local e porta inicial da procura por porta livre.
VEXA_PG_USUARIO=vexa
VEXA_PG_PORTA_INICIAL=54320

_pg_erro() { echo "pg.sh: $*" >&2; return 1; }

# Imprime o diretório bin/ da versão mais nova do PostgreSQL instalada
# (ex.: /usr/lib/postgresql/15/bin).
pg_bindir() {
    local d
    d="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
    [[ -n "$d" && -x "$d/postgres" ]] || _pg_erro "PostgreSQL não instalado (rode scripts/deps)" || return 1
    printf '%s\n' "$d"
}

# Lista, em ordem lexical (C), os arquivos *.sql de um diretório.
_pg_sql_de() {
    local dir="$1"
    [[ -d "$dir" ]] || return 0
    find "$dir" -maxdepth 1 -type f -name '*.sql' -print | LC_ALL=C sort
}

# psql para scripts: sem ~/.psqlrc, silencioso, para no primeiro erro,
# arquivos em UTF-8 e sem NOTICEs ("já existe, ignorando" etc.). Resultados de consultas
# (um "select Funcao();" que só recalcula algo) vão para /dev/null: quem roda scripts/run
# lia essas tabelas vazias como erros. Avisos e erros seguem no stderr.
_pg_psql_script() {
    PGCLIENTENCODING=UTF8 \
    PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" \
        psql -X -q -v ON_ERROR_STOP=1 -o /dev/null "$@"
}

# aplicar_schema BANCO
# Aplica cada db/schema/*.sql (001_modulo.sql, 002_...) em ordem lexical.
aplicar_schema() {
    local banco="${1:?uso: aplicar_schema BANCO}" arq n=0
    while IFS= read -r arq; do
        _pg_psql_script -d "$banco" -f "$arq" || _pg_erro "falhou ao aplicar $arq em $banco" || return 1
        n=$((n + 1))
    done < <(_pg_sql_de "$VEXA_RAIZ/db/schema")
    (( n > 0 )) || _pg_erro "nenhum arquivo .sql em db/schema" || return 1
}

# gerar_demo BANCO ESCALA
# Roda cada db/demo/*.sql em ordem lexical com a variável psql :escala.
# ESCALA é inteiro >= 1: 1 = pequeno (segundos), 200 = grande (benchmarks).
gerar_demo() {
    local banco="${1:?uso: gerar_demo BANCO ESCALA}" escala="${2:?uso: gerar_demo BANCO ESCALA}" arq
    [[ "$escala" =~ ^[1-9][0-9]*$ ]] || _pg_erro "escala inválida: '$escala' (inteiro >= 1)" || return 1
    while IFS= read -r arq; do
        _pg_psql_script -d "$banco" -v escala="$escala" -f "$arq" \
            || _pg_erro "falhou ao gerar demo $arq em $banco" || return 1
    done < <(_pg_sql_de "$VEXA_RAIZ/db/demo")
}

# hash_db ESCALA
# Impressão digital de todos os arquivos em db/ (nomes e conteúdos) mais a
# escala. Muda quando qualquer arquivo de schema ou de demo muda.
hash_db() {
    local escala="${1:?uso: hash_db ESCALA}"
    (
        cd "$VEXA_RAIZ"
        find db -type f -print0 2>/dev/null | LC_ALL=C sort -z | xargs -0 -r sha256sum
        echo "escala=$escala"
    ) | sha256sum | cut -d' ' -f1
}

# Valor de initstring OLE DB: entre aspas quando contém ; ' " , começa com = ou
# tem espaços nas pontas (aspas duplas, ou simples se houver aspas duplas no
# valor; com os dois tipos, aspas duplas dobradas). Sem aspas, um "=" logo depois
# do "=" da chave seria lido como parte do nome da chave.
_oledb_valor() {
    local v="$1"
    if [[ "$v" == *[\;\'\"]* || "$v" == =* || "$v" =~ ^[[:space:]] || "$v" =~ [[:space:]]$ ]]; then
        if [[ "$v" != *\"* ]]; then
            printf '"%s"' "$v"
        elif [[ "$v" != *\'* ]]; then
            printf "'%s'" "$v"
        else
            printf '"%s"' "${v//\"/\"\"}"
        fi
    else
        printf '%s' "$v"
    fi
}

# escrever_udl ARQ HOST PORTA BANCO USUARIO SENHA
# Grava um arquivo de vínculo de dados OLE DB (.udl) do jeito que o Windows
# grava: UTF-16 LE com BOM, linhas terminadas em CRLF. A ordem das chaves é a
# do Windows. Fica com modo 600 porque guarda a senha.
escrever_udl() {
    (( $# == 6 )) || _pg_erro "uso: escrever_udl ARQ HOST PORTA BANCO USUARIO SENHA" || return 1
    local arq="$1" host="$2" porta="$3" banco="$4" usuario="$5" senha="$6"
    local linha tmp
    linha="Provider=PostgreSQL.1"
    linha+=";Password=$(_oledb_valor "$senha")"
    linha+=";Persist Security Info=True"
    linha+=";User ID=$(_oledb_valor "$usuario")"
    linha+=";Initial Catalog=$(_oledb_valor "$banco")"
    linha+=";Data Source=$(_oledb_valor "$host,$porta")"
    mkdir -p "$(dirname "$arq")"
    tmp="$arq.tmp.$$"
    (
        umask 077
        {
            printf '\xff\xfe'
            printf '%s\r\n' '[oledb]' \
                '; Everything after this line is an OLE DB initstring' \
                "$linha" | iconv -f UTF-8 -t UTF-16LE
        } > "$tmp"
    ) || { rm -f "$tmp"; _pg_erro "falhou ao gravar $arq"; return 1; }
    chmod 600 "$tmp"
    mv -f "$tmp" "$arq"
}

# escrever_ini ARQ
# Grava o VexaWMS.ini padrão (UTF-8, CRLF) somente quando ele não existe, para
# não apagar ajustes feitos pelo usuário.
escrever_ini() {
    local arq="${1:?uso: escrever_ini ARQ}"
    [[ -e "$arq" ]] && return 0
    mkdir -p "$(dirname "$arq")"
    printf '%s\r\n' '[Log]' 'Level=INFO' '' '[ESTACAO]' 'Impressora=' 'Porta=LPT1' > "$arq"
}

# ---------------------------------------------------------------------------
# Cluster local de desenvolvimento (scripts/run, scripts/bench, scripts/pg)
#
# Arquivos em $PG_LOCAL_DIR (normalmente var/pg do checkout):
#   dados/       PGDATA
#   senha        senha do usuário vexa (modo 600)
#   porta        porta TCP escolhida na primeira vez (127.0.0.1 apenas)
#   log          log do servidor (pg_ctl -l)
#   *.sha256     hash_db do conteúdo de cada banco gerado
# O PostgreSQL não roda como root: sendo root, os arquivos pertencem ao
# usuário de sistema postgres e initdb/pg_ctl rodam via runuser.
# ---------------------------------------------------------------------------

# Executa um comando como dono do cluster, a partir de / (o postgres pode não
# ter acesso ao diretório corrente). O descritor da trava (_pg_travar) é
# fechado antes: o servidor que o pg_ctl deixa rodando o herdaria e seguraria
# a trava para sempre.
_pg_como_dono() {
    (
        if [[ -n "${_PG_TRAVA_FD:-}" ]]; then exec {_PG_TRAVA_FD}>&-; fi
        cd /
        if (( EUID == 0 )); then
            exec runuser -u postgres -- "$@"
        else
            exec "$@"
        fi
    )
}

# Define PG_LOCAL_DIR. Preferência: var/pg do checkout. Sendo root, o usuário
# postgres precisa conseguir chegar até lá (um checkout em /root, por exemplo,
# não é acessível); senão usa /var/tmp/vexawms-<hash do caminho do checkout>.
_pg_local_escolher_dir() {
    local dir="$VEXA_RAIZ/var/pg" h
    mkdir -p "$dir"
    if (( EUID != 0 )); then
        chmod 700 "$dir"
        PG_LOCAL_DIR="$dir"
        return 0
    fi
    id postgres >/dev/null 2>&1 || _pg_erro "usuário de sistema 'postgres' não existe (rode scripts/deps)" || return 1
    chown postgres:postgres "$dir"
    chmod 700 "$dir"
    if runuser -u postgres -- test -x "$dir" -a -w "$dir" 2>/dev/null; then
        PG_LOCAL_DIR="$dir"
        return 0
    fi
    rmdir "$dir" 2>/dev/null || true
    h="$(printf '%s' "$VEXA_RAIZ" | sha256sum | cut -c1-12)"
    dir="/var/tmp/vexawms-$h"
    echo "Aviso: o usuário postgres não alcança $VEXA_RAIZ/var/pg; usando $dir para o cluster." >&2
    mkdir -p "$dir"
    chown postgres:postgres "$dir"
    chmod 700 "$dir"
    PG_LOCAL_DIR="$dir"
}

# Trava (flock) que serializa a preparação do cluster entre execuções
# simultâneas de run/bench. Abre o descritor em _PG_TRAVA_FD.
_pg_travar() {
    mkdir -p "$VEXA_RAIZ/var"
    exec {_PG_TRAVA_FD}>>"$VEXA_RAIZ/var/pg.lock"
    flock -w 900 "$_PG_TRAVA_FD" || _pg_erro "não consegui a trava $VEXA_RAIZ/var/pg.lock" || return 1
}
_pg_destravar() {
    [[ -n "${_PG_TRAVA_FD:-}" ]] && exec {_PG_TRAVA_FD}>&-
    _PG_TRAVA_FD=
}

# Verdadeiro se algo já aceita conexões TCP em 127.0.0.1:PORTA.
_pg_porta_ocupada() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Primeira porta livre a partir de VEXA_PG_PORTA_INICIAL.
_pg_porta_livre() {
    local p
    for ((p = VEXA_PG_PORTA_INICIAL; p < VEXA_PG_PORTA_INICIAL + 1000; p++)); do
        _pg_porta_ocupada "$p" || { echo "$p"; return 0; }
    done
    _pg_erro "nenhuma porta livre entre $VEXA_PG_PORTA_INICIAL e $((VEXA_PG_PORTA_INICIAL + 999))"
}

# initdb de um cluster novo em $PG_LOCAL_DIR/dados.
_pg_local_initdb() {
    local bin="$1" dados="$PG_LOCAL_DIR/dados" senha="$PG_LOCAL_DIR/senha" sock
    echo "Criando cluster PostgreSQL em $dados ..."
    # Restos de uma tentativa interrompida não servem.
    rm -rf "$dados"
    rm -f "$PG_LOCAL_DIR"/*.sha256

    # Senha aleatória (128 bits em hexadecimal: nada a escapar em udl/URL).
    (umask 077; od -An -tx1 -N16 /dev/urandom | tr -d ' \n' > "$senha" && echo >> "$senha") || return 1
    if (( EUID == 0 )); then chown postgres:postgres "$senha" || return 1; fi
    chmod 600 "$senha" || return 1

    _pg_como_dono "$bin/initdb" -D "$dados" -U "$VEXA_PG_USUARIO" \
        --auth=scram-sha-256 --pwfile="$senha" \
        --encoding=UTF8 --locale=C.UTF-8 >"$PG_LOCAL_DIR/initdb.log" 2>&1 \
        || { cat "$PG_LOCAL_DIR/initdb.log" >&2; _pg_erro "initdb falhou"; return 1; }

    # Socket unix dentro do diretório do cluster quando o caminho cabe no
    # limite do sistema (~107 bytes); senão apenas TCP.
    sock="$PG_LOCAL_DIR"
    (( ${#sock} + 20 > 100 )) && sock=""
    # Apenas 127.0.0.1. A porta vai na linha de comando do pg_ctl.
    _pg_como_dono tee -a "$dados/postgresql.conf" >/dev/null <<EOF || return 1

# --- Vexa WMS: cluster local de desenvolvimento ---
listen_addresses = '127.0.0.1'
unix_socket_directories = '$sock'
EOF
}

# pg_local_iniciar
# Garante o cluster local criado e no ar; exporta PGHOST, PGPORT, PGUSER,
# PGPASSWORD e PGDATABASE=postgres, e define PG_LOCAL_DIR.
pg_local_iniciar() {
    local bin dados porta arq_porta
    bin="$(pg_bindir)" || return 1
    _pg_local_escolher_dir || return 1
    _pg_travar || return 1
    dados="$PG_LOCAL_DIR/dados"
    arq_porta="$PG_LOCAL_DIR/porta"

    [[ -f "$dados/PG_VERSION" && -s "$PG_LOCAL_DIR/senha" ]] || _pg_local_initdb "$bin" || { _pg_destravar; return 1; }

    if _pg_como_dono "$bin/pg_ctl" -D "$dados" status >/dev/null 2>&1; then
        # Já no ar: a porta verdadeira é a 4ª linha do postmaster.pid.
        porta="$(sed -n 4p "$dados/postmaster.pid")"
    else
        porta="$(cat "$arq_porta" 2>/dev/null || true)"
        # Porta nunca escolhida, ou tomada por outro programa: escolhe outra.
        if [[ ! "$porta" =~ ^[0-9]+$ ]] || _pg_porta_ocupada "$porta"; then
            porta="$(_pg_porta_livre)" || { _pg_destravar; return 1; }
        fi
        echo "Iniciando PostgreSQL ($dados, 127.0.0.1:$porta) ..."
        if ! _pg_como_dono "$bin/pg_ctl" -D "$dados" -l "$PG_LOCAL_DIR/log" \
                -w -t 120 -o "-p $porta" start >/dev/null; then
            tail -n 30 "$PG_LOCAL_DIR/log" >&2 || true
            _pg_destravar
            _pg_erro "o PostgreSQL não subiu (log: $PG_LOCAL_DIR/log)"
            return 1
        fi
    fi
    printf '%s\n' "$porta" > "$arq_porta"
    _pg_destravar

    # Variáveis do ambiente do usuário que mudariam a conexão.
    unset PGSERVICE PGSERVICEFILE PGHOSTADDR PGOPTIONS PGSSLMODE PGPASSFILE PGCLUSTER
    export PGHOST=127.0.0.1
    export PGPORT="$porta"
    export PGUSER="$VEXA_PG_USUARIO"
    PGPASSWORD="$(head -n 1 "$PG_LOCAL_DIR/senha")"
    export PGPASSWORD
    export PGDATABASE=postgres
}

# pg_local_banco NOME ESCALA ARQ_HASH
# (Re)cria o banco NOME quando ele não existe ou quando hash_db mudou desde a
# última geração (gravada em ARQ_HASH): drop, create, schema, demo na ESCALA (que
# termina com vacuum analyze, db/demo/990). Requer pg_local_iniciar antes.
pg_local_banco() {
    local nome="${1:?uso: pg_local_banco NOME ESCALA ARQ_HASH}" escala="${2:?}" arq_hash="${3:?}"
    local hash existe inicio
    [[ "$nome" =~ ^[a-z_][a-z0-9_]*$ ]] || _pg_erro "nome de banco inválido: $nome" || return 1
    hash="$(hash_db "$escala")"
    _pg_travar || return 1
    existe="$(psql -X -tAq -d postgres -c "select 1 from pg_database where datname = '$nome'")" \
        || { _pg_destravar; _pg_erro "não consegui consultar o cluster"; return 1; }
    if [[ "$existe" == 1 && -f "$arq_hash" && "$(cat "$arq_hash")" == "$hash" ]]; then
        _pg_destravar
        return 0
    fi

    inicio=$SECONDS
    echo "Gerando banco $nome (escala $escala) ..."
    rm -f "$arq_hash"
    if ! { _pg_psql_script -d postgres \
                -c "drop database if exists $nome with (force)" \
                -c "create database $nome" \
            && aplicar_schema "$nome" \
            && gerar_demo "$nome" "$escala"; }; then
        _pg_destravar
        _pg_erro "falhou ao gerar o banco $nome"
        return 1
    fi
    printf '%s\n' "$hash" > "$arq_hash"
    _pg_destravar
    echo "Banco $nome pronto em $((SECONDS - inicio)) s."
}

# pg_local_parar
# Desliga o cluster local, se estiver no ar.
pg_local_parar() {
    local bin dados
    bin="$(pg_bindir)" || return 1
    _pg_local_escolher_dir || return 1
    dados="$PG_LOCAL_DIR/dados"
    [[ -f "$dados/PG_VERSION" ]] || { echo "Não há cluster em $dados."; return 0; }
    if _pg_como_dono "$bin/pg_ctl" -D "$dados" status >/dev/null 2>&1; then
        _pg_como_dono "$bin/pg_ctl" -D "$dados" -m fast -w stop
    else
        echo "O cluster em $dados já está parado."
    fi
}
