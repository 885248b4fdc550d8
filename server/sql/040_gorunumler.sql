-- Sources of the customer, product, basket and order lookups.
--
-- Views are dropped and created rather than replaced: a later file may widen one of them, and
-- a replace with fewer columns would fail on the next load. Views that depend on these are
-- recreated by the later files that own them. None of the lookup views reads another, so
-- widening one never drops a sibling.
--
-- The views the client reads are security barriers filtered by the session of the reading
-- connection: a customer view shows only the customers the session may work for, a product
-- view needs a session at all; without one they are empty. They call no function of the kit:
-- a view's functions run with the reader's rights, and the client role may call nothing but
-- the program's own procedures. The two session views below are the kit's inside views.

SET search_path = dbo, public;

-- The calling connection's session as the views see it (fn_OturumVarsa in plain SQL): open,
-- bound to this connection and past its password change. One row or none; the columns the
-- views' rules need come worked out once.
DROP VIEW IF EXISTS dbo.vw_BaglantiOturumu CASCADE;
CREATE VIEW dbo.vw_BaglantiOturumu AS
SELECT o.ID, o.KULLANICI_KODU, o.TUR, o.PLASIYER_KODU, o.TERMINAL_NO, o.CARI_KOD,
       -- A dealer's same-customer group, '' when he has none.
       coalesce((SELECT b.AYNICARI FROM dbo.tb_carisabit b
                  WHERE o.TUR = 0 AND b.CARI_KOD = o.KULLANICI_KODU), '') AS AYNICARI,
       -- A representative's customer codes; none is every customer.
       ARRAY(SELECT p.PLASIYER_KODU FROM dbo.tb_plasiyer_cari p
              WHERE p.PLASIYER_GIRIS_KODU = o.KULLANICI_KODU) AS PLASIYER_KODLARI,
       -- The dealer terminal's right to see quantities, as fn_CariYetki reads it.
       coalesce((SELECT y.MIKTAR_GOSTERME FROM dbo.tb_cariyetki y
                  WHERE o.TUR = 0 AND y.CARI_KOD = o.KULLANICI_KODU
                    AND y.TERMINAL_NO IN (o.TERMINAL_NO, 0)
                  ORDER BY y.TERMINAL_NO DESC
                  LIMIT 1), false) AS MIKTAR_GIZLI
  FROM dbo.tb_oturum o
 WHERE o.PID = pg_backend_pid()
   AND o.BACKEND_START = (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a)
   AND o.KAPANIS IS NULL
   AND NOT o.SIFRE_DEGISMELI
-- A fence: without it the planner would fold the view into its readers and work out the
-- columns above once per customer row.
OFFSET 0;

-- The customer cards the session may work for: fn_CariYetkili's rule in plain SQL (a dealer
-- himself and his same-customer group, a representative the customers of his codes, sales
-- support everyone). tst_gorunumler holds the two to the same answers.
DROP VIEW IF EXISTS dbo.vw_OturumCarileri CASCADE;
CREATE VIEW dbo.vw_OturumCarileri AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.CARI_DURUMU, c.AYNICARI,
       c.IS_KARGOLIMIT, c.KOSUL_KODU, c.PLASIYER_KODU, c.GRUBU
  FROM dbo.vw_BaglantiOturumu o
  JOIN dbo.tb_carisabit c
    ON CASE o.TUR
           WHEN 0 THEN c.CARI_KOD = o.KULLANICI_KODU
                       OR (o.AYNICARI <> '' AND c.AYNICARI = o.AYNICARI)
           WHEN 2 THEN true
           ELSE cardinality(o.PLASIYER_KODLARI) = 0
                OR c.PLASIYER_KODU = ANY (o.PLASIYER_KODLARI)
       END;

DROP VIEW IF EXISTS dbo.VW_CARI CASCADE;
CREATE VIEW dbo.VW_CARI WITH (security_barrier) AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.CARI_DURUMU, c.AYNICARI,
       c.IS_KARGOLIMIT, c.KOSUL_KODU, c.PLASIYER_KODU, c.GRUBU
  FROM dbo.vw_OturumCarileri c;

-- BAKIYE is debit minus credit; BAKIYE_R shows it the Turkish way, "1.234,50 B" for a debit
-- balance and "1.234,50 A" for a credit one. It carries CARI_KOD, IL, ILCE, PLASIYER_KODU,
-- KOSUL_KODU and GRUBU with the customer card's meaning, as vw_musteri_aciksepet does.
DROP VIEW IF EXISTS dbo.VW_CARIBAKIYE CASCADE;
CREATE VIEW dbo.VW_CARIBAKIYE WITH (security_barrier) AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.TEL1, c.IL, c.ILCE,
       b.BAKIYE,
       translate(to_char(abs(b.BAKIYE), 'FM999,999,999,999,990.00'), ',.', '.,')
           || CASE WHEN b.BAKIYE > 0 THEN ' B' WHEN b.BAKIYE < 0 THEN ' A' ELSE '' END
           AS BAKIYE_R,
       c.PLASIYER_KODU, c.KOSUL_KODU AS Kosul_Kodu, c.GRUBU
  FROM dbo.vw_OturumCarileri c
  LEFT JOIN LATERAL (SELECT coalesce(sum(h.BORC - h.ALACAK), 0)::numeric(18, 2) AS BAKIYE
                       FROM dbo.TBLCAHAR h
                      WHERE h.CARI_KOD = c.CARI_KOD) b ON true;

-- vw_liste, the product list, is made with the product search (095_stok_bilgi.sql).

-- Open baskets per customer and per the user who wrote the rows: PLASIYER_KODU is the
-- representative's login code on the rows he wrote, '' on the dealer's own rows. TUTAR is at
-- the special price where one was given, otherwise at the list price.
DROP VIEW IF EXISTS dbo.vw_pls_aciksepet CASCADE;
CREATE VIEW dbo.vw_pls_aciksepet WITH (security_barrier) AS
SELECT s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, s.PLASIYER_KODU,
       count(*)::integer AS KALEMADET,
       sum(s.MIKTAR::numeric * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT::numeric
                                    ELSE coalesce(st.SATIS_FIAT1, 0) END)::numeric(18, 2)
           AS TUTAR
  FROM dbo.tb_sepet s
  JOIN dbo.vw_OturumCarileri c ON c.CARI_KOD = s.CARI_KODU
  LEFT JOIN dbo.TBLSTSABIT st ON st.STOK_KODU = s.STOK_KODU
 GROUP BY s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, s.PLASIYER_KODU;

-- Open baskets per customer, whoever wrote them; PLASIYER_KODU is the customer's
-- representative, as in VW_CARIBAKIYE.
DROP VIEW IF EXISTS dbo.vw_musteri_aciksepet CASCADE;
CREATE VIEW dbo.vw_musteri_aciksepet WITH (security_barrier) AS
SELECT s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, c.PLASIYER_KODU, c.GRUBU,
       max(s.KAYIT_ZAMANI) AS KAYITTARIH,
       count(*)::integer AS KALEMADET,
       sum(s.MIKTAR::numeric * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT::numeric
                                    ELSE coalesce(st.SATIS_FIAT1, 0) END)::numeric(18, 2)
           AS TUTAR,
       s.CARI_KODU AS CARI_KOD, c.KOSUL_KODU
  FROM dbo.tb_sepet s
  JOIN dbo.vw_OturumCarileri c ON c.CARI_KOD = s.CARI_KODU
  LEFT JOIN dbo.TBLSTSABIT st ON st.STOK_KODU = s.STOK_KODU
 GROUP BY s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, c.PLASIYER_KODU, c.GRUBU, c.KOSUL_KODU;

-- Orders still waiting for the support desk.
DROP VIEW IF EXISTS dbo.VW_SIPARIS_TESLIM CASCADE;
CREATE VIEW dbo.VW_SIPARIS_TESLIM WITH (security_barrier) AS
SELECT s.SIPARIS_NO AS sipno, s.CARI_KODU AS cari_kod, c.CARI_ISIM AS cari_isim,
       s.TARIH AS Tarih
  FROM dbo.tb_siparis s
  JOIN dbo.vw_OturumCarileri c ON c.CARI_KOD = s.CARI_KODU
 WHERE s.ONAYLANMIS = 'H';

-- Customer orders as the ERP holds them.
DROP VIEW IF EXISTS dbo.VW_MUSTERI_SIPARIS CASCADE;
CREATE VIEW dbo.VW_MUSTERI_SIPARIS WITH (security_barrier) AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, c.CARI_ISIM, m.TARIH
  FROM dbo.TBLSIPAMAS m
  JOIN dbo.vw_OturumCarileri c ON c.CARI_KOD = m.CARI_KODU
 WHERE m.FTIRSIP = '6';

-- The complementary groups of the lookup, as the table holds them, for a session only; the
-- client role reads no table.
DROP VIEW IF EXISTS dbo.vw_tamamlayici_urun CASCADE;
CREATE VIEW dbo.vw_tamamlayici_urun WITH (security_barrier) AS
SELECT t.TAMAMLAYICI_ID, t.KOD, t.ACIKLAMA
  FROM dbo.TB_TAMAMLAYICI_URUN t
 WHERE EXISTS (SELECT FROM dbo.vw_BaglantiOturumu);

DROP VIEW IF EXISTS dbo.VW_MARKA CASCADE;
CREATE VIEW dbo.VW_MARKA WITH (security_barrier) AS
SELECT DISTINCT s.MARKA
  FROM dbo.TBLSTSABIT s
 WHERE coalesce(s.MARKA, '') <> ''
   AND EXISTS (SELECT FROM dbo.vw_BaglantiOturumu);

-- ------------------------------------------------------------------ the customer list's figure

-- The overdue part of a customer's balance: debits due more than VADE days ago, looking back
-- at most GUN days (NULL = no limit). Payments settle the oldest debits first, so what is
-- still open is the newest debt; the overdue part is what remains once the debits not yet
-- overdue are taken from the balance, never more than the overdue debits themselves nor the
-- balance. A movement without a due date falls due on its date. NULL for a customer the
-- session may not work for. The client calls it beside VW_CARIBAKIYE, so it reads the
-- movements with the owner's rights, and the session's customers as that view does.
CREATE OR REPLACE FUNCTION dbo.af_YaslandirmaToplami(CARI_KOD text, BAKIYE numeric,
                                                     VADE integer, GUN integer)
RETURNS numeric
LANGUAGE sql
STABLE PARALLEL RESTRICTED
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT CASE
               WHEN coalesce($2, 0) <= 0 THEN 0::numeric
               ELSE greatest(0::numeric, least($2, h.gecikmis, $2 - h.gelecek))
           END
      FROM (SELECT current_date - least(greatest(coalesce($3, 0), -36500), 36500) AS sinir,
                   CASE WHEN $4 IS NOT NULL
                        THEN current_date - least(greatest($4, 0), 36500) END AS ilk) AS g,
           LATERAL (SELECT coalesce(sum(c.BORC) FILTER (
                               WHERE coalesce(c.VADE_TARIHI, c.TARIH) < g.sinir
                                 AND (g.ilk IS NULL OR coalesce(c.VADE_TARIHI, c.TARIH) >= g.ilk)),
                               0) AS gecikmis,
                           coalesce(sum(c.BORC) FILTER (
                               WHERE coalesce(c.VADE_TARIHI, c.TARIH) >= g.sinir), 0) AS gelecek
                      FROM dbo.TBLCAHAR c
                     WHERE c.CARI_KOD = $1
                       AND c.BORC > 0) AS h
     WHERE EXISTS (SELECT FROM dbo.vw_OturumCarileri y WHERE y.CARI_KOD = $1)
$$;
