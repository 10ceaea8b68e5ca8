#include "PageChecks.h"

#include "JobQueue.h"
#include "Messages.h"

#include <QDir>
#include <QLineEdit>
#include <QWidget>

bool RequireField(ComposedJob& job, QLineEdit* field, const QString& label, QString* path)
{
    job.refusal = FileRefusal(field->text(), label, path);
    if (job.refusal.isEmpty())
        return true;
    job.focus = field;
    return false;
}

bool CheckOutputField(ComposedJob& job, bool askOverwrite, QLineEdit* field, QString* path, const QStringList& inputs,
                      const QString& notSpecified, const QString& overwriteQuestion)
{
    const OutputCheck check = CheckOutput(field->text(), notSpecified, overwriteQuestion, inputs, askOverwrite);
    if (check.passed()) {
        *path = check.path;
        return true;
    }
    job.refusal = check.refusal;
    job.declined = check.declined;
    // A declined overwrite is the user's choice; anything else is the field's fault.
    if (!check.declined)
        job.focus = field;
    return false;
}

namespace {

// The job's script and record in the queue folder, or a message saying why not.
DeliveredJob Enqueue(const ComposedJob& job, DeliveredJob outcome)
{
    QString error;
    const QString folder = DefaultQueueFolder(&error);
    if (!folder.isEmpty())
        outcome.queuedAs = AddJob(folder, {job.page, job.input, job.output, job.script.workingFolder, outcome.lines},
                                  &error);
    if (outcome.queuedAs.isEmpty()) {
        Messages().Warning(error);
        return {};
    }
    return outcome;
}

} // namespace

DeliveredJob DeliverPageJob(const ComposedJob& job, JobDelivery how)
{
    // Not reported here: a folder that cannot be made fails the script's save, which says so.
    if (how != JobDelivery::Show && how != JobDelivery::Print && !job.folderToMake.isEmpty())
        QDir().mkpath(job.folderToMake);
    if (!job.refusal.isEmpty())
        Messages().Warning(job.refusal);
    if (job.focus)
        job.focus->setFocus();
    if (job.stopped())
        return {};
    // Approved: the checks passed and the questions were answered.
    const DeliveredJob outcome = DeliverJob(job.script, job.commands, how);
    return how == JobDelivery::Queue && outcome.delivered ? Enqueue(job, outcome) : outcome;
}
