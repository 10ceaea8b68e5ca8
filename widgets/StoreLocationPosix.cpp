#include "StoreFile.h"

#include <QStandardPaths>

QString UserStoreFile()
{
    // Where QSettings keeps its native (INI) file, named without constructing a
    // QSettings: that reads the file at once, and a FIFO there would block it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brenmoor/Corvane.conf");
}
