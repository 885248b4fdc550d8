# shellcheck shell=bash
# Helpers shared by run-tests and run-demo: dependencies, build, and private PostgreSQL
# clusters that listen on loopback only.

B2B_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
B2B_PG_BIN=/usr/lib/postgresql/15/bin
# The kit's owner (never on a workstation), the workstations' login, the presence service's.
B2B_APP_ROLE=velmora_b2b
B2B_CLIENT_ROLE=velmora_b2b_istemci
B2B_PRESENCE_ROLE=velmora_b2b_varlik
B2B_PACKAGES=(cmake ninja-build g++ ccache qt6-base-dev libqt6sql6-psql qt6-svg-dev
    qtkeychain-qt6-dev
    qt6-translations-l10n qt6-l10n-tools libssl-dev libcurl4-openssl-dev postgresql
    postgresql-contrib libpq-dev openssl xvfb xauth imagemagick x11-apps xdotool libgl-dev
    python3 python3-pyftpdlib libxlsxwriter-dev python3-openpyxl qt6-multimedia-dev
    poppler-utils fonts-dejavu-core)

# The same tools behave the same whatever locale the caller's shell has, or none (after
# "su -" or in a small container): under the POSIX locale xdotool matches no window titled
# "Giriş", and the program and psql would guess other encodings. C.UTF-8 is built into glibc.
export LC_ALL=C.UTF-8
unset LANGUAGE

# A PG* variable from the caller's shell would silently redirect our psql calls.
unset PGHOST PGHOSTADDR PGPORT PGUSER PGPASSWORD PGDATABASE PGSERVICE PGSERVICEFILE PGOPTIONS \
    PGPASSFILE PGSSLMODE

b2b_log() { printf '==> %s\n' "$*" >&2; }
b2b_die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}
b2b_is_root() { [[ $(id -u) -eq 0 ]]; }

# ---------------------------------------------------------------- dependencies

b2b_ensure_deps() {
    if ! command -v dpkg-query >/dev/null; then
        b2b_log "no dpkg-query: not a Debian system, assuming the dependencies are present"
        return 0
    fi
    local missing=() p
    for p in "${B2B_PACKAGES[@]}"; do
        if [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) != "install ok installed" ]]; then
            missing+=("$p")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0

    b2b_log "installing missing packages: ${missing[*]}"
    local sudo=()
    if ! b2b_is_root; then
        command -v sudo >/dev/null || b2b_die "not root and no sudo: install ${missing[*]}"
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "${missing[@]}"
}

# ---------------------------------------------------------------- build

b2b_build() {
    b2b_log "building"
    # Paths relative to the checkout, so every clone of this machine shares the cache.
    export CCACHE_BASEDIR=$B2B_ROOT CCACHE_NOHASHDIR=1
    cmake -S "$B2B_ROOT" -B "$B2B_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$B2B_ROOT/build"
}

# ---------------------------------------------------------------- small tools

# Random text usable as a password without quoting anywhere.
b2b_random_secret() {
    head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

b2b_port_in_use() {
    # A refused connection means nobody listens there.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A loopback TCP port nobody listens on right now. Whoever binds it may still lose a race,
# so the callers retry with another one.
b2b_free_port() {
    local port i
    for ((i = 0; i < 200; i++)); do
        port=$((20000 + RANDOM % 40000))
        if ! b2b_port_in_use "$port"; then
            echo "$port"
            return 0
        fi
    done
    b2b_die "no free TCP port found on 127.0.0.1"
}

# Ends a process we started, by its pid: politely first.
b2b_stop_pid() {
    local pid=$1 i
    if [[ -z $pid ]] || ! kill -0 "$pid" 2>/dev/null; then
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Runs a command as the cluster's owner: postgres refuses to run as root.
b2b_as_pg_owner() {
    if b2b_is_root; then
        (cd / && runuser -u postgres -- "$@")
    else
        (cd / && "$@")
    fi
}

# Makes DIR (created when missing) a folder the cluster's owner can use.
b2b_pg_prepare_dir() {
    local dir=$1
    if ! b2b_is_root; then
        mkdir -p "$dir"
        chmod 700 "$dir"
        return 0
    fi
    id postgres >/dev/null 2>&1 || b2b_die "user postgres is missing (package postgresql)"
    # Root never follows a link here: whoever may write the parent could aim it anywhere.
    [[ -L $dir ]] && b2b_die "$dir is a symbolic link; remove it"
    # Made by postgres itself where it may (its home); elsewhere made by root and handed over.
    if [[ ! -d $dir ]] && ! b2b_as_pg_owner mkdir -m 700 "$dir" 2>/dev/null; then
        mkdir -p "$dir"
    fi
    chown -h postgres: "$dir"
    b2b_as_pg_owner test -w "$dir" ||
        b2b_die "user postgres cannot write to $dir: a parent folder is closed to it"
    b2b_as_pg_owner chmod 700 "$dir"
}

# Where the demo cluster of this checkout lives. Run by root, the server runs as postgres,
# which cannot pass through a closed folder above the checkout (a home folder, a mktemp -d
# folder); so the cluster goes into postgres's own home, named after the checkout's path.
b2b_demo_pgdir() {
    if ! b2b_is_root; then
        echo "$B2B_ROOT/.var/pg"
        return 0
    fi
    local home tag
    home=$(getent passwd postgres | cut -d: -f6)
    [[ $home == /* && -d $home ]] || home=/var/lib/postgresql
    tag=$(printf '%s' "$B2B_ROOT" | sha256sum | cut -c1-16)
    echo "$home/velmora-b2b-demo-$tag"
}

# ---------------------------------------------------------------- clusters
# A cluster folder holds data/ (the cluster), run/ (the unix socket) and postgres.log.
# b2b_pg_start and b2b_pg_attach set B2B_PG_PORT.

# The server tools run from /, so a cluster folder is always used by its absolute path.
b2b_abs() {
    if [[ $1 == /* ]]; then echo "$1"; else echo "$PWD/$1"; fi
}

b2b_pg_init() {
    local dir
    dir=$(b2b_abs "$1")
    b2b_pg_prepare_dir "$dir"
    b2b_as_pg_owner mkdir -m 700 "$dir/run"
    b2b_log "creating a PostgreSQL cluster in $dir"
    b2b_as_pg_owner "$B2B_PG_BIN/initdb" -D "$dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 ||
        {
            cat "$dir/initdb.log" >&2
            b2b_die "initdb failed"
        }
    b2b_pg_configure "$dir"
}

# A text as a single-quoted value of postgresql.conf.
b2b_conf_quote() {
    printf "'%s'" "${1//\'/\'\'}"
}

# The CA file that signed the cluster's server certificate: what clients verify it with.
b2b_pg_ca() {
    echo "$(b2b_abs "$1")/tls/ca.crt"
}

# A throw-away CA and a server certificate for 127.0.0.1 and localhost, made once per cluster.
# The CA's key is deleted once it has signed: nobody can sign another certificate with it.
b2b_pg_make_tls() {
    local dir tls
    dir=$(b2b_abs "$1")
    tls=$dir/tls
    [[ -s $tls/ca.crt && -s $tls/server.crt && -s $tls/server.key ]] && return 0
    command -v openssl >/dev/null || b2b_die "openssl is missing (package openssl)"
    b2b_log "making a throw-away CA and the server certificate in $tls"
    b2b_as_pg_owner rm -rf -- "$tls"
    b2b_as_pg_owner mkdir -m 700 "$tls"
    # Run as the server's user, so the key files are its own with mode 600, as it demands.
    # shellcheck disable=SC2016 # $1 is the inner shell's
    if ! b2b_as_pg_owner sh -c 'umask 077 && cd "$1" &&
        openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
            -keyout ca.key -out ca.crt -days 3650 -subj "/CN=Velmora B2B throw-away CA" \
            -addext "basicConstraints=critical,CA:TRUE" \
            -addext "keyUsage=critical,keyCertSign,cRLSign" &&
        openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
            -keyout server.key -out server.crt -days 825 -subj "/CN=localhost" \
            -CA ca.crt -CAkey ca.key \
            -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
            -addext "basicConstraints=critical,CA:FALSE" \
            -addext "extendedKeyUsage=serverAuth" &&
        rm -f ca.key && chmod 644 ca.crt server.crt' sh "$tls" >"$dir/tls.log" 2>&1; then
        cat "$dir/tls.log" >&2
        b2b_die "could not make the certificates in $tls"
    fi
}

# The cluster's access rules and TLS, written again on every call so that an older cluster
# gets them too (a running server needs b2b_pg_reload afterwards).
b2b_pg_configure() {
    local dir
    dir=$(b2b_abs "$1")
    b2b_pg_make_tls "$dir"
    # Only the superuser's socket, and on TCP only TLS with a password, from loopback.
    b2b_as_pg_owner tee "$dir/data/pg_hba.conf" >/dev/null <<'HBA'
local     all   postgres                 trust
hostssl   all   all        127.0.0.1/32  scram-sha-256
HBA
    b2b_as_pg_owner tee "$dir/data/velmora.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = $(b2b_conf_quote "$dir/run")
unix_socket_permissions = 0700
password_encryption = 'scram-sha-256'
ssl = on
ssl_cert_file = $(b2b_conf_quote "$dir/tls/server.crt")
ssl_key_file = $(b2b_conf_quote "$dir/tls/server.key")
ssl_min_protocol_version = 'TLSv1.2'
CONF
    # Last in the file, so it wins over what an older version of these scripts appended.
    if ! grep -qx "include 'velmora.conf'" "$dir/data/postgresql.conf"; then
        echo "include 'velmora.conf'" | b2b_as_pg_owner tee -a "$dir/data/postgresql.conf" >/dev/null
    fi
}

b2b_pg_reload() {
    b2b_as_pg_owner "$B2B_PG_BIN/pg_ctl" -D "$(b2b_abs "$1")/data" reload >/dev/null
}

b2b_pg_running() {
    b2b_as_pg_owner "$B2B_PG_BIN/pg_ctl" -D "$(b2b_abs "$1")/data" status >/dev/null 2>&1
}

# Reads the port of a running cluster from its pid file.
b2b_pg_attach() {
    local dir
    dir=$(b2b_abs "$1")
    B2B_PG_PORT=$(sed -n 4p "$dir/data/postmaster.pid" 2>/dev/null)
    [[ $B2B_PG_PORT =~ ^[0-9]+$ ]] || b2b_die "cannot read the port of the cluster in $dir"
}

# Starts the cluster on a free loopback port; extra arguments are server options
# (e.g. "-c fsync=off").
b2b_pg_start() {
    local dir attempt port
    dir=$(b2b_abs "$1")
    shift
    for attempt in 1 2 3 4 5; do
        port=$(b2b_free_port)
        if b2b_as_pg_owner "$B2B_PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 60 \
            -o "-p $port $*" start >/dev/null; then
            B2B_PG_PORT=$port
            return 0
        fi
        b2b_log "PostgreSQL did not start on port $port (attempt $attempt)"
    done
    tail -n 20 "$dir/postgres.log" >&2 || true
    b2b_die "PostgreSQL does not start; see $dir/postgres.log"
}

b2b_pg_stop() {
    local dir pid
    dir=$(b2b_abs "$1")
    [[ -f $dir/data/postmaster.pid ]] || return 0
    if ! b2b_as_pg_owner "$B2B_PG_BIN/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null; then
        # We started this postmaster; SIGQUIT to its pid is an immediate shutdown that also
        # ends its children.
        pid=$(head -n 1 "$dir/data/postmaster.pid" 2>/dev/null)
        [[ $pid =~ ^[0-9]+$ ]] && kill -QUIT "$pid" 2>/dev/null
    fi
    return 0
}

# psql as the superuser through the socket: b2b_psql_super DIR [psql arguments...]
b2b_psql_super() {
    local dir
    dir=$(b2b_abs "$1")
    shift
    PGOPTIONS=--client-min-messages=warning \
        psql -X -q -v ON_ERROR_STOP=1 -h "$dir/run" -p "$B2B_PG_PORT" -U postgres -d postgres "$@"
}

# Creates the three roles or sets their passwords:
#   b2b_pg_ensure_roles DIR OWNER-PASSWORD CLIENT-PASSWORD PRESENCE-PASSWORD
# The passwords travel in the environment and stdin, never on a command line. Sets
# B2B_PG_OWNER_PASSWORD for b2b_psql_owner and b2b_pg_load_kit.
b2b_pg_ensure_roles() {
    local dir=$1
    B2B_SECRET_OWNER=$2 B2B_SECRET_CLIENT=$3 B2B_SECRET_PRESENCE=$4 b2b_psql_super "$dir" \
        -v owner="$B2B_APP_ROLE" -v client="$B2B_CLIENT_ROLE" -v presence="$B2B_PRESENCE_ROLE" <<'SQL'
\getenv owner_secret B2B_SECRET_OWNER
\getenv client_secret B2B_SECRET_CLIENT
\getenv presence_secret B2B_SECRET_PRESENCE
SELECT format('CREATE ROLE %I', r) FROM unnest(ARRAY[:'owner', :'client', :'presence']) r
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = r) \gexec
-- The owner reads the start time of its callers' connections (the session binding needs it)
-- and may end them (an administrator's task; the tests cut connections on purpose).
SELECT format('ALTER ROLE %I LOGIN CREATEDB NOSUPERUSER NOCREATEROLE NOREPLICATION NOBYPASSRLS '
              'PASSWORD %L', :'owner', :'owner_secret') \gexec
SELECT format('GRANT pg_read_all_stats, pg_signal_backend TO %I', :'owner') \gexec
SELECT format('ALTER ROLE %I LOGIN NOCREATEDB NOSUPERUSER NOCREATEROLE NOREPLICATION NOBYPASSRLS '
              'PASSWORD %L', r, s)
  FROM (VALUES (:'client', :'client_secret'), (:'presence', :'presence_secret')) v(r, s) \gexec
SQL
    B2B_PG_OWNER_PASSWORD=$2
}

# psql as the owner over TLS, as any client connects: b2b_psql_owner DIR [psql arguments...]
b2b_psql_owner() {
    local dir=$1
    shift
    PGPASSWORD=$B2B_PG_OWNER_PASSWORD PGSSLMODE=verify-full PGSSLROOTCERT=$(b2b_pg_ca "$dir") \
        PGOPTIONS=--client-min-messages=warning \
        psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$B2B_PG_PORT" -U "$B2B_APP_ROLE" "$@"
}

b2b_pg_database_exists() {
    local dir=$1 db=$2
    [[ $(b2b_psql_super "$dir" -At -v db="$db" \
        <<<"SELECT 1 FROM pg_database WHERE datname = :'db'") == 1 ]]
}

# A new empty database owned by the application role: b2b_pg_create_database DIR NAME
b2b_pg_create_database() {
    local dir=$1 db=$2
    b2b_psql_super "$dir" -v db="$db" -v owner="$B2B_APP_ROLE" \
        <<<"CREATE DATABASE :\"db\" OWNER :\"owner\""
}

# Loads the server kit into a database as the owner, over TLS (after b2b_pg_ensure_roles):
# b2b_pg_load_kit DIR DATABASE [--demo SCALE]
b2b_pg_load_kit() {
    local dir=$1 db=$2
    shift 2
    PGPASSWORD=$B2B_PG_OWNER_PASSWORD PGSSLMODE=verify-full PGSSLROOTCERT=$(b2b_pg_ca "$dir") \
        "$B2B_ROOT/server/load-kit" --client-role "$B2B_CLIENT_ROLE" \
        --presence-role "$B2B_PRESENCE_ROLE" "$@" -h 127.0.0.1 -p "$B2B_PG_PORT" \
        -U "$B2B_APP_ROLE" "$db"
}
