#pragma once
#include <QString>

// help.chm in the parent folder of the executable's folder.
QString HelpFilePath(const QString& executablePath);

// The user manual: the installed share/doc/corvane/manual.html beside the program's
// folder, else the copy beside the program (a build tree); where neither exists,
// the installed place, where it belongs.
QString ManualPath(const QString& executablePath);

// Opens the encoders topic of the help file when it exists, otherwise the user
// manual. Empty when a viewer took it; else the message telling where the manual is.
QString OpenHelpTopic(const QString& executablePath);
