// The settings file's text: values written here read back unchanged through
// QSettings, and a merge changes only the lines of the keys it sets.
#include "IniText.h"

#include <QtTest>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString WriteAndReadBack(const QTemporaryDir& dir, const QByteArray& text, const QString& key, int round)
{
    // A new name each time: QSettings caches the files it has read.
    const QString path = dir.filePath(QStringLiteral("round%1.conf").arg(round));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return QStringLiteral("<not written>");
    f.close();
    const QVariant v = QSettings(path, QSettings::IniFormat).value(key);
    return v.metaType().id() == QMetaType::QString ? v.toString() : QStringLiteral("<not a text: %1>").arg(v.typeName());
}

} // namespace

class TestIniText : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    int round_ = 0;

private slots:
    void valueReadsBackUnchanged_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("plain path") << "/usr/bin/x264";
        QTest::newRow("commas read as a list unless quoted") << "a, b,c";
        QTest::newRow("semicolon and equals") << "x;y=z";
        QTest::newRow("blanks at both ends") << "  padded  ";
        QTest::newRow("quotes and backslashes") << R"(C:\dir "quoted" \\server\)";
        QTest::newRow("control characters before hex digits") << QStringLiteral("\x01" "a\x1f" "9\t" "F\n\r\v\a\b\f");
        QTest::newRow("NUL before a digit") << QString(QChar(0)) + QStringLiteral("7");
        QTest::newRow("type tag look-alikes") << "@ByteArray(abc)";
        QTest::newRow("at sign alone") << "@";
        QTest::newRow("two at signs") << "@@Invalid()";
        QTest::newRow("non-ASCII and beyond the BMP") << QStringLiteral("/v/\u00e9t\u00e9 \u4e2d/\U0001F600.264");
        QTest::newRow("DEL") << QStringLiteral("a\x7f" "b");
        QTest::newRow("parameter text") << R"x(--colorprim "bt2020" --master-display "G(13250,34500)WP(15635,16450)L(40000000,50)" --max-cll "1000,400")x";
    }

    void valueReadsBackUnchanged()
    {
        QFETCH(QString, value);
        const QString key = QStringLiteral("edX264.Text");
        const QByteArray text = "[General]\n" + IniKey(key) + '=' + IniValue(value) + '\n';
        QCOMPARE(WriteAndReadBack(dir_, text, key, ++round_), value);
    }

    void keyReadsBackUnchanged()
    {
        const QString key = QStringLiteral("odd key%\u00e9");
        const QByteArray text = "[General]\n" + IniKey(key) + "=v\n";
        QCOMPARE(WriteAndReadBack(dir_, text, key, ++round_), QStringLiteral("v"));
    }

    void mergeChangesOnlyTheKeysItSets_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        const QList<QPair<QString, QString>> set = {{"Top", "5"}, {"edX264.Text", "/new/x264"}};
        QTest::newRow("empty file") << QByteArray() << QByteArray("[General]\nTop=5\nedX264.Text=/new/x264\n");
        QTest::newRow("replaced in place, the rest kept")
            << QByteArray("[General]\nLeft=1\nTop=2\njunk line\n; comment\n[Presets]\nTop=9\n")
            << QByteArray("[General]\nLeft=1\nTop=5\njunk line\n; comment\nedX264.Text=/new/x264\n[Presets]\nTop=9\n");
        QTest::newRow("no top-level section yet")
            << QByteArray("[Presets]\nTop=9")
            << QByteArray("[Presets]\nTop=9\n[General]\nTop=5\nedX264.Text=/new/x264\n");
        QTest::newRow("CRLF, last line without a break")
            << QByteArray("[General]\r\nTop = 2")
            << QByteArray("[General]\r\nTop=5\r\nedX264.Text=/new/x264\r\n");
        QTest::newRow("continued line replaced whole, bad bytes elsewhere kept")
            << QByteArray("[General]\nTop=2\\\n3\nedX265.Text=/v/\xff.265\n")
            << QByteArray("[General]\nTop=5\nedX265.Text=/v/\xff.265\nedX264.Text=/new/x264\n");
        QTest::newRow("a key given twice")
            << QByteArray("Top=1\n[General]\nTop=2\n")
            << QByteArray("Top=5\n[General]\nTop=5\nedX264.Text=/new/x264\n");
    }

    void mergeChangesOnlyTheKeysItSets()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        const QByteArray merged = MergeIniEntries(file, {{"Top", "5"}, {"edX264.Text", "/new/x264"}});
        QCOMPARE(merged, expected);
        QCOMPARE(IniEntries(merged).value("Top"), QByteArray("5"));
        QCOMPARE(WriteAndReadBack(dir_, merged, QStringLiteral("Top"), ++round_), QStringLiteral("5"));
        QCOMPARE(WriteAndReadBack(dir_, merged, QStringLiteral("edX264.Text"), ++round_), QStringLiteral("/new/x264"));
    }

    void entriesAreTheRawBytesOfTheTopLevel()
    {
        const auto entries = IniEntries("a=1\n[General]\nedX264.Text = /v/\xff.264 \n[Other]\nb=2\n");
        QCOMPARE(entries.value("a"), QByteArray("1"));
        QCOMPARE(entries.value("edX264.Text"), QByteArray("/v/\xff.264"));
        QVERIFY(!entries.contains("b"));
    }
};

QTEST_MAIN(TestIniText)
#include "tst_IniText.moc"
