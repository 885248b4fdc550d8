-- What the search page reads beside the list itself: the catalogue view's pictures, asked for
-- by code for the rows on screen, and the row cap, so the page can say the result was cut.

SET search_path = dbo, public;

-- The first JPEG picture of each product in KODLAR, a JSON array of stock codes (at most 100
-- a call: a screen of rows, not a catalogue). Codes without a JPEG picture bring no row, and
-- a dealer terminal that may not see pictures gets none at all. The picture comes as base64
-- text: the client's driver asks for bytea in the escape format, about three bytes on the
-- wire for each byte of a photo, base64 takes four for three.
DROP FUNCTION IF EXISTS dbo.ap_ListeResimleri(text);
CREATE FUNCTION dbo.ap_ListeResimleri(KODLAR text)
RETURNS TABLE (STOK_KODU text, STOK_IMG text)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    istenen text[];
BEGIN
    PERFORM dbo.fn_Oturum();
    IF NOT (dbo.fn_CariYetki()).RESIM_GOSTER THEN
        RETURN;
    END IF;
    BEGIN
        SELECT coalesce(array_agg(DISTINCT k), '{}')
          INTO istenen
          FROM json_array_elements_text(coalesce(KODLAR, '[]')::json) AS k;
    EXCEPTION WHEN invalid_text_representation OR invalid_parameter_value THEN
        RAISE EXCEPTION 'Resim listesi okunamadı: stok kodları bir JSON dizisi olarak gelmeli.';
    END;
    IF cardinality(istenen) > 100 THEN
        RAISE EXCEPTION 'Bir seferde en çok 100 ürünün resmi istenebilir (% istendi).',
            cardinality(istenen);
    END IF;
    RETURN QUERY
    SELECT k.kod, translate(encode(r.BILGI, 'base64'), E'\n', '')
      FROM unnest(istenen) AS k(kod)
     CROSS JOIN LATERAL (
           SELECT e.BILGI FROM dbo.TBLEVRAK e
            WHERE e.KOD = k.kod AND e.BILGI IS NOT NULL
              AND upper(right(e.DOSYAADI, 3)) IN ('JPG', 'PEG')
            ORDER BY e.INCKEYNO
            LIMIT 1) r;
END
$$;

-- The row cap the list procedures apply, so the page can say when a result was cut; for a
-- session only.
DROP FUNCTION IF EXISTS dbo.ap_AramaSatirSiniri();
CREATE FUNCTION dbo.ap_AramaSatirSiniri()
RETURNS TABLE (SINIR integer)
LANGUAGE sql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_AramaSatirSiniri() FROM dbo.fn_Oturum()
$$;
