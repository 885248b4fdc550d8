-- The demo catalogue: categories, vehicles, supplier brands, products with their stock,
-- prices, discounts, campaigns, equivalents, complementary groups, OEM numbers, pictures and
-- texts, and the demo dealers' purchases, baskets and open order lines.
-- Included by generate.sql inside its transaction; :scale is its scale factor.
--
-- Size: 500 generated products per scale unit, plus the 40 products of generate.sql and the
-- fixed products below: scale 1 makes 553 products, scale 2000 makes 1,000,053 (the bench's
-- million). Generated codes look like VLM-NVF-0000123 (brand abbreviation, 7 digits).
--
-- Fixed products (every scale; the dealer 120.01.001 has condition code K3, 120.02.001 K1):
--
-- | Code          | Name (shortened)          | Brand       | Manufacturer code | What it shows                        |
-- |---------------|---------------------------|-------------|-------------------|--------------------------------------|
-- | VLM-NVF-10001 | FREN BALATASI ÖN ...      | NOVAFREN    | 4A 12-345         | stock 1VAR/2KRT/5YOK; picture, info  |
-- |               |                           |             |                   | text, note; OEM 7701 208 265 and     |
-- |               |                           |             |                   | 41060-7782R; 10 % campaign (2);      |
-- |               |                           |             |                   | equivalents 900001 ('1'); comple-    |
-- |               |                           |             |                   | mentary group TMM-K1; STOKICON 134   |
-- | VLM-DRP-10002 | FREN BALATASI ÖN ...      | DURAPART    | DP 4A.12/346      | 5YOK everywhere; group 900001 ('1'); |
-- |               |                           |             |                   | STOKICON 1                           |
-- | VLM-KRŞ-10003 | FREN BALATASI ÖN SERAMİK  | KARATAŞ     | KT-4A/12347       | Turkish letter in the code; 2KRT;    |
-- |               |                           |             |                   | group 900001; STOKICON 2             |
-- | VLM-NVF-10004 | FREN DİSKİ ÖN ...         | NOVAFREN    | ND 300.12         | new product; net-price campaign (1)  |
-- |               |                           |             |                   | 500.00; TMM-K1; STOKICON 12          |
-- | VLM-ÖZK-20001 | YAĞ FİLTRESİ ...          | ÖZKAN OTO   | ÖZ.55.120         | 4SU; equivalents 900002, none in     |
-- |               |                           |             |                   | stock ('2'); STOKICON 3              |
-- | VLM-BRF-20002 | YAĞ FİLTRESİ ...          | BORA FİLTRE | BF 55120          | 5YOK; group 900002; STOKICON 4       |
-- | VLM-DRP-30001 | AMORTİSÖR ARKA SOL ...    | DURAPART    | DP-300.01         | 3YOL (open supplier order, 20 due)   |
-- |               |                           |             |                   | and an open customer order of        |
-- |               |                           |             |                   | 120.02.001 (4); STOKICON 23          |
-- | VLM-DRP-30002 | AMORTİSÖR ARKA SAĞ ...    | DURAPART    | DP-300.02         | 3MAL (delivery day passed); no       |
-- |               |                           |             |                   | markers                              |
-- | VLM-KRŞ-40001 | DEBRİYAJ SETİ ...         | KARATAŞ     | KS 400 1          | 3TOP: factory 120, 3 days;           |
-- |               |                           |             |                   | TSTOKDURUM 1; STOKICON 1234          |
-- | VLM-ÖZK-50001 | TRİGER KAYIŞI ...         | ÖZKAN OTO   | ÖZ-TR 5001        | 3ARA; STOKICON 14                    |
-- | VLM-IŞK-60001 | BUJİ İRİDYUM ...          | IŞIKLAR ... | IK 6001           | 2KRT; new; RENK1 1; min 4, box 40;   |
-- |               |                           |             |                   | warning and pocket-discount limit 5  |
-- | VLM-ŞHB-70001 | SİLECEK SÜPÜRGESİ 600 MM  | ŞAHBAZ      | ŞH 600            | two pictures; 1VAR                   |
-- | VLM-DRP-80001 | O'RİNG CONTA %100 SİLİKON | DURAPART    | OR_12[A]\B        | quote, %, _, [ and \ to search for   |
--
-- 120.01.001's open customer order on VLM-NVF-10001: 10 ordered, 4 delivered (6 open), beside
-- a closed line and a line flagged 'P'. Other baskets: 120.02.001 holds VLM-NVF-10001,
-- VLM-BRF-20002, VLM-KRŞ-40001 and VLM-ÖZK-50001.
-- Discounts: K1 10+5; K2 15+5+2; K3 20+5+0+3, and for NOVAFREN 25+5+0+3.
-- Representatives and dealers have column layouts; 120.01.002 has kl_liste_fiyati 2 (locked)
-- and 120.02.001 kl_bakiye 0 (hidden).

SET search_path = dbo, public;

-- generate.sql has switched the search's row triggers off; it rebuilds the search tables at
-- its end.
SET LOCAL maintenance_work_mem = '512MB';
SET LOCAL work_mem = '64MB';

DELETE FROM dbo.TBLSTOKPH WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_FABRIKASTOK WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_STOKARAC WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_STOKOEM WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_KAMPANYA WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TB_CARIALIM WHERE STOK_KODU LIKE 'VLM-%' OR CARI_KOD LIKE '120.%';
DELETE FROM dbo.TBLSIPATRA WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.TBLEVRAK WHERE KOD LIKE 'VLM-%';
DELETE FROM dbo.TBLSTOKBIL WHERE STOK_KODU LIKE 'VLM-%';
DELETE FROM dbo.tb_tamamlayici_urundetay WHERE STOK_KODU LIKE 'VLM-%';

\ir resimler.sql

-- ------------------------------------------------------------------ reference data

INSERT INTO dbo.TB_ANAKATEGORI (KOD, ADI) VALUES
    ('01', 'FREN SİSTEMİ'), ('02', 'FİLTRELER'), ('03', 'SÜSPANSİYON VE DİREKSİYON'),
    ('04', 'DEBRİYAJ VE AKTARMA'), ('05', 'MOTOR PARÇALARI'), ('06', 'ELEKTRİK VE ATEŞLEME'),
    ('07', 'SOĞUTMA SİSTEMİ'), ('08', 'KAPORTA VE AKSESUAR'), ('09', 'EGZOZ SİSTEMİ')
ON CONFLICT (KOD) DO UPDATE SET ADI = EXCLUDED.ADI;

-- Part kinds: name, main and sub category, base price, unit, minimum, box, picture.
CREATE TEMP TABLE demo_tip (no integer PRIMARY KEY, ad text, ana text, alt text, altadi text,
                            fiyat numeric, birim text, br1 integer, br2 integer, resim text,
                            aciklama text) ON COMMIT DROP;
INSERT INTO demo_tip VALUES
    (1, 'FREN BALATASI ÖN', '01', '0101', 'BALATALAR', 650, 'TAKIM', 1, 10, 'balata', 'Ön aks'),
    (2, 'FREN BALATASI ARKA', '01', '0101', 'BALATALAR', 520, 'TAKIM', 1, 10, 'balata', 'Arka aks'),
    (3, 'FREN DİSKİ ÖN', '01', '0102', 'DİSKLER VE KAMPANALAR', 900, 'ADET', 2, 2, 'disk', 'Havalandırmalı'),
    (4, 'FREN KAMPANASI ARKA', '01', '0102', 'DİSKLER VE KAMPANALAR', 780, 'ADET', 2, 2, 'disk', 'Arka aks'),
    (5, 'FREN HORTUMU ÖN', '01', '0103', 'HİDROLİK PARÇALAR', 140, 'ADET', 1, 20, NULL, 'Ön aks'),
    (6, 'FREN MERKEZİ', '01', '0103', 'HİDROLİK PARÇALAR', 1250, 'ADET', 1, 4, NULL, ''),
    (7, 'YAĞ FİLTRESİ', '02', '0201', 'YAĞ FİLTRELERİ', 120, 'ADET', 1, 50, 'filtre', ''),
    (8, 'HAVA FİLTRESİ', '02', '0202', 'HAVA FİLTRELERİ', 210, 'ADET', 1, 20, 'filtre', ''),
    (9, 'POLEN FİLTRESİ', '02', '0203', 'KABİN FİLTRELERİ', 160, 'ADET', 1, 30, 'filtre', 'Aktif karbonlu'),
    (10, 'YAKIT FİLTRESİ', '02', '0204', 'YAKIT FİLTRELERİ', 240, 'ADET', 1, 30, 'filtre', 'Dizel'),
    (11, 'AMORTİSÖR ÖN SAĞ', '03', '0301', 'AMORTİSÖRLER', 1450, 'ADET', 1, 2, 'amortisor', 'Gazlı'),
    (12, 'AMORTİSÖR ÖN SOL', '03', '0301', 'AMORTİSÖRLER', 1450, 'ADET', 1, 2, 'amortisor', 'Gazlı'),
    (13, 'AMORTİSÖR ARKA SAĞ', '03', '0301', 'AMORTİSÖRLER', 1150, 'ADET', 1, 2, 'amortisor', 'Yağlı'),
    (14, 'AMORTİSÖR ARKA SOL', '03', '0301', 'AMORTİSÖRLER', 1150, 'ADET', 1, 2, 'amortisor', 'Yağlı'),
    (15, 'ROT BAŞI SAĞ', '03', '0302', 'ROT VE ROTİLLER', 330, 'ADET', 1, 10, NULL, ''),
    (16, 'ROTİL ALT', '03', '0302', 'ROT VE ROTİLLER', 290, 'ADET', 1, 10, NULL, ''),
    (17, 'SALINCAK ÖN SOL', '03', '0303', 'SALINCAKLAR', 980, 'ADET', 1, 4, NULL, 'Burçlu'),
    (18, 'HELEZON YAY ÖN', '03', '0304', 'YAYLAR', 760, 'ADET', 2, 2, NULL, ''),
    (19, 'DEBRİYAJ SETİ', '04', '0401', 'DEBRİYAJ', 3400, 'TAKIM', 1, 1, NULL, 'Baskı, disk ve rulman'),
    (20, 'DEBRİYAJ RULMANI', '04', '0401', 'DEBRİYAJ', 560, 'ADET', 1, 10, NULL, ''),
    (21, 'VOLANT', '04', '0402', 'VOLANTLAR', 6200, 'ADET', 1, 1, NULL, 'Çift kütleli'),
    (22, 'AKS KÖRÜĞÜ', '04', '0403', 'AKS PARÇALARI', 180, 'ADET', 1, 20, NULL, 'Şanzıman tarafı'),
    (23, 'TRİGER KAYIŞI', '05', '0501', 'TRİGER', 420, 'ADET', 1, 20, NULL, ''),
    (24, 'TRİGER SETİ', '05', '0501', 'TRİGER', 1650, 'TAKIM', 1, 5, NULL, 'Kayış ve gergi'),
    (25, 'SU POMPASI', '05', '0502', 'POMPALAR', 890, 'ADET', 1, 6, NULL, ''),
    (26, 'SİLİNDİR KAPAK CONTASI', '05', '0503', 'CONTALAR', 540, 'ADET', 1, 10, NULL, 'Çelik'),
    (27, 'MOTOR KULAĞI', '05', '0504', 'MOTOR TAKOZLARI', 470, 'ADET', 1, 8, NULL, 'Sağ'),
    (28, 'BUJİ', '06', '0601', 'BUJİLER', 95, 'ADET', 4, 40, 'buji', ''),
    (29, 'KIZDIRMA BUJİSİ', '06', '0601', 'BUJİLER', 180, 'ADET', 4, 40, 'buji', 'Dizel'),
    (30, 'ATEŞLEME BOBİNİ', '06', '0602', 'ATEŞLEME', 760, 'ADET', 1, 10, NULL, ''),
    (31, 'MARŞ MOTORU', '06', '0603', 'MARŞ VE ŞARJ', 4200, 'ADET', 1, 1, NULL, '12 V'),
    (32, 'ALTERNATÖR', '06', '0603', 'MARŞ VE ŞARJ', 5100, 'ADET', 1, 1, NULL, '90 A'),
    (33, 'FAR AMPULÜ H7', '06', '0604', 'AYDINLATMA', 75, 'ADET', 2, 50, NULL, '55 W'),
    (34, 'RADYATÖR', '07', '0701', 'RADYATÖRLER', 2300, 'ADET', 1, 1, NULL, 'Alüminyum'),
    (35, 'TERMOSTAT', '07', '0702', 'TERMOSTATLAR', 260, 'ADET', 1, 20, NULL, '88 °C'),
    (36, 'FAN MOTORU', '07', '0703', 'FANLAR', 1800, 'ADET', 1, 2, NULL, ''),
    (37, 'SİLECEK SÜPÜRGESİ', '08', '0801', 'SİLECEKLER', 150, 'ADET', 2, 20, NULL, '600 mm'),
    (38, 'DİKİZ AYNASI SOL', '08', '0802', 'AYNALAR', 1350, 'ADET', 1, 2, NULL, 'Elektrikli'),
    (39, 'EGZOZ SUSTURUCU ARKA', '09', '0901', 'SUSTURUCULAR', 1700, 'ADET', 1, 1, NULL, ''),
    (40, 'KATALİTİK KONVERTÖR', '09', '0902', 'KATALİTİKLER', 7400, 'ADET', 1, 1, NULL, 'Euro 6');

INSERT INTO dbo.TB_ALTKATEGORI (KOD, ANA_KOD, ADI)
SELECT DISTINCT alt, ana, altadi FROM demo_tip
ON CONFLICT (KOD) DO UPDATE SET ANA_KOD = EXCLUDED.ANA_KOD, ADI = EXCLUDED.ADI;

-- Vehicle makes and models (invented), with the class of vehicle.
CREATE TEMP TABLE demo_arac (no integer PRIMARY KEY, marka text, model text, sinif text)
    ON COMMIT DROP;
INSERT INTO demo_arac VALUES
    (1, 'ALTAY MOTOR', 'KAYA', 'BİNEK'), (2, 'ALTAY MOTOR', 'ZİRVE', 'BİNEK'),
    (3, 'ALTAY MOTOR', 'YAMAÇ', 'TİCARİ'), (4, 'BORAN', 'B200', 'BİNEK'),
    (5, 'BORAN', 'B300', 'BİNEK'), (6, 'BORAN', 'KASIRGA', 'BİNEK'),
    (7, 'DORUK', 'ÇAY', 'BİNEK'), (8, 'DORUK', 'DENİZ', 'BİNEK'), (9, 'DORUK', 'DALGA', 'TİCARİ'),
    (10, 'EFES OTO', 'SAHİL', 'BİNEK'), (11, 'EFES OTO', 'KÖRFEZ', 'TİCARİ'),
    (12, 'LODOS', 'L1', 'TİCARİ'), (13, 'LODOS', 'L2 VAN', 'TİCARİ'),
    (14, 'LODOS', 'POYRAZ', 'BİNEK'), (15, 'TUNCA', 'T6', 'BİNEK'), (16, 'TUNCA', 'T8', 'BİNEK'),
    (17, 'TUNCA', 'TİCARİ', 'TİCARİ'), (18, 'YILDIZ MOTOR', 'YAKAMOZ', 'BİNEK'),
    (19, 'YILDIZ MOTOR', 'SAMANYOLU', 'BİNEK'), (20, 'OKYANUS', 'O-1840', 'AĞIR'),
    (21, 'OKYANUS', 'O-2540', 'AĞIR'), (22, 'ÇINAR', 'Ç-35', 'TİCARİ');
INSERT INTO dbo.TB_ARAC (MARKA, MODEL)
SELECT marka, model FROM demo_arac
ON CONFLICT (MARKA, MODEL) DO NOTHING;

-- Supplier brands (invented), each in a few main categories; imported brands carry a
-- currency price. bicim picks the look of their manufacturer codes.
CREATE TEMP TABLE demo_marka (no integer PRIMARY KEY, marka text, kisa text, onek text,
                              mensei text, doviz integer, carpan numeric, bicim integer,
                              kategoriler text[]) ON COMMIT DROP;
INSERT INTO demo_marka VALUES
    (1, 'NOVAFREN', 'NVF', 'NF', 'İTHAL', 1, 1.15, 1, '{01,04}'),
    (2, 'KARATAŞ', 'KRŞ', 'KT', 'YERLİ', 0, 0.95, 4, '{01,03,04}'),
    (3, 'DURAPART', 'DRP', 'DP', 'YERLİ', 0, 1.00, 2, '{01,03,05,08}'),
    (4, 'ÖZKAN OTO', 'ÖZK', 'ÖZ', 'YERLİ', 0, 0.90, 2, '{02,05,07}'),
    (5, 'GÜÇLÜ', 'GÇL', 'GC', 'YERLİ', 0, 0.85, 5, '{03,09}'),
    (6, 'MERİDYEN', 'MRD', 'MR', 'İTHAL', 2, 1.20, 3, '{06,07}'),
    (7, 'TEKNOSAN', 'TKN', 'TK', 'YERLİ', 0, 0.92, 4, '{05,06}'),
    (8, 'ASLANLAR', 'ASL', 'AS', 'YERLİ', 0, 0.88, 5, '{03,04}'),
    (9, 'POLAT PARÇA', 'PLT', 'PL', 'YERLİ', 0, 0.80, 2, '{05,08,09}'),
    (10, 'ERGÜN', 'ERG', 'ER', 'YERLİ', 0, 0.90, 3, '{07,09}'),
    (11, 'SİSTEMPAR', 'SST', 'SP', 'İTHAL', 1, 1.10, 1, '{01,02,06}'),
    (12, 'ATAK', 'ATK', 'AT', 'YERLİ', 0, 0.94, 4, '{04,05}'),
    (13, 'VİRAJ', 'VRJ', 'VR', 'YERLİ', 0, 0.97, 1, '{03}'),
    (14, 'ÇELİKSAN', 'ÇLK', 'ÇS', 'YERLİ', 0, 0.86, 5, '{08,09}'),
    (15, 'BORA FİLTRE', 'BRF', 'BF', 'İTHAL', 2, 1.05, 3, '{02}'),
    (16, 'IŞIKLAR ELEKTRİK', 'IŞK', 'IK', 'YERLİ', 0, 0.99, 4, '{06}'),
    (17, 'ŞAHBAZ', 'ŞHB', 'ŞH', 'YERLİ', 0, 0.87, 5, '{02,08}'),
    (18, 'AYDINLAR', 'AYD', 'AY', 'YERLİ', 0, 0.93, 2, '{01,07}'),
    (19, 'DEMİRTAŞ', 'DMR', 'DT', 'YERLİ', 0, 0.91, 1, '{01,03}'),
    (20, 'KUZEYPAR', 'KZP', 'KZ', 'İTHAL', 1, 1.12, 3, '{02,05,08}');

-- The brands of each main category, numbered from 1.
CREATE TEMP TABLE demo_kategori_marka ON COMMIT DROP AS
SELECT k.ana, row_number() OVER (PARTITION BY k.ana ORDER BY m.no)::integer AS sira, m.no,
       count(*) OVER (PARTITION BY k.ana)::integer AS adet
  FROM demo_marka m, unnest(m.kategoriler) AS k(ana);

-- ------------------------------------------------------------------ generated products

-- Product i has kind t = 1 + (i - 1) % 40 and "generation" k = (i - 1) / 40, so products of
-- one kind differ in brand and vehicle. h1..h3 scatter the stock over the warehouses.
CREATE TEMP TABLE demo_urun ON COMMIT DROP AS
SELECT g.i, x.t, x.k, m.no AS marka_no,
       format('VLM-%s-%s', m.kisa, lpad(g.i::text, 7, '0')) AS kod,
       a.no AS arac_no,
       (g.i::bigint * 2654435761 % 1000)::integer AS h1,
       (g.i::bigint * 40503 % 1000)::integer AS h2,
       (g.i::bigint * 9973 % 1000)::integer AS h3,
       (g.i::bigint * 7919 + 104729) % 1000000 AS n,
       round(t.fiyat * m.carpan * (0.8 + (g.i * 37 % 41) / 100.0), 2) AS fiyat
  FROM generate_series(1, 500 * (:'scale')::integer) AS g(i)
  CROSS JOIN LATERAL (SELECT 1 + (g.i - 1) % 40 AS t, (g.i - 1) / 40 AS k) x
  JOIN demo_tip t ON t.no = x.t
  JOIN demo_kategori_marka km ON km.ana = t.ana AND km.sira = 1 + (x.k + g.i / 7) % km.adet
  JOIN demo_marka m ON m.no = km.no
  JOIN demo_arac a ON a.no = 1 + (x.k * 5 + x.t) % 22;

INSERT INTO dbo.TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2, MARKA, URETICI_KODU,
                            MUADIL_GRUP, SATIS_FIAT1, OLCU_BR1, BR1_PAYDA, BR2_PAYDA, RAF_KODU,
                            KDV_ORANI, STOK_NOTU, MUADILID, DOV_FIAT, DOV_TIPI, ANA_GRUP,
                            ALT_GRUP1, ALT_GRUP2, YENI_URUN, RENK, PUAN, PUAN_DEGER, ACIKLAMA,
                            ACIKLAMA1, ACIKLAMA2, SIPARIS_ILE, ARAYINIZ, ISKONTO_KISIT, UYARI)
SELECT u.kod,
       t.ad || ' ' || a.marka || ' ' || a.model,
       t.altadi, a.sinif, m.mensei, m.marka,
       CASE m.bicim
           WHEN 1 THEN format('%s%s %s-%s', u.n % 10, chr(65 + (u.n / 10 % 26)::integer),
                              lpad((u.n / 260 % 100)::text, 2, '0'),
                              lpad((u.n % 1000)::text, 3, '0'))
           WHEN 2 THEN format('%s.%s.%s', m.onek, lpad((u.n / 1000 % 1000)::text, 3, '0'),
                              lpad((u.n % 1000)::text, 3, '0'))
           WHEN 3 THEN format('%s/%s', lpad((u.n % 100000)::text, 5, '0'),
                              lpad((u.i % 100)::text, 2, '0'))
           WHEN 4 THEN format('%s-%s-%s', m.onek, lpad((u.n % 10000)::text, 4, '0'),
                              chr(65 + (u.n % 26)::integer))
           ELSE format('%s %s %s', m.onek, u.n % 1000, lpad((u.n / 1000 % 100)::text, 2, '0'))
       END,
       CASE WHEN e.grup IS NOT NULL THEN 'MG' || e.grup ELSE '' END,
       u.fiyat,
       t.birim, t.br1, t.br2,
       format('%s-%s-%s', chr(65 + u.i % 8), lpad((1 + u.i / 8 % 40)::text, 2, '0'),
              lpad((1 + u.i / 320 % 6)::text, 2, '0')),
       CASE WHEN u.i % 97 = 0 THEN 10 ELSE 20 END,
       CASE WHEN u.i % 37 = 0 THEN
                (ARRAY['Takım halinde satılır.', 'Montajda yeni cıvata kullanılmalıdır.',
                       'Sağ ve sol birlikte değiştirilmelidir.',
                       'Motor koduna göre uygunluğu kontrol ediniz.'])[1 + u.i / 37 % 4]
            ELSE '' END,
       coalesce(e.grup, 0),
       CASE WHEN m.doviz = 1 THEN round(u.fiyat / 36.8452, 2)
            WHEN m.doviz = 2 THEN round(u.fiyat / 34.9127, 2) ELSE 0 END,
       m.doviz,
       t.ana, t.alt, '',
       u.i % 50 = 0,
       CASE WHEN u.i % 53 = 0 THEN 1 + u.i / 53 % 3 ELSE 0 END,
       floor(u.fiyat / 100), floor(u.fiyat / 100) * 0.5,
       t.aciklama, a.sinif, m.mensei,
       u.h1 >= 650 AND u.h1 % 7 = 0,
       u.h1 % 97 = 0,
       CASE WHEN u.i % 3 = 0 THEN 10 ELSE 5 END,
       CASE WHEN u.i % 250 = 0 THEN 'Sipariş öncesi aracın şasi numarasını kontrol ediniz.'
            ELSE '' END
  FROM demo_urun u
  JOIN demo_tip t ON t.no = u.t
  JOIN demo_marka m ON m.no = u.marka_no
  JOIN demo_arac a ON a.no = u.arac_no
  -- Equivalents: in each run of ten generations of a kind, the first 2 to 5 share a group.
  LEFT JOIN LATERAL (SELECT 1000000 + (u.k / 10) * 40 + u.t AS grup
                      WHERE u.k % 10 < 2 + (u.k / 10 + u.t) % 4) e ON true;

-- Stock in the three warehouses: about half in stock in the first, a tenth critical.
INSERT INTO dbo.TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK, KRITIK_MIK)
SELECT u.kod, d.depo, b.bakiye + b.cikis, b.cikis, 5
  FROM demo_urun u
  CROSS JOIN (VALUES (1), (2), (3)) AS d(depo)
  CROSS JOIN LATERAL (
        SELECT CASE d.depo WHEN 1 THEN u.h1 WHEN 2 THEN u.h2 ELSE u.h3 END AS h) hh
  CROSS JOIN LATERAL (
        SELECT CASE WHEN hh.h < (ARRAY[550, 350, 250])[d.depo] THEN 10 + hh.h % 90
                    WHEN hh.h < (ARRAY[650, 420, 300])[d.depo] THEN 1 + hh.h % 4
                    ELSE 0 END AS bakiye,
               hh.h % 200 AS cikis) b;

-- The factory holds most of what we lack, and some of the rest.
INSERT INTO dbo.TB_FABRIKASTOK (STOK_KODU, MIKTAR, TESLIM_GUN, GUNCELLEME)
SELECT u.kod, 20 + u.h2 % 300, 2 + u.h3 % 6,
       date_trunc('hour', now()) - make_interval(hours => u.h1 % 48)
  FROM demo_urun u
 WHERE (u.h1 >= 650 AND u.h2 % 5 < 2) OR u.h2 % 10 = 0;

-- Open supplier orders for part of what we lack; some are due already (at the receiving desk).
INSERT INTO dbo.TBLSIPATRA (FISNO, STOK_KODU, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK,
                            STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_HTUR, STHAR_GCKOD, SUBE_KODU,
                            DEPO_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD)
SELECT format('ALS%s', lpad((u.i / 100)::text, 9, '0')), u.kod,
       current_date - 3 - u.h3 % 20,
       current_date + CASE WHEN u.h3 / 100 < 3 THEN -1 - u.h3 % 3 ELSE 2 + u.h3 % 12 END,
       10 * (1 + u.h2 % 5), 0, 0, 'H', 'G', 0, 1, '320.01.001', '320.01.001'
  FROM demo_urun u
 WHERE u.h1 >= 650 AND u.h1 % 5 = 1;

-- OEM numbers: none to three per product, in the styles of different vehicle makers.
INSERT INTO dbo.TB_STOKOEM (STOK_KODU, OEM_NO)
SELECT DISTINCT u.kod,
       CASE (u.i + j) % 4
           WHEN 0 THEN format('7701 %s %s', lpad((o.n % 1000)::text, 3, '0'),
                              lpad((o.n / 1000 % 1000)::text, 3, '0'))
           WHEN 1 THEN format('%s-%s%s', lpad((o.n % 100000)::text, 5, '0'),
                              lpad((o.n / 100000 % 10000)::text, 4, '0'),
                              chr(65 + (o.n % 26)::integer))
           WHEN 2 THEN format('A %s %s %s %s', lpad((o.n % 1000)::text, 3, '0'),
                              lpad((o.n / 1000 % 1000)::text, 3, '0'),
                              lpad((o.n / 10 % 100)::text, 2, '0'),
                              lpad((o.n / 100 % 100)::text, 2, '0'))
           ELSE format('%sK0 %s %s %s', 1 + o.n % 9, lpad((o.n / 9 % 1000)::text, 3, '0'),
                       lpad((o.n / 9000 % 1000)::text, 3, '0'), chr(65 + (o.n % 5)::integer))
       END
  FROM demo_urun u
  CROSS JOIN LATERAL generate_series(1, u.i % 4) AS j
  CROSS JOIN LATERAL (SELECT (u.i::bigint * 104729 + j * 7907) % 1000000000 AS n) o;

-- Vehicles: the one in the name, and for every third product its make's next model.
INSERT INTO dbo.TB_STOKARAC (STOK_KODU, ARAC_ID)
SELECT DISTINCT u.kod, ar.ARAC_ID
  FROM demo_urun u
  JOIN demo_arac a ON a.no = u.arac_no
  LEFT JOIN demo_arac a2 ON u.i % 3 = 0 AND a2.no = a.no + 1 AND a2.marka = a.marka
  CROSS JOIN LATERAL (VALUES (a.marka, a.model), (a2.marka, a2.model)) AS v(marka, model)
  JOIN dbo.TB_ARAC ar ON ar.MARKA = v.marka AND ar.MODEL = v.model;

-- Campaigns on a few percent: net-price and percentage ones, and some that are over.
INSERT INTO dbo.TB_KAMPANYA (STOK_KODU, TIP, NET_FIYAT, ORAN, BASLANGIC, BITIS, ACIKLAMA)
SELECT u.kod,
       CASE WHEN u.i % 66 = 0 THEN 1 ELSE 2 END,
       CASE WHEN u.i % 66 = 0 THEN round(u.fiyat * 0.82, 2) ELSE 0 END,
       CASE WHEN u.i % 66 = 0 THEN 0 ELSE 5 + (u.i / 33 % 3) * 5 END,
       current_date - u.i % 10, current_date + 10 + u.i % 20,
       CASE WHEN u.i % 2 = 0 THEN 'Sezon kampanyası' ELSE '' END
  FROM demo_urun u
 WHERE u.i % 33 = 0
UNION ALL
SELECT u.kod, 2, 0, 15, current_date - 60, current_date - 30, 'Geçen ayın kampanyası'
  FROM demo_urun u
 WHERE u.i % 331 = 7;

-- Pictures for one product in twelve; one in 120 has a second one.
INSERT INTO dbo.TBLEVRAK (KOD, DOSYAADI, BILGI)
SELECT u.kod, format('%s_%s.jpg', replace(u.kod, '-', '_'), p.sira), r.bilgi
  FROM demo_urun u
  JOIN demo_tip t ON t.no = u.t
  CROSS JOIN LATERAL (VALUES (1, t.resim),
                             (2, CASE WHEN u.i % 120 = 0 THEN 'balata' END)) AS p(sira, ad)
  JOIN demo_resim r ON r.ad = p.ad
 WHERE u.i % 12 = 0 AND t.resim IS NOT NULL;

-- Information texts for one product in five.
INSERT INTO dbo.TBLSTOKBIL (STOK_KODU, BILGI)
SELECT u.kod,
       format(E'%s, %s %s araçlar için.\nÜretici: %s (%s).\nGaranti süresi: %s yıl.\n'
              'Kutu içeriği: %s %s.',
              t.ad, a.marka, a.model, m.marka, lower(m.mensei), 1 + u.i % 3, t.br1,
              lower(t.birim))
  FROM demo_urun u
  JOIN demo_tip t ON t.no = u.t
  JOIN demo_marka m ON m.no = u.marka_no
  JOIN demo_arac a ON a.no = u.arac_no
 WHERE u.i % 5 = 0;

-- Complementary groups: parts of four neighbouring kinds of one generation in twenty.
INSERT INTO dbo.TB_TAMAMLAYICI_URUN (KOD, ACIKLAMA)
SELECT DISTINCT format('TMM-%s-%s', u.k, (u.t - 1) / 4),
       format('%s Seti %s', initcap(k.ADI), u.k / 20 + 1)
  FROM demo_urun u
  JOIN demo_tip t ON t.no = u.t
  JOIN dbo.TB_ANAKATEGORI k ON k.KOD = t.ana
 WHERE u.k % 20 = 0 AND (u.t - 1) % 4 = 0;
INSERT INTO dbo.tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU)
SELECT g.TAMAMLAYICI_ID, u.kod
  FROM demo_urun u
  JOIN dbo.TB_TAMAMLAYICI_URUN g ON g.KOD = format('TMM-%s-%s', u.k, (u.t - 1) / 4)
 WHERE u.k % 20 = 0;

-- ------------------------------------------------------------------ the 40 older products

UPDATE dbo.TBLSTSABIT s
   SET ANA_GRUP = t.ana, ALT_GRUP1 = t.alt, MUADILID = substr(s.MUADIL_GRUP, 3)::integer,
       OLCU_BR1 = t.birim, BR1_PAYDA = t.br1, BR2_PAYDA = t.br2,
       RAF_KODU = format('Z-%s', right(s.STOK_KODU, 2))
  FROM demo_tip t
 WHERE s.STOK_KODU ~ '^VLM-[0-9]{4}$'
   AND t.no = (ARRAY[1, 7, 8, 19, 14, 28, 24, 15, 37, 33])[substr(s.MUADIL_GRUP, 3)::integer];

INSERT INTO dbo.TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK, KRITIK_MIK)
SELECT s.STOK_KODU, d.depo, b.bakiye + 12, 12, 5
  FROM dbo.TBLSTSABIT s
  CROSS JOIN (VALUES (1), (2), (3)) AS d(depo)
  CROSS JOIN LATERAL (SELECT CASE (substr(s.STOK_KODU, 5)::integer + d.depo) % 4
                                 WHEN 0 THEN 0 WHEN 1 THEN 3 ELSE 25 END AS bakiye) b
 WHERE s.STOK_KODU ~ '^VLM-[0-9]{4}$';

INSERT INTO dbo.tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU)
SELECT g.TAMAMLAYICI_ID, v.kod
  FROM (VALUES ('TMM-1', 'VLM-0001'), ('TMM-1', 'VLM-0011'), ('TMM-2', 'VLM-0002'),
               ('TMM-2', 'VLM-0003'), ('TMM-2', 'VLM-0006'), ('TMM-3', 'VLM-0004'),
               ('TMM-4', 'VLM-0005'), ('TMM-4', 'VLM-0008')) AS v(grup, kod)
  JOIN dbo.TB_TAMAMLAYICI_URUN g ON g.KOD = v.grup;

-- ------------------------------------------------------------------ fixed products

INSERT INTO dbo.TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2, MARKA, URETICI_KODU,
                            MUADIL_GRUP, MUADILID, SATIS_FIAT1, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,
                            RAF_KODU, KDV_ORANI, STOK_NOTU, DOV_FIAT, DOV_TIPI, ANA_GRUP,
                            ALT_GRUP1, YENI_URUN, RENK, PUAN, PUAN_DEGER, ACIKLAMA,
                            SIPARIS_ILE, ARAYINIZ, ISKONTO_KISIT, UYARI)
VALUES
    ('VLM-NVF-10001', 'FREN BALATASI ÖN BORAN B300', 'BALATALAR', 'BİNEK', 'İTHAL', 'NOVAFREN',
     '4A 12-345', 'MG900001', 900001, 1000, 'TAKIM', 1, 10, 'A-01-01', 20,
     'Takım halinde (4 adet) satılır.', 27.14, 1, '01', '0101', false, 0, 10, 5, 'Ön aks',
     false, false, 10, ''),
    ('VLM-DRP-10002', 'FREN BALATASI ÖN BORAN B300', 'BALATALAR', 'BİNEK', 'YERLİ', 'DURAPART',
     'DP 4A.12/346', 'MG900001', 900001, 850, 'TAKIM', 1, 10, 'A-01-02', 20, '', 0, 0, '01',
     '0101', false, 0, 8, 4, 'Ön aks', false, false, 10, ''),
    ('VLM-KRŞ-10003', 'FREN BALATASI ÖN SERAMİK BORAN B300', 'BALATALAR', 'BİNEK', 'YERLİ',
     'KARATAŞ', 'KT-4A/12347', 'MG900001', 900001, 1200, 'TAKIM', 1, 10, 'A-01-03', 20, '', 0,
     0, '01', '0101', false, 0, 12, 6, 'Seramik', false, false, 10, ''),
    ('VLM-NVF-10004', 'FREN DİSKİ ÖN BORAN B300', 'DİSKLER VE KAMPANALAR', 'BİNEK', 'İTHAL',
     'NOVAFREN', 'ND 300.12', '', 0, 800, 'ADET', 2, 2, 'A-02-01', 20, '', 21.71, 1, '01',
     '0102', true, 0, 8, 4, 'Havalandırmalı', false, false, 10, ''),
    ('VLM-ÖZK-20001', 'YAĞ FİLTRESİ ALTAY MOTOR KAYA', 'YAĞ FİLTRELERİ', 'BİNEK', 'YERLİ',
     'ÖZKAN OTO', 'ÖZ.55.120', 'MG900002', 900002, 120, 'ADET', 1, 50, 'B-01-01', 20, '', 0, 0,
     '02', '0201', false, 0, 1, 0.5, '', true, false, 5, ''),
    ('VLM-BRF-20002', 'YAĞ FİLTRESİ ALTAY MOTOR KAYA', 'YAĞ FİLTRELERİ', 'BİNEK', 'İTHAL',
     'BORA FİLTRE', 'BF 55120', 'MG900002', 900002, 135, 'ADET', 1, 50, 'B-01-02', 20, '', 3.87,
     2, '02', '0201', false, 0, 1, 0.5, '', false, false, 5, ''),
    ('VLM-DRP-30001', 'AMORTİSÖR ARKA SOL LODOS POYRAZ', 'AMORTİSÖRLER', 'BİNEK', 'YERLİ',
     'DURAPART', 'DP-300.01', '', 0, 1150, 'ADET', 1, 2, 'C-03-01', 20, '', 0, 0, '03', '0301',
     false, 0, 11, 5.5, 'Yağlı', false, false, 10, ''),
    ('VLM-DRP-30002', 'AMORTİSÖR ARKA SAĞ LODOS POYRAZ', 'AMORTİSÖRLER', 'BİNEK', 'YERLİ',
     'DURAPART', 'DP-300.02', '', 0, 1150, 'ADET', 1, 2, 'C-03-02', 20, '', 0, 0, '03', '0301',
     false, 0, 11, 5.5, 'Yağlı', false, false, 10, ''),
    ('VLM-KRŞ-40001', 'DEBRİYAJ SETİ TUNCA T6', 'DEBRİYAJ', 'BİNEK', 'YERLİ', 'KARATAŞ',
     'KS 400 1', '', 0, 3400, 'TAKIM', 1, 1, 'D-04-01', 20, '', 0, 0, '04', '0401', false, 0,
     34, 17, 'Baskı, disk ve rulman', false, false, 10, ''),
    ('VLM-ÖZK-50001', 'TRİGER KAYIŞI DORUK DENİZ', 'TRİGER', 'BİNEK', 'YERLİ', 'ÖZKAN OTO',
     'ÖZ-TR 5001', '', 0, 420, 'ADET', 1, 20, 'E-05-01', 20, '', 0, 0, '05', '0501', false, 0,
     4, 2, '', false, true, 10, ''),
    ('VLM-IŞK-60001', 'BUJİ İRİDYUM YILDIZ MOTOR YAKAMOZ', 'BUJİLER', 'BİNEK', 'YERLİ',
     'IŞIKLAR ELEKTRİK', 'IK 6001', '', 0, 95, 'ADET', 4, 40, 'F-06-01', 20, '', 0, 0, '06',
     '0601', true, 1, 1, 0.5, 'İridyum uçlu', false, false, 5,
     'Motor koduna göre uygunluğu kontrol ediniz.'),
    ('VLM-ŞHB-70001', 'SİLECEK SÜPÜRGESİ 600 MM', 'SİLECEKLER', 'BİNEK', 'YERLİ', 'ŞAHBAZ',
     'ŞH 600', '', 0, 150, 'ADET', 2, 20, 'G-08-01', 20, '', 0, 0, '08', '0801', false, 0, 1,
     0.5, '600 mm', false, false, 10, ''),
    ('VLM-DRP-80001', 'O''RİNG CONTA %100 SİLİKON', 'CONTALAR', 'BİNEK', 'YERLİ', 'DURAPART',
     'OR_12[A]\B', '', 0, 45, 'ADET', 10, 100, 'E-05-09', 20, '', 0, 0, '05', '0503', false, 0,
     0, 0, '', false, false, 10, '');

INSERT INTO dbo.TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, TOP_CIKIS_MIK, KRITIK_MIK)
VALUES ('VLM-NVF-10001', 1, 150, 30, 10), ('VLM-NVF-10001', 2, 10, 7, 5),
       ('VLM-NVF-10001', 3, 5, 5, 5),
       ('VLM-DRP-10002', 1, 20, 20, 5),
       ('VLM-KRŞ-10003', 1, 18, 10, 10), ('VLM-KRŞ-10003', 2, 30, 0, 5),
       ('VLM-NVF-10004', 1, 40, 0, 5), ('VLM-NVF-10004', 2, 12, 0, 5),
       ('VLM-ÖZK-20001', 1, 60, 60, 5),
       ('VLM-DRP-30001', 1, 8, 8, 5),
       ('VLM-DRP-30002', 1, 6, 6, 5),
       ('VLM-KRŞ-40001', 1, 4, 4, 2),
       ('VLM-ÖZK-50001', 1, 25, 5, 5),
       ('VLM-IŞK-60001', 1, 40, 38, 8), ('VLM-IŞK-60001', 2, 100, 20, 8),
       ('VLM-ŞHB-70001', 1, 80, 20, 10), ('VLM-ŞHB-70001', 2, 40, 0, 10),
       ('VLM-ŞHB-70001', 3, 15, 0, 10),
       ('VLM-DRP-80001', 1, 500, 120, 50);

INSERT INTO dbo.TB_FABRIKASTOK (STOK_KODU, MIKTAR, TESLIM_GUN, GUNCELLEME)
VALUES ('VLM-KRŞ-40001', 120, 3, date_trunc('hour', now()) - interval '5 hours');

INSERT INTO dbo.TB_STOKOEM (STOK_KODU, OEM_NO)
VALUES ('VLM-NVF-10001', '7701 208 265'), ('VLM-NVF-10001', '41060-7782R'),
       ('VLM-DRP-10002', '7701 208 265'), ('VLM-NVF-10004', '40206-0010R'),
       ('VLM-ÖZK-20001', '15208-65F0E'), ('VLM-DRP-30001', 'A 203 320 11 30');

INSERT INTO dbo.TB_STOKARAC (STOK_KODU, ARAC_ID)
SELECT v.kod, a.ARAC_ID
  FROM (VALUES ('VLM-NVF-10001', 'BORAN', 'B300'), ('VLM-NVF-10001', 'BORAN', 'B200'),
               ('VLM-DRP-10002', 'BORAN', 'B300'), ('VLM-KRŞ-10003', 'BORAN', 'B300'),
               ('VLM-NVF-10004', 'BORAN', 'B300'), ('VLM-ÖZK-20001', 'ALTAY MOTOR', 'KAYA'),
               ('VLM-BRF-20002', 'ALTAY MOTOR', 'KAYA'), ('VLM-DRP-30001', 'LODOS', 'POYRAZ'),
               ('VLM-DRP-30002', 'LODOS', 'POYRAZ'), ('VLM-KRŞ-40001', 'TUNCA', 'T6'),
               ('VLM-ÖZK-50001', 'DORUK', 'DENİZ'),
               ('VLM-IŞK-60001', 'YILDIZ MOTOR', 'YAKAMOZ')) AS v(kod, marka, model)
  JOIN dbo.TB_ARAC a ON a.MARKA = v.marka AND a.MODEL = v.model;

INSERT INTO dbo.TB_KAMPANYA (STOK_KODU, TIP, NET_FIYAT, ORAN, BASLANGIC, BITIS, ACIKLAMA)
VALUES ('VLM-NVF-10001', 2, 0, 10, current_date - 7, current_date + 30, 'Bahar kampanyası'),
       ('VLM-NVF-10004', 1, 500, 0, current_date - 7, current_date + 30, ''),
       ('VLM-DRP-10002', 2, 0, 20, current_date - 90, current_date - 60, 'Bitti');

INSERT INTO dbo.TBLEVRAK (KOD, DOSYAADI, BILGI)
SELECT v.kod, v.dosya, r.bilgi
  FROM (VALUES ('VLM-NVF-10001', 'NVF10001.JPG', 'balata'),
               ('VLM-ŞHB-70001', 'SHB70001_on.jpg', 'filtre'),
               ('VLM-ŞHB-70001', 'SHB70001_yan.jpg', 'disk')) AS v(kod, dosya, ad)
  JOIN demo_resim r ON r.ad = v.ad;

INSERT INTO dbo.TBLSTOKBIL (STOK_KODU, BILGI)
VALUES ('VLM-NVF-10001', E'Ön fren balatası, aşınma ikazlı.\nBORAN B200 ve B300 ile uyumludur.'),
       ('VLM-KRŞ-40001', 'Baskı, disk ve rulmandan oluşan debriyaj seti.');

INSERT INTO dbo.TB_TAMAMLAYICI_URUN (KOD, ACIKLAMA) VALUES ('TMM-K1', 'Ön Fren Yenileme Seti');
INSERT INTO dbo.tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU)
SELECT g.TAMAMLAYICI_ID, v.kod
  FROM (VALUES ('VLM-NVF-10001'), ('VLM-NVF-10004')) AS v(kod)
  JOIN dbo.TB_TAMAMLAYICI_URUN g ON g.KOD = 'TMM-K1';

-- Order lines: a supplier order due later (3YOL), one due already (3MAL), an open customer order
-- of 120.01.001 beside a closed and a left-out line, and another dealer's open order.
INSERT INTO dbo.TBLSIPATRA (FISNO, STOK_KODU, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK,
                            STHAR_GCMIK2, FIRMA_DOVTUT, FIRMA_DOVMAL, KKMALF, L_YEDEK9,
                            C_YEDEK6, STHAR_HTUR, STHAR_GCKOD, SUBE_KODU, STHAR_ACIKLAMA,
                            STHAR_CARIKOD)
VALUES ('ALS000000901', 'VLM-DRP-30001', current_date - 5, current_date + 7, 20, 0, 0, 0, 0, 0,
        NULL, 'H', 'G', 0, '320.01.001', '320.01.001'),
       ('ALS000000902', 'VLM-DRP-30002', current_date - 9, current_date - 1, 12, 0, 0, 0, 0, 0,
        NULL, 'H', 'G', 0, '320.01.001', '320.01.001'),
       ('ALS000000903', 'VLM-NVF-10001', current_date - 2, current_date + 10, 50, 0, 20, 0, 0,
        0, '', 'H', 'G', 0, '320.01.002', '320.01.002'),
       ('SIP000000901', 'VLM-NVF-10001', current_date - 4, NULL, 10, 0, 4, 0, 0, 0, NULL, 'H',
        'C', 0, '120.01.001', '120.01.001'),
       ('SIP000000902', 'VLM-NVF-10001', current_date - 30, NULL, 5, 0, 0, 0, 0, 0, NULL, 'K',
        'C', 0, '120.01.001', '120.01.001'),
       ('SIP000000903', 'VLM-NVF-10001', current_date - 3, NULL, 7, 0, 0, 0, 0, 0, 'P', 'H',
        'C', 0, '120.01.001', '120.01.001'),
       ('SIP000000904', 'VLM-NVF-10001', current_date - 3, NULL, 8, 8, 8, 0, 0, -1, NULL, 'H',
        'C', 0, '120.01.001', '120.01.001'),
       ('SIP000000905', 'VLM-DRP-30001', current_date - 1, NULL, 4, 0, 0, 0, 0, 0, NULL, 'H',
        'C', 0, '120.02.001', '120.02.001');

-- ------------------------------------------------------------------ customers

-- Discounts per condition code; NOVAFREN gives K3 dealers more.
INSERT INTO dbo.TB_KOSUL (KOSUL_KODU, MARKA, ISK1, ISK2, ISK3, ISK4, ACIKLAMA) VALUES
    ('K1', '', 10, 5, 0, 0, 'Standart bayi'),
    ('K2', '', 15, 5, 2, 0, 'Gümüş bayi'),
    ('K3', '', 20, 5, 0, 3, 'Altın bayi'),
    ('K3', 'NOVAFREN', 25, 5, 0, 3, 'Altın bayi, NOVAFREN')
ON CONFLICT (KOSUL_KODU, MARKA) DO UPDATE
    SET ISK1 = EXCLUDED.ISK1, ISK2 = EXCLUDED.ISK2, ISK3 = EXCLUDED.ISK3, ISK4 = EXCLUDED.ISK4,
        ISK5 = EXCLUDED.ISK5, ISK6 = EXCLUDED.ISK6, ISK7 = EXCLUDED.ISK7,
        ACIKLAMA = EXCLUDED.ACIKLAMA;

-- Each dealer bought eight generated products this year and eight last year.
INSERT INTO dbo.TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR)
SELECT DISTINCT ON (c.CARI_KOD, u.kod, y.yil) c.CARI_KOD, u.kod, y.yil, 1 + (c.sira + j) % 12
  FROM (SELECT CARI_KOD, row_number() OVER (ORDER BY CARI_KOD)::bigint AS sira
          FROM dbo.tb_carisabit WHERE CARI_KOD LIKE '120.%') c
  CROSS JOIN (VALUES (0), (1)) AS y0(geri)
  CROSS JOIN LATERAL (SELECT extract(year FROM current_date)::integer - y0.geri AS yil) y
  CROSS JOIN generate_series(1, 8) AS j
  JOIN demo_urun u
    ON u.i = 1 + (c.sira * 7919 + j * 104729 + y0.geri * 31) % (500 * (:'scale')::integer);

INSERT INTO dbo.TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR)
SELECT '120.01.001', v.kod, extract(year FROM current_date)::integer - v.geri, v.miktar
  FROM (VALUES ('VLM-NVF-10001', 0, 4), ('VLM-DRP-10002', 0, 2), ('VLM-KRŞ-10003', 1, 2),
               ('VLM-NVF-10004', 0, 2), ('VLM-NVF-10004', 1, 4), ('VLM-DRP-30001', 1, 1),
               ('VLM-KRŞ-40001', 0, 1), ('VLM-KRŞ-40001', 1, 1), ('VLM-ÖZK-50001', 0, 3))
       AS v(kod, geri, miktar)
ON CONFLICT DO NOTHING;

INSERT INTO dbo.tb_sepet (CARI_KODU, STOK_KODU, MIKTAR, PLASIYERMI, PLASIYER_KODU, TERMINAL_NO,
                          KAYIT_ID)
VALUES ('120.01.001', 'VLM-NVF-10001', 2, 'H', '', 1, '120.01.001'),
       ('120.01.001', 'VLM-ÖZK-20001', 5, 'H', '', 1, '120.01.001'),
       ('120.01.001', 'VLM-DRP-30001', 1, 'H', '', 1, '120.01.001'),
       ('120.01.001', 'VLM-KRŞ-40001', 1, 'E', 'plasiyer1', 1, 'plasiyer1'),
       ('120.02.001', 'VLM-NVF-10001', 4, 'H', '', 1, '120.02.001'),
       ('120.02.001', 'VLM-BRF-20002', 10, 'H', '', 1, '120.02.001'),
       ('120.02.001', 'VLM-KRŞ-40001', 1, 'H', '', 1, '120.02.001'),
       ('120.02.001', 'VLM-ÖZK-50001', 2, 'H', '', 1, '120.02.001');

-- Column layouts: most users see the useful set; a few show the flag cases.
UPDATE dbo.tb_carisabit
   SET kl_sizin_fiyatiniz = 1, kl_rafkodu = 1, kl_kampanya_fiyati = 1
 WHERE CARI_KOD LIKE '120.%' AND right(CARI_KOD, 1) IN ('1', '3', '5', '7', '9');
UPDATE dbo.tb_carisabit
   SET kl_baslik = 'RAF FİYATI', kl_carpan = 1.35, kl_iskcarpan = 5, kl_sizin_fiyatiniz = 1,
       kl_rafkodu = 1, kl_TedarikciDurum = 1, kl_dovizfiat = 1, kl_doviztipi = 1
 WHERE CARI_KOD = '120.01.001';
UPDATE dbo.tb_carisabit SET kl_liste_fiyati = 2, kl_isk7 = 2
 WHERE CARI_KOD = '120.01.002';
UPDATE dbo.tb_carisabit SET kl_bakiye = 0, kl_resim = 0
 WHERE CARI_KOD = '120.02.001';
UPDATE dbo.tb_plasiyer
   SET kl_TedarikciDurum = 1, kl_rafkodu = 1, kl_isk5 = 1, kl_isk7 = 1, kl_dovizfiat = 1,
       kl_doviztipi = 1, kl_sizin_fiyatiniz = 1, kl_isk_fiat = 1
 WHERE PLASIYER_GIRIS_KODU IN ('plasiyer1', 'plasiyer2', 'plasiyer3', 'destek', 'bolge');
UPDATE dbo.tb_plasiyer
   SET kl_baslik = 'MÜŞTERİ FİYATI', kl_carpan = 1.25, kl_iskcarpan = 0
 WHERE PLASIYER_GIRIS_KODU = 'plasiyer1';
