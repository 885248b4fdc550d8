-- The basket: its rows written, read, totalled, deleted and moved, always for the session.
--
-- Who writes a row (PLASIYERMI, PLASIYER_KODU, TERMINAL_NO, KAYIT_ID) comes from the session;
-- the values the client still sends for it are not read. A customer code is taken only where
-- the session may work for it, and every write also needs the right to do order work for it.
-- The basket's prices are the search's (fn_ListeSatirlari), so search, basket and order agree.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ one row per product

-- A product occurs at most once in a customer's basket. Rows written twice before the key
-- existed become one: the quantities add up, the newest row keeps its other values. The
-- summary triggers count the deleted rows out.
DO $$
BEGIN
    IF to_regclass('dbo.ux_tb_sepet_cari_stok') IS NOT NULL THEN
        RETURN;
    END IF;
    LOCK TABLE dbo.tb_sepet IN SHARE ROW EXCLUSIVE MODE;
    WITH sirali AS (
        SELECT s.INCKEYNO,
               row_number() OVER (PARTITION BY s.CARI_KODU, s.STOK_KODU
                                  ORDER BY s.KAYIT_ZAMANI DESC, s.INCKEYNO DESC) AS sira,
               sum(s.MIKTAR) OVER (PARTITION BY s.CARI_KODU, s.STOK_KODU) AS toplam,
               count(*) OVER (PARTITION BY s.CARI_KODU, s.STOK_KODU) AS adet
          FROM dbo.tb_sepet s
    )
    UPDATE dbo.tb_sepet s
       SET MIKTAR = x.toplam
      FROM sirali x
     WHERE x.INCKEYNO = s.INCKEYNO AND x.sira = 1 AND x.adet > 1;
    DELETE FROM dbo.tb_sepet s
     WHERE EXISTS (SELECT 1 FROM dbo.tb_sepet d
                    WHERE d.CARI_KODU = s.CARI_KODU AND d.STOK_KODU = s.STOK_KODU
                      AND (d.KAYIT_ZAMANI, d.INCKEYNO) > (s.KAYIT_ZAMANI, s.INCKEYNO));
    CREATE UNIQUE INDEX ux_tb_sepet_cari_stok ON dbo.tb_sepet (CARI_KODU, STOK_KODU);
END
$$;
-- The unique key serves every lookup the old index served.
DROP INDEX IF EXISTS dbo.ix_tb_sepet_cari;

-- A product just put into the basket is meant to be sent: it comes ticked, as "Tümünü Seç" is
-- at start, and the user unticks what should wait.
ALTER TABLE dbo.tb_sepet ALTER COLUMN SP_ONAY SET DEFAULT 1;

-- ------------------------------------------------------------------ shared pieces

-- The longest line note the client's box takes.
CREATE OR REPLACE FUNCTION dbo.fn_SepetNotSiniri()
RETURNS integer
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT 35
$$;

-- Who writes a basket row, from the session alone: a dealer for customer `cari`, or a
-- representative or staff member under his own code. Every procedure that writes a row takes
-- PLASIYERMI, PLASIYER_KODU, TERMINAL_NO and KAYIT_ID from here.
CREATE OR REPLACE FUNCTION dbo.fn_SepetYazani(o dbo.tb_oturum, cari text)
RETURNS dbo.tb_sepet
LANGUAGE plpgsql
STABLE
AS $$
DECLARE
    y dbo.tb_sepet;
BEGIN
    y.CARI_KODU := cari;
    y.PLASIYERMI := CASE WHEN o.TUR = 0 THEN 'H' ELSE 'E' END;
    y.PLASIYER_KODU := CASE WHEN o.TUR = 0 THEN '' ELSE o.KULLANICI_KODU END;
    y.TERMINAL_NO := o.TERMINAL_NO;
    y.KAYIT_ID := CASE WHEN o.TUR = 0 THEN cari ELSE o.KULLANICI_KODU END;
    RETURN y;
END
$$;

-- Refuses what no basket row may hold; the client checks the same, a hostile one does not.
CREATE OR REPLACE FUNCTION dbo.fn_SepetDegerleri(miktar double precision,
                                                 cep_isk double precision, sp_not text,
                                                 ozelfiyat double precision)
RETURNS void
LANGUAGE plpgsql
IMMUTABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF miktar IS NOT NULL AND NOT (miktar > 0 AND miktar <= 1000000) THEN
        RAISE EXCEPTION 'Miktar 0''dan büyük ve en fazla 1.000.000 olmalıdır.'
            USING ERRCODE = '22023';
    END IF;
    IF cep_isk IS NOT NULL AND NOT (cep_isk >= 0 AND cep_isk < 100) THEN
        RAISE EXCEPTION 'Cep iskontosu 0 ile 100 arasında olmalıdır.' USING ERRCODE = '22023';
    END IF;
    IF ozelfiyat IS NOT NULL AND NOT (ozelfiyat >= 0 AND ozelfiyat < 'Infinity') THEN
        RAISE EXCEPTION 'Özel fiyat eksi olamaz.' USING ERRCODE = '22023';
    END IF;
    IF char_length(coalesce(sp_not, '')) > dbo.fn_SepetNotSiniri() THEN
        RAISE EXCEPTION 'Satır notu en fazla % karakter olabilir.', dbo.fn_SepetNotSiniri()
            USING ERRCODE = '22001';
    END IF;
END
$$;

-- Refuses a pocket discount or special price the session's user may not give to product
-- `kod`, as the client's window would: the pocket discount is a representative's with the
-- right, on a product with a limit, up to that limit where his limit right says so; the
-- special price needs its right. Values the row already holds pass (a dealer changing the
-- quantity of a row his representative discounted sends them back unchanged).
CREATE OR REPLACE FUNCTION dbo.fn_SepetIndirimIzni(kod text, cep_isk double precision,
                                                   ozelfiyat double precision,
                                                   eski_cep double precision,
                                                   eski_ozel double precision)
RETURNS void
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o     dbo.tb_oturum := dbo.fn_Oturum();
    p     dbo.tb_plasiyer;
    kisit double precision;
BEGIN
    IF o.TUR <> 0 THEN
        SELECT * INTO p FROM dbo.tb_plasiyer t WHERE t.PLASIYER_GIRIS_KODU = o.KULLANICI_KODU;
    END IF;
    IF coalesce(cep_isk, 0) > 0 AND cep_isk IS DISTINCT FROM eski_cep THEN
        SELECT s.ISKONTO_KISIT INTO kisit FROM dbo.TBLSTSABIT s WHERE s.STOK_KODU = kod;
        IF o.TUR = 0 OR NOT coalesce(p.ISK_ISACTIVE, false) OR coalesce(kisit, 0) <= 0 THEN
            RAISE EXCEPTION 'Bu ürüne cep iskontosu yapma yetkiniz yok.' USING ERRCODE = '42501';
        END IF;
        IF p.ISKKISIT_ISACTIVE AND cep_isk > kisit THEN
            RAISE EXCEPTION 'En Fazla Yapabileceğiniz iskonto % dır.', round(kisit)::integer
                USING ERRCODE = '42501';
        END IF;
    END IF;
    IF coalesce(ozelfiyat, 0) > 0 AND ozelfiyat IS DISTINCT FROM eski_ozel
       AND NOT (o.TUR <> 0 AND coalesce(p.ISOZELFIYAT, false)) THEN
        RAISE EXCEPTION 'Özel fiyat girme yetkiniz yok.' USING ERRCODE = '42501';
    END IF;
END
$$;

-- Whether a row is in the scope: the whole basket of the customer, or the rows the session's
-- user wrote on this terminal.
CREATE OR REPLACE FUNCTION dbo.fn_SepetKapsaminda(s dbo.tb_sepet, o dbo.tb_oturum, tumu boolean)
RETURNS boolean
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce($3, true)
        OR ($1.PLASIYERMI = CASE WHEN $2.TUR = 0 THEN 'H' ELSE 'E' END
            AND $1.PLASIYER_KODU = CASE WHEN $2.TUR = 0 THEN '' ELSE $2.KULLANICI_KODU END
            AND $1.TERMINAL_NO = $2.TERMINAL_NO)
$$;

-- The basket row of `anahtar` for a write, locked; refused when it is gone or belongs to a
-- customer the session may not do order work for (both read the same: no key tells another
-- dealer's basket apart from an empty one).
CREATE OR REPLACE FUNCTION dbo.fn_SepetSatiriYaz(anahtar integer)
RETURNS dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
    s dbo.tb_sepet;
BEGIN
    SELECT * INTO s FROM dbo.tb_sepet t WHERE t.INCKEYNO = anahtar FOR UPDATE;
    IF NOT FOUND OR NOT dbo.fn_CariYetkili(s.CARI_KODU, o) THEN
        RAISE EXCEPTION 'Sepet satırı bulunamadı: başka bir kullanıcı silmiş ya da aktarmış olabilir.'
            USING ERRCODE = 'P0002';
    END IF;
    PERFORM dbo.fn_SiparisIzni(s.CARI_KODU);
    RETURN s;
END
$$;

-- ------------------------------------------------------------------ row writes

-- Puts a product into customer CARI_KODU's basket ('': the session's own): a new row, or the
-- row already there takes the quantity, discount, note and special price given and passes to
-- the session's user; the row comes back. One statement, so two users adding the same product
-- at once end in one row holding the later writer's values, as an update of the row would.
DROP FUNCTION IF EXISTS dbo.ap_SepetEkle(text, text, double precision, double precision, text,
                                         double precision);
CREATE FUNCTION dbo.ap_SepetEkle(CARI_KODU text, STOK_KODU text, MIKTAR double precision,
                                 CEP_ISK double precision, SP_NOT text,
                                 OZELFIYAT double precision)
RETURNS SETOF dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_SepetEkle.CARI_KODU);
    kod  text := dbo.fn_StokKoduCoz(ap_SepetEkle.STOK_KODU);
    y    dbo.tb_sepet := dbo.fn_SepetYazani(o, cari);
    eski_cep  double precision;
    eski_ozel double precision;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    IF kod IS NULL THEN
        RAISE EXCEPTION 'Stok bulunamadı: %', ap_SepetEkle.STOK_KODU USING ERRCODE = 'P0002';
    END IF;
    PERFORM dbo.fn_SepetDegerleri(coalesce(ap_SepetEkle.MIKTAR, 0), ap_SepetEkle.CEP_ISK,
                                  ap_SepetEkle.SP_NOT, ap_SepetEkle.OZELFIYAT);
    SELECT t.CEP_ISK, t.OZELFIYAT INTO eski_cep, eski_ozel
      FROM dbo.tb_sepet t WHERE t.CARI_KODU = cari AND t.STOK_KODU = kod;
    PERFORM dbo.fn_SepetIndirimIzni(kod, ap_SepetEkle.CEP_ISK, ap_SepetEkle.OZELFIYAT, eski_cep,
                                    eski_ozel);
    RETURN QUERY
    INSERT INTO dbo.tb_sepet AS s (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                                   TERMINAL_NO, CEP_ISK, KAYIT_ID, SP_NOT, OZELFIYAT)
    VALUES (cari, kod, ap_SepetEkle.MIKTAR, y.PLASIYERMI, y.PLASIYER_KODU, y.TERMINAL_NO,
            coalesce(ap_SepetEkle.CEP_ISK, 0), y.KAYIT_ID, coalesce(ap_SepetEkle.SP_NOT, ''),
            coalesce(ap_SepetEkle.OZELFIYAT, 0))
    ON CONFLICT (CARI_KODU, STOK_KODU) DO UPDATE
       SET MIKTAR = EXCLUDED.MIKTAR,
           PLASIYERMI = EXCLUDED.PLASIYERMI,
           PLASIYER_KODU = EXCLUDED.PLASIYER_KODU,
           TERMINAL_NO = EXCLUDED.TERMINAL_NO,
           CEP_ISK = EXCLUDED.CEP_ISK,
           KAYIT_ID = EXCLUDED.KAYIT_ID,
           SP_NOT = EXCLUDED.SP_NOT,
           OZELFIYAT = EXCLUDED.OZELFIYAT,
           KAYIT_ZAMANI = now()
    RETURNING s.*;
END
$$;

-- Changes quantity, pocket discount, note and special price of the row INCKEYNO, which passes
-- to the session's user. A row deleted meanwhile is refused, never written again.
DROP FUNCTION IF EXISTS dbo.ap_SepetGuncelle(integer, double precision, double precision, text,
                                             double precision);
CREATE FUNCTION dbo.ap_SepetGuncelle(INCKEYNO integer, MIKTAR double precision,
                                     CEP_ISK double precision, SP_NOT text,
                                     OZELFIYAT double precision)
RETURNS SETOF dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
    s dbo.tb_sepet := dbo.fn_SepetSatiriYaz(ap_SepetGuncelle.INCKEYNO);
    y dbo.tb_sepet := dbo.fn_SepetYazani(o, s.CARI_KODU);
BEGIN
    PERFORM dbo.fn_SepetDegerleri(coalesce(ap_SepetGuncelle.MIKTAR, 0), ap_SepetGuncelle.CEP_ISK,
                                  ap_SepetGuncelle.SP_NOT, ap_SepetGuncelle.OZELFIYAT);
    PERFORM dbo.fn_SepetIndirimIzni(s.STOK_KODU, ap_SepetGuncelle.CEP_ISK,
                                    ap_SepetGuncelle.OZELFIYAT, s.CEP_ISK, s.OZELFIYAT);
    RETURN QUERY
    UPDATE dbo.tb_sepet t
       SET MIKTAR = ap_SepetGuncelle.MIKTAR,
           CEP_ISK = coalesce(ap_SepetGuncelle.CEP_ISK, 0),
           SP_NOT = coalesce(ap_SepetGuncelle.SP_NOT, ''),
           OZELFIYAT = coalesce(ap_SepetGuncelle.OZELFIYAT, 0),
           PLASIYERMI = y.PLASIYERMI,
           PLASIYER_KODU = y.PLASIYER_KODU,
           TERMINAL_NO = y.TERMINAL_NO,
           KAYIT_ID = y.KAYIT_ID,
           KAYIT_ZAMANI = now()
     WHERE t.INCKEYNO = s.INCKEYNO
    RETURNING t.*;
END
$$;

-- Ticks (1) or unticks (0) the row INCKEYNO for sending.
DROP FUNCTION IF EXISTS dbo.ap_SepetSec(integer, integer);
CREATE FUNCTION dbo.ap_SepetSec(INCKEYNO integer, SP_ONAY integer)
RETURNS SETOF dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    s dbo.tb_sepet := dbo.fn_SepetSatiriYaz(ap_SepetSec.INCKEYNO);
BEGIN
    RETURN QUERY
    UPDATE dbo.tb_sepet t
       SET SP_ONAY = CASE WHEN coalesce(ap_SepetSec.SP_ONAY, 0) <> 0 THEN 1 ELSE 0 END
     WHERE t.INCKEYNO = s.INCKEYNO
    RETURNING t.*;
END
$$;

-- Ticks (ONAY 1) or unticks (0) every row of customer CARIKOD's basket in the scope, as
-- ap_Sepet reads it; SECILEN rows.
DROP FUNCTION IF EXISTS dbo.ap_SepetTumunuSec(text, text, text, integer, boolean, integer);
CREATE FUNCTION dbo.ap_SepetTumunuSec(CARIKOD text, PLASIYERMI text, PLASIYERKODU text,
                                      TERMINALNO integer, TUMU boolean, ONAY integer)
RETURNS TABLE (SECILEN integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_SepetTumunuSec.CARIKOD);
    adet integer;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    UPDATE dbo.tb_sepet t
       SET SP_ONAY = CASE WHEN coalesce(ap_SepetTumunuSec.ONAY, 0) <> 0 THEN 1 ELSE 0 END
     WHERE t.CARI_KODU = cari AND dbo.fn_SepetKapsaminda(t, o, ap_SepetTumunuSec.TUMU);
    GET DIAGNOSTICS adet = ROW_COUNT;
    RETURN QUERY SELECT adet;
END
$$;

-- Sets the line note of the row INCKEYNO; a note longer than the client's box is refused.
DROP FUNCTION IF EXISTS dbo.ap_SepetNot(integer, text);
CREATE FUNCTION dbo.ap_SepetNot(INCKEYNO integer, SP_NOT text)
RETURNS SETOF dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    s dbo.tb_sepet := dbo.fn_SepetSatiriYaz(ap_SepetNot.INCKEYNO);
BEGIN
    PERFORM dbo.fn_SepetDegerleri(NULL, NULL, ap_SepetNot.SP_NOT, NULL);
    RETURN QUERY
    UPDATE dbo.tb_sepet t
       SET SP_NOT = coalesce(ap_SepetNot.SP_NOT, '')
     WHERE t.INCKEYNO = s.INCKEYNO
    RETURNING t.*;
END
$$;

-- ------------------------------------------------------------------ the basket and its totals

-- The rows of customer `cari`'s basket in the scope, priced as the search prices them for that
-- customer. A row's unit price is its special price when it has one, else the net cost less
-- the pocket discount; the product's VAT comes on top.
CREATE OR REPLACE FUNCTION dbo.fn_SepetFiyatlari(o dbo.tb_oturum, cari text, tumu boolean)
RETURNS TABLE (s dbo.tb_sepet, r dbo.t_ListeSatiri, birim double precision,
               kdv double precision, bakiye double precision)
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    satirlar dbo.tb_sepet[];
BEGIN
    SELECT array_agg(t ORDER BY t.INCKEYNO) INTO satirlar
      FROM dbo.tb_sepet t
     WHERE t.CARI_KODU = cari AND dbo.fn_SepetKapsaminda(t, o, tumu);
    IF satirlar IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT x, l,
           CASE WHEN x.OZELFIYAT > 0 THEN x.OZELFIYAT
                ELSE dbo.af_Kurus(coalesce(l.netmaliyet, 0) * (1 - x.CEP_ISK / 100)) END,
           coalesce(u.KDV, 1),
           coalesce(u.B1, 0)
      FROM unnest(satirlar) AS x
      LEFT JOIN dbo.fn_ListeSatirlari(dbo.fn_Arayan(cari, false),
                                      (SELECT array_agg(DISTINCT y.STOK_KODU)
                                         FROM unnest(satirlar) y)) l
             ON l.stok_kodu = x.STOK_KODU
      LEFT JOIN dbo.TB_URUNOZET u ON u.STOK_KODU = x.STOK_KODU
     ORDER BY x.INCKEYNO;
END
$$;

-- The basket of customer CARIKOD ('': the session's own), the whole of it (TUMU) or the rows
-- the session's user wrote on this terminal; PLASIYERMI, PLASIYERKODU and TERMINALNO are the
-- session's and not read. Every row carries the totals of the ticked rows: gross at list
-- price, the customer's line discounts, all discounts (with the pocket discounts and special
-- prices), and the VAT. An empty basket has no rows.
DROP FUNCTION IF EXISTS dbo.ap_Sepet(text, text, text, integer, boolean);
CREATE FUNCTION dbo.ap_Sepet(CARIKOD text, PLASIYERMI text, PLASIYERKODU text,
                             TERMINALNO integer, TUMU boolean)
RETURNS TABLE (
    INCKEYNO       integer,
    sp_onay        integer,
    stok_kodu      text,
    STOK_ADI       text,
    IMG            integer,
    sp_not         text,
    sepet_kayit    text,
    uretici_kodu   text,
    kayit_zamani   timestamptz,
    marka          text,
    muadil         text,
    muadil_kod     text,
    miktar         double precision,
    stok_durum     text,
    stok_durum1    text,
    stok_durum2    text,
    stok_durum3    text,
    TSTOKDURUM     integer,
    STOK_BAKIYE    double precision,
    STOK_BAKIYE1   double precision,
    STOK_BAKIYE2   double precision,
    STOK_BAKIYE3   double precision,
    olcu_br1       text,
    br1_payda      integer,
    br2_payda      integer,
    Liste_fiat     double precision,
    ORAN1          double precision,
    ORAN2          double precision,
    ORAN3          double precision,
    ORAN4          double precision,
    ORAN5          double precision,
    ORAN6          double precision,
    ORAN7          double precision,
    cep_isk        double precision,
    OZELFIYAT      double precision,
    NETMALIYET     double precision,
    KDVNETMALIYET  double precision,
    NETTOPLAM      double precision,
    KDVLINETTOPLAM double precision,
    raf_kodu       text,
    KAMPANYA       integer,
    KMP_ACIKLAMA   integer,
    RENK1          integer,
    STOKICON       text,
    STOKNOT        integer,
    tamamlayici    integer,
    arac_marka     text,
    plasiyer_kodu  text,
    terminal_no    integer,
    BRUTTUTAR      double precision,
    SATIRISK       double precision,
    TOPLAMISK      double precision,
    KDV            double precision
)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_Sepet.CARIKOD);
BEGIN
    RETURN QUERY
    WITH f AS (
        SELECT (p.s).*, (p.r).stok_adi AS ad, (p.r).IMG AS img, (p.r).uretici_kodu AS uretici,
               (p.r).Marka AS mrk, (p.r).muadil AS mdl, (p.r).muadil_kod AS mdlkod,
               (p.r).stok_durum AS d0, (p.r).stok_durum1 AS d1, (p.r).stok_durum2 AS d2,
               (p.r).TSTOKDURUM AS fabrika, (p.r).stok_bakiye AS b0,
               (p.r).stok_bakiye1 AS b1, (p.r).stok_bakiye2 AS b2, (p.r).stok_bakiye3 AS b3,
               (p.r).olcu_br1 AS birimadi, (p.r).br1_payda AS p1, (p.r).br2_payda AS p2,
               coalesce((p.r).LISTE_FIAT, 0) AS liste,
               (p.r).oran1 AS o1, (p.r).oran2 AS o2, (p.r).oran3 AS o3, (p.r).oran4 AS o4,
               (p.r).ORAN5 AS o5, (p.r).ORAN6 AS o6, (p.r).ORAN7 AS o7,
               coalesce((p.r).netmaliyet, 0) AS net,
               (p.r).raf_kodu AS raf, (p.r).KAMPANYA AS kmp, (p.r).KMP_ACIKLAMA AS kmpacik,
               (p.r).RENK1 AS renk, (p.r).STOKICON AS icon, (p.r).STOKNOT AS stoknot,
               (p.r).tamamlayici AS tmm, (p.r).arac_marka AS arac,
               p.birim, p.kdv AS kdvorani,
               dbo.af_Kurus(p.birim * (p.s).MIKTAR) AS nettoplam
          FROM dbo.fn_SepetFiyatlari(o, cari, ap_Sepet.TUMU) p
    ),
    g AS (
        SELECT f.*,
               dbo.af_Kurus(f.nettoplam * f.kdvorani) AS kdvlitoplam,
               dbo.af_Kurus(f.liste * f.MIKTAR) AS brut
          FROM f
    ),
    toplam AS (
        SELECT coalesce(sum(g.brut), 0) AS brut,
               coalesce(sum(g.brut - dbo.af_Kurus(g.net * g.MIKTAR)), 0) AS satirisk,
               coalesce(sum(g.brut - g.nettoplam), 0) AS toplamisk,
               coalesce(sum(g.kdvlitoplam - g.nettoplam), 0) AS kdv
          FROM g
         WHERE g.SP_ONAY = 1
    )
    SELECT g.INCKEYNO, g.SP_ONAY, g.STOK_KODU, g.ad, g.img, g.SP_NOT, g.KAYIT_ID, g.uretici,
           g.KAYIT_ZAMANI, g.mrk, g.mdl, g.mdlkod, g.MIKTAR, g.d0, g.d1, g.d2,
           dbo.fn_StokDurumu(g.STOK_KODU, 4), g.fabrika, g.b0, g.b1, g.b2, g.b3, g.birimadi,
           g.p1, g.p2, g.liste, g.o1, g.o2, g.o3, g.o4, g.o5, g.o6, g.o7, g.CEP_ISK,
           g.OZELFIYAT, g.birim, dbo.af_Kurus(g.birim * g.kdvorani), g.nettoplam,
           g.kdvlitoplam, g.raf, g.kmp, g.kmpacik, g.renk, g.icon, g.stoknot, g.tmm, g.arac,
           g.PLASIYER_KODU, g.TERMINAL_NO,
           t.brut, t.satirisk, t.toplamisk, t.kdv
      FROM g CROSS JOIN toplam t
     ORDER BY g.INCKEYNO;
END
$$;

-- What of the ticked rows in the scope the first warehouse can supply now, at the basket's
-- prices: TOPLAMTUTAR without VAT and KDVTUTAR the VAT on it.
DROP FUNCTION IF EXISTS dbo.ap_SepetKarsilanabilirTutar(text, text, text, integer, boolean);
CREATE FUNCTION dbo.ap_SepetKarsilanabilirTutar(CARIKOD text, PLASIYERMI text,
                                                PLASIYERKODU text, TERMINALNO integer,
                                                TUMU boolean)
RETURNS TABLE (TOPLAMTUTAR double precision, KDVTUTAR double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_SepetKarsilanabilirTutar.CARIKOD);
BEGIN
    RETURN QUERY
    SELECT coalesce(sum(k.tutar), 0), coalesce(sum(dbo.af_Kurus(k.tutar * k.kdv) - k.tutar), 0)
      FROM (SELECT dbo.af_Kurus(p.birim * least((p.s).MIKTAR, greatest(p.bakiye, 0))) AS tutar,
                   p.kdv
              FROM dbo.fn_SepetFiyatlari(o, cari, ap_SepetKarsilanabilirTutar.TUMU) p
             WHERE (p.s).SP_ONAY = 1) k;
END
$$;

-- ------------------------------------------------------------------ deleting and moving

-- Deletes the basket of customer CARIKOD in the scope (as ap_Sepet reads it); SILINEN rows.
DROP FUNCTION IF EXISTS dbo.ap_SepetDelete(text, text, text, integer, boolean);
CREATE FUNCTION dbo.ap_SepetDelete(CARIKOD text, PLASIYERMI text, PLASIYERKODU text,
                                   TERMINALNO integer, TUMU boolean)
RETURNS TABLE (SILINEN integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_SepetDelete.CARIKOD);
    adet integer;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    DELETE FROM dbo.tb_sepet t
     WHERE t.CARI_KODU = cari AND dbo.fn_SepetKapsaminda(t, o, ap_SepetDelete.TUMU);
    GET DIAGNOSTICS adet = ROW_COUNT;
    RETURN QUERY SELECT adet;
END
$$;

-- Deletes the row KEY; a row already gone is refused like one of another customer.
DROP FUNCTION IF EXISTS dbo.ap_SepetDeleteID(integer);
CREATE FUNCTION dbo.ap_SepetDeleteID(KEY integer)
RETURNS TABLE (SILINEN integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    s dbo.tb_sepet := dbo.fn_SepetSatiriYaz(ap_SepetDeleteID.KEY);
BEGIN
    DELETE FROM dbo.tb_sepet t WHERE t.INCKEYNO = s.INCKEYNO;
    RETURN QUERY SELECT 1;
END
$$;

-- Moves the ticked rows of the scope from customer EskiCariKod's basket to YeniCariKod's, in
-- one transaction: a product already in the target basket gets the quantity added. Both
-- customers must be the session's to do order work for; PLASIYERKODU is the session's and not
-- read, TumSepet the scope. AKTARILAN rows.
DROP FUNCTION IF EXISTS dbo.ap_SepetCariDegisim(text, text, text, boolean);
CREATE FUNCTION dbo.ap_SepetCariDegisim(EskiCariKod text, YeniCariKod text, PLASIYERKODU text,
                                        TumSepet boolean)
RETURNS TABLE (AKTARILAN integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o     dbo.tb_oturum := dbo.fn_Oturum();
    eski  text := dbo.fn_CariKontrol(ap_SepetCariDegisim.EskiCariKod);
    yeni  text;
    adet  integer;
BEGIN
    IF coalesce(ap_SepetCariDegisim.YeniCariKod, '') = '' OR ap_SepetCariDegisim.YeniCariKod = eski
    THEN
        RAISE EXCEPTION 'Yeni cari Kod girmelisiniz.' USING ERRCODE = '22023';
    END IF;
    yeni := dbo.fn_CariKontrol(ap_SepetCariDegisim.YeniCariKod);
    PERFORM dbo.fn_SiparisIzni(eski);
    PERFORM dbo.fn_SiparisIzni(yeni);
    -- Both baskets locked in one order, so two moves in opposite directions wait, not deadlock.
    PERFORM 1 FROM dbo.tb_sepet t
     WHERE t.CARI_KODU IN (eski, yeni)
     ORDER BY t.INCKEYNO
       FOR UPDATE;
    WITH giden AS (
        DELETE FROM dbo.tb_sepet t
         WHERE t.CARI_KODU = eski AND t.SP_ONAY = 1
           AND dbo.fn_SepetKapsaminda(t, o, ap_SepetCariDegisim.TumSepet)
        RETURNING t.*
    )
    INSERT INTO dbo.tb_sepet AS h (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                                   TERMINAL_NO, CEP_ISK, KAYIT_ID, SP_NOT, OZELFIYAT, SP_ONAY,
                                   KAYIT_ZAMANI)
    SELECT yeni, g.STOK_KODU, g.MIKTAR, g.PLASIYERMI, g.PLASIYER_KODU, g.TERMINAL_NO, g.CEP_ISK,
           g.KAYIT_ID, g.SP_NOT, g.OZELFIYAT, g.SP_ONAY, g.KAYIT_ZAMANI
      FROM giden g
    ON CONFLICT (CARI_KODU, STOK_KODU) DO UPDATE
       SET MIKTAR = h.MIKTAR + EXCLUDED.MIKTAR;
    GET DIAGNOSTICS adet = ROW_COUNT;
    RETURN QUERY SELECT adet;
END
$$;

-- Who has product STOKKODU in the basket, among the customers the session may work for.
DROP FUNCTION IF EXISTS dbo.ap_StokSepetListesi(text);
CREATE FUNCTION dbo.ap_StokSepetListesi(STOKKODU text)
RETURNS TABLE (KAYIT_ZAMANI timestamptz, STOK_KODU text, STOK_ADI text, CARI_KODU text,
               CARI_ISIM text, MIKTAR double precision, TERMINAL_NO integer, KAYIT_ID text,
               PLASIYERMI text, SP_NOT text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o   dbo.tb_oturum := dbo.fn_Oturum();
    kod text := coalesce(dbo.fn_StokKoduCoz(ap_StokSepetListesi.STOKKODU),
                         ap_StokSepetListesi.STOKKODU);
BEGIN
    RETURN QUERY
    SELECT s.KAYIT_ZAMANI, s.STOK_KODU, coalesce(k.STOK_ADI, ''), s.CARI_KODU,
           coalesce(c.CARI_ISIM, ''), s.MIKTAR, s.TERMINAL_NO, s.KAYIT_ID, s.PLASIYERMI::text,
           s.SP_NOT
      FROM dbo.tb_sepet s
      LEFT JOIN dbo.TBLSTSABIT k ON k.STOK_KODU = s.STOK_KODU
      LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = s.CARI_KODU
     WHERE s.STOK_KODU = kod
       AND dbo.fn_CariYetkili(s.CARI_KODU, o)
     ORDER BY s.KAYIT_ZAMANI DESC, s.INCKEYNO;
END
$$;
