-- Scalar helpers the client calls as dbo.af_X(...) inside its own statements.

SET search_path = dbo, public;

-- The lookup windows compare af_EngChange(column,'') LIKE af_EngChange(pattern,''), where the
-- client has already turned Ş ş İ ı Ğ ğ of the pattern into þ Þ Ý ý Ð ð (the Ş pair with its
-- case swapped). Folding both spellings of each Turkish letter to one Latin capital makes
-- the two sides meet whatever the case or the spelling. The ICU root collation keeps upper()
-- the same on every server; LIKE's metacharacters \ % _ are not letters and pass untouched.
CREATE OR REPLACE FUNCTION dbo.af_EngChange(metin text, ek text)
RETURNS text
LANGUAGE sql
IMMUTABLE PARALLEL SAFE
AS $$
    SELECT upper(translate($1, 'İIıiÝýŞşÞþĞğÐðÜüÖöÇç', 'IIIIIISSSSGGGGUUOOCC')
                 COLLATE "und-x-icu") || coalesce($2, '')
$$;

-- The lookups also pass numeric and date columns when the user types into their boxes; they
-- compare as their text. Not immutable: the text of a date follows the session's settings.
CREATE OR REPLACE FUNCTION dbo.af_EngChange(metin anynonarray, ek text)
RETURNS text
LANGUAGE sql
STABLE PARALLEL SAFE
AS $$
    SELECT dbo.af_EngChange($1::text, $2)
$$;

-- The program's six-bit text encoding (the client's Kodla), for values the server hands out
-- encoded, such as the ERP password of a login. Characters up to U+00FF go in as their code,
-- others as their Turkish code-page byte, '?' when it has none.
CREATE OR REPLACE FUNCTION dbo.af_Kodla(metin text)
RETURNS text
LANGUAGE plpgsql
IMMUTABLE PARALLEL SAFE
AS $$
DECLARE
    alfabe  constant text := 'pkceEK-8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT_sOBV73wtXJzQr';
    sonuc   text := '';
    birikim integer := 0;
    bitler  integer := 0;
    kod     integer;
    harf    text;
    bayt    bytea;
BEGIN
    IF metin IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. length(metin) LOOP
        harf := substr(metin, i, 1);
        kod := ascii(harf);
        IF kod > 255 THEN
            BEGIN
                bayt := convert_to(harf, 'WIN1254');
                kod := CASE WHEN length(bayt) = 1 THEN get_byte(bayt, 0) ELSE 63 END;
            EXCEPTION WHEN untranslatable_character OR character_not_in_repertoire THEN
                kod := 63;
            END;
        END IF;
        birikim := (birikim << 8) | kod;
        bitler := bitler + 8;
        WHILE bitler > 5 LOOP
            bitler := bitler - 6;
            sonuc := sonuc || substr(alfabe, ((birikim >> bitler) & 63) + 1, 1);
            birikim := birikim & ((1 << bitler) - 1);
        END LOOP;
    END LOOP;
    IF bitler > 0 THEN
        sonuc := sonuc || substr(alfabe, ((birikim << (6 - bitler)) & 63) + 1, 1);
    END IF;
    RETURN sonuc;
END
$$;

-- af_YaslandirmaToplami reads the session's customers: 040_gorunumler.sql.
