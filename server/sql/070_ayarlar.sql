-- Server settings: the one row of tb_ayarlar that switches the program's features, and the
-- currency rates of the status bar.
--
-- The client reads the row with "select * from tb_ayarlar" and stops its start when a column
-- is missing, so columns are only ever added: a newer kit adds its own with ADD COLUMN IF NOT
-- EXISTS and an older database catches up on the next load. Column order is the client's
-- reading order.
--
-- Types: flags are boolean; the 'E'/'H' text flags are varchar(1), where only 'E' means yes.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.tb_ayarlar ();

ALTER TABLE dbo.tb_ayarlar
    ADD COLUMN IF NOT EXISTS teccat_adres                  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ISKATALOG                     boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS KATALOG_NAME                  text NOT NULL DEFAULT 'Katalog',
    -- The ERP database; the password is in the program's six-bit encoding (af_Kodla).
    ADD COLUMN IF NOT EXISTS VTSUNUCU_ADRES                text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS VTSUNUCU_USER                 text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS VTSUNUCU_PASSWORD             text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS vtsunucu_dbase                text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS WEBADRESI                     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SERINO                        text NOT NULL DEFAULT '',
    -- The program version every client must run; an empty one sends every client to the
    -- update, so a fresh kit names the version it ships with.
    ADD COLUMN IF NOT EXISTS VERSIYON                      text NOT NULL DEFAULT '1.0.0.1',
    ADD COLUMN IF NOT EXISTS YAZIHIZI                      integer NOT NULL DEFAULT 60,
    ADD COLUMN IF NOT EXISTS ISK1NAME                      text NOT NULL DEFAULT 'İsk-1',
    ADD COLUMN IF NOT EXISTS ISK2NAME                      text NOT NULL DEFAULT 'İsk-2',
    ADD COLUMN IF NOT EXISTS ISK3NAME                      text NOT NULL DEFAULT 'İsk-3',
    ADD COLUMN IF NOT EXISTS ISK4NAME                      text NOT NULL DEFAULT 'İsk-4',
    ADD COLUMN IF NOT EXISTS ISK5NAME                      text NOT NULL DEFAULT 'İsk-5',
    ADD COLUMN IF NOT EXISTS ISK6NAME                      text NOT NULL DEFAULT 'İsk-6',
    ADD COLUMN IF NOT EXISTS ISK7NAME                      text NOT NULL DEFAULT 'İsk-7',
    ADD COLUMN IF NOT EXISTS KMPISKONTOSU                  text NOT NULL DEFAULT 'Kmp İsk',
    ADD COLUMN IF NOT EXISTS CEPISKNAME                    text NOT NULL DEFAULT 'Cep İsk',
    ADD COLUMN IF NOT EXISTS DOVIZ_ISVISIBLE               boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS HDOKUM_ISPASSWORD             boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISIRSALIYE                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS FATURA_KILIT                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISSEPETSORGU                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISPRINTCHECK                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS FATURA_MESAJ                  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS TUM_KILIT                     boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS TUM_MESAJ                     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS PRG_BASLIK                    text NOT NULL DEFAULT 'B2B Sipariş',
    ADD COLUMN IF NOT EXISTS ISMINSIPARIS                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISPLSCHANGE                   boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS IS_SIPARISLIMIT               boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS IS_KARGOLIMIT                 boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS SIPARIS_LIMITMESAJ            text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS KARGO_LIMITMESAJ              text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SIPARIS_LIMITTUTAR            numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KARGO_LIMITTUTAR              numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS YASLANDIRMA                   boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS IRSALIYE_OZELDIZAYN           boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS KDVDAHIL                      boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISSIPARISBAKIYE               boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS WEBOEM                        boolean NOT NULL DEFAULT false,
    -- Seconds per banner picture; the client rotates each picture list at least 100 times
    -- before it fetches the pictures again, whatever BANNER_TEKRAR says.
    ADD COLUMN IF NOT EXISTS BANNER_SURE                   integer NOT NULL DEFAULT 18,
    ADD COLUMN IF NOT EXISTS BANNER_TEKRAR                 integer NOT NULL DEFAULT 100,
    ADD COLUMN IF NOT EXISTS YAZI_TEKRAR                   integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS VADE_UYARI                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS VADE_ALTLIMIT                 numeric(18, 2) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS VADE_GECMISGUN                integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS VADE_MESAJ                    text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS ISBAKIYETAKIBI                boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS ISKALEMNOT                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS COKLUCARI                     boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PROJE_KODU                    text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS IS_PROJE                      boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS AKTARIM_TIPI                  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS DEK_SERINO                    text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS IS_AKTARIM                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS MUADILVARYOK                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS EKRAN_KARARTMA                boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS MUADIL_AYRIEKRAN              boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PRG_BILGI                     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS IS_COKLUSUBE                  boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PUAN_AKTIF                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PUAN_URUN                     boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS MUADILCOKLUEKLEME             boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS SIPARIS_DEGISIM               boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS SIPARIS_ISKONTODEGISTIREMESIN boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS SANALPOS_EXTERNAL             boolean NOT NULL DEFAULT false,
    -- Both the returns button and the stored flag.
    ADD COLUMN IF NOT EXISTS IADE_AKTIF                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS CEKSENET_BUGUN_UYARI          boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS IADEURL                       text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SEPET_HIZLICARI               boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS AYLIKBORC_GOSTER              boolean NOT NULL DEFAULT false,
    -- Warehouses shown in the stock columns, 1 to 3.
    ADD COLUMN IF NOT EXISTS STOKBAKIYECOLON               integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS STOKBAKIYECAPTION1            text NOT NULL DEFAULT 'Stok',
    ADD COLUMN IF NOT EXISTS STOKBAKIYECAPTION2            text NOT NULL DEFAULT 'Stok 2',
    ADD COLUMN IF NOT EXISTS STOKBAKIYECAPTION3            text NOT NULL DEFAULT 'Stok 3',
    ADD COLUMN IF NOT EXISTS STOKBAKIYECAPTION4            text NOT NULL DEFAULT 'Stok 4',
    ADD COLUMN IF NOT EXISTS ISKAMPANYA                    boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS KAMPANYA_ADRES                text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS DUYURU_ADRES                  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SEPET_KARSILANABILIR          boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS IS_YOLDASIPMIKTARI            boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS KATALOG_GORUNUM               boolean NOT NULL DEFAULT false,
    -- Row colours as Windows colour values (0x00BBGGRR); NULL keeps the grid's own colour.
    ADD COLUMN IF NOT EXISTS RENK1                         integer,
    ADD COLUMN IF NOT EXISTS RENK2                         integer,
    ADD COLUMN IF NOT EXISTS RENK3                         integer,
    ADD COLUMN IF NOT EXISTS SANALPOS_ISACTIVE             boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS SANALPOS_WEB_ADRESYENI        text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS SERIOTOGELSIN                 varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS MUHASEBEONAY                  varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS YASLANDIRMACIKSIN             varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS MUSTERIISIM                   varchar(1) DEFAULT 'E',
    ADD COLUMN IF NOT EXISTS YURUYENYAZI                   varchar(1) DEFAULT 'H',
    -- PNG shown beside the card payment; NULL = none.
    ADD COLUMN IF NOT EXISTS POS_IMAGE                     bytea,
    ADD COLUMN IF NOT EXISTS ALTBANNER                     varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS FIYATSEKMESI                  varchar(1) DEFAULT 'E',
    ADD COLUMN IF NOT EXISTS MUADILGELSIN                  varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS SIPARIS_UYARISI               varchar(1) DEFAULT 'H',
    ADD COLUMN IF NOT EXISTS USTBANNER                     varchar(1) DEFAULT 'H',
    -- Program state: switches the program off for dealers or for sales representatives
    -- (sales support is never switched off); the message is shown before it closes.
    ADD COLUMN IF NOT EXISTS PROGRAMMUSTERI_ISPASSIVE      boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PROGRAMPLASIYER_ISPASSIVE     boolean NOT NULL DEFAULT false,
    ADD COLUMN IF NOT EXISTS PROGRAMPASSIVE_MESSAGE        text NOT NULL DEFAULT '';

-- The client reads only the first row: a second one would be silently ignored.
CREATE UNIQUE INDEX IF NOT EXISTS ux_tb_ayarlar_tek_satir ON dbo.tb_ayarlar ((true));

INSERT INTO dbo.tb_ayarlar DEFAULT VALUES
ON CONFLICT DO NOTHING;

-- Currency rates against the lira; the client asks for its own euro and dollar numbers.
CREATE TABLE IF NOT EXISTS dbo.TB_DOVIZ (
    DOVIZ_ID    integer PRIMARY KEY,
    DOVIZ_ADI   text NOT NULL DEFAULT '',
    DOVIZ_DEGER numeric(18, 4) NOT NULL DEFAULT 0
);

-- Rates already entered survive a reload.
INSERT INTO dbo.TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI) VALUES
    (1, 'EUR'),
    (2, 'USD')
ON CONFLICT (DOVIZ_ID) DO NOTHING;
