-- Selectable procedures of the accounting database. Every date parameter also
-- accepts 'DD.MM.YYYY' text. Amounts are never NULL: a report's NOT / <> test
-- on NULL would drop the row.

SET TERM ^ ;

-- Payments with a payment date in [DTINI, DTFIM], one row per sub-commitment
-- payment with the order that paid it; the same rows as VIEWVAPAG.
CREATE OR ALTER PROCEDURE VIEWVAPAG_ORDPG (DTINI DATE, DTFIM DATE)
RETURNS (
  PKEMP   INTEGER,
  FICHA   INTEGER,
  ORDPG   INTEGER,
  NEMPG   INTEGER,
  NUMSUB  INTEGER,
  DTPAG   DATE,
  VAPAG   NUMERIC(15,2))
AS
BEGIN
  FOR SELECT S.PKEMP, E.FICHA, S.ORDPG, E.NEMPG, S.NUMSUB, S.DTPAG, S.VAPAG
        FROM DESSUB S
        JOIN DESPES E ON E.PKEMP = S.PKEMP
       WHERE S.DTPAG BETWEEN :DTINI AND :DTFIM
         AND S.VAPAG <> 0
       ORDER BY S.DTPAG, S.ORDPG, S.PKEMP, S.NUMSUB
      INTO :PKEMP, :FICHA, :ORDPG, :NEMPG, :NUMSUB, :DTPAG, :VAPAG
  DO
    SUSPEND;
END^

-- Situation of every commitment entry dated up to DT.
-- A derived entry (PKEMPA pointing at an existing commitment) is reported under
-- the original's key, type, item, creditor and vinculo with its own amount and
-- date, so that sums per commitment net out and annulled reserves reduce the
-- reserves. Liquidated and paid amounts up to DT are carried once, on the
-- original's own row; derived rows carry 0.
CREATE OR ALTER PROCEDURE CALCULA_SITUACAO (DT DATE)
RETURNS (
  FICHA      INTEGER,
  PKEMP      INTEGER,
  CODIF      INTEGER,
  VINGRUPO   CHAR(3),
  VINCODIGO  CHAR(3),
  VADEM      NUMERIC(15,2),
  VALIQ      NUMERIC(15,2),
  VAPAG      NUMERIC(15,2),
  DATAE      DATE,
  TPEM       VARCHAR(2))
AS
DECLARE VARIABLE IS_ORIGINAL SMALLINT;
DECLARE VARIABLE SUM_PKEMP INTEGER;
DECLARE VARIABLE SUM_LIQ NUMERIC(18,2);
DECLARE VARIABLE SUM_PAG NUMERIC(18,2);
DECLARE VARIABLE MORE_SUMS SMALLINT = 1;
-- The liquidated and paid sums of every commitment up to DT, in one pass over the
-- sub-commitments in key order, merged by key with the entries. The merge only meets
-- keys of DESPES, so the sums are those of VIEWLIQ and VIEWVAPAG without their join.
DECLARE VARIABLE SUMS CURSOR FOR (
  SELECT S.PKEMP,
         SUM(IIF(S.VALIQ <> 0 AND S.DATAE <= :DT, S.VALIQ, 0)) AS LIQ,
         SUM(IIF(S.DTPAG IS NOT NULL AND S.VAPAG <> 0 AND S.DTPAG <= :DT, S.VAPAG, 0)) AS PAG
    FROM DESSUB S
   GROUP BY S.PKEMP
   ORDER BY S.PKEMP);
BEGIN
  OPEN SUMS;
  FETCH SUMS INTO :SUM_PKEMP, :SUM_LIQ, :SUM_PAG;
  IF (ROW_COUNT = 0) THEN MORE_SUMS = 0;
  FOR SELECT COALESCE(O.FICHA, E.FICHA), COALESCE(O.PKEMP, E.PKEMP),
             COALESCE(O.CODIF, E.CODIF),
             IIF(O.PKEMP IS NULL, E.VINGRUPO, O.VINGRUPO),
             IIF(O.PKEMP IS NULL, E.VINCODIGO, O.VINCODIGO),
             COALESCE(E.VADEM, 0), E.DATAE, COALESCE(O.TPEM, E.TPEM),
             IIF(O.PKEMP IS NULL, 1, 0)
        FROM DESPES E
        LEFT JOIN DESPES O ON O.PKEMP = E.PKEMPA AND E.PKEMPA <> 0 AND E.PKEMPA <> E.PKEMP
       WHERE E.DATAE <= :DT
       ORDER BY 2, E.DATAE, E.PKEMP
      INTO :FICHA, :PKEMP, :CODIF, :VINGRUPO, :VINCODIGO, :VADEM, :DATAE, :TPEM, :IS_ORIGINAL
  DO
  BEGIN
    VALIQ = 0;
    VAPAG = 0;
    IF (IS_ORIGINAL = 1) THEN
    BEGIN
      -- The rows come by key: the sums' cursor only moves forward.
      WHILE (MORE_SUMS = 1 AND SUM_PKEMP < PKEMP) DO
      BEGIN
        FETCH SUMS INTO :SUM_PKEMP, :SUM_LIQ, :SUM_PAG;
        IF (ROW_COUNT = 0) THEN MORE_SUMS = 0;
      END
      IF (MORE_SUMS = 1 AND SUM_PKEMP = PKEMP) THEN
      BEGIN
        VALIQ = SUM_LIQ;
        VAPAG = SUM_PAG;
      END
    END
    SUSPEND;
  END
  CLOSE SUMS;
END^

-- Per budget item: committed, liquidated and paid in [DTINI, DTFIM] (*MES) and
-- from 1 January of DTFIM's year to DTFIM (*ATUAL). Reserves are included;
-- the callers deduct them. Every item gets a row, zeros included.
-- One pass over each source, summed per item: the item list contributes a
-- zero row flagged ITEM = 1, so items without movement keep their row and
-- movement of an item that is not in DESDIS is dropped.
CREATE OR ALTER PROCEDURE DESPESA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (
  FICHA      INTEGER,
  EMPMES     NUMERIC(15,2),
  LIQMES     NUMERIC(15,2),
  PAGOMES    NUMERIC(15,2),
  EMPATUAL   NUMERIC(15,2),
  LIQATUAL   NUMERIC(15,2),
  PAGOATUAL  NUMERIC(15,2))
AS
DECLARE VARIABLE YEAR_START DATE;
DECLARE VARIABLE RANGE_START DATE;
BEGIN
  YEAR_START = DATEADD(-EXTRACT(YEARDAY FROM DTFIM) DAY TO DTFIM);
  RANGE_START = MINVALUE(DTINI, YEAR_START);
  FOR SELECT M.FICHA,
             COALESCE(SUM(M.EMPMES), 0), COALESCE(SUM(M.LIQMES), 0), COALESCE(SUM(M.PAGOMES), 0),
             COALESCE(SUM(M.EMPATUAL), 0), COALESCE(SUM(M.LIQATUAL), 0), COALESCE(SUM(M.PAGOATUAL), 0)
        FROM (SELECT D.FICHA,
                     CAST(NULL AS NUMERIC(15,2)) AS EMPMES, CAST(NULL AS NUMERIC(15,2)) AS EMPATUAL,
                     CAST(NULL AS NUMERIC(15,2)) AS LIQMES, CAST(NULL AS NUMERIC(15,2)) AS LIQATUAL,
                     CAST(NULL AS NUMERIC(15,2)) AS PAGOMES, CAST(NULL AS NUMERIC(15,2)) AS PAGOATUAL,
                     1 AS ITEM
                FROM DESDIS D
              UNION ALL
              SELECT E.FICHA,
                     IIF(E.DATAE >= :DTINI, E.VADEM, 0), IIF(E.DATAE >= :YEAR_START, E.VADEM, 0),
                     NULL, NULL, NULL, NULL, 0
                FROM DESPES E
               WHERE E.DATAE BETWEEN :RANGE_START AND :DTFIM
              UNION ALL
              SELECT E.FICHA, NULL, NULL,
                     IIF(L.DATAE >= :DTINI, L.VADEM, 0), IIF(L.DATAE >= :YEAR_START, L.VADEM, 0),
                     NULL, NULL, 0
                FROM VIEWLIQ L
                JOIN DESPES E ON E.PKEMP = L.PKEMP
               WHERE L.DATAE BETWEEN :RANGE_START AND :DTFIM
              UNION ALL
              SELECT P.FICHA, NULL, NULL, NULL, NULL,
                     IIF(P.DTPAG >= :DTINI, P.VAPAG, 0), IIF(P.DTPAG >= :YEAR_START, P.VAPAG, 0), 0
                FROM VIEWVAPAG P
               WHERE P.DTPAG BETWEEN :RANGE_START AND :DTFIM) M
       GROUP BY M.FICHA
      HAVING MAX(M.ITEM) = 1
       ORDER BY M.FICHA
      INTO :FICHA, :EMPMES, :LIQMES, :PAGOMES, :EMPATUAL, :LIQATUAL, :PAGOATUAL
  DO
    SUSPEND;
END^

-- Per revenue item: the seven levels of its code with their names, the updated
-- forecast, the collection in [DTINI, DTFIM] (MES) and the collection of the
-- year up to DTFIM (ATUAL).
-- Levels: 'd000.00.00.00', 'dd00.00.00.00', 'ddd0.00.00.00', 'dddd.00.00.00',
-- 'dddd.dd.00.00', 'dddd.dd.dd.00', the full code. A level without a name in
-- RECTAB has NOMEk NULL, which the reports skip.
-- The year runs from 1 January, except that a period starting later in
-- January starts the year with it, so that January's two columns always
-- cover the same days.
CREATE OR ALTER PROCEDURE RECEITA_NIVEL (DTINI DATE, DTFIM DATE)
RETURNS (
  FICHA         INTEGER,
  N1            VARCHAR(13),
  N2            VARCHAR(13),
  N3            VARCHAR(13),
  N4            VARCHAR(13),
  N5            VARCHAR(13),
  N6            VARCHAR(13),
  N7            VARCHAR(13),
  NOME1         VARCHAR(60),
  NOME2         VARCHAR(60),
  NOME3         VARCHAR(60),
  NOME4         VARCHAR(60),
  NOME5         VARCHAR(60),
  NOME6         VARCHAR(60),
  NOME7         VARCHAR(60),
  ORCADA_ATUAL  NUMERIC(15,2),
  MES           NUMERIC(15,2),
  ATUAL         NUMERIC(15,2))
AS
DECLARE VARIABLE CODE VARCHAR(13);
DECLARE VARIABLE YEAR_START DATE;
DECLARE VARIABLE RANGE_START DATE;
BEGIN
  YEAR_START = DATEADD(-EXTRACT(YEARDAY FROM DTFIM) DAY TO DTFIM);
  IF (EXTRACT(MONTH FROM DTINI) = 1 AND DTINI > YEAR_START AND DTINI <= DTFIM) THEN
    YEAR_START = DTINI;
  RANGE_START = MINVALUE(DTINI, YEAR_START);
  FOR SELECT R.FICHA, R.CODRE, COALESCE(R.VLPREVISTO, 0)
        FROM RECDIS R
       ORDER BY R.FICHA
      INTO :FICHA, :CODE, :ORCADA_ATUAL
  DO
  BEGIN
    -- A short code is completed with the zeros of its missing levels.
    IF (CODE IS NOT NULL) THEN
      CODE = SUBSTRING(CODE || SUBSTRING('0000.00.00.00' FROM CHAR_LENGTH(CODE) + 1) FROM 1 FOR 13);
    N1 = SUBSTRING(CODE FROM 1 FOR 1) || '000.00.00.00';
    N2 = SUBSTRING(CODE FROM 1 FOR 2) || '00.00.00.00';
    N3 = SUBSTRING(CODE FROM 1 FOR 3) || '0.00.00.00';
    N4 = SUBSTRING(CODE FROM 1 FOR 4) || '.00.00.00';
    N5 = SUBSTRING(CODE FROM 1 FOR 7) || '.00.00';
    N6 = SUBSTRING(CODE FROM 1 FOR 10) || '.00';
    N7 = CODE;
    NOME1 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N1);
    NOME2 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N2);
    NOME3 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N3);
    NOME4 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4);
    NOME5 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5);
    NOME6 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N6);
    NOME7 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7);
    SELECT COALESCE(SUM(IIF(C.DTLAN >= :DTINI, C.VAREC, 0)), 0),
           COALESCE(SUM(IIF(C.DTLAN >= :YEAR_START, C.VAREC, 0)), 0)
      FROM RECEIT C
     WHERE C.FICHA = :FICHA AND C.DTLAN BETWEEN :RANGE_START AND :DTFIM
      INTO :MES, :ATUAL;
    SUSPEND;
  END
END^

SET TERM ; ^
