#pragma once
// Brazilian taxpayer numbers for the demo: CPF (people) and CNPJ (companies
// and public bodies) with correct check digits, written as the suite's users
// type them (123.456.789-09, 12.345.678/0001-95).

#include <QString>

// `base` gives the first nine digits (it is taken modulo 10^9).
QString demoCpf(qint64 base);
// `base` gives the first eight digits; the branch is 0001.
QString demoCnpj(qint64 base);
