#pragma once
// An in-memory table with a cursor and a change log: the windows that edit
// registers and relationships hold copies of database rows here, let the user
// insert, change and delete them, and write the changes back in one
// transaction. Also the in-memory form of the error log and the SAGRES code
// lists (saved and loaded as XML data packets, see DataPacket.h).
//
// Rows have a natural order (load / append order); an index (see addIndex)
// or an index field list sorts the view, and an optional filter hides rows.
// Positions (recNo, row arguments) are always positions in the view: 0-based,
// -1 when there is no current row.
//
// Only from the main (GUI) thread.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QSqlQuery;

enum class FieldType { String, Integer, Float, Date, DateTime, Memo, Boolean };

struct FieldDef {
    FieldDef() = default;
    FieldDef(const QString& name, FieldType type = FieldType::String, int size = 0, const QString& label = {})
        : name(name), type(type), size(size), displayLabel(label) {}

    QString name;
    FieldType type = FieldType::String;
    int size = 0; // width of a String field (0: not limited)
    // Bits of an Integer field's column (16, 32 or 64): a typed value outside
    // its range is refused instead of reaching the database wrapped.
    int integerBits = 64;
    QString displayLabel;  // grid title; the name when empty
    bool readOnly = false; // the grid does not let the user type in it
    bool inUpdate = true;  // written back by applyUpdates (false for joined or computed columns)
    bool key = false;      // part of the key applyUpdates finds the row by
    bool required = false; // post refuses a null (for a new row also a blank text)
    QVariant defaultValue; // value of the field in a new row

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

// One refused row of an apply.
struct RefusedRow {
    enum Kind { Insert, Update, Delete };
    Kind kind = Update;
    QVariantList keyValues;        // the key values the statement used (the original ones for update/delete)
    QVariantList currentKeyValues; // the key as the row holds it now: locate(keyFields(), these) finds it
    QString error;                 // the database's error text
};

// Outcome of applyUpdates. When ok is false nothing was written (the
// transaction was rolled back) and error holds the first database error text,
// to be shown with TRATA_ERRO.
struct ApplyResult {
    bool ok = true;
    int applied = 0; // statements executed (and committed when ok)
    QString error;
    QList<RefusedRow> refused;
};

class ClientDataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    enum class RowStatus { Unmodified, Inserted, Modified };

    explicit ClientDataset(QObject* parent = nullptr);
    ~ClientDataset() override;

    // ---- structure -------------------------------------------------------
    // Defines the fields and opens the dataset empty (drops rows, log, indexes).
    void createDataset(const QList<FieldDef>& fields);
    // Closes: no fields' rows, state Inactive. Field definitions are kept.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    const QList<FieldDef>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when unknown
    FieldDef& field(const QString& name);      // asserts the field exists
    FieldDef& field(int index) { return m_fields[index]; }
    QStringList keyFields() const;

    // ---- loading from the database -------------------------------------
    // Prepares and runs sql with the bound values (positional), reads every
    // row into memory and opens the dataset; the key fields are marked. The
    // statement is kept for reload(). Returns false with lastError() set when
    // the database refuses the statement (the dataset is then left closed).
    bool open(QSqlDatabase db, const QString& sql, const QVariantList& params = {},
              const QStringList& keyFields = {});
    // Reads the rows of an executed query (fields from its record). No reload().
    bool loadFromQuery(QSqlQuery& query, const QStringList& keyFields = {});
    // Runs the last open() statement again (prepared anew, so other commits are
    // seen), drops the change log and goes back to the row with the same key
    // values when it still exists, else to the first row.
    bool reload();
    QString lastError() const { return m_lastError; }

    // ---- cursor ------------------------------------------------------------
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_cursor; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moving posts a pending insert or edit first (as the grids expect).
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Case-insensitive / starts-with comparisons apply to text fields.
    struct LocateOptions {
        bool caseInsensitive = false;
        bool partialKey = false;
    };
    bool locate(const QStringList& fieldNames, const QVariantList& values, LocateOptions options);
    bool locate(const QStringList& fieldNames, const QVariantList& values) {
        return locate(fieldNames, values, LocateOptions());
    }
    bool locate(const QString& fieldName, const QVariant& value) {
        return locate(QStringList{fieldName}, QVariantList{value});
    }

    // ---- values of the current row (the edit buffer while editing) ------
    QVariant value(const QString& name) const;
    QVariant value(int fieldIndex) const;
    QString text(const QString& name) const { return value(name).toString(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    // Values of any row of the view (posted values; the edit buffer for the
    // row being edited).
    QVariant valueAt(int row, int fieldIndex) const;
    QVariant valueAt(int row, const QString& name) const { return valueAt(row, fieldIndex(name)); }
    RowStatus rowStatus(int row) const;
    // Original (loaded) value of a changed row; the current value otherwise.
    QVariant oldValueAt(int row, int fieldIndex) const;

    // ---- editing -------------------------------------------------------------
    // Adds an empty row before the current one (insert) or at the end (append)
    // and enters Insert state. With an index active, the posted row moves to
    // its sorted place and stays current.
    void insert();
    void append();
    void edit(); // no-op while already inserting or editing; needs a current row
    // Sets a field of the edit buffer; enters Edit state first when browsing.
    // Values are converted to the field's type (empty text to null for non-text).
    // Returns false (buffer untouched) when the value does not convert, e.g.
    // "abc" for an integer field, or the field is unknown.
    bool setValue(const QString& name, const QVariant& value);
    bool setValue(int fieldIndex, const QVariant& value);
    // The conversion setValue applies; ok is false when it is impossible.
    QVariant convert(int fieldIndex, const QVariant& value, bool* ok = nullptr) const;
    // Refuses (false, lastError() = "Field 'X' must have a value", state kept)
    // when a required field is empty. Moving, sorting, filtering, inserting and
    // applying post first and do nothing when the post is refused.
    bool post();
    void cancel();
    void remove(); // deletes the current row (cancels an insert in progress)

    // ---- change log --------------------------------------------------------
    int changeCount() const; // inserted + changed + deleted rows pending
    bool hasChanges() const { return changeCount() > 0; }
    void cancelUpdates();  // back to the loaded (or last merged) rows
    void mergeChangeLog(); // accept the changes as the new original rows
    // Writes the log into table inside one transaction: DELETE and UPDATE find
    // the row by keyFields (the fields marked key when empty) with its original
    // values; UPDATE sets the changed fields; INSERT writes the non-null
    // fields. Only fields with inUpdate take part; every value is bound.
    // All or nothing: when the database refuses any row, the transaction is
    // rolled back, every refused deletion is undone (the row is back in the
    // view as it was) and the refused insertions and changes stay in the log
    // as the user left them, so they can be corrected and saved again. When
    // everything is accepted, it commits and merges the log. The transaction
    // is its own: the connection must have none open (Firebird undoes just the
    // failed statement, so every row is tried and all refusals are reported).
    // Keys the database assigns (CODIGO 0 turned into a code by a trigger)
    // are seen after reload().
    ApplyResult applyUpdates(QSqlDatabase db, const QString& table, const QStringList& keyFields = {});

    // ---- all rows (persistence) --------------------------------------------
    // Every row in natural order with its posted values; index and filter ignored.
    int totalRowCount() const { return int(m_rows.size()); }
    QVariantList rowValues(int natural) const { return m_rows[natural].values; }
    // Replaces the rows by rows already stored (an empty change log), keeping the
    // fields; values are converted to the field types. Goes to the first row.
    void setStoredRows(const QList<QVariantList>& rows);

    // ---- sorting -------------------------------------------------------------
    struct IndexDef {
        QString name;
        QStringList fields;
        QStringList descFields; // those of fields that sort descending
        bool caseInsensitive = false;
    };
    void addIndex(const QString& name, const QStringList& fields, const QStringList& descFields = {},
                  bool caseInsensitive = false);
    void clearIndexes(); // also deselects the index (natural order or index field names)
    const QList<IndexDef>& indexes() const { return m_indexes; }
    // Selects an index by name ("" for none). The sort is stable: equal rows keep
    // their natural order. The current row stays current.
    void setIndex(const QString& name);
    QString indexName() const { return m_indexName; }
    // Orders by a field list (ascending) without an index definition; clears indexName.
    void setIndexFieldNames(const QStringList& fields);
    QStringList indexFieldNames() const { return m_indexFieldNames; }

    // ---- filtering -----------------------------------------------------------
    // Rows for which the predicate answers false are hidden. The predicate reads
    // a row through valueOf(fieldIndex). An empty function removes the filter.
    using RowValue = std::function<QVariant(int fieldIndex)>;
    using Filter = std::function<bool(const RowValue& valueOf)>;
    void setFilter(Filter filter);

signals:
    // The whole view changed (open, close, reload, sort, filter, cancelUpdates...).
    void aboutToReset();
    void reset();
    // A row of the view was added / will go.
    void rowsAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // A row's shown values changed (edit buffer or post).
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged(ClientDataset::State state);

private:
    bool openOnce(QSqlDatabase db, const QString& sql, const QVariantList& params,
                  const QStringList& keyFields);
    struct Row {
        QVariantList values;
        QVariantList original; // as loaded / merged; empty unless Modified
        RowStatus status = RowStatus::Unmodified;
        quint64 logSeq = 0; // order in which the row entered the change log
    };
    struct DeletedRow {
        Row row;            // as it was in the view when deleted
        int naturalPos = 0; // where it goes back when restored
        quint64 seq = 0;
    };

    bool checkBrowse(); // posts a pending insert/edit
    QVariantList defaultValues() const;
    void setState(State s);
    void setCursor(int row);
    void rebuildView();
    void rowsReplaced();
    std::function<bool(int, int)> orderLess() const; // empty when the view is in natural order
    void resetView(int keepNatural);
    void placeAfterPost(int natural);
    bool accepted(int natural) const;
    int naturalOf(int viewRow) const;
    int viewOf(int natural) const;
    void insertNatural(int natural, Row row);
    void removeNatural(int natural);
    void restoreDeleted(const std::vector<int>& deletedIndexes);
    QVariantList keyValuesOfCurrent() const;
    void clearRows();

    QList<FieldDef> m_fields;
    std::vector<Row> m_rows;           // natural order
    std::vector<int> m_view;           // natural positions, sorted and filtered
    std::vector<DeletedRow> m_deleted; // pending deletions, in log order
    State m_state = State::Inactive;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    QVariantList m_buffer;  // edit buffer of the current row
    int m_editNatural = -1; // natural position of the row being edited/inserted
    quint64 m_nextSeq = 1;

    QList<IndexDef> m_indexes;
    QString m_indexName;
    QStringList m_indexFieldNames;
    Filter m_filter;

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_params;
    QString m_lastError;
};
