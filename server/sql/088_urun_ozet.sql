-- What the result grid shows of a product beyond its card, gathered into one row per product:
-- stock per warehouse, factory stock, open supplier orders, picture, complementary groups,
-- vehicles and how many baskets hold it; and per equivalents group how many members are in
-- stock. A search of two thousand rows then reads two rows per product instead of a dozen
-- tables. Triggers on the source tables keep the rows current; a bulk load rebuilds them at
-- once with fn_UrunOzetYenidenKur.
--
-- Only facts are kept here. What depends on the day (campaigns, goods due at the receiving
-- desk) or on the customer (prices, purchases, his own basket) is worked out by the search.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.TB_URUNOZET (
    STOK_KODU   text PRIMARY KEY,
    -- Balances and critical levels of warehouses 1..4 (the grid shows three).
    B1          double precision NOT NULL DEFAULT 0,
    B2          double precision NOT NULL DEFAULT 0,
    B3          double precision NOT NULL DEFAULT 0,
    B4          double precision NOT NULL DEFAULT 0,
    K1          double precision NOT NULL DEFAULT 0,
    K2          double precision NOT NULL DEFAULT 0,
    K3          double precision NOT NULL DEFAULT 0,
    GIRIS       double precision NOT NULL DEFAULT 0,
    CIKIS       double precision NOT NULL DEFAULT 0,
    FABRIKA     double precision NOT NULL DEFAULT 0,
    -- Open supplier order lines, and the earliest day one of them is due.
    GELEN       boolean NOT NULL DEFAULT false,
    GELEN_ILK   date,
    RESIM       boolean NOT NULL DEFAULT false,
    TAMAMLAYICI boolean NOT NULL DEFAULT false,
    ARAC        text NOT NULL DEFAULT '',
    -- Basket rows holding the product, of all customers.
    SEPET_ADET  integer NOT NULL DEFAULT 0
);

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

CREATE TABLE IF NOT EXISTS dbo.TB_MUADILOZET (
    GRUP   text PRIMARY KEY,
    UYE    integer NOT NULL DEFAULT 0,
    -- Members with stock in one of the three warehouses shown.
    STOKLU integer NOT NULL DEFAULT 0
);

-- ------------------------------------------------------------------ computing

-- The summary rows of some products from the source tables.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetHesapla(kodlar text[])
RETURNS SETOF dbo.TB_URUNOZET
LANGUAGE sql
STABLE
AS $$
    SELECT s.STOK_KODU,
           coalesce(d.b1, 0), coalesce(d.b2, 0), coalesce(d.b3, 0), coalesce(d.b4, 0),
           coalesce(d.k1, 0), coalesce(d.k2, 0), coalesce(d.k3, 0),
           coalesce(d.giris, 0), coalesce(d.cikis, 0),
           coalesce((SELECT f.MIKTAR FROM dbo.TB_FABRIKASTOK f
                      WHERE f.STOK_KODU = s.STOK_KODU), 0),
           g.ilk IS NOT NULL OR g.var, g.ilk,
           EXISTS (SELECT FROM dbo.TBLEVRAK e WHERE e.KOD = s.STOK_KODU),
           EXISTS (SELECT FROM dbo.tb_tamamlayici_urundetay t WHERE t.STOK_KODU = s.STOK_KODU),
           coalesce((SELECT string_agg(DISTINCT ar.MARKA
                                           || CASE WHEN ar.MODEL <> '' THEN ' ' || ar.MODEL
                                                   ELSE '' END, ', ')
                       FROM dbo.TB_STOKARAC sa
                       JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
                      WHERE sa.STOK_KODU = s.STOK_KODU), ''),
           (SELECT count(*) FROM dbo.tb_sepet b WHERE b.STOK_KODU = s.STOK_KODU)::integer
      FROM dbo.TBLSTSABIT s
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
             WHERE p.STOK_KODU = s.STOK_KODU) d ON true
      LEFT JOIN LATERAL (
            SELECT min(t.STHAR_TESTAR) AS ilk, count(*) > 0 AS var
              FROM dbo.TBLSIPATRA t
             WHERE t.STOK_KODU = s.STOK_KODU
               AND dbo.af_AcikGelenSatir(t.STHAR_HTUR, t.STHAR_GCKOD, t.SUBE_KODU,
                                         t.STHAR_GCMIK, t.STHAR_GCMIK2, t.FIRMA_DOVTUT,
                                         t.FIRMA_DOVMAL, t.STHAR_MALFISK, t.KKMALF,
                                         t.L_YEDEK9, t.C_YEDEK6)) g ON true
     WHERE s.STOK_KODU = ANY ($1)
$$;

CREATE OR REPLACE FUNCTION dbo.fn_MuadilOzetYenile(gruplar text[])
RETURNS void
LANGUAGE sql
AS $$
    DELETE FROM dbo.TB_MUADILOZET m WHERE m.GRUP = ANY ($1);
    INSERT INTO dbo.TB_MUADILOZET (GRUP, UYE, STOKLU)
    SELECT dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP), count(*),
           count(*) FILTER (WHERE o.B1 > 0 OR o.B2 > 0 OR o.B3 > 0)
      FROM dbo.TBLSTSABIT s
      LEFT JOIN dbo.TB_URUNOZET o ON o.STOK_KODU = s.STOK_KODU
     WHERE (s.MUADILID <> 0 OR s.MUADIL_GRUP <> '')
       AND dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP) = ANY ($1)
     GROUP BY 1;
$$;

-- Refreshes the products' summary rows and the counts of their equivalents groups.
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
    TRUNCATE dbo.TB_URUNOZET, dbo.TB_MUADILOZET;
    INSERT INTO dbo.TB_URUNOZET
    SELECT s.STOK_KODU,
           coalesce(d.b1, 0), coalesce(d.b2, 0), coalesce(d.b3, 0), coalesce(d.b4, 0),
           coalesce(d.k1, 0), coalesce(d.k2, 0), coalesce(d.k3, 0),
           coalesce(d.giris, 0), coalesce(d.cikis, 0), coalesce(f.MIKTAR, 0),
           g.STOK_KODU IS NOT NULL, g.ilk,
           e.KOD IS NOT NULL, t.STOK_KODU IS NOT NULL, coalesce(a.metin, ''),
           coalesce(b.adet, 0)
      FROM dbo.TBLSTSABIT s
      LEFT JOIN (SELECT p.STOK_KODU,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 1) b1,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 2) b2,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 3) b3,
                        sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 4) b4,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS k1,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS k2,
                        max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS k3,
                        sum(p.TOP_GIRIS_MIK) AS giris, sum(p.TOP_CIKIS_MIK) AS cikis
                   FROM dbo.TBLSTOKPH p GROUP BY p.STOK_KODU) d ON d.STOK_KODU = s.STOK_KODU
      LEFT JOIN dbo.TB_FABRIKASTOK f ON f.STOK_KODU = s.STOK_KODU
      LEFT JOIN (SELECT t.STOK_KODU, min(t.STHAR_TESTAR) AS ilk
                   FROM dbo.TBLSIPATRA t
                  WHERE dbo.af_AcikGelenSatir(t.STHAR_HTUR, t.STHAR_GCKOD, t.SUBE_KODU,
                                              t.STHAR_GCMIK, t.STHAR_GCMIK2, t.FIRMA_DOVTUT,
                                              t.FIRMA_DOVMAL, t.STHAR_MALFISK, t.KKMALF,
                                              t.L_YEDEK9, t.C_YEDEK6)
                  GROUP BY t.STOK_KODU) g ON g.STOK_KODU = s.STOK_KODU
      LEFT JOIN (SELECT DISTINCT KOD FROM dbo.TBLEVRAK) e ON e.KOD = s.STOK_KODU
      LEFT JOIN (SELECT DISTINCT STOK_KODU FROM dbo.tb_tamamlayici_urundetay) t
             ON t.STOK_KODU = s.STOK_KODU
      LEFT JOIN (SELECT sa.STOK_KODU,
                        string_agg(DISTINCT ar.MARKA || CASE WHEN ar.MODEL <> ''
                                                             THEN ' ' || ar.MODEL ELSE '' END,
                                   ', ') AS metin
                   FROM dbo.TB_STOKARAC sa
                   JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
                  GROUP BY sa.STOK_KODU) a ON a.STOK_KODU = s.STOK_KODU
      LEFT JOIN (SELECT STOK_KODU, count(*)::integer AS adet FROM dbo.tb_sepet
                  GROUP BY STOK_KODU) b ON b.STOK_KODU = s.STOK_KODU;
    INSERT INTO dbo.TB_MUADILOZET (GRUP, UYE, STOKLU)
    SELECT dbo.af_MuadilAnahtari(s.MUADILID, s.MUADIL_GRUP), count(*),
           count(*) FILTER (WHERE o.B1 > 0 OR o.B2 > 0 OR o.B3 > 0)
      FROM dbo.TBLSTSABIT s
      LEFT JOIN dbo.TB_URUNOZET o ON o.STOK_KODU = s.STOK_KODU
     WHERE s.MUADILID <> 0 OR s.MUADIL_GRUP <> ''
     GROUP BY 1;
    ANALYZE dbo.TB_URUNOZET;
    ANALYZE dbo.TB_MUADILOZET;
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

-- The product card: its own row comes and goes with it; a move to another equivalents group
-- changes the counts of both groups.
CREATE OR REPLACE FUNCTION dbo.fn_UrunOzetKartTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM dbo.TB_URUNOZET o WHERE o.STOK_KODU = OLD.STOK_KODU;
    ELSIF TG_OP = 'INSERT' THEN
        PERFORM dbo.fn_UrunOzetYenile(ARRAY[NEW.STOK_KODU]);
    ELSIF OLD.STOK_KODU IS DISTINCT FROM NEW.STOK_KODU THEN
        DELETE FROM dbo.TB_URUNOZET o WHERE o.STOK_KODU = OLD.STOK_KODU;
        PERFORM dbo.fn_UrunOzetYenile(ARRAY[NEW.STOK_KODU]);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM dbo.fn_MuadilOzetYenile(ARRAY[dbo.af_MuadilAnahtari(OLD.MUADILID,
                                                                    OLD.MUADIL_GRUP)]);
    END IF;
    IF TG_OP = 'UPDATE' THEN
        PERFORM dbo.fn_MuadilOzetYenile(ARRAY[dbo.af_MuadilAnahtari(NEW.MUADILID,
                                                                    NEW.MUADIL_GRUP)]);
    END IF;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tr_tblstsabit_ozet ON dbo.TBLSTSABIT;
CREATE TRIGGER tr_tblstsabit_ozet
    AFTER INSERT OR DELETE OR UPDATE OF STOK_KODU, MUADILID, MUADIL_GRUP ON dbo.TBLSTSABIT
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
