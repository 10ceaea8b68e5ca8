#pragma once
// The job checks as a window shows them: each refusal said through the message
// interface, the outcome as a yes or no. The tests of scripts/ drive them so.
#include "JobScript.h"
#include "Messages.h"

inline bool RequireFile(const QString& fieldText, const QString& label, QString* path = nullptr)
{
    const QString refusal = FileRefusal(fieldText, label, path);
    if (!refusal.isEmpty())
        Messages().Warning(refusal);
    return refusal.isEmpty();
}

inline bool CheckOutputFile(const QString& fieldText, const QString& notSpecified, const QString& overwriteQuestion,
                            QString* path = nullptr, const QStringList& inputs = {}, bool* declined = nullptr)
{
    const OutputCheck check = CheckOutput(fieldText, notSpecified, overwriteQuestion, inputs, true);
    if (!check.refusal.isEmpty())
        Messages().Warning(check.refusal);
    if (declined && check.declined)
        *declined = true;
    if (path && check.passed())
        *path = check.path;
    return check.passed();
}

// True once the script is started.
inline bool RunJob(const EncodeJob& job, const CommandLines& commands)
{
    return DeliverJob(job, commands, JobDelivery::Launch).delivered;
}
