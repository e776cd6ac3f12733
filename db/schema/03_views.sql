-- Liquidation and payment views over the sub-commitments, and the budget item
-- list with its classification names.

-- One row per liquidated sub-commitment, so that a payment can LEFT JOIN it on
-- (PKEMP, NUMSUB) without multiplying rows. VADEM is the amount liquidated.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, VADEM, DATAE, VINGRUPO, VINCODIGO) AS
SELECT S.PKEMP, S.NUMSUB, S.VALIQ, S.DATAE, E.VINGRUPO, E.VINCODIGO
  FROM DESSUB S
  JOIN DESPES E ON E.PKEMP = S.PKEMP
 WHERE S.VALIQ <> 0;

-- Every payment of the year. Deliberately without EXTRA: the reports join it
-- to DESDIS and read EXTRA unqualified.
CREATE VIEW VIEWVAPAG (PKEMP, FICHA, NEMPG, NUMSUB, VAPAG, DTPAG, VINGRUPO, VINCODIGO) AS
SELECT S.PKEMP, E.FICHA, E.NEMPG, S.NUMSUB, S.VAPAG, S.DTPAG, E.VINGRUPO, E.VINCODIGO
  FROM DESSUB S
  JOIN DESPES E ON E.PKEMP = S.PKEMP
 WHERE S.DTPAG IS NOT NULL AND S.VAPAG <> 0;

-- Budget items with their names. No name tables exist for branch, function,
-- subfunction and programme: those names are NULL. The action is the
-- project/activity, so NACAO repeats its name.
CREATE VIEW VIEWDESDIS (CODLO, PODER, NPODER, ORGAO, NORGAO, NUNIDADE, FUNCAO, NFUNCAO,
                        SUBFUNCAO, NSUBFUNCAO, PROGRAMA, NPROGRAMA, PROJATIV, NPROJATIV, NACAO,
                        FICHA, CFPRO, CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) AS
SELECT D.CODLO, D.PODER, CAST(NULL AS VARCHAR(60)), D.ORGAO, O.NOME, U.NOME,
       D.FUNCAO, CAST(NULL AS VARCHAR(60)), D.SUBFUNCAO, CAST(NULL AS VARCHAR(60)),
       D.PROGRAMA, CAST(NULL AS VARCHAR(60)), D.PROJATIV, P.NOME, P.NOME,
       D.FICHA, D.CFPRO, D.CATEC, D.DOTAC, D.EXTRA, D.VINGRUPO, D.VINCODIGO
  FROM DESDIS D
  LEFT JOIN TABORGAO O ON O.PODER = D.PODER AND O.ORGAO = D.ORGAO
  LEFT JOIN TABUNIDADE U ON U.CODLO = D.CODLO
  LEFT JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV;
