-- Bench-only objects of bench_liste, loaded into the bench database by scripts/run-bench:
-- the search texts, the baseline search and the server-side stopwatch.

SET search_path = dbo, public;

-- The baseline: the same list found the plain way, ILIKE '%text%' over the raw code, name,
-- manufacturer code and OEM numbers, with no search index, then the same rows.
CREATE OR REPLACE FUNCTION dbo.bench_TabanKodlari(metin text, marka text, anagrup text)
RETURNS text[]
LANGUAGE sql
STABLE
-- A scan of the tables, as the server would do without the search table; it may use its
-- parallel workers.
SET enable_indexscan = off
SET enable_bitmapscan = off
AS $$
    WITH d AS (
        SELECT '%' || replace(replace(replace(btrim($1), '\', '\\'), '%', '\%'), '_', '\_')
               || '%' AS desen
    )
    SELECT coalesce(array_agg(x.STOK_KODU ORDER BY x.STOK_KODU), '{}')
      FROM (SELECT s.STOK_KODU
              FROM dbo.TBLSTSABIT s, d
             WHERE (s.STOK_KODU ILIKE d.desen OR s.STOK_ADI ILIKE d.desen
                    OR s.URETICI_KODU ILIKE d.desen
                    OR s.STOK_KODU IN (SELECT o.STOK_KODU FROM dbo.TB_STOKOEM o
                                        WHERE o.OEM_NO ILIKE d.desen))
               AND ($2 = '' OR s.MARKA = $2)
               AND ($3 = '' OR s.ANA_GRUP LIKE $3)
             ORDER BY s.STOK_KODU
             LIMIT (SELECT CASE WHEN a.ARAMA_SATIR_SINIRI > 0 THEN a.ARAMA_SATIR_SINIRI
                                ELSE 2000 END FROM dbo.tb_ayarlar a LIMIT 1)) x
$$;

-- Server time of one search in milliseconds, every column of every row computed.
CREATE OR REPLACE FUNCTION dbo.bench_Olc(metin text, marka text, anagrup text, taban boolean)
RETURNS TABLE (MS double precision, SATIR integer)
LANGUAGE plpgsql
AS $$
DECLARE
    basla timestamptz := clock_timestamp();
    adet  integer;
BEGIN
    IF taban THEN
        SELECT count(*) INTO adet
          FROM dbo.fn_ListeSatirlari(dbo.fn_Arayan('120.01.001', true),
                                     dbo.bench_TabanKodlari(metin, marka, anagrup));
    ELSE
        SELECT count(*) INTO adet
          FROM dbo.ap_Liste(metin, marka, '120.01.001', anagrup, '', '', '', '', '', '', '',
                            false, false, false);
    END IF;
    RETURN QUERY SELECT extract(epoch FROM clock_timestamp() - basla)::double precision * 1000,
                        adet;
END
$$;

-- The searches a dealer types, drawn from the catalogue itself so they fit any scale; the
-- same sample on every run (the products with the smallest hashes of their codes).
CREATE OR REPLACE FUNCTION dbo.bench_AramaMetinleri()
RETURNS TABLE (TUR text, METIN text, MARKA text, ANAGRUP text)
LANGUAGE sql
STABLE
AS $$
    WITH ornek AS (
        SELECT x.*, row_number() OVER (ORDER BY x.karma) AS sira
          FROM (SELECT s.*, md5(s.STOK_KODU) AS karma
                  FROM dbo.TBLSTSABIT s
                 WHERE s.STOK_KODU ~ '^VLM-...-[0-9]{7}$'
                 ORDER BY karma LIMIT 190) x
    ),
    oem AS (
        SELECT o.OEM_NO, row_number() OVER (ORDER BY md5(o.OEM_NO)) AS sira
          FROM (SELECT DISTINCT ON (md5(o.OEM_NO)) o.OEM_NO FROM dbo.TB_STOKOEM o
                 ORDER BY md5(o.OEM_NO) LIMIT 30) o
    )
    -- A whole code as printed.
    SELECT 'tam kod', o.STOK_KODU, '', '' FROM ornek o WHERE o.sira <= 40
    UNION ALL
    -- The brand and the first digits of the number.
    SELECT 'kod parçası', substr(o.STOK_KODU, 5, 9), '', ''
      FROM ornek o WHERE o.sira BETWEEN 41 AND 70
    UNION ALL
    -- A code typed with spaces, small letters, Latin for Turkish.
    SELECT 'ayraçlı kod', lower(translate(o.STOK_KODU, '-ŞĞÜÖÇI', ' SGUOCI')), '', ''
      FROM ornek o WHERE o.sira BETWEEN 71 AND 100
    UNION ALL
    -- A manufacturer's code without its separators.
    SELECT 'üretici kodu', lower(regexp_replace(o.URETICI_KODU, '[ ./-]', '', 'g')), '', ''
      FROM ornek o WHERE o.sira BETWEEN 101 AND 130
    UNION ALL
    -- OEM numbers, as printed and run together.
    SELECT 'OEM', CASE WHEN m.sira % 2 = 0 THEN m.OEM_NO ELSE replace(m.OEM_NO, ' ', '') END,
           '', ''
      FROM oem m WHERE m.sira <= 30
    UNION ALL
    -- The part's name, with the vehicle's model or alone.
    SELECT 'ad', lower(split_part(o.STOK_ADI, ' ', 1) || ' ' || split_part(o.STOK_ADI, ' ', 2)),
           '', ''
      FROM ornek o WHERE o.sira BETWEEN 131 AND 150
    UNION ALL
    SELECT 'ad ve araç',
           lower(split_part(o.STOK_ADI, ' ', 1) || ' '
                 || (regexp_split_to_array(o.STOK_ADI, ' '))[
                        array_length(regexp_split_to_array(o.STOK_ADI, ' '), 1)]),
           '', ''
      FROM ornek o WHERE o.sira BETWEEN 151 AND 170
    UNION ALL
    -- A word of the name within one brand and main category.
    SELECT 'marka ve kategori', lower(split_part(o.STOK_ADI, ' ', 1)), o.MARKA, o.ANA_GRUP || '%'
      FROM ornek o WHERE o.sira BETWEEN 171 AND 190
    UNION ALL
    -- Three letters that half the catalogue has.
    SELECT 'kısa ve yaygın', v.metin, '', ''
      FROM (VALUES ('FRE'), ('BAL'), ('100'), ('FİL'), ('AMO'), ('200'), ('TRİ'), ('BUJ'),
                   ('DİS'), ('YAĞ')) AS v(metin)
$$;
