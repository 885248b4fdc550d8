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

-- ap_Logout and ap_BaglantiBilgi work on the session: 033_oturum.sql.
