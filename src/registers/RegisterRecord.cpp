#include "registers/RegisterRecord.h"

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

RegisterRecord::RegisterRecord(QSqlDatabase db, RecordTable table) : db_(std::move(db)), table_(std::move(table)) {}

bool RegisterRecord::load(const QString& sql, const QVariantList& values) {
    clear();
    error_.clear();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        error_ = databaseErrorText(q.lastError());
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        error_ = databaseErrorText(q.lastError());
        return false;
    }
    if (!q.next()) {
        if (q.lastError().isValid())
            error_ = databaseErrorText(q.lastError());
        return false;
    }
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        QVariant v = r.value(i);
        // CHAR columns arrive padded.
        if (v.typeId() == QMetaType::QString)
            v = v.toString().trimmed();
        values_.insert(r.fieldName(i).toUpper(), v);
    }
    loaded_ = values_;
    state_ = State::Shown;
    return true;
}

void RegisterRecord::clear() {
    values_.clear();
    loaded_.clear();
    state_ = State::Empty;
}

void RegisterRecord::append(const QVariantMap& initial) {
    values_ = initial;
    if (table_.generatedKey && !values_.contains(table_.key))
        values_.insert(table_.key, 0);
    state_ = State::Inserting;
}

bool RegisterRecord::edit() {
    if (state_ != State::Shown)
        return false;
    state_ = State::Editing;
    return true;
}

void RegisterRecord::cancel() {
    values_ = loaded_;
    state_ = loaded_.isEmpty() ? State::Empty : State::Shown;
}

QString RegisterRecord::write() {
    QSqlQuery q(db_);
    QVariantList binds;
    QString sql;
    if (state_ == State::Inserting) {
        QStringList marks;
        for (const QString& c : table_.columns) {
            marks << QStringLiteral("?");
            QVariant v = values_.value(c);
            if (c == table_.key && table_.generatedKey && (v.isNull() || v.toString().trimmed().isEmpty()))
                v = 0;
            binds << v;
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(table_.table, table_.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                       table_.key);
    } else if (state_ == State::Editing) {
        QStringList sets;
        for (const QString& c : table_.columns) {
            sets << c + QStringLiteral(" = ?");
            binds << values_.value(c);
        }
        binds << loaded_.value(table_.key);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(table_.table, sets.join(QStringLiteral(", ")), table_.key);
    } else {
        return {};
    }
    if (!q.prepare(sql))
        return databaseErrorText(q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        return databaseErrorText(q.lastError());
    if (state_ == State::Inserting) {
        if (q.next())
            values_.insert(table_.key, q.value(0));
        else if (q.lastError().isValid())
            return databaseErrorText(q.lastError());
    }
    return {};
}

QString RegisterRecord::save() {
    if (!isEditing())
        return {};
    TransactionGuard t(db_);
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
    loaded_ = values_;
    state_ = State::Shown;
}

QString RegisterRecord::writeDelete() {
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_.table, table_.key)))
        return databaseErrorText(q.lastError());
    q.addBindValue(loaded_.value(table_.key));
    if (!q.exec())
        return databaseErrorText(q.lastError());
    return {};
}

QString RegisterRecord::remove() {
    if (state_ != State::Shown)
        return {};
    TransactionGuard t(db_);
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
