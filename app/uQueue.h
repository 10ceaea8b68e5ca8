#pragma once
#include "QueueRecord.h"

#include <QDialog>
#include <QList>
#include <QString>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTreeWidget;

// The job queue, non-modal: its jobs as the queue folder holds them, the changes a
// user makes to it, and Run queue, which opens one terminal for the runner. It
// follows the folder through a watcher and never waits on a process.
class TQueueWindow : public QDialog {
    Q_OBJECT
public:
    // program: what Run queue starts with --run-queue --pause.
    TQueueWindow(QWidget* parent, const QString& program);

    // Reads the folder again; the selection stays on the same job where it still is.
    void Refresh();
    QString Folder() const { return folder_; }

    QTreeWidget* lvQueue = nullptr;
    QLabel* lbQueueFolder = nullptr;
    QPushButton* btnQueueUp = nullptr;
    QPushButton* btnQueueDown = nullptr;
    QPushButton* btnQueueRemove = nullptr;
    QPushButton* btnQueueRetry = nullptr;
    QPushButton* btnQueueClear = nullptr;
    QPushButton* btnQueueScript = nullptr;
    QPushButton* btnRunQueue = nullptr;
    QPushButton* btnQueueClose = nullptr;

private:
    const QueueRecord* Selected() const;
    // Runs a change on the folder, shows its failure, and reads the folder again.
    void Change(bool done, const QString& error);
    void ShowScript();
    void RunQueue();
    void UpdateButtons();
    void Watch();

    QString program_;
    QString folder_;
    QList<QueueRecord> records_;
    QFileSystemWatcher* watcher_ = nullptr;
};

// The line that starts the runner in its terminal, in this build's dialect.
QString RunQueueCommandLine(const QString& program);
