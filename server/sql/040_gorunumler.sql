-- Sources of the customer, product, basket and order lookups.
--
-- Views are dropped and created rather than replaced: a later file may widen one of them, and
-- a replace with fewer columns would fail on the next load. Views that depend on these are
-- recreated by the later files that own them. None of these views reads another, so widening
-- one never drops a sibling.

SET search_path = dbo, public;

DROP VIEW IF EXISTS dbo.VW_CARI CASCADE;
CREATE VIEW dbo.VW_CARI AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.CARI_DURUMU, c.AYNICARI,
       c.IS_KARGOLIMIT, c.KOSUL_KODU, c.PLASIYER_KODU, c.GRUBU
  FROM dbo.tb_carisabit c;

-- BAKIYE is debit minus credit; BAKIYE_R shows it the Turkish way, "1.234,50 B" for a debit
-- balance and "1.234,50 A" for a credit one.
-- A representative's restriction line (PLSKISIT) runs against this view and
-- vw_musteri_aciksepet alike, so both carry CARI_KOD, IL, ILCE, PLASIYER_KODU, KOSUL_KODU and
-- GRUBU with the same meaning (the customer card's).
DROP VIEW IF EXISTS dbo.VW_CARIBAKIYE CASCADE;
CREATE VIEW dbo.VW_CARIBAKIYE AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.TEL1, c.IL, c.ILCE,
       b.BAKIYE,
       translate(to_char(abs(b.BAKIYE), 'FM999,999,999,999,990.00'), ',.', '.,')
           || CASE WHEN b.BAKIYE > 0 THEN ' B' WHEN b.BAKIYE < 0 THEN ' A' ELSE '' END
           AS BAKIYE_R,
       c.PLASIYER_KODU, c.KOSUL_KODU AS Kosul_Kodu, c.GRUBU
  FROM dbo.tb_carisabit c
  LEFT JOIN LATERAL (SELECT coalesce(sum(h.BORC - h.ALACAK), 0)::numeric(18, 2) AS BAKIYE
                       FROM dbo.TBLCAHAR h
                      WHERE h.CARI_KOD = c.CARI_KOD) b ON true;

-- vw_liste, the product list, is made with the product search (095_stok_bilgi.sql).

-- Open baskets per customer and per the user who wrote the rows: PLASIYER_KODU is the
-- representative's login code on the rows he wrote, '' on the dealer's own rows. TUTAR is at
-- the special price where one was given, otherwise at the list price.
DROP VIEW IF EXISTS dbo.vw_pls_aciksepet CASCADE;
CREATE VIEW dbo.vw_pls_aciksepet AS
SELECT s.CARI_KODU, coalesce(c.CARI_ISIM, '') AS CARI_ISIM, coalesce(c.ILCE, '') AS ILCE,
       coalesce(c.IL, '') AS IL, s.PLASIYER_KODU,
       count(*)::integer AS KALEMADET,
       sum(s.MIKTAR::numeric * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT::numeric
                                    ELSE coalesce(st.SATIS_FIAT1, 0) END)::numeric(18, 2)
           AS TUTAR
  FROM dbo.tb_sepet s
  LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = s.CARI_KODU
  LEFT JOIN dbo.TBLSTSABIT st ON st.STOK_KODU = s.STOK_KODU
 GROUP BY s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, s.PLASIYER_KODU;

-- Open baskets per customer, whoever wrote them; PLASIYER_KODU is the customer's
-- representative, as in VW_CARIBAKIYE.
DROP VIEW IF EXISTS dbo.vw_musteri_aciksepet CASCADE;
CREATE VIEW dbo.vw_musteri_aciksepet AS
SELECT s.CARI_KODU, coalesce(c.CARI_ISIM, '') AS CARI_ISIM, coalesce(c.ILCE, '') AS ILCE,
       coalesce(c.IL, '') AS IL, coalesce(c.PLASIYER_KODU, '') AS PLASIYER_KODU,
       coalesce(c.GRUBU, '') AS GRUBU,
       max(s.KAYIT_ZAMANI) AS KAYITTARIH,
       count(*)::integer AS KALEMADET,
       sum(s.MIKTAR::numeric * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT::numeric
                                    ELSE coalesce(st.SATIS_FIAT1, 0) END)::numeric(18, 2)
           AS TUTAR,
       s.CARI_KODU AS CARI_KOD, coalesce(c.KOSUL_KODU, '') AS KOSUL_KODU
  FROM dbo.tb_sepet s
  LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = s.CARI_KODU
  LEFT JOIN dbo.TBLSTSABIT st ON st.STOK_KODU = s.STOK_KODU
 GROUP BY s.CARI_KODU, c.CARI_ISIM, c.ILCE, c.IL, c.PLASIYER_KODU, c.GRUBU, c.KOSUL_KODU;

-- Orders still waiting for the support desk.
DROP VIEW IF EXISTS dbo.VW_SIPARIS_TESLIM CASCADE;
CREATE VIEW dbo.VW_SIPARIS_TESLIM AS
SELECT s.SIPARIS_NO AS sipno, s.CARI_KODU AS cari_kod, coalesce(c.CARI_ISIM, '') AS cari_isim,
       s.TARIH AS Tarih
  FROM dbo.tb_siparis s
  LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = s.CARI_KODU
 WHERE s.ONAYLANMIS = 'H';

-- Customer orders as the ERP holds them.
DROP VIEW IF EXISTS dbo.VW_MUSTERI_SIPARIS CASCADE;
CREATE VIEW dbo.VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, coalesce(c.CARI_ISIM, '') AS CARI_ISIM, m.TARIH
  FROM dbo.TBLSIPAMAS m
  LEFT JOIN dbo.tb_carisabit c ON c.CARI_KOD = m.CARI_KODU
 WHERE m.FTIRSIP = '6';

DROP VIEW IF EXISTS dbo.VW_MARKA CASCADE;
CREATE VIEW dbo.VW_MARKA AS
SELECT DISTINCT s.MARKA
  FROM dbo.TBLSTSABIT s
 WHERE coalesce(s.MARKA, '') <> '';
