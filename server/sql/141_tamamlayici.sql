-- Complementary product groups: what the catalogue reads of them and how sales support edits
-- them.
--
-- Any session reads; only sales-support sessions change. Two staff working on one group never
-- lose each other's work: a member is added or removed one row at a time, and a rename carries
-- the version it read, so a rename over a colleague's newer one is refused instead of
-- overwriting it. The product summary's TAMAMLAYICI flag follows the members through the
-- summary's triggers on tb_tamamlayici_urundetay, in the same transaction (a deleted group's
-- members go by the foreign key's cascade, which fires them too).

SET search_path = dbo, public;

-- Raised by every saved rename; a new group starts at 1.
ALTER TABLE dbo.TB_TAMAMLAYICI_URUN ADD COLUMN IF NOT EXISTS SURUM integer NOT NULL DEFAULT 1;

-- ------------------------------------------------------------------ shared pieces

-- The product card of a typed code: the code as written, else its capitals (Turkish ones
-- included); NULL when there is no such card.
CREATE OR REPLACE FUNCTION dbo.fn_TamamlayiciStokKodu(kod text)
RETURNS text
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT s.STOK_KODU
      FROM dbo.TBLSTSABIT s
     WHERE s.STOK_KODU IN (btrim($1), upper(btrim($1) COLLATE "tr-x-icu"))
     ORDER BY s.STOK_KODU = btrim($1) DESC
     LIMIT 1
$$;

-- Group `id`, key-share locked so that it cannot go while a member is added to it; refused
-- when it is gone.
CREATE OR REPLACE FUNCTION dbo.fn_TamamlayiciGrubu(id integer)
RETURNS dbo.TB_TAMAMLAYICI_URUN
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    g dbo.TB_TAMAMLAYICI_URUN;
BEGIN
    SELECT * INTO g FROM dbo.TB_TAMAMLAYICI_URUN t WHERE t.TAMAMLAYICI_ID = id FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Tamamlayıcı grup bulunamadı (silinmiş olabilir): %', coalesce(id::text, '')
            USING ERRCODE = '22023';
    END IF;
    RETURN g;
END
$$;

-- ------------------------------------------------------------------ reading

-- The groups a product belongs to, by name.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciUrun(text);
CREATE FUNCTION dbo.ap_TamamlayiciUrun(STOKKODU text)
RETURNS TABLE (tamamlayici_id integer, aciklama text, stok_kodu text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.fn_Oturum();
    RETURN QUERY
    SELECT v.TAMAMLAYICI_ID, v.ACIKLAMA, v.STOK_KODU
      FROM dbo.vw_tamamlayici_grupstok v
     WHERE v.STOK_KODU = ap_TamamlayiciUrun.STOKKODU
     ORDER BY v.ACIKLAMA, v.TAMAMLAYICI_ID;
END
$$;

-- The member codes of a group.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciKodlari(integer);
CREATE FUNCTION dbo.ap_TamamlayiciKodlari(ID integer)
RETURNS TABLE (stok_kodu text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.fn_Oturum();
    RETURN QUERY
    SELECT d.STOK_KODU
      FROM dbo.tb_tamamlayici_urundetay d
     WHERE d.TAMAMLAYICI_ID = ap_TamamlayiciKodlari.ID
     ORDER BY d.STOK_KODU;
END
$$;

-- Every group by name, with the version a rename must carry.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciGruplari();
CREATE FUNCTION dbo.ap_TamamlayiciGruplari()
RETURNS TABLE (tamamlayici_id integer, kod text, aciklama text, surum integer)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.fn_Oturum();
    RETURN QUERY
    SELECT t.TAMAMLAYICI_ID, t.KOD, t.ACIKLAMA, t.SURUM
      FROM dbo.TB_TAMAMLAYICI_URUN t
     ORDER BY t.ACIKLAMA, t.TAMAMLAYICI_ID;
END
$$;

-- A group's members with their product names.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciUyeleri(integer);
CREATE FUNCTION dbo.ap_TamamlayiciUyeleri(ID integer)
RETURNS TABLE (inckeyno integer, tamamlayici_id integer, stok_kodu text, stok_adi text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.fn_Oturum();
    RETURN QUERY
    SELECT d.INCKEYNO, d.TAMAMLAYICI_ID, d.STOK_KODU, coalesce(s.STOK_ADI, '')::text
      FROM dbo.tb_tamamlayici_urundetay d
      LEFT JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = d.STOK_KODU
     WHERE d.TAMAMLAYICI_ID = ap_TamamlayiciUyeleri.ID
     ORDER BY d.STOK_KODU;
END
$$;

-- ------------------------------------------------------------------ changing

-- Saves a group: a new one when ID is NULL or 0, else a rename of the version OKUNANSURUM
-- that the caller read. Answers the group's key and its new version.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciKaydet(integer, text, text, integer);
CREATE FUNCTION dbo.ap_TamamlayiciKaydet(ID integer, KOD text, ACIKLAMA text,
                                         OKUNANSURUM integer)
RETURNS TABLE (tamamlayici_id integer, surum integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o        dbo.tb_oturum := dbo.fn_DestekOturumu();
    kodu     text := btrim(coalesce(ap_TamamlayiciKaydet.KOD, ''));
    adi      text := btrim(coalesce(ap_TamamlayiciKaydet.ACIKLAMA, ''));
    anahtar  integer;
    yeni     integer;
BEGIN
    IF adi = '' THEN
        RAISE EXCEPTION 'Tamamlayıcı grubun açıklamasını girmelisiniz.' USING ERRCODE = '22023';
    END IF;
    IF length(adi) > 200 THEN
        RAISE EXCEPTION 'Grup açıklaması en fazla 200 karakter olabilir.' USING ERRCODE = '22001';
    END IF;
    IF length(kodu) > 50 THEN
        RAISE EXCEPTION 'Grup kodu en fazla 50 karakter olabilir.' USING ERRCODE = '22001';
    END IF;
    IF coalesce(ap_TamamlayiciKaydet.ID, 0) = 0 THEN
        INSERT INTO dbo.TB_TAMAMLAYICI_URUN AS t (KOD, ACIKLAMA, SURUM)
        VALUES (kodu, adi, 1)
        RETURNING t.TAMAMLAYICI_ID, t.SURUM INTO anahtar, yeni;
    ELSE
        UPDATE dbo.TB_TAMAMLAYICI_URUN t
           SET KOD = kodu, ACIKLAMA = adi, SURUM = t.SURUM + 1
         WHERE t.TAMAMLAYICI_ID = ap_TamamlayiciKaydet.ID
           AND t.SURUM = ap_TamamlayiciKaydet.OKUNANSURUM
        RETURNING t.TAMAMLAYICI_ID, t.SURUM INTO anahtar, yeni;
        IF NOT FOUND THEN
            PERFORM dbo.fn_TamamlayiciGrubu(ap_TamamlayiciKaydet.ID);
            RAISE EXCEPTION 'Grup siz okuduktan sonra başka bir kullanıcı tarafından değiştirildi; '
                            'listeyi yenileyip yeniden deneyin.'
                USING ERRCODE = '40001';
        END IF;
    END IF;
    RETURN QUERY SELECT anahtar, yeni;
END
$$;

-- Deletes a group with its members; a group already gone counts 0.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciSil(integer);
CREATE FUNCTION dbo.ap_TamamlayiciSil(ID integer)
RETURNS TABLE (silinen integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o     dbo.tb_oturum := dbo.fn_DestekOturumu();
    adet  integer;
BEGIN
    DELETE FROM dbo.TB_TAMAMLAYICI_URUN t WHERE t.TAMAMLAYICI_ID = ap_TamamlayiciSil.ID;
    GET DIAGNOSTICS adet = ROW_COUNT;
    RETURN QUERY SELECT adet;
END
$$;

-- Adds one product to a group. An unknown code is refused, and so is a product the group
-- already holds (the caller learns that a colleague was faster).
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciUyeEkle(integer, text);
CREATE FUNCTION dbo.ap_TamamlayiciUyeEkle(ID integer, STOKKODU text)
RETURNS TABLE (inckeyno integer, tamamlayici_id integer, stok_kodu text, stok_adi text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_DestekOturumu();
    g      dbo.TB_TAMAMLAYICI_URUN;
    kod    text;
    yeni   integer;
BEGIN
    IF btrim(coalesce(ap_TamamlayiciUyeEkle.STOKKODU, '')) = '' THEN
        RAISE EXCEPTION 'Stok kodunu girmelisiniz.' USING ERRCODE = '22023';
    END IF;
    kod := dbo.fn_TamamlayiciStokKodu(ap_TamamlayiciUyeEkle.STOKKODU);
    IF kod IS NULL THEN
        RAISE EXCEPTION 'Stok kodu bulunamadı: %', btrim(ap_TamamlayiciUyeEkle.STOKKODU)
            USING ERRCODE = '22023';
    END IF;
    g := dbo.fn_TamamlayiciGrubu(ap_TamamlayiciUyeEkle.ID);
    INSERT INTO dbo.tb_tamamlayici_urundetay AS d (TAMAMLAYICI_ID, STOK_KODU)
    VALUES (g.TAMAMLAYICI_ID, kod)
    ON CONFLICT ON CONSTRAINT tb_tamamlayici_urundetay_tamamlayici_id_stok_kodu_key
        DO NOTHING
    RETURNING d.INCKEYNO INTO yeni;
    IF yeni IS NULL THEN
        RAISE EXCEPTION 'Bu stok zaten grupta: %', kod USING ERRCODE = '23505';
    END IF;
    RETURN QUERY
    SELECT yeni, g.TAMAMLAYICI_ID, kod,
           coalesce((SELECT s.STOK_ADI FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = kod), '')::text;
END
$$;

-- Takes one product out of a group; one already gone counts 0.
DROP FUNCTION IF EXISTS dbo.ap_TamamlayiciUyeSil(integer, text);
CREATE FUNCTION dbo.ap_TamamlayiciUyeSil(ID integer, STOKKODU text)
RETURNS TABLE (silinen integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o     dbo.tb_oturum := dbo.fn_DestekOturumu();
    adet  integer;
BEGIN
    DELETE FROM dbo.tb_tamamlayici_urundetay d
     WHERE d.TAMAMLAYICI_ID = ap_TamamlayiciUyeSil.ID
       AND d.STOK_KODU = ap_TamamlayiciUyeSil.STOKKODU;
    GET DIAGNOSTICS adet = ROW_COUNT;
    RETURN QUERY SELECT adet;
END
$$;
