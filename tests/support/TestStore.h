#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

// Moves the per-user config folder into a temporary one for the life of the
// object, so the window finds its store there as it finds the user's, and a test
// never reads or writes the user's settings. Objects nest: the last made is in use
// until it goes. clear() empties it: call it from init() so every test function
// starts from a first run.
class TestStore {
public:
    TestStore() : before_(qgetenv("XDG_CONFIG_HOME")), had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QDir().mkpath(folder());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~TestStore() { had_ ? qputenv("XDG_CONFIG_HOME", before_) : qunsetenv("XDG_CONFIG_HOME"); }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    QString path() const { return QDir(folder()).filePath(QStringLiteral("Corvane.conf")); }
    QString folder() const { return dir_.filePath(QStringLiteral("Brenmoor")); }
    // Through QSettings: it keeps the files it has read cached within the process.
    // Whatever a test left in the store's place (a FIFO, a link, a folder) goes first.
    void clear() const
    {
        const QFileInfo there(path());
        if (there.isSymLink() || (there.exists() && !there.isFile()))
            there.isDir() && !there.isSymLink() ? QDir(path()).removeRecursively() : QFile::remove(path());
        QSettings s(path(), QSettings::IniFormat);
        s.clear();
        s.sync();
    }
    // Writes entries straight into the store, as an earlier run would have left them.
    void write(const QString& key, const QVariant& value) const
    {
        QSettings s(path(), QSettings::IniFormat);
        s.setValue(key, value);
    }
    QVariant read(const QString& key) const
    {
        return QSettings(path(), QSettings::IniFormat).value(key);
    }
    // The file's bytes as they are, and the file replaced by these bytes.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool setBytes(const QByteArray& bytes) const
    {
        QFile f(path());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir dir_;
    QByteArray before_;
    bool had_;
};
