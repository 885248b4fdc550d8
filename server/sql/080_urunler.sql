-- Product data the search reads: the product card, stock per warehouse and at the factory,
-- categories, vehicles, prices and discounts, campaigns, purchases, open order lines,
-- pictures, information texts, complementary groups, the search log and the per-user column
-- layout of the result grid.
--
-- The ERP's own tables keep their ERP names and carry no foreign keys, as in the ERP: the
-- ERP writes them in its own order.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ product card

ALTER TABLE dbo.TBLSTSABIT
    ADD COLUMN IF NOT EXISTS OLCU_BR1      text NOT NULL DEFAULT 'ADET',
    -- Smallest quantity that may be ordered; orders come in its multiples.
    ADD COLUMN IF NOT EXISTS BR1_PAYDA     integer NOT NULL DEFAULT 1,
    -- Pieces per box.
    ADD COLUMN IF NOT EXISTS BR2_PAYDA     integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RAF_KODU      text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS KDV_ORANI     double precision NOT NULL DEFAULT 20,
    -- The note behind the note icon; '' = no note.
    ADD COLUMN IF NOT EXISTS STOK_NOTU     text NOT NULL DEFAULT '',
    -- Equivalents group; 0 = none. MUADIL_GRUP is the older text code and still searchable.
    ADD COLUMN IF NOT EXISTS MUADILID      integer NOT NULL DEFAULT 0,
    -- Price in a foreign currency (TB_DOVIZ.DOVIZ_ID); 0 = priced in lira only.
    ADD COLUMN IF NOT EXISTS DOV_FIAT      double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DOV_TIPI      integer NOT NULL DEFAULT 0,
    -- Main category code ('01'), its sub category ('0101') and a second sub grouping.
    ADD COLUMN IF NOT EXISTS ANA_GRUP      text COLLATE "C" NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ALT_GRUP1     text COLLATE "C" NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ALT_GRUP2     text COLLATE "C" NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS YENI_URUN     boolean NOT NULL DEFAULT false,
    -- Row colour of the result grid, 0 = none, 1..3 = the settings' RENK1..RENK3.
    ADD COLUMN IF NOT EXISTS RENK          integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PUAN          double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PUAN_DEGER    double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ACIKLAMA      text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ACIKLAMA1     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ACIKLAMA2     text NOT NULL DEFAULT '',
    -- Not kept in stock, brought in on order ("4SU").
    ADD COLUMN IF NOT EXISTS SIPARIS_ILE   boolean NOT NULL DEFAULT false,
    -- Availability is given by phone only ("3ARA").
    ADD COLUMN IF NOT EXISTS ARAYINIZ      boolean NOT NULL DEFAULT false,
    -- Highest pocket discount a line of this product may get, percent.
    ADD COLUMN IF NOT EXISTS ISKONTO_KISIT double precision NOT NULL DEFAULT 0,
    -- A warning the user confirms before the product goes into a basket; '' = none.
    ADD COLUMN IF NOT EXISTS UYARI         text NOT NULL DEFAULT '';

CREATE INDEX IF NOT EXISTS ix_tblstsabit_muadilid ON dbo.TBLSTSABIT (MUADILID)
    WHERE MUADILID <> 0;
CREATE INDEX IF NOT EXISTS ix_tblstsabit_muadil_grup ON dbo.TBLSTSABIT (MUADIL_GRUP)
    WHERE MUADIL_GRUP <> '';

-- ------------------------------------------------------------------ categories and vehicles

CREATE TABLE IF NOT EXISTS dbo.TB_ANAKATEGORI (
    KOD text COLLATE "C" PRIMARY KEY,
    ADI text NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS dbo.TB_ALTKATEGORI (
    KOD     text COLLATE "C" PRIMARY KEY,
    ANA_KOD text COLLATE "C" NOT NULL,
    ADI     text NOT NULL DEFAULT ''
);

CREATE INDEX IF NOT EXISTS ix_tb_altkategori_ana ON dbo.TB_ALTKATEGORI (ANA_KOD);

CREATE TABLE IF NOT EXISTS dbo.TB_ARAC (
    ARAC_ID serial PRIMARY KEY,
    MARKA   text NOT NULL,
    MODEL   text NOT NULL DEFAULT '',
    UNIQUE (MARKA, MODEL)
);

-- Which vehicles a product fits.
CREATE TABLE IF NOT EXISTS dbo.TB_STOKARAC (
    STOK_KODU text NOT NULL,
    ARAC_ID   integer NOT NULL,
    PRIMARY KEY (STOK_KODU, ARAC_ID)
);

CREATE INDEX IF NOT EXISTS ix_tb_stokarac_arac ON dbo.TB_STOKARAC (ARAC_ID, STOK_KODU);

-- ------------------------------------------------------------------ stock

-- Balances per warehouse as the ERP keeps them; DEPO_KODU 1..3 are the warehouses the grid
-- shows (TB_SUBELER). Below KRITIK_MIK a positive balance counts as critical.
CREATE TABLE IF NOT EXISTS dbo.TBLSTOKPH (
    STOK_KODU     text NOT NULL,
    DEPO_KODU     integer NOT NULL,
    TOP_GIRIS_MIK numeric(18, 4) NOT NULL DEFAULT 0,
    TOP_CIKIS_MIK numeric(18, 4) NOT NULL DEFAULT 0,
    KRITIK_MIK    numeric(18, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY (STOK_KODU, DEPO_KODU)
);

-- What the supplier's factory reports it holds.
CREATE TABLE IF NOT EXISTS dbo.TB_FABRIKASTOK (
    STOK_KODU  text PRIMARY KEY,
    MIKTAR     numeric(18, 4) NOT NULL DEFAULT 0,
    -- Days from the factory to our warehouse.
    TESLIM_GUN integer NOT NULL DEFAULT 0,
    GUNCELLEME timestamptz NOT NULL DEFAULT now()
);

-- ------------------------------------------------------------------ prices and discounts

-- Discounts of a customer condition code (tb_carisabit.KOSUL_KODU), optionally per supplier
-- brand: a brand's own row wins over the code's row with MARKA ''.
CREATE TABLE IF NOT EXISTS dbo.TB_KOSUL (
    KOSUL_KODU text NOT NULL,
    MARKA      text NOT NULL DEFAULT '',
    ISK1       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK2       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK3       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK4       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK5       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK6       numeric(5, 2) NOT NULL DEFAULT 0,
    ISK7       numeric(5, 2) NOT NULL DEFAULT 0,
    ACIKLAMA   text NOT NULL DEFAULT '',
    PRIMARY KEY (KOSUL_KODU, MARKA)
);

-- TIP 1: a net price (NET_FIYAT, lira, before VAT); TIP 2: a percentage (ORAN) that takes the
-- place of discount 6. A campaign runs from BASLANGIC to BITIS, both days included.
CREATE TABLE IF NOT EXISTS dbo.TB_KAMPANYA (
    KAMPANYA_ID serial PRIMARY KEY,
    STOK_KODU   text NOT NULL,
    TIP         integer NOT NULL CHECK (TIP IN (1, 2)),
    NET_FIYAT   numeric(18, 4) NOT NULL DEFAULT 0,
    ORAN        numeric(5, 2) NOT NULL DEFAULT 0,
    BASLANGIC   date NOT NULL DEFAULT current_date,
    BITIS       date NOT NULL DEFAULT current_date,
    ACIKLAMA    text NOT NULL DEFAULT ''
);

CREATE INDEX IF NOT EXISTS ix_tb_kampanya_stok ON dbo.TB_KAMPANYA (STOK_KODU, BITIS);
CREATE INDEX IF NOT EXISTS ix_tb_kampanya_bitis ON dbo.TB_KAMPANYA (BITIS, STOK_KODU);

-- ------------------------------------------------------------------ purchases and orders

-- What each customer bought, per product and calendar year (from the ERP's invoices).
CREATE TABLE IF NOT EXISTS dbo.TB_CARIALIM (
    CARI_KOD  text NOT NULL,
    STOK_KODU text NOT NULL,
    YIL       integer NOT NULL,
    MIKTAR    numeric(18, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY (CARI_KOD, STOK_KODU, YIL)
);

-- ERP order lines. STHAR_GCKOD 'G' = our order to a supplier (incoming), 'C' = a customer's
-- order; STHAR_HTUR 'H' open, 'K' closed. A line is still open while less was delivered
-- (FIRMA_DOVTUT) than ordered; C_YEDEK6 'P' marks lines to leave out.
CREATE TABLE IF NOT EXISTS dbo.TBLSIPATRA (
    INCKEYNO       serial PRIMARY KEY,
    FISNO          text NOT NULL DEFAULT '',
    STOK_KODU      text NOT NULL,
    STHAR_TARIH    date NOT NULL DEFAULT current_date,
    -- Expected delivery; once it has passed the goods are at the receiving desk.
    STHAR_TESTAR   date,
    STHAR_GCMIK    double precision NOT NULL DEFAULT 0,
    STHAR_GCMIK2   double precision NOT NULL DEFAULT 0,
    FIRMA_DOVTUT   double precision NOT NULL DEFAULT 0,
    FIRMA_DOVMAL   double precision NOT NULL DEFAULT 0,
    STHAR_MALFISK  double precision NOT NULL DEFAULT 0,
    KKMALF         double precision NOT NULL DEFAULT 0,
    L_YEDEK9       integer NOT NULL DEFAULT 0,
    C_YEDEK6       text,
    STHAR_HTUR     char(1) NOT NULL DEFAULT 'H',
    STHAR_GCKOD    char(1) NOT NULL DEFAULT 'C',
    SUBE_KODU      integer NOT NULL DEFAULT 0,
    DEPO_KODU      integer NOT NULL DEFAULT 1,
    -- The customer of a customer order line.
    STHAR_ACIKLAMA text NOT NULL DEFAULT '',
    STHAR_CARIKOD  text NOT NULL DEFAULT ''
);

CREATE INDEX IF NOT EXISTS ix_tblsipatra_stok ON dbo.TBLSIPATRA (STOK_KODU, STHAR_GCKOD)
    WHERE STHAR_HTUR = 'H';

-- ------------------------------------------------------------------ pictures and texts

CREATE TABLE IF NOT EXISTS dbo.TBLEVRAK (
    INCKEYNO serial PRIMARY KEY,
    KOD      text NOT NULL,
    DOSYAADI text NOT NULL DEFAULT '',
    BILGI    bytea
);

CREATE INDEX IF NOT EXISTS ix_tblevrak_kod ON dbo.TBLEVRAK (KOD, INCKEYNO);

-- The longer product text of the information panel.
CREATE TABLE IF NOT EXISTS dbo.TBLSTOKBIL (
    STOK_KODU text PRIMARY KEY,
    BILGI     text NOT NULL DEFAULT ''
);

-- ------------------------------------------------------------------ complementary groups

CREATE TABLE IF NOT EXISTS dbo.tb_tamamlayici_urundetay (
    INCKEYNO       serial PRIMARY KEY,
    TAMAMLAYICI_ID integer NOT NULL
        REFERENCES dbo.TB_TAMAMLAYICI_URUN (TAMAMLAYICI_ID) ON DELETE CASCADE,
    STOK_KODU      text NOT NULL,
    UNIQUE (TAMAMLAYICI_ID, STOK_KODU)
);

CREATE INDEX IF NOT EXISTS ix_tb_tamamlayici_urundetay_stok
    ON dbo.tb_tamamlayici_urundetay (STOK_KODU);

DROP VIEW IF EXISTS dbo.vw_tamamlayici_grupstok CASCADE;
CREATE VIEW dbo.vw_tamamlayici_grupstok AS
SELECT d.STOK_KODU, t.ACIKLAMA, t.TAMAMLAYICI_ID
  FROM dbo.tb_tamamlayici_urundetay d
  JOIN dbo.TB_TAMAMLAYICI_URUN t ON t.TAMAMLAYICI_ID = d.TAMAMLAYICI_ID;

-- ------------------------------------------------------------------ search log

CREATE TABLE IF NOT EXISTS dbo.TB_ARAMA (
    ID         serial PRIMARY KEY,
    ZAMANI     timestamptz NOT NULL DEFAULT now(),
    KULLID     text NOT NULL DEFAULT '',
    TERMINALNO integer,
    KISIT1     text NOT NULL DEFAULT '',
    SONUC      integer,
    AKTIFSURE  double precision,
    LOGINID    integer
);

CREATE INDEX IF NOT EXISTS ix_tb_arama_zamani ON dbo.TB_ARAMA (ZAMANI);

-- ------------------------------------------------------------------ settings

-- Most rows one search returns; 0 or less means the default.
ALTER TABLE dbo.tb_ayarlar
    ADD COLUMN IF NOT EXISTS ARAMA_SATIR_SINIRI integer NOT NULL DEFAULT 2000;

-- ------------------------------------------------------------------ column layout

-- The result grid's layout per user: the dealer's row of tb_carisabit, the representative's
-- row of tb_plasiyer. Flags: 0 hidden (the user may show it), 1 shown, 2 hidden and locked.
-- kl_carpan and kl_iskcarpan turn the VAT-included net cost into the user's own selling price
-- (sizin_fiat); kl_TedarikciDurum is set here only, never by the client.
DO $$
DECLARE
    tablo  text;
    bayrak record;
BEGIN
    FOREACH tablo IN ARRAY ARRAY['tb_carisabit', 'tb_plasiyer'] LOOP
        EXECUTE format('ALTER TABLE dbo.%I'
                       '  ADD COLUMN IF NOT EXISTS kl_baslik text NOT NULL DEFAULT %L,'
                       '  ADD COLUMN IF NOT EXISTS kl_carpan double precision NOT NULL DEFAULT 1,'
                       '  ADD COLUMN IF NOT EXISTS kl_iskcarpan double precision NOT NULL DEFAULT 0',
                       tablo, 'SATIŞ FİYATINIZ');
        FOR bayrak IN
            SELECT * FROM (VALUES
                ('kl_resim', 1), ('kl_stok_kodu', 1), ('kl_stok_adi', 1), ('kl_marka', 1),
                ('kl_arac', 1), ('kl_ureticikodu', 1), ('kl_muadil', 1), ('kl_stoknot', 1),
                ('kl_tamamlayici', 1), ('kl_birim', 1), ('kl_min_siparisadet', 1),
                ('KL_KOLIADEDI', 1), ('kl_stok_durumu', 1), ('kl_bakiye', 1),
                ('kl_kampanya', 1), ('kl_liste_fiyati', 1), ('kl_kampanya_fiyati', 0),
                ('kl_dovizfiat', 0), ('kl_doviztipi', 0), ('kl_isk1', 1), ('kl_isk2', 1),
                ('kl_isk3', 1), ('kl_isk4', 1), ('kl_isk5', 0), ('kl_isk6', 1), ('kl_isk7', 0),
                ('kl_net_maliyet', 1), ('kl_kdv_dahil_net_maliyet', 1),
                ('kl_sizin_fiyatiniz', 0), ('kl_isk_fiat', 0), ('kl_rafkodu', 0),
                ('kl_TedarikciDurum', 0)) AS v(ad, varsayilan)
        LOOP
            EXECUTE format('ALTER TABLE dbo.%I ADD COLUMN IF NOT EXISTS %s integer NOT NULL '
                           'DEFAULT %s', tablo, bayrak.ad, bayrak.varsayilan);
        END LOOP;
    END LOOP;
END
$$;
