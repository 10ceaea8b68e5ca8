#include "StoreFile.h"

#include <QSettings>

QString UserStoreFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brenmoor"),
                     QStringLiteral("Corvane"))
        .fileName();
}
