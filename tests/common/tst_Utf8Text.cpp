#include "Utf8Text.h"

#include <QtTest>

class TestUtf8Text : public QObject {
    Q_OBJECT
private slots:
    void Names_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("ascii") << QByteArray("film.264") << true << QStringLiteral("film.264");
        QTest::newRow("umlaut and emoji") << QByteArray("\xc3\xa9\xf0\x9f\x8e\xac.mkv") << true
                                          << QStringLiteral("é🎬.mkv");
        QTest::newRow("lone ff") << QByteArray("\xff.264") << false << QStringLiteral("\\xFF.264");
        QTest::newRow("latin-1 e acute") << QByteArray("caf\xe9.mkv") << false << QStringLiteral("caf\\xE9.mkv");
        QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf" "b") << false << QStringLiteral("a\\xC0\\xAFb");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false << QStringLiteral("\\xED\\xA0\\x80");
        QTest::newRow("cut sequence at end") << QByteArray("x\xe6\x97") << false << QStringLiteral("x\\xE6\\x97");
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false
                                        << QStringLiteral("\\xF4\\x90\\x80\\x80");
    }
    void Names()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, escaped);
        QCOMPARE(IsValidUtf8(bytes), valid);
        QCOMPARE(EscapeInvalidUtf8(bytes), escaped);
    }
    void MessageNamesTheEscapedName()
    {
        QCOMPARE(NotUtf8Message(QByteArray("/v/\xff.264")),
                 QStringLiteral("The name is not valid UTF-8: /v/\\xFF.264"));
    }
};

QTEST_APPLESS_MAIN(TestUtf8Text)
#include "tst_Utf8Text.moc"
