-- Sessions: who is working on a connection, decided here and nowhere else.
--
-- A workstation's database login is public, so no procedure may believe an identity that the
-- caller sends. The login opens a session row bound to its connection (backend pid and start
-- time) and hands out a random token; every other procedure reads user, kind, customer and
-- rights from that row. After a reconnect the client binds the new connection with the token.
-- The token itself is never stored: only its SHA-256.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_oturum (
    ID              bigserial PRIMARY KEY,
    TOKEN_OZET      bytea NOT NULL UNIQUE,
    KULLANICI_KODU  text NOT NULL,
    -- 0 dealer; otherwise the KULLANICITIPI of tb_plasiyer.
    TUR             integer NOT NULL,
    -- The representative's own code; for a dealer, his representative.
    PLASIYER_KODU   text NOT NULL DEFAULT '',
    TERMINAL_NO     integer NOT NULL DEFAULT 1,
    -- The customer the screens work for: a dealer himself, staff whoever they chose.
    CARI_KOD        text NOT NULL DEFAULT '',
    BAGLANTI_ID     integer,
    PID             integer NOT NULL,
    BACKEND_START   timestamptz NOT NULL,
    -- Logged in with the initial password: nothing but the password change is allowed.
    SIFRE_DEGISMELI boolean NOT NULL DEFAULT false,
    ACILIS          timestamptz NOT NULL DEFAULT now(),
    SON_BAGLAMA     timestamptz NOT NULL DEFAULT now(),
    KAPANIS         timestamptz
);

-- One open session per connection: a new login or bind on a connection ends the old one.
CREATE UNIQUE INDEX IF NOT EXISTS ux_tb_oturum_baglanti
    ON dbo.tb_oturum (PID, BACKEND_START) WHERE KAPANIS IS NULL;
CREATE INDEX IF NOT EXISTS ix_tb_oturum_kullanici
    ON dbo.tb_oturum (KULLANICI_KODU, TUR, TERMINAL_NO) WHERE KAPANIS IS NULL;

-- A representative's customers: those whose PLASIYER_KODU is listed here. A representative
-- without rows works for every customer.
CREATE TABLE IF NOT EXISTS dbo.tb_plasiyer_cari (
    PLASIYER_GIRIS_KODU text NOT NULL,
    PLASIYER_KODU       text NOT NULL,
    PRIMARY KEY (PLASIYER_GIRIS_KODU, PLASIYER_KODU)
);

-- Failed logins per account ('k:' || code) and per address ('a:' || address).
CREATE TABLE IF NOT EXISTS dbo.tb_giris_deneme (
    ANAHTAR     text PRIMARY KEY,
    HATA_SAYISI integer NOT NULL DEFAULT 0,
    SON_HATA    timestamptz NOT NULL DEFAULT now(),
    BEKLE_BITIS timestamptz
);

-- Server-side login settings that a workstation never reads.
CREATE TABLE IF NOT EXISTS dbo.tb_giris_ayar (
    TEK            boolean PRIMARY KEY DEFAULT true CHECK (TEK),
    -- The initial password new accounts get, as a salted SHA-256 of the digest the client
    -- sends. It is no secret (every installation's settings file names it), so a slow hash
    -- would only double the time of every login.
    ILK_SIFRE_TUZU bytea NOT NULL DEFAULT public.gen_random_bytes(16),
    ILK_SIFRE_IZI  bytea,
    -- Failures allowed before the waits begin, per account and per address.
    HESAP_SERBEST  integer NOT NULL DEFAULT 5,
    ADRES_SERBEST  integer NOT NULL DEFAULT 30,
    -- The wait doubles with each further failure, up to this many seconds.
    AZAMI_BEKLEME  integer NOT NULL DEFAULT 900
);
INSERT INTO dbo.tb_giris_ayar (TEK) VALUES (true) ON CONFLICT (TEK) DO NOTHING;
UPDATE dbo.tb_giris_ayar
   SET ILK_SIFRE_IZI = public.digest(ILK_SIFRE_TUZU || convert_to(upper(md5('vlm')), 'UTF8'),
                                     'sha256')
 WHERE ILK_SIFRE_IZI IS NULL;

-- Whether a login's password digest is the initial password.
CREATE OR REPLACE FUNCTION dbo.fn_IlkSifreMi(ozet text, ayar dbo.tb_giris_ayar)
RETURNS boolean
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT coalesce(public.digest($2.ILK_SIFRE_TUZU || convert_to($1, 'UTF8'), 'sha256')
                    = $2.ILK_SIFRE_IZI, false)
$$;

-- The start time of the calling connection. The owner reads it through pg_read_all_stats,
-- since the connection belongs to the client role.
CREATE OR REPLACE FUNCTION dbo.fn_BaglantiBaslangici()
RETURNS timestamptz
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    baslangic timestamptz;
BEGIN
    SELECT a.backend_start INTO baslangic FROM pg_stat_get_activity(pg_backend_pid()) a;
    IF baslangic IS NULL THEN
        RAISE EXCEPTION 'Sunucu yapılandırması eksik: bağlantı bilgisi okunamıyor'
            USING ERRCODE = '42501',
                  HINT = 'The kit owner needs membership of pg_read_all_stats.';
    END IF;
    RETURN baslangic;
END
$$;

-- The calling connection's open session, or NULL.
CREATE OR REPLACE FUNCTION dbo.fn_OturumVarsa()
RETURNS dbo.tb_oturum
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum;
BEGIN
    SELECT * INTO o FROM dbo.tb_oturum t
     WHERE t.PID = pg_backend_pid()
       AND t.BACKEND_START = dbo.fn_BaglantiBaslangici()
       AND t.KAPANIS IS NULL;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN o;
END
$$;

-- Whether the program is switched off for this kind of user (kinds 2, 3 and 4 never are).
CREATE OR REPLACE FUNCTION dbo.fn_ProgramPasifMesaji(tur integer)
RETURNS text
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    a record;
BEGIN
    SELECT PROGRAMMUSTERI_ISPASSIVE, PROGRAMPLASIYER_ISPASSIVE, PROGRAMPASSIVE_MESSAGE
      INTO a FROM dbo.tb_ayarlar LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF (tur = 0 AND a.PROGRAMMUSTERI_ISPASSIVE) OR (tur = 1 AND a.PROGRAMPLASIYER_ISPASSIVE) THEN
        RETURN coalesce(nullif(a.PROGRAMPASSIVE_MESSAGE, ''), 'Program kullanıma kapalı.');
    END IF;
    RETURN NULL;
END
$$;

-- The calling connection's session; refuses without one. A session that must change its
-- password first, or whose program is switched off, passes only where `kisitli` allows it
-- (the password change, the settings, the logout).
CREATE OR REPLACE FUNCTION dbo.fn_Oturum(kisitli boolean DEFAULT false)
RETURNS dbo.tb_oturum
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o     dbo.tb_oturum;
    pasif text;
BEGIN
    o := dbo.fn_OturumVarsa();
    IF o.ID IS NULL THEN
        RAISE EXCEPTION 'Oturum bulunamadı: lütfen yeniden giriş yapın.'
            USING ERRCODE = '28000';
    END IF;
    IF NOT kisitli THEN
        IF o.SIFRE_DEGISMELI THEN
            RAISE EXCEPTION 'Önce şifrenizi değiştirmelisiniz.' USING ERRCODE = '28000';
        END IF;
        pasif := dbo.fn_ProgramPasifMesaji(o.TUR);
        IF pasif IS NOT NULL THEN
            RAISE EXCEPTION '%', pasif USING ERRCODE = '42501';
        END IF;
    END IF;
    RETURN o;
END
$$;

-- Whether the session may work for customer `kod`: a dealer for himself and his
-- same-customer group, a representative for the customers of his codes (all without rows),
-- sales support for everyone.
CREATE OR REPLACE FUNCTION dbo.fn_CariYetkili(kod text, o dbo.tb_oturum)
RETURNS boolean
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF kod IS NULL OR o.ID IS NULL THEN
        RETURN false;
    END IF;
    IF o.TUR = 0 THEN
        RETURN kod = o.KULLANICI_KODU
            OR EXISTS (SELECT 1
                         FROM dbo.tb_carisabit ben
                         JOIN dbo.tb_carisabit diger ON diger.AYNICARI = ben.AYNICARI
                        WHERE ben.CARI_KOD = o.KULLANICI_KODU
                          AND ben.AYNICARI <> ''
                          AND diger.CARI_KOD = kod);
    END IF;
    IF o.TUR = 2 THEN
        RETURN EXISTS (SELECT 1 FROM dbo.tb_carisabit c WHERE c.CARI_KOD = kod);
    END IF;
    RETURN EXISTS (SELECT 1
                     FROM dbo.tb_carisabit c
                    WHERE c.CARI_KOD = kod
                      AND (NOT EXISTS (SELECT 1 FROM dbo.tb_plasiyer_cari p
                                        WHERE p.PLASIYER_GIRIS_KODU = o.KULLANICI_KODU)
                           OR c.PLASIYER_KODU IN (SELECT p.PLASIYER_KODU
                                                    FROM dbo.tb_plasiyer_cari p
                                                   WHERE p.PLASIYER_GIRIS_KODU
                                                         = o.KULLANICI_KODU)));
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_CariYetkili(kod text)
RETURNS boolean
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_CariYetkili($1, dbo.fn_OturumVarsa())
$$;

-- The customer a call of session `o` works for: `kod` when the session may act for it, the
-- session's customer when none is given; anything else is refused.
CREATE OR REPLACE FUNCTION dbo.fn_CariKontrol(kod text, o dbo.tb_oturum)
RETURNS text
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
BEGIN
    IF coalesce(kod, '') = '' THEN
        kod := o.CARI_KOD;
        IF kod = '' THEN
            RAISE EXCEPTION 'Önce bir cari seçmelisiniz.' USING ERRCODE = '42501';
        END IF;
    END IF;
    IF NOT dbo.fn_CariYetkili(kod, o) THEN
        RAISE EXCEPTION 'Bu cari için yetkiniz yok: %', kod USING ERRCODE = '42501';
    END IF;
    RETURN kod;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_CariKontrol(kod text)
RETURNS text
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_CariKontrol($1, dbo.fn_Oturum())
$$;

-- The rights row of a dealer session's terminal (its own, else the dealer's default row,
-- terminal 0); NULL when there is none or the session is staff's.
CREATE OR REPLACE FUNCTION dbo.fn_TerminalYetkisi(o dbo.tb_oturum)
RETURNS dbo.tb_cariyetki
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    y dbo.tb_cariyetki;
BEGIN
    SELECT * INTO y FROM dbo.tb_cariyetki t
     WHERE o.TUR = 0 AND t.CARI_KOD = o.KULLANICI_KODU AND t.TERMINAL_NO IN (o.TERMINAL_NO, 0)
     ORDER BY t.TERMINAL_NO DESC
     LIMIT 1;
    RETURN y;
END
$$;

-- The rights session `o` works with: its terminal's row, else everything allowed; staff have
-- every right and see quantities.
CREATE OR REPLACE FUNCTION dbo.fn_CariYetki(o dbo.tb_oturum)
RETURNS dbo.tb_cariyetki
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    y dbo.tb_cariyetki := dbo.fn_TerminalYetkisi(o);
BEGIN
    IF y.CARI_KOD IS NULL THEN
        y := ROW(o.KULLANICI_KODU, o.TERMINAL_NO, true, true, true, true, true, true, true,
                 true, true, true, false)::dbo.tb_cariyetki;
    END IF;
    RETURN y;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_CariYetki()
RETURNS dbo.tb_cariyetki
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT dbo.fn_CariYetki(dbo.fn_Oturum(true))
$$;

-- Refuses order work for customer `kod` the way the client would: no right to send orders,
-- the full lock, the invoice lock.
CREATE OR REPLACE FUNCTION dbo.fn_SiparisIzni(kod text)
RETURNS void
LANGUAGE plpgsql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o     dbo.tb_oturum := dbo.fn_Oturum();
    cari  text := dbo.fn_CariKontrol(kod, o);
    durum text;
    a     record;
BEGIN
    IF NOT (dbo.fn_CariYetki(o)).SIPARIS_GECME THEN
        RAISE EXCEPTION 'Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..'
            USING ERRCODE = '42501';
    END IF;
    SELECT c.CARI_DURUMU INTO durum FROM dbo.tb_carisabit c WHERE c.CARI_KOD = cari;
    SELECT TUM_KILIT, TUM_MESAJ, FATURA_KILIT, FATURA_MESAJ INTO a FROM dbo.tb_ayarlar LIMIT 1;
    IF a.TUM_KILIT AND durum = 'C' THEN
        RAISE EXCEPTION '%', coalesce(nullif(a.TUM_MESAJ, ''), 'Müşteri Tüm işlemlere Kilitli')
            USING ERRCODE = '42501';
    END IF;
    IF a.FATURA_KILIT AND durum = 'B' THEN
        RAISE EXCEPTION '%', coalesce(nullif(a.FATURA_MESAJ, ''),
                                      'Müşteri Fatura işlemlerine kilitli')
            USING ERRCODE = '42501';
    END IF;
END
$$;

-- ------------------------------------------------------------------ login throttle

-- Seconds still to wait before `anahtar` may try again; 0 when free.
CREATE OR REPLACE FUNCTION dbo.fn_GirisBeklemesi(anahtar text)
RETURNS double precision
LANGUAGE sql
STABLE
SET search_path = dbo, public, pg_temp
AS $$
    SELECT coalesce(greatest(extract(epoch FROM d.BEKLE_BITIS - clock_timestamp()), 0), 0)
      FROM (SELECT 1) x
      LEFT JOIN dbo.tb_giris_deneme d ON d.ANAHTAR = $1
$$;

-- Counts a failure; past the free ones each further failure doubles the wait.
CREATE OR REPLACE FUNCTION dbo.fn_GirisHatasi(anahtar text, serbest integer)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    sayi   integer;
    azami  integer;
BEGIN
    SELECT coalesce((SELECT AZAMI_BEKLEME FROM dbo.tb_giris_ayar), 900) INTO azami;
    INSERT INTO dbo.tb_giris_deneme AS d (ANAHTAR, HATA_SAYISI, SON_HATA)
    VALUES (fn_GirisHatasi.anahtar, 1, now())
    ON CONFLICT (ANAHTAR) DO UPDATE
       SET HATA_SAYISI = CASE WHEN d.SON_HATA < now() - interval '1 day' THEN 1
                              ELSE d.HATA_SAYISI + 1 END,
           SON_HATA = now()
    RETURNING HATA_SAYISI INTO sayi;
    IF sayi > fn_GirisHatasi.serbest THEN
        UPDATE dbo.tb_giris_deneme d
           SET BEKLE_BITIS = clock_timestamp()
                             + make_interval(secs => least(azami, 2 ^ least(sayi - fn_GirisHatasi.serbest, 20)))
         WHERE d.ANAHTAR = fn_GirisHatasi.anahtar;
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION dbo.fn_GirisAdresi()
RETURNS text
LANGUAGE sql
STABLE
AS $$
    SELECT 'a:' || coalesce(host(inet_client_addr()), 'yerel')
$$;

-- ------------------------------------------------------------------ opening and binding

-- Opens a session on the calling connection and returns its token. Older open sessions of
-- the same user and terminal, and whatever this connection held, end here.
CREATE OR REPLACE FUNCTION dbo.fn_OturumAc(kullanici text, tur integer, plasiyer text,
                                           terminal integer, cari text, baglanti integer,
                                           sifre_degismeli boolean)
RETURNS text
LANGUAGE plpgsql
VOLATILE
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    token     text := encode(public.gen_random_bytes(32), 'hex');
    baslangic timestamptz := dbo.fn_BaglantiBaslangici();
BEGIN
    UPDATE dbo.tb_oturum t
       SET KAPANIS = now()
     WHERE t.KAPANIS IS NULL
       AND ((t.PID = pg_backend_pid() AND t.BACKEND_START = baslangic)
            OR (t.KULLANICI_KODU = fn_OturumAc.kullanici AND t.TUR = fn_OturumAc.tur
                AND t.TERMINAL_NO = fn_OturumAc.terminal));
    INSERT INTO dbo.tb_oturum (TOKEN_OZET, KULLANICI_KODU, TUR, PLASIYER_KODU, TERMINAL_NO,
                               CARI_KOD, BAGLANTI_ID, PID, BACKEND_START, SIFRE_DEGISMELI)
    VALUES (public.digest(token, 'sha256'), fn_OturumAc.kullanici, fn_OturumAc.tur,
            coalesce(fn_OturumAc.plasiyer, ''), fn_OturumAc.terminal,
            coalesce(fn_OturumAc.cari, ''), fn_OturumAc.baglanti, pg_backend_pid(), baslangic,
            fn_OturumAc.sifre_degismeli);
    RETURN token;
END
$$;

-- Binds the calling connection to the session of the token, after a reconnect.
-- SONUC 0 bound, 1 no such open session.
CREATE OR REPLACE FUNCTION dbo.ap_OturumBagla(OTURUM text)
RETURNS TABLE (SONUC integer)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    baslangic timestamptz := dbo.fn_BaglantiBaslangici();
    bulunan   bigint;
BEGIN
    IF coalesce(ap_OturumBagla.OTURUM, '') !~ '^[0-9a-f]{64}$' THEN
        RETURN QUERY SELECT 1;
        RETURN;
    END IF;
    SELECT t.ID INTO bulunan FROM dbo.tb_oturum t
     WHERE t.TOKEN_OZET = public.digest(ap_OturumBagla.OTURUM, 'sha256')
       AND t.KAPANIS IS NULL
       FOR UPDATE;
    IF bulunan IS NULL THEN
        RETURN QUERY SELECT 1;
        RETURN;
    END IF;
    UPDATE dbo.tb_oturum t
       SET KAPANIS = now()
     WHERE t.KAPANIS IS NULL AND t.ID <> bulunan
       AND t.PID = pg_backend_pid() AND t.BACKEND_START = baslangic;
    UPDATE dbo.tb_oturum t
       SET PID = pg_backend_pid(), BACKEND_START = baslangic, SON_BAGLAMA = now()
     WHERE t.ID = bulunan;
    RETURN QUERY SELECT 0;
END
$$;

-- Ends the calling connection's own session; ID is the login's connection-log row and must
-- be that session's. Anything else changes nothing. A second logout keeps the first time.
CREATE OR REPLACE FUNCTION dbo.ap_Logout(ID integer)
RETURNS void
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_OturumVarsa();
BEGIN
    IF o.ID IS NULL OR o.BAGLANTI_ID IS DISTINCT FROM ap_Logout.ID THEN
        RETURN;
    END IF;
    UPDATE dbo.tb_oturum t SET KAPANIS = now() WHERE t.ID = o.ID;
    UPDATE dbo.tb_baglanti b
       SET CIKIS_ZAMANI = now()
     WHERE b.ID = o.BAGLANTI_ID
       AND b.CIKIS_ZAMANI IS NULL;
END
$$;

-- The connection-log row of the session's own login.
CREATE OR REPLACE FUNCTION dbo.ap_BaglantiBilgi(ID integer)
RETURNS SETOF dbo.tb_baglanti
LANGUAGE plpgsql
STABLE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
DECLARE
    o dbo.tb_oturum := dbo.fn_Oturum(true);
BEGIN
    RETURN QUERY SELECT * FROM dbo.tb_baglanti b
                  WHERE b.ID = ap_BaglantiBilgi.ID AND b.ID = o.BAGLANTI_ID;
END
$$;

-- Chooses the customer the session works for, after checking it may; answers the customer's
-- card as the program shows it.
CREATE OR REPLACE FUNCTION dbo.ap_MusteriSec(CARIKOD text)
RETURNS TABLE (CARI_KOD text, CARI_ISIM text, ADRES1 text, IL text, ILCE text, TEL1 text,
               CARI_DURUMU text, AYNICARI text, IS_KARGOLIMIT boolean, KOSUL_KODU text,
               PLASIYER_KODU text, GRUBU text)
LANGUAGE plpgsql
VOLATILE
SECURITY DEFINER
SET search_path = dbo, public, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    o   dbo.tb_oturum := dbo.fn_Oturum();
    kod text;
BEGIN
    IF coalesce(ap_MusteriSec.CARIKOD, '') = '' THEN
        RETURN;
    END IF;
    kod := dbo.fn_CariKontrol(ap_MusteriSec.CARIKOD);
    UPDATE dbo.tb_oturum t SET CARI_KOD = kod WHERE t.ID = o.ID;
    RETURN QUERY
    SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.CARI_DURUMU, c.AYNICARI,
           c.IS_KARGOLIMIT, c.KOSUL_KODU, c.PLASIYER_KODU, c.GRUBU
      FROM dbo.tb_carisabit c
     WHERE c.CARI_KOD = kod;
END
$$;

-- Representatives' restriction lines of the old form ("AND PLASIYER_KODU IN ('P01','P02')")
-- become rows once; a line that names no code restricts him to his own code. The text stays
-- for reference but nothing reads it any more.
DO $$
DECLARE
    p record;
    kodlar text[];
BEGIN
    FOR p IN SELECT t.PLASIYER_GIRIS_KODU, t.PLASIYER_KODU, t.PLSKISIT
               FROM dbo.tb_plasiyer t
              WHERE t.PLSKISIT <> ''
                AND NOT EXISTS (SELECT 1 FROM dbo.tb_plasiyer_cari c
                                 WHERE c.PLASIYER_GIRIS_KODU = t.PLASIYER_GIRIS_KODU)
    LOOP
        SELECT array_agg(m[1]) INTO kodlar
          FROM regexp_matches(p.PLSKISIT, '''([^'']*)''', 'g') AS m;
        IF kodlar IS NULL OR p.PLSKISIT !~* 'PLASIYER_KODU' THEN
            kodlar := ARRAY[p.PLASIYER_KODU];
        END IF;
        INSERT INTO dbo.tb_plasiyer_cari (PLASIYER_GIRIS_KODU, PLASIYER_KODU)
        SELECT p.PLASIYER_GIRIS_KODU, k FROM unnest(kodlar) k
        ON CONFLICT DO NOTHING;
    END LOOP;
END
$$;
