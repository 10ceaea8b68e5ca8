#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// The settings file's own reading and writing: only a regular file of sane size is
// read, and a write replaces the whole file at once or leaves it as it was.

// A larger store is not read: reading it froze start-up, and no run writes one.
constexpr qint64 kStoreLimit = 1024 * 1024;

struct StoreRead {
    enum Kind { Absent, Read, NotRegular, TooLarge, Unreadable } kind = Absent;
    QByteArray bytes;
    QString reason; // for Unreadable, in the system's words
};
StoreRead ReadStoreFile(const QString& path);
// Absent, or a regular file within the limit: what QSettings may be let at.
bool MayOpenStoreFile(const QString& path);

// The whole text to a new file in the same folder, every write and the flush
// checked, then renamed over `path`. False with the reason when anything failed;
// `path` is then as it was.
bool WriteStoreFile(const QString& path, const QByteArray& bytes, QString* reason);

// Reads the store as it is now (absent counts as empty), lets `change` make the
// new whole text from it and writes that through WriteStoreFile; nothing is written
// when the text stays the same. False with the reason when the store is no regular
// file, too large, unreadable, would grow past the limit or could not be written;
// `found` tells what was there.
bool UpdateStoreFile(const QString& path, const std::function<QByteArray(const QByteArray&)>& change,
                     QString* reason, StoreRead::Kind* found = nullptr);

// Renames the file aside, beside itself, under its name with the date and time
// added; never over an existing file. The new name, or empty with the reason.
QString KeepAside(const QString& path, QString* reason);

// The per-user settings file; empty where the store is not a file (the registry).
QString UserStoreFile();
