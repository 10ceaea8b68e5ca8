// corvane budget: its arguments, its exit statuses, and the real program writing
// the bitrate alone on one line without a display.
#include "BudgetCommand.h"

#include "BudgetFormula.h"

#include <QtTest>

namespace {

QList<QByteArray> Args(const QString& line)
{
    QList<QByteArray> args;
    for (const QString& a : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        args << a.toUtf8();
    return args;
}

} // namespace

class TestBudgetCommand : public QObject {
    Q_OBJECT
private slots:
    void bitrateLine_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<qint64>("kbps");
        QTest::newRow("bd25 defaults") << "--disc bd25 --duration 02:00:00" << ExpectedVideoBudget(25025314816LL, 200, 7200, {});
        QTest::newRow("bd50 audio") << "--duration 02:31:07 --audio 640 --disc bd50 --audio 192"
                                    << ExpectedVideoBudget(50050629632LL, 200, 9067, {640, 192});
        QTest::newRow("bd100 reserve") << "--disc BD100 --duration 03:00:00 --reserve 5.25 --audio 1536"
                                       << ExpectedVideoBudget(100103356416LL, 525, 10800, {1536});
        QTest::newRow("comma reserve") << "--disc bd25 --duration 01:00:00 --reserve 0,5"
                                       << ExpectedVideoBudget(25025314816LL, 50, 3600, {});
        QTest::newRow("size in MB") << "--disc 4700 --duration 01:30:00 --audio 192 --reserve 0"
                                    << ExpectedVideoBudget(4700000000LL, 0, 5400, {192});
        QTest::newRow("max above") << "--disc bd25 --duration 02:00:00 --max 99999"
                                   << ExpectedVideoBudget(25025314816LL, 200, 7200, {});
        QTest::newRow("max caps") << "--disc bd50 --duration 01:00:00 --max 40000" << qint64(40000);
    }

    void bitrateLine()
    {
        QFETCH(QString, args);
        QFETCH(qint64, kbps);
        const BudgetOutcome o = ComputeBudget(Args(args));
        QCOMPARE(o.exitStatus, 0);
        QCOMPARE(o.text, QString::number(kbps) + QLatin1Char('\n'));
    }

    void refusedOrWrong_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("word"); // the message names the cause
        QTest::newRow("zero duration") << "--disc bd25 --duration 00:00:00" << 1 << "duration";
        QTest::newRow("audio fills the disc") << "--disc 1 --duration 00:00:01 --audio 7667" << 1 << "audio";
        QTest::newRow("bd66 has no byte count") << "--disc bd66 --duration 01:00:00" << 1 << "BD-66";
        QTest::newRow("no disc") << "--duration 01:00:00" << 2 << "--disc";
        QTest::newRow("no duration") << "--disc bd25" << 2 << "--duration";
        QTest::newRow("unknown disc") << "--disc bd30 --duration 01:00:00" << 2 << "--disc";
        QTest::newRow("zero MB") << "--disc 0 --duration 01:00:00" << 2 << "--disc";
        QTest::newRow("bad duration") << "--disc bd25 --duration 1:30" << 2 << "--duration";
        QTest::newRow("value missing") << "--disc bd25 --duration" << 2 << "--duration";
        QTest::newRow("disc twice") << "--disc bd25 --disc bd50 --duration 01:00:00" << 2 << "twice";
        QTest::newRow("bad audio") << "--disc bd25 --duration 01:00:00 --audio 640k" << 2 << "--audio";
        QTest::newRow("reserve 100") << "--disc bd25 --duration 01:00:00 --reserve 100" << 2 << "--reserve";
        QTest::newRow("reserve 3 decimals") << "--disc bd25 --duration 01:00:00 --reserve 1.125" << 2 << "--reserve";
        QTest::newRow("max zero") << "--disc bd25 --duration 01:00:00 --max 0" << 2 << "--max";
        QTest::newRow("unknown option") << "--disc bd25 --duration 01:00:00 --fast" << 2 << "--fast";
    }

    void refusedOrWrong()
    {
        QFETCH(QString, args);
        QFETCH(int, status);
        QFETCH(QString, word);
        const BudgetOutcome o = ComputeBudget(Args(args));
        QCOMPARE(o.exitStatus, status);
        QVERIFY2(o.text.contains(word), qPrintable(o.text));
        QVERIFY(!o.text.contains(QLatin1Char('\n')) || status == 2); // a refusal is one line
    }

    void theProgramNeedsNoDisplay_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("bitrate") << "budget --disc bd25 --duration 02:00:00 --audio 640" << 0
                                 << QByteArray::number(ExpectedVideoBudget(25025314816LL, 200, 7200, {640})) + '\n';
        QTest::newRow("refused") << "budget --disc bd25 --duration 00:00:00" << 1 << QByteArray();
        QTest::newRow("usage") << "budget --disc bd25" << 2 << QByteArray();
        QTest::newRow("its help") << "budget --help" << 0 << QByteArray(ComputeBudget({"--help"}).text.toLatin1());
    }

    void theProgramsHelpNamesIt()
    {
        QProcess p;
        p.start(QStringLiteral(CORVANE_EXECUTABLE), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().contains("corvane budget --disc"));
    }

    void theProgramNeedsNoDisplay()
    {
        QFETCH(QString, args);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CORVANE_EXECUTABLE), args.split(QLatin1Char(' ')));
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        QCOMPARE(p.readAllStandardOutput(), out);
        const QByteArray err = p.readAllStandardError();
        if (status == 0)
            QVERIFY2(err.isEmpty(), err.constData());
        else
            QVERIFY2(err.startsWith("corvane: "), err.constData());
    }
};

QTEST_APPLESS_MAIN(TestBudgetCommand)
#include "tst_budgetcommand.moc"
