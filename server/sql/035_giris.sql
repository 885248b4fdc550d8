-- Login, the dealer's rights and the password change.
--
-- The client sends passwords as MD5 digests (32 upper-case hex digits); the tables keep only a
-- bcrypt hash of the digest, and every comparison happens here, so no stored value ever
-- travels back to a client.

SET search_path = dbo, public;

-- Cost 8 keeps a login within a few milliseconds on a small server.
CREATE OR REPLACE FUNCTION dbo.fn_SifreOzeti(ozet text)
RETURNS text
LANGUAGE sql
VOLATILE STRICT
AS $$
    SELECT public.crypt($1, public.gen_salt('bf', 8))
$$;

-- A stored value that is no hash at all (hand-edited, empty) is a wrong password, not an
-- error the user would see.
CREATE OR REPLACE FUNCTION dbo.fn_SifreDogru(aday text, kayitli text)
RETURNS boolean
LANGUAGE plpgsql
STABLE
AS $$
BEGIN
    IF aday IS NULL OR kayitli IS NULL OR kayitli = '' THEN
        RETURN false;
    END IF;
    RETURN public.crypt(aday, kayitli) = kayitli;
EXCEPTION WHEN others THEN
    RETURN false;
END
$$;

-- One row in both modes, with every column; the client reads the columns whatever SONUC says.
-- 0 accepted (a tb_baglanti row is opened unless ISKONTROL asks for a check only),
-- 2 the user's definitions are incomplete, 6 unknown user or login not allowed,
-- 7 wrong password; no row when the dealer's terminal is not set up.
-- The password is checked before the definitions, so a stranger learns nothing about them.
CREATE OR REPLACE FUNCTION dbo.ap_LoginKontrolNew(GIRISKODU text, PASS text, TERMINALNO integer,
                                                  ISPLASIYER boolean, ISKONTROL boolean,
                                                  HDDID text, CPUID text, PRODUCTID text,
                                                  WANIP text, LANIP text)
RETURNS TABLE (
    SONUC             integer,
    CARIDURUM         text,
    PLSKODU           text,
    IS_KARGOLIMIT     boolean,
    BYEDEK            boolean,
    FYEDEK            double precision,
    SYEDEK            text,
    IADEYETKI         text,
    BAGLANTIID        integer,
    NETSISADI         text,
    NETSISFIFRE       text,
    KULLANICITIPI     integer,
    PLSKISIT          text,
    ISK_ISACTIVE      boolean,
    ISKKISIT_ISACTIVE boolean,
    SIPARIS_MESSAGE   boolean,
    POS_MESSAGE       boolean,
    ISOZELFIYAT       boolean
)
LANGUAGE plpgsql
VOLATILE
AS $$
#variable_conflict use_column
DECLARE
    c        dbo.tb_carisabit%ROWTYPE;
    p        dbo.tb_plasiyer%ROWTYPE;
    kayitli  text;
    kod      integer;
    baglanti integer;
BEGIN
    IF NOT coalesce(ap_LoginKontrolNew.ISPLASIYER, false) THEN
        SELECT * INTO c FROM dbo.tb_carisabit t WHERE t.CARI_KOD = ap_LoginKontrolNew.GIRISKODU;
        IF NOT FOUND OR NOT c.GIRIS_IZNI THEN
            RETURN QUERY SELECT 6, NULL::text, NULL::text, false, false, NULL::double precision,
                                NULL::text, NULL::text, NULL::integer, NULL::text, NULL::text,
                                0, NULL::text, false, false, false, false, false;
            RETURN;
        END IF;
        IF ap_LoginKontrolNew.TERMINALNO IS NULL
           OR ap_LoginKontrolNew.TERMINALNO NOT BETWEEN 1 AND 12 THEN
            RETURN;
        END IF;
        kayitli := (ARRAY[c.SIFRE1, c.SIFRE2, c.SIFRE3, c.SIFRE4, c.SIFRE5, c.SIFRE6,
                          c.SIFRE7, c.SIFRE8, c.SIFRE9, c.SIFRE10, c.SIFRE11, c.SIFRE12])
                   [ap_LoginKontrolNew.TERMINALNO];
        IF kayitli IS NULL THEN
            RETURN;
        END IF;
        kod := CASE
                   WHEN NOT dbo.fn_SifreDogru(ap_LoginKontrolNew.PASS, kayitli) THEN 7
                   WHEN c.PLASIYER_KODU = '' THEN 2
                   ELSE 0
               END;
    ELSE
        SELECT * INTO p FROM dbo.tb_plasiyer t
         WHERE t.PLASIYER_GIRIS_KODU = ap_LoginKontrolNew.GIRISKODU;
        IF NOT FOUND OR NOT p.GIRIS_IZNI THEN
            RETURN QUERY SELECT 6, NULL::text, NULL::text, false, false, NULL::double precision,
                                NULL::text, NULL::text, NULL::integer, NULL::text, NULL::text,
                                NULL::integer, NULL::text, false, false, false, false, false;
            RETURN;
        END IF;
        -- Support staff may go without a representative code (they see every customer);
        -- a representative may not.
        kod := CASE
                   WHEN NOT dbo.fn_SifreDogru(ap_LoginKontrolNew.PASS, p.SIFRE) THEN 7
                   WHEN p.KULLANICITIPI NOT BETWEEN 1 AND 4 THEN 2
                   WHEN p.KULLANICITIPI = 1 AND p.PLASIYER_KODU = '' THEN 2
                   ELSE 0
               END;
    END IF;

    IF kod = 0 AND NOT coalesce(ap_LoginKontrolNew.ISKONTROL, false) THEN
        INSERT INTO dbo.tb_baglanti (KULLANICI_KODU, TERMINAL_NO, UYGULAMA_ADI, HDDID, CPUID,
                                     PRODUCTID, WANIP, LANIP, ISPLASIYER)
        VALUES (left(ap_LoginKontrolNew.GIRISKODU, 35),
                ap_LoginKontrolNew.TERMINALNO,
                left(coalesce(current_setting('application_name', true), ''), 255),
                left(coalesce(ap_LoginKontrolNew.HDDID, ''), 255),
                left(coalesce(ap_LoginKontrolNew.CPUID, ''), 255),
                left(coalesce(ap_LoginKontrolNew.PRODUCTID, ''), 255),
                left(coalesce(ap_LoginKontrolNew.WANIP, ''), 255),
                left(coalesce(ap_LoginKontrolNew.LANIP, ''), 255),
                coalesce(ap_LoginKontrolNew.ISPLASIYER, false))
        RETURNING tb_baglanti.ID INTO baglanti;
    END IF;

    IF NOT coalesce(ap_LoginKontrolNew.ISPLASIYER, false) THEN
        RETURN QUERY SELECT kod, c.CARI_DURUMU, c.PLASIYER_KODU, c.IS_KARGOLIMIT, c.BYEDEK,
                            c.FYEDEK, c.SYEDEK, c.IADEYETKI, baglanti, NULL::text,
                            NULL::text, 0, NULL::text, false, false, false, false, false;
    ELSE
        RETURN QUERY SELECT kod, NULL::text, p.PLASIYER_KODU, false, p.BYEDEK, p.FYEDEK,
                            p.SYEDEK, p.IADEYETKI, baglanti, p.NETSISADI, p.NETSISFIFRE,
                            p.KULLANICITIPI, p.PLSKISIT, p.ISK_ISACTIVE, p.ISKKISIT_ISACTIVE,
                            p.SIPARIS_MESSAGE, p.POS_MESSAGE, p.ISOZELFIYAT;
    END IF;
END
$$;

-- The rights of one terminal, or the dealer's default row (terminal 0) when that terminal
-- has none; no row leaves everything allowed on the client.
CREATE OR REPLACE FUNCTION dbo.ap_CariYetkiGetir(CARIKOD text, TERMINALNO integer)
RETURNS TABLE (
    SIPARIS_GECME     boolean,
    ARAMA_YAPSIN      boolean,
    HAREKET_GORME     boolean,
    YASLANDIRMA_GORME boolean,
    POS_KULLANIM      boolean,
    BEKLEMEVRAK_GORME boolean,
    ENCOKSATAN_GORME  boolean,
    REPXPERT_GORME    boolean,
    RESIM_GOSTER      boolean,
    MUADIL_GOSTER     boolean,
    MIKTAR_GOSTERME   boolean
)
LANGUAGE sql
STABLE
AS $$
    SELECT y.SIPARIS_GECME, y.ARAMA_YAPSIN, y.HAREKET_GORME, y.YASLANDIRMA_GORME,
           y.POS_KULLANIM, y.BEKLEMEVRAK_GORME, y.ENCOKSATAN_GORME, y.REPXPERT_GORME,
           y.RESIM_GOSTER, y.MUADIL_GOSTER, y.MIKTAR_GOSTERME
      FROM dbo.tb_cariyetki y
     WHERE y.CARI_KOD = $1
       AND y.TERMINAL_NO IN ($2, 0)
     ORDER BY y.TERMINAL_NO DESC
     LIMIT 1
$$;

-- Representatives (kinds other than 0, 3 and 4) change their own password; dealers and kinds
-- 3 and 4 change the password of the customer's terminal, and only that terminal's.
-- SONUC 0 changed; 1 nothing changed (old password wrong, unknown user or terminal).
-- The check and the change are one UPDATE: two changes racing with the same old password
-- cannot both succeed.
CREATE OR REPLACE FUNCTION dbo.ap_SifreDegistir(KULLANICIKODU text, CARIKOD text,
                                                TERMINALNO integer, KULLANICITIPI integer,
                                                ESKISIFRE text, YENISIFRE text)
RETURNS TABLE (SONUC integer)
LANGUAGE plpgsql
VOLATILE
AS $$
#variable_conflict use_column
DECLARE
    yeni    text;
    kolon   text;
    degisen integer := 0;
BEGIN
    IF coalesce(ap_SifreDegistir.ESKISIFRE, '') = ''
       OR coalesce(ap_SifreDegistir.YENISIFRE, '') = ''
       OR ap_SifreDegistir.KULLANICITIPI IS NULL THEN
        RETURN QUERY SELECT 1;
        RETURN;
    END IF;

    IF ap_SifreDegistir.KULLANICITIPI IN (0, 3, 4) THEN
        IF ap_SifreDegistir.TERMINALNO IS NULL
           OR ap_SifreDegistir.TERMINALNO NOT BETWEEN 1 AND 12 THEN
            RETURN QUERY SELECT 1;
            RETURN;
        END IF;
        yeni := dbo.fn_SifreOzeti(ap_SifreDegistir.YENISIFRE);
        kolon := 'sifre' || ap_SifreDegistir.TERMINALNO;
        EXECUTE format('UPDATE dbo.tb_carisabit SET %1$I = $1 '
                       'WHERE CARI_KOD = $2 AND dbo.fn_SifreDogru($3, %1$I)', kolon)
            USING yeni, ap_SifreDegistir.CARIKOD, ap_SifreDegistir.ESKISIFRE;
        GET DIAGNOSTICS degisen = ROW_COUNT;
    ELSE
        yeni := dbo.fn_SifreOzeti(ap_SifreDegistir.YENISIFRE);
        UPDATE dbo.tb_plasiyer t
           SET SIFRE = yeni
         WHERE t.PLASIYER_GIRIS_KODU = ap_SifreDegistir.KULLANICIKODU
           AND dbo.fn_SifreDogru(ap_SifreDegistir.ESKISIFRE, t.SIFRE);
        GET DIAGNOSTICS degisen = ROW_COUNT;
    END IF;

    RETURN QUERY SELECT CASE WHEN degisen > 0 THEN 0 ELSE 1 END;
END
$$;
