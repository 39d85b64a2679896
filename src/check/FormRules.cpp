/*
 * Checks the form of one delivery file record by record and turns each problem into a finding with
 * advice on what to fix. FileForm walks the records: first the line end, then the bytes, then the
 * width. Only a record of the right width with clean bytes has its fields checked, each first by
 * its fill and then by its fact. Every problem is reported under a group key of file, field and
 * kind, so the FindingSink caps repeats per group, and adviceFor appends the first matching row of
 * formAdvice.
 */
#include "check/FormRules.h"

#include "check/LayoutFacts.h"
#include "shell/CnpjCheck.h"
#include "shell/CpfCheck.h"
#include "shell/Win1252.h"

#include <QDate>
#include <array>
#include <cstring>

namespace {

// Bytes the court's reader takes as text: no control character, and none of
// the five bytes Windows-1252 leaves undefined.
const std::array<bool, 256> textBytes = [] {
    // Every byte from 0x20 up counts as text except 0x7F and the five listed; every byte below
    // 0x20, CR and LF included, does not.
    std::array<bool, 256> ok{};
    for (int b = 0; b < 256; ++b)
        ok[size_t(b)] =
            b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
    return ok;
}();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(QByteArrayView v) {
    for (char c : v)
        if (!isDigit(c))
            return false;
    return true;
}

bool allZeros(QByteArrayView v) {
    for (char c : v)
        if (c != '0')
            return false;
    return true;
}

bool allBlank(QByteArrayView v) {
    for (char c : v)
        if (c != ' ')
            return false;
    return true;
}

bool same(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

// Assumes digits only; every caller runs allDigits on the same bytes first.
int number(QByteArrayView v) {
    int n = 0;
    for (char c : v)
        n = n * 10 + (c - '0');
    return n;
}

// A real ddmmyyyy date; its year in `year`.
bool calendarDate(QByteArrayView v, int* year) {
    // Reads the day, month and year from positions 0, 2 and 4. QDate rejects a day or month that
    // does not exist, such as day 31 of month 02, so eight digits alone are not enough.
    if (v.size() != 8 || !allDigits(v))
        return false;
    const QDate d(number(v.sliced(4, 4)), number(v.sliced(2, 2)), number(v.sliced(0, 2)));
    *year = d.year();
    return d.isValid();
}

bool validDocument(QByteArrayView v, FieldFact fact) {
    const QString text = QString::fromLatin1(v.data(), v.size()).trimmed();
    // A Cpf field passes only with exactly eleven characters forming a valid CPF; for CpfOrCnpj
    // the CNPJ test runs first, and the CPF test runs only on what follows three leading zeros.
    if (fact == FieldFact::Cpf)
        return text.size() == 11 && isValidCpf(text);
    // A CPF is left-padded with zeros to the fourteen places of a CNPJ.
    return isValidCnpj(text) || (text.startsWith(QLatin1String("000")) && isValidCpf(text.mid(3)));
}

// What to fix, and where, for a problem of a field: the first row whose file,
// field, problem and start of the value match (nullptr matches any).
struct FormAdvice {
    const char* file;
    const char* field;
    const char* kind;
    // Compared with the raw field bytes, so "DESCON" catches the cheque text of a share paid by
    // withholding.
    const char* valueStart;
    const char* advice;
};

// Appended to every advice text that ends with a space.
const char* const reExport = "exporte o mês de novo";
const char* const creditorAdvice =
    "o credor não tem CPF/CNPJ válido no seu cadastro, e sem ele a exportação envia o que o cadastro tem (o "
    "código do credor); informe o CPF/CNPJ no cadastro do credor (fornecedores) na contabilidade e ";
const char* const authoriserAdvice =
    "corrija o CPF do ordenador de despesa no cadastro da unidade orçamentária na contabilidade e ";
// A share paid by withholding carries "DESCONTO" as its cheque; the payment
// files send the cheque text as it is.
const char* const discountAdvice =
    "é um pagamento por desconto (retenção): o rateio do pagamento tem \"DESCONTO\" no cheque, e a "
    "exportação "
    "leva esse texto ao campo do cheque, que o tribunal só aceita com algarismos. Não mude o rateio na "
    "contabilidade (a retenção se liga ao pagamento por esse texto): leve este registro ao suporte do módulo "
    "SAGRES antes do envio";
const char* const chequeAdvice = "o número do cheque do pagamento tem letras: corrija o cheque no rateio do "
                                 "pagamento na contabilidade (só algarismos) e ";
const char* const sourceAdvice =
    "a fonte de recurso do empenho não tem código SAGRES: relacione a fonte ao seu "
    "código na janela de relacionamento de fontes e ";
// Bytes, line ends and widths: the export never writes them wrong.
const char* const editedAdvice =
    "o arquivo não está como a exportação o grava (alterado depois ou gravado pela "
    "metade): não edite os arquivos; ";
// clang-format off
const FormAdvice formAdvice[] = {
    {"Empenhos.txt", "CREDOR", "document", nullptr, creditorAdvice},
    {"RestosInscritos.txt", "CREDOR", "document", nullptr, creditorAdvice},
    {"Fornecedores.txt", "INSMF", "document", nullptr, creditorAdvice},
    {"Empenhos.txt", "ORDENADOR", "document", nullptr, authoriserAdvice},
    {"RestosInscritos.txt", "ORDENADOR", "document", nullptr, authoriserAdvice},
    {"Ordenador.txt", "CPF", "document", nullptr, authoriserAdvice},
    {"UnidadeOrcamentaria.txt", "CPF", "document", nullptr,
     "corrija o CPF do gestor da unidade no cadastro de agentes políticos e "},
    {"Gestor.txt", "CPF", "document", nullptr, "corrija o CPF do gestor no cadastro de agentes políticos e "},
    {"AgentePolitico.txt", "CPF", "document", nullptr,
     "corrija o CPF do agente político no cadastro de agentes políticos e "},
    {"PagamentosRestos.txt", "CHEQN", "digits", "DESCON", discountAdvice},
    {"Pagamentos.txt", "CHEQN", "digits", "DESCON", discountAdvice},
    {"PagamentosRestos.txt", "CHEQN", "digits", nullptr, chequeAdvice},
    {"Pagamentos.txt", "CHEQN", "digits", nullptr, chequeAdvice},
    {"ConciliacaoBancaria.txt", "CHEQN", "digits", nullptr,
     "o item da conciliação bancária tem letras no número do documento (um texto como \"TAR03\", de "
     "tarifa): corrija o documento do item na conciliação bancária da conta, na contabilidade (só "
     "algarismos), e "},
    {"Empenhos.txt", "FONTE", "code", nullptr, sourceAdvice},
    {"RestosInscritos.txt", "FONTE", "code", nullptr, sourceAdvice},
    {nullptr, nullptr, "byte", nullptr, editedAdvice},
    {nullptr, nullptr, "width", nullptr, editedAdvice},
    {nullptr, nullptr, "lineend", nullptr, editedAdvice},
    {nullptr, nullptr, "lastend", nullptr, editedAdvice},
    {nullptr, nullptr, nullptr, nullptr,
     "o campo vem do registro de origem na contabilidade: corrija-o lá e "},
};
// clang-format on

bool matches(const char* pattern, const QString& value) {
    // A null pattern matches anything; otherwise the text must equal the pattern exactly.
    return !pattern || value == QLatin1String(pattern);
}

// "O que fazer: ..." for a problem of `field` of `file`.
QString adviceFor(const QString& file, const QString& field, const QString& kind, QByteArrayView value) {
    // Row order decides. The "DESCON" cheque rows come before the general cheque rows, and the
    // last row, with every pattern null, takes any problem the others miss. A Pagamentos.txt CHEQN
    // digits problem whose value starts with "DESCON" gets discountAdvice unchanged, since that
    // text does not end with a space. Any other CHEQN value gets chequeAdvice followed by
    // reExport.
    for (const FormAdvice& a : formAdvice)
        if (matches(a.file, file) && matches(a.field, field) && matches(a.kind, kind) &&
            (!a.valueStart || value.startsWith(QByteArrayView(a.valueStart)))) {
            QString text = QString::fromUtf8(a.advice);
            // Advice that ends in "e " or "; " closes with exporting again.
            if (text.endsWith(QLatin1Char(' ')))
                text += QString::fromUtf8(reExport);
            // The leading period lets the advice run on directly from the message sentence.
            return QStringLiteral(". O que fazer: ") + text;
        }
    return {};
}

// Holds the file, its layout and resolved facts, the fiscal year and the sink, so every check and
// report can reach them; checkForm creates one instance and runs it once.
class FileForm {
public:
    FileForm(const DeliveryRecords& file, int fiscalYear, FindingSink& sink)
        : m_file(file), m_layout(file.layout()), m_facts(LayoutFacts::of(file.layout())), m_year(fiscalYear),
          m_sink(sink), m_name(QString::fromLatin1(m_layout.fileName)) {}

    void run() {
        const int width = m_layout.width();
        const int count = m_file.recordCount();
        for (int i = 0; i < count; ++i) {
            const DeliveryRecords::Record& r = m_file.records()[size_t(i)];
            // At most one line-end problem per record. When CR LF is expected, a wrong end is
            // "lineend" and a missing one is "lastend"; when the layout has no line ends, any end
            // at all is wrong.
            if (m_layout.lineEnd && r.end == DeliveryRecords::End::Other)
                report(
                    i, -1, QStringLiteral("lineend"),
                    QStringLiteral("quebra de linha fora do padrão após o registro: o arquivo termina cada "
                                   "registro com CR LF"));
            else if (m_layout.lineEnd && r.end == DeliveryRecords::End::None)
                report(i, -1, QStringLiteral("lastend"),
                       QStringLiteral(
                           "último registro sem CR LF no fim: o arquivo termina cada registro com CR LF"));
            else if (!m_layout.lineEnd && r.end != DeliveryRecords::End::None)
                report(i, -1, QStringLiteral("lineend"),
                       QStringLiteral("quebra de linha após o registro: este arquivo não tem fim de linha"));
            // Bytes are checked even when the width is wrong, so a stray line break inside the
            // record is still named by its column.
            const bool bytesOk = checkBytes(i);
            if (r.length != width) {
                report(i, -1, QStringLiteral("width"),
                       QStringLiteral("registro com %1 caracteres; o leiaute de %2 pede %3")
                           .arg(r.length)
                           .arg(m_name)
                           .arg(width));
                continue; // the fields would be read out of place
            }
            // A record with a bad byte gets only that byte's finding; its fields are skipped.
            if (bytesOk)
                checkFields(i);
        }
    }

private:
    void report(int index, int field, const QString& kind, const QString& message,
                QByteArrayView value = {}) {
        // A field of -1 marks a record-level problem and gives an empty field name.
        const QString name =
            field >= 0 ? QString::fromLatin1(m_layout.fields[size_t(field)].name) : QString();
        // Group key file|field|kind: the sink keeps a fixed number of each group, so one field
        // wrong in thousands of records yields a few findings and a count.
        const QString group = m_name + QLatin1Char('|') + name + QLatin1Char('|') + kind;
        m_sink.add(
            findingAt(CheckRule::Form, m_file, index, name, message + adviceFor(m_name, name, kind, value)),
            group);
    }

    // Returns the last field whose offset is at or before the column, searching from the end,
    // which relies on offsets rising with the field index; returns field 0 when none qualifies.
    int fieldAt(int column) const {
        for (int f = int(m_layout.fields.size()) - 1; f >= 0; --f)
            if (m_file.fieldOffset(f) <= column)
                return f;
        return 0;
    }

    // Reports only the first bad byte of a record and then returns false, so later bytes of the
    // same record add no findings.
    bool checkBytes(int index) {
        const QByteArrayView bytes = m_file.recordBytes(index);
        // Eight bytes at a time while they are plain printable ASCII (0x20
        // to 0x7E), as nearly every byte of a delivery is; the rest byte by byte.
        qsizetype start = 0;
        for (; start + 8 <= bytes.size(); start += 8) {
            quint64 w;
            std::memcpy(&w, bytes.data() + start, 8);
            constexpr quint64 ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
            // Subtracting 0x20 from a byte borrows into its high bit exactly when the byte is
            // below 0x20, and & ~w drops lanes that were already high. For example, 0x1F - 0x20
            // wraps to 0xFF with the high bit set, and 0x1F has that bit clear, so its lane is
            // flagged.
            const quint64 below = (w - 0x20 * ones) & ~w & highs;     // a byte under 0x20 (or high)
            // XOR with 0x7F turns a 0x7F byte into zero, and zero minus one sets the high bit.
            const quint64 del = ((w ^ (0x7F * ones)) - ones) & highs; // a byte 0x7F (or high)
            // Any flagged lane, or any byte at 0x80 or above, ends the fast loop. A borrow can
            // flag a lane above a real hit, but the byte loop rechecks every byte from start, so a
            // false flag costs only time.
            if ((w & highs) | below | del)
                break;
        }
        for (qsizetype c = start; c < bytes.size(); ++c) {
            const auto b = static_cast<unsigned char>(bytes[c]);
            if (textBytes[b])
                continue;
            const bool lineBreak = b == '\r' || b == '\n';
            // A byte past the layout width, in a record that is too long, belongs to no field.
            const int field = c < m_layout.width() ? fieldAt(int(c)) : -1;
            report(index, field, QStringLiteral("byte"),
                   lineBreak
                       ? QStringLiteral("quebra de linha dentro do registro, na coluna %1: este arquivo não "
                                        "separa registros")
                             .arg(c + 1)
                       : QStringLiteral("byte 0x%1 na coluna %2 não é um caractere Windows-1252 imprimível")
                             .arg(b, 2, 16, QLatin1Char('0'))
                             .arg(c + 1));
            return false;
        }
        return true;
    }

    void checkFields(int index) {
        for (size_t f = 0; f < m_layout.fields.size(); ++f) {
            const FieldSpec& spec = m_layout.fields[f];
            const QByteArrayView v = m_file.field(index, int(f));
            // A field that fails its fill is not checked for its fact, so one bad value gives one
            // finding.
            if (!checkKind(index, int(f), spec, v))
                continue;
            if (spec.fact != FieldFact::None)
                checkFact(index, int(f), spec, v);
        }
    }

    // Always returns false, so a check can return its result directly. The value goes along to
    // adviceFor, which needs it for the "DESCON" rows.
    bool bad(int index, int field, const char* kind, const QString& expected, QByteArrayView v) {
        report(index, field, QString::fromLatin1(kind),
               QStringLiteral("%1; está \"%2\"").arg(expected, QString(fromWin1252(v.toByteArray()))), v);
        return false;
    }

    bool checkKind(int index, int field, const FieldSpec& spec, QByteArrayView v) {
        switch (spec.fill) {
        case Fill::Fixed:
            // fixedText was resolved once by LayoutFacts, so each record needs only a byte
            // comparison.
            if (!same(v, m_facts.fixedText[size_t(field)]))
                return bad(index, field, "fixed",
                           QStringLiteral("constante \"%1\" esperada").arg(QString::fromUtf8(spec.source)),
                           v);
            return true;
        case Fill::Number:
        case Fill::Zeros:
            if (!allDigits(v))
                return bad(index, field, "digits", QStringLiteral("só algarismos esperados"), v);
            return true;
        case Fill::Amount:
        case Fill::SignedAmount: {
            qint64 cents = 0;
            // amountCents accepts a leading minus for both fills, so Amount rejects one here.
            // Reading v[0] cannot go out of range, because amountCents has already required at
            // least four bytes.
            if (!amountCents(v, &cents) || (spec.fill == Fill::Amount && v[0] == '-'))
                return bad(
                    index, field, "amount",
                    spec.fill == Fill::Amount
                        ? QStringLiteral("valor no formato 0000000000000,00 esperado")
                        : QStringLiteral("valor no formato 0000000000000,00 ou -000000000000,00 esperado"),
                    v);
            return true;
        }
        case Fill::Date: {
            int year = 0;
            if (!calendarDate(v, &year))
                return bad(index, field, "date", QStringLiteral("data real no formato ddmmaaaa esperada"), v);
            return true;
        }
        case Fill::Year: {
            // Non-digit text becomes 0 and so fails the 1900 floor; when the fiscal year is
            // unknown (0), only the floor applies.
            const int year = allDigits(v) ? number(v) : 0;
            if (year < 1900 || (m_year > 0 && year > m_year))
                return bad(index, field, "year",
                           m_year > 0 ? QStringLiteral("ano entre 1900 e %1 esperado").arg(m_year)
                                      : QStringLiteral("ano a partir de 1900 esperado"),
                           v);
            return true;
        }
        case Fill::Text:
        case Fill::Clean:
            return true;
        }
        return true;
    }

    void checkFact(int index, int field, const FieldSpec& fact, QByteArrayView v) {
        switch (fact.fact) {
        case FieldFact::None:
            return;
        case FieldFact::Cpf:
        case FieldFact::CpfOrCnpj:
            // Zeros or spaces: not informed (the export logs that itself).
            if (allZeros(v) || allBlank(v))
                return;
            if (!allDigits(v) || !validDocument(v, fact.fact))
                bad(index, field, "document",
                    fact.fact == FieldFact::Cpf
                        ? QStringLiteral("CPF com dígitos verificadores válidos esperado")
                        : QStringLiteral("CPF ou CNPJ com dígitos verificadores válidos "
                                         "esperado"),
                    v);
            return;
        case FieldFact::FiscalYear:
            // Compared as bytes with the decimal text of m_year, so the field must hold exactly
            // those digits with no padding.
            if (m_year > 0 && !same(v, QByteArray::number(m_year)))
                bad(index, field, "fiscalyear", QStringLiteral("o exercício %1 esperado").arg(m_year), v);
            return;
        case FieldFact::TextDate:
        case FieldFact::TextYearDate:
        case FieldFact::YearDate: {
            int year = 0;
            if (!calendarDate(v, &year)) {
                bad(index, field, "date", QStringLiteral("data real no formato ddmmaaaa esperada"), v);
                return;
            }
            // TextDate asks only for a real date; YearDate and TextYearDate also need the date's
            // year to equal the fiscal year, when that year is known.
            if (fact.fact != FieldFact::TextDate && m_year > 0 && year != m_year)
                bad(index, field, "yeardate",
                    QStringLiteral("data do exercício %1 esperada (movimento do ano)").arg(m_year), v);
            return;
        }
        case FieldFact::DigitCode: {
            // Counts the leading digits; everything after them must be spaces. With width 4 and
            // minDigits 2, "12  " passes, "1   " fails on the count and "12a " fails on the tail.
            qsizetype digits = 0;
            while (digits < v.size() && isDigit(v[digits]))
                ++digits;
            // When minDigits equals the width, the code must fill the whole field, and the message
            // says so.
            if (digits < fact.minDigits || !allBlank(v.sliced(digits)))
                bad(index, field, "code",
                    fact.minDigits == v.size()
                        ? QStringLiteral("código de %1 algarismos esperado").arg(v.size())
                        : QStringLiteral(
                              "código de algarismos (ao menos %1), completado com espaços, esperado")
                              .arg(fact.minDigits),
                    v);
            return;
        }
        case FieldFact::OneOf: {
            // strchr also finds the terminating NUL of `allowed`, so without the v[0] == 0 test a
            // NUL byte would match.
            if (v.size() != 1 || v[0] == 0 || !std::strchr(fact.allowed, v[0])) {
                QStringList options;
                for (char c : QByteArrayView(fact.allowed))
                    options << QStringLiteral("\"%1\"").arg(QLatin1Char(c));
                bad(index, field, "oneof",
                    QStringLiteral("um de %1 esperado").arg(options.join(QStringLiteral(", "))), v);
            }
            return;
        }
        }
    }

    // These are references, so the file and its layout must outlive the FileForm; m_facts refers
    // into the LayoutFacts cache.
    const DeliveryRecords& m_file;
    const RecordLayout& m_layout;
    const LayoutFacts& m_facts;
    int m_year;
    FindingSink& m_sink;
    // The layout's file name, used in messages, group keys and advice lookup.
    QString m_name;
};

} // namespace

void checkForm(const DeliveryRecords& file, int fiscalYear, FindingSink& sink) {
    // A temporary FileForm runs once; its findings land in `sink`, which the caller drains.
    FileForm(file, fiscalYear, sink).run();
}

QString recordKey(const DeliveryRecords& file, int index) {
    // Empty when the record is not of full width, so no key field is read out of place.
    if (!file.fullWidth(index))
        return {};
    QStringList parts;
    // Key fields come in order of their key rank, each shown as its layout name, a space and its
    // text without trailing spaces.
    for (int f : LayoutFacts::of(file.layout()).keyFields)
        parts << QString::fromLatin1(file.layout().fields[size_t(f)].name) + QLatin1Char(' ') +
                     fieldText(file.field(index, f));
    return parts.join(QStringLiteral(", "));
}

CheckFinding findingAt(CheckRule rule, const DeliveryRecords& file, int index, const QString& field,
                       const QString& message) {
    CheckFinding f;
    f.rule = rule;
    f.file = QString::fromLatin1(file.layout().fileName);
    f.path = file.path();
    // Stored 1-based, as the record number people see.
    f.record = index + 1;
    f.field = field;
    f.key = recordKey(file, index);
    f.message = message;
    return f;
}

bool amountCents(QByteArrayView text, qint64* cents) {
    const qsizetype n = text.size();
    // Needs at least four bytes with the comma third from the end. For example, "0000000001234,50"
    // gives 123450 and "-000000000150,00" gives -15000.
    if (n < 4 || text[n - 3] != ',')
        return false;
    const bool negative = text[0] == '-';
    qint64 value = 0;
    // Skips a leading minus and the comma; any other non-digit fails the whole amount.
    for (qsizetype i = negative ? 1 : 0; i < n; ++i) {
        if (i == n - 3)
            continue;
        if (!isDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    *cents = negative ? -value : value;
    return true;
}

// Only trailing spaces are dropped; leading spaces and other blanks stay.
QString fieldText(QByteArrayView bytes) {
    QString s = fromWin1252(bytes.toByteArray());
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}
