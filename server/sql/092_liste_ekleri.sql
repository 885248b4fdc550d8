-- What the search page reads beside the list itself: the row cap, so the page can say the
-- result was cut.

SET search_path = dbo, public;

-- The row cap of the list procedures (tb_ayarlar.ARAMA_SATIR_SINIRI, 2000 when unset).
DROP FUNCTION IF EXISTS dbo.ap_AramaSatirSiniri();
CREATE FUNCTION dbo.ap_AramaSatirSiniri()
RETURNS TABLE (SINIR integer)
LANGUAGE sql
STABLE
AS $$
    SELECT coalesce((SELECT CASE WHEN a.ARAMA_SATIR_SINIRI > 0 THEN a.ARAMA_SATIR_SINIRI
                                 ELSE 2000 END
                       FROM dbo.tb_ayarlar a LIMIT 1), 2000)
$$;
