-- The approval desk of sales support: the waiting orders, the order lock, the lines of one
-- order and the changes made to it before it goes to the ERP.
--
-- Only sales-support sessions (kind 2) may call these. The lock is kept by the server: its
-- password is stored as a salted hash and never read back, and taking it is one conditional
-- update, so of two staff locking at once exactly one wins. An order a colleague locked may
-- not be opened, changed or transferred; its holder may.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ tables

ALTER TABLE dbo.tb_siparis
    -- bcrypt hash of the lock password; NULL while the order is free.
    ADD COLUMN IF NOT EXISTS KILIT_SIFRE_HASH text,
    ADD COLUMN IF NOT EXISTS KILIT_ACIKLAMA   text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS KILIT_KULLANICI  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS KILIT_TARIH      timestamptz,
    -- Why the last transfer failed (state 'X').
    ADD COLUMN IF NOT EXISTS HATAACK          text NOT NULL DEFAULT '';

-- The desk lists the waiting and the failed orders.
CREATE INDEX IF NOT EXISTS ix_tb_siparis_masa
    ON dbo.tb_siparis (SIPARIS_NO) WHERE ONAYLANMIS IN ('H', 'X');

-- The number of lines the desk shows, kept with the lines: every desk refresh of every support
-- workstation would otherwise count the lines of every waiting order again.
ALTER TABLE dbo.tb_siparis ADD COLUMN IF NOT EXISTS KALEM_ADEDI integer NOT NULL DEFAULT 0;

CREATE OR REPLACE FUNCTION dbo.fn_KalemAdediEkle()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    UPDATE dbo.tb_siparis s SET KALEM_ADEDI = s.KALEM_ADEDI + y.adet
      FROM (SELECT SIPARIS_NO, count(*)::integer AS adet FROM yeni GROUP BY SIPARIS_NO) y
     WHERE s.SIPARIS_NO = y.SIPARIS_NO;
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_KalemAdediCikar()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    UPDATE dbo.tb_siparis s SET KALEM_ADEDI = s.KALEM_ADEDI - e.adet
      FROM (SELECT SIPARIS_NO, count(*)::integer AS adet FROM eski GROUP BY SIPARIS_NO) e
     WHERE s.SIPARIS_NO = e.SIPARIS_NO;
    RETURN NULL;
END
$$;

-- A line moved to another order counts there.
CREATE OR REPLACE FUNCTION dbo.fn_KalemAdediTasi()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    UPDATE dbo.tb_siparis s
       SET KALEM_ADEDI = s.KALEM_ADEDI + coalesce(y.adet, 0) - coalesce(e.adet, 0)
      FROM (SELECT SIPARIS_NO FROM yeni UNION SELECT SIPARIS_NO FROM eski) n
      LEFT JOIN (SELECT SIPARIS_NO, count(*)::integer AS adet FROM yeni GROUP BY SIPARIS_NO) y
             ON y.SIPARIS_NO = n.SIPARIS_NO
      LEFT JOIN (SELECT SIPARIS_NO, count(*)::integer AS adet FROM eski GROUP BY SIPARIS_NO) e
             ON e.SIPARIS_NO = n.SIPARIS_NO
     WHERE s.SIPARIS_NO = n.SIPARIS_NO AND coalesce(y.adet, 0) <> coalesce(e.adet, 0);
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS trg_kalem_adedi_ekle ON dbo.tb_siparisdetay;
CREATE TRIGGER trg_kalem_adedi_ekle AFTER INSERT ON dbo.tb_siparisdetay
    REFERENCING NEW TABLE AS yeni FOR EACH STATEMENT EXECUTE FUNCTION dbo.fn_KalemAdediEkle();
DROP TRIGGER IF EXISTS trg_kalem_adedi_cikar ON dbo.tb_siparisdetay;
CREATE TRIGGER trg_kalem_adedi_cikar AFTER DELETE ON dbo.tb_siparisdetay
    REFERENCING OLD TABLE AS eski FOR EACH STATEMENT EXECUTE FUNCTION dbo.fn_KalemAdediCikar();
DROP TRIGGER IF EXISTS trg_kalem_adedi_tasi ON dbo.tb_siparisdetay;
CREATE TRIGGER trg_kalem_adedi_tasi AFTER UPDATE ON dbo.tb_siparisdetay
    REFERENCING OLD TABLE AS eski NEW TABLE AS yeni
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.fn_KalemAdediTasi();

-- Orders whose lines were written before the count existed.
UPDATE dbo.tb_siparis s SET KALEM_ADEDI = k.adet
  FROM (SELECT h.SIPARIS_NO, count(d.SIPARIS_NO)::integer AS adet
          FROM dbo.tb_siparis h LEFT JOIN dbo.tb_siparisdetay d ON d.SIPARIS_NO = h.SIPARIS_NO
         GROUP BY h.SIPARIS_NO) k
 WHERE s.SIPARIS_NO = k.SIPARIS_NO AND s.KALEM_ADEDI <> k.adet;

-- ------------------------------------------------------------------ shared pieces

-- What changed on the desk since a desk last looked: every write of an order stamps it with its
-- transaction, so a desk's minute refresh reads only the orders written since its last read
-- instead of the whole list. Orders are never deleted by the program (deleting marks 'S').
ALTER TABLE dbo.tb_siparis ADD COLUMN IF NOT EXISTS DEGISIM xid8;
CREATE INDEX IF NOT EXISTS ix_tb_siparis_degisim ON dbo.tb_siparis (DEGISIM);

CREATE OR REPLACE FUNCTION dbo.fn_SiparisDegisimi()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    NEW.DEGISIM := pg_current_xact_id();
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS trg_siparis_degisim ON dbo.tb_siparis;
CREATE TRIGGER trg_siparis_degisim BEFORE INSERT OR UPDATE ON dbo.tb_siparis
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_SiparisDegisimi();

-- The caller's session; refused unless it is a sales-support one.
CREATE OR REPLACE FUNCTION dbo.fn_DestekOturumu()
RETURNS dbo.tb_oturum
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
BEGIN
    IF o.TUR <> 2 THEN
        RAISE EXCEPTION 'Bu işlem yalnızca satış destek kullanıcılarına açıktır.'
            USING ERRCODE = '42501';
    END IF;
    RETURN o;
END
$$;

-- Who holds the lock of order `s`, for the messages.
CREATE OR REPLACE FUNCTION dbo.fn_KilitSahibi(s dbo.tb_siparis)
RETURNS text
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT coalesce((SELECT nullif(p.ADI, '') || ' (' || p.PLASIYER_GIRIS_KODU || ')'
                       FROM dbo.tb_plasiyer p
                      WHERE p.PLASIYER_GIRIS_KODU = $1.KILIT_KULLANICI),
                    nullif($1.KILIT_KULLANICI, ''), '?')
$$;

-- Order `sipno` held for a change by session `o`: row-locked until the transaction ends,
-- refused when it is gone, locked by a colleague, or (`bekleyen`) no longer waiting.
CREATE OR REPLACE FUNCTION dbo.fn_OnaySiparisi(sipno integer, o dbo.tb_oturum, bekleyen boolean)
RETURNS dbo.tb_siparis
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    s dbo.tb_siparis;
BEGIN
    SELECT * INTO s FROM dbo.tb_siparis t WHERE t.SIPARIS_NO = sipno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(sipno::text, '')
            USING ERRCODE = '22023';
    END IF;
    IF s.KILITLI = 'E' AND s.KILIT_KULLANICI <> o.KULLANICI_KODU THEN
        RAISE EXCEPTION 'Sipariş Kilitlenmiş işlem yapamazsınız... Kilitleyen: %',
            dbo.fn_KilitSahibi(s) USING ERRCODE = '55P03';
    END IF;
    IF bekleyen AND s.ONAYLANMIS NOT IN ('H', 'X') THEN
        RAISE EXCEPTION 'Sipariş artık beklemede değil (aktarılmış ya da silinmiş): %', sipno
            USING ERRCODE = '55000';
    END IF;
    RETURN s;
END
$$;

-- Order `sipno` as session `o` may read it: refused when it is gone or locked by a colleague.
CREATE OR REPLACE FUNCTION dbo.fn_GorulenSiparis(sipno integer, o dbo.tb_oturum)
RETURNS dbo.tb_siparis
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    s dbo.tb_siparis;
BEGIN
    SELECT * INTO s FROM dbo.tb_siparis t WHERE t.SIPARIS_NO = sipno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(sipno::text, '')
            USING ERRCODE = '22023';
    END IF;
    IF s.KILITLI = 'E' AND s.KILIT_KULLANICI <> o.KULLANICI_KODU THEN
        RAISE EXCEPTION 'Sipariş Kilitlenmiş işlem yapamazsınız... Kilitleyen: %',
            dbo.fn_KilitSahibi(s) USING ERRCODE = '55P03';
    END IF;
    RETURN s;
END
$$;

-- Recomputes the totals of order `sipno` from its lines, as the order was stored (the rounded
-- line amounts), with its general discounts on top; an order without lines totals zero.
CREATE OR REPLACE FUNCTION dbo.fn_SiparisToplamHesapla(sipno integer)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    s   dbo.tb_siparis;
    t   record;
    g1  numeric;
    g2  numeric;
    g3  numeric;
    vergi numeric;
BEGIN
    SELECT * INTO s FROM dbo.tb_siparis h WHERE h.SIPARIS_NO = sipno;
    SELECT * INTO t FROM dbo.fn_SiparisTutarlari(sipno);
    g1 := round(s.GENEL_ISK1O / 100 * t.net, 2);
    g2 := round(s.GENEL_ISK2O / 100 * (t.net - g1), 2);
    g3 := round(s.GENEL_ISK3O / 100 * (t.net - g1 - g2), 2);
    -- The general discounts lower the VAT base by the same share.
    vergi := CASE WHEN t.net > 0 THEN round(t.kdv * (t.net - g1 - g2 - g3) / t.net, 2) ELSE 0 END;
    UPDATE dbo.tb_siparis h
       SET BRUT_TOPLAM = t.brut,
           ISKONTO = t.brut - t.net + g1 + g2 + g3,
           KDV = vergi,
           GENEL_TOPLAM = t.net - g1 - g2 - g3 + vergi,
           GENEL_ISK1T = g1,
           GENEL_ISK2T = g2,
           GENEL_ISK3T = g3
     WHERE h.SIPARIS_NO = sipno;
END
$$;

-- ------------------------------------------------------------------ the desk

-- The desk's rows: without `isaret` the orders waiting for the desk and those whose transfer
-- failed; with it every order written since that transaction mark, MASADA saying whether it
-- belongs on the desk (under the lock filter) or has left it. Plain SQL, so the callers' plans
-- see through it.
CREATE OR REPLACE FUNCTION dbo.fn_MasaSatirlari(kilit text, isaret xid8)
RETURNS TABLE (KILIT_SEBEP text, siparis_no integer, SUBEADI text, tarih timestamptz,
               SEVKTIPI text, SEVKFIRMA text, kilitli text, cari_kodu text, KOSUL_KODU text,
               KALEMADEDI integer, PLASIYER_KODU text, muhasebe_onay text, cari_isim text,
               ILCE text, IL text, genel_toplam numeric, siparis_not text, IS_NOT text,
               ONAYLANMIS text, YETKILI text, kilit_sifre text, KILIT_ACIKLAMA text,
               KILIT_KULLANICI text, HATAACK text, MASADA boolean)
LANGUAGE sql
STABLE
AS $$
    -- The customers are looked up for the few codes on the desk: a join would hash every
    -- customer of the company on every refresh of every desk.
    WITH w AS MATERIALIZED (
        SELECT s.SIPARIS_NO, s.SUBE_KODU, s.DEPO_KODU, s.TARIH, s.SEVKTIPI, s.SEVKFIRMA,
               s.KILITLI, s.CARI_KODU, s.KOSUL_KODU, s.KALEM_ADEDI, s.PLASIYER_KODU,
               s.MUHASEBE_ONAY, s.GENEL_TOPLAM, s.SIPARIS_NOT, s.ONAYLANMIS, s.KILIT_ACIKLAMA,
               s.KILIT_KULLANICI, s.HATAACK
          FROM dbo.tb_siparis s
         WHERE isaret IS NULL AND s.ONAYLANMIS IN ('H', 'X')
           AND (coalesce(kilit, '') = '' OR s.KILITLI = 'H')
        UNION ALL
        SELECT s.SIPARIS_NO, s.SUBE_KODU, s.DEPO_KODU, s.TARIH, s.SEVKTIPI, s.SEVKFIRMA,
               s.KILITLI, s.CARI_KODU, s.KOSUL_KODU, s.KALEM_ADEDI, s.PLASIYER_KODU,
               s.MUHASEBE_ONAY, s.GENEL_TOPLAM, s.SIPARIS_NOT, s.ONAYLANMIS, s.KILIT_ACIKLAMA,
               s.KILIT_KULLANICI, s.HATAACK
          FROM dbo.tb_siparis s
         WHERE s.DEGISIM >= isaret
    ), c AS (
        SELECT k.CARI_KOD, k.CARI_ISIM, k.ILCE, k.IL, k.TEL1
          FROM dbo.tb_carisabit k
         WHERE k.CARI_KOD IN (SELECT DISTINCT w.CARI_KODU FROM w)
    )
    SELECT CASE WHEN s.KILITLI = 'E'
                THEN concat_ws(': ', coalesce(nullif(p.ADI, '') || ' (' || s.KILIT_KULLANICI
                                              || ')', nullif(s.KILIT_KULLANICI, ''), '?'),
                               nullif(s.KILIT_ACIKLAMA, ''))
                ELSE '' END,
           s.SIPARIS_NO,
           coalesce(b.SUBE_ADI, '')::text,
           s.TARIH, s.SEVKTIPI, s.SEVKFIRMA, s.KILITLI::text, s.CARI_KODU, s.KOSUL_KODU,
           s.KALEM_ADEDI,
           s.PLASIYER_KODU, s.MUHASEBE_ONAY::text, coalesce(c.CARI_ISIM, ''),
           coalesce(c.ILCE, ''), coalesce(c.IL, ''), s.GENEL_TOPLAM, s.SIPARIS_NOT,
           CASE WHEN s.SIPARIS_NOT <> '' THEN 'E' ELSE 'H' END,
           s.ONAYLANMIS::text, coalesce(c.TEL1, ''), ''::text,
           CASE WHEN s.KILITLI = 'E' THEN s.KILIT_ACIKLAMA ELSE '' END,
           CASE WHEN s.KILITLI = 'E' THEN s.KILIT_KULLANICI ELSE '' END,
           s.HATAACK,
           s.ONAYLANMIS IN ('H', 'X') AND (coalesce(kilit, '') = '' OR s.KILITLI = 'H')
      FROM w s
      LEFT JOIN c ON c.CARI_KOD = s.CARI_KODU
      LEFT JOIN dbo.tb_plasiyer p ON p.PLASIYER_GIRIS_KODU = s.KILIT_KULLANICI
                                 AND s.KILITLI = 'E'
      LEFT JOIN dbo.TB_SUBELER b ON b.SUBE_KODU = s.SUBE_KODU AND b.DEPO_KODU = s.DEPO_KODU
$$;

-- The orders waiting for the desk and those whose transfer failed, oldest first (the newest is
-- the last row, which the new-order alert reads). KILIT 'H' leaves out locked orders; NULL or
-- '' lists them all. KILIT_SEBEP comes first: the lock hint reads column 0. kilit_sifre is
-- always empty: the password never leaves the server.
DROP FUNCTION IF EXISTS dbo.ap_BekleyenSiparis(text);
CREATE FUNCTION dbo.ap_BekleyenSiparis(KILIT text)
RETURNS TABLE (KILIT_SEBEP text, siparis_no integer, SUBEADI text, tarih timestamptz,
               SEVKTIPI text, SEVKFIRMA text, kilitli text, cari_kodu text, KOSUL_KODU text,
               KALEMADEDI integer, PLASIYER_KODU text, muhasebe_onay text, cari_isim text,
               ILCE text, IL text, genel_toplam numeric, siparis_not text, IS_NOT text,
               ONAYLANMIS text, YETKILI text, kilit_sifre text, KILIT_ACIKLAMA text,
               KILIT_KULLANICI text, HATAACK text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
BEGIN
    IF coalesce(ap_BekleyenSiparis.KILIT, '') NOT IN ('', 'H') THEN
        RAISE EXCEPTION 'Kilit süzgeci H ya da boş olmalıdır.' USING ERRCODE = '22023';
    END IF;
    RETURN QUERY
    SELECT f.KILIT_SEBEP, f.siparis_no, f.SUBEADI, f.tarih, f.SEVKTIPI, f.SEVKFIRMA, f.kilitli,
           f.cari_kodu, f.KOSUL_KODU, f.KALEMADEDI, f.PLASIYER_KODU, f.muhasebe_onay,
           f.cari_isim, f.ILCE, f.IL, f.genel_toplam, f.siparis_not, f.IS_NOT, f.ONAYLANMIS,
           f.YETKILI, f.kilit_sifre, f.KILIT_ACIKLAMA, f.KILIT_KULLANICI, f.HATAACK
      FROM dbo.fn_MasaSatirlari(ap_BekleyenSiparis.KILIT, NULL) f
     ORDER BY f.siparis_no;
END
$$;

-- The desk's change mark: taken before a full read of the list, it lets the next refresh ask
-- only for what was written since. Transactions still running when it is taken are asked for
-- again, so nothing committed late is missed.
DROP FUNCTION IF EXISTS dbo.ap_SiparisDegisimIsareti();
CREATE FUNCTION dbo.ap_SiparisDegisimIsareti()
RETURNS TABLE (ISARET text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
BEGIN
    RETURN QUERY SELECT pg_snapshot_xmin(pg_current_snapshot())::text;
END
$$;

-- The desk's orders written since the mark ISARET, with MASADA (on the desk or gone from it)
-- and the next mark in every row.
DROP FUNCTION IF EXISTS dbo.ap_BekleyenSiparisDegisen(text, text);
CREATE FUNCTION dbo.ap_BekleyenSiparisDegisen(KILIT text, ISARET text)
RETURNS TABLE (KILIT_SEBEP text, siparis_no integer, SUBEADI text, tarih timestamptz,
               SEVKTIPI text, SEVKFIRMA text, kilitli text, cari_kodu text, KOSUL_KODU text,
               KALEMADEDI integer, PLASIYER_KODU text, muhasebe_onay text, cari_isim text,
               ILCE text, IL text, genel_toplam numeric, siparis_not text, IS_NOT text,
               ONAYLANMIS text, YETKILI text, kilit_sifre text, KILIT_ACIKLAMA text,
               KILIT_KULLANICI text, HATAACK text, MASADA boolean, YENI_ISARET text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    iz xid8;
BEGIN
    IF coalesce(ap_BekleyenSiparisDegisen.KILIT, '') NOT IN ('', 'H') THEN
        RAISE EXCEPTION 'Kilit süzgeci H ya da boş olmalıdır.' USING ERRCODE = '22023';
    END IF;
    IF coalesce(ap_BekleyenSiparisDegisen.ISARET, '') !~ '^[0-9]{1,20}$' THEN
        RAISE EXCEPTION 'Geçersiz değişim işareti: %', ap_BekleyenSiparisDegisen.ISARET
            USING ERRCODE = '22023';
    END IF;
    iz := ap_BekleyenSiparisDegisen.ISARET::xid8;
    RETURN QUERY
    SELECT f.*, pg_snapshot_xmin(pg_current_snapshot())::text
      FROM dbo.fn_MasaSatirlari(ap_BekleyenSiparisDegisen.KILIT, iz) f
     ORDER BY f.siparis_no;
END
$$;

-- Locks a free, waiting order with a password and a reason; of two staff at once exactly one
-- wins, the other is told who holds it.
DROP FUNCTION IF EXISTS dbo.ap_SiparisKilitle(integer, text, text);
CREATE FUNCTION dbo.ap_SiparisKilitle(SIPARISNO integer, SIFRE text, ACIKLAMA text)
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis;
BEGIN
    IF coalesce(ap_SiparisKilitle.SIFRE, '') = '' THEN
        RAISE EXCEPTION 'Kilit için bir şifre girmelisiniz.' USING ERRCODE = '22023';
    END IF;
    -- bcrypt reads no further than 72 bytes: a longer password would be cut silently.
    IF octet_length(ap_SiparisKilitle.SIFRE) > 72 THEN
        RAISE EXCEPTION 'Kilit şifresi en fazla 72 bayt olabilir.' USING ERRCODE = '22001';
    END IF;
    IF char_length(coalesce(ap_SiparisKilitle.ACIKLAMA, '')) > 500 THEN
        RAISE EXCEPTION 'Kilit sebebi en fazla 500 karakter olabilir.' USING ERRCODE = '22001';
    END IF;
    UPDATE dbo.tb_siparis h
       SET KILITLI = 'E',
           KILIT_SIFRE_HASH = public.crypt(ap_SiparisKilitle.SIFRE,
                                           public.gen_salt('bf', dbo.fn_SifreMaliyeti())),
           KILIT_ACIKLAMA = coalesce(ap_SiparisKilitle.ACIKLAMA, ''),
           KILIT_KULLANICI = o.KULLANICI_KODU,
           KILIT_TARIH = now()
     WHERE h.SIPARIS_NO = ap_SiparisKilitle.SIPARISNO
       AND h.KILITLI = 'H'
       AND h.ONAYLANMIS IN ('H', 'X');
    IF FOUND THEN
        RETURN QUERY SELECT 'Sipariş İşleme Kilitlenmiştir..'::text;
        RETURN;
    END IF;
    SELECT * INTO s FROM dbo.tb_siparis t WHERE t.SIPARIS_NO = ap_SiparisKilitle.SIPARISNO;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(ap_SiparisKilitle.SIPARISNO::text, '')
            USING ERRCODE = '22023';
    END IF;
    IF s.KILITLI = 'E' THEN
        RAISE EXCEPTION 'Sipariş zaten kilitli. Kilitleyen: %', dbo.fn_KilitSahibi(s)
            USING ERRCODE = '55P03';
    END IF;
    RAISE EXCEPTION 'Sipariş artık beklemede değil (aktarılmış ya da silinmiş): %', s.SIPARIS_NO
        USING ERRCODE = '55000';
END
$$;

-- Frees a locked order for whoever knows its password.
DROP FUNCTION IF EXISTS dbo.ap_SiparisKilitAc(integer, text);
CREATE FUNCTION dbo.ap_SiparisKilitAc(SIPARISNO integer, SIFRE text)
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis;
BEGIN
    SELECT * INTO s FROM dbo.tb_siparis t WHERE t.SIPARIS_NO = ap_SiparisKilitAc.SIPARISNO
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(ap_SiparisKilitAc.SIPARISNO::text, '')
            USING ERRCODE = '22023';
    END IF;
    IF s.KILITLI <> 'E' THEN
        RAISE EXCEPTION 'Sipariş kilitli değil.' USING ERRCODE = '55000';
    END IF;
    IF coalesce(ap_SiparisKilitAc.SIFRE, '') = '' OR s.KILIT_SIFRE_HASH IS NULL
       OR public.crypt(ap_SiparisKilitAc.SIFRE, s.KILIT_SIFRE_HASH) <> s.KILIT_SIFRE_HASH THEN
        RAISE EXCEPTION 'Girdiğiniz şifre hatalı' USING ERRCODE = '28P01';
    END IF;
    UPDATE dbo.tb_siparis h
       SET KILITLI = 'H', KILIT_SIFRE_HASH = NULL, KILIT_ACIKLAMA = '', KILIT_KULLANICI = '',
           KILIT_TARIH = NULL
     WHERE h.SIPARIS_NO = s.SIPARIS_NO;
    RETURN QUERY SELECT 'Sipariş Kilidi Açılmıştır..'::text;
END
$$;

-- Puts an order whose transfer failed back among the waiting ones.
DROP FUNCTION IF EXISTS dbo.ap_SiparisTekrarDene(integer);
CREATE FUNCTION dbo.ap_SiparisTekrarDene(SIPARISNO integer)
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis := dbo.fn_OnaySiparisi(SIPARISNO, o, true);
BEGIN
    IF s.ONAYLANMIS <> 'X' THEN
        RAISE EXCEPTION 'Siparişin aktarımında hata yok.' USING ERRCODE = '55000';
    END IF;
    UPDATE dbo.tb_siparis h SET ONAYLANMIS = 'H', HATAACK = '' WHERE h.SIPARIS_NO = s.SIPARIS_NO;
    RETURN QUERY SELECT ''::text;
END
$$;

-- ------------------------------------------------------------------ the approval window

-- The lines of one order with their product card, as the approval window shows them and the
-- ERP transfer writes them; refused for an order a colleague locked.
DROP FUNCTION IF EXISTS dbo.ap_SiparisDetayKalem(integer);
CREATE FUNCTION dbo.ap_SiparisDetayKalem(siparis_no integer)
RETURNS TABLE (inckeyno integer, SIRA integer, stok_kodu text, stok_adi text, sp_not text,
               marka text, URETICI_KODU text, RAF_KODU text, brutfiyat double precision,
               miktar double precision, genel_isk1 double precision,
               genel_isk2 double precision, genel_isk3 double precision,
               isk1 double precision, isk2 double precision, isk3 double precision,
               isk4 double precision, isk5 double precision, isk6 double precision,
               netfiyat double precision, nettoplam double precision, kdv_orani double precision,
               stok_bakiye double precision, br1_payda integer, tutar double precision,
               iskonto_yapilmis_tutar double precision, kdv_tutar double precision,
               SUBE_KODU text, DEPO_KODU integer, OLCU_BR1 text, ozelfiyat double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis;
BEGIN
    s := dbo.fn_GorulenSiparis(ap_SiparisDetayKalem.siparis_no, o);
    RETURN QUERY
    SELECT d.INCKEYNO, d.SIRA, d.STOK_KODU, coalesce(k.STOK_ADI, ''), d.SP_NOT,
           coalesce(k.MARKA, ''), coalesce(k.URETICI_KODU, ''), coalesce(k.RAF_KODU, ''),
           d.BRUTFIYAT, d.MIKTAR, s.GENEL_ISK1O::double precision,
           s.GENEL_ISK2O::double precision, s.GENEL_ISK3O::double precision,
           d.ISK1, d.ISK2, d.ISK3, d.ISK4, d.ISK5, d.ISK6, d.NETFIYAT, d.NETTOPLAM, d.KDV_ORANI,
           coalesce(ph.TOP_GIRIS_MIK - ph.TOP_CIKIS_MIK, 0)::double precision,
           coalesce(k.BR1_PAYDA, 1), d.BRUTFIYAT * d.MIKTAR, d.NETTOPLAM,
           d.KDVLI_TOPLAM - d.NETTOPLAM, s.SUBE_KODU::text, d.DEPO_KODU,
           coalesce(k.OLCU_BR1, ''), d.OZELFIYAT
      FROM dbo.tb_siparisdetay d
      LEFT JOIN dbo.TBLSTSABIT k ON k.STOK_KODU = d.STOK_KODU
      LEFT JOIN dbo.TBLSTOKPH ph ON ph.STOK_KODU = d.STOK_KODU AND ph.DEPO_KODU = d.DEPO_KODU
     WHERE d.SIPARIS_NO = s.SIPARIS_NO
     ORDER BY d.SIRA;
END
$$;

-- The sales representatives the transfer may book an order to.
DROP FUNCTION IF EXISTS dbo.ap_GetPlasiyer();
CREATE FUNCTION dbo.ap_GetPlasiyer()
RETURNS TABLE (PLASIYER_KODU text, PLASIYER_ACIKLAMA text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
BEGIN
    RETURN QUERY
    SELECT p.PLASIYER_KODU, min(p.ADI)
      FROM dbo.tb_plasiyer p
     WHERE p.PLASIYER_KODU <> ''
     GROUP BY p.PLASIYER_KODU
     ORDER BY p.PLASIYER_KODU;
END
$$;

-- Changes the quantity and discounts of one line of a waiting order and recomputes the line
-- and the order's totals; answers the new totals.
DROP FUNCTION IF EXISTS dbo.ap_SiparisKalemGuncelle(integer, double precision, double precision,
                                                    double precision, double precision,
                                                    double precision, double precision,
                                                    double precision);
CREATE FUNCTION dbo.ap_SiparisKalemGuncelle(INCKEYNO integer, MIKTAR double precision,
                                            ISK1 double precision, ISK2 double precision,
                                            ISK3 double precision, ISK4 double precision,
                                            ISK5 double precision, ISK6 double precision)
RETURNS TABLE (SIPARIS_NO integer, BRUT_TOPLAM numeric, ISKONTO numeric, KDV numeric,
               GENEL_TOPLAM numeric)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_DestekOturumu();
    sipno  integer;
    s      dbo.tb_siparis;
    i      double precision;
    kalan  double precision := 1;
BEGIN
    -- NaN sorts above Infinity, so the upper bound refuses both.
    IF ap_SiparisKalemGuncelle.MIKTAR IS NULL
       OR NOT (ap_SiparisKalemGuncelle.MIKTAR > 0
               AND ap_SiparisKalemGuncelle.MIKTAR < 'Infinity'::double precision) THEN
        RAISE EXCEPTION 'Miktar sıfırdan büyük olmalıdır.' USING ERRCODE = '22023';
    END IF;
    FOREACH i IN ARRAY ARRAY[ap_SiparisKalemGuncelle.ISK1, ap_SiparisKalemGuncelle.ISK2,
                             ap_SiparisKalemGuncelle.ISK3, ap_SiparisKalemGuncelle.ISK4,
                             ap_SiparisKalemGuncelle.ISK5, ap_SiparisKalemGuncelle.ISK6] LOOP
        -- NaN compares above every number, so it fails the range too.
        IF i IS NULL OR NOT (i >= 0 AND i <= 100) THEN
            RAISE EXCEPTION 'İskonto oranları 0 ile 100 arasında olmalıdır.'
                USING ERRCODE = '22023';
        END IF;
        kalan := kalan * (1 - i / 100);
    END LOOP;
    SELECT d.SIPARIS_NO INTO sipno FROM dbo.tb_siparisdetay d
     WHERE d.INCKEYNO = ap_SiparisKalemGuncelle.INCKEYNO;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş satırı bulunamadı (silinmiş olabilir).' USING ERRCODE = '22023';
    END IF;
    s := dbo.fn_OnaySiparisi(sipno, o, true);
    UPDATE dbo.tb_siparisdetay d
       SET MIKTAR = ap_SiparisKalemGuncelle.MIKTAR,
           ISK1 = ap_SiparisKalemGuncelle.ISK1, ISK2 = ap_SiparisKalemGuncelle.ISK2,
           ISK3 = ap_SiparisKalemGuncelle.ISK3, ISK4 = ap_SiparisKalemGuncelle.ISK4,
           ISK5 = ap_SiparisKalemGuncelle.ISK5, ISK6 = ap_SiparisKalemGuncelle.ISK6,
           NETFIYAT = d.BRUTFIYAT * kalan,
           NETTOPLAM = dbo.af_Kurus(d.BRUTFIYAT * kalan * ap_SiparisKalemGuncelle.MIKTAR),
           KDVLI_TOPLAM = dbo.af_Kurus(dbo.af_Kurus(d.BRUTFIYAT * kalan
                                                    * ap_SiparisKalemGuncelle.MIKTAR)
                                       * (1 + d.KDV_ORANI / 100))
     WHERE d.INCKEYNO = ap_SiparisKalemGuncelle.INCKEYNO AND d.SIPARIS_NO = sipno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş satırı bulunamadı (silinmiş olabilir).' USING ERRCODE = '22023';
    END IF;
    PERFORM dbo.fn_SiparisToplamHesapla(sipno);
    RETURN QUERY SELECT h.SIPARIS_NO, h.BRUT_TOPLAM, h.ISKONTO, h.KDV, h.GENEL_TOPLAM
                   FROM dbo.tb_siparis h WHERE h.SIPARIS_NO = sipno;
END
$$;

-- Deletes one line of a waiting order and recomputes the order's totals.
DROP FUNCTION IF EXISTS dbo.ap_SiparisKalemSil(integer);
CREATE FUNCTION dbo.ap_SiparisKalemSil(INCKEYNO integer)
RETURNS TABLE (SIPARIS_NO integer, BRUT_TOPLAM numeric, ISKONTO numeric, KDV numeric,
               GENEL_TOPLAM numeric)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_DestekOturumu();
    sipno  integer;
    s      dbo.tb_siparis;
BEGIN
    SELECT d.SIPARIS_NO INTO sipno FROM dbo.tb_siparisdetay d
     WHERE d.INCKEYNO = ap_SiparisKalemSil.INCKEYNO;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş satırı bulunamadı (silinmiş olabilir).' USING ERRCODE = '22023';
    END IF;
    s := dbo.fn_OnaySiparisi(sipno, o, true);
    DELETE FROM dbo.tb_siparisdetay d
     WHERE d.INCKEYNO = ap_SiparisKalemSil.INCKEYNO AND d.SIPARIS_NO = sipno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş satırı bulunamadı (silinmiş olabilir).' USING ERRCODE = '22023';
    END IF;
    PERFORM dbo.fn_SiparisToplamHesapla(sipno);
    RETURN QUERY SELECT h.SIPARIS_NO, h.BRUT_TOPLAM, h.ISKONTO, h.KDV, h.GENEL_TOPLAM
                   FROM dbo.tb_siparis h WHERE h.SIPARIS_NO = sipno;
END
$$;

-- Accounting approves a waiting order once.
DROP FUNCTION IF EXISTS dbo.ap_SiparisMuhasebeOnay(integer);
CREATE FUNCTION dbo.ap_SiparisMuhasebeOnay(SIPARISNO integer)
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis := dbo.fn_OnaySiparisi(SIPARISNO, o, true);
BEGIN
    IF s.MUHASEBE_ONAY <> 'H' THEN
        RAISE EXCEPTION 'Sipariş zaten muhasebe onaylı.' USING ERRCODE = '55000';
    END IF;
    UPDATE dbo.tb_siparis h SET MUHASEBE_ONAY = 'E', ONAYLAYAN = o.KULLANICI_KODU
     WHERE h.SIPARIS_NO = s.SIPARIS_NO;
    RETURN QUERY SELECT ''::text;
END
$$;

-- Marks a waiting order deleted: it leaves the desk.
DROP FUNCTION IF EXISTS dbo.ap_SiparisSil(integer);
CREATE FUNCTION dbo.ap_SiparisSil(SIPARISNO integer)
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis := dbo.fn_OnaySiparisi(SIPARISNO, o, true);
BEGIN
    UPDATE dbo.tb_siparis h
       SET ONAYLANMIS = 'S', ONAYLAYAN = o.KULLANICI_KODU, ONAY_TARIH = now()
     WHERE h.SIPARIS_NO = s.SIPARIS_NO;
    RETURN QUERY SELECT ''::text;
END
$$;

-- ------------------------------------------------------------------ balance and profit grade

-- The purchase price the profit grade compares the order's net prices with.
ALTER TABLE dbo.TBLSTSABIT ADD COLUMN IF NOT EXISTS ALIS_FIAT1 numeric(18, 4) NOT NULL DEFAULT 0;

-- The grade of a margin in per cent: 'A' above 30, one letter less every 5 points, 'H' at 0
-- or below.
CREATE OR REPLACE FUNCTION dbo.fn_KarPuani(marj double precision)
RETURNS text
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE WHEN $1 IS NULL THEN ''
                WHEN $1 <= 0 THEN 'H'
                WHEN $1 <= 5 THEN 'G'
                WHEN $1 <= 10 THEN 'F'
                WHEN $1 <= 15 THEN 'E'
                WHEN $1 <= 20 THEN 'D'
                WHEN $1 <= 25 THEN 'C'
                WHEN $1 <= 30 THEN 'B'
                ELSE 'A' END
$$;

-- The booked customer's debit, credit and their difference, and the order's profit grade
-- (empty for an order without a net amount); refused for an order a colleague locked.
DROP FUNCTION IF EXISTS dbo.ap_SiparisFinans(integer);
CREATE FUNCTION dbo.ap_SiparisFinans(siparis_no integer)
RETURNS TABLE (TBORC numeric, TALACAK numeric, BAKIYE numeric, NETTOPLAM double precision,
               ALISTOPLAM double precision, PUAN text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o   dbo.tb_oturum := dbo.fn_DestekOturumu();
    s   dbo.tb_siparis;
    b   record;
    k   record;
BEGIN
    s := dbo.fn_GorulenSiparis(ap_SiparisFinans.siparis_no, o);
    SELECT greatest(coalesce(sum(h.BORC), 0), 0) AS borc,
           greatest(coalesce(sum(h.ALACAK), 0), 0) AS alacak
      INTO b
      FROM dbo.TBLCAHAR h
     WHERE h.CARI_KOD = coalesce(nullif(s.KAYIT_CARIKODU, ''), s.CARI_KODU);
    SELECT sum(d.NETFIYAT * d.MIKTAR) AS net, sum(x.ALIS_FIAT1::double precision * d.MIKTAR) AS alis
      INTO k
      FROM dbo.tb_siparisdetay d
      JOIN dbo.TBLSTSABIT x ON x.STOK_KODU = d.STOK_KODU
     WHERE d.SIPARIS_NO = s.SIPARIS_NO;
    RETURN QUERY
    SELECT b.borc, b.alacak, abs(b.borc - b.alacak), coalesce(k.net, 0), coalesce(k.alis, 0),
           CASE WHEN coalesce(k.net, 0) = 0 THEN ''
                ELSE dbo.fn_KarPuani((k.net - k.alis) * 100 / k.net) END;
END
$$;

-- ------------------------------------------------------------------ the approval window's header

-- The header of one order as the approval window shows it, with its customer card and its
-- state; refused for an order a colleague locked.
DROP FUNCTION IF EXISTS dbo.ap_SiparisBaslik(integer);
CREATE FUNCTION dbo.ap_SiparisBaslik(SIPARISNO integer)
RETURNS TABLE (ISKOSUL boolean, siparis_no integer, cari_kodu text, cari_isim text,
               tarih timestamptz, plasiyermi text, plasiyer_kodu text, muhasebe_onay text,
               kosul_kodu text, ISNAKLIYE boolean, kart_plasiyer_kodu text, siparis_not text,
               brut_toplam numeric, iskonto numeric, CARICARPAN numeric, SUBE_KODU text,
               DEPO_KODU integer, NAKLIYE_TUTAR numeric, ADRES1 text, IL text, ILCE text,
               satir_isk numeric, aratoplam numeric, kdv numeric, genel_toplam numeric,
               vade integer, genel_isk1t numeric, genel_isk2t numeric, genel_isk3t numeric,
               genel_isk1o numeric, genel_isk2o numeric, genel_isk3o numeric,
               kayit_carikodu text, SEVKTIPI text, SEVKFIRMA text, ONAYLANMIS text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    s dbo.tb_siparis;
BEGIN
    s := dbo.fn_GorulenSiparis(ap_SiparisBaslik.SIPARISNO, o);
    RETURN QUERY
    SELECT coalesce(c.KOSUL_KODU, '') <> '', s.SIPARIS_NO, s.CARI_KODU,
           coalesce(c.CARI_ISIM, ''), s.TARIH, s.PLASIYERMI::text, s.PLASIYER_KODU,
           s.MUHASEBE_ONAY::text, s.KOSUL_KODU, s.ISNAKLIYE, coalesce(c.PLASIYER_KODU, ''),
           s.SIPARIS_NOT, s.BRUT_TOPLAM::numeric, s.ISKONTO::numeric, s.CARICARPAN::numeric,
           s.SUBE_KODU::text, s.DEPO_KODU, s.NAKLIYE_TUTAR::numeric, coalesce(c.ADRES1, ''),
           coalesce(c.IL, ''), coalesce(c.ILCE, ''),
           (s.ISKONTO - s.GENEL_ISK1T - s.GENEL_ISK2T - s.GENEL_ISK3T)::numeric,
           (s.BRUT_TOPLAM - s.ISKONTO)::numeric, s.KDV::numeric, s.GENEL_TOPLAM::numeric,
           s.VADE, s.GENEL_ISK1T::numeric, s.GENEL_ISK2T::numeric, s.GENEL_ISK3T::numeric,
           s.GENEL_ISK1O::numeric, s.GENEL_ISK2O::numeric, s.GENEL_ISK3O::numeric,
           s.KAYIT_CARIKODU, s.SEVKTIPI, s.SEVKFIRMA, s.ONAYLANMIS::text
      FROM (SELECT 1) x
      LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = s.CARI_KODU;
END
$$;
