-- The application's objects live in schema dbo, so the client's dbo.af_X(...) calls read
-- as written and unqualified names still find them.

CREATE SCHEMA IF NOT EXISTS dbo;

-- Salted password hashes.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;

DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = dbo, public', current_database());
END
$$;

-- The database setting only reaches new sessions; the rest of this load needs it now.
SET search_path = dbo, public;
