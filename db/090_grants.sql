/* Every user of the suite works on every object: the workstations connect
   as the suite's user, not as the owner of the database. */

/* A fresh transaction, so the catalogue below shows every object created
   above. */
COMMIT;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE NOME VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          INTO :NOME
    DO
        EXECUTE STATEMENT 'GRANT ALL ON ' || NOME || ' TO PUBLIC';
    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          INTO :NOME
    DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE ' || NOME || ' TO PUBLIC';
    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
         WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
          INTO :NOME
    DO
        EXECUTE STATEMENT 'GRANT USAGE ON GENERATOR ' || NOME || ' TO PUBLIC';
END^

SET TERM ; ^

COMMIT;
