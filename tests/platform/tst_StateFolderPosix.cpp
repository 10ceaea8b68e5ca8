// Where the queue lives, and its lock: one holder at a time, none kept by a job.
#include "StateFolder.h"

#include "ScopedEnv.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>

class TestStateFolder : public QObject {
    Q_OBJECT

private slots:
    void theFolderFollowsTheVariables_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder");
        QTest::newRow("state home") << QByteArray("/s") << QByteArray("/h") << "/s/corvane/queue";
        QTest::newRow("a relative state home is ignored")
            << QByteArray("rel") << QByteArray("/h") << "/h/.local/state/corvane/queue";
        QTest::newRow("no state home") << QByteArray() << QByteArray("/h") << "/h/.local/state/corvane/queue";
    }
    void theFolderFollowsTheVariables()
    {
        QFETCH(QByteArray, state);
        QFETCH(QByteArray, home);
        QFETCH(QString, folder);
        const ScopedEnv s("XDG_STATE_HOME", state.isEmpty() ? std::nullopt : std::optional<QByteArray>(state));
        const ScopedEnv h("HOME", home);
        std::string error;
        QCOMPARE(QString::fromStdString(sys::QueueFolder(&error)), folder);
        QVERIFY(error.empty());
    }

    void oneHolderAtATime()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        std::intptr_t first = -1, second = -1;
        std::string error;
        QCOMPARE(sys::TryLockFolder(folder, &first, &error), sys::LockResult::Taken);
        // A job started by the holder must not inherit the lock.
        QVERIFY(fcntl(int(first), F_GETFD) & FD_CLOEXEC);
        QCOMPARE(sys::TryLockFolder(folder, &second, &error), sys::LockResult::HeldElsewhere);
        sys::UnlockFolder(first);
        QCOMPARE(sys::TryLockFolder(folder, &second, &error), sys::LockResult::Taken);
        sys::UnlockFolder(second);
        QCOMPARE(sys::TryLockFolder(folder + "/missing", &second, &error), sys::LockResult::Failed);
        QVERIFY(error.find(folder + "/missing") != std::string::npos);
    }
};

QTEST_GUILESS_MAIN(TestStateFolder)
#include "tst_StateFolderPosix.moc"
