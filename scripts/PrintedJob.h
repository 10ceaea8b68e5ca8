#pragma once
#include "JobScript.h"

#include <QString>
#include <QStringList>

// A job that runs the same from any folder, by hand or under a batch scheduler: it
// changes into the working folder (given absolute) and fails when it cannot, stops
// at its first failing command, and has neither a pause (nobody may be there to
// press Enter) nor a self-deletion (the text is not a file the program owns).
QStringList SelfContainedJobLines(ScriptDialect dialect, const QString& workingFolder,
                                  const QStringList& commandLines);
