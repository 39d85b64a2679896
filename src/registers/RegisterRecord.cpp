/*
 * Holds one register row in memory and moves it between the states Empty, Shown, Inserting and
 * Editing: load and markSaved lead to Shown, append to Inserting, edit to Editing, and cancel back
 * to the loaded copy. m_values is the working copy the window edits; m_loaded is the last stored
 * state, which cancel puts back and by whose key updates and deletes find the row. write builds
 * the INSERT or UPDATE from the table's stored columns only, so read-only columns loaded beside
 * them never reach the database.
 */
#include "registers/RegisterRecord.h"

#include "shell/Reconnect.h"
#include "shell/SqlRunner.h"
#include "shell/TransactionGuard.h"

#include <QSqlRecord>

RegisterRecord::RegisterRecord(QSqlDatabase db, RecordTable table)
    : m_db(std::move(db)), m_table(std::move(table)) {
}

bool RegisterRecord::load(const SqlStatement& sql) {
    // Returns at once on success or when the row is just missing (no error text); only a failed
    // read tries to reconnect.
    if (loadOnce(sql) || m_error.isEmpty())
        return m_state == State::Shown;
    // A connection lost since the last read (a server restarted) is opened again.
    QString why;
    // One retry only, and its result is returned as it is; when no reconnect happens, a reason
    // given by reopenLostConnection replaces the read error.
    if (reopenLostConnection(m_db, m_error, &why))
        return loadOnce(sql);
    if (!why.isEmpty())
        m_error = why;
    return false;
}

bool RegisterRecord::loadOnce(const SqlStatement& sql) {
    // Cleared first, so a missing row or a failed read leaves the record Empty.
    clear();
    m_error.clear();
    QSqlRecord r;
    try {
        const QList<QSqlRecord> rows = SqlRunner(m_db).rows(sql);
        if (rows.isEmpty())
            return false;
        r = rows.first();
    } catch (const SqlFailure& failure) {
        m_error = failure.message();
        return false;
    }
    for (int i = 0; i < r.count(); ++i) {
        QVariant v = r.value(i);
        // CHAR columns arrive padded.
        if (v.typeId() == QMetaType::QString)
            v = v.toString().trimmed();
        // Names are upper-cased so value() with an upper-case column name matches whatever case
        // the driver reports.
        m_values.insert(r.fieldName(i).toUpper(), v);
    }
    m_loaded = m_values;
    m_state = State::Shown;
    return true;
}

void RegisterRecord::clear() {
    m_values.clear();
    m_loaded.clear();
    m_state = State::Empty;
}

void RegisterRecord::append(const QVariantMap& initial) {
    m_values = initial;
    // The key is added only when the initial values lack it.
    if (m_table.generatedKey && !m_values.contains(m_table.key))
        m_values.insert(m_table.key, 0);
    m_state = State::Inserting;
}

bool RegisterRecord::edit() {
    if (m_state != State::Shown)
        return false;
    m_state = State::Editing;
    return true;
}

void RegisterRecord::cancel() {
    m_values = m_loaded;
    // A record that was never loaded has an empty m_loaded, so cancelling its insertion returns to
    // Empty.
    m_state = m_loaded.isEmpty() ? State::Empty : State::Shown;
}

QString RegisterRecord::write() {
    QVariantList binds;
    QString sql;
    if (m_state == State::Inserting) {
        QStringList marks;
        for (const QString& c : m_table.columns) {
            marks << QStringLiteral("?");
            QVariant v = m_values.value(c);
            // A generated key left null or blank is posted as 0; every stored column is bound, and
            // a column never set binds a null QVariant.
            if (c == m_table.key && m_table.generatedKey && (v.isNull() || v.toString().trimmed().isEmpty()))
                v = 0;
            binds << v;
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(m_table.table, m_table.columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")), m_table.key);
    } else if (m_state == State::Editing) {
        QStringList sets;
        for (const QString& c : m_table.columns) {
            sets << c + QStringLiteral(" = ?");
            binds << m_values.value(c);
        }
        // The row is found by the key as loaded, so a change to the key column itself still
        // updates the row that was shown.
        binds << m_loaded.value(m_table.key);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(m_table.table, sets.join(QStringLiteral(", ")), m_table.key);
    } else {
        // Empty or Shown: nothing to write, reported as success.
        return {};
    }
    try {
        // An insert returns the key the database gave the row.
        const QVariant key = SqlRunner(m_db).value({sql, binds});
        // Only an insert takes the returned key; an update returns nothing to keep.
        if (m_state == State::Inserting && !key.isNull())
            m_values.insert(m_table.key, key);
    } catch (const SqlFailure& failure) {
        return failure.message();
    }
    return {};
}

QString RegisterRecord::save() {
    // Outside an edit nothing is written and success is reported.
    if (!isEditing())
        return {};
    TransactionGuard t(m_db);
    if (!t.started())
        return databaseError(t.error());
    QString err = write();
    if (err.isEmpty() && !t.commit())
        err = databaseError(t.error());
    // On failure the state and m_values stay as they were, still in edit, so the user can correct
    // and confirm again.
    if (!err.isEmpty())
        return err;
    markSaved();
    return {};
}

void RegisterRecord::markSaved() {
    // Called only after a commit: the working copy becomes what cancel returns to.
    m_loaded = m_values;
    m_state = State::Shown;
}

QString RegisterRecord::writeDelete() {
    try {
        SqlRunner(m_db).execute(
            {QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.key),
             {m_loaded.value(m_table.key)}});
    } catch (const SqlFailure& failure) {
        return failure.message();
    }
    return {};
}

QString RegisterRecord::remove() {
    // Only a shown record is deleted; during an edit this returns empty without deleting.
    if (m_state != State::Shown)
        return {};
    TransactionGuard t(m_db);
    if (!t.started())
        return databaseError(t.error());
    QString err = writeDelete();
    if (err.isEmpty() && !t.commit())
        err = databaseError(t.error());
    if (!err.isEmpty())
        return err;
    // Cleared only after the commit, so a refused delete leaves the record shown.
    clear();
    return {};
}
