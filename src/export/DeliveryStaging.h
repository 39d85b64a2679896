#pragma once
// A delivery is all or nothing. A run writes its files into a staging folder
// inside the output folder and, only when every file is written and closed,
// moves them over the previous delivery's files together. A failed,
// cancelled or killed run leaves the previous delivery as it was, and no file
// under a final name that is not complete.
//
// Moving 41 files is not one step: the staging folder gets a "complete" mark
// before the first move, and a run that finds a marked staging folder (the
// moves were cut short by a kill or a power cut) finishes those moves first;
// an unmarked one is the rest of a failed run and is removed.
//
// One run at a time per output folder: a lock file there names the
// workstation and process that holds it. A killed run's lock is taken over
// (same workstation: its process is gone; another workstation: the lock was
// not refreshed for a few minutes, see refresh()).

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

class DeliveryStaging {
public:
    // `folder` ends with a separator (the run's output folder).
    explicit DeliveryStaging(const QString& folder);
    ~DeliveryStaging(); // discards what was not committed

    // Takes the folder's lock and prepares an empty staging folder. False with
    // the user's message when another run holds the lock or the folder cannot
    // be written.
    bool begin(QString* message);
    // Where the run writes the file that will be `folder + name`.
    QString stagedPath(const QString& name) const;
    // Keeps the lock fresh for other workstations; call between files.
    void refresh();
    // Moves every staged file over its final name and releases the lock.
    // False with the reason when a move failed (the staging folder stays
    // marked, so the next run completes the moves).
    bool commit(QString* message);
    // Removes the staged files and releases the lock; the folder keeps the
    // previous delivery.
    void discard();

    static QString stagingFolderName() { return QStringLiteral(".sagres-gerando"); }
    static QString lockFileName() { return QStringLiteral(".sagres-gerando.lock"); }

private:
    bool finishMarkedMoves(QString* message);
    QString m_folder;
    QString m_staging;
    std::unique_ptr<QLockFile> m_lock;
    bool m_open = false;
};
