-- Who may log in: dealers (the customer master), sales representatives and support staff,
-- the dealers' rights per terminal, and the representatives' contact cards.
--
-- Password columns hold bcrypt hashes of the digest the client sends (32 upper-case hex
-- digits), never the digest itself; they are checked only inside the login and password
-- procedures.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_carisabit (
    CARI_KOD      text PRIMARY KEY,
    CARI_ISIM     text NOT NULL DEFAULT '',
    ADRES1        text NOT NULL DEFAULT '',
    IL            text NOT NULL DEFAULT '',
    ILCE          text NOT NULL DEFAULT '',
    TEL1          text NOT NULL DEFAULT '',
    PLASIYER_KODU text NOT NULL DEFAULT '',
    KOSUL_KODU    text NOT NULL DEFAULT '',
    GRUBU         text NOT NULL DEFAULT '',
    -- '' normal, 'B' locked for invoice operations, 'C' locked for everything.
    CARI_DURUMU   text NOT NULL DEFAULT '',
    -- Dealers sharing a code may switch between each other's accounts; '' = alone.
    AYNICARI      text NOT NULL DEFAULT '',
    IS_KARGOLIMIT boolean NOT NULL DEFAULT false,
    GIRIS_IZNI    boolean NOT NULL DEFAULT true,
    BYEDEK        boolean NOT NULL DEFAULT false,
    FYEDEK        double precision NOT NULL DEFAULT 0,
    SYEDEK        text NOT NULL DEFAULT '',
    IADEYETKI     text NOT NULL DEFAULT '',
    -- One password per terminal; NULL = that terminal is not set up.
    SIFRE1        text,
    SIFRE2        text,
    SIFRE3        text,
    SIFRE4        text,
    SIFRE5        text,
    SIFRE6        text,
    SIFRE7        text,
    SIFRE8        text,
    SIFRE9        text,
    SIFRE10       text,
    SIFRE11       text,
    SIFRE12       text
);

CREATE INDEX IF NOT EXISTS ix_tb_carisabit_plasiyer ON dbo.tb_carisabit (PLASIYER_KODU);
CREATE INDEX IF NOT EXISTS ix_tb_carisabit_aynicari
    ON dbo.tb_carisabit (AYNICARI) WHERE AYNICARI <> '';

CREATE TABLE IF NOT EXISTS dbo.tb_plasiyer (
    PLASIYER_GIRIS_KODU text PRIMARY KEY,
    PLASIYER_KODU       text NOT NULL DEFAULT '',
    ADI                 text NOT NULL DEFAULT '',
    SIFRE               text,
    -- 1 sales representative, 2 sales-support staff, 3 and 4 further kinds.
    KULLANICITIPI       integer NOT NULL DEFAULT 1,
    GIRIS_IZNI          boolean NOT NULL DEFAULT true,
    NETSISADI           text NOT NULL DEFAULT '',
    -- The ERP password in the program's six-bit encoding (see af_Kodla).
    NETSISFIFRE         text NOT NULL DEFAULT '',
    -- The old restriction line (AND PLASIYER_KODU IN ('P01','P02')), kept for reference:
    -- a representative's customers are the rows of tb_plasiyer_cari (033_oturum.sql).
    PLSKISIT            text NOT NULL DEFAULT '',
    ISK_ISACTIVE        boolean NOT NULL DEFAULT false,
    ISKKISIT_ISACTIVE   boolean NOT NULL DEFAULT false,
    BYEDEK              boolean NOT NULL DEFAULT false,
    FYEDEK              double precision NOT NULL DEFAULT 0,
    SYEDEK              text NOT NULL DEFAULT '',
    SIPARIS_MESSAGE     boolean NOT NULL DEFAULT false,
    POS_MESSAGE         boolean NOT NULL DEFAULT false,
    ISOZELFIYAT         boolean NOT NULL DEFAULT false,
    IADEYETKI           text NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS dbo.TB_PLSKAYIT (
    KOD      text PRIMARY KEY,
    ACIKLAMA text NOT NULL DEFAULT '',
    CEPTEL   text NOT NULL DEFAULT '',
    EMAIL    text NOT NULL DEFAULT ''
);

-- A dealer's rights; TERMINAL_NO 0 is the dealer's default for terminals without a row.
CREATE TABLE IF NOT EXISTS dbo.tb_cariyetki (
    CARI_KOD          text NOT NULL REFERENCES dbo.tb_carisabit (CARI_KOD) ON DELETE CASCADE,
    TERMINAL_NO       integer NOT NULL CHECK (TERMINAL_NO BETWEEN 0 AND 12),
    SIPARIS_GECME     boolean NOT NULL DEFAULT true,
    ARAMA_YAPSIN      boolean NOT NULL DEFAULT true,
    HAREKET_GORME     boolean NOT NULL DEFAULT true,
    YASLANDIRMA_GORME boolean NOT NULL DEFAULT true,
    POS_KULLANIM      boolean NOT NULL DEFAULT true,
    BEKLEMEVRAK_GORME boolean NOT NULL DEFAULT true,
    ENCOKSATAN_GORME  boolean NOT NULL DEFAULT true,
    REPXPERT_GORME    boolean NOT NULL DEFAULT true,
    RESIM_GOSTER      boolean NOT NULL DEFAULT true,
    MUADIL_GOSTER     boolean NOT NULL DEFAULT true,
    MIKTAR_GOSTERME   boolean NOT NULL DEFAULT false,
    PRIMARY KEY (CARI_KOD, TERMINAL_NO)
);

-- The machine a login came from, for support and for spotting shared accounts.
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS HDDID text NOT NULL DEFAULT '';
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS CPUID text NOT NULL DEFAULT '';
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS PRODUCTID text NOT NULL DEFAULT '';
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS WANIP text NOT NULL DEFAULT '';
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS LANIP text NOT NULL DEFAULT '';
ALTER TABLE dbo.tb_baglanti ADD COLUMN IF NOT EXISTS ISPLASIYER boolean NOT NULL DEFAULT false;
