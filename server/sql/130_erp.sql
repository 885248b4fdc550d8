-- The ERP side of the company database: the order documents the transfer writes (header,
-- lines, explanation fields), the branch parameters, the ERP users and the number series, and
-- the procedures through which a sales-support session saves an order as an ERP document.
--
-- The ERP login never reaches a workstation: each support user's ERP user name and password
-- stay in tb_plasiyer (NETSISADI, NETSISFIFRE) and are checked against the ERP user's salted
-- hash when the session opens the company (ap_ErpSirketAc). That opening is remembered for
-- the session (tb_erp_oturum); a save without one, or after the ERP user was disabled or got
-- a new password, is refused.
--
-- A save is one call and one transaction: the order (row-locked, still waiting, not locked by
-- a colleague), the document number, header, lines, explanations and the order's new state
-- are written together or not at all. The number is taken last, under the series' row lock,
-- so concurrent savers get consecutive numbers and a rolled-back save gives its number back.

SET search_path = dbo, public;

-- ------------------------------------------------------------------ tables

-- Order headers: TIPI 1 and 3 are left out by order closing; the transfer writes 2.
ALTER TABLE dbo.TBLSIPAMAS
    ADD COLUMN IF NOT EXISTS TIPI           integer NOT NULL DEFAULT 2,
    ADD COLUMN IF NOT EXISTS KOD2           text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS UPDATE_KODU    text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SIPARIS_TEST   date,
    ADD COLUMN IF NOT EXISTS FIYAT_TARIHI   date,
    ADD COLUMN IF NOT EXISTS ODEME_TARIHI   date,
    ADD COLUMN IF NOT EXISTS KOSUL_TARIHI   date,
    ADD COLUMN IF NOT EXISTS TESLIM_TARIHI  date,
    -- 'E' when the line prices include VAT.
    ADD COLUMN IF NOT EXISTS KDV_DAHILMI    char(1) NOT NULL DEFAULT 'H',
    -- 'E' when the customer's condition set the prices (branch and customer both say so).
    ADD COLUMN IF NOT EXISTS KOSULLU        char(1) NOT NULL DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS OZEL_KOD       text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS PROJE_KODU     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS NAKLIYE_TUTAR  numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DEPO_KODU      integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS KAYIT_TARIHI   timestamptz NOT NULL DEFAULT now(),
    -- The request id of the save that wrote the document.
    ADD COLUMN IF NOT EXISTS TALEP_ID       text;

CREATE UNIQUE INDEX IF NOT EXISTS ux_tblsipamas_talep ON dbo.TBLSIPAMAS (TALEP_ID)
    WHERE TALEP_ID IS NOT NULL;
CREATE INDEX IF NOT EXISTS ix_tblsipamas_aciklama ON dbo.TBLSIPAMAS (ACIKLAMA)
    WHERE FTIRSIP = '6';

-- Order lines: STRA_SIPKONT is the line's place in its document.
ALTER TABLE dbo.TBLSIPATRA
    ADD COLUMN IF NOT EXISTS STHAR_FTIRSIP  char(1) NOT NULL DEFAULT '6',
    ADD COLUMN IF NOT EXISTS STRA_SIPKONT   integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PLASIYER_KODU  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS PROJE_KODU     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SATIRNOT       text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS BIRIM          text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS BIRIM2         text NOT NULL DEFAULT '',
    -- The unit price as the customer's multiplier made it.
    ADD COLUMN IF NOT EXISTS STHAR_FIAT     double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KOSUL_FIYAT    double precision NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KOSUL_ORAN     double precision NOT NULL DEFAULT 0;

CREATE INDEX IF NOT EXISTS ix_tblsipatra_fis ON dbo.TBLSIPATRA (FISNO, STHAR_FTIRSIP);

-- Explanation fields 1..14 of a document; FKOD '6' an order.
CREATE TABLE IF NOT EXISTS dbo.TBLFATUEK (
    FATIRSNO text NOT NULL,
    FKOD     char(1) NOT NULL,
    CKOD     text NOT NULL DEFAULT '',
    ACIK1    text NOT NULL DEFAULT '',
    ACIK2    text NOT NULL DEFAULT '',
    ACIK3    text NOT NULL DEFAULT '',
    ACIK4    text NOT NULL DEFAULT '',
    ACIK5    text NOT NULL DEFAULT '',
    ACIK6    text NOT NULL DEFAULT '',
    ACIK7    text NOT NULL DEFAULT '',
    ACIK8    text NOT NULL DEFAULT '',
    ACIK9    text NOT NULL DEFAULT '',
    ACIK10   text NOT NULL DEFAULT '',
    ACIK11   text NOT NULL DEFAULT '',
    ACIK12   text NOT NULL DEFAULT '',
    ACIK13   text NOT NULL DEFAULT '',
    ACIK14   text NOT NULL DEFAULT '',
    PRIMARY KEY (FATIRSNO, FKOD)
);

-- Branch parameters; C_YEDEK16 'E' lets a customer's condition price his orders.
CREATE TABLE IF NOT EXISTS dbo.TBLSFATUPRM (
    SUBE_KODU integer PRIMARY KEY,
    C_YEDEK16 char(1)
);

-- ERP users. SIFRE_OZETI is a bcrypt hash of the password in the six-bit encoding the company
-- database keeps it in (af_Kodla), so a stored login is checked without ever decoding it.
CREATE TABLE IF NOT EXISTS dbo.TBLERPKULLANICI (
    KULLANICI_ADI text PRIMARY KEY,
    SIFRE_OZETI   text NOT NULL,
    AKTIF         boolean NOT NULL DEFAULT true,
    SIFRE_TARIHI  timestamptz NOT NULL DEFAULT now()
);

-- The session that opened the company, with the ERP user it proved.
CREATE TABLE IF NOT EXISTS dbo.tb_erp_oturum (
    OTURUM_ID     bigint PRIMARY KEY REFERENCES dbo.tb_oturum (ID) ON DELETE CASCADE,
    ERP_KULLANICI text NOT NULL,
    SUBE_KODU     integer NOT NULL,
    ACILIS        timestamptz NOT NULL DEFAULT clock_timestamp()
);

-- The last number taken per series; a number is SERI followed by its counter, 15 characters.
CREATE TABLE IF NOT EXISTS dbo.TBLSERINO (
    SERI   text PRIMARY KEY,
    SON_NO bigint NOT NULL DEFAULT 0
);

-- ------------------------------------------------------------------ shared pieces

-- Sets (or replaces) ERP user `adi`'s password; owner only.
CREATE OR REPLACE FUNCTION dbo.fn_ErpKullaniciKur(adi text, sifre text)
RETURNS void
LANGUAGE sql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
    INSERT INTO dbo.TBLERPKULLANICI (KULLANICI_ADI, SIFRE_OZETI)
    VALUES ($1, public.crypt(dbo.af_Kodla($2), public.gen_salt('bf', dbo.fn_SifreMaliyeti())))
    ON CONFLICT (KULLANICI_ADI) DO UPDATE
       SET SIFRE_OZETI = EXCLUDED.SIFRE_OZETI, AKTIF = true, SIFRE_TARIHI = clock_timestamp()
$$;

-- The ERP user session `o` opened the company with; refused when it did not, or when that user
-- was disabled or got a new password since.
CREATE OR REPLACE FUNCTION dbo.fn_ErpOturumu(o dbo.tb_oturum)
RETURNS dbo.tb_erp_oturum
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    e dbo.tb_erp_oturum;
BEGIN
    SELECT x.* INTO e
      FROM dbo.tb_erp_oturum x
      JOIN dbo.TBLERPKULLANICI k ON k.KULLANICI_ADI = x.ERP_KULLANICI
     WHERE x.OTURUM_ID = o.ID AND k.AKTIF AND k.SIFRE_TARIHI <= x.ACILIS;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ERP şirketi açılmamış: kullanıcı adı ya da şifresi geçersiz.'
            USING ERRCODE = '28000';
    END IF;
    RETURN e;
END
$$;

-- The ERP stock code of an order line: the code up to "_K".
CREATE OR REPLACE FUNCTION dbo.fn_ErpStokKodu(kod text)
RETURNS text
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE WHEN position('_K' IN $1) > 0 THEN left($1, position('_K' IN $1) - 1)
                ELSE $1 END
$$;

-- The highest counter of series `seri` among the existing order numbers. Numbers of one series
-- have one length, so the last in index order is the highest: one backward index step.
CREATE OR REPLACE FUNCTION dbo.fn_ErpSeriEnBuyuk(seri text)
RETURNS bigint
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT coalesce((SELECT substr(m.FATIRS_NO, length($1) + 1)::bigint
                       FROM dbo.TBLSIPAMAS m
                      WHERE m.FATIRS_NO >= $1 AND m.FATIRS_NO < $1 || chr(1114111)
                        AND m.FTIRSIP = '6'
                        AND length(m.FATIRS_NO) = 15
                        AND substr(m.FATIRS_NO, length($1) + 1) ~ '^[0-9]+$'
                      ORDER BY m.FATIRS_NO DESC
                      LIMIT 1), 0)
$$;

-- Series `seri` checked: 1 to 14 characters, no digits at its end (they would read as the
-- counter).
CREATE OR REPLACE FUNCTION dbo.fn_ErpSeriDenetle(seri text)
RETURNS text
LANGUAGE plpgsql
IMMUTABLE
AS $$
BEGIN
    IF coalesce(seri, '') = '' OR length(seri) > 14 OR seri ~ '[0-9]$' THEN
        RAISE EXCEPTION 'Numara Alınamadı. Hata mesaji: seri geçersiz: %', coalesce(seri, '')
            USING ERRCODE = '22023';
    END IF;
    RETURN seri;
END
$$;

-- The number `n` of series `seri`.
CREATE OR REPLACE FUNCTION dbo.fn_ErpBelgeNo(seri text, n bigint)
RETURNS text
LANGUAGE plpgsql
IMMUTABLE
AS $$
BEGIN
    IF length(n::text) > 15 - length(seri) THEN
        RAISE EXCEPTION 'Numara Alınamadı. Hata mesaji: % serisinin numaraları bitti.', seri
            USING ERRCODE = '22003';
    END IF;
    RETURN seri || lpad(n::text, 15 - length(seri), '0');
END
$$;

-- Takes the next number of series `seri`: the series row stays locked until the transaction
-- ends, so the next taker waits and a rollback gives the number back. Numbers given by hand
-- or written by others are stepped over.
CREATE OR REPLACE FUNCTION dbo.fn_ErpNumaraAl(seri text)
RETURNS text
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_variable
DECLARE
    n bigint;
BEGIN
    PERFORM dbo.fn_ErpSeriDenetle(seri);
    INSERT INTO dbo.TBLSERINO AS t (SERI) VALUES (seri)
    ON CONFLICT ON CONSTRAINT tblserino_pkey DO NOTHING;
    SELECT t.SON_NO INTO n FROM dbo.TBLSERINO t WHERE t.SERI = seri FOR UPDATE;
    n := greatest(n, dbo.fn_ErpSeriEnBuyuk(seri)) + 1;
    UPDATE dbo.TBLSERINO t SET SON_NO = n WHERE t.SERI = seri;
    RETURN dbo.fn_ErpBelgeNo(seri, n);
END
$$;

-- ------------------------------------------------------------------ procedures

-- Opens the ERP company for the session on branch SUBEKODU with the session user's ERP login
-- kept on the server; answers the branch's condition flag (C_YEDEK16, 'H' when not set).
DROP FUNCTION IF EXISTS dbo.ap_ErpSirketAc(integer);
CREATE FUNCTION dbo.ap_ErpSirketAc(SUBEKODU integer)
RETURNS TABLE (ERP_KULLANICI text, SUBE_KODU integer, C_YEDEK16 text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    p dbo.tb_plasiyer;
    k dbo.TBLERPKULLANICI;
BEGIN
    SELECT * INTO p FROM dbo.tb_plasiyer x WHERE x.PLASIYER_GIRIS_KODU = o.KULLANICI_KODU;
    SELECT * INTO k FROM dbo.TBLERPKULLANICI x
     WHERE x.KULLANICI_ADI = coalesce(p.NETSISADI, '') AND x.AKTIF;
    IF k.KULLANICI_ADI IS NULL OR coalesce(p.NETSISFIFRE, '') = ''
       OR public.crypt(p.NETSISFIFRE, k.SIFRE_OZETI) <> k.SIFRE_OZETI THEN
        DELETE FROM dbo.tb_erp_oturum x WHERE x.OTURUM_ID = o.ID;
        RAISE EXCEPTION 'ERP kullanıcı adı ya da şifresi geçersiz.' USING ERRCODE = '28000';
    END IF;
    INSERT INTO dbo.tb_erp_oturum (OTURUM_ID, ERP_KULLANICI, SUBE_KODU)
    VALUES (o.ID, k.KULLANICI_ADI, coalesce(SUBEKODU, 0))
    ON CONFLICT (OTURUM_ID) DO UPDATE
       SET ERP_KULLANICI = EXCLUDED.ERP_KULLANICI, SUBE_KODU = EXCLUDED.SUBE_KODU,
           ACILIS = clock_timestamp();
    RETURN QUERY
    SELECT k.KULLANICI_ADI, coalesce(SUBEKODU, 0),
           coalesce((SELECT f.C_YEDEK16::text FROM dbo.TBLSFATUPRM f
                      WHERE f.SUBE_KODU = coalesce(SUBEKODU, 0)), 'H');
END
$$;

-- Closes the session's ERP company.
DROP FUNCTION IF EXISTS dbo.ap_ErpSirketKapat();
CREATE FUNCTION dbo.ap_ErpSirketKapat()
RETURNS TABLE (MESAJ text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
BEGIN
    DELETE FROM dbo.tb_erp_oturum x WHERE x.OTURUM_ID = o.ID;
    RETURN QUERY SELECT ''::text;
END
$$;

-- The number the next save of series SERI would take, for display only: it is not reserved.
DROP FUNCTION IF EXISTS dbo.ap_ErpSiradakiNo(text);
CREATE FUNCTION dbo.ap_ErpSiradakiNo(SERI text)
RETURNS TABLE (BELGE_NO text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_variable
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    e dbo.tb_erp_oturum := dbo.fn_ErpOturumu(o);
    s text := dbo.fn_ErpSeriDenetle(SERI);
BEGIN
    RETURN QUERY
    SELECT dbo.fn_ErpBelgeNo(s, greatest(coalesce((SELECT t.SON_NO FROM dbo.TBLSERINO t
                                                     WHERE t.SERI = s), 0),
                                         dbo.fn_ErpSeriEnBuyuk(s)) + 1);
END
$$;

-- The transfer reads an order through the approval window's ap_SiparisBaslik and
-- ap_SiparisDetayKalem; these copies of them are gone.
DROP FUNCTION IF EXISTS dbo.ap_ErpSiparisUst(integer);
DROP FUNCTION IF EXISTS dbo.ap_ErpSiparisKalem(integer);

-- Saves order SIPARISNO as the ERP document BELGE (JSON, fields named in the ERP binding) under
-- request id TALEPID, and marks the order transferred. A given belge_no must have 15
-- characters and be new; without one the next number of `seri` (default: the settings' series)
-- is taken. Refusals (session, ERP login, lock, state, number) change nothing; a document that
-- cannot be written leaves the order 'X' with the reason in HATAACK and answers BASARILI
-- false. A repeated TALEPID answers the first call.
DROP FUNCTION IF EXISTS dbo.ap_ErpSiparisKaydet(integer, jsonb, text);
CREATE FUNCTION dbo.ap_ErpSiparisKaydet(SIPARISNO integer, BELGE jsonb, TALEPID text)
RETURNS TABLE (BELGE_NO text, BASARILI boolean, HATA text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_variable
DECLARE
    o       dbo.tb_oturum := dbo.fn_DestekOturumu();
    e       dbo.tb_erp_oturum := dbo.fn_ErpOturumu(o);
    s       dbo.tb_siparis;
    i       dbo.tb_istek;
    h       jsonb := coalesce(BELGE, '{}'::jsonb);
    belgeno      text := coalesce(h ->> 'belge_no', '');
    seri    text;
    cari    text;
    tarih   date;
    kdvd    boolean;
    n       integer;
    sira    integer;
    acik    text[];
    ht      text;
BEGIN
    SELECT * INTO s FROM dbo.tb_siparis t WHERE t.SIPARIS_NO = SIPARISNO;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş bulunamadı: %', coalesce(SIPARISNO::text, '')
            USING ERRCODE = '22023';
    END IF;
    i := dbo.fn_IstekTekrari(TALEPID, 'ERPKAYDET', o, s.CARI_KODU);
    IF i.TALEP_ID IS NOT NULL THEN
        IF i.SONUC_NO IS DISTINCT FROM SIPARISNO AND i.SONUC_NO IS NOT NULL THEN
            RAISE EXCEPTION 'Bu istek numarası başka bir işlem için kullanılmış.'
                USING ERRCODE = '23505';
        END IF;
        RETURN QUERY
        SELECT coalesce((SELECT m.FATIRS_NO FROM dbo.TBLSIPAMAS m WHERE m.TALEP_ID = TALEPID),
                        ''),
               EXISTS (SELECT FROM dbo.TBLSIPAMAS m WHERE m.TALEP_ID = TALEPID),
               CASE WHEN EXISTS (SELECT FROM dbo.TBLSIPAMAS m WHERE m.TALEP_ID = TALEPID)
                    THEN '' ELSE i.MESAJ END;
        RETURN;
    END IF;

    s := dbo.fn_OnaySiparisi(SIPARISNO, o, false);
    IF s.ONAYLANMIS <> 'H' THEN
        RAISE EXCEPTION 'Sipariş sisteme aktarılmış tekrar aktaramazsınız..' USING ERRCODE = '55000';
    END IF;
    IF belgeno <> '' THEN
        IF length(belgeno) <> 15 THEN
            RAISE EXCEPTION 'Sipariş numarası 15 karakter olmalıdır: %', belgeno
                USING ERRCODE = '22023';
        END IF;
        IF EXISTS (SELECT FROM dbo.TBLSIPAMAS m WHERE m.FATIRS_NO = belgeno AND m.FTIRSIP = '6') THEN
            RAISE EXCEPTION 'Bu sipariş numarası kullanılmış: %', belgeno USING ERRCODE = '23505';
        END IF;
    ELSE
        seri := dbo.fn_ErpSeriDenetle(coalesce(nullif(h ->> 'seri', ''),
                                               (SELECT a.SERINO FROM dbo.tb_ayarlar a LIMIT 1)));
    END IF;

    BEGIN
        cari := coalesce(h ->> 'cari_kodu', '');
        IF cari <> coalesce(nullif(s.KAYIT_CARIKODU, ''), s.CARI_KODU) THEN
            RAISE EXCEPTION 'Belgenin cari kodu siparişinkinden farklı: %', cari;
        END IF;
        IF coalesce(h ->> 'aciklama', '') <> s.SIPARIS_NO::text THEN
            RAISE EXCEPTION 'Belgenin açıklaması sipariş numarası olmalı: %', h ->> 'aciklama';
        END IF;
        tarih := coalesce((h ->> 'tarih')::date, current_date);
        kdvd := coalesce((h ->> 'kdv_dahil')::boolean, false);
        SELECT count(*) INTO n FROM dbo.tb_siparisdetay d WHERE d.SIPARIS_NO = s.SIPARIS_NO;
        IF n = 0 THEN
            RAISE EXCEPTION 'Siparişte Kalem Bilgileri Bulunamadı';
        END IF;
        IF jsonb_typeof(h -> 'kalemler') IS DISTINCT FROM 'array'
           OR jsonb_array_length(h -> 'kalemler') <> n THEN
            RAISE EXCEPTION 'Belgenin kalemleri siparişinkilerle aynı değil.';
        END IF;
        -- Every line as the order holds it: the client may not reprice or swap products.
        SELECT min(x.ord) INTO sira
          FROM jsonb_array_elements(h -> 'kalemler') WITH ORDINALITY AS x(k, ord)
          JOIN (SELECT d.*, row_number() OVER (ORDER BY d.SIRA) AS ord
                  FROM dbo.tb_siparisdetay d WHERE d.SIPARIS_NO = s.SIPARIS_NO) d
            ON d.ord = x.ord
         WHERE x.k ->> 'stok_kodu' IS DISTINCT FROM dbo.fn_ErpStokKodu(d.STOK_KODU)
            OR (x.k ->> 'miktar')::double precision IS DISTINCT FROM d.MIKTAR
            OR (x.k ->> 'brut_fiyat')::double precision IS DISTINCT FROM d.BRUTFIYAT
            OR coalesce((x.k ->> 'isk1')::double precision, 0) <> d.ISK1
            OR coalesce((x.k ->> 'isk2')::double precision, 0) <> d.ISK2
            OR coalesce((x.k ->> 'isk3')::double precision, 0) <> d.ISK3
            OR coalesce((x.k ->> 'isk4')::double precision, 0) <> d.ISK4
            OR coalesce((x.k ->> 'isk5')::double precision, 0) <> d.ISK5
            OR coalesce((x.k ->> 'isk6')::double precision, 0) <> d.ISK6;
        IF sira IS NOT NULL THEN
            RAISE EXCEPTION 'Belgenin %. kalemi siparişinkinden farklı.', sira;
        END IF;
        SELECT array_agg(coalesce(a.v, '') ORDER BY a.ord) INTO acik
          FROM jsonb_array_elements_text(coalesce(h -> 'acik', '[]'::jsonb))
               WITH ORDINALITY AS a(v, ord);
        IF coalesce(array_length(acik, 1), 0) > 14 THEN
            RAISE EXCEPTION 'Belgenin en çok 14 açıklama alanı olabilir.';
        END IF;
        acik := coalesce(acik, '{}') || array_fill(''::text, ARRAY[14]);

        -- Last, so the series stays locked for the shortest time.
        IF belgeno = '' THEN
            belgeno := dbo.fn_ErpNumaraAl(seri);
        END IF;

        INSERT INTO dbo.TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, SIPARIS_TEST,
                                    FIYAT_TARIHI, ODEME_TARIHI, KOSUL_TARIHI, TESLIM_TARIHI,
                                    KDV_DAHILMI, KOSULLU, PLA_KODU, ACIKLAMA, OZEL_KOD,
                                    PROJE_KODU, NAKLIYE_TUTAR, SUBE_KODU, DEPO_KODU,
                                    KAYITYAPANKUL, TALEP_ID)
        VALUES (belgeno, '6', cari, tarih, tarih, tarih, tarih, tarih, tarih,
                CASE WHEN kdvd THEN 'E' ELSE 'H' END,
                CASE WHEN coalesce((h ->> 'kosullu')::boolean, false) THEN 'E' ELSE 'H' END,
                coalesce(h ->> 'plasiyer_kodu', ''), s.SIPARIS_NO::text,
                coalesce(h ->> 'ozel_kod', ''), coalesce(h ->> 'proje_kodu', ''),
                coalesce((h ->> 'nakliye_tutar')::numeric, 0), e.SUBE_KODU, s.DEPO_KODU,
                e.ERP_KULLANICI, TALEPID);

        INSERT INTO dbo.TBLSIPATRA (FISNO, STHAR_FTIRSIP, STRA_SIPKONT, STOK_KODU, STHAR_TARIH,
                                    STHAR_GCMIK, STHAR_GCMIK2, STHAR_HTUR, STHAR_GCKOD,
                                    SUBE_KODU, DEPO_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD,
                                    STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2,
                                    STHAR_SATISK3, STHAR_SATISK4, STHAR_SATISK5, STHAR_SATISK6,
                                    PLASIYER_KODU, PROJE_KODU, SATIRNOT, BIRIM, BIRIM2,
                                    STHAR_FIAT, KOSUL_FIYAT, KOSUL_ORAN)
        SELECT belgeno, '6', x.ord, x.k ->> 'stok_kodu', tarih,
               (x.k ->> 'miktar')::double precision, (x.k ->> 'miktar')::double precision,
               'H', 'C', e.SUBE_KODU,
               coalesce((x.k ->> 'depo_kodu')::integer, s.DEPO_KODU), cari, cari,
               b.bf, b.bf * b.kalan, b.kdv, b.i1, b.i2, b.i3, b.i4, b.i5, b.i6,
               coalesce(h ->> 'plasiyer_kodu', ''), coalesce(x.k ->> 'proje_kodu', ''),
               coalesce(x.k ->> 'aciklama', ''), coalesce(x.k ->> 'birim', ''),
               coalesce(x.k ->> 'birim2', ''),
               coalesce((x.k ->> 'fiyat')::double precision, 0),
               coalesce((x.k ->> 'kosul_fiyat')::double precision, 0),
               coalesce((x.k ->> 'kosul_oran')::double precision, 0)
          FROM jsonb_array_elements(h -> 'kalemler') WITH ORDINALITY AS x(k, ord)
         CROSS JOIN LATERAL (
             SELECT (x.k ->> 'brut_fiyat')::double precision AS bf,
                    coalesce((x.k ->> 'kdv_orani')::double precision, 0) AS kdv,
                    coalesce((x.k ->> 'isk1')::double precision, 0) AS i1,
                    coalesce((x.k ->> 'isk2')::double precision, 0) AS i2,
                    coalesce((x.k ->> 'isk3')::double precision, 0) AS i3,
                    coalesce((x.k ->> 'isk4')::double precision, 0) AS i4,
                    coalesce((x.k ->> 'isk5')::double precision, 0) AS i5,
                    coalesce((x.k ->> 'isk6')::double precision, 0) AS i6
         ) a
         CROSS JOIN LATERAL (
             SELECT a.*, (1 - a.i1 / 100) * (1 - a.i2 / 100) * (1 - a.i3 / 100)
                         * (1 - a.i4 / 100) * (1 - a.i5 / 100) * (1 - a.i6 / 100) AS kalan
         ) b
         ORDER BY x.ord;

        -- The order's own totals (its lines' rounded amounts): the document totals what the
        -- dealer saw. VAT-inclusive prices carry their VAT inside the lines' prices.
        IF NOT kdvd THEN
            UPDATE dbo.TBLSIPAMAS m
               SET BRUTTUTAR = t.brut, SAT_ISKT = t.brut - t.net, KDV = t.kdv,
                   GENELTOPLAM = t.net + t.kdv
              FROM dbo.fn_SiparisTutarlari(s.SIPARIS_NO) t
             WHERE m.FATIRS_NO = belgeno AND m.FTIRSIP = '6';
        ELSE
            UPDATE dbo.TBLSIPAMAS m
               SET BRUTTUTAR = t.brut, SAT_ISKT = t.brut - t.net,
                   KDV = t.kdv, GENELTOPLAM = t.net
              FROM (SELECT round(sum(r.STHAR_GCMIK * r.STHAR_BF)::numeric, 2) AS brut,
                           round(sum(r.STHAR_GCMIK * r.STHAR_NF)::numeric, 2) AS net,
                           round(sum(r.STHAR_GCMIK * r.STHAR_NF
                                     * (1 - 1 / (1 + r.STHAR_KDV / 100)))::numeric, 2) AS kdv
                      FROM dbo.TBLSIPATRA r
                     WHERE r.FISNO = belgeno AND r.STHAR_FTIRSIP = '6') t
             WHERE m.FATIRS_NO = belgeno AND m.FTIRSIP = '6';
        END IF;

        INSERT INTO dbo.TBLFATUEK (FATIRSNO, FKOD, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, ACIK5,
                                   ACIK6, ACIK7, ACIK8, ACIK9, ACIK10, ACIK11, ACIK12, ACIK13,
                                   ACIK14)
        VALUES (belgeno, '6', cari, acik[1], acik[2], acik[3], acik[4], acik[5], acik[6], acik[7],
                acik[8], acik[9], acik[10], acik[11], acik[12], acik[13], acik[14]);

        UPDATE dbo.tb_siparis t
           SET ONAYLANMIS = 'E', ENTEGRE = 'E', ENTEGRE_NO = belgeno, ONAY_TARIH = now(),
               AKTARAN = o.KULLANICI_KODU, SIPARIS_YANIT = coalesce(h ->> 'yanit', ''),
               HATAACK = ''
         WHERE t.SIPARIS_NO = s.SIPARIS_NO;
        UPDATE dbo.tb_istek r SET SONUC_NO = s.SIPARIS_NO, MESAJ = belgeno WHERE r.TALEP_ID = TALEPID;
        RETURN QUERY SELECT belgeno, true, ''::text;
    EXCEPTION
        WHEN others THEN
            GET STACKED DIAGNOSTICS ht = MESSAGE_TEXT;
            UPDATE dbo.tb_siparis t SET ONAYLANMIS = 'X', HATAACK = ht
             WHERE t.SIPARIS_NO = s.SIPARIS_NO;
            UPDATE dbo.tb_istek r SET SONUC_NO = s.SIPARIS_NO, MESAJ = ht WHERE r.TALEP_ID = TALEPID;
            RETURN QUERY SELECT ''::text, false, ht;
    END;
END
$$;

-- ------------------------------------------------------------------ printing

-- The customer's tax office and number, printed on his documents.
ALTER TABLE dbo.tb_carisabit
    ADD COLUMN IF NOT EXISTS VERGI_DAIRESI  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS VERGI_NUMARASI text NOT NULL DEFAULT '';

-- Order document FATIRSNO of customer CARIKODU as the printed form shows it: one row per line
-- in the document's order, each carrying the header, the customer and the totals. A document
-- that is not there (or belongs to another customer) is refused, so a print never comes out
-- empty.
DROP FUNCTION IF EXISTS dbo.ap_ErpBelge(text, text);
CREATE FUNCTION dbo.ap_ErpBelge(CARIKODU text, FATIRSNO text)
RETURNS TABLE (FATIRS_NO text, TARIH date, CARI_KODU text, CARI_ISIM text, ADRES1 text,
               IL text, ILCE text, TEL1 text, VERGI_DAIRESI text, VERGI_NUMARASI text,
               SIPARIS_NO text, PLA_KODU text, KDV_DAHILMI text, NAKLIYE_TUTAR numeric,
               BRUTTUTAR numeric, SAT_ISKT numeric, ARATOPLAM numeric, KDV numeric,
               GENELTOPLAM numeric, SEVK_TIPI text, SEVK_FIRMA text, NOT_METNI text,
               SIRA integer, STOK_KODU text, STOK_ADI text, MIKTAR double precision,
               BIRIM text, BRUT_FIYAT double precision, ISK1 double precision,
               ISK2 double precision, ISK3 double precision, ISK4 double precision,
               ISK5 double precision, ISK6 double precision, NET_FIYAT double precision,
               NET_TUTAR numeric, KDV_ORANI double precision, SATIR_NOTU text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o dbo.tb_oturum := dbo.fn_DestekOturumu();
    m dbo.TBLSIPAMAS;
BEGIN
    SELECT * INTO m FROM dbo.TBLSIPAMAS x
     WHERE x.FATIRS_NO = coalesce(FATIRSNO, '') AND x.FTIRSIP = '6'
       AND x.CARI_KODU = coalesce(CARIKODU, '');
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Sipariş belgesi bulunamadı: % (cari %)', coalesce(FATIRSNO, ''),
            coalesce(CARIKODU, '') USING ERRCODE = 'P0002';
    END IF;
    RETURN QUERY
    SELECT m.FATIRS_NO, m.TARIH, m.CARI_KODU, coalesce(c.CARI_ISIM, ''), coalesce(c.ADRES1, ''),
           coalesce(c.IL, ''), coalesce(c.ILCE, ''), coalesce(c.TEL1, ''),
           coalesce(c.VERGI_DAIRESI, ''), coalesce(c.VERGI_NUMARASI, ''), m.ACIKLAMA, m.PLA_KODU,
           m.KDV_DAHILMI::text, m.NAKLIYE_TUTAR, m.BRUTTUTAR, m.SAT_ISKT,
           m.BRUTTUTAR - m.SAT_ISKT, m.KDV, m.GENELTOPLAM, coalesce(e.ACIK3, ''),
           coalesce(e.ACIK4, ''),
           coalesce(e.ACIK8, '') || coalesce(e.ACIK9, '') || coalesce(e.ACIK10, ''),
           t.STRA_SIPKONT, t.STOK_KODU, coalesce(s.STOK_ADI, ''), t.STHAR_GCMIK, t.BIRIM,
           t.STHAR_BF, t.STHAR_SATISK, t.STHAR_SATISK2, t.STHAR_SATISK3, t.STHAR_SATISK4,
           t.STHAR_SATISK5, t.STHAR_SATISK6, t.STHAR_NF,
           round((t.STHAR_GCMIK * t.STHAR_NF)::numeric, 2), t.STHAR_KDV, t.SATIRNOT
      FROM (SELECT 1) z
      LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = m.CARI_KODU
      LEFT JOIN dbo.TBLFATUEK e ON e.FATIRSNO = m.FATIRS_NO AND e.FKOD = '6'
      LEFT JOIN dbo.TBLSIPATRA t ON t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = '6'
      LEFT JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = t.STOK_KODU
     ORDER BY t.STRA_SIPKONT, t.INCKEYNO;
END
$$;
