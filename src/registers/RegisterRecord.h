#pragma once
// The one record a register window shows or edits, and its way back to the
// database. A record is loaded by a statement (which may bring read-only
// columns such as the agent's name beside the stored ones), edited or
// appended in memory, and written back by its key in a transaction of its own
// or in one the caller holds.
//
// When the database refuses a write, nothing of the user's work is lost: a
// refused insert or change stays in the record, still in edit, so the user can
// correct it and confirm again or cancel; a refused delete leaves the record
// shown as it was.

#include "shell/SqlStatement.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

struct RecordTable {
    QString table;       // e.g. VODAV_AGENTEPOLITICO
    QString key;         // the column updates and deletes find the row by
    QStringList columns; // stored columns, the key included
    bool generatedKey;   // a new row posted with key 0 gets its key from the database
};

class RegisterRecord {
public:
    enum class State { Empty, Shown, Inserting, Editing };

    RegisterRecord(QSqlDatabase db, RecordTable table);

    // Loads the first row of `sql`. False when there is
    // none (the record is then empty) or when the statement failed (see error()).
    bool load(const SqlStatement& sql);
    void clear();

    // Starts a new record with `initial` values (key 0 for generated keys).
    void append(const QVariantMap& initial = {});
    // Puts the shown record in edit; false when no record is shown.
    bool edit();
    // Abandons the edit or the insertion: back to the record as loaded (or empty).
    void cancel();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Inserting || m_state == State::Editing; }
    bool hasRecord() const { return m_state != State::Empty; }

    QVariant value(const QString& column) const { return m_values.value(column); }
    void setValue(const QString& column, const QVariant& v) { m_values.insert(column, v); }
    const QVariantMap& values() const { return m_values; }

    // Writes the insertion or the change in a transaction of its own. Returns
    // the database's error text, empty on success (the record is then shown
    // with the key the database gave it).
    QString save();
    // Deletes the shown record in a transaction of its own; error text or empty.
    QString remove();

    // For callers that hold a transaction over several records: writes the
    // insertion or change without committing (error text or empty), and, once
    // the caller has committed, marks the record as stored.
    QString write();
    void markSaved();

    QString error() const { return m_error; }

private:
    bool loadOnce(const SqlStatement& sql);
    QString writeDelete();

    QSqlDatabase m_db;
    RecordTable m_table;
    State m_state = State::Empty;
    QVariantMap m_values;
    QVariantMap m_loaded;
    QString m_error;
};
