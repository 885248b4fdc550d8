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

-- ------------------------------------------------------------------ shared pieces

-- The longest line note the client's box takes.
CREATE OR REPLACE FUNCTION dbo.fn_SepetNotSiniri()
RETURNS integer
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT 35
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
-- quantity added to the row already there, which passes to the session's user with the
-- discount, note and special price given; the row comes back. One statement, so two users adding the same
-- product at once end in one row.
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
BEGIN
    PERFORM dbo.fn_SiparisIzni(cari);
    IF kod IS NULL THEN
        RAISE EXCEPTION 'Stok bulunamadı: %', ap_SepetEkle.STOK_KODU USING ERRCODE = 'P0002';
    END IF;
    PERFORM dbo.fn_SepetDegerleri(coalesce(ap_SepetEkle.MIKTAR, 0), ap_SepetEkle.CEP_ISK,
                                  ap_SepetEkle.SP_NOT, ap_SepetEkle.OZELFIYAT);
    RETURN QUERY
    INSERT INTO dbo.tb_sepet AS s (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                                   TERMINAL_NO, CEP_ISK, KAYIT_ID, SP_NOT, OZELFIYAT)
    VALUES (cari, kod, ap_SepetEkle.MIKTAR,
            CASE WHEN o.TUR = 0 THEN 'H' ELSE 'E' END,
            CASE WHEN o.TUR = 0 THEN '' ELSE o.KULLANICI_KODU END,
            o.TERMINAL_NO, coalesce(ap_SepetEkle.CEP_ISK, 0),
            CASE WHEN o.TUR = 0 THEN cari ELSE o.KULLANICI_KODU END,
            coalesce(ap_SepetEkle.SP_NOT, ''), coalesce(ap_SepetEkle.OZELFIYAT, 0))
    ON CONFLICT (CARI_KODU, STOK_KODU) DO UPDATE
       SET MIKTAR = s.MIKTAR + EXCLUDED.MIKTAR,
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
BEGIN
    PERFORM dbo.fn_SepetDegerleri(coalesce(ap_SepetGuncelle.MIKTAR, 0), ap_SepetGuncelle.CEP_ISK,
                                  ap_SepetGuncelle.SP_NOT, ap_SepetGuncelle.OZELFIYAT);
    RETURN QUERY
    UPDATE dbo.tb_sepet t
       SET MIKTAR = ap_SepetGuncelle.MIKTAR,
           CEP_ISK = coalesce(ap_SepetGuncelle.CEP_ISK, 0),
           SP_NOT = coalesce(ap_SepetGuncelle.SP_NOT, ''),
           OZELFIYAT = coalesce(ap_SepetGuncelle.OZELFIYAT, 0),
           PLASIYERMI = CASE WHEN o.TUR = 0 THEN 'H' ELSE 'E' END,
           PLASIYER_KODU = CASE WHEN o.TUR = 0 THEN '' ELSE o.KULLANICI_KODU END,
           TERMINAL_NO = o.TERMINAL_NO,
           KAYIT_ID = CASE WHEN o.TUR = 0 THEN s.CARI_KODU ELSE o.KULLANICI_KODU END,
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
