-- The equivalents definition window of sales support: a quick stock search, and making and
-- removing equivalence groups (the product card's MUADILID; 0 = none).
--
-- A write of MUADILID on the card keeps the search table and the product summary current
-- through their triggers (085, 088): the next search shows the new groups and their flags.

SET search_path = dbo, public;

-- Group ids are never given twice: taken from this sequence, kept above the highest id on the
-- cards (an id may also come from the ERP's own writes).
CREATE SEQUENCE IF NOT EXISTS dbo.sq_MuadilId AS integer;

-- Every write of equivalence groups takes this lock first: two desks making groups at once
-- get two ids, and a removal never leaves a group of one behind a concurrent change.
CREATE OR REPLACE FUNCTION dbo.fn_MuadilKilidi()
RETURNS void
LANGUAGE sql
AS $$
    SELECT pg_advisory_xact_lock(hashtext('dbo.TBLSTSABIT.MUADILID'));
$$;

-- The codes of a call, each once, blanks and NULLs left out; refused when a code is not a
-- product (nothing is written then).
CREATE OR REPLACE FUNCTION dbo.fn_MuadilKodlari(kodlar text[])
RETURNS text[]
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    temiz      text[];
    bilinmeyen text[];
BEGIN
    SELECT coalesce(array_agg(DISTINCT k), '{}')
      INTO temiz
      FROM unnest(coalesce(kodlar, '{}')) AS k
     WHERE coalesce(btrim(k), '') <> '';
    SELECT array_agg(k ORDER BY k)
      INTO bilinmeyen
      FROM unnest(temiz) AS k
     WHERE NOT EXISTS (SELECT FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = k);
    IF bilinmeyen IS NOT NULL THEN
        RAISE EXCEPTION 'Stok kartı bulunamadı: %',
            array_to_string(bilinmeyen[1:10], ', ')
            || CASE WHEN cardinality(bilinmeyen) > 10
                    THEN format(' (ve %s stok daha)', cardinality(bilinmeyen) - 10) ELSE '' END
            USING ERRCODE = '22023';
    END IF;
    RETURN temiz;
END
$$;

-- "Bul": products by typed text, brand and equivalence id, found through the product search's
-- keys (fn_ListeKodlari) in its order and capped at its row limit (the settings'
-- ARAMA_SATIR_SINIRI, 2000 when unset); no criterion finds nothing.
-- Columns: IMG 1 when the product has a picture; STOK_KODU; STOK_ADI; URETICI_KODU;
-- STOK_BAKIYE the balance of warehouse 1, as the search shows it; SATIS_FIAT1 the list price;
-- MUADILID the equivalence id, 0 when none.
DROP FUNCTION IF EXISTS dbo.ap_HizliStok(text, text, text);
CREATE FUNCTION dbo.ap_HizliStok(METIN text, MARKA text, MUADIL text)
RETURNS TABLE (IMG integer, STOK_KODU text, STOK_ADI text, URETICI_KODU text,
               STOK_BAKIYE double precision, SATIS_FIAT1 double precision, MUADILID integer)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
SET jit = off
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_DestekOturumu();
    kodlar text[];
BEGIN
    kodlar := dbo.fn_ListeKodlari(coalesce(METIN, ''), coalesce(MARKA, ''), '', '', '', '', '',
                                  coalesce(MUADIL, ''), '', '', false, false);
    RETURN QUERY
    SELECT CASE WHEN z.RESIM THEN 1 ELSE 0 END, z.STOK_KODU, z.STOK_ADI, z.URETICI_KODU, z.B1,
           z.LISTE, a.MUADILID
      FROM dbo.fn_KodSirasi(kodlar) AS u(kod, n)
      JOIN dbo.TB_URUNOZET z ON z.STOK_KODU = u.kod
      JOIN dbo.TB_URUNARAMA a ON a.STOK_KODU = u.kod
     ORDER BY u.n;
END
$$;

-- "Seçilenleri Muadil yap": the products become one group under a new id. A product already
-- in a group brings its whole group along (the groups merge), so no member is left behind in
-- a group of one. Returns the new id and how many products the group holds.
DROP FUNCTION IF EXISTS dbo.ap_MuadilYap(text[]);
CREATE FUNCTION dbo.ap_MuadilYap(KODLAR text[])
RETURNS TABLE (MUADILID integer, ADET integer)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_DestekOturumu();
    temiz  text[];
    eskiler integer[];
    enBuyuk integer;
    yeni   integer;
    n      integer;
BEGIN
    PERFORM dbo.fn_MuadilKilidi();
    temiz := dbo.fn_MuadilKodlari(KODLAR);
    IF cardinality(temiz) < 2 THEN
        RAISE EXCEPTION 'Muadil yapmak için en az iki stok seçmelisiniz.' USING ERRCODE = '22023';
    END IF;
    SELECT coalesce(array_agg(DISTINCT s.MUADILID), '{}')
      INTO eskiler
      FROM dbo.TBLSTSABIT s
     WHERE s.STOK_KODU = ANY (temiz) AND s.MUADILID <> 0;
    SELECT coalesce(max(s.MUADILID), 0) INTO enBuyuk FROM dbo.TBLSTSABIT s WHERE s.MUADILID <> 0;
    yeni := nextval('dbo.sq_MuadilId');
    IF yeni <= enBuyuk THEN
        yeni := enBuyuk + 1;
        PERFORM setval('dbo.sq_MuadilId', yeni);
    END IF;
    UPDATE dbo.TBLSTSABIT s
       SET MUADILID = yeni
     WHERE s.STOK_KODU = ANY (temiz)
        OR (s.MUADILID = ANY (eskiler) AND s.MUADILID <> 0);
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN QUERY SELECT yeni, n;
END
$$;

-- "Seçilenleri Muadilden Çıkar": the products leave their groups; a group left with one
-- product is dissolved too. Products in no group are passed over. Returns how many products
-- were taken out of a group, the dissolved ones included.
DROP FUNCTION IF EXISTS dbo.ap_MuadilCikar(text[]);
CREATE FUNCTION dbo.ap_MuadilCikar(KODLAR text[])
RETURNS TABLE (ADET integer)
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o       dbo.tb_oturum := dbo.fn_DestekOturumu();
    temiz   text[];
    eskiler integer[];
    n       integer;
    m       integer;
BEGIN
    PERFORM dbo.fn_MuadilKilidi();
    temiz := dbo.fn_MuadilKodlari(KODLAR);
    IF cardinality(temiz) = 0 THEN
        RAISE EXCEPTION 'Muadilden çıkarmak için stok seçmelisiniz.' USING ERRCODE = '22023';
    END IF;
    WITH c AS (
        UPDATE dbo.TBLSTSABIT s
           SET MUADILID = 0
          FROM dbo.TBLSTSABIT e
         WHERE e.STOK_KODU = s.STOK_KODU AND s.STOK_KODU = ANY (temiz) AND s.MUADILID <> 0
        RETURNING e.MUADILID
    )
    SELECT count(*)::integer, coalesce(array_agg(DISTINCT c.MUADILID), '{}')
      INTO n, eskiler
      FROM c;
    UPDATE dbo.TBLSTSABIT s
       SET MUADILID = 0
     WHERE s.MUADILID = ANY (eskiler) AND s.MUADILID <> 0
       AND (SELECT count(*) FROM dbo.TBLSTSABIT x WHERE x.MUADILID = s.MUADILID) = 1;
    GET DIAGNOSTICS m = ROW_COUNT;
    RETURN QUERY SELECT n + m;
END
$$;
