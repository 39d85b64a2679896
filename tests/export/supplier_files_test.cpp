// Supplier and excess-revenue files (Fornecedores, ExcessoArrecadacao)
// written from a small database and compared byte for byte; the CNPJ check.
#include "ExportDatabase.h"

#include "shell/CnpjCheck.h"

namespace {

const QString zeros6 = QStringLiteral("000000");

QByteArray fornecedor(const char* document, const char* nome, const char* kind, const char* uf,
                      const char* cidade) {
    return rec({zeros6, document, sp(nome, 80), kind, sp(uf, 2), sp(cidade, 60), zeros6});
}

class SupplierFiles : public ExportDatabase {
protected:
    SupplierFiles() { relateSheetsBeforeExport = true; }
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO CADCLI (MEXER, CLNT1, CID, EST) VALUES ('2011', 'MUNICIPIO', 'Teresina', 'PI')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N')",
        });
    }

    // A supplier with one commitment of sheet `ficha` on `date`.
    void supplier(int codif, const QVariant& insmf, const QVariant& nome, const QVariant& cidade,
                  const QVariant& uf, int ficha = 1, const QDate& date = QDate(2011, 3, 15)) {
        sqlBound("INSERT INTO DESFOR (CODIF, INSMF, NOME, CEPCI, UF) VALUES (?, ?, ?, ?, ?)",
                 {codif, insmf, nome, cidade, uf});
        sqlBound("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (?, ?, ?, ?, ?, 100)",
                 {codif, codif, ficha, codif, date});
    }
};

TEST_F(SupplierFiles, Fornecedores) {
    const QVariant null;
    supplier(1, "123.456.789-09", "José da Silva", "Teresina", "PI");
    supplier(2, "12.345.678/0001-95", "Drogaria São João", "Picos", "pi");
    // A CNPJ without punctuation has the length of a typed CPF and fails its check.
    supplier(3, "12345678000195", "SEM PONTOS", "Picos", "PI");
    // No document: the code stands in and the missing name is not reported.
    supplier(4, null, null, "Picos", "PI");
    // A document of neither length passes every document check (its cut is logged).
    supplier(5, "1234567890123456", "DEZESSEIS", "Picos", "PI");
    // A NULL city and state are the municipality's own; empty ones are reported.
    supplier(6, "111.444.777-35", "SEM CIDADE", null, null);
    supplier(7, "222.333.444-05", "CIDADE VAZIA", "", "");
    supplier(8, "123.456", "CURTO", "Picos", "PI");
    supplier(9, "12.345.678/0001-96", "DIGITO ERRADO", "Picos", "PI");
    supplier(10, "555.666.777-20", null, "Picos", "PI");
    // Left out: a first commitment after the month.
    supplier(11, "555.666.777-20", "ABRIL", "Picos", "PI", 1, QDate(2011, 4, 1));
    // Another entity's supplier.
    supplier(12, "111.444.777-35", "OUTRA ENTIDADE", "Oeiras", "PI", 2);
    // The same document and name twice is reported once, commitments or not; the
    // same document under two names is not.
    sql({
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (20, '999.888.777-66', 'DUPLICADO')",
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (21, '999.888.777-66', 'DUPLICADO')",
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (22, '888.777.666-55', 'UM NOME')",
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (23, '888.777.666-55', 'OUTRO NOME')",
    });

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("Fornecedores.txt",
                          fornecedor("00000000000004", "", "2", "PI", "PICOS") +
                              fornecedor("00011144477735", "SEM CIDADE", "1", "PI", "TERESINA") +
                              fornecedor("12345678000195", "DROGARIA SAO JOAO", "2", "PI", "PICOS") +
                              fornecedor("12345678000196", "DIGITO ERRADO", "2", "PI", "PICOS") +
                              fornecedor("00000000123456", "CURTO", "2", "PI", "PICOS") +
                              fornecedor("00012345678909", "JOSE DA SILVA", "1", "PI", "TERESINA") +
                              fornecedor("12345678000195", "SEM PONTOS", "1", "PI", "PICOS") +
                              fornecedor("12345678901234", "DEZESSEIS", "2", "PI", "PICOS") +
                              fornecedor("00022233344405", "CIDADE VAZIA", "1", "", "") +
                              fornecedor("00055566677720", "", "1", "PI", "PICOS")));
    EXPECT_EQ(status(31), "0");
    EXPECT_EQ(errors(31),
              (QStringList{
                  "FORNECEDORES|999.888.777-66|FORNECEDOR EM DUPLICIDADE",
                  "FORNECEDORES|4|CPF/CNPJ DO FORNECEDOR INVALIDO",
                  "FORNECEDORES|9|CPF/CNPJ DO FORNECEDOR INVALIDO",
                  "FORNECEDORES|8|CPF/CNPJ DO FORNECEDOR INVALIDO",
                  "FORNECEDORES|3|CPF/CNPJ DO FORNECEDOR INVALIDO",
                  // Cut to its field's 14 digits: written so, and said.
                  "FORNECEDORES|LINHA 8 - INSMF|VALOR 1234567890123456 MAIOR QUE AS 14 POSIÇÕES DO "
                  "CAMPO: GRAVADO CORTADO COMO 12345678901234",
                  "FORNECEDORES|7|CIDADE DO FORNECEDOR INVALIDO",
                  "FORNECEDORES|10|NOME DO FORNECEDOR INVALIDO",
              }));
}

TEST_F(SupplierFiles, ExcessoArrecadacao) {
    sql({
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (1, '1112.04.00', 1)",
        // A full revenue code keeps its first nine digits.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (2, '1325.00.00.00', 2)",
        // Two equal amendments on one day and code give one line.
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 2, 1000, '10.03.2011')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 2, 1000, '10.03.2011')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 2, 500, '10.03.2011')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 2, 75.5, '31.03.2011')",
        // Other kinds of amendment, and other months.
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 1, 300, '10.03.2011')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 2, 300, '01.04.2011')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (1, 2, 300, '28.02.2011')",
    });
    const QByteArray entityOne = rec({zeros6, "10032011", "11120400 ", "0000000000500,00", zeros6}) +
                                 rec({zeros6, "10032011", "11120400 ", "0000000001000,00", zeros6});

    exportMonth(3);
    EXPECT_TRUE(fileHolds("ExcessoArrecadacao.txt",
                          entityOne + rec({zeros6, "31032011", "132500000", "0000000000075,50", zeros6})));
    EXPECT_EQ(status(32), "1");

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("ExcessoArrecadacao.txt", entityOne));
}

TEST_F(SupplierFiles, NoSupplierAndNoAmendmentLeaveEmptyFiles) {
    // A duplicate is still reported, yet the file has nothing: status "3".
    sql({
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (20, '999.888.777-66', 'DUPLICADO')",
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (21, '999.888.777-66', 'DUPLICADO')",
    });
    supplier(1, "123.456.789-09", "ABRIL", "Picos", "PI", 1, QDate(2011, 4, 1));
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Fornecedores.txt", QByteArray()));
    EXPECT_TRUE(fileHolds("ExcessoArrecadacao.txt", QByteArray()));
    EXPECT_EQ(status(31), "3");
    EXPECT_EQ(status(32), "3");
    EXPECT_EQ(errors(31), QStringList{"FORNECEDORES|999.888.777-66|FORNECEDOR EM DUPLICIDADE"});
}

TEST(CnpjCheck, Rule) {
    const std::pair<const char*, bool> cases[] = {
        {"12.345.678/0001-95", true},
        {"12345678000195", true},
        {"11.222.333/0001-81", true},
        {"12.345.678/0001-96", false},
        {"12.345.678/0001-85", false},
        {"11.111.111/1111-11", false},
        {"1234567800019", false},
        {"123456780001955", false},
        {"12.345.678 0001_95", true},
        {"12,345.678/0001-95", false},
        {"", true},
        {" ./-_", true},
        {"12.345.678/0001-9A", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidCnpj(QString::fromLatin1(text)), valid) << text;
}

} // namespace
