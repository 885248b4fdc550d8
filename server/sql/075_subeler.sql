-- Branches and warehouses an order can be shipped from.

SET search_path = dbo, public;

CREATE TABLE IF NOT EXISTS dbo.TB_SUBELER (
    SUBE_KODU varchar(1)  NOT NULL,
    DEPO_KODU integer     NOT NULL,
    SUBE_ADI  varchar(60) NOT NULL DEFAULT '',
    PRIMARY KEY (SUBE_KODU, DEPO_KODU)
);

-- A distributor with a single branch ships from the branch named in its settings.
ALTER TABLE dbo.tb_ayarlar ADD COLUMN IF NOT EXISTS SUBE_KODU varchar(1) NOT NULL DEFAULT '0';
ALTER TABLE dbo.tb_ayarlar ADD COLUMN IF NOT EXISTS DEPO_KODU integer NOT NULL DEFAULT 1;
ALTER TABLE dbo.tb_ayarlar ADD COLUMN IF NOT EXISTS SUBE_ADI varchar(60) NOT NULL DEFAULT 'Merkez';
