#pragma once
// A delivery is all or nothing. A run writes its files into a staging folder
// inside the output folder and, only when every file is written and closed,
// moves them over the previous delivery's files together. A failed,
// cancelled or killed run leaves the previous delivery as it was, and no file
// under a final name that is not complete.
//
// Moving 41 files is not one step. The staging folder gets a "complete" mark
// before the first move; the previous files are first moved aside into it
// (which is also the test that each of them can be replaced), then the new
// ones take their names, and the previous ones are deleted only once every
// move succeeded. A move that fails puts everything back. A run that finds a
// marked staging folder (the moves were cut short by a kill or a power cut)
// finishes those moves first; an unmarked one is the rest of a failed run and
// is removed.
//
// The output folder may be shared: nothing here follows a symbolic link. A
// link in place of the staging folder or the lock is refused, staged files
// are created anew (never through a link), and nothing outside the output
// folder is ever deleted.
//
// One run at a time per output folder: a lock file there names the
// workstation and process that holds it. A killed run's lock is taken over
// (same workstation: its process is gone; another workstation: the lock was
// not refreshed for a few minutes, see refresh()).

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

class DeliveryStaging {
public:
    // `folder` ends with a separator (the run's output folder).
    explicit DeliveryStaging(const QString& folder);
    ~DeliveryStaging(); // discards what was not committed

    // Takes the folder's lock and prepares an empty staging folder. False with
    // the user's message when another run holds the lock, the folder cannot
    // be written, or a link stands where the lock or the staging folder go.
    bool begin(QString* message);
    // Where the run writes the file that will be `folder + name`.
    QString stagedPath(const QString& name) const;
    // Creates the staged file `name` for writing; refuses a name that already
    // exists in the staging folder (a link put there is never followed).
    bool openStaged(const QString& name, QFile& file, QString* error) const;
    // Keeps the lock fresh for other workstations; call between files.
    void refresh();
    // Moves every staged file over its final name and releases the lock.
    // False with the reason when a move failed; previousKept() then says
    // whether the folder was put back as it was.
    bool commit(QString* message);
    // Removes the staged files and releases the lock; the folder keeps the
    // previous delivery.
    void discard();
    // After a failed commit: true when the folder holds the previous delivery
    // as it was; false when putting it back failed too, and the folder holds
    // files of both runs (the commit's message lists whose each file is).
    bool previousKept() const { return m_previousKept; }

    static QString stagingFolderName() { return QStringLiteral(".sagres-gerando"); }
    static QString lockFileName() { return QStringLiteral(".sagres-gerando.lock"); }
    static QString completeMarkName() { return QStringLiteral(".completo"); }

    // Tests make chosen moves fail: a non-empty text returned for a move is
    // its error, and the move is not made.
    using MoveFailure = std::function<QString(const QString& from, const QString& to)>;
    void setMoveFailureForTests(MoveFailure failure) { m_moveFailure = std::move(failure); }

private:
    bool finishMarkedMoves(QString* message);
    bool move(const QString& from, const QString& to, QString* error) const;
    QString m_folder;
    QString m_staging;
    std::unique_ptr<QLockFile> m_lock;
    bool m_open = false;
    bool m_previousKept = true;
    MoveFailure m_moveFailure;
};
