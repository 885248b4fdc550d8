-- The product search: ap_Liste and ap_ListeNew, and what they share.
--
-- A search runs in two steps. fn_ListeKodlari finds the products and cuts the list to the
-- row limit (tb_ayarlar.ARAMA_SATIR_SINIRI); only then does fn_ListeSatirlari price them and
-- work out their stock states and markers, so a common word costs no more than a rare one.
--
-- Order of the rows: exact matches of a product code, manufacturer code or OEM number first,
-- then codes that start with the text, then the rest, each part by the folded product code.

SET search_path = dbo, public;

-- Index scans on the ERP tables' per-product keys serve the search's joins; the basket only
-- had one by customer.
CREATE INDEX IF NOT EXISTS ix_tb_sepet_stok ON dbo.tb_sepet (STOK_KODU, CARI_KODU);

-- ------------------------------------------------------------------ stock state

-- The state of one warehouse. A product sold by phone only says so whatever the balance;
-- otherwise a balance above the critical level is "1VAR", any other positive balance "2KRT";
-- an empty shelf says where the next goods come from: at the receiving desk, ordered from the
-- supplier, available at the factory, brought in on order only, or nowhere.
CREATE OR REPLACE FUNCTION dbo.af_StokDurumKodu(bakiye numeric, kritik numeric,
                                                malkabul boolean, yolda boolean,
                                                fabrika boolean, siparisile boolean,
                                                arayiniz boolean)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE
               WHEN coalesce($7, false) THEN '3ARA'
               WHEN coalesce($1, 0) > 0 AND coalesce($1, 0) > coalesce($2, 0) THEN '1VAR'
               WHEN coalesce($1, 0) > 0 THEN '2KRT'
               WHEN coalesce($3, false) THEN '3MAL'
               WHEN coalesce($4, false) THEN '3YOL'
               WHEN coalesce($5, false) THEN '3TOP'
               WHEN coalesce($6, false) THEN '4SU'
               ELSE '5YOK'
           END
$$;

-- The search filter's values S1..S8; anything else filters nothing.
CREATE OR REPLACE FUNCTION dbo.af_StokDurumFiltresi(deger text)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE upper(btrim(coalesce($1, '')))
               WHEN 'S1' THEN '1VAR' WHEN 'S2' THEN '2KRT' WHEN 'S3' THEN '3YOL'
               WHEN 'S4' THEN '4SU' WHEN 'S5' THEN '5YOK' WHEN 'S6' THEN '3ARA'
               WHEN 'S7' THEN '3MAL' WHEN 'S8' THEN '3TOP'
           END
$$;

-- Open supplier order lines of products, as the client's order-line hint counts them; goods
-- whose delivery day has come are at the receiving desk.
CREATE OR REPLACE FUNCTION dbo.fn_AcikGelenSiparis(kodlar text[])
RETURNS TABLE (STOK_KODU text, YOLDA boolean, MALKABUL boolean)
LANGUAGE sql
STABLE
AS $$
    SELECT t.STOK_KODU, true,
           bool_or(t.STHAR_TESTAR IS NOT NULL AND t.STHAR_TESTAR <= current_date)
      FROM dbo.TBLSIPATRA t
     WHERE t.STOK_KODU = ANY ($1)
       AND t.STHAR_HTUR = 'H'
       AND t.STHAR_GCKOD = 'G'
       AND t.SUBE_KODU = 0
       AND ((((t.STHAR_GCMIK > t.FIRMA_DOVTUT) OR (t.STHAR_MALFISK <> t.FIRMA_DOVMAL))
              AND t.L_YEDEK9 <> -1)
            OR (((t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT) OR (t.KKMALF <> t.FIRMA_DOVMAL))
                AND t.L_YEDEK9 = -1))
       AND coalesce(t.C_YEDEK6, '') <> 'P'
     GROUP BY t.STOK_KODU
$$;

-- State of one product in one warehouse (1..4), for the status filter and the hints; the list
-- itself works the same rule out for all its rows at once.
CREATE OR REPLACE FUNCTION dbo.fn_StokDurumu(kod text, depo integer)
RETURNS text
LANGUAGE sql
STABLE
AS $$
    SELECT dbo.af_StokDurumKodu(
               coalesce(ph.TOP_GIRIS_MIK - ph.TOP_CIKIS_MIK, 0), coalesce(ph.KRITIK_MIK, 0),
               $2 = 1 AND coalesce(g.MALKABUL, false), $2 = 1 AND coalesce(g.YOLDA, false),
               coalesce(f.MIKTAR, 0) > 0, s.SIPARIS_ILE, s.ARAYINIZ)
      FROM dbo.TBLSTSABIT s
      LEFT JOIN dbo.TBLSTOKPH ph ON ph.STOK_KODU = s.STOK_KODU AND ph.DEPO_KODU = $2
      LEFT JOIN dbo.TB_FABRIKASTOK f ON f.STOK_KODU = s.STOK_KODU
      LEFT JOIN dbo.fn_AcikGelenSiparis(ARRAY[$1]) g ON true
     WHERE s.STOK_KODU = $1
$$;

-- ------------------------------------------------------------------ who searches

-- The selling-price multipliers of the searching user's column layout: a dealer's own card; a
-- representative's row, found by the user code at the head of the connection's application
-- name ("<user code>.t<terminal>.v<version>"). No row: the price stays as it is.
CREATE OR REPLACE FUNCTION dbo.fn_AramaCarpanlari(carikod text, isplasiyer boolean)
RETURNS TABLE (CARPAN double precision, ISKCARPAN double precision)
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce(k.carpan, 1), coalesce(k.iskcarpan, 0)
      FROM (SELECT 1) bir
      LEFT JOIN LATERAL (
            SELECT c.kl_carpan AS carpan, c.kl_iskcarpan AS iskcarpan
              FROM dbo.tb_carisabit c
             WHERE NOT coalesce($2, false) AND c.CARI_KOD = $1
            UNION ALL
            SELECT p.kl_carpan, p.kl_iskcarpan
              FROM dbo.tb_plasiyer p
             WHERE coalesce($2, false)
               AND p.PLASIYER_GIRIS_KODU =
                   regexp_replace(coalesce(current_setting('application_name', true), ''),
                                  '\.t[0-9]+\.v.*$', '')
             LIMIT 1) k ON true
$$;

-- ------------------------------------------------------------------ matching

-- The codes of the products a search finds, in result order, at most the row limit.
-- Every typed value reaches the statement as a bound parameter; the statement's text is
-- built only from the fixed pieces below, one per criterion that was given.
CREATE OR REPLACE FUNCTION dbo.fn_ListeKodlari(METIN text, MARKA text, ANAGRUP text,
                                               ALTGRUP1 text, ALTGRUP2 text, ARACMARKA text,
                                               ARACMODEL text, MUADIL text, TAMAMLAYICI text,
                                               STOKDURUM text, KMP boolean, YENI boolean)
RETURNS text[]
LANGUAGE plpgsql
STABLE
SET jit = off
SET max_parallel_workers_per_gather = 0
SET enable_seqscan = off
SET synchronize_seqscans = off
AS $$
DECLARE
    ham       text := btrim(regexp_replace(coalesce(METIN, ''), '[[:cntrl:]]', ' ', 'g'));
    anahtar   text;
    kelimeler text[];
    desenler  text[];
    uzun      text;
    sinir     integer;
    muadilNo  integer := -1;
    muadilKod text := NULL;
    tamKodlar text[];
    durum     text := dbo.af_StokDurumFiltresi(STOKDURUM);
    suzgec    text := '';
    sorgu     text;
    sonuc     text[];
BEGIN
    SELECT CASE WHEN a.ARAMA_SATIR_SINIRI > 0 THEN a.ARAMA_SATIR_SINIRI ELSE 2000 END
      INTO sinir FROM dbo.tb_ayarlar a LIMIT 1;
    sinir := coalesce(sinir, 2000);

    -- Filters; blank values (the combos' blank items send a space) filter nothing.
    IF btrim(coalesce(MARKA, '')) <> '' THEN
        suzgec := suzgec || ' AND a.MARKA = $7';
    END IF;
    IF btrim(coalesce(ANAGRUP, '')) NOT IN ('', '%') THEN
        suzgec := suzgec || ' AND a.ANA_GRUP LIKE $8';
    END IF;
    IF btrim(coalesce(ALTGRUP1, '')) <> '' THEN
        suzgec := suzgec || ' AND a.ALT_GRUP1 = $9';
    END IF;
    IF btrim(coalesce(ALTGRUP2, '')) <> '' THEN
        suzgec := suzgec || ' AND a.ALT_GRUP2 = $10';
    END IF;
    IF btrim(coalesce(ARACMARKA, '')) <> '' OR btrim(coalesce(ARACMODEL, '')) <> '' THEN
        suzgec := suzgec || ' AND EXISTS (SELECT FROM dbo.TB_STOKARAC sa'
                         || ' JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID'
                         || ' WHERE sa.STOK_KODU = a.STOK_KODU'
                         || CASE WHEN btrim(coalesce(ARACMARKA, '')) <> ''
                                 THEN ' AND ar.MARKA = $11' ELSE '' END
                         || CASE WHEN btrim(coalesce(ARACMODEL, '')) <> ''
                                 THEN ' AND ar.MODEL = $12' ELSE '' END
                         || ')';
    END IF;
    IF btrim(coalesce(MUADIL, '')) <> '' THEN
        IF btrim(MUADIL) ~ '^[0-9]{1,9}$' THEN
            muadilNo := btrim(MUADIL)::integer;
        END IF;
        muadilKod := btrim(MUADIL);
        suzgec := suzgec || ' AND ((a.MUADILID = $13 AND a.MUADILID <> 0)'
                         || ' OR (a.MUADIL_GRUP = $14 AND a.MUADIL_GRUP <> ''''))';
    END IF;
    IF btrim(coalesce(TAMAMLAYICI, '')) <> '' THEN
        -- " ('code1','code2')": only the quoted codes count, with both spellings of the
        -- Turkish letters the client may have swapped.
        SELECT coalesce(array_agg(DISTINCT v), '{}')
          INTO tamKodlar
          FROM regexp_matches(TAMAMLAYICI, '''((?:[^'']|'''')*)''', 'g') AS m,
               LATERAL (SELECT replace(m[1], '''''', '''') AS kod) k,
               LATERAL unnest(ARRAY[k.kod, translate(k.kod, 'þÞÝýÐð', 'ŞşİıĞğ')]) AS v;
        suzgec := suzgec || ' AND a.STOK_KODU = ANY ($15)';
    END IF;
    IF durum IS NOT NULL THEN
        suzgec := suzgec || ' AND dbo.fn_StokDurumu(a.STOK_KODU, 1) = $16';
    END IF;
    IF coalesce(KMP, false) THEN
        suzgec := suzgec || ' AND EXISTS (SELECT FROM dbo.TB_KAMPANYA k'
                         || ' WHERE k.STOK_KODU = a.STOK_KODU'
                         || ' AND current_date BETWEEN k.BASLANGIC AND k.BITIS)';
    END IF;
    IF coalesce(YENI, false) THEN
        suzgec := suzgec || ' AND a.YENI';
    END IF;

    anahtar := coalesce(dbo.af_AramaAnahtari(ham), '');
    SELECT coalesce(array_agg(k ORDER BY length(k) DESC, k), '{}')
      INTO kelimeler
      FROM (SELECT DISTINCT dbo.af_AramaAnahtari(w) AS k
              FROM regexp_split_to_table(ham, '\s+') AS w) x
     WHERE k <> '';
    uzun := kelimeler[1];
    SELECT coalesce(array_agg('%' || k || '%'), '{}') INTO desenler FROM unnest(kelimeler) k;

    IF ham = '' THEN
        -- No text: the filters alone, by code.
        sorgu := 'SELECT a.STOK_KODU, 2 AS sira, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE true' || suzgec || ' LIMIT $6';
    ELSIF anahtar = '' THEN
        -- Nothing but punctuation: looked for as typed, in the raw texts.
        sorgu := 'SELECT a.STOK_KODU, 2 AS sira, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = a.STOK_KODU'
                 || ' WHERE (strpos(upper(s.STOK_KODU), upper($17)) > 0'
                 || ' OR strpos(upper(s.STOK_ADI), upper($17)) > 0'
                 || ' OR strpos(upper(s.URETICI_KODU), upper($17)) > 0)'
                 || suzgec || ' LIMIT $6';
    ELSE
        sorgu := '(SELECT a.STOK_KODU, 0 AS sira, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.ARAMA_KOD = $1' || suzgec || ' LIMIT $6)'
                 || ' UNION ALL (SELECT a.STOK_KODU, 0, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.ARAMA_URETICI = $1' || suzgec || ' LIMIT $6)'
                 || ' UNION ALL (SELECT a.STOK_KODU, 0, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.STOK_KODU IN (SELECT o.STOK_KODU FROM dbo.TB_STOKOEM o'
                 || ' WHERE o.OEM_ANAHTAR = $1)' || suzgec || ' LIMIT $6)'
                 || ' UNION ALL (SELECT a.STOK_KODU, 1, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.ARAMA_KOD LIKE $2' || suzgec || ' ORDER BY a.ARAMA_KOD LIMIT $6)'
                 || ' UNION ALL (SELECT a.STOK_KODU, 1, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.ARAMA_URETICI LIKE $2' || suzgec
                 || ' ORDER BY a.ARAMA_URETICI LIMIT $6)'
                 || ' UNION ALL (SELECT a.STOK_KODU, 1, a.ARAMA_KOD FROM dbo.TB_URUNARAMA a'
                 || ' WHERE a.STOK_KODU IN (SELECT o.STOK_KODU FROM dbo.TB_STOKOEM o'
                 || ' WHERE o.OEM_ANAHTAR LIKE $2 ORDER BY o.OEM_ANAHTAR LIMIT $6)'
                 || suzgec || ')';
        -- Shorter than a trigram: leading and exact code matches only.
        IF length(anahtar) >= 3 THEN
            sorgu := sorgu || ' UNION ALL (SELECT a.STOK_KODU, 2, a.ARAMA_KOD'
                     || ' FROM dbo.TB_URUNARAMA a WHERE (a.ANAHTAR LIKE $3'
                     || CASE WHEN cardinality(kelimeler) > 1 AND length(uzun) >= 3
                             THEN ' OR (a.ANAHTAR LIKE $5 AND a.ANAHTAR LIKE ALL ($4))'
                             ELSE '' END
                     || ')' || suzgec || ' LIMIT $6)';
        END IF;
    END IF;

    sorgu := 'SELECT coalesce(array_agg(t.STOK_KODU ORDER BY t.sira, t.ARAMA_KOD, t.STOK_KODU),'
             || ' ''{}'') FROM (SELECT x.STOK_KODU, min(x.sira) AS sira,'
             || ' min(x.ARAMA_KOD) AS ARAMA_KOD FROM (' || sorgu || ') x'
             || ' GROUP BY x.STOK_KODU ORDER BY 2, 3, 1 LIMIT $6) t';

    EXECUTE sorgu INTO sonuc
      USING anahtar, anahtar || '%', '%' || anahtar || '%', desenler,
            '%' || coalesce(uzun, '') || '%', sinir,
            btrim(coalesce(MARKA, '')), btrim(coalesce(ANAGRUP, '')),
            btrim(coalesce(ALTGRUP1, '')), btrim(coalesce(ALTGRUP2, '')),
            btrim(coalesce(ARACMARKA, '')), btrim(coalesce(ARACMODEL, '')),
            muadilNo, muadilKod, tamKodlar, durum, ham;
    RETURN sonuc;
END
$$;

-- ------------------------------------------------------------------ the rows

-- One result row per code, in the order of the codes, priced for the customer CARIKOD.
-- Discounts come from the customer's condition code (the brand's own line before the
-- general one); a percentage campaign takes the place of discount 6, a net-price campaign sets
-- the net cost. The user's own selling price is the VAT-included net cost times the layout's
-- multiplier (0 counts as 1), less its discount multiplier in percent.
DROP FUNCTION IF EXISTS dbo.fn_ListeSatirlari(text[], text, boolean, boolean);
CREATE FUNCTION dbo.fn_ListeSatirlari(kodlar text[], carikod text, isplasiyer boolean,
                                      resimli boolean)
RETURNS TABLE (
    IMG            integer,
    stok_kodu      text,
    stok_adi       text,
    STOKNOT        integer,
    uretici_kodu   text,
    Marka          text,
    ACIKLAMA       text,
    ACIKLAMA1      text,
    ACIKLAMA2      text,
    STOKICON       text,
    arac_marka     text,
    muadil         text,
    muadil_kod     text,
    tamamlayici    integer,
    KMP_ACIKLAMA   integer,
    olcu_br1       text,
    br1_payda      integer,
    br2_payda      integer,
    stok_durum     text,
    stok_durum1    text,
    stok_durum2    text,
    TSTOKDURUM     integer,
    GIRISMIK       double precision,
    CIKISMIK       double precision,
    stok_bakiye    double precision,
    stok_bakiye1   double precision,
    stok_bakiye2   double precision,
    stok_bakiye3   double precision,
    KAMPANYA       integer,
    DOV_FIAT       double precision,
    DOVIZ_ACIKLAMA text,
    LISTE_FIAT     double precision,
    STOKPUAN       double precision,
    STOKPUANDEGER  double precision,
    oran1          double precision,
    oran2          double precision,
    oran3          double precision,
    oran4          double precision,
    ORAN5          double precision,
    ORAN6          double precision,
    ORAN7          double precision,
    netmaliyet     double precision,
    KDVNETMALIYET  double precision,
    sizin_fiat     double precision,
    ISKFIAT        double precision,
    raf_kodu       text,
    RENK1          integer,
    STOK_IMG       bytea
)
LANGUAGE plpgsql
STABLE
SET jit = off
SET enable_seqscan = off
SET enable_mergejoin = off
AS $f$
BEGIN
    -- Planned with the codes at hand: a list of three and one of two thousand want different
    -- joins.
    RETURN QUERY EXECUTE $q$
    WITH k AS (
        SELECT u.kod, u.n FROM unnest($1) WITH ORDINALITY AS u(kod, n)
    ),
    cari AS (
        SELECT coalesce((SELECT c.KOSUL_KODU FROM dbo.tb_carisabit c WHERE c.CARI_KOD = $2),
                        '') AS kosul,
               coalesce($2, '') AS kod,
               extract(year FROM current_date)::integer AS yil
    ),
    carpan AS (
        SELECT * FROM dbo.fn_AramaCarpanlari($2, $3)
    ),
    depo AS (
        SELECT p.STOK_KODU,
               sum(p.TOP_GIRIS_MIK) AS giris, sum(p.TOP_CIKIS_MIK) AS cikis,
               sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS b1,
               sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS b2,
               sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS b3,
               sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FILTER (WHERE p.DEPO_KODU = 4) AS b4,
               max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 1) AS k1,
               max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 2) AS k2,
               max(p.KRITIK_MIK) FILTER (WHERE p.DEPO_KODU = 3) AS k3
          FROM dbo.TBLSTOKPH p
         WHERE p.STOK_KODU = ANY ($1)
         GROUP BY p.STOK_KODU
    ),
    gelen AS (
        SELECT * FROM dbo.fn_AcikGelenSiparis($1)
    ),
    kampanya AS (
        SELECT DISTINCT ON (m.STOK_KODU) m.STOK_KODU, m.TIP, m.NET_FIYAT, m.ORAN, m.ACIKLAMA
          FROM dbo.TB_KAMPANYA m
         WHERE m.STOK_KODU = ANY ($1)
           AND current_date BETWEEN m.BASLANGIC AND m.BITIS
         ORDER BY m.STOK_KODU, m.KAMPANYA_ID DESC
    ),
    alim AS (
        SELECT a.STOK_KODU,
               bool_or(a.YIL = cari.yil) AS buyil, bool_or(a.YIL = cari.yil - 1) AS gecenyil
          FROM dbo.TB_CARIALIM a, cari
         WHERE a.CARI_KOD = cari.kod
           AND a.STOK_KODU = ANY ($1)
           AND a.YIL IN (cari.yil, cari.yil - 1)
           AND a.MIKTAR > 0
         GROUP BY a.STOK_KODU
    ),
    sepet AS (
        SELECT s.STOK_KODU,
               bool_or(s.CARI_KODU = cari.kod) AS kendi,
               bool_or(s.CARI_KODU <> cari.kod) AS diger
          FROM dbo.tb_sepet s, cari
         WHERE s.STOK_KODU = ANY ($1)
         GROUP BY s.STOK_KODU
    ),
    resim AS (
        SELECT DISTINCT ON (e.KOD) e.KOD, e.BILGI, upper(right(e.DOSYAADI, 3)) AS uzanti
          FROM dbo.TBLEVRAK e
         WHERE e.KOD = ANY ($1)
         ORDER BY e.KOD, (upper(right(e.DOSYAADI, 3)) IN ('JPG', 'PEG')) DESC, e.INCKEYNO
    ),
    tamam AS (
        SELECT DISTINCT d.STOK_KODU FROM dbo.tb_tamamlayici_urundetay d
         WHERE d.STOK_KODU = ANY ($1)
    ),
    arac AS (
        SELECT sa.STOK_KODU,
               string_agg(DISTINCT ar.MARKA || CASE WHEN ar.MODEL <> '' THEN ' ' || ar.MODEL
                                                    ELSE '' END, ', ') AS metin
          FROM dbo.TB_STOKARAC sa
          JOIN dbo.TB_ARAC ar ON ar.ARAC_ID = sa.ARAC_ID
         WHERE sa.STOK_KODU = ANY ($1)
         GROUP BY sa.STOK_KODU
    ),
    urun AS (
        SELECT k.n, s.*,
               CASE WHEN s.MUADILID <> 0 THEN s.MUADILID::text ELSE s.MUADIL_GRUP END AS grup
          FROM k JOIN dbo.TBLSTSABIT s ON s.STOK_KODU = k.kod
    ),
    -- Equivalents are the other products of the group; one of them in stock anywhere shown.
    muadiller AS (
        SELECT u.STOK_KODU, bool_or(coalesce(b.bakiye, 0) > 0) AS stokta
          FROM urun u
          CROSS JOIN LATERAL (
                SELECT m.STOK_KODU FROM dbo.TBLSTSABIT m
                 WHERE u.MUADILID <> 0 AND m.MUADILID <> 0 AND m.MUADILID = u.MUADILID
                   AND m.STOK_KODU <> u.STOK_KODU
                UNION ALL
                SELECT m.STOK_KODU FROM dbo.TBLSTSABIT m
                 WHERE u.MUADILID = 0 AND u.MUADIL_GRUP <> '' AND m.MUADIL_GRUP <> ''
                   AND m.MUADIL_GRUP = u.MUADIL_GRUP AND m.STOK_KODU <> u.STOK_KODU) m
          LEFT JOIN LATERAL (
                SELECT sum(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) AS bakiye
                  FROM dbo.TBLSTOKPH p
                 WHERE p.STOK_KODU = m.STOK_KODU AND p.DEPO_KODU BETWEEN 1 AND 3) b ON true
         GROUP BY u.STOK_KODU
    ),
    kosul AS (
        SELECT DISTINCT ON (u.STOK_KODU) u.STOK_KODU, i.ISK1, i.ISK2, i.ISK3, i.ISK4, i.ISK5,
               i.ISK6, i.ISK7
          FROM urun u, cari
          JOIN dbo.TB_KOSUL i ON i.KOSUL_KODU = cari.kosul
         WHERE i.MARKA IN (u.MARKA, '')
         ORDER BY u.STOK_KODU, i.MARKA DESC
    ),
    fiyat AS (
        SELECT u.STOK_KODU,
               coalesce(i.ISK1, 0) AS i1, coalesce(i.ISK2, 0) AS i2, coalesce(i.ISK3, 0) AS i3,
               coalesce(i.ISK4, 0) AS i4, coalesce(i.ISK5, 0) AS i5,
               CASE WHEN km.TIP = 2 THEN km.ORAN ELSE coalesce(i.ISK6, 0) END AS i6,
               coalesce(i.ISK7, 0) AS i7,
               round(u.SATIS_FIAT1 * (1 - coalesce(i.ISK1, 0) / 100)
                                   * (1 - coalesce(i.ISK2, 0) / 100)
                                   * (1 - coalesce(i.ISK3, 0) / 100)
                                   * (1 - coalesce(i.ISK4, 0) / 100)
                                   * (1 - coalesce(i.ISK5, 0) / 100)
                                   * (1 - coalesce(i.ISK6, 0) / 100)
                                   * (1 - coalesce(i.ISK7, 0) / 100), 2) AS iskontolu
          FROM urun u
          LEFT JOIN kosul i ON i.STOK_KODU = u.STOK_KODU
          LEFT JOIN kampanya km ON km.STOK_KODU = u.STOK_KODU
    ),
    net AS (
        SELECT f.*,
               CASE WHEN km.TIP = 1 THEN round(km.NET_FIYAT, 2)
                    ELSE round(u.SATIS_FIAT1 * (1 - f.i1 / 100) * (1 - f.i2 / 100)
                                             * (1 - f.i3 / 100) * (1 - f.i4 / 100)
                                             * (1 - f.i5 / 100) * (1 - f.i6 / 100)
                                             * (1 - f.i7 / 100), 2)
               END AS netfiyat
          FROM fiyat f
          JOIN urun u ON u.STOK_KODU = f.STOK_KODU
          LEFT JOIN kampanya km ON km.STOK_KODU = f.STOK_KODU
    )
    SELECT CASE WHEN r.KOD IS NOT NULL THEN 1 ELSE 0 END,
           u.STOK_KODU, u.STOK_ADI,
           CASE WHEN u.STOK_NOTU <> '' THEN 1 ELSE 0 END,
           u.URETICI_KODU, u.MARKA, u.ACIKLAMA, u.ACIKLAMA1, u.ACIKLAMA2,
           CASE WHEN al.buyil THEN '1' ELSE '' END
               || CASE WHEN al.gecenyil THEN '2' ELSE '' END
               || CASE WHEN sp.kendi THEN '3' ELSE '' END
               || CASE WHEN sp.diger THEN '4' ELSE '' END,
           coalesce(ar.metin, ''),
           CASE WHEN md.STOK_KODU IS NULL THEN '0' WHEN md.stokta THEN '1' ELSE '2' END,
           CASE WHEN md.STOK_KODU IS NULL THEN '' ELSE u.grup END,
           CASE WHEN t.STOK_KODU IS NOT NULL THEN 1 ELSE 0 END,
           CASE WHEN km.ACIKLAMA <> '' THEN 1 ELSE 0 END,
           u.OLCU_BR1, u.BR1_PAYDA, u.BR2_PAYDA,
           dbo.af_StokDurumKodu(d.b1, d.k1, g.MALKABUL, g.YOLDA, fb.MIKTAR > 0, u.SIPARIS_ILE,
                                u.ARAYINIZ),
           dbo.af_StokDurumKodu(d.b2, d.k2, false, false, fb.MIKTAR > 0, u.SIPARIS_ILE,
                                u.ARAYINIZ),
           dbo.af_StokDurumKodu(d.b3, d.k3, false, false, fb.MIKTAR > 0, u.SIPARIS_ILE,
                                u.ARAYINIZ),
           CASE WHEN fb.MIKTAR > 0 THEN 1 ELSE 0 END,
           coalesce(d.giris, 0)::double precision, coalesce(d.cikis, 0)::double precision,
           coalesce(d.b1, 0)::double precision, coalesce(d.b2, 0)::double precision,
           coalesce(d.b3, 0)::double precision, coalesce(d.b4, 0)::double precision,
           coalesce(km.TIP, 0),
           u.DOV_FIAT::double precision,
           coalesce(dv.DOVIZ_ADI, ''),
           u.SATIS_FIAT1::double precision,
           u.PUAN::double precision, u.PUAN_DEGER::double precision,
           n.i1::double precision, n.i2::double precision, n.i3::double precision,
           n.i4::double precision, n.i5::double precision, n.i6::double precision,
           n.i7::double precision,
           n.netfiyat::double precision,
           round(n.netfiyat * (1 + u.KDV_ORANI / 100), 2)::double precision,
           round((round(n.netfiyat * (1 + u.KDV_ORANI / 100), 2)
                  * (CASE WHEN c.CARPAN = 0 THEN 1 ELSE c.CARPAN END)
                  * (1 - c.ISKCARPAN / 100))::numeric, 2)::double precision,
           n.iskontolu::double precision,
           u.RAF_KODU, u.RENK,
           CASE WHEN $4 AND r.uzanti IN ('JPG', 'PEG') THEN r.BILGI END
      FROM urun u
      CROSS JOIN carpan c
      LEFT JOIN depo d ON d.STOK_KODU = u.STOK_KODU
      LEFT JOIN gelen g ON g.STOK_KODU = u.STOK_KODU
      LEFT JOIN dbo.TB_FABRIKASTOK fb ON fb.STOK_KODU = u.STOK_KODU
      LEFT JOIN kampanya km ON km.STOK_KODU = u.STOK_KODU
      LEFT JOIN alim al ON al.STOK_KODU = u.STOK_KODU
      LEFT JOIN sepet sp ON sp.STOK_KODU = u.STOK_KODU
      LEFT JOIN resim r ON r.KOD = u.STOK_KODU
      LEFT JOIN tamam t ON t.STOK_KODU = u.STOK_KODU
      LEFT JOIN arac ar ON ar.STOK_KODU = u.STOK_KODU
      LEFT JOIN muadiller md ON md.STOK_KODU = u.STOK_KODU
      LEFT JOIN net n ON n.STOK_KODU = u.STOK_KODU
      LEFT JOIN dbo.TB_DOVIZ dv ON dv.DOVIZ_ID = u.DOV_TIPI AND u.DOV_TIPI <> 0
     ORDER BY u.n
$q$
    USING kodlar, carikod, isplasiyer, resimli;
END
$f$;

-- ------------------------------------------------------------------ the procedures

DROP FUNCTION IF EXISTS dbo.ap_Liste(text, text, text, text, text, text, text, text, text, text,
                                     text, boolean, boolean, boolean);
CREATE FUNCTION dbo.ap_Liste(METIN text, MARKA text, CARIKOD text, ANAGRUP text,
                             ALTGRUP1 text, ALTGRUP2 text, ARACMARKA text, ARACMODEL text,
                             MUADIL text, TAMAMLAYICI text, STOKDURUM text, KMP boolean,
                             YENI boolean, ISPLASIYER boolean)
RETURNS TABLE (
    IMG            integer,
    stok_kodu      text,
    stok_adi       text,
    STOKNOT        integer,
    uretici_kodu   text,
    Marka          text,
    ACIKLAMA       text,
    ACIKLAMA1      text,
    ACIKLAMA2      text,
    STOKICON       text,
    arac_marka     text,
    muadil         text,
    muadil_kod     text,
    tamamlayici    integer,
    KMP_ACIKLAMA   integer,
    olcu_br1       text,
    br1_payda      integer,
    br2_payda      integer,
    stok_durum     text,
    stok_durum1    text,
    stok_durum2    text,
    TSTOKDURUM     integer,
    GIRISMIK       double precision,
    CIKISMIK       double precision,
    stok_bakiye    double precision,
    stok_bakiye1   double precision,
    stok_bakiye2   double precision,
    stok_bakiye3   double precision,
    KAMPANYA       integer,
    DOV_FIAT       double precision,
    DOVIZ_ACIKLAMA text,
    LISTE_FIAT     double precision,
    STOKPUAN       double precision,
    STOKPUANDEGER  double precision,
    oran1          double precision,
    oran2          double precision,
    oran3          double precision,
    oran4          double precision,
    ORAN5          double precision,
    ORAN6          double precision,
    ORAN7          double precision,
    netmaliyet     double precision,
    KDVNETMALIYET  double precision,
    sizin_fiat     double precision,
    ISKFIAT        double precision,
    raf_kodu       text,
    RENK1          integer
)
LANGUAGE sql
STABLE
SET jit = off
AS $$
    SELECT r.IMG, r.stok_kodu, r.stok_adi, r.STOKNOT, r.uretici_kodu, r.Marka, r.ACIKLAMA,
           r.ACIKLAMA1, r.ACIKLAMA2, r.STOKICON, r.arac_marka, r.muadil, r.muadil_kod,
           r.tamamlayici, r.KMP_ACIKLAMA, r.olcu_br1, r.br1_payda, r.br2_payda, r.stok_durum,
           r.stok_durum1, r.stok_durum2, r.TSTOKDURUM, r.GIRISMIK, r.CIKISMIK, r.stok_bakiye,
           r.stok_bakiye1, r.stok_bakiye2, r.stok_bakiye3, r.KAMPANYA, r.DOV_FIAT,
           r.DOVIZ_ACIKLAMA, r.LISTE_FIAT, r.STOKPUAN, r.STOKPUANDEGER, r.oran1, r.oran2,
           r.oran3, r.oran4, r.ORAN5, r.ORAN6, r.ORAN7, r.netmaliyet, r.KDVNETMALIYET,
           r.sizin_fiat, r.ISKFIAT, r.raf_kodu, r.RENK1
      FROM dbo.fn_ListeSatirlari(
               dbo.fn_ListeKodlari($1, $2, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13),
               $3, $14, false) r
$$;

-- The catalogue view: the same rows with the first JPEG picture of each product.
DROP FUNCTION IF EXISTS dbo.ap_ListeNew(text, text, text, text, text, text, text, text, text,
                                        text, text, boolean, boolean, boolean);
CREATE FUNCTION dbo.ap_ListeNew(METIN text, MARKA text, CARIKOD text, ANAGRUP text,
                                ALTGRUP1 text, ALTGRUP2 text, ARACMARKA text, ARACMODEL text,
                                MUADIL text, TAMAMLAYICI text, STOKDURUM text, KMP boolean,
                                YENI boolean, ISPLASIYER boolean)
RETURNS TABLE (
    IMG            integer,
    stok_kodu      text,
    stok_adi       text,
    STOKNOT        integer,
    uretici_kodu   text,
    Marka          text,
    ACIKLAMA       text,
    ACIKLAMA1      text,
    ACIKLAMA2      text,
    STOKICON       text,
    arac_marka     text,
    muadil         text,
    muadil_kod     text,
    tamamlayici    integer,
    KMP_ACIKLAMA   integer,
    olcu_br1       text,
    br1_payda      integer,
    br2_payda      integer,
    stok_durum     text,
    stok_durum1    text,
    stok_durum2    text,
    TSTOKDURUM     integer,
    GIRISMIK       double precision,
    CIKISMIK       double precision,
    stok_bakiye    double precision,
    stok_bakiye1   double precision,
    stok_bakiye2   double precision,
    stok_bakiye3   double precision,
    KAMPANYA       integer,
    DOV_FIAT       double precision,
    DOVIZ_ACIKLAMA text,
    LISTE_FIAT     double precision,
    STOKPUAN       double precision,
    STOKPUANDEGER  double precision,
    oran1          double precision,
    oran2          double precision,
    oran3          double precision,
    oran4          double precision,
    ORAN5          double precision,
    ORAN6          double precision,
    ORAN7          double precision,
    netmaliyet     double precision,
    KDVNETMALIYET  double precision,
    sizin_fiat     double precision,
    ISKFIAT        double precision,
    raf_kodu       text,
    RENK1          integer,
    STOK_IMG       bytea
)
LANGUAGE sql
STABLE
SET jit = off
AS $$
    SELECT r.*
      FROM dbo.fn_ListeSatirlari(
               dbo.fn_ListeKodlari($1, $2, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13),
               $3, $14, true) r
$$;
