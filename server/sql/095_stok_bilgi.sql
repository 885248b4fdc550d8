-- The search panel's lists, the product view and the procedures behind the grid's hints and
-- the add-to-basket check. Each needs a session (033_oturum.sql); a customer code a procedure
-- is given is taken only where the session may work for that customer.

SET search_path = dbo, public;

-- The client sends some stock codes with Ş ş İ ı Ğ ğ turned into its single-byte stand-ins
-- (þ Þ Ý ý Ð ð); a code is found in either spelling. NULL when there is no such product.
CREATE OR REPLACE FUNCTION dbo.fn_StokKoduCoz(kod text)
RETURNS text
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce(
               (SELECT s.STOK_KODU FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = $1),
               (SELECT s.STOK_KODU FROM dbo.TBLSTSABIT s
                 WHERE s.STOK_KODU = translate($1, 'þÞÝýÐð', 'ŞşİıĞğ')))
$$;

-- ------------------------------------------------------------------ product view

-- The product list of the lookups, the supplier picker and the order lists, for a session
-- only. STOK_BAKIYE and STOK_DURUM are the first warehouse's; STOK_BAKIYE stays empty for a
-- dealer terminal that may not see quantities. STOK_DURUM is fn_StokDurumu(code, 1) written
-- out: the reader may call none of the kit's functions.
DROP VIEW IF EXISTS dbo.vw_liste CASCADE;
CREATE VIEW dbo.vw_liste WITH (security_barrier) AS
SELECT s.STOK_KODU, s.STOK_ADI, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.MUADIL_GRUP, s.MARKA,
       s.URETICI_KODU,
       CASE WHEN NOT o.MIKTAR_GIZLI
            THEN coalesce(ph.TOP_GIRIS_MIK - ph.TOP_CIKIS_MIK, 0)::double precision
       END AS STOK_BAKIYE,
       CASE
           WHEN z.STOK_KODU IS NULL THEN NULL
           WHEN z.ARAYINIZ THEN '3ARA'
           WHEN z.B1 > 0 AND z.B1 > z.K1 THEN '1VAR'
           WHEN z.B1 > 0 THEN '2KRT'
           WHEN z.GELEN_ILK <= current_date THEN '3MAL'
           WHEN z.GELEN THEN '3YOL'
           WHEN z.FABRIKA > 0 THEN '3TOP'
           WHEN z.SIPARIS_ILE THEN '4SU'
           ELSE '5YOK'
       END AS STOK_DURUM,
       s.MUADILID, s.OLCU_BR1, s.SATIS_FIAT1
  FROM dbo.vw_BaglantiOturumu o
  CROSS JOIN dbo.TBLSTSABIT s
  LEFT JOIN dbo.TBLSTOKPH ph ON ph.STOK_KODU = s.STOK_KODU AND ph.DEPO_KODU = 1
  LEFT JOIN dbo.TB_URUNOZET z ON z.STOK_KODU = s.STOK_KODU;

-- ------------------------------------------------------------------ filter lists

-- Supplier brands in Turkish order. Distinct values walked along the brand index: a million
-- products hold a few dozen brands.
DROP FUNCTION IF EXISTS dbo.ap_Marka();
CREATE FUNCTION dbo.ap_Marka()
RETURNS TABLE (MARKA text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    WITH RECURSIVE m(marka) AS (
        SELECT min(s.MARKA) FROM dbo.TBLSTSABIT s WHERE s.MARKA > ''
        UNION ALL
        SELECT (SELECT min(s.MARKA) FROM dbo.TBLSTSABIT s WHERE s.MARKA > m.marka)
          FROM m
         WHERE m.marka IS NOT NULL
    )
    SELECT m.marka FROM m
     WHERE m.marka IS NOT NULL AND btrim(m.marka) <> ''
     ORDER BY m.marka COLLATE "tr-x-icu"
$$;

DROP FUNCTION IF EXISTS dbo.ap_AracMarka();
CREATE FUNCTION dbo.ap_AracMarka()
RETURNS TABLE (MARKA text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT a.MARKA FROM dbo.TB_ARAC a
     WHERE btrim(a.MARKA) <> ''
     GROUP BY a.MARKA
     ORDER BY a.MARKA COLLATE "tr-x-icu"
$$;

DROP FUNCTION IF EXISTS dbo.ap_AracModel(text);
CREATE FUNCTION dbo.ap_AracModel(MARKA text)
RETURNS TABLE (MODEL text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT a.MODEL FROM dbo.TB_ARAC a
     WHERE a.MARKA = $1 AND btrim(a.MODEL) <> ''
     ORDER BY a.MODEL COLLATE "tr-x-icu"
$$;

DROP FUNCTION IF EXISTS dbo.ap_AnaKategori();
CREATE FUNCTION dbo.ap_AnaKategori()
RETURNS TABLE (KOD text, ADI text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT k.KOD, k.ADI FROM dbo.TB_ANAKATEGORI k ORDER BY k.KOD
$$;

-- KOD is the main category's code with '%' after it, as the search sends it.
DROP FUNCTION IF EXISTS dbo.ap_AltKategori(text);
CREATE FUNCTION dbo.ap_AltKategori(KOD text)
RETURNS TABLE (KOD text, ADI text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT k.KOD, k.ADI FROM dbo.TB_ALTKATEGORI k
     WHERE k.ANA_KOD LIKE $1
     ORDER BY k.KOD
$$;

-- ------------------------------------------------------------------ stock information

-- The product as the add-to-basket check sees it, priced for the customer CARIKOD ('': the
-- session's own); no row for an unknown code.
DROP FUNCTION IF EXISTS dbo.ap_StokBilgiGetir(text, text);
CREATE FUNCTION dbo.ap_StokBilgiGetir(STOK_KODU text, CARIKOD text)
RETURNS TABLE (
    STOK_ADI      text,
    LISTE_FIAT    double precision,
    NETMALIYET    double precision,
    KDVNETMALIYET double precision,
    STOK_DURUM    text,
    STOK_DURUM1   text,
    STOK_DURUM2   text,
    TSTOKDURUM    integer,
    BR1_PAYDA     integer,
    IMG           integer,
    BR2_PAYDA     integer,
    OLCU_BR1      text,
    KISIT         integer,
    UYARI         text
)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT r.stok_adi, r.LISTE_FIAT, r.netmaliyet, r.KDVNETMALIYET, r.stok_durum,
           r.stok_durum1, r.stok_durum2, r.TSTOKDURUM, r.br1_payda, r.IMG, r.br2_payda,
           r.olcu_br1, round(s.ISKONTO_KISIT)::integer, s.UYARI
      FROM dbo.fn_ListeSatirlari(dbo.fn_Arayan($2, false), ARRAY[dbo.fn_StokKoduCoz($1)]) r
      JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = r.stok_kodu
$$;

-- What is still to be delivered of the product on the open orders of customer CARIKODU ('':
-- the session's own).
DROP FUNCTION IF EXISTS dbo.ap_BekleyenSiparisMiktar(text, text);
CREATE FUNCTION dbo.ap_BekleyenSiparisMiktar(STOKKODU text, CARIKODU text)
RETURNS TABLE (MIKTAR double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_BekleyenSiparisMiktar.CARIKODU);
BEGIN
    RETURN QUERY
    SELECT coalesce(sum(t.STHAR_GCMIK - t.FIRMA_DOVTUT), 0)::double precision
      FROM dbo.TBLSIPATRA t
     WHERE t.STOK_KODU = dbo.fn_StokKoduCoz(ap_BekleyenSiparisMiktar.STOKKODU)
       AND t.STHAR_ACIKLAMA = cari
       AND t.STHAR_HTUR = 'H'
       AND t.STHAR_GCKOD = 'C'
       AND ((((t.STHAR_GCMIK > t.FIRMA_DOVTUT) OR (t.STHAR_MALFISK <> t.FIRMA_DOVMAL))
              AND t.L_YEDEK9 <> -1)
            OR (((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT) OR (t.KKMALF <> t.FIRMA_DOVMAL))
                AND t.L_YEDEK9 = -1))
       AND coalesce(t.C_YEDEK6, '') <> 'P';
END
$$;

-- The quantity of the product in the baskets of customers other than CARIKODU ('': the
-- session's own). The search grid's basket hint shows it to dealers too, as a sum.
DROP FUNCTION IF EXISTS dbo.ap_StokDigerSepetMiktar(text, text);
CREATE FUNCTION dbo.ap_StokDigerSepetMiktar(STOKKODU text, CARIKODU text)
RETURNS TABLE (MIKTAR double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_StokDigerSepetMiktar.CARIKODU);
BEGIN
    RETURN QUERY
    SELECT coalesce(sum(s.MIKTAR), 0)::double precision
      FROM dbo.tb_sepet s
     WHERE s.STOK_KODU = dbo.fn_StokKoduCoz(ap_StokDigerSepetMiktar.STOKKODU)
       AND s.CARI_KODU <> cari;
END
$$;

-- The product's note; no row when it has none.
DROP FUNCTION IF EXISTS dbo.ap_GetStokBilgi(text);
CREATE FUNCTION dbo.ap_GetStokBilgi(STOKKODU text)
RETURNS TABLE (BILGI text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT s.STOK_NOTU FROM dbo.TBLSTSABIT s
     WHERE s.STOK_KODU = dbo.fn_StokKoduCoz($1) AND s.STOK_NOTU <> ''
$$;

-- The factory's stock in words; no row when the factory has none. Staff also see the
-- quantity and when the factory last reported it: the session says who is staff, PLASIYERMI
-- is not read.
DROP FUNCTION IF EXISTS dbo.ap_TedarikciStokAciklama(text, boolean);
CREATE FUNCTION dbo.ap_TedarikciStokAciklama(STOKKODU text, PLASIYERMI boolean)
RETURNS TABLE (ACIKLAMA text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    personel boolean := (dbo.fn_Oturum()).TUR <> 0;
BEGIN
    RETURN QUERY
    SELECT CASE
               WHEN personel THEN
                   format('Fabrika stoğu: %s %s. Tahmini teslim süresi %s gün. Son bilgi: %s',
                          trim_scale(f.MIKTAR), s.OLCU_BR1, f.TESLIM_GUN,
                          to_char(f.GUNCELLEME AT TIME ZONE 'Europe/Istanbul',
                                  'DD.MM.YYYY HH24:MI'))
               ELSE format('Fabrikada var. Tahmini teslim süresi %s gün.', f.TESLIM_GUN)
           END
      FROM dbo.TB_FABRIKASTOK f
      JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = f.STOK_KODU
     WHERE f.STOK_KODU = dbo.fn_StokKoduCoz(ap_TedarikciStokAciklama.STOKKODU)
       AND f.MIKTAR > 0;
END
$$;

-- The product's OEM numbers, one per line; no row when it has none.
DROP FUNCTION IF EXISTS dbo.ap_GetStokOEM(text);
CREATE FUNCTION dbo.ap_GetStokOEM(STOKKODU text)
RETURNS TABLE (BILGI text)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_Oturum();
    SELECT string_agg(o.OEM_NO, E'\n' ORDER BY o.OEM_NO)
      FROM dbo.TB_STOKOEM o
     WHERE o.STOK_KODU = dbo.fn_StokKoduCoz($1)
    HAVING count(*) > 0
$$;
