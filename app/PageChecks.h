#pragma once
#include "JobScript.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// A page's job as a value: what its checks came to, its command lines and how its
// script is to be written. The caller decides what becomes of it.
struct ComposedJob {
    QString refusal;           // shown instead of the job
    QWidget* focus = nullptr;  // the field to put right after a refusal
    bool declined = false;     // an overwrite question answered No: nothing more is said
    EncodeJob script;
    CommandLines commands;
    // Made before the job runs, even when a later check stops it (the Dolby
    // Vision temp folder, which holds the script).
    QString folderToMake;

    bool stopped() const { return !refusal.isEmpty() || declined; }
};

// The job-script checks on a field of the window. A passed check hands over the
// field's path, decided once, for the command line; a failed one stops the job with
// its message and the field to focus, so the user can put it right at once.
bool RequireField(ComposedJob& job, QLineEdit* field, const QString& label, QString* path);
// `inputs`: the page's input paths, which the output may never be. Without
// askOverwrite an existing output passes unasked.
bool CheckOutputField(ComposedJob& job, bool askOverwrite, QLineEdit* field, QString* path, const QStringList& inputs,
                      const QString& notSpecified = QStringLiteral("Output file not specified."),
                      const QString& overwriteQuestion = QStringLiteral("Output file already exists. Overwrite?"));

// Hands the job to the caller's way: makes the folder it needs when it is to run,
// shows a refusal and focuses its field, or delivers the script.
DeliveredJob DeliverPageJob(const ComposedJob& job, JobDelivery how);
