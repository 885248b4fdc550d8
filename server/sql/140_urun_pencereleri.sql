-- The product windows: the equivalents of a product with the customer's prices and stock, a
-- product's pictures, and the basket write of the equivalents window (a quantity only).

SET search_path = dbo, public;

-- The products of equivalents group MUADILID (the search's muadil_kod: a number matches the
-- card's MUADILID, any text its MUADIL_GRUP) priced and stocked exactly as the search lists
-- them for customer CARIKOD ('' is the session's own), which the session must be allowed to
-- work for. ISPLASIYER is not read: the session says who asks.
DROP FUNCTION IF EXISTS dbo.ap_MuadilStok(text, text, boolean);
CREATE FUNCTION dbo.ap_MuadilStok(CARIKOD text, MUADILID text, ISPLASIYER boolean)
RETURNS TABLE (
    IMG           integer,
    STOK_KODU     text,
    STOK_ADI      text,
    MARKA         text,
    URETICI_KODU  text,
    br1_payda     integer,
    br2_payda     integer,
    STOKICON      text,
    STOK_DURUM    text,
    STOK_DURUM1   text,
    STOK_DURUM2   text,
    STOK_BAKIYE   double precision,
    STOK_BAKIYE1  double precision,
    STOK_BAKIYE2  double precision,
    NETMALIYET    double precision,
    KDVNETMALIYET double precision
)
LANGUAGE sql
STABLE
SET jit = off
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
    SELECT r.IMG, r.stok_kodu, r.stok_adi, r.Marka, r.uretici_kodu, r.br1_payda, r.br2_payda,
           r.STOKICON, r.stok_durum, r.stok_durum1, r.stok_durum2, r.stok_bakiye,
           r.stok_bakiye1, r.stok_bakiye2, r.netmaliyet, r.KDVNETMALIYET
      FROM dbo.fn_ListeSatirlari(
               dbo.fn_Arayan($1, false),
               -- An empty group would match every product without a group.
               CASE WHEN btrim(coalesce($2, '')) = '' THEN '{}'::text[]
                    ELSE dbo.fn_ListeKodlari('', '', '', '', '', '', '', $2, '', '', false,
                                             false) END) r
$$;

-- The pictures of product KOD in the order they were stored: the upper-cased last three
-- letters of the file name and the bytes. A dealer terminal that may not see pictures gets
-- none.
DROP FUNCTION IF EXISTS dbo.ap_StokResimleri(text);
CREATE FUNCTION dbo.ap_StokResimleri(KOD text)
RETURNS TABLE (UZANTI text, BILGI bytea)
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    PERFORM dbo.fn_Oturum();
    IF NOT (dbo.fn_CariYetki()).RESIM_GOSTER THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT upper(right(e.DOSYAADI, 3)), e.BILGI
      FROM dbo.TBLEVRAK e
     WHERE e.KOD = ap_StokResimleri.KOD
     ORDER BY e.INCKEYNO;
END
$$;

-- Sets the quantity of product STOK_KODU in customer CARI_KODU's basket ('': the session's
-- own): a new row without discount, note or special price, or the row already there takes the
-- quantity and passes to the session's user, keeping its pocket discount, note and special
-- price. The row comes back. The write itself is ap_SepetEkle's, with the row's own values
-- (read locked, so a colleague's change of them is not written back over).
DROP FUNCTION IF EXISTS dbo.ap_SepetMiktarYaz(text, text, double precision);
CREATE FUNCTION dbo.ap_SepetMiktarYaz(CARI_KODU text, STOK_KODU text, MIKTAR double precision)
RETURNS SETOF dbo.tb_sepet
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    cari text := dbo.fn_CariKontrol(ap_SepetMiktarYaz.CARI_KODU);
    kod  text := dbo.fn_StokKoduCoz(ap_SepetMiktarYaz.STOK_KODU);
    r    dbo.tb_sepet;
BEGIN
    SELECT * INTO r FROM dbo.tb_sepet t WHERE t.CARI_KODU = cari AND t.STOK_KODU = kod
       FOR UPDATE;
    RETURN QUERY
    SELECT * FROM dbo.ap_SepetEkle(ap_SepetMiktarYaz.CARI_KODU, ap_SepetMiktarYaz.STOK_KODU,
                                   ap_SepetMiktarYaz.MIKTAR, coalesce(r.CEP_ISK, 0),
                                   coalesce(r.SP_NOT, ''), coalesce(r.OZELFIYAT, 0));
END
$$;
