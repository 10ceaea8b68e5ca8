// The disc budget: the bitrate that fills a disc, its cap and its refusals.
#include "DiscBudget.h"

#include <QtTest>

namespace {

using Wide = __int128;

// The formula as written, every factor kept apart, as an exact fraction:
// ((bytes × (100 − reserve)/100) × 184/192 × 8 / seconds − audio) / 1000, floored.
// Reserve in hundredths of a percent. -1 when below one kb/s.
qint64 Expected(qint64 bytes, int reserveHundredths, qint64 seconds, const QList<qint64>& audio)
{
    const Wide num = Wide(bytes) * (10000 - reserveHundredths) * 184 * 8;
    const Wide den = Wide(10000) * 192 * seconds;
    Wide audioBits = 0;
    for (qint64 a : audio)
        audioBits += Wide(a) * 1000;
    const Wide rest = num - audioBits * den; // video bits per second, times den
    if (rest < den * 1000)
        return -1;
    return qint64(rest / (den * 1000));
}

constexpr qint64 kBD25 = 25025314816LL;
constexpr qint64 kBD50 = 50050629632LL;
constexpr qint64 kBD100 = 100103356416LL;

} // namespace

class TestDiscBudget : public QObject {
    Q_OBJECT
private slots:
    void knownDiscsHoldThePublishedCapacities()
    {
        QCOMPARE(FindDisc(QStringLiteral("bd25"))->bytes, kBD25);
        QCOMPARE(FindDisc(QStringLiteral("BD50"))->bytes, kBD50);
        QCOMPARE(FindDisc(QStringLiteral("bd100"))->bytes, kBD100);
        QVERIFY(!FindDisc(QStringLiteral("bd66")));
        QVERIFY(!FindDisc(QStringLiteral("25")));
    }

    void bitrateFillsTheDisc_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QList<qint64>>("audio");
        QTest::newRow("BD-25 2h, one AC-3") << kBD25 << 200 << qint64(7200) << QList<qint64>{640};
        QTest::newRow("BD-25 1:45:17, no audio, no reserve") << kBD25 << 0 << qint64(6317) << QList<qint64>{};
        QTest::newRow("BD-50 2:31:07, three tracks") << kBD50 << 200 << qint64(9067) << QList<qint64>{1536, 640, 192};
        QTest::newRow("BD-50 3h, reserve 7.5") << kBD50 << 750 << qint64(10800) << QList<qint64>{448, 448};
        QTest::newRow("BD-100 4:12:59, 99.99 reserve") << kBD100 << 9999 << qint64(15179) << QList<qint64>{};
        QTest::newRow("4700 MB 1h30") << qint64(4700) * kBytesPerMB << 200 << qint64(5400) << QList<qint64>{192};
        // 60 MB in 23 s is exactly 20 000 kb/s: the floor must not slip to 19 999.
        QTest::newRow("exactly on a whole kb/s") << qint64(60) * kBytesPerMB << 0 << qint64(23) << QList<qint64>{};
        QTest::newRow("one byte short of it") << qint64(60) * kBytesPerMB - 1 << 0 << qint64(23) << QList<qint64>{};
        QTest::newRow("one audio bit/s over it") << qint64(60) * kBytesPerMB << 0 << qint64(23) << QList<qint64>{0, 1};
        QTest::newRow("a petabyte in a second") << kMaxDiscBytes << 0 << qint64(1) << QList<qint64>{};
    }

    void bitrateFillsTheDisc()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, reserve);
        QFETCH(qint64, seconds);
        QFETCH(QList<qint64>, audio);
        BudgetRequest request;
        request.discBytes = bytes;
        request.reserveHundredths = reserve;
        request.seconds = seconds;
        request.audioKbps = audio;
        const BudgetResult r = VideoBudget(request);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(r.videoKbps, Expected(bytes, reserve, seconds, audio));
        QVERIFY(!r.capped);
        QVERIFY(r.message.isEmpty());
    }

    void exactBoundaryIsItsOwnValue()
    {
        BudgetRequest request;
        request.discBytes = 60 * kBytesPerMB;
        request.reserveHundredths = 0;
        request.seconds = 23;
        QCOMPARE(VideoBudget(request).videoKbps, 60 * kBytesPerMB * 23 / 3 / 23 / 1000);
    }

    void capIsThePagesMaximum_data()
    {
        QTest::addColumn<qint64>("max");
        const qint64 free = Expected(kBD50, 200, 7200, {640});
        QTest::newRow("below") << free - 1;
        QTest::newRow("equal") << free;
        QTest::newRow("above") << free + 1;
        QTest::newRow("x264 maximum") << qint64(40000);
    }

    void capIsThePagesMaximum()
    {
        QFETCH(qint64, max);
        const qint64 free = Expected(kBD50, 200, 7200, {640});
        BudgetRequest request;
        request.discBytes = kBD50;
        request.seconds = 7200;
        request.audioKbps = {640};
        request.maxKbps = max;
        const BudgetResult r = VideoBudget(request);
        QVERIFY(r.ok);
        QCOMPARE(r.videoKbps, qMin(free, max));
        QCOMPARE(r.capped, free > max);
    }

    void refusals_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("reserve");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QList<qint64>>("audio");
        QTest::addColumn<QString>("word"); // the message names the cause
        QTest::newRow("zero duration") << kBD25 << 200 << qint64(0) << QList<qint64>{640} << "duration";
        QTest::newRow("negative duration") << kBD25 << 200 << qint64(-5) << QList<qint64>{} << "duration";
        const qint64 whole = Expected(kBD25, 200, 60, {}); // all the disc carries, in kb/s
        QTest::newRow("audio fills the disc") << kBD25 << 200 << qint64(60) << QList<qint64>{whole} << "audio";
        QTest::newRow("audio overfills it") << kBD25 << 200 << qint64(60) << QList<qint64>{whole, 640} << "audio";
        // A third of a bit per second is left: no whole kb/s.
        QTest::newRow("less than 1 kb/s left") << qint64(60) * kBytesPerMB + 1 << 0 << qint64(23)
                                               << QList<qint64>{20000} << "audio";
        QTest::newRow("reserve 100") << kBD25 << 10000 << qint64(60) << QList<qint64>{} << "reserve";
        QTest::newRow("no disc") << qint64(0) << 200 << qint64(60) << QList<qint64>{} << "disc";
        QTest::newRow("negative audio") << kBD25 << 200 << qint64(60) << QList<qint64>{-640} << "audio";
    }

    void refusals()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, reserve);
        QFETCH(qint64, seconds);
        QFETCH(QList<qint64>, audio);
        QFETCH(QString, word);
        BudgetRequest request;
        request.discBytes = bytes;
        request.reserveHundredths = reserve;
        request.seconds = seconds;
        request.audioKbps = audio;
        request.maxKbps = 40000;
        const BudgetResult r = VideoBudget(request);
        QVERIFY(!r.ok);
        QCOMPARE(r.videoKbps, qint64(0));
        QVERIFY(!r.message.isEmpty());
        QVERIFY2(r.message.contains(word, Qt::CaseInsensitive), qPrintable(r.message));
    }

    void durationText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("page field") << "01:30:00" << qint64(5400);
        QTest::newRow("every part") << "02:03:04" << qint64(2 * 3600 + 3 * 60 + 4);
        QTest::newRow("99 minutes") << "00:99:00" << qint64(5940);
        QTest::newRow("long hours") << "100:00:01" << qint64(360001);
        QTest::newRow("zero") << "00:00:00" << qint64(0);
        QTest::newRow("blank group") << "00:1 :00" << qint64(-1);
        QTest::newRow("no seconds") << "01:30" << qint64(-1);
        QTest::newRow("letters") << "ab:cd:ef" << qint64(-1);
        QTest::newRow("fraction") << "00:00:01.5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }

    void durationText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(DurationSeconds(text), seconds);
    }
};

QTEST_APPLESS_MAIN(TestDiscBudget)
#include "tst_discbudget.moc"
