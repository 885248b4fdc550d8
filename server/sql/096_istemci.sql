-- What the program reads and writes besides the catalogue, under the session: the settings
-- row, currency rates, shipping places, the representative's card and codes, the column
-- layout, the order hints, the search log, the basket row of a product and the product text.
--
-- A workstation's login may touch no table, so each of these is a procedure that takes user,
-- kind, terminal and customer from the session (033_oturum.sql), or a view over such a
-- procedure. Nothing here hands out a password, a hash or the ERP login.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ settings

-- Settings columns that never leave the server: the ERP login and any column whose last word
-- is a password's, so a column added later is covered by its name (HDOKUM_ISPASSWORD is a
-- switch, not a password).
CREATE OR REPLACE FUNCTION dbo.fn_GizliAyarMi(kolon text)
RETURNS boolean
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT lower($1) IN ('vtsunucu_user', 'vtsunucu_password')
        OR lower($1) ~ '(^|_)(password|passwd|pass|pwd|sifre|şifre|parola|secret|token)$'
$$;

-- The settings row with every secret column empty (NULL). The password-change and the
-- switched-off sessions read it too: they learn from it why they may do nothing else.
DROP FUNCTION IF EXISTS dbo.ap_Ayarlar();
CREATE FUNCTION dbo.ap_Ayarlar()
RETURNS SETOF dbo.tb_ayarlar
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum(true);
BEGIN
    RETURN QUERY
    SELECT r.*
      FROM dbo.tb_ayarlar a
     CROSS JOIN LATERAL (SELECT to_jsonb(a) AS satir) j
     CROSS JOIN LATERAL jsonb_populate_record(
                NULL::dbo.tb_ayarlar,
                j.satir || coalesce((SELECT jsonb_object_agg(k, NULL)
                                       FROM jsonb_object_keys(j.satir) k
                                      WHERE dbo.fn_GizliAyarMi(k)), '{}'::jsonb)) r
     LIMIT 1;
END
$$;

-- The rate of one currency; no row when it has none.
DROP FUNCTION IF EXISTS dbo.ap_DovizKuru(integer);
CREATE FUNCTION dbo.ap_DovizKuru(DOVIZ_ID integer)
RETURNS TABLE (DOVIZ_DEGER numeric)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    RETURN QUERY SELECT d.DOVIZ_DEGER FROM dbo.TB_DOVIZ d WHERE d.DOVIZ_ID = ap_DovizKuru.DOVIZ_ID;
END
$$;

-- The places an order can ship from: every branch and warehouse with several branches,
-- otherwise the one branch of the settings.
DROP FUNCTION IF EXISTS dbo.ap_SevkiyatYerleri(boolean);
CREATE FUNCTION dbo.ap_SevkiyatYerleri(COKLUSUBE boolean)
RETURNS TABLE (SUBE_KODU text, DEPO_KODU integer, SUBE_ADI text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    IF coalesce(ap_SevkiyatYerleri.COKLUSUBE, false) THEN
        RETURN QUERY SELECT s.SUBE_KODU::text, s.DEPO_KODU, s.SUBE_ADI::text
                       FROM dbo.TB_SUBELER s
                      ORDER BY s.SUBE_KODU, s.DEPO_KODU;
    ELSE
        RETURN QUERY SELECT a.SUBE_KODU::text, a.DEPO_KODU, a.SUBE_ADI::text
                       FROM dbo.tb_ayarlar a
                      LIMIT 1;
    END IF;
END
$$;

-- ------------------------------------------------------------------ representatives

-- The contact card of the session's representative (a dealer's own, a representative
-- himself). KOD is the client's wording: any other code answers no row.
DROP FUNCTION IF EXISTS dbo.ap_PlasiyerKarti(text);
CREATE FUNCTION dbo.ap_PlasiyerKarti(KOD text)
RETURNS TABLE (ACIKLAMA text, CEPTEL text, EMAIL text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    RETURN QUERY SELECT k.ACIKLAMA, k.CEPTEL, k.EMAIL
                   FROM dbo.TB_PLSKAYIT k
                  WHERE k.KOD = o.PLASIYER_KODU
                    AND k.KOD = ap_PlasiyerKarti.KOD;
END
$$;

-- The representative codes of the customers the session may work for, for the report filters.
DROP FUNCTION IF EXISTS dbo.ap_PlasiyerKodlari();
CREATE FUNCTION dbo.ap_PlasiyerKodlari()
RETURNS TABLE (PLASIYER_KODU text, PLS1 text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    -- Refuses without a session; the customers come from the session's own view.
    PERFORM dbo.fn_Oturum();
    RETURN QUERY
    SELECT k.PLASIYER_KODU, k.PLASIYER_KODU
      FROM (SELECT DISTINCT c.PLASIYER_KODU
              FROM dbo.vw_OturumCarileri c
             WHERE c.PLASIYER_KODU <> '') k
     ORDER BY k.PLASIYER_KODU;
END
$$;

-- ------------------------------------------------------------------ customer filters

-- The rows of the two customer-filter views, among the customers of the session's own view
-- (none without a session). They are procedures so that the views need no right of the reader
-- on the session table or on other connections' start times.
DROP FUNCTION IF EXISTS dbo.ap_SepetliCariler() CASCADE;
CREATE FUNCTION dbo.ap_SepetliCariler()
RETURNS TABLE (CARI_KODU text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT DISTINCT s.CARI_KODU
      FROM dbo.tb_sepet s
      JOIN dbo.vw_OturumCarileri k ON k.CARI_KOD = s.CARI_KODU;
END
$$;

-- Dealers whose program is connected now: an open dealer session whose connection still
-- lives (the same backend, started at the same time).
DROP FUNCTION IF EXISTS dbo.ap_OnlineCariler() CASCADE;
CREATE FUNCTION dbo.ap_OnlineCariler()
RETURNS TABLE (CARI_KOD text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT DISTINCT t.KULLANICI_KODU
      FROM dbo.tb_oturum t
      JOIN pg_stat_get_activity(NULL) a ON a.pid = t.PID AND a.backend_start = t.BACKEND_START
      JOIN dbo.vw_OturumCarileri k ON k.CARI_KOD = t.KULLANICI_KODU
     WHERE t.KAPANIS IS NULL AND t.TUR = 0;
END
$$;

DROP VIEW IF EXISTS dbo.vw_sepetli_cari;
CREATE VIEW dbo.vw_sepetli_cari WITH (security_barrier) AS
SELECT s.CARI_KODU FROM dbo.ap_SepetliCariler() s;

DROP VIEW IF EXISTS dbo.vw_online_cari;
CREATE VIEW dbo.vw_online_cari WITH (security_barrier) AS
SELECT s.CARI_KOD FROM dbo.ap_OnlineCariler() s;

-- ------------------------------------------------------------------ column layout

-- The layout columns a user reads and may write, in the order ap_KolonDuzeni answers them.
-- kl_TedarikciDurum is read but only the distributor sets it.
CREATE OR REPLACE FUNCTION dbo.fn_KolonDuzeniAlanlari(yazilabilir boolean)
RETURNS text[]
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT ARRAY['kl_baslik', 'kl_carpan', 'kl_iskcarpan', 'kl_resim', 'kl_stok_kodu',
                 'kl_stok_adi', 'kl_marka', 'kl_arac', 'kl_ureticikodu', 'kl_muadil',
                 'kl_stoknot', 'kl_tamamlayici', 'kl_birim', 'kl_min_siparisadet',
                 'kl_koliadedi', 'kl_stok_durumu', 'kl_bakiye', 'kl_kampanya', 'kl_liste_fiyati',
                 'kl_kampanya_fiyati', 'kl_dovizfiat', 'kl_doviztipi', 'kl_isk1', 'kl_isk2',
                 'kl_isk3', 'kl_isk4', 'kl_isk5', 'kl_isk6', 'kl_isk7', 'kl_net_maliyet',
                 'kl_kdv_dahil_net_maliyet', 'kl_sizin_fiyatiniz', 'kl_isk_fiat', 'kl_rafkodu']
           || CASE WHEN $1 THEN ARRAY[]::text[] ELSE ARRAY['kl_tedarikcidurum'] END
$$;

-- The session user's own layout: a dealer's customer row, a staff member's login row.
DROP FUNCTION IF EXISTS dbo.ap_KolonDuzeni();
CREATE FUNCTION dbo.ap_KolonDuzeni()
RETURNS TABLE (
    kl_baslik text, kl_carpan double precision, kl_iskcarpan double precision,
    kl_resim integer, kl_stok_kodu integer, kl_stok_adi integer, kl_marka integer,
    kl_arac integer, kl_ureticikodu integer, kl_muadil integer, kl_stoknot integer,
    kl_tamamlayici integer, kl_birim integer, kl_min_siparisadet integer, kl_koliadedi integer,
    kl_stok_durumu integer, kl_bakiye integer, kl_kampanya integer, kl_liste_fiyati integer,
    kl_kampanya_fiyati integer, kl_dovizfiat integer, kl_doviztipi integer, kl_isk1 integer,
    kl_isk2 integer, kl_isk3 integer, kl_isk4 integer, kl_isk5 integer, kl_isk6 integer,
    kl_isk7 integer, kl_net_maliyet integer, kl_kdv_dahil_net_maliyet integer,
    kl_sizin_fiyatiniz integer, kl_isk_fiat integer, kl_rafkodu integer,
    kl_tedarikcidurum integer
)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    RETURN QUERY EXECUTE format(
        'SELECT %s FROM dbo.%I WHERE %I = $1',
        (SELECT string_agg(format('%I', k), ', ') FROM unnest(dbo.fn_KolonDuzeniAlanlari(false)) k),
        CASE WHEN o.TUR = 0 THEN 'tb_carisabit' ELSE 'tb_plasiyer' END,
        CASE WHEN o.TUR = 0 THEN 'cari_kod' ELSE 'plasiyer_giris_kodu' END)
        USING o.KULLANICI_KODU;
END
$$;

-- Saves the session user's own layout from a JSON object of column and value. Only layout
-- columns are accepted; a flag the distributor locked (2) stays locked, and nobody locks a
-- flag from here. One statement: the row is changed whole or not at all.
DROP FUNCTION IF EXISTS dbo.ap_KolonDuzeniKaydet(text);
CREATE FUNCTION dbo.ap_KolonDuzeniKaydet(ALANLAR text)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o         dbo.tb_oturum := dbo.fn_Oturum();
    izinli    text[] := dbo.fn_KolonDuzeniAlanlari(true);
    degerler  jsonb;
    alan      record;
    atamalar  text[] := ARRAY[]::text[];
    sayi      double precision;
    bayrak    integer;
BEGIN
    BEGIN
        degerler := ap_KolonDuzeniKaydet.ALANLAR::jsonb;
    EXCEPTION WHEN others THEN
        degerler := NULL;
    END;
    IF degerler IS NULL OR jsonb_typeof(degerler) <> 'object' THEN
        RAISE EXCEPTION 'Alan ayarları okunamadı.' USING ERRCODE = '22023';
    END IF;
    FOR alan IN SELECT lower(e.key) AS ad, e.value AS deger FROM jsonb_each(degerler) e LOOP
        IF NOT alan.ad = ANY (izinli) THEN
            RAISE EXCEPTION 'Bu alan değiştirilemez: %', alan.ad USING ERRCODE = '42501';
        END IF;
        IF alan.ad = 'kl_baslik' THEN
            IF jsonb_typeof(alan.deger) <> 'string' OR length(alan.deger #>> '{}') > 255 THEN
                RAISE EXCEPTION 'Geçersiz değer: %', alan.ad USING ERRCODE = '22023';
            END IF;
            atamalar := atamalar || format('kl_baslik = %L', alan.deger #>> '{}');
        ELSIF alan.ad IN ('kl_carpan', 'kl_iskcarpan') THEN
            IF jsonb_typeof(alan.deger) <> 'number' THEN
                RAISE EXCEPTION 'Geçersiz değer: %', alan.ad USING ERRCODE = '22023';
            END IF;
            sayi := (alan.deger #>> '{}')::double precision;
            IF abs(sayi) > 999999999.99 THEN
                RAISE EXCEPTION 'Geçersiz değer: %', alan.ad USING ERRCODE = '22023';
            END IF;
            atamalar := atamalar || format('%I = %L::double precision', alan.ad, sayi);
        ELSE
            IF jsonb_typeof(alan.deger) <> 'number' OR (alan.deger #>> '{}') !~ '^[0-2]$' THEN
                RAISE EXCEPTION 'Geçersiz değer: %', alan.ad USING ERRCODE = '22023';
            END IF;
            bayrak := (alan.deger #>> '{}')::integer;
            -- A locked flag and a lock asked for from here both leave the column as it is.
            atamalar := atamalar || format('%1$I = CASE WHEN %1$I = 2 OR %2$s = 2 THEN %1$I '
                                           'ELSE %2$s END', alan.ad, bayrak);
        END IF;
    END LOOP;
    IF cardinality(atamalar) = 0 THEN
        RETURN;
    END IF;
    EXECUTE format('UPDATE dbo.%I SET %s WHERE %I = $1',
                   CASE WHEN o.TUR = 0 THEN 'tb_carisabit' ELSE 'tb_plasiyer' END,
                   array_to_string(atamalar, ', '),
                   CASE WHEN o.TUR = 0 THEN 'cari_kod' ELSE 'plasiyer_giris_kodu' END)
        USING o.KULLANICI_KODU;
END
$$;

-- ------------------------------------------------------------------ product hints

-- Open order lines of a product: GELEN true, our orders to suppliers (the latest date and the
-- quantity still to come); false, customers' orders, which only staff are told about.
-- No row when there is none.
DROP FUNCTION IF EXISTS dbo.ap_StokSiparisIpucu(text, boolean);
CREATE FUNCTION dbo.ap_StokSiparisIpucu(STOKKODU text, GELEN boolean)
RETURNS TABLE (TARIH date, MIKTAR double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o     dbo.tb_oturum := dbo.fn_Oturum();
    gelen boolean := coalesce(ap_StokSiparisIpucu.GELEN, false);
BEGIN
    IF NOT gelen AND o.TUR = 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT max(t.STHAR_TARIH), sum(t.STHAR_GCMIK - t.FIRMA_DOVTUT)
      FROM dbo.TBLSIPATRA t
     WHERE t.STOK_KODU = coalesce(dbo.fn_StokKoduCoz(ap_StokSiparisIpucu.STOKKODU),
                                  ap_StokSiparisIpucu.STOKKODU)
       AND t.SUBE_KODU = 0
       AND t.STHAR_HTUR = 'H'
       AND t.STHAR_GCKOD = CASE WHEN gelen THEN 'G' ELSE 'C' END
       AND ((((t.STHAR_GCMIK > t.FIRMA_DOVTUT) OR (t.STHAR_MALFISK <> t.FIRMA_DOVMAL))
              AND t.L_YEDEK9 <> -1)
            OR (((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT) OR (t.KKMALF <> t.FIRMA_DOVMAL))
                AND t.L_YEDEK9 = -1))
       AND coalesce(t.C_YEDEK6, '') <> 'P'
     GROUP BY t.STOK_KODU;
END
$$;

-- The longer text of a product for the information panel; no row when it has none.
DROP FUNCTION IF EXISTS dbo.ap_StokBilgiMetni(text);
CREATE FUNCTION dbo.ap_StokBilgiMetni(STOKKODU text)
RETURNS TABLE (BILGI text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    RETURN QUERY SELECT b.BILGI FROM dbo.TBLSTOKBIL b
                  WHERE b.STOK_KODU = ap_StokBilgiMetni.STOKKODU;
END
$$;


-- ------------------------------------------------------------------ search log and basket

-- One search of the session's user: who, which terminal and which login come from the
-- session (a dealer is logged under the customer he works for, staff under their own code).
DROP FUNCTION IF EXISTS dbo.ap_AramaKaydet(text, integer, double precision);
CREATE FUNCTION dbo.ap_AramaKaydet(KISIT1 text, SONUC integer, AKTIFSURE double precision)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    INSERT INTO dbo.TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID)
    VALUES (CASE WHEN o.TUR = 0 THEN coalesce(nullif(o.CARI_KOD, ''), o.KULLANICI_KODU)
                 ELSE o.KULLANICI_KODU END,
            o.TERMINAL_NO,
            left(coalesce(ap_AramaKaydet.KISIT1, ''), 4000),
            ap_AramaKaydet.SONUC,
            ap_AramaKaydet.AKTIFSURE,
            o.BAGLANTI_ID);
END
$$;

-- The basket row of a product for a customer, whoever wrote it, for the add-to-basket check.
-- Only for a customer the session may do order work for.
DROP FUNCTION IF EXISTS dbo.ap_SepetSatiri(text, text);
CREATE FUNCTION dbo.ap_SepetSatiri(STOK_KODU text, CARI_KODU text)
RETURNS TABLE (INCKEYNO integer, MIKTAR double precision, CEP_ISK double precision,
               KAYIT_ID text, SP_NOT text, OZELFIYAT double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_SepetSatiri.CARI_KODU);
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    RETURN QUERY
    SELECT s.INCKEYNO, s.MIKTAR, s.CEP_ISK, s.KAYIT_ID, s.SP_NOT, s.OZELFIYAT
      FROM dbo.tb_sepet s
     WHERE s.CARI_KODU = cari
       AND s.STOK_KODU = coalesce(dbo.fn_StokKoduCoz(ap_SepetSatiri.STOK_KODU),
                                  ap_SepetSatiri.STOK_KODU)
     ORDER BY s.INCKEYNO;
END
$$;
