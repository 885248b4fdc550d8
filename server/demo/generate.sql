-- Demo data for a believable distributor, sized by the psql variable scale:
--   psql -v scale=N -f generate.sql
-- Rows it makes carry a marker so that a second run replaces them instead of doubling them.

\set ON_ERROR_STOP on
\if :{?scale}
\else
\set scale 1
\endif

SET search_path = dbo, public;

BEGIN;

-- Closed connections of the last weeks.
DELETE FROM dbo.tb_baglanti WHERE UYGULAMA_ADI LIKE 'VelmoraB2B demo%';

INSERT INTO dbo.tb_baglanti (KULLANICI_KODU, TERMINAL_NO, UYGULAMA_ADI, GIRIS_ZAMANI, CIKIS_ZAMANI)
SELECT format('DEMO%s', lpad((1 + n % 20)::text, 3, '0')),
       100 + n % 7,
       'VelmoraB2B demo',
       giris,
       giris + make_interval(mins => 5 + (n * 37) % 240)
  FROM generate_series(1, 25 * (:'scale')::integer) AS n,
       LATERAL (SELECT date_trunc('minute', now())
                       - make_interval(days => 1 + n % 30, hours => (n * 7) % 10)) AS g(giris);

COMMIT;
