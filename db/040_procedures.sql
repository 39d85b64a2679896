/* Selectable procedures the module reads as tables. */

SET TERM ^ ;

/* Commitments with an amount still to pay on DATA (movements dated on or
   before DATA count). VADEM is the commitment less its annulments, APAGAR
   what is left after the payments, PROCESSADO the settled part not yet paid
   and NPROCESSADO the part not yet settled.
   The movements of each commitment are found through its own key only: the
   dates are compared as DATAE + 0 so that no index on the date is combined
   with it, which would read every movement of the year up to DATA once per
   commitment (tens of seconds on a large year). */
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
    FICHA        INTEGER,
    PKEMP        INTEGER,
    CODIF        INTEGER,
    NEMPG        INTEGER,
    CATEC        VARCHAR(13),
    VADEM        NUMERIC(15,2),
    APAGAR       NUMERIC(15,2),
    PROCESSADO   NUMERIC(15,2),
    NPROCESSADO  NUMERIC(15,2))
AS
DECLARE VARIABLE ANULADO NUMERIC(15,2);
DECLARE VARIABLE LIQUIDADO NUMERIC(15,2);
DECLARE VARIABLE PAGO NUMERIC(15,2);
BEGIN
    FOR SELECT P.FICHA, P.PKEMP, P.CODIF, P.NEMPG, P.CATEC, P.VADEM
          FROM DESPES P
         WHERE P.VADEM > 0 AND P.DATAE <= :DATA
         ORDER BY P.PKEMP
          INTO :FICHA, :PKEMP, :CODIF, :NEMPG, :CATEC, :VADEM
    DO
    BEGIN
        SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A
         WHERE A.PKEMPA = :PKEMP AND A.VADEM < 0 AND A.DATAE + 0 <= :DATA
          INTO :ANULADO;
        SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S
         WHERE S.PKEMP = :PKEMP AND S.DATAE + 0 <= :DATA
          INTO :LIQUIDADO;
        SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R
         WHERE R.PKEMP = :PKEMP AND R.DTLAN + 0 <= :DATA
          INTO :PAGO;
        VADEM = VADEM + ANULADO;
        APAGAR = VADEM - PAGO;
        IF (APAGAR <> 0) THEN
        BEGIN
            PROCESSADO = LIQUIDADO - PAGO;
            IF (PROCESSADO < 0) THEN
                PROCESSADO = 0;
            IF (PROCESSADO > APAGAR AND APAGAR > 0) THEN
                PROCESSADO = APAGAR;
            NPROCESSADO = APAGAR - PROCESSADO;
            SUSPEND;
        END
    END
END^

/* One row per budget revenue sheet with the seven levels of its code
   NNNN.NN.NN.NN (N1 '1', N2 '11', N3 '111', N4 '1112', N5 '1112.04',
   N6 '1112.04.10', N7 the whole code; levels 3 to 5 are NULL where the code
   does not open them), the level names from RECTAB, the forecast, what was
   collected from DTINI to DTFIM (MES) and up to DTFIM (ATUAL). */
CREATE PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (
    FICHA           INTEGER,
    N1 VARCHAR(13), N2 VARCHAR(13), N3 VARCHAR(13), N4 VARCHAR(13),
    N5 VARCHAR(13), N6 VARCHAR(13), N7 VARCHAR(13),
    NOME1 VARCHAR(60), NOME2 VARCHAR(60), NOME3 VARCHAR(60), NOME4 VARCHAR(60),
    NOME5 VARCHAR(60), NOME6 VARCHAR(60), NOME7 VARCHAR(60),
    ORCADA_INICIAL  NUMERIC(15,2),
    ORCADA_ATUAL    NUMERIC(15,2),
    MES             NUMERIC(15,2),
    ATUAL           NUMERIC(15,2),
    DIF_MAIS        NUMERIC(15,2),
    DIF_MENOS       NUMERIC(15,2))
AS
DECLARE VARIABLE CODRE VARCHAR(13);
DECLARE VARIABLE MODELO VARCHAR(13) = '0000.00.00.00';
BEGIN
    FOR SELECT R.FICHA, COALESCE(R.CODRE, ''), COALESCE(R.TOTOR, 0)
          FROM RECDIS R
         WHERE COALESCE(R.EXTRA, 'N') <> 'S'
         ORDER BY R.CODRE, R.FICHA
          INTO :FICHA, :CODRE, :ORCADA_INICIAL
    DO
    BEGIN
        N1 = SUBSTRING(CODRE FROM 1 FOR 1);
        N2 = SUBSTRING(CODRE FROM 1 FOR 2);
        N3 = IIF(SUBSTRING(CODRE FROM 3 FOR 1) IN ('', '0'), NULL, SUBSTRING(CODRE FROM 1 FOR 3));
        N4 = IIF(SUBSTRING(CODRE FROM 4 FOR 1) IN ('', '0'), NULL, SUBSTRING(CODRE FROM 1 FOR 4));
        N5 = IIF(SUBSTRING(CODRE FROM 6 FOR 2) IN ('', '00'), NULL, SUBSTRING(CODRE FROM 1 FOR 7));
        N6 = SUBSTRING(CODRE FROM 1 FOR 10);
        N7 = CODRE;
        NOME1 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N1 || SUBSTRING(:MODELO FROM 2));
        NOME2 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N2 || SUBSTRING(:MODELO FROM 3));
        NOME3 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N3 || SUBSTRING(:MODELO FROM 4));
        NOME4 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N4 || SUBSTRING(:MODELO FROM 5));
        NOME5 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N5 || SUBSTRING(:MODELO FROM 8));
        NOME6 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N6 || SUBSTRING(:MODELO FROM 11));
        NOME7 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N7);
        ORCADA_ATUAL = ORCADA_INICIAL;
        SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
         WHERE E.FICHA = :FICHA AND E.DTLAN >= :DTINI AND E.DTLAN <= :DTFIM
          INTO :MES;
        SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
         WHERE E.FICHA = :FICHA AND E.DTLAN <= :DTFIM
          INTO :ATUAL;
        DIF_MAIS = IIF(ATUAL > ORCADA_ATUAL, ATUAL - ORCADA_ATUAL, 0);
        DIF_MENOS = IIF(ORCADA_ATUAL > ATUAL, ORCADA_ATUAL - ATUAL, 0);
        SUSPEND;
    END
END^

/* Reconciliation of each bank account (cash accounts left out) on DATA.
   GRUPO 0: the balance in the books (SALDO of every row of the account);
   1: deposits booked and not yet credited by the bank; 2: bank credits not
   yet booked; 3: cheques issued and not yet debited by the bank; 4: bank
   debits not yet booked. CREDI holds the amount of groups 1 and 2, DEBIT
   that of groups 3 and 4. */
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
    CONTA   VARCHAR(12),
    GRUPO   INTEGER,
    NOME    VARCHAR(100),
    DTLAN   DATE,
    CHEQN   VARCHAR(10),
    CREDI   NUMERIC(15,2),
    DEBIT   NUMERIC(15,2),
    SALDO   NUMERIC(15,2))
AS
DECLARE VARIABLE C NUMERIC(15,2);
DECLARE VARIABLE D NUMERIC(15,2);
BEGIN
    FOR SELECT A.CONTA FROM DESCON A
         WHERE NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL
         ORDER BY A.CONTA
          INTO :CONTA
    DO
    BEGIN
        SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O
         WHERE O.CONTA = :CONTA AND O.DTLAN <= :DATA
          INTO :SALDO;
        GRUPO = 0; NOME = 'SALDO CONTABIL'; DTLAN = DATA; CHEQN = NULL;
        CREDI = 0; DEBIT = 0;
        SUSPEND;
        FOR SELECT O.NOME, O.DTLAN, O.CHEQN, COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0)
              FROM ORDCAI O
             WHERE O.CONTA = :CONTA AND O.DTLAN <= :DATA
               AND (O.DTCONC IS NULL OR O.DTCONC > :DATA)
             ORDER BY O.DTLAN, O.SEQ
              INTO :NOME, :DTLAN, :CHEQN, :C, :D
        DO
        BEGIN
            IF (C > 0) THEN
            BEGIN
                GRUPO = 1; CREDI = C; DEBIT = 0;
                SUSPEND;
            END
            IF (D > 0) THEN
            BEGIN
                GRUPO = 3; CREDI = 0; DEBIT = D;
                SUSPEND;
            END
        END
        FOR SELECT B.NOME, B.DTLAN, B.DOCUM, COALESCE(B.CREDI, 0), COALESCE(B.DEBIT, 0)
              FROM CONCBANCO B
             WHERE B.CONTA = :CONTA AND B.DTLAN <= :DATA
               AND (B.DTBAIXA IS NULL OR B.DTBAIXA > :DATA)
             ORDER BY B.DTLAN, B.SEQ
              INTO :NOME, :DTLAN, :CHEQN, :C, :D
        DO
        BEGIN
            IF (C > 0) THEN
            BEGIN
                GRUPO = 2; CREDI = C; DEBIT = 0;
                SUSPEND;
            END
            IF (D > 0) THEN
            BEGIN
                GRUPO = 4; CREDI = 0; DEBIT = D;
                SUSPEND;
            END
        END
    END
END^

/* The same reconciliation as the bank-reconciliation annex prints it, from
   the bank statement to the books: GRUPO 1 the balance on the bank
   statement, 2 deposits not yet credited (CREDIT), 3 cheques not yet debited
   (DEBIT), 4 bank debits not yet booked (DEBIT), 5 bank credits not yet
   booked (CREDIT), 6 the balance in the books. SALDO runs from the first to
   the last row of the account. */
CREATE PROCEDURE CONCILIACAO (DT DATE)
RETURNS (
    GRUPO   INTEGER,
    CONTA   VARCHAR(12),
    DATA    DATE,
    CHEQUE  VARCHAR(10),
    CREDIT  NUMERIC(15,2),
    DEBIT   NUMERIC(15,2),
    SALDO   NUMERIC(15,2))
AS
DECLARE VARIABLE LIVROS NUMERIC(15,2);
DECLARE VARIABLE DEPOSITOS NUMERIC(15,2);
DECLARE VARIABLE CHEQUES NUMERIC(15,2);
DECLARE VARIABLE CREDITOS NUMERIC(15,2);
DECLARE VARIABLE DEBITOS NUMERIC(15,2);
DECLARE VARIABLE C NUMERIC(15,2);
DECLARE VARIABLE D NUMERIC(15,2);
BEGIN
    FOR SELECT A.CONTA FROM DESCON A
         WHERE NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL
         ORDER BY A.CONTA
          INTO :CONTA
    DO
    BEGIN
        SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O
         WHERE O.CONTA = :CONTA AND O.DTLAN <= :DT
          INTO :LIVROS;
        SELECT COALESCE(SUM(O.CREDI), 0), COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O
         WHERE O.CONTA = :CONTA AND O.DTLAN <= :DT
           AND (O.DTCONC IS NULL OR O.DTCONC > :DT)
          INTO :DEPOSITOS, :CHEQUES;
        SELECT COALESCE(SUM(B.CREDI), 0), COALESCE(SUM(B.DEBIT), 0) FROM CONCBANCO B
         WHERE B.CONTA = :CONTA AND B.DTLAN <= :DT
           AND (B.DTBAIXA IS NULL OR B.DTBAIXA > :DT)
          INTO :CREDITOS, :DEBITOS;

        GRUPO = 1; DATA = DT; CHEQUE = NULL; CREDIT = 0; DEBIT = 0;
        SALDO = LIVROS - DEPOSITOS + CHEQUES + CREDITOS - DEBITOS;
        SUSPEND;

        FOR SELECT O.DTLAN, O.CHEQN, COALESCE(O.CREDI, 0) FROM ORDCAI O
             WHERE O.CONTA = :CONTA AND O.DTLAN <= :DT AND O.CREDI > 0
               AND (O.DTCONC IS NULL OR O.DTCONC > :DT)
             ORDER BY O.DTLAN, O.SEQ
              INTO :DATA, :CHEQUE, :C
        DO
        BEGIN
            GRUPO = 2; CREDIT = C; DEBIT = 0; SALDO = SALDO + C;
            SUSPEND;
        END
        FOR SELECT O.DTLAN, O.CHEQN, COALESCE(O.DEBIT, 0) FROM ORDCAI O
             WHERE O.CONTA = :CONTA AND O.DTLAN <= :DT AND O.DEBIT > 0
               AND (O.DTCONC IS NULL OR O.DTCONC > :DT)
             ORDER BY O.DTLAN, O.SEQ
              INTO :DATA, :CHEQUE, :D
        DO
        BEGIN
            GRUPO = 3; CREDIT = 0; DEBIT = D; SALDO = SALDO - D;
            SUSPEND;
        END
        FOR SELECT B.DTLAN, B.DOCUM, COALESCE(B.DEBIT, 0) FROM CONCBANCO B
             WHERE B.CONTA = :CONTA AND B.DTLAN <= :DT AND B.DEBIT > 0
               AND (B.DTBAIXA IS NULL OR B.DTBAIXA > :DT)
             ORDER BY B.DTLAN, B.SEQ
              INTO :DATA, :CHEQUE, :D
        DO
        BEGIN
            GRUPO = 4; CREDIT = 0; DEBIT = D; SALDO = SALDO + D;
            SUSPEND;
        END
        FOR SELECT B.DTLAN, B.DOCUM, COALESCE(B.CREDI, 0) FROM CONCBANCO B
             WHERE B.CONTA = :CONTA AND B.DTLAN <= :DT AND B.CREDI > 0
               AND (B.DTBAIXA IS NULL OR B.DTBAIXA > :DT)
             ORDER BY B.DTLAN, B.SEQ
              INTO :DATA, :CHEQUE, :C
        DO
        BEGIN
            GRUPO = 5; CREDIT = C; DEBIT = 0; SALDO = SALDO - C;
            SUSPEND;
        END

        GRUPO = 6; DATA = DT; CHEQUE = NULL; CREDIT = 0; DEBIT = 0; SALDO = LIVROS;
        SUSPEND;
    END
END^

SET TERM ; ^
