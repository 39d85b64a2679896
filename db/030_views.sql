/* Views the module reads as tables. */

/* One row per settlement of a commitment (negative VADEM for a reversal). */
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM
  FROM DESSUB S;

/* One row per payment share of a commitment (negative VAPAG for a reversal),
   with the commitment's allocation sheet and funding link. Shares paid by
   withholding count as paid: the withheld money is owed to the revenue. */
CREATE VIEW VIEWVAPAG (PKEMP, FICHA, DTPAG, VAPAG, VINGRUPO, VINCODIGO, NUMSUB, CONTA) AS
SELECT R.PKEMP, P.FICHA, R.DTLAN, R.VALOR, P.VINGRUPO, P.VINCODIGO, R.NUMSUB, R.CONTA
  FROM RATEIO_PAGAMENTO R
  INNER JOIN DESPES P ON P.PKEMP = R.PKEMP;
