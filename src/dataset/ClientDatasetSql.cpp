// Loading a client dataset from the database and writing its change log back.
#include "dataset/ClientDataset.h"

#include "shell/LockWait.h"
#include "shell/Reconnect.h"
#include "shell/TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Firebird's type code of CHAR(n): its values arrive padded with blanks.
constexpr int firebirdChar = 452;
constexpr int utf8BytesPerChar = 4;

// Returns the width of an integer column in bits, judged from the variant type the driver reports.
// Short/UShort give 16, Int/UInt give 32, and every other type, non-integer types included, falls
// through to 64.
int integerBitsOf(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
        return 16;
    case QMetaType::Int:
    case QMetaType::UInt:
        return 32;
    default:
        return 64;
    }
}

// Maps the driver's variant type to the dataset's field type. Any type not listed falls back to
// String. QByteArray becomes Memo, which loadFromQuery decodes as UTF-8.
FieldType fieldTypeOf(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Memo;
    case QMetaType::Bool:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

QString errorText(const QSqlError& e) {
    // The database's own message is what TRATA_ERRO recognises constraints in;
    // the driver's "Unable to execute query" would only add noise to it.
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.driverText().trimmed() : db;
}

// Accepts a letter followed only by letters, digits, `_` or `$`. A name with a space, quote, dot
// or parenthesis fails, so "A.B" or "X; DROP" is refused before it can be spliced into SQL text.
bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

} // namespace

// Runs the query once. If that fails and reopenLostConnection returns true for the error just
// recorded, the identical query runs a second and last time. Otherwise any non-empty reason the
// reconnect attempt filled in replaces the query's own error.
bool ClientDataset::open(QSqlDatabase db, const QString& sql, const QVariantList& params,
                         const QStringList& keyFields) {
    if (openOnce(db, sql, params, keyFields))
        return true;
    // A connection lost since the last read (a server restarted) is opened again.
    QString why;
    if (reopenLostConnection(db, m_lastError, &why))
        return openOnce(db, sql, params, keyFields);
    if (!why.isEmpty())
        m_lastError = why;
    return false;
}

bool ClientDataset::openOnce(QSqlDatabase db, const QString& sql, const QVariantList& params,
                             const QStringList& keyFields) {
    cancel(); // the rows are replaced: an edit in progress goes with them
    m_db = db;
    m_sql = sql;
    m_params = params;
    QSqlQuery query(db);
    // Rows are read once, from first to last, into memory, so the query never needs to scroll
    // back.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        m_lastError = errorText(query.lastError());
        close();
        return false;
    }
    for (const QVariant& p : params)
        query.addBindValue(p);
    if (!query.exec()) {
        m_lastError = errorText(query.lastError());
        close();
        return false;
    }
    // loadFromQuery clears m_sql and m_params, because it may also be fed a query with no text to
    // rerun. They are saved around the call so that reload() can repeat this query with the same
    // parameters.
    const QString keepSql = m_sql;
    const QVariantList keepParams = m_params;
    const bool ok = loadFromQuery(query, keyFields);
    m_sql = keepSql;
    m_params = keepParams;
    return ok;
}

// Builds the new field list and every row in locals first. The dataset's fields and rows are
// replaced only after the whole fetch succeeded; on a fetch error close() runs instead.
// aboutToReset is emitted before the old rows are cleared, and rowsReplaced runs after the new
// ones are in place.
bool ClientDataset::loadFromQuery(QSqlQuery& query, const QStringList& keyFields) {
    cancel();
    m_sql.clear();
    m_params.clear();
    m_lastError.clear();
    const QSqlRecord record = query.record();

    // A reload keeps what the window set on its fields (titles, read-only...).
    const QList<FieldDef> previous = m_fields;
    QList<FieldDef> fields;
    std::vector<bool> padded;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        FieldDef def;
        def.name = f.name();
        def.required = f.requiredStatus() == QSqlField::Required;
        // A previous field with the same name, compared ignoring case, lends its whole definition,
        // so `required` comes from the old definition when there is one. Name, type, size and
        // integer width are then set again from the new query.
        for (const FieldDef& old : previous)
            if (old.name.compare(def.name, Qt::CaseInsensitive) == 0)
                def = old;
        def.name = f.name();
        def.type = fieldTypeOf(f);
        // The driver talks UTF-8 to Firebird and gives text lengths in bytes,
        // four per character.
        def.size = def.type == FieldType::String ? std::max(0, f.length()) / utf8BytesPerChar : 0;
        def.integerBits = integerBitsOf(f);
        // With no key list given, each field keeps the key flag of its previous definition, or the
        // default for a new field.
        if (!keyFields.isEmpty())
            def.key = keyFields.contains(def.name, Qt::CaseInsensitive);
        fields << def;
        padded.push_back(f.typeID() == firebirdChar);
    }

    std::vector<Row> rows;
    while (query.next()) {
        Row row;
        for (int i = 0; i < fields.size(); ++i) {
            QVariant v = query.value(i);
            // A null stays an invalid QVariant whatever the field type, and is never converted.
            if (v.isNull()) {
                row.values << QVariant();
                continue;
            }
            // For example, a CHAR(5) value "AB   " is stored as "AB". Integers of every width are
            // stored as qlonglong, so a column's values always share one variant type.
            if (fields[i].type == FieldType::Memo)
                v = QString::fromUtf8(v.toByteArray());
            else if (padded[i])
                v = v.toString().remove(QRegularExpression(QStringLiteral(" +$")));
            else if (fields[i].type == FieldType::Integer)
                v = v.toLongLong();
            row.values << v;
        }
        rows.push_back(std::move(row));
    }
    // next() returns false both at the end of the rows and on a fetch error. Only lastError tells
    // the two apart.
    if (query.lastError().isValid()) {
        m_lastError = errorText(query.lastError());
        close();
        return false;
    }

    emit aboutToReset();
    clearRows();
    m_fields = fields;
    m_rows = std::move(rows);
    rowsReplaced();
    return true;
}

// Returns the current record's values for the key fields, in key-field order; the list is empty
// when there are no key fields.
QVariantList ClientDataset::keyValuesOfCurrent() const {
    QVariantList values;
    for (const QString& k : keyFields())
        values << value(k);
    return values;
}

// Saves the current record's key values, reopens the same query, and then looks for a row with
// those keys. If no row has them, the cursor goes to the first row. Without key fields, or with no
// current record, the cursor stays wherever open left it.
bool ClientDataset::reload() {
    if (m_sql.isEmpty()) {
        m_lastError = QStringLiteral("Nenhuma consulta para recarregar.");
        return false;
    }
    cancel();
    const QStringList keys = keyFields();
    const QVariantList current = keyValuesOfCurrent();
    if (!open(m_db, m_sql, m_params, keys))
        return false;
    if (!keys.isEmpty() && m_cursor >= 0 && !locate(keys, current))
        first();
    return true;
}

// Replays the change log inside one transaction. Every inserted or modified row, and every pending
// deletion, becomes one statement, and the statements run in logged sequence order. For example,
// deleting key 5 and then inserting a new key 5 reaches the database as DELETE before INSERT. The
// log is merged only when no row was refused and the commit succeeded; otherwise everything is
// rolled back.
ApplyResult ClientDataset::applyUpdates(QSqlDatabase db, const QString& table,
                                        const QStringList& keyFieldsArg) {
    ApplyResult result;
    if (!checkBrowse()) {
        result.ok = false;
        result.error = m_lastError;
        return result;
    }
    // With no key list passed in, the dataset's own key fields are used.
    const QStringList keys = keyFieldsArg.isEmpty() ? keyFields() : keyFieldsArg;

    struct Op {
        quint64 seq;
        RefusedRow::Kind kind;
        int index; // natural position (insert/update) or index in m_deleted
    };
    std::vector<Op> ops;
    for (int n = 0; n < int(m_rows.size()); ++n) {
        if (m_rows[n].status == RowStatus::Inserted)
            ops.push_back({m_rows[n].logSeq, RefusedRow::Insert, n});
        else if (m_rows[n].status == RowStatus::Modified)
            ops.push_back({m_rows[n].logSeq, RefusedRow::Update, n});
    }
    for (int i = 0; i < int(m_deleted.size()); ++i)
        ops.push_back({m_deleted[i].seq, RefusedRow::Delete, i});
    // When nothing is pending, the default result comes back without a transaction ever being
    // opened.
    if (ops.empty())
        return result;
    std::sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.seq < b.seq; });

    // Names come from the program, never from the user, but they are checked so
    // that a mistake cannot turn into a different statement.
    QList<int> keyIdx;
    // A key name unknown to the dataset gives fieldIndex -1 and fails the check. Of the other
    // fields, only those marked inUpdate are checked, since only they are written into statements.
    bool namesOk = isIdentifier(table);
    for (const QString& k : keys) {
        keyIdx << fieldIndex(k);
        namesOk = namesOk && keyIdx.last() >= 0 && isIdentifier(k);
    }
    for (const FieldDef& f : m_fields)
        namesOk = namesOk && (!f.inUpdate || isIdentifier(f.name));
    if (!namesOk || keys.isEmpty()) {
        result.ok = false;
        result.error =
            QStringLiteral("Tabela ou chave inválida para gravar: %1 (%2)").arg(table, keys.join(','));
        return result;
    }

    TransactionGuard transaction(db);
    if (!transaction.started()) {
        // The driver says nothing when the connection already has a transaction open.
        result.ok = false;
        result.error = errorText(transaction.error());
        if (result.error.isEmpty())
            result.error = QStringLiteral("Não foi possível iniciar a transação para gravar as alterações.");
        return result;
    }

    std::vector<int> refusedDeletes;
    for (const Op& op : ops) {
        QStringList columns;
        QVariantList binds;
        QVariantList keyValues;
        QString sql;
        const Row& row = op.kind == RefusedRow::Delete ? m_deleted[op.index].row : m_rows[op.index];
        // A Modified row is found by its key as loaded (row.original), so an edit that changed the
        // key still reaches the old record. Every other row is found by its current values.
        const QVariantList& where = row.status == RowStatus::Modified ? row.original : row.values;
        QStringList conditions;
        QVariantList whereBinds;
        for (int i = 0; i < keys.size(); ++i) {
            const QVariant v = where.value(keyIdx[i]);
            keyValues << v;
            // A null key is matched with IS NULL, because "= NULL" matches no row. No bind is
            // added for it, so the binds stay in step with the placeholders.
            if (v.isNull()) {
                conditions << m_fields[keyIdx[i]].name + QLatin1String(" IS NULL");
            } else {
                conditions << m_fields[keyIdx[i]].name + QLatin1String(" = ?");
                whereBinds << v;
            }
        }
        switch (op.kind) {
        case RefusedRow::Insert:
            // An insert reports the key values it is adding rather than a key to search for.
            keyValues.clear();
            for (int i = 0; i < keys.size(); ++i)
                keyValues << row.values.value(keyIdx[i]);
            for (int f = 0; f < m_fields.size(); ++f)
                if (m_fields[f].inUpdate && !row.values.value(f).isNull()) {
                    columns << m_fields[f].name;
                    binds << row.values.value(f);
                }
            if (columns.isEmpty())
                continue;
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QLatin1String(", ")),
                           QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
            break;
        case RefusedRow::Update:
            for (int f = 0; f < m_fields.size(); ++f)
                if (m_fields[f].inUpdate && row.values.value(f) != row.original.value(f)) {
                    columns << m_fields[f].name + QLatin1String(" = ?");
                    binds << row.values.value(f);
                }
            if (columns.isEmpty())
                continue;
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, columns.join(QLatin1String(", ")), conditions.join(QLatin1String(" AND ")));
            // SET values come before WHERE values, in the same order as the placeholders.
            binds << whereBinds;
            break;
        case RefusedRow::Delete:
            sql =
                QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, conditions.join(QLatin1String(" AND ")));
            binds = whereBinds;
            break;
        }

        QString error;
        {
            QSqlQuery q(db);
            if (!q.prepare(sql)) {
                error = errorText(q.lastError());
            } else {
                for (const QVariant& b : binds)
                    q.addBindValue(b);
                if (!execLimited(q))
                    error = errorText(q.lastError());
                else if (op.kind != RefusedRow::Insert && q.numRowsAffected() == 0)
                    error = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
            }
        }
        if (error.isEmpty()) {
            ++result.applied;
            continue;
        }
        // Firebird undoes only the failed statement, so the remaining rows are
        // still tried: the user learns every refused row at once.
        QVariantList currentKey;
        for (int i = 0; i < keys.size(); ++i)
            currentKey << row.values.value(keyIdx[i]);
        result.refused.append({op.kind, keyValues, currentKey, error});
        if (op.kind == RefusedRow::Delete)
            refusedDeletes.push_back(op.index);
        // A row another workstation is changing: the save is undone anyway,
        // and the next rows would wait on the same workstation's locks.
        if (isLockConflict(error) || isConnectionLost(error))
            break;
    }

    // The transaction is committed only when nothing was refused. mergeChangeLog is not called on
    // failure, so pending inserts and updates stay logged for another attempt.
    if (result.refused.isEmpty() && transaction.commit()) {
        mergeChangeLog();
        return result;
    }
    // The message reported is the first refused row's error, or else the error from the failed
    // commit.
    result.error = result.refused.isEmpty() ? errorText(transaction.error()) : result.refused.first().error;
    transaction.rollback();
    result.ok = false;
    // Applied is zeroed because the rollback also undid the statements that had succeeded.
    result.applied = 0;
    if (!refusedDeletes.empty()) {
        restoreDeleted(refusedDeletes); // keeps m_view pointing at the same rows
        resetView(naturalOf(m_cursor));
    }
    return result;
}
