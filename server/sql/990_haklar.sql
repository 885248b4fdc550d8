-- Who may do what, loaded after every other file. A workstation and its database login are in
-- the user's hands, so PUBLIC keeps nothing; the client role may only run the program's
-- procedures (and the few harmless af_ functions its own SQL calls) and read the views made
-- for it; the presence service's role may only run its two procedures. The loader owns
-- everything. A load that leaves any of this otherwise fails.
--
-- load-kit names the roles: psql -v istemci_rolu=... -v varlik_rolu=...

\if :{?istemci_rolu}
\else
\set istemci_rolu velmora_b2b_istemci
\endif
\if :{?varlik_rolu}
\else
\set varlik_rolu velmora_b2b_varlik
\endif

SET search_path = dbo, public;
-- The DO blocks below read them; psql does not look inside dollar quotes.
SET b2b.istemci_rolu = :'istemci_rolu';
SET b2b.varlik_rolu = :'varlik_rolu';

-- The af_ functions the client's own SQL text calls; they compute, they read nothing.
DROP FUNCTION IF EXISTS dbo.fn_IstemciFonksiyonlari();
CREATE FUNCTION dbo.fn_IstemciFonksiyonlari()
RETURNS TABLE (fonksiyon regprocedure)
LANGUAGE sql
STABLE
AS $$
    SELECT p.oid::regprocedure
      FROM pg_proc p
     WHERE p.pronamespace = 'dbo'::regnamespace
       AND p.proname IN ('af_engchange', 'af_yaslandirmatoplami', 'af_aramaanahtari')
$$;

-- The views the client reads: those made WITH (security_barrier). Any other view is internal.
DROP FUNCTION IF EXISTS dbo.fn_IstemciGorunumleri();
CREATE FUNCTION dbo.fn_IstemciGorunumleri()
RETURNS TABLE (gorunum regclass)
LANGUAGE sql
STABLE
AS $$
    SELECT c.oid::regclass
      FROM pg_class c
     WHERE c.relnamespace = 'dbo'::regnamespace
       AND c.relkind = 'v'
       AND EXISTS (SELECT FROM pg_options_to_table(c.reloptions) o
                    WHERE o.option_name = 'security_barrier'
                      AND o.option_value::boolean)
$$;

-- Everything the client may execute: its procedures, the af_ above, and the dbo functions its
-- views call (a view's reader needs EXECUTE on them).
DROP FUNCTION IF EXISTS dbo.fn_IstemciYetkiliFonksiyonlar();
CREATE FUNCTION dbo.fn_IstemciYetkiliFonksiyonlar()
RETURNS TABLE (fonksiyon regprocedure)
LANGUAGE sql
STABLE
AS $$
    SELECT p.oid::regprocedure
      FROM pg_proc p
     WHERE p.pronamespace = 'dbo'::regnamespace
       AND p.proname LIKE 'ap\_%'
       AND p.proname NOT LIKE 'ap\_varlik%'
    UNION
    SELECT f.fonksiyon FROM dbo.fn_IstemciFonksiyonlari() f
    UNION
    SELECT d.refobjid::regprocedure
      FROM dbo.fn_IstemciGorunumleri() g
      JOIN pg_rewrite r ON r.ev_class = g.gorunum
      JOIN pg_depend d ON d.classid = 'pg_rewrite'::regclass AND d.objid = r.oid
                      AND d.refclassid = 'pg_proc'::regclass
      JOIN pg_proc p ON p.oid = d.refobjid
     WHERE p.pronamespace = 'dbo'::regnamespace
$$;

DO $$
DECLARE
    istemci text := current_setting('b2b.istemci_rolu');
    varlik text := current_setting('b2b.varlik_rolu');
    rol text;
    r record;
BEGIN
    FOREACH rol IN ARRAY ARRAY[istemci, varlik] LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = rol) THEN
            RAISE EXCEPTION 'role % does not exist: create it before loading the kit', rol;
        END IF;
        IF rol = current_user THEN
            RAISE EXCEPTION 'role % loads the kit; the client and presence roles are others', rol;
        END IF;
    END LOOP;
    IF istemci = varlik THEN
        RAISE EXCEPTION 'the client and presence roles must differ (both %)', istemci;
    END IF;
    -- Every SECURITY DEFINER function would run with a superuser's rights.
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        RAISE EXCEPTION 'the kit is loaded by superuser %: load it as its owner role', current_user;
    END IF;

    -- PUBLIC keeps nothing, and whatever an earlier load granted the two roles goes too.
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC, %I, %I',
                   current_database(), istemci, varlik);
    EXECUTE format('REVOKE ALL ON SCHEMA dbo, public FROM PUBLIC, %I, %I', istemci, varlik);
    -- Only the loader's own: another owner's objects (an extension's) are not ours to change.
    FOR r IN SELECT p.oid::regprocedure AS f
               FROM pg_proc p
              WHERE p.pronamespace IN ('dbo'::regnamespace, 'public'::regnamespace)
                AND p.proowner = current_user::regrole LOOP
        EXECUTE format('REVOKE ALL ON ROUTINE %s FROM PUBLIC, %I, %I', r.f, istemci, varlik);
    END LOOP;
    FOR r IN SELECT c.oid::regclass AS t, c.relkind
               FROM pg_class c
              WHERE c.relnamespace IN ('dbo'::regnamespace, 'public'::regnamespace)
                AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
                AND c.relowner = current_user::regrole LOOP
        EXECUTE format('REVOKE ALL ON %s %s FROM PUBLIC, %I, %I',
                       CASE r.relkind WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, r.t,
                       istemci, varlik);
    END LOOP;
    -- Functions of later loads start closed too.
    ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I, %I', current_database(), istemci, varlik);
    EXECUTE format('GRANT USAGE ON SCHEMA dbo TO %I, %I', istemci, varlik);
    FOR r IN SELECT f.fonksiyon AS f FROM dbo.fn_IstemciYetkiliFonksiyonlar() f LOOP
        EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO %I', r.f, istemci);
    END LOOP;
    FOR r IN SELECT p.oid::regprocedure AS f
               FROM pg_proc p
              WHERE p.pronamespace = 'dbo'::regnamespace AND p.proname LIKE 'ap\_varlik%' LOOP
        EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO %I', r.f, varlik);
    END LOOP;
    FOR r IN SELECT g.gorunum AS v FROM dbo.fn_IstemciGorunumleri() g LOOP
        EXECUTE format('GRANT SELECT ON TABLE %s TO %I', r.v, istemci);
    END LOOP;
END
$$;

-- The checks: a load that leaves a hole fails here.
DO $$
DECLARE
    istemci text := current_setting('b2b.istemci_rolu');
    varlik text := current_setting('b2b.varlik_rolu');
    rol text;
    liste text;
BEGIN
    SELECT string_agg(format('%s %s', k.tur, k.ad), ', ' ORDER BY k.ad) INTO liste
      FROM (SELECT 'schema' AS tur, n.nspname::text AS ad, n.nspowner AS sahip
              FROM pg_namespace n WHERE n.oid = 'dbo'::regnamespace
            UNION ALL
            SELECT 'relation', c.oid::regclass::text, c.relowner
              FROM pg_class c WHERE c.relnamespace = 'dbo'::regnamespace
            UNION ALL
            SELECT 'function', p.oid::regprocedure::text, p.proowner
              FROM pg_proc p WHERE p.pronamespace = 'dbo'::regnamespace
            UNION ALL
            SELECT 'type', t.oid::regtype::text, t.typowner
              FROM pg_type t WHERE t.typnamespace = 'dbo'::regnamespace) k
     WHERE k.sahip <> current_user::regrole;
    IF liste IS NOT NULL THEN
        RAISE EXCEPTION 'not owned by %: %', current_user, liste;
    END IF;

    -- Without a pinned search path a caller's own objects would run with the owner's rights.
    SELECT string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.proname) INTO liste
      FROM pg_proc p
     WHERE p.pronamespace = 'dbo'::regnamespace AND p.prosecdef
       AND NOT EXISTS (SELECT FROM unnest(p.proconfig) c WHERE c LIKE 'search\_path=%');
    IF liste IS NOT NULL THEN
        RAISE EXCEPTION 'SECURITY DEFINER without a search_path: %', liste;
    END IF;
    SELECT string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.proname) INTO liste
      FROM pg_proc p
     WHERE p.pronamespace = 'dbo'::regnamespace AND p.proname LIKE 'ap\_%' AND NOT p.prosecdef;
    IF liste IS NOT NULL THEN
        RAISE EXCEPTION 'procedures without SECURITY DEFINER: %', liste;
    END IF;

    FOREACH rol IN ARRAY ARRAY[istemci, varlik] LOOP
        IF has_database_privilege(rol, current_database(), 'CREATE, TEMPORARY') THEN
            RAISE EXCEPTION 'role % may create schemas or temporary tables', rol;
        END IF;
        SELECT string_agg(n.nspname, ', ' ORDER BY n.nspname) INTO liste
          FROM pg_namespace n
         WHERE has_schema_privilege(rol, n.oid, 'CREATE')
            OR (has_schema_privilege(rol, n.oid, 'USAGE')
                AND n.oid <> 'dbo'::regnamespace
                AND n.nspname NOT IN ('pg_catalog', 'information_schema')
                AND n.nspname NOT LIKE 'pg\_toast%' AND n.nspname NOT LIKE 'pg\_temp%');
        IF liste IS NOT NULL THEN
            RAISE EXCEPTION 'role % holds rights on schemas %', rol, liste;
        END IF;

        -- Any right on any relation, but reading the client's own views.
        SELECT string_agg(c.oid::regclass::text, ', ' ORDER BY c.relname) INTO liste
          FROM pg_class c
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')
           AND n.nspname NOT LIKE 'pg\_toast%'
           AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
           AND CASE
                   WHEN c.relkind = 'S' THEN
                       has_sequence_privilege(rol, c.oid, 'USAGE, SELECT, UPDATE')
                   WHEN rol = istemci AND c.oid IN (SELECT g.gorunum FROM dbo.fn_IstemciGorunumleri() g) THEN
                       has_table_privilege(rol, c.oid,
                                           'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')
                       OR has_any_column_privilege(rol, c.oid, 'INSERT, UPDATE, REFERENCES')
                   ELSE
                       has_any_column_privilege(rol, c.oid, 'SELECT, INSERT, UPDATE, REFERENCES')
                       OR has_table_privilege(rol, c.oid,
                                              'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, '
                                              'REFERENCES, TRIGGER')
               END;
        IF liste IS NOT NULL THEN
            RAISE EXCEPTION 'role % holds rights on tables %', rol, liste;
        END IF;

        -- Functions it can reach: in a schema it may use, and executable.
        SELECT string_agg(p.oid::regprocedure::text, ', ' ORDER BY p.proname) INTO liste
          FROM pg_proc p
          JOIN pg_namespace n ON n.oid = p.pronamespace
         WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')
           AND has_schema_privilege(rol, n.oid, 'USAGE')
           AND has_function_privilege(rol, p.oid, 'EXECUTE')
           AND CASE
                   WHEN rol = istemci THEN
                       p.oid NOT IN (SELECT f.fonksiyon FROM dbo.fn_IstemciYetkiliFonksiyonlar() f)
                   ELSE
                       NOT (n.oid = 'dbo'::regnamespace AND p.proname LIKE 'ap\_varlik%')
               END;
        IF liste IS NOT NULL THEN
            RAISE EXCEPTION 'role % may execute %', rol, liste;
        END IF;
    END LOOP;
END
$$;

RESET b2b.istemci_rolu;
RESET b2b.varlik_rolu;
