#pragma once
// The window's path fields by name, read and written as a user types them.
#include "uMain.h"

#include <QLineEdit>

inline const char* const kFileFields[] = {
    "edX264",     "edInput264",  "edOutput264", "edX265",     "edFFmpeg",
    "edInput265", "edOutput265", "edPythonDV",  "edScriptDV", "edDEE",
    "edDEELicense", "edFFMpegDV", "edInputDV",  "edMetadataDV", "edOutputBL",
    "edOutputEL", "edAudEac3To", "edAudFFMpeg", "edAudInput", "edAudOutput"};

inline QString Text(TfrmMain& w, const char* name)
{
    return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

inline void SetText(TfrmMain& w, const char* name, const QString& text)
{
    w.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}
