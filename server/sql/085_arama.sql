-- Search keys of the product search.
--
-- Dealers type codes the way they read them off a box or a catalogue: "4A 12-345", "4a12345"
-- and "4A.12/345" mean the same part, and Turkish letters come as their Latin look-alikes
-- about as often as not. af_AramaAnahtari folds a text to one spelling: Turkish letters (and
-- the client's single-byte stand-ins for them) to Latin capitals, everything that is neither
-- letter nor digit dropped. The same function makes the stored keys and the typed text's key,
-- so both sides always meet.
--
-- TB_URUNARAMA holds one narrow row per product: the folded product code (the result's sort
-- key), the folded manufacturer code, one key that joins every searchable text of the
-- product (codes, brand, name, OEM numbers) and the columns the filters test most. Triggers
-- keep it in step with the product card and the OEM numbers; a bulk load rebuilds it at once
-- with fn_UrunAramaYenidenKur. The rebuild writes the rows in result order, which keeps capped
-- searches short (fn_ListeKodlari): run it again after many product changes, or after the
-- table was rewritten (VACUUM FULL, CLUSTER); loading this file does the latter by itself.

SET search_path = dbo, public;

-- Trigram indexes for "contains" matching; a trusted extension, so the database owner may
-- create it.
CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;

CREATE OR REPLACE FUNCTION dbo.af_AramaAnahtari(metin text)
RETURNS text
LANGUAGE sql
IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT regexp_replace(
               upper(translate($1,
                               'İIıiŞşĞğÜüÖöÇçÝýÞþÐðÂâÎîÛûÊêÁáÀàÄäÉéÈèËëÍíÌìÏïÓóÒòÔôÚúÙùÑñ',
                               'IIIISSGGUUOOCCIISSGGAAIIUUEEAAAAAAEEEEEEIIIIIIOOOOOOUUUUNN')
                     COLLATE "C"),
               '[^A-Z0-9]+', '', 'g')
$$;

-- The words of a name, each folded, each after a space: "Fren Balatası Ön" gives
-- " FREN BALATASI ON". Codes are folded whole; names keep their word starts, so a typed "ön"
-- or "T6" is found as the start of a word through the trigram index. Only white space splits
-- here: "O-1840" stays " O1840", which a typed "o1840" finds whole and "o-1840" in parts.
CREATE OR REPLACE FUNCTION dbo.af_AramaKelimeleri(metin text)
RETURNS text
LANGUAGE sql
IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT coalesce(string_agg(' ' || k.kelime, '' ORDER BY k.sira), '')
      FROM regexp_split_to_table($1, '\s+') WITH ORDINALITY AS w(parca, sira),
           LATERAL (SELECT dbo.af_AramaAnahtari(w.parca) AS kelime, w.sira) k
     WHERE k.kelime <> ''
$$;

-- The words of a typed text, folded as af_AramaAnahtari folds them, in the order typed.
-- Blanks, and punctuation between letters, separate words: "fren-balatası" and "fren,balata"
-- are two words each. Punctuation next to a digit is part of a code and joins: "Ç-35" and
-- "4A.12/345" stay one word each, as the names and codes keep them. The ICU collation makes
-- every alphabet's letters letters.
CREATE OR REPLACE FUNCTION dbo.af_AramaKelimeDizisi(metin text)
RETURNS text[]
LANGUAGE sql
IMMUTABLE STRICT PARALLEL SAFE
AS $$
    SELECT coalesce(array_agg(k.kelime ORDER BY w.sira), '{}')
      FROM regexp_split_to_table(
               regexp_replace($1 COLLATE "und-x-icu",
                              '(?<=[[:digit:]])[^[:alnum:][:space:]]+(?=[[:alnum:]])'
                              || '|(?<=[[:alnum:]])[^[:alnum:][:space:]]+(?=[[:digit:]])',
                              '', 'g'),
               '[^[:alnum:]]+') WITH ORDINALITY AS w(parca, sira),
           LATERAL (SELECT dbo.af_AramaAnahtari(w.parca) AS kelime) k
     WHERE k.kelime <> ''
$$;

-- The name's part of a search key (the fourth, see TB_URUNARAMA.ANAHTAR) with a space after
-- its last word, so that " W " finds W as a whole word of the name.
CREATE OR REPLACE FUNCTION dbo.af_AramaAdi(anahtar text)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT split_part($1, '~', 4) || ' '
$$;

-- OEM numbers (vehicle makers' part numbers) of a product, one per row.
CREATE TABLE IF NOT EXISTS dbo.TB_STOKOEM (
    STOK_KODU   text NOT NULL,
    OEM_NO      text NOT NULL,
    OEM_ANAHTAR text COLLATE "C" GENERATED ALWAYS AS (dbo.af_AramaAnahtari(OEM_NO)) STORED,
    PRIMARY KEY (STOK_KODU, OEM_NO)
);

CREATE INDEX IF NOT EXISTS ix_tb_stokoem_anahtar ON dbo.TB_STOKOEM (OEM_ANAHTAR);

CREATE TABLE IF NOT EXISTS dbo.TB_URUNARAMA (
    STOK_KODU     text PRIMARY KEY,
    ARAMA_KOD     text COLLATE "C" NOT NULL,
    ARAMA_URETICI text COLLATE "C" NOT NULL,
    -- Keys of code, manufacturer code, brand, name and OEM numbers, each ended by '~' so a
    -- typed text never matches across two of them; brand and name as words (af_AramaKelimeleri).
    ANAHTAR       text COLLATE "C" NOT NULL,
    MARKA         text NOT NULL,
    ANA_GRUP      text COLLATE "C" NOT NULL,
    ALT_GRUP1     text COLLATE "C" NOT NULL,
    ALT_GRUP2     text COLLATE "C" NOT NULL,
    MUADILID      integer NOT NULL,
    MUADIL_GRUP   text NOT NULL,
    YENI          boolean NOT NULL,
    -- Written by the last rebuild, which writes the rows in (ARAMA_KOD, STOK_KODU) order:
    -- among these rows the table's physical order is the result's order (fn_ListeKodlari
    -- relies on it). Any other write, and any update, leaves it false.
    YERINDE       boolean NOT NULL DEFAULT false
);
ALTER TABLE dbo.TB_URUNARAMA ADD COLUMN IF NOT EXISTS YERINDE boolean NOT NULL DEFAULT false;

-- The table file the last rebuild wrote. A rewrite of the table (VACUUM FULL, CLUSTER) gives
-- it a new file and may change the order, so YERINDE counts only while this is the file.
CREATE TABLE IF NOT EXISTS dbo.TB_URUNARAMA_DUZEN (
    DOSYA oid NOT NULL
);

CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaYerTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    NEW.YERINDE := false;
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS tr_tb_urunarama_yer ON dbo.TB_URUNARAMA;
CREATE TRIGGER tr_tb_urunarama_yer
    BEFORE INSERT OR UPDATE ON dbo.TB_URUNARAMA
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunAramaYerTetik();

-- The indexes in one place: the load below and a rebuild after a bulk load both use it.
CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaIndeksleri()
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    -- Exact and leading matches of the codes; the C collation lets LIKE 'X%' use them.
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_kod ON dbo.TB_URUNARAMA (ARAMA_KOD, STOK_KODU);
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_uretici ON dbo.TB_URUNARAMA (ARAMA_URETICI);
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_anahtar
        ON dbo.TB_URUNARAMA USING gin (ANAHTAR public.gin_trgm_ops);
    -- The name alone: rows whose name holds the words come first, and a common word of codes
    -- or brands must not make them a search through all its rows.
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_ad
        ON dbo.TB_URUNARAMA USING gin (dbo.af_AramaAdi(ANAHTAR) public.gin_trgm_ops);
    -- A brand with a category is a few thousand rows; either alone is tens of thousands.
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_marka_grup
        ON dbo.TB_URUNARAMA (MARKA, ANA_GRUP, ALT_GRUP1);
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_grup
        ON dbo.TB_URUNARAMA (ANA_GRUP, ALT_GRUP1, ARAMA_KOD);
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_muadilid ON dbo.TB_URUNARAMA (MUADILID)
        WHERE MUADILID <> 0;
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_muadil_grup ON dbo.TB_URUNARAMA (MUADIL_GRUP)
        WHERE MUADIL_GRUP <> '';
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_yeni ON dbo.TB_URUNARAMA (ARAMA_KOD) WHERE YENI;
    -- The rows written since the last rebuild, which may lie anywhere.
    CREATE INDEX IF NOT EXISTS ix_tb_urunarama_yersiz ON dbo.TB_URUNARAMA (ARAMA_KOD)
        WHERE NOT YERINDE;
    -- Finer statistics, so the planner tells a common piece of a name from a rare code.
    ALTER TABLE dbo.TB_URUNARAMA ALTER COLUMN ANAHTAR SET STATISTICS 1000;
    ALTER INDEX dbo.ix_tb_urunarama_ad ALTER COLUMN 1 SET STATISTICS 1000;
END
$$;

DO $$ BEGIN PERFORM dbo.fn_UrunAramaIndeksleri(); END $$;

-- The search row of some products as the card and the OEM numbers give it now.
CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaSatiri(kodlar text[])
RETURNS SETOF dbo.TB_URUNARAMA
LANGUAGE sql
STABLE
AS $$
    SELECT s.STOK_KODU,
           coalesce(dbo.af_AramaAnahtari(s.STOK_KODU), ''),
           coalesce(dbo.af_AramaAnahtari(s.URETICI_KODU), ''),
           coalesce(dbo.af_AramaAnahtari(s.STOK_KODU), '') || '~'
               || coalesce(dbo.af_AramaAnahtari(s.URETICI_KODU), '') || '~'
               || coalesce(dbo.af_AramaKelimeleri(s.MARKA), '') || '~'
               || coalesce(dbo.af_AramaKelimeleri(s.STOK_ADI), '') || '~'
               || coalesce((SELECT string_agg(o.OEM_ANAHTAR || '~', '' ORDER BY o.OEM_ANAHTAR)
                              FROM dbo.TB_STOKOEM o
                             WHERE o.STOK_KODU = s.STOK_KODU), ''),
           coalesce(s.MARKA, ''), coalesce(s.ANA_GRUP, ''), coalesce(s.ALT_GRUP1, ''),
           coalesce(s.ALT_GRUP2, ''), coalesce(s.MUADILID, 0), coalesce(s.MUADIL_GRUP, ''),
           coalesce(s.YENI_URUN, false), false
      FROM dbo.TBLSTSABIT s
     WHERE s.STOK_KODU = ANY ($1)
$$;

CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaYenile(kodlar text[])
RETURNS void
LANGUAGE sql
AS $$
    DELETE FROM dbo.TB_URUNARAMA a WHERE a.STOK_KODU = ANY ($1);
    INSERT INTO dbo.TB_URUNARAMA SELECT * FROM dbo.fn_UrunAramaSatiri($1);
$$;

-- Rebuilds every search row in code order, indexes last: much faster than the triggers for a
-- bulk load, and the table then lies in the order the result is sorted by (YERINDE). Worth
-- running now and then where products change often: rows written since lie out of order and
-- make capped searches read more.
CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaYenidenKur()
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    ix record;
BEGIN
    FOR ix IN
        SELECT i.relname FROM pg_index x
          JOIN pg_class i ON i.oid = x.indexrelid
         WHERE x.indrelid = 'dbo.tb_urunarama'::regclass AND NOT x.indisprimary
    LOOP
        EXECUTE format('DROP INDEX dbo.%I', ix.relname);
    END LOOP;
    TRUNCATE dbo.TB_URUNARAMA;
    ALTER TABLE dbo.TB_URUNARAMA DISABLE TRIGGER tr_tb_urunarama_yer;
    INSERT INTO dbo.TB_URUNARAMA
    SELECT s.STOK_KODU,
           coalesce(dbo.af_AramaAnahtari(s.STOK_KODU), '') AS ARAMA_KOD,
           coalesce(dbo.af_AramaAnahtari(s.URETICI_KODU), ''),
           coalesce(dbo.af_AramaAnahtari(s.STOK_KODU), '') || '~'
               || coalesce(dbo.af_AramaAnahtari(s.URETICI_KODU), '') || '~'
               || coalesce(dbo.af_AramaKelimeleri(s.MARKA), '') || '~'
               || coalesce(dbo.af_AramaKelimeleri(s.STOK_ADI), '') || '~'
               || coalesce(o.anahtarlar, ''),
           coalesce(s.MARKA, ''), coalesce(s.ANA_GRUP, ''), coalesce(s.ALT_GRUP1, ''),
           coalesce(s.ALT_GRUP2, ''), coalesce(s.MUADILID, 0), coalesce(s.MUADIL_GRUP, ''),
           coalesce(s.YENI_URUN, false), true
      FROM dbo.TBLSTSABIT s
      LEFT JOIN (SELECT STOK_KODU, string_agg(OEM_ANAHTAR || '~', '' ORDER BY OEM_ANAHTAR)
                            AS anahtarlar
                   FROM dbo.TB_STOKOEM
                  GROUP BY STOK_KODU) o ON o.STOK_KODU = s.STOK_KODU
     ORDER BY coalesce(dbo.af_AramaAnahtari(s.STOK_KODU), '') COLLATE "C",
              s.STOK_KODU COLLATE "C";
    ALTER TABLE dbo.TB_URUNARAMA ENABLE TRIGGER tr_tb_urunarama_yer;
    DELETE FROM dbo.TB_URUNARAMA_DUZEN;
    INSERT INTO dbo.TB_URUNARAMA_DUZEN VALUES (pg_relation_filenode('dbo.tb_urunarama'));
    PERFORM dbo.fn_UrunAramaIndeksleri();
    ANALYZE dbo.TB_URUNARAMA;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaKartTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM dbo.TB_URUNARAMA a WHERE a.STOK_KODU = OLD.STOK_KODU;
        RETURN NULL;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.STOK_KODU IS DISTINCT FROM NEW.STOK_KODU THEN
        DELETE FROM dbo.TB_URUNARAMA a WHERE a.STOK_KODU = OLD.STOK_KODU;
    END IF;
    PERFORM dbo.fn_UrunAramaYenile(ARRAY[NEW.STOK_KODU]);
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_UrunAramaOemTetik()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM dbo.fn_UrunAramaYenile(ARRAY[OLD.STOK_KODU]);
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') AND (TG_OP = 'INSERT' OR NEW.STOK_KODU <> OLD.STOK_KODU) THEN
        PERFORM dbo.fn_UrunAramaYenile(ARRAY[NEW.STOK_KODU]);
    END IF;
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tr_tblstsabit_arama ON dbo.TBLSTSABIT;
CREATE TRIGGER tr_tblstsabit_arama
    AFTER INSERT OR DELETE
       OR UPDATE OF STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, ANA_GRUP, ALT_GRUP1, ALT_GRUP2,
                    MUADILID, MUADIL_GRUP, YENI_URUN
    ON dbo.TBLSTSABIT
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunAramaKartTetik();

DROP TRIGGER IF EXISTS tr_tb_stokoem_arama ON dbo.TB_STOKOEM;
CREATE TRIGGER tr_tb_stokoem_arama
    AFTER INSERT OR UPDATE OR DELETE ON dbo.TB_STOKOEM
    FOR EACH ROW EXECUTE FUNCTION dbo.fn_UrunAramaOemTetik();

-- Products that were there before the search table: a first load of this file catches up.
INSERT INTO dbo.TB_URUNARAMA
SELECT r.*
  FROM dbo.fn_UrunAramaSatiri(ARRAY(SELECT s.STOK_KODU FROM dbo.TBLSTSABIT s
                                     WHERE NOT EXISTS (SELECT FROM dbo.TB_URUNARAMA a
                                                        WHERE a.STOK_KODU = s.STOK_KODU))) r;

-- A search table from before YERINDE, or rewritten since its last rebuild: rebuilt once, so
-- that capped searches find their rows in order again.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM dbo.TB_URUNARAMA_DUZEN d
                    WHERE d.DOSYA = pg_relation_filenode('dbo.tb_urunarama')) THEN
        PERFORM dbo.fn_UrunAramaYenidenKur();
    END IF;
END
$$;
