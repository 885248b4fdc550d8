-- The first cut of the trade tables the customer lists read: account movements, product
-- cards, basket rows, orders and the ERP's order headers. Later files widen them with
-- ADD COLUMN; the columns here keep their names and types.

SET search_path = dbo, public;

-- Account movements as the ERP books them.
CREATE TABLE IF NOT EXISTS dbo.TBLCAHAR (
    INC_KEY_NUMARASI serial PRIMARY KEY,
    CARI_KOD         text NOT NULL,
    TARIH            date NOT NULL DEFAULT current_date,
    VADE_TARIHI      date,
    BORC             numeric(18, 2) NOT NULL DEFAULT 0,
    ALACAK           numeric(18, 2) NOT NULL DEFAULT 0,
    ACIKLAMA         text NOT NULL DEFAULT '',
    BELGE_NO         text NOT NULL DEFAULT ''
);

CREATE INDEX IF NOT EXISTS ix_tblcahar_cari ON dbo.TBLCAHAR (CARI_KOD, VADE_TARIHI);

-- Product cards.
CREATE TABLE IF NOT EXISTS dbo.TBLSTSABIT (
    STOK_KODU    text PRIMARY KEY,
    STOK_ADI     text NOT NULL DEFAULT '',
    GRUP_KODU    text NOT NULL DEFAULT '',
    KOD_1        text NOT NULL DEFAULT '',
    KOD_2        text NOT NULL DEFAULT '',
    MARKA        text NOT NULL DEFAULT '',
    URETICI_KODU text NOT NULL DEFAULT '',
    MUADIL_GRUP  text NOT NULL DEFAULT '',
    -- List price; the open-basket totals are priced with it.
    SATIS_FIAT1  numeric(18, 4) NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_tblstsabit_marka ON dbo.TBLSTSABIT (MARKA);

-- Basket rows, one product at most once per customer (the key is made in 100_sepet.sql, which
-- first merges what older loads let in twice).
CREATE TABLE IF NOT EXISTS dbo.tb_sepet (
    INCKEYNO      serial PRIMARY KEY,
    CARI_KODU     text NOT NULL,
    STOK_KODU     text NOT NULL,
    MIKTAR        double precision NOT NULL DEFAULT 0,
    -- Who wrote the row last: 'E' a representative (PLASIYER_KODU = his login code), 'H' the
    -- dealer.
    PLASIYERMI    varchar(1) NOT NULL DEFAULT 'H',
    PLASIYER_KODU text NOT NULL DEFAULT '',
    TERMINAL_NO   integer NOT NULL DEFAULT 0,
    CEP_ISK       double precision NOT NULL DEFAULT 0,
    KAYIT_ID      text NOT NULL DEFAULT '',
    SP_NOT        text NOT NULL DEFAULT '',
    OZELFIYAT     double precision NOT NULL DEFAULT 0,
    SP_ONAY       integer NOT NULL DEFAULT 0,
    KAYIT_ZAMANI  timestamptz NOT NULL DEFAULT now()
);


-- Orders sent from the program; ONAYLANMIS 'H' waits for the support desk.
CREATE TABLE IF NOT EXISTS dbo.tb_siparis (
    SIPARIS_NO    serial PRIMARY KEY,
    CARI_KODU     text NOT NULL,
    TARIH         timestamptz NOT NULL DEFAULT now(),
    ONAYLANMIS    char(1) NOT NULL DEFAULT 'H',
    KILITLI       char(1) NOT NULL DEFAULT 'H',
    PLASIYER_KODU text NOT NULL DEFAULT '',
    GENEL_TOPLAM  numeric(18, 2) NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_tb_siparis_bekleyen
    ON dbo.tb_siparis (TARIH) WHERE ONAYLANMIS = 'H';

-- ERP order headers; FTIRSIP '6' is a customer order.
CREATE TABLE IF NOT EXISTS dbo.TBLSIPAMAS (
    FATIRS_NO   text NOT NULL,
    FTIRSIP     char(1) NOT NULL,
    CARI_KODU   text NOT NULL,
    TARIH       date NOT NULL DEFAULT current_date,
    GENELTOPLAM numeric(18, 2) NOT NULL DEFAULT 0,
    PRIMARY KEY (FATIRS_NO, FTIRSIP)
);

-- Complementary product groups.
CREATE TABLE IF NOT EXISTS dbo.TB_TAMAMLAYICI_URUN (
    TAMAMLAYICI_ID serial PRIMARY KEY,
    KOD            text NOT NULL DEFAULT '',
    ACIKLAMA       text NOT NULL
);
