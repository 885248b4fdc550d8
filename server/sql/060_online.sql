-- Who is online: one row per connection to the presence service (b2b-presence). The service
-- writes only through the ap_Varlik* procedures below, so its database role needs no right on
-- the table; who the row belongs to comes from the login session, never from the line.
-- Times are the database's clock.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_online (
    ID              bigserial PRIMARY KEY,
    -- The session's user: the representative's code for staff, the customer code for a dealer.
    KULLANICI_KODU  varchar(35)  NOT NULL,
    TERMINAL_NO     integer      NOT NULL,
    VERSIYON        varchar(256) NOT NULL DEFAULT '',
    -- The announce line without its session token.
    DUYURU          varchar(256) NOT NULL,
    ADRES           varchar(64)  NOT NULL DEFAULT '',
    BAGLANTI_ZAMANI timestamptz  NOT NULL DEFAULT now(),
    -- Time of the last line received on the connection.
    SON_ZAMAN       timestamptz  NOT NULL DEFAULT now(),
    CIKIS_ZAMANI    timestamptz
);

-- The session the connection announced itself with (dbo.tb_oturum.ID).
ALTER TABLE dbo.tb_online ADD COLUMN IF NOT EXISTS OTURUM_ID bigint;

CREATE INDEX IF NOT EXISTS ix_tb_online_acik
    ON dbo.tb_online (KULLANICI_KODU) WHERE CIKIS_ZAMANI IS NULL;
-- The purge walks the old rows in batches.
CREATE INDEX IF NOT EXISTS ix_tb_online_son_zaman ON dbo.tb_online (SON_ZAMAN);

-- A client keeps its connection alive once a minute; three minutes of silence means the
-- program is gone even when its connection never closed.
CREATE OR REPLACE VIEW dbo.vw_online AS
SELECT o.ID,
       o.KULLANICI_KODU,
       o.TERMINAL_NO,
       o.VERSIYON,
       o.DUYURU,
       o.ADRES,
       o.BAGLANTI_ZAMANI,
       o.SON_ZAMAN
  FROM dbo.tb_online o
 WHERE o.CIKIS_ZAMANI IS NULL
   AND o.SON_ZAMAN >= now() - interval '3 minutes';

-- A new connection's announce "<code>.t<terminal>.v<version>" with the session token the
-- login handed out. Returns the new row's ID, or NULL when the token belongs to no open
-- session or the line is no announce. The code and terminal in the line are ignored: a
-- workstation could claim anyone's.
CREATE OR REPLACE FUNCTION dbo.ap_VarlikKaydet(OTURUM text, DUYURU text, ADRES text)
RETURNS bigint
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    satir  text := coalesce(ap_VarlikKaydet.DUYURU, '');
    t      integer := strpos(satir, '.t');
    kalan  text := substr(satir, t + 2);
    v      integer := strpos(kalan, '.v');
    o      record;
    kayit  bigint;
BEGIN
    IF ap_VarlikKaydet.OTURUM IS NULL OR ap_VarlikKaydet.OTURUM !~ '^[0-9A-Fa-f]{64}$'
       OR length(satir) > 256 OR t <= 1 OR v <= 1
       OR left(kalan, v - 1) !~ '^[0-9]{1,9}$' THEN
        RETURN NULL;
    END IF;
    SELECT s.ID, s.TUR, s.KULLANICI_KODU, s.PLASIYER_KODU, s.TERMINAL_NO
      INTO o
      FROM dbo.tb_oturum s
     WHERE s.TOKEN_OZET = public.digest(ap_VarlikKaydet.OTURUM, 'sha256')
       AND s.KAPANIS IS NULL;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    INSERT INTO dbo.tb_online (OTURUM_ID, KULLANICI_KODU, TERMINAL_NO, VERSIYON, DUYURU, ADRES)
    VALUES (o.ID,
            -- What the program announces: staff by their representative code.
            left(CASE WHEN coalesce(o.TUR, 0) <> 0 AND coalesce(o.PLASIYER_KODU, '') <> ''
                      THEN o.PLASIYER_KODU ELSE o.KULLANICI_KODU END, 35),
            coalesce(o.TERMINAL_NO, 0),
            substr(kalan, v + 2),
            satir,
            left(coalesce(ap_VarlikKaydet.ADRES, ''), 64))
    RETURNING tb_online.ID INTO kayit;
    RETURN kayit;
END
$$;

-- A keep-alive line. False when the row is closed or its session has ended (a logout): the
-- row is closed then and the service drops the connection.
CREATE OR REPLACE FUNCTION dbo.ap_VarlikCanli(ID bigint)
RETURNS boolean
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    UPDATE dbo.tb_online o
       SET SON_ZAMAN = greatest(now(), o.SON_ZAMAN)
     WHERE o.ID = ap_VarlikCanli.ID
       AND o.CIKIS_ZAMANI IS NULL
       AND EXISTS (SELECT 1 FROM dbo.tb_oturum s
                    WHERE s.ID = o.OTURUM_ID AND s.KAPANIS IS NULL);
    IF FOUND THEN
        RETURN true;
    END IF;
    PERFORM dbo.ap_VarlikKapat(ap_VarlikCanli.ID);
    RETURN false;
END
$$;

-- The connection ended. A second close keeps the first time.
CREATE OR REPLACE FUNCTION dbo.ap_VarlikKapat(ID bigint)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    UPDATE dbo.tb_online o
       SET CIKIS_ZAMANI = greatest(now(), o.SON_ZAMAN)
     WHERE o.ID = ap_VarlikKapat.ID
       AND o.CIKIS_ZAMANI IS NULL;
END
$$;

-- Housekeeping, run by the service about once a minute. Rows still open whose last line is
-- older than SESSIZ_SN seconds belong to no live connection (a killed run left them) and are
-- closed at that line. Rows closed or silent for more than SAKLAMA_GUN days are deleted, at
-- most ADET a call so no call holds the table long; returns how many went, and the service
-- calls again while a whole batch went.
CREATE OR REPLACE FUNCTION dbo.ap_VarlikTemizle(SESSIZ_SN integer, SAKLAMA_GUN integer,
                                                ADET integer)
RETURNS integer
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    sessiz  interval := make_interval(
                            secs => greatest(coalesce(ap_VarlikTemizle.SESSIZ_SN, 600), 60));
    sinir   timestamptz := now() - make_interval(
                            days => greatest(coalesce(ap_VarlikTemizle.SAKLAMA_GUN, 30), 1));
    silinen integer;
BEGIN
    UPDATE dbo.tb_online o
       SET CIKIS_ZAMANI = o.SON_ZAMAN
     WHERE o.CIKIS_ZAMANI IS NULL
       AND o.SON_ZAMAN < now() - sessiz;
    DELETE FROM dbo.tb_online o
     WHERE o.ID IN (SELECT x.ID
                      FROM dbo.tb_online x
                     WHERE x.SON_ZAMAN < sinir
                       AND coalesce(x.CIKIS_ZAMANI, x.SON_ZAMAN) < sinir
                     LIMIT least(greatest(coalesce(ap_VarlikTemizle.ADET, 1000), 1), 100000));
    GET DIAGNOSTICS silinen = ROW_COUNT;
    RETURN silinen;
END
$$;
