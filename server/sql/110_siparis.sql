-- Orders: stored from the basket exactly once, listed with their lines and balances, and the
-- two ways back from an order into the basket.
--
-- A workstation may repeat a write (a double click, a retry after a lost answer, a reconnect):
-- each write takes a request id the client makes once per press, and tb_istek keeps the first
-- answer of every id. The id is written in the same transaction as the work, so an id either
-- has its whole work and answer or nothing at all.
--
-- How a basket row becomes an order line (tb_siparisdetay):
--   BRUTFIYAT      the list price (LISTE_FIAT); a row without one keeps its unit price here.
--   ISK1 .. ISK5   the customer's discounts 1 to 5 (ORAN1 .. ORAN5).
--   ISK6           what takes the price after ISK1 .. ISK5 down to the basket's unit price: the
--                  discounts 6 and 7, a campaign, the pocket discount (CEP_ISK) together.
--   special price  (OZELFIYAT > 0) ISK1 .. ISK5 are 0 and ISK6 takes the list price down to it;
--                  a special price above the list price becomes the gross price, undiscounted.
--   ORAN6, ORAN7, CEP_ISK, OZELFIYAT are kept on the line as the basket had them.
--   NETFIYAT, NETTOPLAM and KDV_ORANI are the basket's, so the order totals what the basket
--   showed. The basket has no general discount: GENEL_ISK1O .. 3O (header) start at 0.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ tables

ALTER TABLE dbo.tb_siparis
    ADD COLUMN IF NOT EXISTS PLASIYERMI     varchar(1) NOT NULL DEFAULT 'H',
    -- The customer the order is booked to.
    ADD COLUMN IF NOT EXISTS KAYIT_CARIKODU text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS TERMINAL_NO    integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GONDEREN_ID    text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SIPARIS_NOT    text NOT NULL DEFAULT '',
    -- Balance follow: 'BVAR', 'BYOK' or ''.
    ADD COLUMN IF NOT EXISTS SEVKTIPI       text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SEVKFIRMA      text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ISNAKLIYE      boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS NAKLIYE_TUTAR  numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SUBE_KODU      varchar(1) NOT NULL DEFAULT '0',
    ADD COLUMN IF NOT EXISTS DEPO_KODU      integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS KOSUL_KODU     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS CARICARPAN     numeric(18, 4) NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS MUHASEBE_ONAY  char(1) NOT NULL DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS BRUT_TOPLAM    numeric(18, 2) NOT NULL DEFAULT 0,
    -- Every discount: the lines' and the general ones.
    ADD COLUMN IF NOT EXISTS ISKONTO        numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KDV            numeric(18, 2) NOT NULL DEFAULT 0,
    -- Payment term in days.
    ADD COLUMN IF NOT EXISTS VADE           integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK1O    numeric(7, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK2O    numeric(7, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK3O    numeric(7, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK1T    numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK2T    numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GENEL_ISK3T    numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ONAYLAYAN      text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS AKTARAN        text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ONAY_TARIH     timestamptz,
    ADD COLUMN IF NOT EXISTS SIPARIS_YANIT  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ENTEGRE        char(1) NOT NULL DEFAULT 'H',
    -- The ERP's document number once transferred.
    ADD COLUMN IF NOT EXISTS ENTEGRE_NO     text NOT NULL DEFAULT '';

CREATE INDEX IF NOT EXISTS ix_tb_siparis_cari ON dbo.tb_siparis (CARI_KODU, ONAYLANMIS);

CREATE TABLE IF NOT EXISTS dbo.tb_siparisdetay (
    INCKEYNO      serial PRIMARY KEY,
    SIPARIS_NO    integer NOT NULL REFERENCES dbo.tb_siparis (SIPARIS_NO) ON DELETE CASCADE,
    SIRA          integer NOT NULL,
    CARI_KODU     text NOT NULL,
    STOK_KODU     text NOT NULL,
    MIKTAR        double precision NOT NULL,
    BRUTFIYAT     double precision NOT NULL DEFAULT 0,
    ISK1          double precision NOT NULL DEFAULT 0,
    ISK2          double precision NOT NULL DEFAULT 0,
    ISK3          double precision NOT NULL DEFAULT 0,
    ISK4          double precision NOT NULL DEFAULT 0,
    ISK5          double precision NOT NULL DEFAULT 0,
    ISK6          double precision NOT NULL DEFAULT 0,
    ORAN6         double precision NOT NULL DEFAULT 0,
    ORAN7         double precision NOT NULL DEFAULT 0,
    CEP_ISK       double precision NOT NULL DEFAULT 0,
    OZELFIYAT     double precision NOT NULL DEFAULT 0,
    NETFIYAT      double precision NOT NULL DEFAULT 0,
    NETTOPLAM     double precision NOT NULL DEFAULT 0,
    -- Per cent, 20 for 20 %.
    KDV_ORANI     double precision NOT NULL DEFAULT 0,
    KDVLI_TOPLAM  double precision NOT NULL DEFAULT 0,
    SP_NOT        text NOT NULL DEFAULT '',
    DEPO_KODU     integer NOT NULL DEFAULT 1,
    PLASIYERMI    varchar(1) NOT NULL DEFAULT 'H',
    PLASIYER_KODU text NOT NULL DEFAULT '',
    TERMINAL_NO   integer NOT NULL DEFAULT 0,
    KAYIT_ID      text NOT NULL DEFAULT '',
    GONDEREN_ID   text NOT NULL DEFAULT '',
    UNIQUE (SIPARIS_NO, SIRA)
);

CREATE INDEX IF NOT EXISTS ix_tb_siparisdetay_stok ON dbo.tb_siparisdetay (STOK_KODU);

-- The ERP's order header and lines, widened with what a transferred order brings along.
ALTER TABLE dbo.TBLSIPAMAS
    -- The company-database order number.
    ADD COLUMN IF NOT EXISTS ACIKLAMA     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS PLA_KODU     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SUBE_KODU    integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS BRUTTUTAR    numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SAT_ISKT     numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KDV          numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KAYITYAPANKUL text NOT NULL DEFAULT '';

ALTER TABLE dbo.TBLSIPATRA
    ADD COLUMN IF NOT EXISTS STHAR_BF      double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_NF      double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_KDV     double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK  double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK2 double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK3 double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK4 double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK5 double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS STHAR_SATISK6 double precision NOT NULL DEFAULT 0;

CREATE INDEX IF NOT EXISTS ix_tblsipatra_cari ON dbo.TBLSIPATRA (STHAR_ACIKLAMA, STHAR_TARIH)
    WHERE STHAR_GCKOD = 'C';

-- Cancelled order balances; a balance line is cancelled at most once.
CREATE TABLE IF NOT EXISTS dbo.tb_siparisbakiyeislem (
    ID           serial PRIMARY KEY,
    CARI_KOD     text NOT NULL,
    ISLEM_TARIH  date NOT NULL DEFAULT current_date,
    STOK_KODU    text NOT NULL,
    SIPARIS_NO   text NOT NULL,
    KALAN_MIKTAR double precision NOT NULL DEFAULT 0,
    ISLEM        text NOT NULL DEFAULT 'IPTAL',
    DURUM        char(1) NOT NULL DEFAULT 'A',
    ACIKLAMA     text NOT NULL DEFAULT '',
    KAYITID      text NOT NULL DEFAULT '',
    TERMINALNO   integer NOT NULL DEFAULT 0,
    KAYIT_ZAMANI timestamptz NOT NULL DEFAULT now()
);

CREATE UNIQUE INDEX IF NOT EXISTS ux_tb_siparisbakiyeislem_iptal
    ON dbo.tb_siparisbakiyeislem (CARI_KOD, SIPARIS_NO, STOK_KODU)
    WHERE ISLEM = 'IPTAL' AND DURUM = 'A';

-- Shipment types a customer may choose ('' = every customer); PLASIYER_OZEL ones only staff.
CREATE TABLE IF NOT EXISTS dbo.tb_sevktipi (
    ID            serial PRIMARY KEY,
    CARI_KOD      text NOT NULL DEFAULT '',
    SEVK_TIPI     text NOT NULL,
    SEVK_ACIKLAMA text NOT NULL DEFAULT '',
    PLASIYER_OZEL boolean NOT NULL DEFAULT false,
    SIRA          integer NOT NULL DEFAULT 0,
    UNIQUE (CARI_KOD, SEVK_TIPI)
);

-- A customer whose orders are paid by card before they are stored.
ALTER TABLE dbo.tb_carisabit ADD COLUMN IF NOT EXISTS ONCE_ODEME boolean NOT NULL DEFAULT false;

-- Card payment requests: the basket's scope and amount, completed by the payment site.
CREATE TABLE IF NOT EXISTS dbo.tb_odemeistek (
    ODEMENO        serial PRIMARY KEY,
    CARI_KOD       text NOT NULL,
    KULLANICI_KODU text NOT NULL,
    TUR            integer NOT NULL,
    TERMINAL_NO    integer NOT NULL,
    TUMU           boolean NOT NULL,
    SIPARIS_NOT    text NOT NULL DEFAULT '',
    SEVKTIPI       text NOT NULL DEFAULT '',
    SEVKFIRMA      text NOT NULL DEFAULT '',
    ISNAKLIYE      boolean NOT NULL DEFAULT false,
    SUBE_KODU      varchar(1) NOT NULL,
    DEPO_KODU      integer NOT NULL,
    GONDEREN_ID    text NOT NULL DEFAULT '',
    -- The basket's total when the request was made; the client's figure beside it.
    TUTAR          numeric(18, 2) NOT NULL,
    ISTENEN_TUTAR  numeric(18, 2) NOT NULL DEFAULT 0,
    -- 'B' waiting for the payment, 'O' paid, 'I' given up.
    DURUM          char(1) NOT NULL DEFAULT 'B',
    KAYIT_ZAMANI   timestamptz NOT NULL DEFAULT now()
);

-- The first answer of every request id.
CREATE TABLE IF NOT EXISTS dbo.tb_istek (
    TALEP_ID       text PRIMARY KEY,
    ISLEM          text NOT NULL,
    KULLANICI_KODU text NOT NULL,
    TUR            integer NOT NULL,
    CARI_KOD       text NOT NULL,
    SONUC_NO       integer,
    MESAJ          text NOT NULL DEFAULT '',
    KAYIT_ZAMANI   timestamptz NOT NULL DEFAULT now()
);

-- ------------------------------------------------------------------ shared pieces

-- Claims request id `talep` for operation `islem` of session `o` on customer `cari`: NULL when
-- the id is new (its work is to be done now), else the row holding the first answer. A second
-- caller of an id still being worked on waits for it; an id of another user or operation is
-- refused.
CREATE OR REPLACE FUNCTION dbo.fn_IstekTekrari(talep text, islem text, o dbo.tb_oturum,
                                               cari text)
RETURNS dbo.tb_istek
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    i dbo.tb_istek;
BEGIN
    IF coalesce(talep, '') !~ '^[0-9A-Za-z{}-]{8,64}$' THEN
        RAISE EXCEPTION 'İstek numarası geçersiz.' USING ERRCODE = '22023';
    END IF;
    INSERT INTO dbo.tb_istek (TALEP_ID, ISLEM, KULLANICI_KODU, TUR, CARI_KOD)
    VALUES (talep, islem, o.KULLANICI_KODU, o.TUR, cari)
    ON CONFLICT (TALEP_ID) DO NOTHING;
    IF FOUND THEN
        RETURN NULL;
    END IF;
    SELECT * INTO i FROM dbo.tb_istek t WHERE t.TALEP_ID = talep;
    IF i.ISLEM <> islem OR i.KULLANICI_KODU <> o.KULLANICI_KODU OR i.TUR <> o.TUR
       OR i.CARI_KOD <> cari THEN
        RAISE EXCEPTION 'Bu istek numarası başka bir işlem için kullanılmış.'
            USING ERRCODE = '23505';
    END IF;
    RETURN i;
END
$$;

-- Who sends for session `o`: a representative's code, a dealer's customer code.
CREATE OR REPLACE FUNCTION dbo.fn_GonderenId(o dbo.tb_oturum, cari text)
RETURNS text
LANGUAGE sql
STABLE
AS $$
    SELECT CASE WHEN $1.TUR = 0 THEN $2
                ELSE coalesce(nullif($1.PLASIYER_KODU, ''), $1.KULLANICI_KODU) END
$$;

-- The given basket rows of customer `cari`, priced as the basket prices them (fn_SepetFiyatlari
-- over a fixed set of rows instead of a scope).
-- Plain columns, not the list row type: 090_liste.sql remakes that type on every load.
DROP FUNCTION IF EXISTS dbo.fn_SepetSatirFiyatlari(text, dbo.tb_sepet[]);
CREATE FUNCTION dbo.fn_SepetSatirFiyatlari(cari text, satirlar dbo.tb_sepet[])
RETURNS TABLE (s dbo.tb_sepet, liste double precision, oran1 double precision,
               oran2 double precision, oran3 double precision, oran4 double precision,
               oran5 double precision, oran6 double precision, oran7 double precision,
               birim double precision, kdv double precision)
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF satirlar IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT x, coalesce(l.LISTE_FIAT, 0), coalesce(l.oran1, 0), coalesce(l.oran2, 0),
           coalesce(l.oran3, 0), coalesce(l.oran4, 0), coalesce(l.ORAN5, 0),
           coalesce(l.ORAN6, 0), coalesce(l.ORAN7, 0),
           CASE WHEN x.OZELFIYAT > 0 THEN x.OZELFIYAT
                ELSE dbo.af_Kurus(coalesce(l.netmaliyet, 0) * (1 - x.CEP_ISK / 100)) END,
           coalesce(u.KDV, 1)
      FROM unnest(satirlar) AS x
      LEFT JOIN dbo.fn_ListeSatirlari(dbo.fn_Arayan(cari, false),
                                      (SELECT array_agg(DISTINCT y.STOK_KODU)
                                         FROM unnest(satirlar) y)) l
             ON l.stok_kodu = x.STOK_KODU
      LEFT JOIN dbo.TB_URUNOZET u ON u.STOK_KODU = x.STOK_KODU
     ORDER BY x.INCKEYNO;
END
$$;

-- Whether an ERP order line is a customer's line still open (what ap_BekleyenSiparisMiktar
-- counts).
CREATE OR REPLACE FUNCTION dbo.fn_SiparisSatiriAcik(t dbo.TBLSIPATRA)
RETURNS boolean
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT $1.STHAR_HTUR = 'H'
       AND $1.STHAR_GCKOD = 'C'
       AND ((((($1.STHAR_GCMIK > $1.FIRMA_DOVTUT) OR ($1.STHAR_MALFISK <> $1.FIRMA_DOVMAL))
              AND $1.L_YEDEK9 <> -1)
            OR ((($1.STHAR_GCMIK2 <> $1.FIRMA_DOVTUT) OR ($1.KKMALF <> $1.FIRMA_DOVMAL))
                AND $1.L_YEDEK9 = -1)))
       AND coalesce($1.C_YEDEK6, '') <> 'P'
$$;

-- Refuses a branch and warehouse no order can ship from.
CREATE OR REPLACE FUNCTION dbo.fn_SevkiyatYeri(sube text, depo integer)
RETURNS void
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.TB_SUBELER b WHERE b.SUBE_KODU = sube AND b.DEPO_KODU = depo)
       AND NOT EXISTS (SELECT 1 FROM dbo.tb_ayarlar a
                        WHERE a.SUBE_KODU = sube AND a.DEPO_KODU = depo) THEN
        RAISE EXCEPTION 'Sevkiyat yeri bulunamadı: % / %', coalesce(sube, ''), coalesce(depo, 0)
            USING ERRCODE = '22023';
    END IF;
END
$$;

-- Refuses the order texts no order may hold.
CREATE OR REPLACE FUNCTION dbo.fn_SiparisDegerleri(siparisnot text, sevktipi text,
                                                   sevkfirma text)
RETURNS void
LANGUAGE plpgsql
IMMUTABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF char_length(coalesce(siparisnot, '')) > 280 THEN
        RAISE EXCEPTION 'Sipariş notu en fazla 280 karakter olabilir.' USING ERRCODE = '22001';
    END IF;
    IF coalesce(sevktipi, '') NOT IN ('', 'BVAR', 'BYOK') THEN
        RAISE EXCEPTION 'Bakiye takibi BVAR ya da BYOK olmalıdır.' USING ERRCODE = '22023';
    END IF;
    IF char_length(coalesce(sevkfirma, '')) > 100 THEN
        RAISE EXCEPTION 'Sevk şekli en fazla 100 karakter olabilir.' USING ERRCODE = '22001';
    END IF;
END
$$;

-- ------------------------------------------------------------------ storing an order

-- Stores the ticked basket rows of customer CARIKOD in the scope (TUMU: the whole basket, else
-- the session's user's rows on this terminal) as an order waiting for the desk ('H'), with its
-- lines and totals, and takes exactly those rows out of the basket; answers the order number
-- and the message the client shows after its own. One transaction: a row ticked, changed or
-- added by a colleague meanwhile is wholly in the order or wholly left in the basket.
-- TALEPID is made by the client once per press: a repeat answers the first call's order and
-- message and stores nothing. PLASIYERMI, PLASIYERKODU, TERMINALNO and GONDERENID are the
-- session's and not read, nor is NAKLIYE: the cargo limit is the server's.
-- The totals of an order as its lines hold them: each line's net and VAT-inclusive amount are
-- rounded to kuruş when stored, so the order, the approval desk and the ERP document all add
-- the same rounded amounts and never come out kuruş apart.
CREATE OR REPLACE FUNCTION dbo.fn_SiparisTutarlari(sipno integer)
RETURNS TABLE (brut numeric, net numeric, kdv numeric)
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT coalesce(sum(dbo.af_Kurus(d.BRUTFIYAT * d.MIKTAR)), 0)::numeric(18, 2),
           coalesce(sum(d.NETTOPLAM), 0)::numeric(18, 2),
           coalesce(sum(d.KDVLI_TOPLAM - d.NETTOPLAM), 0)::numeric(18, 2)
      FROM dbo.tb_siparisdetay d
     WHERE d.SIPARIS_NO = sipno
$$;

DROP FUNCTION IF EXISTS dbo.ap_SiparisKaydetDepo(text, text, text, integer, boolean, text, text,
                                                 text, boolean, text, integer, text, text);
CREATE FUNCTION dbo.ap_SiparisKaydetDepo(CARIKOD text, PLASIYERMI text, PLASIYERKODU text,
                                         TERMINALNO integer, TUMU boolean, SIPARISNOT text,
                                         SEVKTIPI text, SEVKFIRMA text, NAKLIYE boolean,
                                         SUBEKODU text, DEPOKODU integer, GONDERENID text,
                                         TALEPID text)
RETURNS TABLE (SIPARIS_NO integer, MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o        dbo.tb_oturum := dbo.fn_Oturum();
    cari     text := dbo.fn_CariKontrol(ap_SiparisKaydetDepo.CARIKOD, o);
    onceki   dbo.tb_istek;
    satirlar dbo.tb_sepet[];
    c        dbo.tb_carisabit;
    a        record;
    gonderen text;
    sipno    integer;
    toplam   record;
    nakliye  boolean;
    cevap    text;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    PERFORM dbo.fn_SiparisDegerleri(ap_SiparisKaydetDepo.SIPARISNOT, ap_SiparisKaydetDepo.SEVKTIPI,
                                    ap_SiparisKaydetDepo.SEVKFIRMA);
    IF coalesce(btrim(ap_SiparisKaydetDepo.SEVKFIRMA), '') = '' THEN
        RAISE EXCEPTION 'Lüften Sevk Şeklini seçiniz...' USING ERRCODE = '22023';
    END IF;
    PERFORM dbo.fn_SevkiyatYeri(ap_SiparisKaydetDepo.SUBEKODU, ap_SiparisKaydetDepo.DEPOKODU);
    onceki := dbo.fn_IstekTekrari(ap_SiparisKaydetDepo.TALEPID, 'SIPARIS', o, cari);
    IF onceki.TALEP_ID IS NOT NULL THEN
        RETURN QUERY SELECT onceki.SONUC_NO, onceki.MESAJ;
        RETURN;
    END IF;

    -- One statement decides which rows go: those it takes out of the basket.
    WITH giden AS (
        DELETE FROM dbo.tb_sepet t
         WHERE t.CARI_KODU = cari AND t.SP_ONAY = 1
           AND dbo.fn_SepetKapsaminda(t, o, ap_SiparisKaydetDepo.TUMU)
        RETURNING t.*
    )
    SELECT array_agg(ROW(g.*)::dbo.tb_sepet ORDER BY g.INCKEYNO) INTO satirlar FROM giden g;
    IF satirlar IS NULL THEN
        RAISE EXCEPTION 'Sipariş geçmek için en az bir tane stok işaretlemelisiniz...'
            USING ERRCODE = '22023';
    END IF;

    SELECT * INTO c FROM dbo.tb_carisabit k WHERE k.CARI_KOD = cari;
    gonderen := dbo.fn_GonderenId(o, cari);
    INSERT INTO dbo.tb_siparis AS h (CARI_KODU, KAYIT_CARIKODU, PLASIYERMI, PLASIYER_KODU,
                                     TERMINAL_NO, GONDEREN_ID, SIPARIS_NOT, SEVKTIPI, SEVKFIRMA,
                                     SUBE_KODU, DEPO_KODU, KOSUL_KODU)
    VALUES (cari, cari, CASE WHEN o.TUR = 0 THEN 'H' ELSE 'E' END,
            CASE WHEN o.TUR = 0 THEN c.PLASIYER_KODU ELSE o.PLASIYER_KODU END,
            o.TERMINAL_NO, gonderen, coalesce(ap_SiparisKaydetDepo.SIPARISNOT, ''),
            coalesce(ap_SiparisKaydetDepo.SEVKTIPI, ''), btrim(ap_SiparisKaydetDepo.SEVKFIRMA),
            ap_SiparisKaydetDepo.SUBEKODU, ap_SiparisKaydetDepo.DEPOKODU, c.KOSUL_KODU)
    RETURNING h.SIPARIS_NO INTO sipno;

    INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, CARI_KODU, STOK_KODU, MIKTAR, BRUTFIYAT,
                                     ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, ORAN6, ORAN7, CEP_ISK,
                                     OZELFIYAT, NETFIYAT, NETTOPLAM, KDV_ORANI, KDVLI_TOPLAM,
                                     SP_NOT, DEPO_KODU, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO,
                                     KAYIT_ID, GONDEREN_ID)
    SELECT sipno, row_number() OVER (ORDER BY (f.s).INCKEYNO), cari, (f.s).STOK_KODU,
           (f.s).MIKTAR, d.brut,
           d.i1, d.i2, d.i3, d.i4, d.i5,
           CASE WHEN d.brut * d.kalan > 0
                THEN greatest(100 * (1 - f.birim / (d.brut * d.kalan)), 0) ELSE 0 END,
           f.oran6, f.oran7, (f.s).CEP_ISK,
           (f.s).OZELFIYAT, f.birim, n.net, round(((f.kdv - 1) * 100)::numeric, 4),
           dbo.af_Kurus(n.net * f.kdv), (f.s).SP_NOT, ap_SiparisKaydetDepo.DEPOKODU,
           (f.s).PLASIYERMI, (f.s).PLASIYER_KODU, (f.s).TERMINAL_NO, (f.s).KAYIT_ID, gonderen
      FROM dbo.fn_SepetSatirFiyatlari(cari, satirlar) f
      CROSS JOIN LATERAL (
          SELECT CASE WHEN coalesce(f.liste, 0) >= f.birim AND f.liste > 0
                      THEN f.liste ELSE f.birim END AS brut,
                 (f.s).OZELFIYAT <= 0 AND coalesce(f.liste, 0) >= f.birim AS oranli
      ) b
      CROSS JOIN LATERAL (
          SELECT b.brut,
                 CASE WHEN b.oranli THEN f.oran1 ELSE 0 END AS i1,
                 CASE WHEN b.oranli THEN f.oran2 ELSE 0 END AS i2,
                 CASE WHEN b.oranli THEN f.oran3 ELSE 0 END AS i3,
                 CASE WHEN b.oranli THEN f.oran4 ELSE 0 END AS i4,
                 CASE WHEN b.oranli THEN f.oran5 ELSE 0 END AS i5
      ) d0
      CROSS JOIN LATERAL (
          SELECT d0.*,
                 (1 - d0.i1 / 100) * (1 - d0.i2 / 100) * (1 - d0.i3 / 100) * (1 - d0.i4 / 100)
                     * (1 - d0.i5 / 100) AS kalan
      ) d
      CROSS JOIN LATERAL (SELECT dbo.af_Kurus(f.birim * (f.s).MIKTAR) AS net) n;

    SELECT * INTO toplam FROM dbo.fn_SiparisTutarlari(sipno);
    IF toplam.net + toplam.kdv <= 0 THEN
        RAISE EXCEPTION 'Sipariş geçmek için en az bir tane stok işaretlemelisiniz...'
            USING ERRCODE = '22023';
    END IF;

    SELECT s.IS_SIPARISLIMIT, s.SIPARIS_LIMITTUTAR, s.SIPARIS_LIMITMESAJ, s.KARGO_LIMITTUTAR
      INTO a FROM dbo.tb_ayarlar s LIMIT 1;
    IF o.TUR = 0 AND coalesce(a.IS_SIPARISLIMIT, false)
       AND toplam.net + toplam.kdv < a.SIPARIS_LIMITTUTAR THEN
        RAISE EXCEPTION '%', coalesce(nullif(a.SIPARIS_LIMITMESAJ, ''),
                                      'Sipariş tutarı sipariş limitinin altında.')
            USING ERRCODE = '22023';
    END IF;
    nakliye := coalesce(c.IS_KARGOLIMIT, false)
               AND toplam.net + toplam.kdv < coalesce(a.KARGO_LIMITTUTAR, 0);

    UPDATE dbo.tb_siparis h
       SET BRUT_TOPLAM = toplam.brut,
           ISKONTO = toplam.brut - toplam.net,
           KDV = toplam.kdv,
           GENEL_TOPLAM = toplam.net + toplam.kdv,
           ISNAKLIYE = nakliye
     WHERE h.SIPARIS_NO = sipno;

    cevap := format(' Sipariş No: %s', sipno);
    UPDATE dbo.tb_istek t SET SONUC_NO = sipno, MESAJ = cevap
     WHERE t.TALEP_ID = ap_SiparisKaydetDepo.TALEPID;
    RETURN QUERY SELECT sipno, cevap;
END
$$;

-- ------------------------------------------------------------------ back into the basket

-- Puts every line of order SIPNO into its customer's basket, ticked, written by the session's
-- user; a product already there gets the quantity added. Pocket discounts and special prices
-- stay behind: they were the sender's to give. One transaction; TALEPID as for storing.
-- PLASIYERMI, PLASIYERKODU, TERMINALNO and KAYITID are the session's and not read. EKLENEN
-- basket rows written.
DROP FUNCTION IF EXISTS dbo.ap_SiparisToSepet(integer, text, text, integer, text, text);
CREATE FUNCTION dbo.ap_SiparisToSepet(SIPNO integer, PLASIYERMI text, PLASIYERKODU text,
                                      TERMINALNO integer, KAYITID text, TALEPID text)
RETURNS TABLE (EKLENEN integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_Oturum();
    cari   text;
    onceki dbo.tb_istek;
    y      dbo.tb_sepet;
    adet   integer;
BEGIN
    SELECT h.CARI_KODU INTO cari FROM dbo.tb_siparis h WHERE h.SIPARIS_NO = ap_SiparisToSepet.SIPNO;
    IF cari IS NULL OR NOT dbo.fn_CariYetkili(cari, o) THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(ap_SiparisToSepet.SIPNO, 0)
            USING ERRCODE = 'P0002';
    END IF;
    PERFORM dbo.fn_SiparisIzni(cari);
    y := dbo.fn_SepetYazani(o, cari);
    onceki := dbo.fn_IstekTekrari(ap_SiparisToSepet.TALEPID, 'SEPETE', o, cari);
    IF onceki.TALEP_ID IS NOT NULL THEN
        RETURN QUERY SELECT onceki.SONUC_NO;
        RETURN;
    END IF;
    INSERT INTO dbo.tb_sepet AS s (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                                   TERMINAL_NO, CEP_ISK, KAYIT_ID, SP_NOT, OZELFIYAT, SP_ONAY)
    SELECT cari, d.STOK_KODU, least(sum(d.MIKTAR), 1000000),
           y.PLASIYERMI, y.PLASIYER_KODU, y.TERMINAL_NO, 0, y.KAYIT_ID,
           left(max(d.SP_NOT), dbo.fn_SepetNotSiniri()), 0, 1
      FROM dbo.tb_siparisdetay d
      JOIN dbo.TBLSTSABIT k ON k.STOK_KODU = d.STOK_KODU
     WHERE d.SIPARIS_NO = ap_SiparisToSepet.SIPNO AND d.MIKTAR > 0
     GROUP BY d.STOK_KODU
    ON CONFLICT (CARI_KODU, STOK_KODU) DO UPDATE
       SET MIKTAR = least(s.MIKTAR + EXCLUDED.MIKTAR, 1000000),
           PLASIYERMI = EXCLUDED.PLASIYERMI,
           PLASIYER_KODU = EXCLUDED.PLASIYER_KODU,
           TERMINAL_NO = EXCLUDED.TERMINAL_NO,
           KAYIT_ID = EXCLUDED.KAYIT_ID,
           SP_ONAY = 1,
           KAYIT_ZAMANI = now();
    GET DIAGNOSTICS adet = ROW_COUNT;
    UPDATE dbo.tb_istek t SET SONUC_NO = adet WHERE t.TALEP_ID = ap_SiparisToSepet.TALEPID;
    RETURN QUERY SELECT adet;
END
$$;

-- Cancels the open balance of product STOKKODU on ERP order FISNO of customer CARIKOD ('':
-- the session's) and puts that quantity into the basket, both or neither. A product already
-- in the basket and a balance already cancelled are refused. TALEPID as for storing. Answers
-- the product, the quantity and the cancel record.
DROP FUNCTION IF EXISTS dbo.ap_SiparisBakiyeSepeteEkle(text, text, text, text);
CREATE FUNCTION dbo.ap_SiparisBakiyeSepeteEkle(CARIKOD text, STOKKODU text, FISNO text,
                                               TALEPID text)
RETURNS TABLE (STOK_KODU text, KALANMIK double precision, ISLEM_ID integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_Oturum();
    cari   text := dbo.fn_CariKontrol(ap_SiparisBakiyeSepeteEkle.CARIKOD, o);
    kod    text := dbo.fn_StokKoduCoz(ap_SiparisBakiyeSepeteEkle.STOKKODU);
    y      dbo.tb_sepet := dbo.fn_SepetYazani(o, cari);
    onceki dbo.tb_istek;
    kalan  double precision;
    kayit  integer;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    onceki := dbo.fn_IstekTekrari(ap_SiparisBakiyeSepeteEkle.TALEPID, 'BAKIYE', o, cari);
    IF onceki.TALEP_ID IS NOT NULL THEN
        RETURN QUERY SELECT i.STOK_KODU, i.KALAN_MIKTAR, i.ID
                       FROM dbo.tb_siparisbakiyeislem i WHERE i.ID = onceki.SONUC_NO;
        RETURN;
    END IF;
    -- The lines stay locked until the cancel record is written.
    PERFORM 1 FROM dbo.TBLSIPATRA t
      WHERE t.FISNO = ap_SiparisBakiyeSepeteEkle.FISNO AND t.STOK_KODU = kod
        AND t.STHAR_ACIKLAMA = cari AND dbo.fn_SiparisSatiriAcik(t)
      ORDER BY t.INCKEYNO
        FOR UPDATE;
    SELECT sum(t.STHAR_GCMIK - t.FIRMA_DOVTUT) INTO kalan
      FROM dbo.TBLSIPATRA t
     WHERE t.FISNO = ap_SiparisBakiyeSepeteEkle.FISNO AND t.STOK_KODU = kod
       AND t.STHAR_ACIKLAMA = cari AND dbo.fn_SiparisSatiriAcik(t);
    IF kod IS NULL OR coalesce(kalan, 0) <= 0 THEN
        RAISE EXCEPTION 'Sipariş bakiyesi bulunamadı.' USING ERRCODE = 'P0002';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.tb_sepet s WHERE s.CARI_KODU = cari AND s.STOK_KODU = kod) THEN
        RAISE EXCEPTION 'Bu ürün daha önce sepete eklenmiş..' USING ERRCODE = '23505';
    END IF;
    INSERT INTO dbo.tb_siparisbakiyeislem AS i (CARI_KOD, ISLEM_TARIH, STOK_KODU, SIPARIS_NO,
                                                KALAN_MIKTAR, ISLEM, DURUM, ACIKLAMA, KAYITID,
                                                TERMINALNO)
    VALUES (cari, current_date, kod, ap_SiparisBakiyeSepeteEkle.FISNO, kalan, 'IPTAL', 'A',
            'Sepete eklendi.', dbo.fn_GonderenId(o, cari), o.TERMINAL_NO)
    ON CONFLICT DO NOTHING
    RETURNING i.ID INTO kayit;
    IF kayit IS NULL THEN
        RAISE EXCEPTION 'Bu sipariş bakiyesi daha önce iptal edilmiş.' USING ERRCODE = '23505';
    END IF;
    INSERT INTO dbo.tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                              TERMINAL_NO, CEP_ISK, KAYIT_ID, SP_NOT, OZELFIYAT)
    VALUES (cari, kod, least(kalan, 1000000), y.PLASIYERMI, y.PLASIYER_KODU, y.TERMINAL_NO, 0,
            y.KAYIT_ID, 'Sipariş Bakiyeden', 0)
    ON CONFLICT (CARI_KODU, STOK_KODU) DO NOTHING;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Bu ürün daha önce sepete eklenmiş..' USING ERRCODE = '23505';
    END IF;
    UPDATE dbo.tb_istek t SET SONUC_NO = kayit
     WHERE t.TALEP_ID = ap_SiparisBakiyeSepeteEkle.TALEPID;
    RETURN QUERY SELECT kod, kalan, kayit;
END
$$;

-- ------------------------------------------------------------------ before sending

-- The shipment types customer CARIKOD ('': the session's) may choose, after a first "choose"
-- row; SEVK_DETAY tells when the customer last ordered with that type. Staff-only types go to
-- staff sessions; TIP is not read.
DROP FUNCTION IF EXISTS dbo.ap_CariSepetSevkTipiGetir(text, boolean);
CREATE FUNCTION dbo.ap_CariSepetSevkTipiGetir(CARIKOD text, TIP boolean)
RETURNS TABLE (SEVK_TIPI text, SEVK_ACIKLAMA text, SEVK_DETAY text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_CariSepetSevkTipiGetir.CARIKOD, o);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.tb_sevktipi t
                    WHERE t.CARI_KOD IN ('', cari) AND (o.TUR <> 0 OR NOT t.PLASIYER_OZEL)) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT x.tip, x.aciklama, x.detay
      FROM (SELECT 0 AS grup, 0 AS sira, 'Seçiniz'::text AS tip,
                   'Sevk şeklini seçiniz'::text AS aciklama, ''::text AS detay
            UNION ALL
            SELECT 1, t.SIRA, t.SEVK_TIPI, t.SEVK_ACIKLAMA,
                   coalesce((SELECT 'Son sipariş: ' || to_char(max(h.TARIH), 'DD.MM.YYYY')
                               FROM dbo.tb_siparis h
                              WHERE h.CARI_KODU = cari AND h.SEVKFIRMA = t.SEVK_TIPI), '')
              FROM (SELECT DISTINCT ON (k.SEVK_TIPI) k.*
                      FROM dbo.tb_sevktipi k
                     WHERE k.CARI_KOD IN ('', cari) AND (o.TUR <> 0 OR NOT k.PLASIYER_OZEL)
                     ORDER BY k.SEVK_TIPI, k.CARI_KOD DESC) t) x
     ORDER BY x.grup, x.sira, x.tip;
END
$$;

-- Whether customer CARIKOD's order must be paid by card before it is stored (ODEME) and how
-- much (ODENECEK, the amount the client sent): when the customer card says so, card payment is
-- on and the terminal may use it. NAKLIYE and PLASIYERMI are not read.
DROP FUNCTION IF EXISTS dbo.ap_OdemeyeYonlendir(text, double precision, boolean, boolean);
CREATE FUNCTION dbo.ap_OdemeyeYonlendir(CARIKOD text, TUTAR double precision, NAKLIYE boolean,
                                        PLASIYERMI boolean)
RETURNS TABLE (ODEME boolean, ODENECEK double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o    dbo.tb_oturum := dbo.fn_Oturum();
    cari text := dbo.fn_CariKontrol(ap_OdemeyeYonlendir.CARIKOD, o);
BEGIN
    RETURN QUERY
    SELECT coalesce(c.ONCE_ODEME, false)
               AND coalesce((SELECT a.SANALPOS_ISACTIVE FROM dbo.tb_ayarlar a LIMIT 1), false)
               AND (dbo.fn_CariYetki(o)).POS_KULLANIM,
           greatest(coalesce(ap_OdemeyeYonlendir.TUTAR, 0), 0)
      FROM dbo.tb_carisabit c
     WHERE c.CARI_KOD = cari;
END
$$;

-- Records a card payment request for the ticked basket rows of customer CARIKOD in the scope
-- and answers its number (ODEMENO) for the payment site. The amount is the basket's, not the
-- client's; an empty basket is refused. TALEPID as for storing an order: a repeat answers the
-- first call's number and records nothing. PLASIYERMI, PLASIYERKODU, TERMINALNO and GONDERENID
-- are the session's and not read.
-- The signature without TALEPID goes too: a database loaded before keeps no second entry.
DROP FUNCTION IF EXISTS dbo.ap_OdemeIstekKaydet(text, text, text, integer, boolean, text, text,
                                                text, text, double precision, text, text,
                                                double precision);
DROP FUNCTION IF EXISTS dbo.ap_OdemeIstekKaydet(text, text, text, integer, boolean, text, text,
                                                text, text, double precision, text, text,
                                                double precision, text);
CREATE FUNCTION dbo.ap_OdemeIstekKaydet(CARIKOD text, PLASIYERMI text, PLASIYERKODU text,
                                        TERMINALNO integer, TUMU boolean, SIPARISNOT text,
                                        SEVKTIPI text, SEVKFIRMA text, GONDERENID text,
                                        NAKLIYE double precision, SUBEKODU text,
                                        DEPOKODU text, TUTAR double precision, TALEPID text)
RETURNS TABLE (ODEMENO integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_Oturum();
    cari   text := dbo.fn_CariKontrol(ap_OdemeIstekKaydet.CARIKOD, o);
    onceki dbo.tb_istek;
    depo   integer;
    toplam double precision;
    no_    integer;
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    IF NOT (dbo.fn_CariYetki(o)).POS_KULLANIM THEN
        RAISE EXCEPTION 'Sanal pos kullanma yetkiniz bulunmamaktadır.' USING ERRCODE = '42501';
    END IF;
    PERFORM dbo.fn_SiparisDegerleri(ap_OdemeIstekKaydet.SIPARISNOT, ap_OdemeIstekKaydet.SEVKTIPI,
                                    ap_OdemeIstekKaydet.SEVKFIRMA);
    IF coalesce(ap_OdemeIstekKaydet.DEPOKODU, '') !~ '^[0-9]{1,6}$' THEN
        RAISE EXCEPTION 'Sevkiyat yeri bulunamadı: % / %',
            coalesce(ap_OdemeIstekKaydet.SUBEKODU, ''), coalesce(ap_OdemeIstekKaydet.DEPOKODU, '')
            USING ERRCODE = '22023';
    END IF;
    depo := ap_OdemeIstekKaydet.DEPOKODU::integer;
    PERFORM dbo.fn_SevkiyatYeri(ap_OdemeIstekKaydet.SUBEKODU, depo);
    onceki := dbo.fn_IstekTekrari(ap_OdemeIstekKaydet.TALEPID, 'ODEME', o, cari);
    IF onceki.TALEP_ID IS NOT NULL THEN
        RETURN QUERY SELECT onceki.SONUC_NO;
        RETURN;
    END IF;
    SELECT coalesce(sum(dbo.af_Kurus(dbo.af_Kurus(p.birim * (p.s).MIKTAR) * p.kdv)), 0)
      INTO toplam
      FROM dbo.fn_SepetFiyatlari(o, cari, ap_OdemeIstekKaydet.TUMU) p
     WHERE (p.s).SP_ONAY = 1;
    IF toplam <= 0 THEN
        RAISE EXCEPTION 'Sipariş geçmek için en az bir tane stok işaretlemelisiniz...'
            USING ERRCODE = '22023';
    END IF;
    INSERT INTO dbo.tb_odemeistek AS i (CARI_KOD, KULLANICI_KODU, TUR, TERMINAL_NO, TUMU,
                                        SIPARIS_NOT, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, SUBE_KODU,
                                        DEPO_KODU, GONDEREN_ID, TUTAR, ISTENEN_TUTAR)
    VALUES (cari, o.KULLANICI_KODU, o.TUR, o.TERMINAL_NO,
            coalesce(ap_OdemeIstekKaydet.TUMU, true),
            coalesce(ap_OdemeIstekKaydet.SIPARISNOT, ''),
            coalesce(ap_OdemeIstekKaydet.SEVKTIPI, ''),
            coalesce(ap_OdemeIstekKaydet.SEVKFIRMA, ''),
            coalesce(ap_OdemeIstekKaydet.NAKLIYE, 0) <> 0,
            ap_OdemeIstekKaydet.SUBEKODU, depo, dbo.fn_GonderenId(o, cari), toplam,
            least(greatest(coalesce(ap_OdemeIstekKaydet.TUTAR, 0), 0), 1e15))
    RETURNING i.ODEMENO INTO no_;
    UPDATE dbo.tb_istek t SET SONUC_NO = no_ WHERE t.TALEP_ID = ap_OdemeIstekKaydet.TALEPID;
    RETURN QUERY SELECT no_;
END
$$;

-- The customer's overdue unpaid debt (S1): what fell due more than VADE days ago, less every
-- payment, never below 0.
DROP FUNCTION IF EXISTS dbo.ap_VadeKontrolSistemi(text, integer);
CREATE FUNCTION dbo.ap_VadeKontrolSistemi(CARIKOD text, VADE integer)
RETURNS TABLE (S1 double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_VadeKontrolSistemi.CARIKOD);
BEGIN
    RETURN QUERY
    SELECT greatest(coalesce(sum(h.BORC) FILTER (WHERE coalesce(h.VADE_TARIHI, h.TARIH) < g.sinir),
                             0)
                    - coalesce(sum(h.ALACAK), 0), 0)::double precision
      FROM dbo.TBLCAHAR h
     CROSS JOIN (SELECT current_date
                        - greatest(coalesce(ap_VadeKontrolSistemi.VADE, 0), 0) AS sinir) g
     WHERE h.CARI_KOD = cari;
END
$$;

-- ------------------------------------------------------------------ order lists

-- The orders of customer CARIKOD ('': the session's) in state ONAY: 'H' waiting, 'E' transferred.
DROP FUNCTION IF EXISTS dbo.ap_Siparis(text, text);
CREATE FUNCTION dbo.ap_Siparis(CARIKOD text, ONAY text)
RETURNS TABLE (siparis_no integer, tarih timestamptz, genel_toplam double precision,
               siparis_not text, entegre_no text, onaylayan text, AKTARAN text,
               onay_tarih timestamptz, siparis_yanit text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_Siparis.CARIKOD);
BEGIN
    RETURN QUERY
    SELECT h.SIPARIS_NO, h.TARIH, h.GENEL_TOPLAM::double precision, h.SIPARIS_NOT, h.ENTEGRE_NO,
           h.ONAYLAYAN, h.AKTARAN, h.ONAY_TARIH, h.SIPARIS_YANIT
      FROM dbo.tb_siparis h
     WHERE h.CARI_KODU = cari AND h.ONAYLANMIS = coalesce(ap_Siparis.ONAY, 'H')
     ORDER BY h.SIPARIS_NO DESC;
END
$$;

-- The lines of the orders ap_Siparis lists for the same values.
DROP FUNCTION IF EXISTS dbo.ap_SiparisDetay(text, text);
CREATE FUNCTION dbo.ap_SiparisDetay(CARIKOD text, ONAY text)
RETURNS TABLE (siparis_no integer, stok_kodu text, stok_adi text, URETICI_KODU text,
               miktar double precision, net_fiat double precision, nettutar double precision,
               kdvnettutar double precision, KAYIT_ID text, GONDEREN_ID text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_SiparisDetay.CARIKOD);
BEGIN
    RETURN QUERY
    SELECT d.SIPARIS_NO, d.STOK_KODU, coalesce(k.STOK_ADI, ''), coalesce(k.URETICI_KODU, ''),
           d.MIKTAR, d.NETFIYAT, d.NETTOPLAM, d.KDVLI_TOPLAM, d.KAYIT_ID, d.GONDEREN_ID
      FROM dbo.tb_siparis h
      JOIN dbo.tb_siparisdetay d ON d.SIPARIS_NO = h.SIPARIS_NO
      LEFT JOIN dbo.TBLSTSABIT k ON k.STOK_KODU = d.STOK_KODU
     WHERE h.CARI_KODU = cari AND h.ONAYLANMIS = coalesce(ap_SiparisDetay.ONAY, 'H')
     ORDER BY d.SIPARIS_NO DESC, k.STOK_ADI, d.SIRA;
END
$$;

-- The open ERP order lines of customer CARKODS ('': the session's) dated ILKTARIH to SONTARIH,
-- less the balances already cancelled. The balance column stays empty for a terminal that
-- may not see quantities.
DROP FUNCTION IF EXISTS dbo.ap_MSiparisBak(text, timestamp, timestamp);
CREATE FUNCTION dbo.ap_MSiparisBak(CARKODS text, ILKTARIH timestamp, SONTARIH timestamp)
RETURNS TABLE (FISNO text, sthar_tarih date, stok_kodu text, stok_Adi text, URETICI_KODU text,
               MARKA text, muadil text, muadil_kod text, STOK_DURUM text,
               STOK_BAKIYE double precision, STHAR_GCMIK double precision,
               TESLIMMIK double precision, KALANMIK double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o      dbo.tb_oturum := dbo.fn_Oturum();
    cari   text := dbo.fn_CariKontrol(ap_MSiparisBak.CARKODS, o);
    gizli  boolean := (dbo.fn_CariYetki(o)).MIKTAR_GOSTERME;
BEGIN
    RETURN QUERY
    SELECT t.FISNO, t.STHAR_TARIH, t.STOK_KODU, coalesce(k.STOK_ADI, ''),
           coalesce(k.URETICI_KODU, ''), coalesce(k.MARKA, ''), coalesce(u.MUADIL::text, '0'),
           CASE WHEN coalesce(u.MUADIL, '0') = '0' THEN '' ELSE u.MUADIL_KOD END,
           dbo.fn_StokDurumu(t.STOK_KODU, 1),
           CASE WHEN gizli THEN NULL ELSE coalesce(u.B1, 0) END,
           t.STHAR_GCMIK, t.FIRMA_DOVTUT, t.STHAR_GCMIK - t.FIRMA_DOVTUT
      FROM dbo.TBLSIPATRA t
      LEFT JOIN dbo.TBLSTSABIT k ON k.STOK_KODU = t.STOK_KODU
      LEFT JOIN dbo.TB_URUNOZET u ON u.STOK_KODU = t.STOK_KODU
     WHERE t.STHAR_ACIKLAMA = cari
       AND t.STHAR_TARIH BETWEEN ap_MSiparisBak.ILKTARIH::date AND ap_MSiparisBak.SONTARIH::date
       AND dbo.fn_SiparisSatiriAcik(t)
       AND NOT EXISTS (SELECT 1 FROM dbo.tb_siparisbakiyeislem i
                        WHERE i.CARI_KOD = cari AND i.SIPARIS_NO = t.FISNO
                          AND i.STOK_KODU = t.STOK_KODU AND i.ISLEM = 'IPTAL' AND i.DURUM = 'A')
     ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO;
END
$$;

-- Every open customer line of product STOKKODU in branch SUBEKODU (0: every branch), among
-- the customers the session may work for, less the balances already cancelled.
DROP FUNCTION IF EXISTS dbo.ap_StokMusteriSiparis(text, integer);
CREATE FUNCTION dbo.ap_StokMusteriSiparis(STOKKODU text, SUBEKODU integer)
RETURNS TABLE (STHAR_TARIH date, FISNO text, STOK_KODU text, CARI_KOD text, CARI_ISIM text,
               STHAR_GCMIK double precision, TESLIMMIK double precision,
               KALANMIK double precision)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o   dbo.tb_oturum := dbo.fn_Oturum();
    kod text := coalesce(dbo.fn_StokKoduCoz(ap_StokMusteriSiparis.STOKKODU),
                         ap_StokMusteriSiparis.STOKKODU);
BEGIN
    RETURN QUERY
    SELECT t.STHAR_TARIH, t.FISNO, t.STOK_KODU, t.STHAR_ACIKLAMA, coalesce(c.CARI_ISIM, ''),
           t.STHAR_GCMIK, t.FIRMA_DOVTUT, t.STHAR_GCMIK - t.FIRMA_DOVTUT
      FROM dbo.TBLSIPATRA t
      LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = t.STHAR_ACIKLAMA
     WHERE t.STOK_KODU = kod
       AND dbo.fn_SiparisSatiriAcik(t)
       AND (coalesce(ap_StokMusteriSiparis.SUBEKODU, 0) = 0
            OR t.SUBE_KODU = ap_StokMusteriSiparis.SUBEKODU)
       AND dbo.fn_CariYetkili(t.STHAR_ACIKLAMA, o)
       AND NOT EXISTS (SELECT 1 FROM dbo.tb_siparisbakiyeislem i
                        WHERE i.CARI_KOD = t.STHAR_ACIKLAMA AND i.SIPARIS_NO = t.FISNO
                          AND i.STOK_KODU = t.STOK_KODU AND i.ISLEM = 'IPTAL' AND i.DURUM = 'A')
     ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO;
END
$$;
