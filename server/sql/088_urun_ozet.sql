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

-- Refreshes the products' summary rows and the equivalents state of their groups.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetYenile(kodlar text[])
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF kodlar IS NULL OR cardinality(kodlar) = 0 THEN
        RETURN;
    END IF;
    DELETE FROM dbo.TB_URUNOZET o WHERE o.STOK_KODU = ANY (kodlar);
    INSERT INTO dbo.TB_URUNOZET SELECT * FROM dbo.fn_UrunOzetHesapla(kodlar);
    PERFORM dbo.fn_MuadilOzetYenile(ARRAY(
        SELECT DISTINCT dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP)
          FROM dbo.TBLSTSABIT s
         WHERE s.STOK_KODU = ANY (kodlar)
           AND (s.MUADILID <> 0 OR s.MUADIL_GRUP <> '')));
END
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

-- ------------------------------------------------------------------ triggers

-- One trigger function for every source table: the stock code sits in a column named in the
-- trigger's argument; an update that moves a row to another product refreshes both.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
DECLARE
    kolon  text := TG_ARGV[0];
    eski   text;
    yeni   text;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        eski := to_jsonb(OLD) ->> kolon;
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') THEN
        yeni := to_jsonb(NEW) ->> kolon;
    END IF;
    PERFORM dbo.fn_UrunOzetYenile(ARRAY(SELECT DISTINCT k FROM unnest(ARRAY[eski, yeni]) k
                                          WHERE k IS NOT NULL));
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN
        SELECT * FROM (VALUES ('tblstokph', 'stok_kodu'), ('tb_fabrikastok', 'stok_kodu'),
                              ('tblsipatra', 'stok_kodu'), ('tblevrak', 'kod'),
                              ('tb_tamamlayici_urundetay', 'stok_kodu'),
                              ('tb_stokarac', 'stok_kodu'), ('tb_sepet', 'stok_kodu'))
                      AS v(tablo, kolon)
    LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS tr_%s_ozet ON dbo.%I', t.tablo, t.tablo);
        EXECUTE format('CREATE TRIGGER tr_%s_ozet AFTER INSERT OR UPDATE OR DELETE ON dbo.%I '
                       'FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunOzetTetik(%L)',
                       t.tablo, t.tablo, t.kolon);
    END LOOP;
END
$$;

-- The product card: its own row follows it; a move to another equivalents group changes the
-- state of both groups' members.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetKartTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        DELETE FROM dbo.TB_URUNOZET o WHERE o.STOK_KODU = OLD.STOK_KODU;
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') THEN
        PERFORM dbo.fn_UrunOzetYenile(ARRAY[NEW.STOK_KODU]);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM dbo.fn_MuadilOzetYenile(ARRAY[dbo.af_MuadilAnahtari(OLD.MUADILID,
                                                                    OLD.MUADIL_GRUP)]);
    END IF;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tr_tblstsabit_ozet ON dbo.TBLSTSABIT;
CREATE TRIGGER tr_tblstsabit_ozet
    AFTER INSERT OR DELETE
       OR UPDATE OF STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ACIKLAMA, ACIKLAMA1, ACIKLAMA2,
                    STOK_NOTU, MUADILID, MUADIL_GRUP, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,
                    SIPARIS_ILE, ARAYINIZ, SATIS_FIAT1, KDV_ORANI, DOV_FIAT, DOV_TIPI, PUAN,
                    PUAN_DEGER, RAF_KODU, RENK
    ON dbo.TBLSTSABIT
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunOzetKartTetik();

-- A renamed make or model changes the vehicle text of its products.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetAracTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM dbo.fn_UrunOzetYenile(ARRAY(SELECT sa.STOK_KODU FROM dbo.TB_STOKARAC sa
                                          WHERE sa.ARAC_ID IN (OLD.ARAC_ID, NEW.ARAC_ID)));
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tr_tb_arac_ozet ON dbo.TB_ARAC;
CREATE TRIGGER tr_tb_arac_ozet
    AFTER UPDATE ON dbo.TB_ARAC
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunOzetAracTetik();

-- Products that were there before the summary: a first load of this file catches up.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM dbo.TB_URUNOZET) AND EXISTS (SELECT FROM dbo.TBLSTSABIT) THEN
        PERFORM dbo.fn_UrunOzetYenidenKur();
    END IF;
END
$$;

-- Bulk loads switch the row triggers of the search off and rebuild afterwards:
-- fn_UrunTetikleri(false), the load, fn_UrunTetikleri(true), fn_AramaYenidenKur().
CREATE OR REPLACE FUNCTION dbo.fn_UrunTetikleri(acik boolean)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    t record;
BEGIN
    FOR t IN
        SELECT c.relname AS tablo, g.tgname AS tetik
          FROM pg_trigger g
          JOIN pg_class c ON c.oid = g.tgrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'dbo' AND NOT g.tgisinternal
           AND (g.tgname LIKE 'tr\_%\_ozet' OR g.tgname LIKE 'tr\_%\_arama')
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
