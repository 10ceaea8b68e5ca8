#include "StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

StoreRead ReadStoreFile(const QString& path)
{
    StoreRead r;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return r;
    // A FIFO or device would block the read or never end.
    if (!info.isFile()) {
        r.kind = StoreRead::NotRegular;
        return r;
    }
    if (info.size() > kStoreLimit) {
        r.kind = StoreRead::TooLarge;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.kind = StoreRead::Unreadable;
        r.reason = f.errorString();
        return r;
    }
    r.bytes = f.read(kStoreLimit + 1); // it may have grown since
    if (f.error() != QFileDevice::NoError) {
        r.kind = StoreRead::Unreadable;
        r.reason = f.errorString();
    } else {
        r.kind = r.bytes.size() > kStoreLimit ? StoreRead::TooLarge : StoreRead::Read;
    }
    if (r.kind != StoreRead::Read)
        r.bytes.clear();
    return r;
}

bool MayOpenStoreFile(const QString& path)
{
    const QFileInfo info(path);
    return (!info.exists() && !info.isSymLink()) || (info.isFile() && info.size() <= kStoreLimit);
}

bool WriteStoreFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *reason = QStringLiteral("the folder %1 could not be created").arg(folder);
        return false;
    }
    // QSaveFile writes to a new temporary file beside the store and renames it
    // over the store on commit, after syncing it; unbuffered, so each write's
    // count is the system's.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = f.errorString();
        return false;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *reason = QStringLiteral("only %1 of %2 bytes could be written (%3)")
                          .arg(done)
                          .arg(bytes.size())
                          .arg(f.errorString());
            f.cancelWriting();
            return false;
        }
        done += n;
    }
    if (!f.flush() || !f.commit()) {
        *reason = f.errorString();
        return false;
    }
    return true;
}

bool UpdateStoreFile(const QString& path, const std::function<QByteArray(const QByteArray&)>& change,
                     QString* reason, StoreRead::Kind* found)
{
    const StoreRead now = ReadStoreFile(path);
    if (found)
        *found = now.kind;
    switch (now.kind) {
    case StoreRead::Absent:
    case StoreRead::Read:
        break;
    case StoreRead::NotRegular:
        *reason = QStringLiteral("it is not a regular file");
        return false;
    case StoreRead::TooLarge:
        *reason = QStringLiteral("it is larger than 1 MB");
        return false;
    case StoreRead::Unreadable:
        *reason = now.reason;
        return false;
    }
    const QByteArray changed = change(now.bytes);
    if (now.kind == StoreRead::Read ? changed == now.bytes : changed.isEmpty())
        return true;
    // The next start would refuse it and set it aside.
    if (changed.size() > kStoreLimit) {
        *reason = QStringLiteral("the settings would take %1 bytes, more than the 1 MB a settings file may hold")
                      .arg(changed.size());
        return false;
    }
    return WriteStoreFile(path, changed, reason);
}

QString KeepAside(const QString& path, QString* reason)
{
    const QString stem = path + QLatin1Char('.') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString aside = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(aside))
            continue;
        QFile f(path);
        if (f.rename(aside))
            return aside;
        *reason = f.errorString();
        return {};
    }
    *reason = QStringLiteral("every name for it is taken");
    return {};
}
