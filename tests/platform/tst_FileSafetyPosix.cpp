// What sits at a name never receives a job script written there: a link is replaced,
// not written through; a FIFO or folder is refused at once; a short write says what
// failed and where, and keeps the old file. Identity sees through links.
#include "FileSizeLimit.h"
#include "FileSafety.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void replacesWhatIsAtTheName_data()
    {
        QTest::addColumn<QString>("planted"); // what is put at the name first
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("regular file") << "file";
        QTest::newRow("symlink to a file") << "symlink";
        QTest::newRow("dangling symlink") << "dangling";
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("symlink to a device") << "devlink";
    }

    void replacesWhatIsAtTheName()
    {
        QFETCH(QString, planted);
        QTemporaryDir dir;
        const QString name = dir.filePath("encode_DV.sh");
        const QString victim = dir.filePath("victim");
        Write(victim, "precious");
        QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
        if (planted == "file")
            Write(name, "old script, much longer than the new one");
        else if (planted == "symlink")
            QVERIFY(QFile::link(victim, name));
        else if (planted == "dangling")
            QVERIFY(QFile::link(dir.filePath("nowhere/at/all"), name));
        else if (planted == "hardlink")
            QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(name).constData()), 0);
        else if (planted == "devlink")
            QVERIFY(QFile::link("/dev/full", name));

        std::string error;
        QVERIFY2(sys::ReplaceFile(name.toStdString(), "new script\n", 0700, &error), error.c_str());
        QCOMPARE(Read(name), QByteArray("new script\n"));
        QCOMPARE(Read(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(victim).isExecutable());
        struct stat st {};
        QCOMPARE(lstat(QFile::encodeName(name).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_mode & 07777, 0700u);
        QCOMPARE(st.st_nlink, nlink_t(1));
        // Nothing but the name, the victim and what was planted for the dangling link.
        QCOMPARE(Entries(dir.path()), (QStringList{"encode_DV.sh", "victim"}));
    }

    void refusesWhatCannotBeReplaced_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("said");
        QTest::newRow("FIFO") << "fifo" << "FIFO";
        QTest::newRow("folder") << "folder" << "folder";
    }

    // A FIFO opened for writing would wait for a reader for ever.
    void refusesWhatCannotBeReplaced()
    {
        QFETCH(QString, planted);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString name = dir.filePath("encode_DV.sh");
        if (planted == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(name));
        std::string error;
        QVERIFY(!sys::ReplaceFile(name.toStdString(), "new script\n", 0700, &error));
        const QString message = QString::fromStdString(error);
        QVERIFY2(message.contains(name) && message.contains(said), qPrintable(message));
        QCOMPARE(Entries(dir.path()), QStringList{"encode_DV.sh"});
    }

    void shortWriteSaysWhatAndWhereAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("job.sh");
        Write(name, "old");
        const std::string bytes(4096, 'x');
        std::string error;
        bool written;
        {
            FileSizeLimit limit(1000);
            written = sys::ReplaceFile(name.toStdString(), bytes, 0700, &error);
        }
        QVERIFY(!written);
        const QString message = QString::fromStdString(error);
        QVERIFY2(message.contains(dir.path()) && message.contains("stopped after 1000 of 4096 bytes") &&
                     message.contains(QString::fromLocal8Bit(strerror(EFBIG))),
                 qPrintable(message));
        QCOMPARE(Read(name), QByteArray("old"));
        QCOMPARE(Entries(dir.path()), QStringList{"job.sh"});
    }

    void sameFileSeesThroughLinks_data()
    {
        QTest::addColumn<QString>("other"); // how the second name reaches the file
        QTest::addColumn<bool>("same");
        QTest::newRow("the name itself") << "name" << true;
        QTest::newRow("another spelling") << "dotted" << true;
        QTest::newRow("symlink") << "symlink" << true;
        QTest::newRow("hard link") << "hardlink" << true;
        QTest::newRow("a copy") << "copy" << false;
        QTest::newRow("missing") << "missing" << false;
    }

    void sameFileSeesThroughLinks()
    {
        QFETCH(QString, other);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString file = dir.filePath("in.wav");
        Write(file, "audio");
        QString second = dir.filePath("second");
        if (other == "name")
            second = file;
        else if (other == "dotted")
            second = dir.path() + "/./in.wav";
        else if (other == "symlink")
            QVERIFY(QFile::link(file, second));
        else if (other == "hardlink")
            QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
        else if (other == "copy")
            QVERIFY(QFile::copy(file, second));
        QCOMPARE(sys::SameFile(file.toStdString(), second.toStdString()), same);
        QCOMPARE(sys::SameFile(second.toStdString(), file.toStdString()), same);
    }

    void enteringAFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enterable");
        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("file") << "file" << false;
        QTest::newRow("missing") << "missing" << false;
    }

    void enteringAFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enterable);
        QTemporaryDir dir;
        QString path = dir.path();
        if (kind == "file")
            Write(path = dir.filePath("f"), "x");
        else if (kind == "missing")
            path = dir.filePath("gone");
        std::string reason;
        QCOMPARE(sys::CanEnterFolder(path.toStdString(), &reason), enterable);
        QCOMPARE(reason.empty(), enterable);
    }
};

QTEST_GUILESS_MAIN(TestFileSafety)
#include "tst_FileSafetyPosix.moc"
