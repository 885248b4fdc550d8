-- Who is online: one row per connection to the presence service (b2b-presence), kept by the
-- service itself. Times are the service's clock, which is the database machine's clock.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_online (
    ID              bigserial PRIMARY KEY,
    -- The text of the announce line before its first ".t", as the online list reads it.
    KULLANICI_KODU  varchar(35)  NOT NULL,
    TERMINAL_NO     integer      NOT NULL,
    VERSIYON        varchar(256) NOT NULL DEFAULT '',
    DUYURU          varchar(256) NOT NULL,
    ADRES           varchar(64)  NOT NULL DEFAULT '',
    BAGLANTI_ZAMANI timestamptz  NOT NULL DEFAULT now(),
    -- Time of the last line received on the connection.
    SON_ZAMAN       timestamptz  NOT NULL DEFAULT now(),
    CIKIS_ZAMANI    timestamptz
);

CREATE INDEX IF NOT EXISTS ix_tb_online_acik
    ON dbo.tb_online (KULLANICI_KODU) WHERE CIKIS_ZAMANI IS NULL;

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
