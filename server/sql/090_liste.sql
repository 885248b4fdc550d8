-- The product search: ap_Liste and ap_ListeNew, and what they share.
--
-- A search runs in two steps. fn_ListeKodlari finds the products and cuts the list to the
-- row limit (tb_ayarlar.ARAMA_SATIR_SINIRI); only then does fn_ListeSatirlari price them and
-- work out their stock states and markers, so a common word costs no more than a rare one.
--
-- Order of the rows: exact matches of a product code, manufacturer code or OEM number first,
-- then codes that start with the text, then products whose name holds the words, then the
-- rest, each part by the folded product code (fn_ListeKodlari). The row limit keeps the head
-- of that order, and a word half the catalogue contains never sorts half the catalogue.

SET search_path = dbo, public;

-- Index scans on the ERP tables' per-product keys serve the search's joins; the basket only
-- had one by customer.
CREATE INDEX IF NOT EXISTS ix_tb_sepet_stok ON dbo.tb_sepet (STOK_KODU, CARI_KODU);

-- ------------------------------------------------------------------ stock state

-- The state of one warehouse. A product sold by phone only says so whatever the balance;
-- otherwise a balance above the critical level is "1VAR", any other positive balance "2KRT";
-- an empty shelf says where the next goods come from: at the receiving desk, ordered from the
-- supplier, available at the factory, brought in on order only, or nowhere.
DROP FUNCTION IF EXISTS dbo.af_StokDurumKodu(numeric, numeric, boolean, boolean, boolean,
                                             boolean, boolean);
CREATE OR REPLACE FUNCTION dbo.af_StokDurumKodu(bakiye double precision,
                                                kritik double precision,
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

-- State of one product in one warehouse (1..4), for the status filter and the hints. Goods
-- whose delivery day has come are at the receiving desk; only the first warehouse receives.
CREATE OR REPLACE FUNCTION dbo.fn_StokDurumu(kod text, depo integer)
RETURNS text
LANGUAGE sql
STABLE
AS $$
    SELECT dbo.af_StokDurumKodu(
               CASE $2 WHEN 1 THEN o.B1 WHEN 2 THEN o.B2 WHEN 3 THEN o.B3 ELSE o.B4 END,
               CASE $2 WHEN 1 THEN o.K1 WHEN 2 THEN o.K2 WHEN 3 THEN o.K3 ELSE 0 END,
               $2 = 1 AND o.GELEN_ILK <= current_date, $2 = 1 AND o.GELEN, o.FABRIKA > 0,
               o.SIPARIS_ILE, o.ARAYINIZ)
      FROM dbo.TB_URUNOZET o
     WHERE o.STOK_KODU = $1
$$;

-- An amount rounded to kuruş, half up (amounts are never negative here). The small offset
-- keeps 1.005 computed as 1.00499999... on the side it was meant to be.
CREATE OR REPLACE FUNCTION dbo.af_Kurus(tutar double precision)
RETURNS double precision
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT floor($1 * 100 + 0.5 + 1e-7) / 100
$$;

-- ------------------------------------------------------------------ who searches
--
-- Who searches comes from the session alone: the client still sends the customer and whether
-- a representative searches, but the customer is taken only where the session may work for
-- it, and the representative's flag is not read at all.

-- The selling-price multipliers of the session user's column layout: a dealer's own card, a
-- staff member's row. No row: the price stays as it is.
DROP FUNCTION IF EXISTS dbo.fn_AramaCarpanlari(text, boolean);
CREATE OR REPLACE FUNCTION dbo.fn_AramaCarpanlari(o dbo.tb_oturum)
RETURNS TABLE (CARPAN double precision, ISKCARPAN double precision)
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce(k.carpan, 1), coalesce(k.iskcarpan, 0)
      FROM (SELECT 1) bir
      LEFT JOIN LATERAL (
            SELECT c.kl_carpan AS carpan, c.kl_iskcarpan AS iskcarpan
              FROM dbo.tb_carisabit c
             WHERE ($1).TUR = 0 AND c.CARI_KOD = ($1).KULLANICI_KODU
            UNION ALL
            SELECT p.kl_carpan, p.kl_iskcarpan
              FROM dbo.tb_plasiyer p
             WHERE ($1).TUR <> 0 AND p.PLASIYER_GIRIS_KODU = ($1).KULLANICI_KODU
             LIMIT 1) k ON true
$$;

-- What the rows of one search depend on, worked out once per call.
DROP FUNCTION IF EXISTS dbo.ap_ListeNew(text, text, text, text, text, text, text, text, text,
                                        text, text, boolean, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.fn_ListeSatirlari(dbo.t_Arayan, text[]);
DROP FUNCTION IF EXISTS dbo.fn_Arayan(text, boolean);
DROP TYPE IF EXISTS dbo.t_Arayan;
CREATE TYPE dbo.t_Arayan AS (
    -- The customer the prices are for; '' is none (list prices).
    CARI_KOD     text,
    CARPAN       double precision,
    ISKCARPAN    double precision,
    -- The dealer terminal may not see quantities: the quantity columns stay empty.
    MIKTAR_GIZLI boolean
);

-- The searcher of the calling session, for customer CARIKOD ('' or NULL: the session's own).
-- A search (arama) is refused to a dealer terminal without the search right, and staff may
-- search before they chose a customer; anything else needs a customer the session may work
-- for. The session is read once and handed to fn_CariYetki and fn_CariKontrol.
CREATE FUNCTION dbo.fn_Arayan(carikod text, arama boolean)
RETURNS dbo.t_Arayan
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum();
    y dbo.tb_cariyetki := dbo.fn_CariYetki(o);
    a dbo.t_Arayan;
BEGIN
    IF arama AND NOT y.ARAMA_YAPSIN THEN
        RAISE EXCEPTION 'Arama yapma yetkiniz bulunmamaktadır' USING ERRCODE = '42501';
    END IF;
    a.MIKTAR_GIZLI := y.MIKTAR_GOSTERME;
    a.CARI_KOD := coalesce(nullif(carikod, ''), o.CARI_KOD);
    -- Staff may search before they chose a customer: list prices.
    IF a.CARI_KOD <> '' OR NOT arama THEN
        a.CARI_KOD := dbo.fn_CariKontrol(a.CARI_KOD, o);
    END IF;
    SELECT k.CARPAN, k.ISKCARPAN INTO a.CARPAN, a.ISKCARPAN FROM dbo.fn_AramaCarpanlari(o) k;
    RETURN a;
END
$$;

-- ------------------------------------------------------------------ matching

-- The row cap of the list procedures (tb_ayarlar.ARAMA_SATIR_SINIRI; unset or 0 is 2000).
CREATE OR REPLACE FUNCTION dbo.fn_AramaSatirSiniri()
RETURNS integer
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce((SELECT CASE WHEN a.ARAMA_SATIR_SINIRI > 0 THEN a.ARAMA_SATIR_SINIRI
                                 ELSE 2000 END
                       FROM dbo.tb_ayarlar a LIMIT 1), 2000)
$$;

-- The codes of the products a search finds, in result order, at most the row limit.
-- Every typed value reaches the statement as a bound parameter; the statement's text is
-- built only from the fixed pieces below, one per criterion that was given.
--
-- The result is made of parts, best part first, each part in code order; a product is listed
-- once, in its best part:
--   0. exact matches of a product code, manufacturer code or OEM number;
--   1. codes of those three kinds that start with the text;
--   2. products whose name holds every word (without a text: what the filters leave);
--   3. products that hold every word some other way (code, brand, OEM number, several
--      fields together).
-- Parts 0 and 1 come from their b-tree indexes in code order. The trigram indexes of parts 2
-- and 3 find rows in no useful order, so they are read in steps, each giving a part's first
-- rows by code whatever order the table lies in:
--   a. any of the rows up to the room left, in the order they lie in the table; fewer than
--      that is all of them;
--   b. the rows the last rebuild wrote (YERINDE) lie in code order, so every such row up to
--      the last of them in (a) was in (a); adding the other rows up to there (few: those
--      written since the rebuild) gives every row up to there;
--   c. when (b) proves too few, every row up to the highest code in (a), sorted (at least
--      the room left lies at or below it).
-- Parts 2 and 3 are read together first, each row tagged with its part: a search with fewer
-- rows than the limit takes one read. A part the joint read proved too little of is then
-- read alone.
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
SET enable_indexscan = on
SET enable_indexonlyscan = on
SET synchronize_seqscans = off
SET plan_cache_mode = force_generic_plan
AS $$
DECLARE
    -- The whole text as one key: a code typed in pieces ("4A 12-345") is still that code.
    anahtar   text := dbo.af_AramaAnahtari(coalesce(METIN, ''));
    kelimeler text[];
    tekKisa   boolean;
    desenler  text[];
    adDesenleri text[];
    indeksDesenleri text[];
    adIndeksDesenleri text[];
    kelimeSarti text;
    adSarti   text;
    adda      text;
    genis     text;     -- every row of parts 2 and 3
    etiket    text;     -- a row's part, of those genis reads
    parcalar  text[] := '{}';
    kosul     text;
    tamam     boolean := false;
    -- The rows of parts 2 and 3 the joint read proved (every row up to a code), in code
    -- order, and the part of each.
    bilinenKodlar text[] := '{}';
    bilinenParca integer[] := '{}';
    -- Step (b) needs step (a) to read the table in the order it lies in: a bitmap scan, which
    -- a trigram index or a b-tree filter always offers.
    sirali    boolean;
    sinir     integer;
    kalan     integer;
    okunan    integer;
    n         integer;
    yersiz    boolean;  -- some rows lie out of place
    yerSiniri text[];  -- code key and product code of the last row in place that (a) read
    enBuyuk   text;
    kodlar    text[];
    anahtarlar text[];
    parcalari integer[];
    parca     text[];
    muadilNo  integer := -1;
    muadilKod text := NULL;
    tamKodlar text[];
    durum     text := dbo.af_StokDurumFiltresi(STOKDURUM);
    suzgec    text := '';
    sonuc     text[] := '{}';
    sorgu     text;
    adim      text;
    r         record;
    -- The piece of every statement below that lists a row.
    satir     constant text := 'SELECT a.STOK_KODU COLLATE "C" AS STOK_KODU, a.ARAMA_KOD';
    sirala    constant text := ' ORDER BY a.ARAMA_KOD, a.STOK_KODU COLLATE "C"';
    haric     constant text := ' AND NOT (a.STOK_KODU = ANY ($17))';
BEGIN
    sinir := dbo.fn_AramaSatirSiniri();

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
    -- The filters above and those below with an index of their own.
    sirali := suzgec <> '' OR btrim(coalesce(MUADIL, '')) <> ''
              OR btrim(coalesce(TAMAMLAYICI, '')) <> '' OR coalesce(YENI, false);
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
        suzgec := suzgec || ' AND EXISTS (SELECT FROM dbo.TB_URUNOZET o'
                         || ' WHERE o.STOK_KODU = a.STOK_KODU AND dbo.af_StokDurumKodu('
                         || 'o.B1, o.K1, o.GELEN_ILK <= current_date, o.GELEN,'
                         || ' o.FABRIKA > 0, o.SIPARIS_ILE, o.ARAYINIZ) = $16)';
    END IF;
    IF coalesce(KMP, false) THEN
        suzgec := suzgec || ' AND EXISTS (SELECT FROM dbo.TB_KAMPANYA k'
                         || ' WHERE k.STOK_KODU = a.STOK_KODU'
                         || ' AND current_date BETWEEN k.BASLANGIC AND k.BITIS)';
    END IF;
    IF coalesce(YENI, false) THEN
        suzgec := suzgec || ' AND a.YENI';
    END IF;

    IF anahtar = '' AND suzgec = '' THEN
        -- Only blanks and separators, and no filter: no criterion, no rows; unless the blank
        -- stock status item was chosen (" "), which the search page counts as one: any
        -- product, the first by code.
        IF coalesce(STOKDURUM, '') <> '' THEN
            sonuc := ARRAY(SELECT a.STOK_KODU FROM dbo.TB_URUNARAMA a
                            ORDER BY a.ARAMA_KOD, a.STOK_KODU COLLATE "C" LIMIT sinir);
        END IF;
        RETURN sonuc;
    END IF;

    -- A word typed twice, in either case, counts once; the longest words lead. A wrong form
    -- of a keyword record is looked for as its correct word (one key lookup per word).
    SELECT coalesce(array_agg(k ORDER BY length(k) DESC, k), '{}')
      INTO kelimeler
      FROM (SELECT DISTINCT unnest(dbo.fn_RobotKelimeleri(dbo.af_AramaKelimeDizisi(METIN)))
                            AS k) x;
    tekKisa := cardinality(kelimeler) = 1 AND length(kelimeler[1]) < 3;

    IF anahtar = '' THEN
        parcalar := ARRAY['true'];
        genis := 'true';
        etiket := '2';
    ELSE
        -- Parts 0 and 1, each source in code order.
        SELECT string_agg(format('(%s, %s AS sira FROM dbo.TB_URUNARAMA a WHERE %s%s%s'
                                 || ' LIMIT $6)', satir, p.grup, p.sart, suzgec, sirala),
                          ' UNION ALL ' ORDER BY p.n)
          INTO sorgu
          FROM (VALUES (1, 0, 'a.ARAMA_KOD = $1'), (2, 0, 'a.ARAMA_URETICI = $1'),
                       (3, 0, 'a.STOK_KODU IN (SELECT o.STOK_KODU FROM dbo.TB_STOKOEM o'
                              || ' WHERE o.OEM_ANAHTAR = $1)'),
                       (4, 1, 'a.ARAMA_KOD LIKE $2'), (5, 1, 'a.ARAMA_URETICI LIKE $2'),
                       (6, 1, 'a.STOK_KODU IN (SELECT o.STOK_KODU FROM dbo.TB_STOKOEM o'
                              || ' WHERE o.OEM_ANAHTAR LIKE $2)')) AS p(n, grup, sart);
        EXECUTE 'SELECT coalesce((array_agg(y.STOK_KODU ORDER BY y.sira, y.ARAMA_KOD,'
                || ' y.STOK_KODU))[1:$6], ''{}'') FROM (SELECT x.STOK_KODU,'
                || ' min(x.ARAMA_KOD) AS ARAMA_KOD, min(x.sira) AS sira FROM (' || sorgu
                || ') x GROUP BY x.STOK_KODU) y'
           INTO sonuc
          USING anahtar, anahtar || '%', NULL::text, NULL::text[], NULL::text[], sinir,
                btrim(coalesce(MARKA, '')), btrim(coalesce(ANAGRUP, '')),
                btrim(coalesce(ALTGRUP1, '')), btrim(coalesce(ALTGRUP2, '')),
                btrim(coalesce(ARACMARKA, '')), btrim(coalesce(ARACMODEL, '')),
                muadilNo, muadilKod, tamKodlar, durum;
    END IF;

    -- Words: a text shorter than a trigram is a code only, unless it is one short word, which
    -- is also looked for as a whole word of the names ("ön", "T6").
    IF cardinality(kelimeler) > 0 AND (length(anahtar) >= 3 OR tekKisa) THEN
        -- A word of three or more is looked for anywhere; a shorter one among several as the
        -- start of a word of the name or brand, a lone one as a whole word of the name.
        SELECT coalesce(array_agg(CASE WHEN length(k) < 3 THEN '% ' ELSE '%' END || k || '%'
                                  ORDER BY sira), '{}'),
               coalesce(array_agg(CASE WHEN tekKisa THEN '% ' || k || ' %'
                                       WHEN length(k) < 3 THEN '% ' || k || '%'
                                       ELSE '%' || k || '%' END ORDER BY sira), '{}'),
               -- What the trigram indexes are asked: a long word of letters only by its
               -- first five, the whole word checked on what that finds. Common name words are
               -- found in half the time; words with digits stay whole, their rare trigrams
               -- are the selective ones.
               coalesce(array_agg(CASE WHEN length(k) < 3 THEN '% ' || k || '%'
                                       WHEN k ~ '^[A-Z]{6,}$' THEN '%' || left(k, 5) || '%'
                                       ELSE '%' || k || '%' END ORDER BY sira), '{}')
          INTO desenler, adDesenleri, indeksDesenleri
          FROM unnest(kelimeler) WITH ORDINALITY AS x(k, sira);
        adIndeksDesenleri := CASE WHEN tekKisa THEN adDesenleri ELSE indeksDesenleri END;
        -- Each word a condition of its own, so the trigram index meets them all at once (the
        -- eight longest; the rest are checked on what it finds).
        SELECT string_agg(format(' AND a.ANAHTAR LIKE ($18)[%s]', i), ''),
               string_agg(format(' AND dbo.af_AramaAdi(a.ANAHTAR) LIKE ($19)[%s]', i), '')
          INTO kelimeSarti, adSarti
          FROM generate_series(1, least(8, cardinality(kelimeler))) AS i;
        adda := 'dbo.af_AramaAdi(a.ANAHTAR) LIKE ALL ($5)';
        parcalar := ARRAY[adda || adSarti];
        genis := parcalar[1];
        etiket := '2';
        IF NOT tekKisa THEN
            -- Several fields together; with a short word and a digit ("4A 12-345") the text
            -- may be a code typed in pieces and is looked for whole too.
            genis := 'a.ANAHTAR LIKE ALL ($4)' || kelimeSarti;
            IF METIN ~ '[0-9]' AND EXISTS (SELECT FROM unnest(kelimeler) k WHERE length(k) < 3)
            THEN
                genis := '(' || genis || ' OR a.ANAHTAR LIKE $3)';
            END IF;
            parcalar := parcalar || (genis || ' AND NOT (' || adda || ')');
            etiket := 'CASE WHEN ' || adda || ' THEN 2 ELSE 3 END';
        END IF;
        sirali := true;
    END IF;
    -- YERINDE holds only in the table file the last rebuild wrote.
    sirali := sirali AND EXISTS (SELECT FROM dbo.TB_URUNARAMA_DUZEN d
                                  WHERE d.DOSYA = pg_relation_filenode('dbo.tb_urunarama'));

    -- Read 0 is the joint read of every part; read p that of part p alone, where needed.
    FOR p IN 0 .. cardinality(parcalar) LOOP
        kalan := sinir - cardinality(sonuc);
        EXIT WHEN kalan <= 0 OR genis IS NULL;
        IF p = 0 THEN
            kosul := genis;
            adim := 'a';
            -- A little more than the room left, so that rows of part 3 among those of part 2
            -- rarely leave part 2 short.
            okunan := kalan + kalan / 10;
        ELSE
            IF bilinenParca <@ ARRAY[p + 1] THEN
                parca := bilinenKodlar;
            ELSE
                SELECT coalesce(array_agg(u.k ORDER BY u.n), '{}')
                  INTO parca
                  FROM unnest(bilinenKodlar, bilinenParca) WITH ORDINALITY AS u(k, s, n)
                 WHERE u.s = p + 1;
            END IF;
            IF tamam OR cardinality(parca) >= kalan THEN
                sonuc := sonuc || parca[1:kalan];
                CONTINUE;
            END IF;
            kosul := parcalar[p];
            etiket := (p + 1)::text;
            -- A lone part had its steps (a) and (b) in the joint read.
            adim := CASE WHEN cardinality(parcalar) = 1 THEN 'c' ELSE 'a' END;
            okunan := kalan;
        END IF;
        LOOP
            -- Each step gives the count, for (a) the last row in place and the highest code,
            -- and its rows' codes, code keys and parts in code order: one sort feeds every
            -- aggregate below, which keep its order (no grouping, no parallel workers).
            sorgu := 'SELECT count(*)::integer AS adet, '
                || CASE WHEN adim = 'a'
                        THEN 'CASE WHEN bool_or(x.YERINDE) THEN ARRAY[max(x.ARAMA_KOD) FILTER'
                             || ' (WHERE x.YERINDE), (array_agg(x.STOK_KODU) FILTER'
                             || ' (WHERE x.YERINDE))[count(*) FILTER (WHERE x.YERINDE)]] END'
                             || ' AS yer, max(x.ARAMA_KOD) AS ust,'
                        ELSE 'NULL::text[] AS yer, NULL::text AS ust,' END
                || ' coalesce(array_agg(x.STOK_KODU), ''{}'') AS kodlar,'
                || ' coalesce(array_agg(x.ARAMA_KOD), ''{}'') AS anahtarlar,'
                || ' coalesce(array_agg(x.parca), ''{}'') AS parcalari'
                || ' FROM (SELECT * FROM (' || satir || ', a.YERINDE, ' || etiket
                || ' AS parca FROM dbo.TB_URUNARAMA a WHERE ' || kosul || suzgec || haric
                || CASE adim
                       WHEN 'a' THEN ' LIMIT $6'
                       WHEN 'b' THEN ' AND NOT a.YERINDE AND a.ARAMA_KOD <= $20[1]'
                                     || ' AND (a.ARAMA_KOD, a.STOK_KODU COLLATE "C")'
                                     || ' <= ($20[1], $20[2])'
                       ELSE ' AND a.ARAMA_KOD <= $20[1]' END
                || ') y ORDER BY y.ARAMA_KOD, y.STOK_KODU) x';
            -- Step (a) must read the table in the order it lies in: bitmap scans only.
            PERFORM set_config('enable_indexscan', CASE adim WHEN 'a' THEN 'off' ELSE 'on' END,
                               true),
                    set_config('enable_indexonlyscan',
                               CASE adim WHEN 'a' THEN 'off' ELSE 'on' END, true);
            EXECUTE sorgu
               INTO r
              USING anahtar, anahtar || '%', '%' || anahtar || '%', desenler, adDesenleri,
                    okunan, btrim(coalesce(MARKA, '')), btrim(coalesce(ANAGRUP, '')),
                    btrim(coalesce(ALTGRUP1, '')), btrim(coalesce(ALTGRUP2, '')),
                    btrim(coalesce(ARACMARKA, '')), btrim(coalesce(ARACMODEL, '')),
                    muadilNo, muadilKod, tamKodlar, durum, sonuc, indeksDesenleri,
                    adIndeksDesenleri, CASE adim WHEN 'b' THEN yerSiniri ELSE ARRAY[enBuyuk] END;
            IF adim = 'a' AND r.adet < okunan THEN
                -- Every row.
                IF p = 0 THEN
                    tamam := true;
                    bilinenKodlar := r.kodlar;
                    bilinenParca := r.parcalari;
                ELSE
                    sonuc := sonuc || r.kodlar;
                END IF;
                EXIT;
            ELSIF adim = 'a' THEN
                yerSiniri := CASE WHEN sirali THEN r.yer END;
                enBuyuk := r.ust;
                kodlar := r.kodlar;
                anahtarlar := r.anahtarlar;
                parcalari := r.parcalari;
                EXIT WHEN p = 0 AND yerSiniri IS NULL;
                IF yerSiniri IS NULL THEN
                    adim := 'c';
                    CONTINUE;
                END IF;
                adim := 'b';
                -- Right after a rebuild no row lies out of place, and (b) needs no read.
                yersiz := coalesce(yersiz, EXISTS (SELECT FROM dbo.TB_URUNARAMA u
                                                    WHERE NOT u.YERINDE));
                CONTINUE WHEN yersiz;
            END IF;
            IF adim = 'b' THEN
                -- The rows of (a) and those written since the rebuild, up to the last row of
                -- (a) in place.
                n := array_position(kodlar, yerSiniri[2]);
                IF NOT yersiz THEN
                    parca := kodlar[1:n];
                    bilinenParca := parcalari[1:n];
                ELSIF r.adet = 0 THEN
                    parca := kodlar[1:n];
                    bilinenParca := parcalari[1:n];
                ELSE
                    SELECT coalesce(array_agg(u.k ORDER BY u.a, u.k), '{}'),
                           coalesce(array_agg(u.s ORDER BY u.a, u.k), '{}')
                      INTO parca, bilinenParca
                      FROM (SELECT v.k COLLATE "C", v.a COLLATE "C", v.s
                              FROM unnest(kodlar, anahtarlar, parcalari) AS v(k, a, s)
                            UNION
                            SELECT * FROM unnest(r.kodlar, r.anahtarlar, r.parcalari))
                           AS u(k, a, s)
                     WHERE (u.a, u.k) <= (yerSiniri[1], yerSiniri[2]);
                END IF;
                IF p = 0 THEN
                    bilinenKodlar := parca;
                    EXIT;
                END IF;
                IF cardinality(parca) >= kalan THEN
                    sonuc := sonuc || parca[1:kalan];
                    EXIT;
                END IF;
                adim := 'c';
            ELSE
                sonuc := sonuc || r.kodlar[1:kalan];
                EXIT;
            END IF;
        END LOOP;
    END LOOP;
    RETURN sonuc;
END
$$;

-- ------------------------------------------------------------------ the rows

-- The codes with their places. A function of its own so the cached plan of the row query
-- expects a list of hundreds, not the ten an unknown array gets: small lookups then meet the
-- rows in a hash join instead of being scanned once per row.
CREATE OR REPLACE FUNCTION dbo.fn_KodSirasi(kodlar text[])
RETURNS TABLE (KOD text, N bigint)
LANGUAGE sql
IMMUTABLE STRICT
ROWS 1000
SET search_path = dbo, public
AS $$
    SELECT * FROM unnest($1) WITH ORDINALITY
$$;

-- The columns of a list row: those of ap_Liste and the catalogue view's picture. The
-- functions returning it go first, so that a second load can make it again.
DROP FUNCTION IF EXISTS dbo.fn_ListeSatirlari(text[], text, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.fn_ListeSatirlari(text[], text, boolean);
-- The basket's pricing (100_sepet.sql) returns list rows too.
DROP FUNCTION IF EXISTS dbo.fn_SepetFiyatlari(dbo.tb_oturum, text, boolean);
DROP TYPE IF EXISTS dbo.t_ListeSatiri;
CREATE TYPE dbo.t_ListeSatiri AS (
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
);

-- One result row per code, in the order of the codes, priced for the searcher's customer.
-- The searcher comes first: a caller that works it out in the argument list has the session
-- checked before the search runs.
-- Discounts come from the customer's condition code (the brand's own line before the
-- general one); a percentage campaign takes the place of discount 6, a net-price campaign sets
-- the net cost, each only where that is below the customer's own net cost: only then is the
-- row a campaign row (KAMPANYA, KMP_ACIKLAMA). The user's own selling price is the
-- VAT-included net cost times the layout's multiplier (0 counts as 1), less its discount
-- multiplier in percent.
CREATE FUNCTION dbo.fn_ListeSatirlari(arayan dbo.t_Arayan, kodlar text[])
RETURNS SETOF dbo.t_ListeSatiri
LANGUAGE plpgsql
STABLE
SET jit = off
SET enable_seqscan = off
SET enable_mergejoin = off
-- Planning with the list at hand weighs each of two thousand codes against the statistics and
-- costs more than the search; the generic plan is the right one for every list.
SET plan_cache_mode = force_generic_plan
AS $f$
#variable_conflict use_column
DECLARE
    carikod        text := coalesce(arayan.CARI_KOD, '');
    satisCarpani   double precision := CASE WHEN coalesce(arayan.CARPAN, 1) = 0 THEN 1
                                            ELSE coalesce(arayan.CARPAN, 1) END;
    iskontoCarpani double precision := coalesce(arayan.ISKCARPAN, 0);
    miktarGorunur  boolean := NOT coalesce(arayan.MIKTAR_GIZLI, false);
BEGIN
    -- Every row is a few index probes; the plan is kept for the session.
    RETURN QUERY
    WITH cari AS (
        SELECT coalesce((SELECT c.KOSUL_KODU FROM dbo.tb_carisabit c
                          WHERE c.CARI_KOD = carikod), '') AS kosul,
               extract(year FROM current_date)::integer AS yil
    ),
    -- The customer's discounts: per brand, and the general line (zeros when he has none).
    kosul AS (
        SELECT i.MARKA,
               i.ISK1::double precision AS i1, i.ISK2::double precision AS i2,
               i.ISK3::double precision AS i3, i.ISK4::double precision AS i4,
               i.ISK5::double precision AS i5, i.ISK6::double precision AS i6,
               i.ISK7::double precision AS i7
          FROM dbo.TB_KOSUL i, cari
         WHERE i.KOSUL_KODU = cari.kosul
    ),
    genel AS (
        SELECT coalesce(max(i1), 0) AS i1, coalesce(max(i2), 0) AS i2,
               coalesce(max(i3), 0) AS i3, coalesce(max(i4), 0) AS i4,
               coalesce(max(i5), 0) AS i5, coalesce(max(i6), 0) AS i6,
               coalesce(max(i7), 0) AS i7
          FROM kosul WHERE MARKA = ''
    ),
    kampanya AS (
        SELECT DISTINCT ON (m.STOK_KODU) m.STOK_KODU, m.TIP, m.NET_FIYAT, m.ORAN, m.ACIKLAMA
          FROM dbo.TB_KAMPANYA m
         WHERE m.STOK_KODU = ANY (kodlar)
           AND current_date BETWEEN m.BASLANGIC AND m.BITIS
         ORDER BY m.STOK_KODU, m.KAMPANYA_ID DESC
    ),
    alim AS (
        SELECT a.STOK_KODU,
               bool_or(a.YIL = cari.yil) AS buyil, bool_or(a.YIL = cari.yil - 1) AS gecenyil
          FROM dbo.TB_CARIALIM a, cari
         WHERE a.CARI_KOD = carikod
           AND a.STOK_KODU = ANY (kodlar)
           AND a.YIL BETWEEN cari.yil - 1 AND cari.yil
           AND a.MIKTAR > 0
         GROUP BY a.STOK_KODU
    ),
    sepet AS (
        SELECT b.STOK_KODU, count(*)::integer AS adet
          FROM dbo.tb_sepet b
         WHERE b.CARI_KODU = carikod AND b.STOK_KODU = ANY (kodlar)
         GROUP BY b.STOK_KODU
    ),
    -- Campaigns, purchases and the customer's own basket are rare among the rows: one small
    -- set of them per product.
    ek AS (
        SELECT x.STOK_KODU, max(x.tip) AS tip, max(x.net) AS net, max(x.oran) AS oran,
               max(x.aciklama) AS aciklama, bool_or(x.buyil) AS buyil,
               bool_or(x.gecenyil) AS gecenyil, sum(x.kendi)::integer AS kendi
          FROM (SELECT km.STOK_KODU, km.TIP AS tip, km.NET_FIYAT::double precision AS net,
                       km.ORAN::double precision AS oran, km.ACIKLAMA AS aciklama,
                       false AS buyil, false AS gecenyil, 0 AS kendi
                  FROM kampanya km
                UNION ALL
                SELECT al.STOK_KODU, NULL, NULL, NULL, NULL, al.buyil, al.gecenyil, 0
                  FROM alim al
                UNION ALL
                SELECT sp.STOK_KODU, NULL, NULL, NULL, NULL, false, false, sp.adet
                  FROM sepet sp) x
         GROUP BY x.STOK_KODU
    ),
    doviz AS (
        SELECT d.DOVIZ_ID, d.DOVIZ_ADI FROM dbo.TB_DOVIZ d WHERE d.DOVIZ_ID <> 0
    ),
    satir AS (
        SELECT u.n, o.*,
               e.tip AS KMP_TIP, e.net AS KMP_NET, e.oran AS KMP_ORAN,
               e.aciklama AS KMP_METIN, e.buyil, e.gecenyil, coalesce(e.kendi, 0) AS kendi,
               coalesce(kb.i1, g.i1) AS i1, coalesce(kb.i2, g.i2) AS i2,
               coalesce(kb.i3, g.i3) AS i3, coalesce(kb.i4, g.i4) AS i4,
               coalesce(kb.i5, g.i5) AS i5, coalesce(kb.i6, g.i6) AS i6,
               coalesce(kb.i7, g.i7) AS i7,
               dv.DOVIZ_ADI
          FROM dbo.fn_KodSirasi(kodlar) AS u(kod, n)
          JOIN dbo.TB_URUNOZET o ON o.STOK_KODU = u.kod
          LEFT JOIN ek e ON e.STOK_KODU = u.kod
          LEFT JOIN kosul kb ON kb.MARKA = o.MARKA AND o.MARKA <> ''
          CROSS JOIN genel g
          LEFT JOIN doviz dv ON dv.DOVIZ_ID = o.DOV_TIPI
    ),
    -- Money in float8, rounded to kuruş half up: numeric arithmetic on two thousand rows
    -- costs more than the rest of the row.
    tutar AS (
        SELECT t.*,
               dbo.af_Kurus(t.liste * (1 - t.i1 / 100) * (1 - t.i2 / 100) * (1 - t.i3 / 100)
                                    * (1 - t.i4 / 100) * (1 - t.i5 / 100) * (1 - t.i6 / 100)
                                    * (1 - t.i7 / 100)) AS iskontolu,
               CASE WHEN t.KMP_TIP = 1 THEN dbo.af_Kurus(t.KMP_NET)
                    WHEN t.KMP_TIP = 2
                    THEN dbo.af_Kurus(t.liste * (1 - t.i1 / 100) * (1 - t.i2 / 100)
                                              * (1 - t.i3 / 100) * (1 - t.i4 / 100)
                                              * (1 - t.i5 / 100) * (1 - t.KMP_ORAN / 100)
                                              * (1 - t.i7 / 100))
               END AS kampanyali
          FROM satir t
    ),
    -- A campaign never raises the price: it applies only where it is below the customer's own.
    fiyat AS (
        SELECT t.*,
               CASE WHEN t.kmp AND t.KMP_TIP = 2 THEN t.KMP_ORAN ELSE t.i6 END AS o6,
               CASE WHEN t.kmp THEN t.kampanyali ELSE t.iskontolu END AS net
          FROM (SELECT u.*, coalesce(u.kampanyali < u.iskontolu, false) AS kmp
                  FROM tutar u) t
    )
    SELECT CASE WHEN f.RESIM THEN 1 ELSE 0 END,
           f.STOK_KODU, f.STOK_ADI,
           CASE WHEN f.NOTLU THEN 1 ELSE 0 END,
           f.URETICI_KODU, f.MARKA, f.ACIKLAMA, f.ACIKLAMA1, f.ACIKLAMA2,
           CASE WHEN f.buyil THEN '1' ELSE '' END
               || CASE WHEN f.gecenyil THEN '2' ELSE '' END
               || CASE WHEN f.kendi > 0 THEN '3' ELSE '' END
               || CASE WHEN f.SEPET_ADET > f.kendi THEN '4' ELSE '' END,
           f.ARAC,
           f.MUADIL::text,
           CASE WHEN f.MUADIL = '0' THEN '' ELSE f.MUADIL_KOD END,
           CASE WHEN f.TAMAMLAYICI THEN 1 ELSE 0 END,
           CASE WHEN f.kmp AND f.KMP_METIN <> '' THEN 1 ELSE 0 END,
           f.OLCU_BR1, f.BR1_PAYDA, f.BR2_PAYDA,
           dbo.af_StokDurumKodu(f.B1, f.K1, f.GELEN_ILK <= current_date, f.GELEN,
                                f.FABRIKA > 0, f.SIPARIS_ILE, f.ARAYINIZ),
           dbo.af_StokDurumKodu(f.B2, f.K2, false, false, f.FABRIKA > 0, f.SIPARIS_ILE,
                                f.ARAYINIZ),
           dbo.af_StokDurumKodu(f.B3, f.K3, false, false, f.FABRIKA > 0, f.SIPARIS_ILE,
                                f.ARAYINIZ),
           CASE WHEN f.FABRIKA > 0 THEN 1 ELSE 0 END,
           CASE WHEN miktarGorunur THEN f.GIRIS END, CASE WHEN miktarGorunur THEN f.CIKIS END,
           CASE WHEN miktarGorunur THEN f.B1 END, CASE WHEN miktarGorunur THEN f.B2 END,
           CASE WHEN miktarGorunur THEN f.B3 END, CASE WHEN miktarGorunur THEN f.B4 END,
           CASE WHEN f.kmp THEN f.KMP_TIP ELSE 0 END,
           f.DOV_FIAT,
           coalesce(f.DOVIZ_ADI, ''),
           f.liste,
           f.PUAN, f.PUAN_DEGER,
           f.i1, f.i2, f.i3, f.i4, f.i5, f.o6, f.i7,
           f.net,
           k.kdvli,
           dbo.af_Kurus(k.kdvli * satisCarpani * (1 - iskontoCarpani / 100)),
           f.iskontolu,
           f.RAF_KODU, f.RENK,
           NULL::bytea
      FROM fiyat f
      CROSS JOIN LATERAL (SELECT dbo.af_Kurus(f.net * f.kdv) AS kdvli) k
     ORDER BY f.n;
END
$f$;

-- ------------------------------------------------------------------ the procedures
--
-- CARIKOD is the customer the prices are for, taken only where the session may work for it
-- ('' is the session's own; staff without one get list prices); ISPLASIYER is not read.
-- A dealer terminal without the search right is refused, and one that may not see quantities
-- gets the quantity columns empty.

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
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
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
               dbo.fn_Arayan($3, true),
               dbo.fn_ListeKodlari($1, $2, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)) r
$$;

-- The catalogue view: the same rows. STOK_IMG stays empty: the client reads the pictures of the
-- rows on screen by code (ap_ListeResimleri), not two thousand photos with every search.
CREATE FUNCTION dbo.ap_ListeNew(METIN text, MARKA text, CARIKOD text, ANAGRUP text,
                                ALTGRUP1 text, ALTGRUP2 text, ARACMARKA text, ARACMODEL text,
                                MUADIL text, TAMAMLAYICI text, STOKDURUM text, KMP boolean,
                                YENI boolean, ISPLASIYER boolean)
RETURNS SETOF dbo.t_ListeSatiri
LANGUAGE sql
STABLE
SET jit = off
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT r.*
      FROM dbo.fn_ListeSatirlari(
               dbo.fn_Arayan($3, true),
               dbo.fn_ListeKodlari($1, $2, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)) r
$$;
