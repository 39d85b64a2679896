#pragma once
// The payment shares (RATEIO_PAGAMENTO A) as the payment files read them:
// with their commitment B, its creditor D and allocation C, the account paid
// from E, the source of funds G and the allocation's unit T.

#include <QString>

// clang-format off
inline const QString paymentSharesFrom = QStringLiteral(R"sql(
          FROM RATEIO_PAGAMENTO A
          INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP
          INNER JOIN DESFOR D     ON D.CODIF = B.CODIF
          INNER JOIN DESDIS C     ON C.FICHA = B.FICHA
          INNER JOIN DESCON E     ON E.CONTA = A.CONTA
          INNER JOIN VINCODIGO G  ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO
          LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO)sql");
// clang-format on
