-- Connection log: one row per login, closed by the logout.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_baglanti (
    ID             serial PRIMARY KEY,
    KULLANICI_KODU varchar(35) NOT NULL DEFAULT '',
    TERMINAL_NO    integer,
    UYGULAMA_ADI   varchar(255) NOT NULL DEFAULT '',
    GIRIS_ZAMANI   timestamptz NOT NULL DEFAULT now(),
    CIKIS_ZAMANI   timestamptz
);

CREATE INDEX IF NOT EXISTS ix_tb_baglanti_acik
    ON dbo.tb_baglanti (KULLANICI_KODU) WHERE CIKIS_ZAMANI IS NULL;

-- A second logout of the same row keeps the first time: a reconnect may repeat it.
CREATE OR REPLACE FUNCTION dbo.ap_Logout(ID integer)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE dbo.tb_baglanti b
       SET CIKIS_ZAMANI = now()
     WHERE b.ID = ap_Logout.ID
       AND b.CIKIS_ZAMANI IS NULL;
END
$$;

CREATE OR REPLACE FUNCTION dbo.ap_BaglantiBilgi(ID integer)
RETURNS SETOF dbo.tb_baglanti
LANGUAGE sql
STABLE
AS $$
    SELECT * FROM dbo.tb_baglanti b WHERE b.ID = $1
$$;
