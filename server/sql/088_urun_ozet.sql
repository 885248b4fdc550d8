-- One row per product with everything a search result row shows that does not depend on the
-- customer or the day: the card's columns, stock per warehouse, factory stock, open supplier
-- orders, picture, complementary groups, vehicles, how many baskets hold it and whether one
-- of its equivalents is in stock. A search of two thousand rows then reads one row per
-- product instead of a dozen tables. Triggers on the card and the source tables keep the
-- rows current; a bulk load rebuilds them at once with fn_UrunOzetYenidenKur.
--
-- What depends on the day (campaigns, goods due at the receiving desk) or on the customer
-- (prices, purchases, his own basket) is worked out by the search itself.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.TB_URUNOZET (
    STOK_KODU    text PRIMARY KEY,
    -- From the card.
    STOK_ADI     text NOT NULL DEFAULT '',
    URETICI_KODU text NOT NULL DEFAULT '',
    MARKA        text NOT NULL DEFAULT '',
    ACIKLAMA     text NOT NULL DEFAULT '',
    ACIKLAMA1    text NOT NULL DEFAULT '',
    ACIKLAMA2    text NOT NULL DEFAULT '',
    NOTLU        boolean NOT NULL DEFAULT false,
    MUADIL_KOD   text NOT NULL DEFAULT '',
    OLCU_BR1     text NOT NULL DEFAULT '',
    BR1_PAYDA    integer NOT NULL DEFAULT 1,
    BR2_PAYDA    integer NOT NULL DEFAULT 1,
    SIPARIS_ILE  boolean NOT NULL DEFAULT false,
    ARAYINIZ     boolean NOT NULL DEFAULT false,
    LISTE        double precision NOT NULL DEFAULT 0,
    KDV          double precision NOT NULL DEFAULT 1,
    DOV_FIAT     double precision NOT NULL DEFAULT 0,
    DOV_TIPI     integer NOT NULL DEFAULT 0,
    PUAN         double precision NOT NULL DEFAULT 0,
    PUAN_DEGER   double precision NOT NULL DEFAULT 0,
    RAF_KODU     text NOT NULL DEFAULT '',
    RENK         integer NOT NULL DEFAULT 0,
    -- Balances and critical levels of warehouses 1..4 (the grid shows three).
    B1           double precision NOT NULL DEFAULT 0,
    B2           double precision NOT NULL DEFAULT 0,
    B3           double precision NOT NULL DEFAULT 0,
    B4           double precision NOT NULL DEFAULT 0,
    K1           double precision NOT NULL DEFAULT 0,
    K2           double precision NOT NULL DEFAULT 0,
    K3           double precision NOT NULL DEFAULT 0,
    GIRIS        double precision NOT NULL DEFAULT 0,
    CIKIS        double precision NOT NULL DEFAULT 0,
    FABRIKA      double precision NOT NULL DEFAULT 0,
    -- Open supplier order lines, and the earliest day one of them is due.
    GELEN        boolean NOT NULL DEFAULT false,
    GELEN_ILK    date,
    RESIM        boolean NOT NULL DEFAULT false,
    TAMAMLAYICI  boolean NOT NULL DEFAULT false,
    ARAC         text NOT NULL DEFAULT '',
    -- Basket rows holding the product, of all customers.
    SEPET_ADET   integer NOT NULL DEFAULT 0,
    -- Equivalents: '0' none, '1' one of them in stock (warehouses 1..3), '2' none in stock.
    MUADIL       char(1) NOT NULL DEFAULT '0'
);

-- Every basket write updates its product's row: room on the page lets the new version stay
-- there (a HOT update) instead of adding an index entry per write.
ALTER TABLE dbo.TB_URUNOZET SET (fillfactor = 90);

-- An open supplier order line, as the client's order-line hint counts them.
CREATE OR REPLACE FUNCTION dbo.af_AcikGelenSatir(htur text, gckod text, sube integer,
                                                 gcmik double precision,
                                                 gcmik2 double precision,
                                                 dovtut double precision,
                                                 dovmal double precision,
                                                 malfisk double precision,
                                                 kkmalf double precision, yedek9 integer,
                                                 yedek6 text)
RETURNS boolean
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT $1 = 'H' AND $2 = 'G' AND $3 = 0
       AND (((($4 > $6) OR ($8 <> $7)) AND $10 <> -1)
            OR ((($5 <> $6) OR ($9 <> $7)) AND $10 = -1))
       AND coalesce($11, '') <> 'P'
$$;

-- Equivalents group of a product: its MUADILID, or the older text code when it has none.
CREATE OR REPLACE FUNCTION dbo.af_MuadilAnahtari(muadilid integer, muadil_grup text)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE WHEN coalesce($1, 0) <> 0 THEN 'M' || $1
                WHEN coalesce($2, '') <> '' THEN 'G' || $2 END
$$;

CREATE INDEX IF NOT EXISTS ix_tblstsabit_muadil_anahtar
    ON dbo.TBLSTSABIT (dbo.af_MuadilAnahtari(MUADILID, MUADIL_GRUP))
    WHERE MUADILID <> 0 OR MUADIL_GRUP <> '';

-- ------------------------------------------------------------------ computing

-- The card's part of a summary row; the columns' order is the table's.
DROP VIEW IF EXISTS dbo.vw_UrunOzetKart CASCADE;
CREATE VIEW dbo.vw_UrunOzetKart AS
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.ACIKLAMA, s.ACIKLAMA1, s.ACIKLAMA2,
       s.STOK_NOTU <> '' AS NOTLU,
       CASE WHEN s.MUADILID <> 0 THEN s.MUADILID::text ELSE s.MUADIL_GRUP END AS MUADIL_KOD,
       s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA, s.SIPARIS_ILE, s.ARAYINIZ,
       s.SATIS_FIAT1::double precision AS LISTE, 1 + s.KDV_ORANI / 100 AS KDV,
       s.DOV_FIAT, s.DOV_TIPI, s.PUAN, s.PUAN_DEGER, s.RAF_KODU, s.RENK,
       dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP) AS GRUP
  FROM dbo.TBLSTSABIT s;

-- The summary rows of some products from the source tables; MUADIL is set afterwards.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetHesapla(kodlar text[])
RETURNS SETOF dbo.TB_URUNOZET
LANGUAGE sql
STABLE
AS $$
    SELECT k.STOK_KODU, k.STOK_ADI, k.URETICI_KODU, k.MARKA, k.ACIKLAMA, k.ACIKLAMA1,
           k.ACIKLAMA2, k.NOTLU, k.MUADIL_KOD, k.OLCU_BR1, k.BR1_PAYDA, k.BR2_PAYDA,
           k.SIPARIS_ILE, k.ARAYINIZ, k.LISTE, k.KDV, k.DOV_FIAT, k.DOV_TIPI, k.PUAN,
           k.PUAN_DEGER, k.RAF_KODU, k.RENK,
           coalesce(d.b1, 0), coalesce(d.b2, 0), coalesce(d.b3, 0), coalesce(d.b4, 0),
           coalesce(d.k1, 0), coalesce(d.k2, 0), coalesce(d.k3, 0),
           coalesce(d.giris, 0), coalesce(d.cikis, 0),
           coalesce((SELECT f.MIKTAR FROM dbo.TB_FABRIKASTOK f
                      WHERE f.STOK_KODU = k.STOK_KODU), 0),
           g.var, g.ilk,
           EXISTS (SELECT FROM dbo.TBLEVRAK e WHERE e.KOD = k.STOK_KODU),
           EXISTS (SELECT FROM dbo.tb_tamamlayici_urundetay t WHERE t.STOK_KODU = k.STOK_KODU),
           coalesce((SELECT string_agg(DISTINCT ar.MARKA
                                           || CASE WHEN ar.MODEL <> '' THEN ' ' || ar.MODEL
                                                   ELSE '' END, ', ')
                       FROM dbo.TB_STOKARAC sa
                       JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
                      WHERE sa.STOK_KODU = k.STOK_KODU), ''),
           (SELECT count(*) FROM dbo.tb_sepet b WHERE b.STOK_KODU = k.STOK_KODU)::integer,
           '0'
      FROM dbo.vw_UrunOzetKart k
      LEFT JOIN LATERAL (
            SELECT sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS b1,
                   sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS b2,
                   sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS b3,
                   sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 4) AS b4,
                   max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS k1,
                   max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS k2,
                   max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS k3,
                   sum(p.TOP_GIRIS_MIK) AS giris, sum(p.TOP_CIKIS_MIK) AS cikis
              FROM dbo.TBLSTOKPH p
             WHERE p.STOK_KODU = k.STOK_KODU) d ON true
      CROSS JOIN LATERAL (
            SELECT min(t.STHAR_TESTAR) AS ilk, count(*) > 0 AS var
              FROM dbo.TBLSIPATRA t
             WHERE t.STOK_KODU = k.STOK_KODU
               AND dbo.af_AcikGelenSatir(t.STHAR_HTUR, t.STHAR_GCKOD, t.SUBE_KODU,
                                         t.STHAR_GCMIK, t.STHAR_GCMIK2, t.FIRMA_DOVTUT,
                                         t.FIRMA_DOVMAL, t.STHAR_MALFISK, t.KKMALF,
                                         t.L_YEDEK9, t.C_YEDEK6)) g
     WHERE k.STOK_KODU = ANY ($1)
$$;

-- The equivalents state of every member of some groups, from the members' stock.
CREATE OR REPLACE FUNCTION dbo.fn_MuadilOzetYenile(gruplar text[])
RETURNS void
LANGUAGE sql
AS $$
    UPDATE dbo.TB_URUNOZET o
       SET MUADIL = y.durum
      FROM (SELECT m.STOK_KODU,
                   CASE WHEN count(*) OVER w < 2 THEN '0'
                        WHEN count(*) FILTER (WHERE m.stokta) OVER w
                             - CASE WHEN m.stokta THEN 1 ELSE 0 END > 0 THEN '1'
                        ELSE '2' END AS durum
              FROM (SELECT s.STOK_KODU, dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP) AS grup,
                           coalesce(x.B1 > 0 OR x.B2 > 0 OR x.B3 > 0, false) AS stokta
                      FROM dbo.TBLSTSABIT s
                      LEFT JOIN dbo.TB_URUNOZET x ON x.STOK_KODU = s.STOK_KODU
                     WHERE (s.MUADILID <> 0 OR s.MUADIL_GRUP <> '')
                       AND dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP) = ANY ($1)) m
            WINDOW w AS (PARTITION BY m.grup)) y
     WHERE o.STOK_KODU = y.STOK_KODU AND o.MUADIL IS DISTINCT FROM y.durum;
$$;

-- Rebuilds every summary row, for bulk loads.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetYenidenKur()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    TRUNCATE dbo.TB_URUNOZET;
    INSERT INTO dbo.TB_URUNOZET
    SELECT k.STOK_KODU, k.STOK_ADI, k.URETICI_KODU, k.MARKA, k.ACIKLAMA, k.ACIKLAMA1,
           k.ACIKLAMA2, k.NOTLU, k.MUADIL_KOD, k.OLCU_BR1, k.BR1_PAYDA, k.BR2_PAYDA,
           k.SIPARIS_ILE, k.ARAYINIZ, k.LISTE, k.KDV, k.DOV_FIAT, k.DOV_TIPI, k.PUAN,
           k.PUAN_DEGER, k.RAF_KODU, k.RENK,
           coalesce(d.b1, 0), coalesce(d.b2, 0), coalesce(d.b3, 0), coalesce(d.b4, 0),
           coalesce(d.k1, 0), coalesce(d.k2, 0), coalesce(d.k3, 0),
           coalesce(d.giris, 0), coalesce(d.cikis, 0), coalesce(f.MIKTAR, 0),
           g.STOK_KODU IS NOT NULL, g.ilk, e.KOD IS NOT NULL, t.STOK_KODU IS NOT NULL,
           coalesce(a.metin, ''), coalesce(b.adet, 0),
           CASE WHEN k.GRUP IS NULL OR count(*) OVER w < 2 THEN '0'
                WHEN count(*) FILTER (WHERE d.b1 > 0 OR d.b2 > 0 OR d.b3 > 0) OVER w
                     - CASE WHEN d.b1 > 0 OR d.b2 > 0 OR d.b3 > 0 THEN 1 ELSE 0 END > 0
                THEN '1'
                ELSE '2' END
      FROM dbo.vw_UrunOzetKart k
      LEFT JOIN (SELECT p.STOK_KODU,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 1) b1,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 2) b2,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 3) b3,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 4) b4,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS k1,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS k2,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS k3,
                        sum(p.TOP_GIRIS_MIK) AS giris, sum(p.TOP_CIKIS_MIK) AS cikis
                   FROM dbo.TBLSTOKPH p GROUP BY p.STOK_KODU) d ON d.STOK_KODU = k.STOK_KODU
      LEFT JOIN dbo.TB_FABRIKASTOK f ON f.STOK_KODU = k.STOK_KODU
      LEFT JOIN (SELECT t.STOK_KODU, min(t.STHAR_TESTAR) AS ilk
                   FROM dbo.TBLSIPATRA t
                  WHERE dbo.af_AcikGelenSatir(t.STHAR_HTUR, t.STHAR_GCKOD, t.SUBE_KODU,
                                              t.STHAR_GCMIK, t.STHAR_GCMIK2, t.FIRMA_DOVTUT,
                                              t.FIRMA_DOVMAL, t.STHAR_MALFISK, t.KKMALF,
                                              t.L_YEDEK9, t.C_YEDEK6)
                  GROUP BY t.STOK_KODU) g ON g.STOK_KODU = k.STOK_KODU
      LEFT JOIN (SELECT DISTINCT KOD FROM dbo.TBLEVRAK) e ON e.KOD = k.STOK_KODU
      LEFT JOIN (SELECT DISTINCT STOK_KODU FROM dbo.tb_tamamlayici_urundetay) t
             ON t.STOK_KODU = k.STOK_KODU
      LEFT JOIN (SELECT sa.STOK_KODU,
                        string_agg(DISTINCT ar.MARKA || CASE WHEN ar.MODEL <> ''
                                                             THEN ' ' || ar.MODEL ELSE '' END,
                                   ', ') AS metin
                   FROM dbo.TB_STOKARAC sa
                   JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
                  GROUP BY sa.STOK_KODU) a ON a.STOK_KODU = k.STOK_KODU
      LEFT JOIN (SELECT STOK_KODU, count(*)::integer AS adet FROM dbo.tb_sepet
                  GROUP BY STOK_KODU) b ON b.STOK_KODU = k.STOK_KODU
    WINDOW w AS (PARTITION BY k.GRUP);
    ANALYZE dbo.TB_URUNOZET;
END
$$;

-- ------------------------------------------------------------------ keeping rows current
--
-- Each source table feeds its own columns and a write refreshes only those: a basket row
-- counts itself in or out, a picture sets the picture flag, and neither reads the card, the
-- stock or the vehicles. Writers lock the products' summary rows in code order before they
-- read the source tables (fn_UrunOzetKilitle): the reads then see what an earlier writer of
-- the same product committed, and two statements that touch several products wait for each
-- other instead of deadlocking.

-- Locks the summary rows of some products, in code order.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetKilitle(kodlar text[])
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM FROM dbo.TB_URUNOZET o
      WHERE o.STOK_KODU = ANY (kodlar)
      ORDER BY o.STOK_KODU
        FOR NO KEY UPDATE;
END
$$;

-- The equivalents groups of some products (as af_MuadilAnahtari names them).
CREATE OR REPLACE FUNCTION dbo.fn_MuadilGruplari(kodlar text[])
RETURNS text[]
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce(array_agg(DISTINCT dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP)), '{}')
      FROM dbo.TBLSTSABIT s
     WHERE s.STOK_KODU = ANY ($1)
       AND (s.MUADILID <> 0 OR s.MUADIL_GRUP <> '')
$$;

-- The members of some equivalents groups.
CREATE OR REPLACE FUNCTION dbo.fn_MuadilUyeleri(gruplar text[])
RETURNS text[]
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce(array_agg(s.STOK_KODU), '{}')
      FROM dbo.TBLSTSABIT s
     WHERE (s.MUADILID <> 0 OR s.MUADIL_GRUP <> '')
       AND dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP) = ANY ($1)
$$;

-- Writes the whole summary rows of some products, new or not; the caller holds the locks and
-- sets the equivalents state afterwards.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetSatirYaz(kodlar text[])
RETURNS void
LANGUAGE sql
AS $$
    INSERT INTO dbo.TB_URUNOZET AS o
    SELECT * FROM dbo.fn_UrunOzetHesapla($1)
        ON CONFLICT (STOK_KODU) DO UPDATE
       SET (STOK_ADI, URETICI_KODU, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, NOTLU, MUADIL_KOD,
            OLCU_BR1, BR1_PAYDA, BR2_PAYDA, SIPARIS_ILE, ARAYINIZ, LISTE, KDV, DOV_FIAT,
            DOV_TIPI, PUAN, PUAN_DEGER, RAF_KODU, RENK, B1, B2, B3, B4, K1, K2, K3, GIRIS, CIKIS,
            FABRIKA, GELEN, GELEN_ILK, RESIM, TAMAMLAYICI, ARAC, SEPET_ADET, MUADIL) =
           (EXCLUDED.STOK_ADI, EXCLUDED.URETICI_KODU, EXCLUDED.MARKA, EXCLUDED.ACIKLAMA,
            EXCLUDED.ACIKLAMA1, EXCLUDED.ACIKLAMA2, EXCLUDED.NOTLU, EXCLUDED.MUADIL_KOD,
            EXCLUDED.OLCU_BR1, EXCLUDED.BR1_PAYDA, EXCLUDED.BR2_PAYDA, EXCLUDED.SIPARIS_ILE,
            EXCLUDED.ARAYINIZ, EXCLUDED.LISTE, EXCLUDED.KDV, EXCLUDED.DOV_FIAT, EXCLUDED.DOV_TIPI,
            EXCLUDED.PUAN, EXCLUDED.PUAN_DEGER, EXCLUDED.RAF_KODU, EXCLUDED.RENK, EXCLUDED.B1,
            EXCLUDED.B2, EXCLUDED.B3, EXCLUDED.B4, EXCLUDED.K1, EXCLUDED.K2, EXCLUDED.K3,
            EXCLUDED.GIRIS, EXCLUDED.CIKIS, EXCLUDED.FABRIKA, EXCLUDED.GELEN, EXCLUDED.GELEN_ILK,
            EXCLUDED.RESIM, EXCLUDED.TAMAMLAYICI, EXCLUDED.ARAC, EXCLUDED.SEPET_ADET,
            EXCLUDED.MUADIL);
$$;

-- Refreshes the whole summary rows of some products and the equivalents state of their groups.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetYenile(kodlar text[])
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    gruplar text[];
BEGIN
    IF kodlar IS NULL OR cardinality(kodlar) = 0 THEN
        RETURN;
    END IF;
    gruplar := dbo.fn_MuadilGruplari(kodlar);
    PERFORM dbo.fn_UrunOzetKilitle(kodlar || dbo.fn_MuadilUyeleri(gruplar));
    DELETE FROM dbo.TB_URUNOZET o
     WHERE o.STOK_KODU = ANY (kodlar)
       AND NOT EXISTS (SELECT FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = o.STOK_KODU);
    PERFORM dbo.fn_UrunOzetSatirYaz(kodlar);
    PERFORM dbo.fn_MuadilOzetYenile(gruplar);
END
$$;

-- Cards that came, went or changed: their own columns, whole rows for products new to the
-- summary, and the equivalents state of the groups whose members changed (gruplar).
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetKartYenile(kodlar text[], gruplar text[])
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    yeniler text[];
BEGIN
    IF kodlar IS NULL OR cardinality(kodlar) = 0 THEN
        RETURN;
    END IF;
    gruplar := coalesce(gruplar, '{}');
    PERFORM dbo.fn_UrunOzetKilitle(kodlar || dbo.fn_MuadilUyeleri(gruplar));
    DELETE FROM dbo.TB_URUNOZET o
     WHERE o.STOK_KODU = ANY (kodlar)
       AND NOT EXISTS (SELECT FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = o.STOK_KODU);
    yeniler := ARRAY(SELECT s.STOK_KODU FROM dbo.TBLSTSABIT s
                      WHERE s.STOK_KODU = ANY (kodlar)
                        AND NOT EXISTS (SELECT FROM dbo.TB_URUNOZET o
                                         WHERE o.STOK_KODU = s.STOK_KODU));
    IF cardinality(yeniler) > 0 THEN
        PERFORM dbo.fn_UrunOzetSatirYaz(yeniler);
    END IF;
    UPDATE dbo.TB_URUNOZET o
       SET (STOK_ADI, URETICI_KODU, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, NOTLU, MUADIL_KOD,
            OLCU_BR1, BR1_PAYDA, BR2_PAYDA, SIPARIS_ILE, ARAYINIZ, LISTE, KDV, DOV_FIAT,
            DOV_TIPI, PUAN, PUAN_DEGER, RAF_KODU, RENK, MUADIL) =
           (k.STOK_ADI, k.URETICI_KODU, k.MARKA, k.ACIKLAMA, k.ACIKLAMA1, k.ACIKLAMA2, k.NOTLU,
            k.MUADIL_KOD, k.OLCU_BR1, k.BR1_PAYDA, k.BR2_PAYDA, k.SIPARIS_ILE, k.ARAYINIZ,
            k.LISTE, k.KDV, k.DOV_FIAT, k.DOV_TIPI, k.PUAN, k.PUAN_DEGER, k.RAF_KODU, k.RENK,
            CASE WHEN k.GRUP IS NULL THEN '0' ELSE o.MUADIL END)
      FROM dbo.vw_UrunOzetKart k
     WHERE k.STOK_KODU = o.STOK_KODU
       AND o.STOK_KODU = ANY (kodlar)
       AND (o.STOK_ADI, o.URETICI_KODU, o.MARKA, o.ACIKLAMA, o.ACIKLAMA1, o.ACIKLAMA2, o.NOTLU,
            o.MUADIL_KOD, o.OLCU_BR1, o.BR1_PAYDA, o.BR2_PAYDA, o.SIPARIS_ILE, o.ARAYINIZ,
            o.LISTE, o.KDV, o.DOV_FIAT, o.DOV_TIPI, o.PUAN, o.PUAN_DEGER, o.RAF_KODU, o.RENK,
            o.MUADIL)
           IS DISTINCT FROM
           (k.STOK_ADI, k.URETICI_KODU, k.MARKA, k.ACIKLAMA, k.ACIKLAMA1, k.ACIKLAMA2, k.NOTLU,
            k.MUADIL_KOD, k.OLCU_BR1, k.BR1_PAYDA, k.BR2_PAYDA, k.SIPARIS_ILE, k.ARAYINIZ,
            k.LISTE, k.KDV, k.DOV_FIAT, k.DOV_TIPI, k.PUAN, k.PUAN_DEGER, k.RAF_KODU, k.RENK,
            CASE WHEN k.GRUP IS NULL THEN '0' ELSE o.MUADIL END);
    PERFORM dbo.fn_MuadilOzetYenile(gruplar);
END
$$;

-- Refreshes the columns that one source table feeds ("parca"), for some products.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetParcaYenile(parca text, kodlar text[])
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    degisen text[];
BEGIN
    IF kodlar IS NULL OR cardinality(kodlar) = 0 THEN
        RETURN;
    END IF;
    IF parca = 'stok' THEN
        -- A product that runs out or comes in changes the equivalents state of its group.
        PERFORM dbo.fn_UrunOzetKilitle(
            kodlar || dbo.fn_MuadilUyeleri(dbo.fn_MuadilGruplari(kodlar)));
    ELSE
        PERFORM dbo.fn_UrunOzetKilitle(kodlar);
    END IF;

    CASE parca
    WHEN 'stok' THEN
        WITH d AS (
            SELECT k.kod,
                   coalesce(sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK)
                                FILTER (WHERE p.DEPO_KODU = 1), 0)::double precision AS b1,
                   coalesce(sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK)
                                FILTER (WHERE p.DEPO_KODU = 2), 0)::double precision AS b2,
                   coalesce(sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK)
                                FILTER (WHERE p.DEPO_KODU = 3), 0)::double precision AS b3,
                   coalesce(sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK)
                                FILTER (WHERE p.DEPO_KODU = 4), 0)::double precision AS b4,
                   coalesce(max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 1),
                            0)::double precision AS k1,
                   coalesce(max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 2),
                            0)::double precision AS k2,
                   coalesce(max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 3),
                            0)::double precision AS k3,
                   coalesce(sum(p.TOP_GIRIS_MIK), 0)::double precision AS giris,
                   coalesce(sum(p.TOP_CIKIS_MIK), 0)::double precision AS cikis
              FROM unnest(kodlar) AS k(kod)
              LEFT JOIN dbo.TBLSTOKPH p ON p.STOK_KODU = k.kod
             GROUP BY k.kod
        ),
        u AS (
            UPDATE dbo.TB_URUNOZET o
               SET B1 = d.b1, B2 = d.b2, B3 = d.b3, B4 = d.b4, K1 = d.k1, K2 = d.k2,
                   K3 = d.k3, GIRIS = d.giris, CIKIS = d.cikis
              FROM d, dbo.TB_URUNOZET x
             WHERE o.STOK_KODU = d.kod
               AND x.STOK_KODU = d.kod
               AND (o.B1, o.B2, o.B3, o.B4, o.K1, o.K2, o.K3, o.GIRIS, o.CIKIS)
                   IS DISTINCT FROM (d.b1, d.b2, d.b3, d.b4, d.k1, d.k2, d.k3, d.giris, d.cikis)
            -- o: the new values, x: the old ones.
            RETURNING o.STOK_KODU,
                      (o.B1 > 0 OR o.B2 > 0 OR o.B3 > 0) <> (x.B1 > 0 OR x.B2 > 0 OR x.B3 > 0)
                          AS degisti
        )
        SELECT array_agg(u.STOK_KODU) FILTER (WHERE u.degisti) INTO degisen FROM u;
        IF degisen IS NOT NULL THEN
            PERFORM dbo.fn_MuadilOzetYenile(dbo.fn_MuadilGruplari(degisen));
        END IF;
    WHEN 'fabrika' THEN
        UPDATE dbo.TB_URUNOZET o
           SET FABRIKA = d.miktar
          FROM (SELECT k.kod, coalesce(f.MIKTAR, 0)::double precision AS miktar
                  FROM unnest(kodlar) AS k(kod)
                  LEFT JOIN dbo.TB_FABRIKASTOK f ON f.STOK_KODU = k.kod) d
         WHERE o.STOK_KODU = d.kod AND o.FABRIKA IS DISTINCT FROM d.miktar;
    WHEN 'gelen' THEN
        UPDATE dbo.TB_URUNOZET o
           SET GELEN = d.var, GELEN_ILK = d.ilk
          FROM (SELECT k.kod, count(t.STOK_KODU) > 0 AS var, min(t.STHAR_TESTAR) AS ilk
                  FROM unnest(kodlar) AS k(kod)
                  LEFT JOIN dbo.TBLSIPATRA t
                         ON t.STOK_KODU = k.kod
                        AND dbo.af_AcikGelenSatir(t.STHAR_HTUR, t.STHAR_GCKOD, t.SUBE_KODU,
                                                  t.STHAR_GCMIK, t.STHAR_GCMIK2, t.FIRMA_DOVTUT,
                                                  t.FIRMA_DOVMAL, t.STHAR_MALFISK, t.KKMALF,
                                                  t.L_YEDEK9, t.C_YEDEK6)
                 GROUP BY k.kod) d
         WHERE o.STOK_KODU = d.kod AND (o.GELEN, o.GELEN_ILK) IS DISTINCT FROM (d.var, d.ilk);
    WHEN 'resim' THEN
        UPDATE dbo.TB_URUNOZET o
           SET RESIM = d.var
          FROM (SELECT k.kod, EXISTS (SELECT FROM dbo.TBLEVRAK e WHERE e.KOD = k.kod) AS var
                  FROM unnest(kodlar) AS k(kod)) d
         WHERE o.STOK_KODU = d.kod AND o.RESIM IS DISTINCT FROM d.var;
    WHEN 'tamamlayici' THEN
        UPDATE dbo.TB_URUNOZET o
           SET TAMAMLAYICI = d.var
          FROM (SELECT k.kod,
                       EXISTS (SELECT FROM dbo.tb_tamamlayici_urundetay t
                                WHERE t.STOK_KODU = k.kod) AS var
                  FROM unnest(kodlar) AS k(kod)) d
         WHERE o.STOK_KODU = d.kod AND o.TAMAMLAYICI IS DISTINCT FROM d.var;
    WHEN 'arac' THEN
        UPDATE dbo.TB_URUNOZET o
           SET ARAC = d.metin
          FROM (SELECT k.kod,
                       coalesce((SELECT string_agg(DISTINCT ar.MARKA
                                                       || CASE WHEN ar.MODEL <> ''
                                                               THEN ' ' || ar.MODEL
                                                               ELSE '' END, ', ')
                                   FROM dbo.TB_STOKARAC sa
                                   JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
                                  WHERE sa.STOK_KODU = k.kod), '') AS metin
                  FROM unnest(kodlar) AS k(kod)) d
         WHERE o.STOK_KODU = d.kod AND o.ARAC IS DISTINCT FROM d.metin;
    WHEN 'sepet' THEN
        UPDATE dbo.TB_URUNOZET o
           SET SEPET_ADET = d.adet
          FROM (SELECT k.kod,
                       (SELECT count(*) FROM dbo.tb_sepet b WHERE b.STOK_KODU = k.kod)::integer
                           AS adet
                  FROM unnest(kodlar) AS k(kod)) d
         WHERE o.STOK_KODU = d.kod AND o.SEPET_ADET IS DISTINCT FROM d.adet;
    ELSE
        RAISE EXCEPTION 'fn_UrunOzetParcaYenile: no part "%"', parca;
    END CASE;
END
$$;

-- ------------------------------------------------------------------ triggers

-- Statement triggers: a statement of many rows refreshes each product once. The arguments
-- name the part the table feeds, the column holding the stock code, the other columns that
-- part reads ('' none) and which rows count at all ('' all). An update refreshes only the
-- products whose counted rows changed in those columns.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    parca    text := TG_ARGV[0];
    kolon    text := TG_ARGV[1];
    secim    text := concat_ws(', ', TG_ARGV[1], nullif(TG_ARGV[2], ''));
    suzgec   text := coalesce(nullif(TG_ARGV[3], ''), 'true');
    satirlar text;
    kodlar   text[];
BEGIN
    satirlar := CASE TG_OP
        WHEN 'INSERT' THEN format('SELECT %s AS kod FROM yeni WHERE %s', kolon, suzgec)
        WHEN 'DELETE' THEN format('SELECT %s AS kod FROM eski WHERE %s', kolon, suzgec)
        ELSE format('SELECT a.%1$s AS kod'
                    '  FROM (SELECT %2$s FROM yeni WHERE %3$s'
                    '        EXCEPT ALL SELECT %2$s FROM eski WHERE %3$s) a'
                    ' UNION ALL '
                    'SELECT e.%1$s'
                    '  FROM (SELECT %2$s FROM eski WHERE %3$s'
                    '        EXCEPT ALL SELECT %2$s FROM yeni WHERE %3$s) e',
                    kolon, secim, suzgec)
    END;
    EXECUTE format('SELECT array_agg(DISTINCT kod) FROM (%s) r WHERE kod IS NOT NULL', satirlar)
       INTO kodlar;
    PERFORM dbo.fn_UrunOzetParcaYenile(parca, kodlar);
    RETURN NULL;
END
$$;

-- Basket rows counted in and out: a write never counts the product's baskets, and one that
-- only changes quantities touches no summary row. Written out for this table alone, as every
-- basket write of every user runs it.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetSepetTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    kodlar  text[];
    farklar integer[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(g.kod ORDER BY g.kod), array_agg(g.fark ORDER BY g.kod)
          INTO kodlar, farklar
          FROM (SELECT y.STOK_KODU AS kod, count(*)::integer AS fark
                  FROM yeni y GROUP BY y.STOK_KODU) g;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(g.kod ORDER BY g.kod), array_agg(g.fark ORDER BY g.kod)
          INTO kodlar, farklar
          FROM (SELECT e.STOK_KODU AS kod, -count(*)::integer AS fark
                  FROM eski e GROUP BY e.STOK_KODU) g;
    ELSE
        SELECT array_agg(g.kod ORDER BY g.kod), array_agg(g.fark ORDER BY g.kod)
          INTO kodlar, farklar
          FROM (SELECT d.kod, sum(d.fark)::integer AS fark
                  FROM (SELECT y.STOK_KODU AS kod, 1 AS fark FROM yeni y
                        UNION ALL
                        SELECT e.STOK_KODU, -1 FROM eski e) d
                 GROUP BY d.kod
                HAVING sum(d.fark) <> 0) g;
    END IF;
    IF kodlar IS NULL THEN
        RETURN NULL;
    ELSIF cardinality(kodlar) = 1 THEN
        UPDATE dbo.TB_URUNOZET o
           SET SEPET_ADET = greatest(o.SEPET_ADET + farklar[1], 0)
         WHERE o.STOK_KODU = kodlar[1];
    ELSE
        PERFORM dbo.fn_UrunOzetKilitle(kodlar);
        UPDATE dbo.TB_URUNOZET o
           SET SEPET_ADET = greatest(o.SEPET_ADET + d.fark, 0)
          FROM unnest(kodlar, farklar) AS d(kod, fark)
         WHERE o.STOK_KODU = d.kod;
    END IF;
    RETURN NULL;
END
$$;

-- A source table emptied at once: its part of every row that still shows something.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetBosaltTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    parca text := TG_ARGV[0];
BEGIN
    IF parca = 'kart' THEN
        DELETE FROM dbo.TB_URUNOZET;
        RETURN NULL;
    END IF;
    PERFORM dbo.fn_UrunOzetParcaYenile(parca, ARRAY(
        SELECT o.STOK_KODU FROM dbo.TB_URUNOZET o
         WHERE CASE parca
                   WHEN 'stok' THEN o.B1 <> 0 OR o.B2 <> 0 OR o.B3 <> 0 OR o.B4 <> 0
                                 OR o.K1 <> 0 OR o.K2 <> 0 OR o.K3 <> 0 OR o.GIRIS <> 0
                                 OR o.CIKIS <> 0
                   WHEN 'fabrika' THEN o.FABRIKA <> 0
                   WHEN 'gelen' THEN o.GELEN OR o.GELEN_ILK IS NOT NULL
                   WHEN 'resim' THEN o.RESIM
                   WHEN 'tamamlayici' THEN o.TAMAMLAYICI
                   WHEN 'arac' THEN o.ARAC <> ''
                   WHEN 'sepet' THEN o.SEPET_ADET <> 0
               END));
    RETURN NULL;
END
$$;

-- The product card: the card's columns, and the equivalents state of the groups a product
-- joins or leaves. Updates of columns the summary does not show cost nothing.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetKartTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    kodlar  text[];
    gruplar text[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(y.STOK_KODU),
               array_agg(DISTINCT dbo.af_MuadilAnahtari(y.MUADILID, y.MUADIL_GRUP))
          INTO kodlar, gruplar
          FROM yeni y;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(e.STOK_KODU),
               array_agg(DISTINCT dbo.af_MuadilAnahtari(e.MUADILID, e.MUADIL_GRUP))
          INTO kodlar, gruplar
          FROM eski e;
    ELSE
        WITH y AS (
            SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2,
                   STOK_NOTU, MUADILID, MUADIL_GRUP, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,
                   SIPARIS_ILE, ARAYINIZ, SATIS_FIAT1, KDV_ORANI, DOV_FIAT, DOV_TIPI, PUAN,
                   PUAN_DEGER, RAF_KODU, RENK
              FROM yeni
        ),
        e AS (
            SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2,
                   STOK_NOTU, MUADILID, MUADIL_GRUP, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,
                   SIPARIS_ILE, ARAYINIZ, SATIS_FIAT1, KDV_ORANI, DOV_FIAT, DOV_TIPI, PUAN,
                   PUAN_DEGER, RAF_KODU, RENK
              FROM eski
        ),
        -- The changed rows as they are now (+) and as they were (-).
        d AS (
            SELECT x.STOK_KODU, dbo.af_MuadilAnahtari(x.MUADILID, x.MUADIL_GRUP) AS grup, 1 AS yon
              FROM (SELECT * FROM y EXCEPT ALL SELECT * FROM e) x
            UNION ALL
            SELECT x.STOK_KODU, dbo.af_MuadilAnahtari(x.MUADILID, x.MUADIL_GRUP), -1
              FROM (SELECT * FROM e EXCEPT ALL SELECT * FROM y) x
        ),
        -- A group changes when a product joins or leaves it, a renamed product included.
        uye AS (
            SELECT STOK_KODU, grup FROM d
             GROUP BY STOK_KODU, grup
            HAVING sum(yon) <> 0
        )
        SELECT (SELECT array_agg(DISTINCT STOK_KODU) FROM d),
               (SELECT array_agg(DISTINCT grup) FROM uye)
          INTO kodlar, gruplar;
    END IF;
    gruplar := array_remove(gruplar, NULL);
    PERFORM dbo.fn_UrunOzetKartYenile(kodlar, gruplar);
    RETURN NULL;
END
$$;

-- A renamed or removed make or model changes the vehicle text of its products.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetAracTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    idler integer[];
BEGIN
    IF TG_OP = 'DELETE' THEN
        idler := ARRAY(SELECT e.ARAC_ID FROM eski e);
    ELSE
        idler := ARRAY(SELECT d.ARAC_ID
                         FROM (SELECT ARAC_ID, MARKA, MODEL FROM yeni
                               EXCEPT SELECT ARAC_ID, MARKA, MODEL FROM eski) d
                       UNION
                       SELECT d.ARAC_ID
                         FROM (SELECT ARAC_ID, MARKA, MODEL FROM eski
                               EXCEPT SELECT ARAC_ID, MARKA, MODEL FROM yeni) d);
    END IF;
    IF cardinality(idler) > 0 THEN
        PERFORM dbo.fn_UrunOzetParcaYenile('arac', ARRAY(
            SELECT DISTINCT sa.STOK_KODU FROM dbo.TB_STOKARAC sa WHERE sa.ARAC_ID = ANY (idler)));
    END IF;
    RETURN NULL;
END
$$;

-- Makes the summary's triggers (tr_<table>_<event>_ozet), or with kur false only drops them.
-- A table keeps collecting the changed rows for a trigger with transition tables even while
-- the trigger is disabled, so the bulk-load switch drops them. The row triggers of earlier
-- loads (tr_<table>_ozet) go too.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetTetikleri(kur boolean)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    t record;
    o record;
BEGIN
    FOR t IN
        SELECT c.relname AS tablo, g.tgname AS tetik
          FROM pg_trigger g
          JOIN pg_class c ON c.oid = g.tgrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'dbo' AND NOT g.tgisinternal AND g.tgname LIKE 'tr\_%\_ozet'
    LOOP
        EXECUTE format('DROP TRIGGER %I ON dbo.%I', t.tetik, t.tablo);
    END LOOP;
    IF NOT kur THEN
        RETURN;
    END IF;
    FOR t IN
        SELECT * FROM (VALUES
            ('tblstokph', 'dbo.fn_UrunOzetTetik(''stok'', ''stok_kodu'', '
                          '''depo_kodu, top_giris_mik, top_cikis_mik, kritik_mik'', '''')',
             'stok'),
            ('tb_fabrikastok', 'dbo.fn_UrunOzetTetik(''fabrika'', ''stok_kodu'', ''miktar'', '''')',
             'fabrika'),
            ('tblsipatra', 'dbo.fn_UrunOzetTetik(''gelen'', ''stok_kodu'', ''sthar_testar'', '
                           '''dbo.af_AcikGelenSatir(sthar_htur, sthar_gckod, sube_kodu, '
                           'sthar_gcmik, sthar_gcmik2, firma_dovtut, firma_dovmal, '
                           'sthar_malfisk, kkmalf, l_yedek9, c_yedek6)'')',
             'gelen'),
            ('tblevrak', 'dbo.fn_UrunOzetTetik(''resim'', ''kod'', '''', '''')', 'resim'),
            ('tb_tamamlayici_urundetay',
             'dbo.fn_UrunOzetTetik(''tamamlayici'', ''stok_kodu'', '''', '''')', 'tamamlayici'),
            ('tb_stokarac', 'dbo.fn_UrunOzetTetik(''arac'', ''stok_kodu'', ''arac_id'', '''')',
             'arac'),
            ('tb_sepet', 'dbo.fn_UrunOzetSepetTetik()', 'sepet'),
            ('tblstsabit', 'dbo.fn_UrunOzetKartTetik()', 'kart'),
            ('tb_arac', 'dbo.fn_UrunOzetAracTetik()', 'arac'))
            AS v(tablo, islev, parca)
    LOOP
        FOR o IN
            SELECT * FROM (VALUES
                ('ekle', 'INSERT', 'REFERENCING NEW TABLE AS yeni'),
                ('sil', 'DELETE', 'REFERENCING OLD TABLE AS eski'),
                ('guncelle', 'UPDATE', 'REFERENCING OLD TABLE AS eski NEW TABLE AS yeni'))
                AS v(ad, olay, gecis)
        LOOP
            -- A new vehicle has no products yet.
            CONTINUE WHEN t.tablo = 'tb_arac' AND o.olay = 'INSERT';
            EXECUTE format('CREATE TRIGGER %I AFTER %s ON dbo.%I %s FOR EACH STATEMENT '
                           'EXECUTE FUNCTION %s',
                           format('tr_%s_%s_ozet', t.tablo, o.ad), o.olay, t.tablo, o.gecis,
                           t.islev);
        END LOOP;
        EXECUTE format('CREATE TRIGGER %I AFTER TRUNCATE ON dbo.%I FOR EACH STATEMENT '
                       'EXECUTE FUNCTION dbo.fn_UrunOzetBosaltTetik(%L)',
                       format('tr_%s_bosalt_ozet', t.tablo), t.tablo, t.parca);
    END LOOP;
END
$$;

DO $$ BEGIN PERFORM dbo.fn_UrunOzetTetikleri(true); END $$;

-- Products that were there before the summary: a first load of this file catches up.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM dbo.TB_URUNOZET) AND EXISTS (SELECT FROM dbo.TBLSTSABIT) THEN
        PERFORM dbo.fn_UrunOzetYenidenKur();
    END IF;
END
$$;

-- Bulk loads switch the triggers of the search off and rebuild afterwards:
-- fn_UrunTetikleri(false), the load, fn_UrunTetikleri(true), fn_AramaYenidenKur().
CREATE OR REPLACE FUNCTION dbo.fn_UrunTetikleri(acik boolean)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    t record;
BEGIN
    PERFORM dbo.fn_UrunOzetTetikleri(acik);
    FOR t IN
        SELECT c.relname AS tablo, g.tgname AS tetik
          FROM pg_trigger g
          JOIN pg_class c ON c.oid = g.tgrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'dbo' AND NOT g.tgisinternal AND g.tgname LIKE 'tr\_%\_arama'
    LOOP
        EXECUTE format('ALTER TABLE dbo.%I %s TRIGGER %I', t.tablo,
                       CASE WHEN acik THEN 'ENABLE' ELSE 'DISABLE' END, t.tetik);
    END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_AramaYenidenKur()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM dbo.fn_UrunOzetYenidenKur();
    PERFORM dbo.fn_UrunAramaYenidenKur();
END
$$;
