/* Accounting database of one fiscal year (VELD): the suite's tables.
   Applied in file-name order after CREATE DATABASE (dialect 3, WIN1252).
   Codes are text, amounts NUMERIC(15,2), dates DATE, flags CHAR(1).
   The suite's own application keeps the integrity between its tables, so
   apart from the primary keys no constraint ties them together here. */

/* ---------------------------------------------------------------- client */

CREATE TABLE CADCLI (
    MEXER       VARCHAR(4),
    CLNT1       VARCHAR(35),
    ENDERE      VARCHAR(60),
    CGC         VARCHAR(18),
    CID         VARCHAR(60),
    EST         VARCHAR(2),
    CEP         VARCHAR(9),
    FONE        VARCHAR(20),
    AUTORIZN    VARCHAR(30),
    AUTORIZC    VARCHAR(30),
    CONN        VARCHAR(30),
    CON         VARCHAR(30),
    TESN        VARCHAR(30),
    TES         VARCHAR(30),
    PREN        VARCHAR(30),
    PRE         VARCHAR(30),
    BLOQBANCO   CHAR(1) DEFAULT 'N',
    BLOQNOME    VARCHAR(60),
    BLOQMSG     VARCHAR(200)
);

/* ----------------------------------------------- entities and structure */

CREATE TABLE TABEMPRESA (
    EMPRESA     INTEGER NOT NULL,
    NOME        VARCHAR(80),
    CGC         VARCHAR(18),
    CODAUDESP   INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE TABPODER (
    PODER       VARCHAR(2) NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);

CREATE TABLE TABORGAO (
    PODER       VARCHAR(2) NOT NULL,
    ORGAO       VARCHAR(3) NOT NULL,
    NOME        VARCHAR(60),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

/* CODLO is PODER || ORGAO || UNIDADE; a row given only its CODLO gets the
   three parts from it (see the trigger in 040). */
CREATE TABLE TABUNIDADE (
    PODER       VARCHAR(2) NOT NULL,
    ORGAO       VARCHAR(3) NOT NULL,
    UNIDADE     VARCHAR(2) NOT NULL,
    CODLO       VARCHAR(8),
    NOME        VARCHAR(60),
    CODAUDESP   INTEGER,
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE)
);
CREATE INDEX IX_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);

/* ------------------------------------------------- plans and programmes */

CREATE TABLE PPA_CADASTRO (
    ID          INTEGER NOT NULL,
    MODULO      VARCHAR(3),
    TIPO_LANC   VARCHAR(2),
    LEI         VARCHAR(10),
    DTAPROV     DATE,
    DESCRICAO   VARCHAR(100),
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (ID)
);

CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(100),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(100),
    OBJETIVOS   VARCHAR(2000),
    CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

/* TIPO: 1 project, 2 activity, 3 special operation, 4 other. */
CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(100),
    TIPO        VARCHAR(1),
    DT_INSERIR  DATE,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Budget of each action per budget unit. */
CREATE TABLE DESORC (
    CODLO       VARCHAR(8) NOT NULL,
    PROJATIV    VARCHAR(4) NOT NULL,
    EMPRESA     INTEGER,
    PROGRAMA    VARCHAR(4),
    VALOR       NUMERIC(15,2),
    CONSTRAINT PK_DESORC PRIMARY KEY (CODLO, PROJATIV)
);

/* ------------------------------------------------------ funding links */

CREATE TABLE VINGRUPO (
    VINGRUPO        VARCHAR(3) NOT NULL,
    VINGRUPONOME    VARCHAR(40),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO        VARCHAR(3) NOT NULL,
    VINCODIGO       VARCHAR(3) NOT NULL,
    VINCODIGONOME   VARCHAR(40),
    VINCODIGO_TCE   VARCHAR(4),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

/* ---------------------------------------------------- chart of accounts */

/* D_C: 'D' debit nature, 'C' credit nature. */
CREATE TABLE CONPLA (
    BALCO       VARCHAR(6) NOT NULL,
    TITCO       VARCHAR(50),
    D_C         CHAR(1),
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

CREATE TABLE CONPLA_VELD (
    EMPRESA     INTEGER NOT NULL,
    BALCO       VARCHAR(6) NOT NULL,
    TITCO       VARCHAR(50),
    D_C         CHAR(1),
    DT_INSERIR  DATE,
    CONSTRAINT PK_CONPLA_VELD PRIMARY KEY (EMPRESA, BALCO)
);

CREATE TABLE CONPLA_FUNCAO (
    BALCO           VARCHAR(6) NOT NULL,
    FUNCAO          VARCHAR(500),
    FUNCIONAMENTO   VARCHAR(1000),
    CONSTRAINT PK_CONPLA_FUNCAO PRIMARY KEY (BALCO)
);

/* Journal. IE is the entry type (1 to 3 opening, 34 to 36 closing), IMP the
   entry number; an entry is the pair (IE, IMP). */
CREATE TABLE CONDIA (
    SEQUENCIA   INTEGER NOT NULL,
    BALCO       VARCHAR(6),
    TITCO       VARCHAR(50),
    DATAE       DATE,
    HISTO       INTEGER,
    DEBIT       NUMERIC(15,2) DEFAULT 0,
    CREDI       NUMERIC(15,2) DEFAULT 0,
    SALDO       NUMERIC(15,2),
    IE          INTEGER,
    DISCRI      VARCHAR(500),
    IMP         INTEGER,
    SEQ         INTEGER,
    TIPO        VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    AUTOMA      CHAR(1),
    EMPRESA     INTEGER,
    TIPO_FINAL  VARCHAR(2),
    CONSTRAINT PK_CONDIA PRIMARY KEY (SEQUENCIA)
);
CREATE INDEX IX_CONDIA_DATAE ON CONDIA (DATAE);
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO);

/* ------------------------------------------------- banks and accounts */

CREATE TABLE BANCOS (
    BANCO       VARCHAR(3) NOT NULL,
    NOME        VARCHAR(100),
    CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

/* Bank and cash accounts. BALCO beginning with 3111 marks a cash account;
   CLASSPI is the explicit SAGRES account type. */
CREATE TABLE DESCON (
    CONTA        VARCHAR(12) NOT NULL,
    BANCO        VARCHAR(3),
    AGENCIA      VARCHAR(6),
    RECUR        VARCHAR(16),
    BALCO        VARCHAR(6),
    EMPRESA      INTEGER,
    CONTAC       VARCHAR(20),
    CLASSPI      VARCHAR(2),
    TIPO         VARCHAR(2),
    SALDOINICIAL NUMERIC(15,2) DEFAULT 0,
    DEBIT        NUMERIC(15,2) DEFAULT 0,
    CREDI        NUMERIC(15,2) DEFAULT 0,
    SALDO        NUMERIC(15,2) DEFAULT 0,
    VINGRUPO     VARCHAR(3),
    VINCODIGO    VARCHAR(3),
    DT_INSERIR   DATE,
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

/* Movements of the bank and cash accounts: CREDI enters the account, DEBIT
   leaves it. DTCONC is the date the bank cleared the movement (NULL while it
   is still open in the reconciliation). */
CREATE TABLE ORDCAI (
    SEQ         INTEGER NOT NULL,
    CONTA       VARCHAR(12),
    DTLAN       DATE,
    ORDCRE      INTEGER,
    NTRANSF     INTEGER,
    CHEQN       VARCHAR(10),
    NOME        VARCHAR(100),
    DEBIT       NUMERIC(15,2) DEFAULT 0,
    CREDI       NUMERIC(15,2) DEFAULT 0,
    CHEQORD     INTEGER,
    DTCONC      DATE,
    EMPRESA     INTEGER,
    CONSTRAINT PK_ORDCAI PRIMARY KEY (SEQ)
);
CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA, DTLAN);

/* Bank statement entries not (yet) posted in the books: bank fees, interest
   credited by the bank. DTBAIXA is the date they were posted. */
CREATE TABLE CONCBANCO (
    SEQ         INTEGER NOT NULL,
    CONTA       VARCHAR(12),
    DTLAN       DATE,
    NOME        VARCHAR(100),
    DOCUM       VARCHAR(10),
    CREDI       NUMERIC(15,2) DEFAULT 0,
    DEBIT       NUMERIC(15,2) DEFAULT 0,
    DTBAIXA     DATE,
    CONSTRAINT PK_CONCBANCO PRIMARY KEY (SEQ)
);
CREATE INDEX IX_CONCBANCO_CONTA ON CONCBANCO (CONTA);

CREATE TABLE CHEQORD (
    CHEQORD     INTEGER NOT NULL,
    ORDPG       INTEGER,
    CONSTRAINT PK_CHEQORD PRIMARY KEY (CHEQORD)
);

/* ------------------------------------------------------- expense side */

/* Allocation sheets. EXTRA 'N' budget, 'S' extra-budget; BALCO beginning with
   3211 marks the sheet of commitments carried over from earlier years.
   CFPRO is FF.SSS.PPPP.AAAA, CATEC C.G.MM.EE.DD. */
CREATE TABLE DESDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    PODER       VARCHAR(2),
    ORGAO       VARCHAR(3),
    UNIDADE     VARCHAR(2),
    CODLO       VARCHAR(8),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(4),
    CFPRO       VARCHAR(21),
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    CATEC       VARCHAR(13),
    DOTAC       NUMERIC(15,2) DEFAULT 0,
    CREDITO     VARCHAR(2),
    ESPECIAL    CHAR(1),
    EXTRA       CHAR(1) DEFAULT 'N',
    BALCO       VARCHAR(6),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    COD_TCE     VARCHAR(18),
    EXP_TCE     CHAR(1) DEFAULT 'S',
    BALCO_TCE   VARCHAR(18),
    DT_INSERIR  DATE,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_DESDIS_CODLO ON DESDIS (CODLO);

CREATE TABLE DESFOR (
    CODIF       INTEGER NOT NULL,
    NOME        VARCHAR(80),
    INSMF       VARCHAR(18),
    ENDER       VARCHAR(60),
    CEPCI       VARCHAR(60),
    UF          VARCHAR(2),
    CEP         VARCHAR(9),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE TABLE CADOBRA (
    SEQUENCIAL  INTEGER NOT NULL,
    NUMERO      VARCHAR(10),
    ANO         VARCHAR(4),
    DESCRICAO   VARCHAR(100),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

/* Commitments. VADEM > 0 a commitment, VADEM < 0 an annulment whose PKEMPA is
   the annulled commitment. TPEM: OR ordinary, ES estimated, GL global,
   AD advance, RD, EX carried over. The *_ANT columns keep the unit and the
   classification a carried-over commitment had in its own year. VAPAG/DTPAG
   hold a payment made without settlements (SUBEM = 0). */
CREATE TABLE DESPES (
    PKEMP       INTEGER NOT NULL,
    PKEMPA      INTEGER,
    NEMPG       INTEGER,
    EMPRESA     INTEGER,
    FICHA       INTEGER,
    CODIF       INTEGER,
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    CODOBRA     INTEGER,
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    CATEC       VARCHAR(13),
    LICIT       VARCHAR(30),
    NUMLIC      VARCHAR(15),
    TPEM        VARCHAR(2),
    DATAE       DATE,
    VADEM       NUMERIC(15,2) DEFAULT 0,
    PRODU       VARCHAR(2000),
    DTLIQ       DATE,
    CODLO_ANT   VARCHAR(8),
    CFPRO_ANT   VARCHAR(21),
    CATEC_ANT   VARCHAR(13),
    ANO_RESTO   VARCHAR(4),
    DOCUM       VARCHAR(20),
    PROC        VARCHAR(20),
    SUBEM       INTEGER DEFAULT 0,
    VAPAG       NUMERIC(15,2) DEFAULT 0,
    DTPAG       DATE,
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);

/* Settlements (sub-commitments) of a commitment. VADEM < 0 reverses a
   settlement; NUMSUBA links a settlement and its reversal to each other.
   VAPAG/DTPAG: amount and date of its payment. */
CREATE TABLE DESSUB (
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    NUMSUBA     INTEGER,
    DATAE       DATE,
    VADEM       NUMERIC(15,2) DEFAULT 0,
    DTPAG       DATE,
    VAPAG       NUMERIC(15,2) DEFAULT 0,
    DOC         VARCHAR(20),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE TABLE NOTA (
    SEQ         INTEGER NOT NULL,
    PKEMP       INTEGER,
    NOTA        VARCHAR(20),
    SERIE       VARCHAR(5),
    DATA        DATE,
    VALOR       NUMERIC(15,2),
    CONSTRAINT PK_NOTA PRIMARY KEY (SEQ)
);
CREATE INDEX IX_NOTA_PKEMP ON NOTA (PKEMP);

/* Payment orders. COMP 'S' when the order pays commitments. */
CREATE TABLE ORDPAG (
    ORDPG       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    DTPAG       DATE,
    COMP        CHAR(1),
    VALOR       NUMERIC(15,2),
    CONTA       VARCHAR(12),
    CHEQN       VARCHAR(10),
    CODIF       INTEGER,
    HISTO       VARCHAR(200),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

/* Split of each payment order over commitments and settlements, one share per
   cheque or account. CHEQN 'DESCONTO' marks the share paid by withholding;
   VALOR < 0 reverses a payment. ID is the payment identifier sent to SAGRES
   (NULL while the order is not yet split). */
CREATE TABLE RATEIO_PAGAMENTO (
    SEQ         INTEGER NOT NULL,
    ID          INTEGER,
    ORDPG       INTEGER,
    ITEM        INTEGER,
    PKEMP       INTEGER,
    NEMPG       INTEGER,
    NUMSUB      INTEGER,
    DESCO       NUMERIC(15,2) DEFAULT 0,
    ANULA       CHAR(1),
    CONTA       VARCHAR(12),
    CHEQN       VARCHAR(10),
    VALOR       NUMERIC(15,2) DEFAULT 0,
    DTLAN       DATE,
    EMPRESA     INTEGER,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (SEQ)
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);
CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

/* ----------------------------------------------- budget amendments */

CREATE TABLE PARAMORC (
    LEI         VARCHAR(8),
    DTLEI       DATE,
    PERCE       NUMERIC(5,2)
);

CREATE TABLE CADDECRETO (
    DECRETO     INTEGER NOT NULL,
    LEI         VARCHAR(8),
    DTLEI       DATE,
    DTLAN       DATE,
    HISTO       VARCHAR(200),
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

/* IE: 1 supplementation by annulment (VALOR > 0 adds, < 0 reduces),
   2 by excess revenue, 3 by surplus, 4 by credit operation, 5 reserve,
   8 and 9 reallocation. */
CREATE TABLE DESALD (
    SEQ         INTEGER NOT NULL,
    FICHA       INTEGER,
    DECRETO     INTEGER,
    IE          SMALLINT,
    VALOR       NUMERIC(15,2) DEFAULT 0,
    DTLAN       DATE,
    CONSTRAINT PK_DESALD PRIMARY KEY (SEQ)
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);

/* ------------------------------------------------------- revenue side */

/* Revenue codes NNNN.NN.NN.NN; each level has its own row, padded with
   zeros (1000.00.00.00 is the first level of 1112.04.10.00). */
CREATE TABLE RECTAB (
    CODRE       VARCHAR(13) NOT NULL,
    NOMRE       VARCHAR(60),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue sheets. EXTRA 'N' budget revenue, 'S' extra-budget receipt;
   TOTOR is the initial forecast. */
CREATE TABLE RECDIS (
    FICHA       INTEGER NOT NULL,
    CODRE       VARCHAR(13),
    BALCO       VARCHAR(6),
    EMPRESA     INTEGER,
    EXTRA       CHAR(1) DEFAULT 'N',
    TOTOR       NUMERIC(15,2) DEFAULT 0,
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    COD_TCE     VARCHAR(18),
    EXP_TCE     CHAR(1) DEFAULT 'S',
    BALCO_TCE   VARCHAR(18),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

/* Revenue postings. A posting with PKEMP withholds from the payment of that
   commitment's settlement NUMSUB. */
CREATE TABLE RECEIT (
    SEQ         INTEGER NOT NULL,
    FICHA       INTEGER,
    DTLAN       DATE,
    VAREC       NUMERIC(15,2) DEFAULT 0,
    PKEMP       INTEGER,
    NUMSUB      INTEGER,
    CONTA       VARCHAR(12),
    HISTO       VARCHAR(200),
    CONSTRAINT PK_RECEIT PRIMARY KEY (SEQ)
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA, DTLAN);
CREATE INDEX IX_RECEIT_PKEMP ON RECEIT (PKEMP);

/* ------------------------------------------------------------ stock */

CREATE TABLE CADEST (
    CADPRO      VARCHAR(11) NOT NULL,
    DISC1       VARCHAR(50),
    UNID1       VARCHAR(5),
    CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

CREATE TABLE DESTINO (
    COD         VARCHAR(9) NOT NULL,
    DESTI       VARCHAR(50),
    RESP        VARCHAR(50),
    EMPRESA     INTEGER,
    CONSTRAINT PK_DESTINO PRIMARY KEY (COD)
);

CREATE TABLE CENTROCUSTO (
    CODCCUSTO   INTEGER NOT NULL,
    DESTINO     VARCHAR(9),
    DESCR       VARCHAR(50),
    CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CODCCUSTO)
);

/* ENTR 'S' for an entry into stock, SAID 'S' for an issue. */
CREATE TABLE REQUI (
    REQUI       INTEGER NOT NULL,
    DATAE       DATE,
    DTPAG       DATE,
    ENTR        CHAR(1),
    SAID        CHAR(1),
    EMPRESA     INTEGER,
    CONSTRAINT PK_REQUI PRIMARY KEY (REQUI)
);

CREATE TABLE ICADREQ (
    SEQ         INTEGER NOT NULL,
    REQUI       INTEGER,
    CADPRO      VARCHAR(11),
    QUAN1       NUMERIC(15,4) DEFAULT 0,
    QUAN2       NUMERIC(15,4) DEFAULT 0,
    VATO1       NUMERIC(15,2) DEFAULT 0,
    CODCCUSTO   INTEGER,
    CONSTRAINT PK_ICADREQ PRIMARY KEY (SEQ)
);
