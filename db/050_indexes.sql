/* Indexes for the month's export and its checks over a year of movements. */

/* Commitments carried over from a unit of a former year: few among the
   year's commitments. */
CREATE INDEX IX_DESPES_CODLO_ANT ON DESPES (CODLO_ANT);

/* The last date of the diary: MAX reads a descending index only. */
CREATE DESCENDING INDEX IX_CONDIA_DATAE_DESC ON CONDIA (DATAE);

/* Payment orders of the month. */
CREATE INDEX IX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

/* The cheque of a share paid by withholding is the one of the first share of
   the same commitment number and settlement (Pagamentos.txt, every row). */
CREATE INDEX IX_RATEIO_PAGAMENTO_NEMPG ON RATEIO_PAGAMENTO (NEMPG, NUMSUB);
