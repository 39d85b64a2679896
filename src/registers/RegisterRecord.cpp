#include "registers/RegisterRecord.h"

#include "shell/LockWait.h"
#include "shell/Reconnect.h"
#include "shell/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString databaseErrorText(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Erro desconhecido no banco de dados") : text;
}

RegisterRecord::RegisterRecord(QSqlDatabase db, RecordTable table)
    : m_db(std::move(db)), m_table(std::move(table)) {
}

bool RegisterRecord::load(const QString& sql, const QVariantList& values) {
    if (loadOnce(sql, values) || m_error.isEmpty())
        return m_state == State::Shown;
    // A connection lost since the last read (a server restarted) is opened again.
    QString why;
    if (reopenLostConnection(m_db, m_error, &why))
        return loadOnce(sql, values);
    if (!why.isEmpty())
        m_error = why;
    return false;
}

bool RegisterRecord::loadOnce(const QString& sql, const QVariantList& values) {
    clear();
    m_error.clear();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_error = databaseErrorText(q.lastError());
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = databaseErrorText(q.lastError());
        return false;
    }
    if (!q.next()) {
        if (q.lastError().isValid())
            m_error = databaseErrorText(q.lastError());
        return false;
    }
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        QVariant v = r.value(i);
        // CHAR columns arrive padded.
        if (v.typeId() == QMetaType::QString)
            v = v.toString().trimmed();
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
    m_state = m_loaded.isEmpty() ? State::Empty : State::Shown;
}

QString RegisterRecord::write() {
    QSqlQuery q(m_db);
    QVariantList binds;
    QString sql;
    if (m_state == State::Inserting) {
        QStringList marks;
        for (const QString& c : m_table.columns) {
            marks << QStringLiteral("?");
            QVariant v = m_values.value(c);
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
        binds << m_loaded.value(m_table.key);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(m_table.table, sets.join(QStringLiteral(", ")), m_table.key);
    } else {
        return {};
    }
    if (!q.prepare(sql))
        return databaseErrorText(q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!execLimited(q))
        return databaseErrorText(q.lastError());
    if (m_state == State::Inserting) {
        if (q.next())
            m_values.insert(m_table.key, q.value(0));
        else if (q.lastError().isValid())
            return databaseErrorText(q.lastError());
    }
    return {};
}

QString RegisterRecord::save() {
    if (!isEditing())
        return {};
    TransactionGuard t(m_db);
    if (!t.started())
        return databaseErrorText(t.error());
    QString err = write();
    if (err.isEmpty() && !t.commit())
        err = databaseErrorText(t.error());
    if (!err.isEmpty())
        return err;
    markSaved();
    return {};
}

void RegisterRecord::markSaved() {
    m_loaded = m_values;
    m_state = State::Shown;
}

QString RegisterRecord::writeDelete() {
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.key)))
        return databaseErrorText(q.lastError());
    q.addBindValue(m_loaded.value(m_table.key));
    if (!execLimited(q))
        return databaseErrorText(q.lastError());
    return {};
}

QString RegisterRecord::remove() {
    if (m_state != State::Shown)
        return {};
    TransactionGuard t(m_db);
    if (!t.started())
        return databaseErrorText(t.error());
    QString err = writeDelete();
    if (err.isEmpty() && !t.commit())
        err = databaseErrorText(t.error());
    if (!err.isEmpty())
        return err;
    clear();
    return {};
}
