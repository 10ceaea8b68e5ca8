#include "StoreFile.h"

#include <QSettings>

QString UserStoreFile()
{
    // The native format's file (Corvane.conf), read and written as INI text.
    return QSettings(QSettings::UserScope, QStringLiteral("Brenmoor"), QStringLiteral("Corvane")).fileName();
}
