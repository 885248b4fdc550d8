-- Login, the dealer's rights and the password change.
--
-- The client sends passwords as MD5 digests (32 upper-case hex digits); the tables keep only a
-- bcrypt hash of the digest, and every comparison happens here, so no stored value ever
-- travels back to a client.

SET search_path = dbo, public;

-- The bcrypt cost of new hashes: 10 follows current guidance and still keeps a login well
-- under 100 ms on a small server (bench_giris measures it).
CREATE OR REPLACE FUNCTION dbo.fn_SifreMaliyeti()
RETURNS integer
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT 10
$$;

CREATE OR REPLACE FUNCTION dbo.fn_SifreOzeti(ozet text)
RETURNS text
LANGUAGE sql
VOLATILE STRICT
AS $$
    SELECT public.crypt($1, public.gen_salt('bf', dbo.fn_SifreMaliyeti()))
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

-- Hashes of an older, cheaper cost are replaced at the next successful login, the only moment
-- the digest they were made from is at hand.
CREATE OR REPLACE FUNCTION dbo.fn_SifreYenilenmeli(kayitli text)
RETURNS boolean
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT coalesce(substring($1 from '^\$2[abxy]?\$([0-9]{2})\$')::integer
                    < dbo.fn_SifreMaliyeti(), false)
$$;

-- One row in both modes; SONUC is always set, every other column only when the login is
-- accepted (a wrong password must not hand out the ERP login or the restrictions).
-- 0 accepted (a tb_baglanti row is opened unless ISKONTROL asks for a check only),
-- 2 the user's definitions are incomplete, 6 unknown user or login not allowed,
-- 7 wrong password; no row when the dealer's terminal is not set up.
-- The password is checked before the definitions, so a stranger learns nothing about them.
-- An accepted login opens a session on this connection (033_oturum.sql) and answers its token
-- in OTURUM. The ERP login and the old restriction text stay on the server: those columns come
-- back empty. Failures are counted per account and per address; past a few, every further one
-- doubles a wait during which the answer is 7 without looking at the password.
DROP FUNCTION IF EXISTS dbo.ap_LoginKontrolNew(text, text, integer, boolean, boolean, text, text,
                                               text, text, text);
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
    ISOZELFIYAT       boolean,
    OTURUM            text
)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    plasiyer boolean := coalesce(ap_LoginKontrolNew.ISPLASIYER, false);
    c        dbo.tb_carisabit%ROWTYPE;
    p        dbo.tb_plasiyer%ROWTYPE;
    ayar     dbo.tb_giris_ayar%ROWTYPE;
    kayitli  text;
    kod      integer;
    baglanti integer;
    hesap    text := 'k:' || CASE WHEN coalesce(ap_LoginKontrolNew.ISPLASIYER, false)
                                  THEN 'p:' ELSE 'c:' END
                         || coalesce(ap_LoginKontrolNew.GIRISKODU, '');
    adres    text := dbo.fn_GirisAdresi();
BEGIN
    SELECT * INTO ayar FROM dbo.tb_giris_ayar;
    ayar.HESAP_SERBEST := coalesce(ayar.HESAP_SERBEST, 5);
    ayar.ADRES_SERBEST := coalesce(ayar.ADRES_SERBEST, 30);
    IF dbo.fn_GirisBeklemesi(adres) > 0 THEN
        SONUC := 7;
        RETURN NEXT;
        RETURN;
    END IF;

    IF NOT plasiyer THEN
        SELECT * INTO c FROM dbo.tb_carisabit t WHERE t.CARI_KOD = ap_LoginKontrolNew.GIRISKODU;
        IF NOT FOUND OR NOT c.GIRIS_IZNI THEN
            SONUC := 6;
            RETURN NEXT;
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
            SONUC := 6;
            RETURN NEXT;
            RETURN;
        END IF;
        kayitli := p.SIFRE;
        -- Support staff may go without a representative code (they see every customer);
        -- a representative may not.
        kod := CASE
                   WHEN NOT dbo.fn_SifreDogru(ap_LoginKontrolNew.PASS, kayitli) THEN 7
                   WHEN p.KULLANICITIPI NOT BETWEEN 1 AND 4 THEN 2
                   WHEN p.KULLANICITIPI = 1 AND p.PLASIYER_KODU = '' THEN 2
                   ELSE 0
               END;
    END IF;

    IF dbo.fn_GirisBeklemesi(hesap) > 0 THEN
        SONUC := 7;
        RETURN NEXT;
        RETURN;
    END IF;
    IF kod = 7 THEN
        PERFORM dbo.fn_GirisHatasi(hesap, ayar.HESAP_SERBEST);
        PERFORM dbo.fn_GirisHatasi(adres, ayar.ADRES_SERBEST);
    ELSE
        DELETE FROM dbo.tb_giris_deneme d WHERE d.ANAHTAR = hesap;
    END IF;

    -- The stored hash is only replaced while it is still the one just checked.
    IF kod <> 7 AND dbo.fn_SifreYenilenmeli(kayitli) THEN
        IF NOT plasiyer THEN
            EXECUTE format('UPDATE dbo.tb_carisabit SET %1$I = $1 '
                           'WHERE CARI_KOD = $2 AND %1$I = $3',
                           'sifre' || ap_LoginKontrolNew.TERMINALNO)
                USING dbo.fn_SifreOzeti(ap_LoginKontrolNew.PASS), c.CARI_KOD, kayitli;
        ELSE
            UPDATE dbo.tb_plasiyer t
               SET SIFRE = dbo.fn_SifreOzeti(ap_LoginKontrolNew.PASS)
             WHERE t.PLASIYER_GIRIS_KODU = p.PLASIYER_GIRIS_KODU
               AND t.SIFRE = kayitli;
        END IF;
    END IF;

    SONUC := kod;
    IF kod <> 0 THEN
        RETURN NEXT;
        RETURN;
    END IF;

    IF NOT coalesce(ap_LoginKontrolNew.ISKONTROL, false) THEN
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
                plasiyer)
        RETURNING tb_baglanti.ID INTO baglanti;
        OTURUM := dbo.fn_OturumAc(
            ap_LoginKontrolNew.GIRISKODU,
            CASE WHEN plasiyer THEN p.KULLANICITIPI ELSE 0 END,
            CASE WHEN plasiyer THEN p.PLASIYER_KODU ELSE c.PLASIYER_KODU END,
            CASE WHEN plasiyer THEN 1 ELSE ap_LoginKontrolNew.TERMINALNO END,
            CASE WHEN plasiyer THEN '' ELSE c.CARI_KOD END,
            baglanti,
            dbo.fn_IlkSifreMi(ap_LoginKontrolNew.PASS, ayar));
    END IF;
    BAGLANTIID := baglanti;

    IF NOT plasiyer THEN
        CARIDURUM := c.CARI_DURUMU;
        PLSKODU := c.PLASIYER_KODU;
        IS_KARGOLIMIT := c.IS_KARGOLIMIT;
        BYEDEK := c.BYEDEK;
        FYEDEK := c.FYEDEK;
        SYEDEK := c.SYEDEK;
        IADEYETKI := c.IADEYETKI;
        KULLANICITIPI := 0;
        ISK_ISACTIVE := false;
        ISKKISIT_ISACTIVE := false;
        SIPARIS_MESSAGE := false;
        POS_MESSAGE := false;
        ISOZELFIYAT := false;
    ELSE
        PLSKODU := p.PLASIYER_KODU;
        IS_KARGOLIMIT := false;
        BYEDEK := p.BYEDEK;
        FYEDEK := p.FYEDEK;
        SYEDEK := p.SYEDEK;
        IADEYETKI := p.IADEYETKI;
        NETSISADI := '';
        NETSISFIFRE := '';
        KULLANICITIPI := p.KULLANICITIPI;
        PLSKISIT := '';
        ISK_ISACTIVE := p.ISK_ISACTIVE;
        ISKKISIT_ISACTIVE := p.ISKKISIT_ISACTIVE;
        SIPARIS_MESSAGE := p.SIPARIS_MESSAGE;
        POS_MESSAGE := p.POS_MESSAGE;
        ISOZELFIYAT := p.ISOZELFIYAT;
    END IF;
    RETURN NEXT;
END
$$;

-- The rights of the session's dealer terminal, or his default row (terminal 0) when that
-- terminal has none; no row leaves everything allowed on the client. The parameters are the
-- client's wording only: a dealer gets his own rights whatever he passes, staff get no row.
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
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    RETURN QUERY
    SELECT y.SIPARIS_GECME, y.ARAMA_YAPSIN, y.HAREKET_GORME, y.YASLANDIRMA_GORME,
           y.POS_KULLANIM, y.BEKLEMEVRAK_GORME, y.ENCOKSATAN_GORME, y.REPXPERT_GORME,
           y.RESIM_GOSTER, y.MUADIL_GOSTER, y.MIKTAR_GOSTERME
      FROM dbo.fn_TerminalYetkisi(dbo.fn_Oturum(true)) y
     WHERE y.CARI_KOD IS NOT NULL;
END
$$;

-- Representatives (kinds other than 0, 3 and 4) change their own password; dealers change the
-- password of their own terminal, and kinds 3 and 4 that of terminal 1 of the customer they
-- work for. Who and which terminal come from the session; the parameters other than the two
-- passwords are the client's wording only.
-- SONUC 0 changed; 1 nothing changed (old password wrong).
-- The check and the change are one UPDATE: two changes racing with the same old password
-- cannot both succeed. A session opened with the initial password is free again afterwards.
CREATE OR REPLACE FUNCTION dbo.ap_SifreDegistir(KULLANICIKODU text, CARIKOD text,
                                                TERMINALNO integer, KULLANICITIPI integer,
                                                ESKISIFRE text, YENISIFRE text)
RETURNS TABLE (SONUC integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o       dbo.tb_oturum := dbo.fn_Oturum(true);
    yeni    text;
    cari    text;
    terminal integer;
    degisen integer := 0;
BEGIN
    IF coalesce(ap_SifreDegistir.ESKISIFRE, '') = ''
       OR coalesce(ap_SifreDegistir.YENISIFRE, '') = '' THEN
        RETURN QUERY SELECT 1;
        RETURN;
    END IF;

    yeni := dbo.fn_SifreOzeti(ap_SifreDegistir.YENISIFRE);
    IF o.TUR IN (0, 3, 4) THEN
        IF o.TUR = 0 THEN
            cari := o.KULLANICI_KODU;
            terminal := o.TERMINAL_NO;
        ELSE
            cari := dbo.fn_CariKontrol(NULL);
            terminal := 1;
        END IF;
        EXECUTE format('UPDATE dbo.tb_carisabit SET %1$I = $1 '
                       'WHERE CARI_KOD = $2 AND dbo.fn_SifreDogru($3, %1$I)',
                       'sifre' || terminal)
            USING yeni, cari, ap_SifreDegistir.ESKISIFRE;
        GET DIAGNOSTICS degisen = ROW_COUNT;
    ELSE
        UPDATE dbo.tb_plasiyer t
           SET SIFRE = yeni
         WHERE t.PLASIYER_GIRIS_KODU = o.KULLANICI_KODU
           AND dbo.fn_SifreDogru(ap_SifreDegistir.ESKISIFRE, t.SIFRE);
        GET DIAGNOSTICS degisen = ROW_COUNT;
    END IF;

    IF degisen > 0 THEN
        UPDATE dbo.tb_oturum t SET SIFRE_DEGISMELI = false WHERE t.ID = o.ID;
    END IF;
    RETURN QUERY SELECT CASE WHEN degisen > 0 THEN 0 ELSE 1 END;
END
$$;
