// One option of a parameter text read and rewritten, word by word as the tool
// receives it: what the stream guard's rules read and its fixes write.
#include "GuardParams.h"

#include <QtTest>

class TestGuardParams : public QObject {
    Q_OBJECT

private slots:
    void oneOptionIsRewritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("in place, the rest as written")
            << "-pix_fmt yuv420p -f rawvideo - | x265 --input - --input-res 3840x2160 --no-info" << "--input-res"
            << "1920x1080" << "-pix_fmt yuv420p -f rawvideo - | x265 --input - --input-res 1920x1080 --no-info";
        QTest::newRow("first occurrence only") << "--level 5 --level 5.1" << "--level" << "4.1" << "--level 4.1 --level 5.1";
        QTest::newRow("quoted value") << "--transfer \"bt709\"  --x" << "--transfer" << "smpte2084"
                                      << "--transfer smpte2084  --x";
        QTest::newRow("option=value") << "--input-depth=8 --rd 1" << "--input-depth" << "10"
                                      << "--input-depth=10 --rd 1";
        QTest::newRow("option without value") << "--level --rd 1" << "--level" << "4.1" << "--level 4.1 --rd 1";
        QTest::newRow("encoder option added last") << "-f rawvideo - | x265 --input -" << "--input-depth" << "10"
                                                   << "-f rawvideo - | x265 --input - --input-depth 10";
        QTest::newRow("ffmpeg option added first") << "-f rawvideo - | x265" << "-pix_fmt" << "yuv420p10le"
                                                   << "-pix_fmt yuv420p10le -f rawvideo - | x265";
        QTest::newRow("a negative number is a value") << "--cbqpoffs -2 --rd 1" << "--cbqpoffs" << "-1"
                                                      << "--cbqpoffs -1 --rd 1";
        QTest::newRow("flag already there") << "--open-gop --bluray-compat" << "--bluray-compat" << ""
                                            << "--open-gop --bluray-compat";
        QTest::newRow("flag added") << "--open-gop" << "--bluray-compat" << "" << "--open-gop --bluray-compat";
        QTest::newRow("empty text") << "" << "--uhd-bd" << "" << "--uhd-bd";
        QTest::newRow("a text that does not read stays") << "--level \"4.1" << "--level" << "4.1" << "--level \"4.1";
        QTest::newRow("an option inside a quoted value is not one") << "--x \"--level 5\" --level 5" << "--level"
                                                                   << "4.1" << "--x \"--level 5\" --level 4.1";
    }

    void oneOptionIsRewritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QCOMPARE(SetParamValue(text, option, value), result);
        if (result != text || ParamValue(text, option))
            QCOMPARE(ParamValue(result, option).value_or("<absent>"), value);
    }
};

QTEST_APPLESS_MAIN(TestGuardParams)
#include "tst_guardparams.moc"
