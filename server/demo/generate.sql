-- Demo data for a believable distributor, sized by the psql variable scale:
--   psql -v scale=N -f generate.sql
-- Rows it makes carry a marker so that a second run replaces them instead of doubling them.
--
-- Fixed demo accounts (they exist at every scale):
--
-- | Login (mode)                   | Password | Terminal | What it shows                                  |
-- |--------------------------------|----------|----------|------------------------------------------------|
-- | 120.01.001 (dealer)            | 1234     | 1, 2, 12 | Şahin Oto, İstanbul; same-customer group GRP01 |
-- |                                |          |          | with 120.01.002; terminal 12 may not order or  |
-- |                                |          |          | pay by card; part of its debt is overdue       |
-- | 120.01.002 (dealer)            | vlm      | 1        | initial password: the client forces a change;  |
-- |                                |          |          | second account of group GRP01                  |
-- | 120.02.001 (dealer)            | 1234     | 1        | Ankara; quantities hidden, no pictures; pays   |
-- |                                |          |          | its orders by card before they are stored      |
-- | 120.04.001 (dealer)            | 1234     | 1        | status 'B', locked for invoice operations      |
-- | 120.05.001 (dealer)            | 1234     | 1        | status 'C', locked for every operation         |
-- | 120.01.098 (dealer)            | 1234     | 1        | no sales representative: login code 2          |
-- | 120.01.099 (dealer)            | 1234     | 1        | login not allowed: login code 6                |
-- | plasiyer1 (representative)     | 1234     | any      | P01, restricted to P01's customers             |
-- | plasiyer2 (representative)     | 1234     | any      | P02, every customer, special prices            |
-- | plasiyer3 (representative)     | 1234     | any      | P03, restricted to P02's and P03's customers   |
-- | destek (sales support, kind 2) | 1234     | any      | no representative code: sees every customer    |
-- | bolge (kind 3)                 | 1234     | any      | P03; changes passwords in the dealer table     |
--
-- Products: see urunler.sql (500 per scale unit, fixed test products listed there).
--
-- The initial password new accounts get is "vlm". Other generated dealers have terminal 1 set
-- up with 1234 when their number is a multiple of 3, and no terminal otherwise.
-- Representatives P01, P02 and P03 look after the İstanbul/Ankara, İzmir/Bursa and
-- Konya/Gaziantep dealers.

\set ON_ERROR_STOP on
\if :{?scale}
\else
\set scale 1
\endif

SET search_path = dbo, public;

BEGIN;

-- Row by row upkeep of the product search's tables would make a large scale crawl: they are
-- rebuilt at the end instead.
DO $$ BEGIN PERFORM dbo.fn_UrunTetikleri(false); END $$;

-- Closed connections of the last weeks.
DELETE FROM dbo.tb_baglanti WHERE UYGULAMA_ADI LIKE 'VelmoraB2B demo%';

INSERT INTO dbo.tb_baglanti (KULLANICI_KODU, TERMINAL_NO, UYGULAMA_ADI, GIRIS_ZAMANI, CIKIS_ZAMANI)
SELECT format('DEMO%s', lpad((1 + n % 20)::text, 3, '0')),
       100 + n % 7,
       'VelmoraB2B demo',
       giris,
       giris + make_interval(mins => 5 + (n * 37) % 240)
  FROM generate_series(1, 25 * (:'scale')::integer) AS n,
       LATERAL (SELECT date_trunc('minute', now())
                       - make_interval(days => 1 + n % 30, hours => (n * 7) % 10)) AS g(giris);

-- Dealers are the customers whose code starts with "120.", products "VLM-", complementary
-- groups "TMM-"; the fixed staff logins are listed below.
DELETE FROM dbo.tb_sepet WHERE CARI_KODU LIKE '120.%';
DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE '120.%';
DELETE FROM dbo.TBLSIPAMAS WHERE CARI_KODU LIKE '120.%';
DELETE FROM dbo.TBLCAHAR WHERE CARI_KOD LIKE '120.%';
DELETE FROM dbo.tb_carisabit WHERE CARI_KOD LIKE '120.%';
DELETE FROM dbo.tb_plasiyer
 WHERE PLASIYER_GIRIS_KODU IN ('plasiyer1', 'plasiyer2', 'plasiyer3', 'destek', 'bolge');
DELETE FROM dbo.TB_PLSKAYIT WHERE KOD IN ('P01', 'P02', 'P03');
DELETE FROM dbo.TBLSTSABIT WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_TAMAMLAYICI_URUN WHERE KOD LIKE 'TMM-%';

-- ------------------------------------------------------------------ sales representatives

INSERT INTO dbo.TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES
    ('P01', 'Murat Yılmaz', '0532 111 22 33', 'murat.yilmaz@velmora.example'),
    ('P02', 'Ayşe Demir', '0533 444 55 66', 'ayse.demir@velmora.example'),
    ('P03', 'Göksel Çınar', '0535 777 88 99', 'goksel.cinar@velmora.example');

INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, ADI, SIFRE, KULLANICITIPI,
                             NETSISADI, NETSISFIFRE, ISK_ISACTIVE, ISKKISIT_ISACTIVE,
                             SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI)
SELECT v.kod, v.pls, v.adi, dbo.fn_SifreOzeti(upper(md5('1234'))), v.tip, v.erpAdi,
       dbo.af_Kodla(v.erpSifre), v.isk, v.iskKisit, v.sipMsj, v.posMsj, v.ozel, v.iade
  FROM (VALUES
        ('plasiyer1', 'P01', 'Murat Yılmaz', 1, 'MURAT', 'Mrt.2024', true, true, false, false,
         false, 'E'),
        ('plasiyer2', 'P02', 'Ayşe Demir', 1, 'AYSE', 'Ayş.2024', true, false, false, false,
         true, 'E'),
        ('plasiyer3', 'P03', 'Göksel Çınar', 1, 'GOKSEL', 'Gök.2024', false, false, false,
         false, false, 'H'),
        ('destek', '', 'Satış Destek', 2, 'DESTEK', 'Dst.2024', false, false, true, true, true,
         'E'),
        ('bolge', 'P03', 'Bölge Sorumlusu', 3, 'BOLGE', 'Blg.2024', false, false, false, false,
         false, 'H'))
       AS v(kod, pls, adi, tip, erpAdi, erpSifre, isk, iskKisit, sipMsj, posMsj, ozel, iade);

-- Whose customers each representative works for (plasiyer2 and the support desk: everyone);
-- the server restricts every customer list and procedure to these rows.
DELETE FROM dbo.tb_plasiyer_cari
 WHERE PLASIYER_GIRIS_KODU IN ('plasiyer1', 'plasiyer2', 'plasiyer3', 'destek', 'bolge');
INSERT INTO dbo.tb_plasiyer_cari (PLASIYER_GIRIS_KODU, PLASIYER_KODU) VALUES
    ('plasiyer1', 'P01'), ('plasiyer3', 'P02'), ('plasiyer3', 'P03'), ('bolge', 'P03');

-- The ERP users behind the staff's ERP logins, with the same passwords.
DELETE FROM dbo.TBLERPKULLANICI
 WHERE KULLANICI_ADI IN ('MURAT', 'AYSE', 'GOKSEL', 'DESTEK', 'BOLGE');
SELECT dbo.fn_ErpKullaniciKur(v.adi, v.sifre)
  FROM (VALUES ('MURAT', 'Mrt.2024'), ('AYSE', 'Ayş.2024'), ('GOKSEL', 'Gök.2024'),
               ('DESTEK', 'Dst.2024'), ('BOLGE', 'Blg.2024')) AS v(adi, sifre);

-- ------------------------------------------------------------------ dealers

-- One bcrypt hash for every generated dealer that shares the password 1234: hashing each one
-- would make a large scale take minutes. The fixed accounts get hashes of their own below.
CREATE TEMP TABLE demo_ozet ON COMMIT DROP AS
SELECT dbo.fn_SifreOzeti(upper(md5('1234'))) AS h1234;

CREATE TEMP TABLE demo_bolge (bolge integer PRIMARY KEY, il text, ilceler text[], pls text,
                              alan text) ON COMMIT DROP;
INSERT INTO demo_bolge VALUES
    (1, 'İstanbul', ARRAY['Kadıköy', 'Ümraniye', 'Şişli', 'Bağcılar'], 'P01', '0216'),
    (2, 'Ankara', ARRAY['Çankaya', 'Yenimahalle', 'Keçiören'], 'P01', '0312'),
    (3, 'İzmir', ARRAY['Bornova', 'Karşıyaka', 'Çiğli'], 'P02', '0232'),
    (4, 'Bursa', ARRAY['Osmangazi', 'Nilüfer', 'İnegöl'], 'P02', '0224'),
    (5, 'Konya', ARRAY['Selçuklu', 'Meram', 'Ereğli'], 'P03', '0332'),
    (6, 'Gaziantep', ARRAY['Şahinbey', 'Şehitkamil', 'İslahiye'], 'P03', '0342');

INSERT INTO dbo.tb_carisabit (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1, PLASIYER_KODU,
                              KOSUL_KODU, GRUBU, AYNICARI, IS_KARGOLIMIT, IADEYETKI, SIFRE1)
SELECT format('120.%s.%s', lpad(b.bolge::text, 2, '0'),
              lpad(k::text, greatest(3, length(k::text)), '0')),
       (ARRAY['Şahin', 'Güneş', 'Öztürk', 'Çelik', 'Yıldız', 'Doğan', 'Işık', 'Ağaoğlu',
              'Kılıç', 'Ünal', 'Erdoğan', 'Aydın', 'Korkmaz', 'Özdemir', 'Çakır'])[1 + (n - 1) % 15]
           || ' ' ||
       (ARRAY['Oto Yedek Parça Ltd. Şti.', 'Otomotiv San. Tic. A.Ş.', 'Oto Elektrik',
              'Rulman ve Fren', 'Motor Parçaları', 'Oto Cam ve Aksesuar', 'Kardeşler Otomotiv'])
           [1 + ((n - 1) / 15 + n) % 7],
       format('%s Sanayi Sitesi %s. Blok No:%s', b.ilceler[1 + k % array_length(b.ilceler, 1)],
              1 + n % 9, 1 + n % 40),
       b.il,
       b.ilceler[1 + k % array_length(b.ilceler, 1)],
       format('%s %s %s %s', b.alan, 300 + n % 700, lpad((n * 7 % 100)::text, 2, '0'),
              lpad((n * 13 % 100)::text, 2, '0')),
       b.pls,
       (ARRAY['K1', 'K2', 'K3'])[1 + (nk.k + nk.bolge) % 3],
       (ARRAY['BAYİ', 'SERVİS', 'TOPTAN', 'BAYİ', 'FİLO'])[1 + n % 5],
       CASE WHEN n % 10 IN (4, 5) THEN format('GRP%s', 10 + n / 10) ELSE '' END,
       n % 4 = 0,
       CASE WHEN n % 2 = 0 THEN 'E' ELSE 'H' END,
       CASE WHEN n % 3 = 0 THEN o.h1234 END
  FROM generate_series(1, 30 * (:'scale')::integer) AS n,
       LATERAL (SELECT 1 + (n - 1) % 6 AS bolge, 1 + (n - 1) / 6 AS k) AS nk,
       demo_bolge b,
       demo_ozet o
 WHERE b.bolge = nk.bolge;

-- The fixed accounts of the table at the top; 120.01.098 and 120.01.099 are generated only at
-- large scales, so they are added here when missing.
INSERT INTO dbo.tb_carisabit (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1, PLASIYER_KODU,
                              KOSUL_KODU, GRUBU)
VALUES ('120.01.098', 'Yeni Kayıt Oto Yedek Parça', 'Bağcılar Sanayi Sitesi 9. Blok No:98',
        'İstanbul', 'Bağcılar', '0216 398 00 98', 'P01', 'K1', 'BAYİ'),
       ('120.01.099', 'Eski Hesap Otomotiv', 'Kadıköy Sanayi Sitesi 9. Blok No:99',
        'İstanbul', 'Kadıköy', '0216 399 00 99', 'P01', 'K1', 'BAYİ')
ON CONFLICT (CARI_KOD) DO NOTHING;
UPDATE dbo.tb_carisabit
   SET CARI_ISIM = 'Şahin Oto Yedek Parça Ltd. Şti.', AYNICARI = 'GRP01',
       SIFRE1 = dbo.fn_SifreOzeti(upper(md5('1234'))),
       SIFRE2 = dbo.fn_SifreOzeti(upper(md5('1234'))),
       SIFRE12 = dbo.fn_SifreOzeti(upper(md5('1234')))
 WHERE CARI_KOD = '120.01.001';
UPDATE dbo.tb_carisabit
   SET CARI_ISIM = 'Şahin Oto Yedek Parça Ltd. Şti. Ümraniye Şubesi', AYNICARI = 'GRP01',
       SIFRE1 = dbo.fn_SifreOzeti(upper(md5('vlm')))
 WHERE CARI_KOD = '120.01.002';
UPDATE dbo.tb_carisabit SET SIFRE1 = dbo.fn_SifreOzeti(upper(md5('1234')))
 WHERE CARI_KOD IN ('120.02.001', '120.04.001', '120.05.001', '120.01.098', '120.01.099');
UPDATE dbo.tb_carisabit SET CARI_DURUMU = 'B' WHERE CARI_KOD = '120.04.001';
UPDATE dbo.tb_carisabit SET CARI_DURUMU = 'C' WHERE CARI_KOD = '120.05.001';
UPDATE dbo.tb_carisabit SET PLASIYER_KODU = '' WHERE CARI_KOD = '120.01.098';
UPDATE dbo.tb_carisabit SET GIRIS_IZNI = false WHERE CARI_KOD = '120.01.099';

-- Rights: a default row for every third dealer, per-terminal rows for the fixed accounts.
INSERT INTO dbo.tb_cariyetki (CARI_KOD, TERMINAL_NO, POS_KULLANIM, REPXPERT_GORME)
SELECT c.CARI_KOD, 0, right(c.CARI_KOD, 1) <> '5', right(c.CARI_KOD, 1) IN ('1', '2', '3')
  FROM dbo.tb_carisabit c
 WHERE c.CARI_KOD LIKE '120.%'
   AND c.SIFRE1 IS NOT NULL
   AND c.CARI_KOD NOT IN ('120.02.001');
INSERT INTO dbo.tb_cariyetki (CARI_KOD, TERMINAL_NO, SIPARIS_GECME, POS_KULLANIM)
VALUES ('120.01.001', 12, false, false);
INSERT INTO dbo.tb_cariyetki (CARI_KOD, TERMINAL_NO, RESIM_GOSTER, MIKTAR_GOSTERME)
VALUES ('120.02.001', 1, false, true);

-- ------------------------------------------------------------------ account movements

-- Invoices fall due 60 days after their date, so the older ones are overdue; payments cover
-- part of them. Dealer 120.01.001: 10.000,00 overdue, 4.500,50 not yet due, 6.000,00 paid.
INSERT INTO dbo.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK, ACIKLAMA, BELGE_NO)
SELECT c.CARI_KOD, current_date - g.gun, current_date - g.gun + 60,
       500 + (c.sira * 7919 + m * 1049) % 4000 + ((c.sira + m) % 100) / 100.0, 0,
       'Satış Faturası', format('SF%s%s', lpad(c.sira::text, 6, '0'), m)
  FROM (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD)::integer AS sira
          FROM dbo.tb_carisabit WHERE CARI_KOD LIKE '120.%' AND CARI_KOD <> '120.01.001') c,
       generate_series(1, 6) AS m,
       LATERAL (SELECT m * 30 + c.sira % 20 AS gun) AS g
UNION ALL
SELECT c.CARI_KOD, current_date - g.gun, current_date - g.gun, 0,
       400 + (c.sira * 6563 + m * 887) % 3000,
       'Tahsilat', format('TH%s%s', lpad(c.sira::text, 6, '0'), m)
  FROM (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD)::integer AS sira
          FROM dbo.tb_carisabit WHERE CARI_KOD LIKE '120.%' AND CARI_KOD <> '120.01.001') c,
       generate_series(1, 3) AS m,
       LATERAL (SELECT m * 45 + c.sira % 15 AS gun) AS g
UNION ALL
-- Some dealers paid in advance and stand in credit.
SELECT c.CARI_KOD, current_date - 10, current_date - 10, 0, 25000, 'Avans Tahsilat',
       format('AV%s', lpad(c.sira::text, 6, '0'))
  FROM (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD)::integer AS sira
          FROM dbo.tb_carisabit WHERE CARI_KOD LIKE '120.%' AND CARI_KOD <> '120.01.001') c
 WHERE c.sira % 7 = 0;

INSERT INTO dbo.TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK, ACIKLAMA, BELGE_NO)
VALUES ('120.01.001', current_date - 150, current_date - 90, 10000, 0, 'Satış Faturası',
        'SF0000011'),
       ('120.01.001', current_date - 40, current_date + 20, 4500.50, 0, 'Satış Faturası',
        'SF0000012'),
       ('120.01.001', current_date - 60, current_date - 60, 0, 6000, 'Tahsilat', 'TH0000011');

-- ------------------------------------------------------------------ products

INSERT INTO dbo.TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2, MARKA, URETICI_KODU,
                            MUADIL_GRUP, SATIS_FIAT1)
SELECT format('VLM-%s', lpad(i::text, 4, '0')),
       u.ad || ' ' || (ARRAY['Binek', 'Hafif Ticari', 'Ağır Vasıta'])[1 + i % 3],
       u.grup,
       (ARRAY['BİNEK', 'TİCARİ', 'AĞIR'])[1 + i % 3],
       (ARRAY['YERLİ', 'İTHAL'])[1 + i % 2],
       (ARRAY['KARTAL', 'ŞİMŞEK', 'ÖZGÜR', 'TURNA', 'DÖRTÇELİK', 'ANADOLU FREN'])[1 + i % 6],
       format('OE-%s-%s', 1000 + i * 7, i % 9),
       format('MG%s', u.sira),
       round((45 + (i * 97) % 1500 + (i % 4) * 0.25)::numeric, 2)
  FROM generate_series(1, 40) AS i,
       LATERAL (SELECT 1 + (i - 1) % 10 AS sira) AS s,
       LATERAL (SELECT s.sira,
                       (ARRAY['Fren Balatası Ön', 'Yağ Filtresi', 'Hava Filtresi',
                              'Debriyaj Seti', 'Amortisör Arka', 'Buji', 'Triger Seti',
                              'Rot Başı', 'Silecek Süpürgesi', 'Far Ampulü H7'])[s.sira] AS ad,
                       (ARRAY['FREN', 'FİLTRE', 'FİLTRE', 'ŞANZIMAN', 'SÜSPANSİYON',
                              'ATEŞLEME', 'MOTOR', 'DİREKSİYON', 'AKSESUAR',
                              'ELEKTRİK'])[s.sira] AS grup) AS u;

INSERT INTO dbo.TB_TAMAMLAYICI_URUN (KOD, ACIKLAMA) VALUES
    ('TMM-1', 'Fren Bakım Seti'),
    ('TMM-2', 'Periyodik Bakım'),
    ('TMM-3', 'Debriyaj Değişimi'),
    ('TMM-4', 'Ön Takım Yenileme');

-- The catalogue the product search works on (categories, vehicles, brands, generated products,
-- stock, prices, campaigns, pictures, ...) and the fixed products the tests rely on.
\ir urunler.sql

-- ------------------------------------------------------------------ baskets and orders

-- Open baskets for every fifth dealer: the dealer's own rows, and rows its representative
-- wrote for it (PLASIYER_KODU = the representative's login code).
INSERT INTO dbo.tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU,
                          TERMINAL_NO, KAYIT_ID, SP_NOT, OZELFIYAT, SP_ONAY, KAYIT_ZAMANI)
SELECT c.CARI_KOD,
       format('VLM-%s', lpad((1 + (c.sira * 3 + m * 11) % 40)::text, 4, '0')),
       1 + (c.sira + m) % 6,
       CASE WHEN rep THEN 'E' ELSE 'H' END,
       CASE WHEN rep THEN p.PLASIYER_GIRIS_KODU ELSE '' END,
       1,
       CASE WHEN rep THEN p.PLASIYER_GIRIS_KODU ELSE c.CARI_KOD END,
       CASE WHEN m = 1 THEN 'Acil' ELSE '' END,
       CASE WHEN m = 3 THEN 99.90 ELSE 0 END,
       (m % 2)::integer,
       now() - make_interval(days => (c.sira + m) % 9, hours => m)
  FROM (SELECT CARI_KOD, PLASIYER_KODU, row_number() OVER (ORDER BY CARI_KOD)::integer AS sira
          FROM dbo.tb_carisabit
         WHERE CARI_KOD LIKE '120.%' AND CARI_KOD <> '120.01.001') c
  LEFT JOIN dbo.tb_plasiyer p
         ON p.PLASIYER_KODU = c.PLASIYER_KODU AND p.KULLANICITIPI = 1,
       generate_series(1, 4) AS m,
       LATERAL (SELECT p.PLASIYER_GIRIS_KODU IS NOT NULL AND c.sira % 2 = 0 AS rep) AS r
 WHERE c.sira % 5 = 1;

-- Orders: the newest ones still wait for the desk ('H'), the older ones went to the ERP. A desk
-- is emptied every day, so at most about 300 wait at any scale, spread over the dealers.
INSERT INTO dbo.tb_siparis (CARI_KODU, TARIH, ONAYLANMIS, KILITLI, PLASIYER_KODU, GENEL_TOPLAM)
SELECT c.CARI_KOD,
       now() - make_interval(days => m * 6 + c.sira % 5, hours => c.sira % 8),
       CASE WHEN m = 1 AND (c.sira / 3) % greatest(1, c.adet / 900) = 0 THEN 'H' ELSE 'E' END,
       'H',
       CASE WHEN m % 2 = 0 THEN c.PLASIYER_KODU ELSE '' END,
       round((250 + (c.sira * 131 + m * 17) % 9000)::numeric, 2)
  FROM (SELECT CARI_KOD, PLASIYER_KODU, row_number() OVER (ORDER BY CARI_KOD)::integer AS sira,
               count(*) OVER ()::integer AS adet
          FROM dbo.tb_carisabit
         WHERE CARI_KOD LIKE '120.%' AND CARI_KOD <> '120.01.001') c,
       generate_series(1, 3) AS m
 WHERE c.sira % 3 = 2;

INSERT INTO dbo.TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, GENELTOPLAM)
SELECT format('VLM%s', lpad(s.SIPARIS_NO::text, 12, '0')), '6', s.CARI_KODU, s.TARIH::date,
       s.GENEL_TOPLAM
  FROM dbo.tb_siparis s
 WHERE s.CARI_KODU LIKE '120.%'
   AND s.ONAYLANMIS = 'E';

-- ------------------------------------------------------------------ server settings

-- Most features on, so every page and button of the program has something to show. Locks,
-- limits and the password before the account statement stay off: they only refuse.
-- Web pages live on this machine; the ERP password is six-bit encoded as the client expects.
UPDATE dbo.tb_ayarlar
   SET teccat_adres = 'http://127.0.0.1/katalog',
       ISKATALOG = true,
       KATALOG_NAME = 'Velmora Katalog',
       VTSUNUCU_ADRES = '127.0.0.1',
       VTSUNUCU_USER = 'netsis',
       VTSUNUCU_PASSWORD = dbo.af_Kodla('Ntv.2024'),
       vtsunucu_dbase = 'VELMORA2024',
       WEBADRESI = 'http://127.0.0.1/',
       SERINO = 'VLM',
       VERSIYON = '1.0.0.1',
       YAZIHIZI = 60,
       ISK1NAME = 'İsk-1',
       ISK2NAME = 'İsk-2',
       ISK3NAME = 'İsk-3',
       ISK4NAME = 'İsk-4',
       ISK5NAME = 'İsk-5',
       ISK6NAME = 'İsk-6',
       ISK7NAME = 'İsk-7',
       KMPISKONTOSU = 'Kmp İsk',
       CEPISKNAME = 'Cep İsk',
       DOVIZ_ISVISIBLE = true,
       HDOKUM_ISPASSWORD = false,
       ISIRSALIYE = true,
       FATURA_KILIT = false,
       ISSEPETSORGU = true,
       ISPRINTCHECK = false,
       FATURA_MESAJ = 'Hesabınız fatura işlemlerine kapalıdır. Lütfen muhasebe ile görüşün.',
       TUM_KILIT = false,
       TUM_MESAJ = 'Sipariş alımı geçici olarak durdurulmuştur.',
       PRG_BASLIK = 'Velmora Otomotiv B2B Sipariş',
       ISMINSIPARIS = true,
       ISPLSCHANGE = true,
       IS_SIPARISLIMIT = false,
       IS_KARGOLIMIT = false,
       SIPARIS_LIMITMESAJ = 'Sipariş tutarı limitin altında kaldı.',
       KARGO_LIMITMESAJ = 'Ücretsiz kargo için sipariş tutarı yetersiz.',
       SIPARIS_LIMITTUTAR = 500,
       KARGO_LIMITTUTAR = 1500,
       YASLANDIRMA = true,
       IRSALIYE_OZELDIZAYN = false,
       KDVDAHIL = false,
       ISSIPARISBAKIYE = true,
       WEBOEM = true,
       BANNER_SURE = 10,
       BANNER_TEKRAR = 30,
       YAZI_TEKRAR = 2,
       VADE_UYARI = true,
       VADE_ALTLIMIT = 100,
       VADE_GECMISGUN = 30,
       VADE_MESAJ = 'Lütfen vadesi geçmiş borcunuzu ödeyiniz.',
       ISBAKIYETAKIBI = true,
       ISKALEMNOT = true,
       COKLUCARI = true,
       PROJE_KODU = '',
       IS_PROJE = false,
       AKTARIM_TIPI = 'SIPARIS',
       DEK_SERINO = 'DEK',
       IS_AKTARIM = true,
       MUADILVARYOK = true,
       EKRAN_KARARTMA = true,
       MUADIL_AYRIEKRAN = true,
       PRG_BILGI = 'Velmora Otomotiv Destek: 0212 555 00 00',
       IS_COKLUSUBE = false,
       PUAN_AKTIF = true,
       PUAN_URUN = true,
       MUADILCOKLUEKLEME = true,
       SIPARIS_DEGISIM = true,
       SIPARIS_ISKONTODEGISTIREMESIN = false,
       SANALPOS_EXTERNAL = false,
       IADE_AKTIF = true,
       CEKSENET_BUGUN_UYARI = true,
       IADEURL = 'http://127.0.0.1/iade',
       SEPET_HIZLICARI = true,
       AYLIKBORC_GOSTER = true,
       STOKBAKIYECOLON = 3,
       STOKBAKIYECAPTION1 = 'Merkez',
       STOKBAKIYECAPTION2 = 'Depo 2',
       STOKBAKIYECAPTION3 = 'Depo 3',
       STOKBAKIYECAPTION4 = 'Fabrika',
       ISKAMPANYA = true,
       KAMPANYA_ADRES = 'http://127.0.0.1/kampanya',
       DUYURU_ADRES = 'http://127.0.0.1/duyuru',
       SEPET_KARSILANABILIR = true,
       IS_YOLDASIPMIKTARI = true,
       KATALOG_GORUNUM = false,
       -- Light red, light green, light blue.
       RENK1 = 10066431,
       RENK2 = 10092441,
       RENK3 = 16763033,
       SANALPOS_ISACTIVE = true,
       SANALPOS_WEB_ADRESYENI = 'http://127.0.0.1/sanalpos/',
       SERIOTOGELSIN = 'E',
       MUHASEBEONAY = 'H',
       YASLANDIRMACIKSIN = 'E',
       MUSTERIISIM = 'E',
       YURUYENYAZI = 'E',
       POS_IMAGE = NULL,
       ALTBANNER = 'E',
       FIYATSEKMESI = 'E',
       MUADILGELSIN = 'E',
       SIPARIS_UYARISI = 'E',
       USTBANNER = 'E',
       PROGRAMMUSTERI_ISPASSIVE = false,
       PROGRAMPLASIYER_ISPASSIVE = false,
       ARAMA_SATIR_SINIRI = 2000,
       PROGRAMPASSIVE_MESSAGE = 'Program bakım çalışması nedeniyle geçici olarak kullanıma '
                                'kapatılmıştır. Lütfen daha sonra tekrar deneyiniz.';

UPDATE dbo.TB_DOVIZ
   SET DOVIZ_DEGER = CASE DOVIZ_ID WHEN 1 THEN 36.8452 ELSE 34.9127 END
 WHERE DOVIZ_ID IN (1, 2);

-- Three shipping places for the multi-branch setting.
DELETE FROM dbo.TB_SUBELER;
INSERT INTO dbo.TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES
    ('0', 1, 'İstanbul Merkez'), ('1', 2, 'Ankara Şube'), ('2', 3, 'İzmir Şube');
UPDATE dbo.tb_ayarlar SET SUBE_KODU = '0', DEPO_KODU = 1, SUBE_ADI = 'İstanbul Merkez';

-- ------------------------------------------------------------------ orders

-- Shipment types: three for everyone, one of 120.01.001's own and one that only staff give.
DELETE FROM dbo.tb_sevktipi;
INSERT INTO dbo.tb_sevktipi (CARI_KOD, SEVK_TIPI, SEVK_ACIKLAMA, PLASIYER_OZEL, SIRA) VALUES
    ('', 'Kargo', 'Anlaşmalı kargo firması ile gönderilir.', false, 1),
    ('', 'Ambar', 'Bölge ambarına teslim edilir, alıcı ödemeli.', false, 2),
    ('', 'Gel-Al', 'Müşteri depodan kendisi teslim alır.', false, 3),
    ('120.01.001', 'Servis Aracı', 'Şahin Oto için her sabah servis aracıyla.', false, 4),
    ('', 'Plasiyer Teslim', 'Plasiyer ziyarette elden teslim eder.', true, 5);

-- 120.02.001 pays its orders by card before they are stored.
UPDATE dbo.tb_carisabit SET ONCE_ODEME = (CARI_KOD = '120.02.001') WHERE CARI_KOD LIKE '120.%';

-- The orders above get what a stored order has: a note, a shipment type, and two or three
-- lines at list price less the dealer's 10 % and 5 %; the totals follow from the lines.
INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, CARI_KODU, STOK_KODU, MIKTAR, BRUTFIYAT,
                                 ISK1, ISK2, NETFIYAT, NETTOPLAM, KDV_ORANI, KDVLI_TOPLAM,
                                 KAYIT_ID, GONDEREN_ID, PLASIYERMI, PLASIYER_KODU)
SELECT s.SIPARIS_NO, u.sira, s.CARI_KODU, u.STOK_KODU, m.miktar, u.SATIS_FIAT1, 10, 5, f.net,
       round((f.net * m.miktar)::numeric, 2), 20, round((f.net * m.miktar * 1.2)::numeric, 2),
       CASE WHEN s.PLASIYER_KODU = '' THEN s.CARI_KODU ELSE s.PLASIYER_KODU END,
       CASE WHEN s.PLASIYER_KODU = '' THEN s.CARI_KODU ELSE s.PLASIYER_KODU END,
       CASE WHEN s.PLASIYER_KODU = '' THEN 'H' ELSE 'E' END, s.PLASIYER_KODU
  FROM dbo.tb_siparis s
  CROSS JOIN LATERAL (
      SELECT k.STOK_KODU, k.SATIS_FIAT1, row_number() OVER (ORDER BY k.STOK_KODU)::integer AS sira
        FROM dbo.TBLSTSABIT k
       WHERE k.STOK_KODU LIKE 'VLM-%' AND k.SATIS_FIAT1 > 0
       ORDER BY k.STOK_KODU
      OFFSET (s.SIPARIS_NO * 7) % 200 LIMIT 2 + s.SIPARIS_NO % 2) u
  CROSS JOIN LATERAL (SELECT 1 + (s.SIPARIS_NO + u.sira) % 4 AS miktar) m
  CROSS JOIN LATERAL (SELECT round((u.SATIS_FIAT1 * 0.9 * 0.95)::numeric, 2)::double precision
                             AS net) f
 WHERE s.CARI_KODU LIKE '120.%';

UPDATE dbo.tb_siparis s
   SET BRUT_TOPLAM = t.brut,
       ISKONTO = t.brut - t.net,
       KDV = t.kdvli - t.net,
       GENEL_TOPLAM = t.kdvli,
       KAYIT_CARIKODU = s.CARI_KODU,
       PLASIYERMI = CASE WHEN s.PLASIYER_KODU = '' THEN 'H' ELSE 'E' END,
       SIPARIS_NOT = CASE s.SIPARIS_NO % 3 WHEN 0 THEN 'Öğleden önce teslim lütfen.'
                                           WHEN 1 THEN '' ELSE 'Faturayı siparişle gönderin.' END,
       SEVKTIPI = 'BVAR',
       SEVKFIRMA = CASE s.SIPARIS_NO % 2 WHEN 0 THEN 'Kargo' ELSE 'Ambar' END
  FROM (SELECT d.SIPARIS_NO, sum(round((d.BRUTFIYAT * d.MIKTAR)::numeric, 2)) AS brut,
               sum(d.NETTOPLAM)::numeric AS net, sum(d.KDVLI_TOPLAM)::numeric AS kdvli
          FROM dbo.tb_siparisdetay d
         GROUP BY d.SIPARIS_NO) t
 WHERE t.SIPARIS_NO = s.SIPARIS_NO AND s.CARI_KODU LIKE '120.%';

-- Transferred orders carry the ERP's document number and who transferred them; the ERP's
-- header names the order it came from.
UPDATE dbo.tb_siparis s
   SET ENTEGRE = 'E',
       ENTEGRE_NO = format('VLM%s', lpad(s.SIPARIS_NO::text, 12, '0')),
       ONAYLAYAN = 'destek',
       AKTARAN = 'destek',
       ONAY_TARIH = s.TARIH + interval '3 hours',
       SIPARIS_YANIT = 'Siparişiniz hazırlanıyor.'
 WHERE s.CARI_KODU LIKE '120.%' AND s.ONAYLANMIS = 'E';
-- On the desk one waiting order is locked by sales support while a price is agreed (password
-- 1234), and one failed its transfer.
UPDATE dbo.tb_siparis s
   SET KILITLI = 'E',
       KILIT_SIFRE_HASH = public.crypt('1234', public.gen_salt('bf', dbo.fn_SifreMaliyeti())),
       KILIT_ACIKLAMA = 'Müşteriyle fiyat konuşuluyor',
       KILIT_KULLANICI = 'destek',
       KILIT_TARIH = now()
  FROM (SELECT SIPARIS_NO FROM dbo.tb_siparis
         WHERE CARI_KODU LIKE '120.%' AND ONAYLANMIS = 'H'
         ORDER BY SIPARIS_NO OFFSET 1 LIMIT 1) k
 WHERE s.SIPARIS_NO = k.SIPARIS_NO;
UPDATE dbo.tb_siparis s
   SET ONAYLANMIS = 'X',
       HATAACK = 'Belge kaydedilemedi: cari hesap ERP''de kapalı görünüyor.'
  FROM (SELECT SIPARIS_NO FROM dbo.tb_siparis
         WHERE CARI_KODU LIKE '120.%' AND ONAYLANMIS = 'H'
         ORDER BY SIPARIS_NO OFFSET 2 LIMIT 1) x
 WHERE s.SIPARIS_NO = x.SIPARIS_NO;
UPDATE dbo.TBLSIPAMAS m
   SET ACIKLAMA = s.SIPARIS_NO::text, GENELTOPLAM = s.GENEL_TOPLAM, KDV = s.KDV,
       BRUTTUTAR = s.BRUT_TOPLAM, KAYITYAPANKUL = 'destek'
  FROM dbo.tb_siparis s
 WHERE m.FTIRSIP = '6' AND m.FATIRS_NO = s.ENTEGRE_NO AND s.CARI_KODU LIKE '120.%';

-- Branch 0 prices by the customer's condition, branch 1 does not; the series counter starts
-- above the demo's document numbers.
INSERT INTO dbo.TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, 'H')
ON CONFLICT (SUBE_KODU) DO UPDATE SET C_YEDEK16 = EXCLUDED.C_YEDEK16;
INSERT INTO dbo.TBLSERINO (SERI, SON_NO) VALUES ('VLM', dbo.fn_ErpSeriEnBuyuk('VLM'))
ON CONFLICT (SERI) DO UPDATE SET SON_NO = greatest(dbo.TBLSERINO.SON_NO, EXCLUDED.SON_NO);

-- Search keyword records: a dealer typing "balta" or "fern" finds the brake pads.
DELETE FROM dbo.tb_robot WHERE d_kelime IN ('balata', 'fren', 'amortisör');
DO $$
BEGIN
    PERFORM dbo.fn_RobotKaydet(NULL, 'balata', 'balta, blata; balatı', NULL);
    PERFORM dbo.fn_RobotKaydet(NULL, 'fren', 'fern', NULL);
    PERFORM dbo.fn_RobotKaydet(NULL, 'amortisör', 'amortizör amartisör', NULL);
END
$$;

DO $$
BEGIN
    PERFORM dbo.fn_UrunTetikleri(true);
    PERFORM dbo.fn_AramaYenidenKur();
END
$$;

COMMIT;
