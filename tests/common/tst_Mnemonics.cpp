// Alt-letter choice for a page's captions, the '&' marking and reading it back.
#include "Mnemonics.h"

#include <QtTest>

class TestMnemonics : public QObject {
    Q_OBJECT
private slots:
    void positions_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("expected"); // the chosen characters, '-' for none
        QTest::addColumn<int>("optionalFrom");
        QTest::newRow("word starts first") << QStringList{"Input file", "Output file"} << "" << "io" << -1;
        QTest::newRow("second word's start") << QStringList{"Input file", "Info"} << "" << "fi" << -1;
        QTest::newRow("taken is skipped") << QStringList{"Close", "Constant bitrate"} << "c" << "lb" << -1;
        QTest::newRow("letter case aside") << QStringList{"Edit", "edge"} << "" << "de" << -1;
        QTest::newRow("scarce chooses first") << QStringList{"Info file", "i"} << "" << "fi" << -1;
        QTest::newRow("digits serve") << QStringList{"2-pass", "Pause"} << "" << "2p" << -1;
        QTest::newRow("nothing left") << QStringList{"ab", "ba", "a"} << "" << "b-a" << -1;
        QTest::newRow("no letters at all") << QStringList{"\u2026", "ok"} << "" << "-o" << -1;
        // First come, first served, "Ab" would keep a and "Ac" find nothing left.
        QTest::newRow("scarce wins") << QStringList{"Ab", "a"} << "b" << "-a" << -1;
        QTest::newRow("optional ones give way") << QStringList{"Ab", "a"} << "b" << "a-" << 1;
        QTest::newRow("moved to make room") << QStringList{"Ab", "Ca", "Ac"} << "" << "bca" << -1;
    }

    void positions()
    {
        QFETCH(QStringList, captions);
        QFETCH(QString, taken);
        QFETCH(QString, expected);
        QFETCH(int, optionalFrom);
        const QList<int> positions = MnemonicPositions(captions, taken, optionalFrom);
        QString chosen;
        for (int i = 0; i < captions.size(); ++i)
            chosen += positions[i] < 0 ? QChar(u'-') : captions[i].at(positions[i]).toLower();
        QCOMPARE(chosen, expected);
    }

    void marking_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << "Input file" << 0 << "&Input file" << "i";
        QTest::newRow("inside") << "Set fps" << 4 << "Set &fps" << "f";
        QTest::newRow("own ampersand doubled") << "R&D" << 2 << "R&&&D" << "d";
        QTest::newRow("none") << "R&D" << -1 << "R&&D" << "";
    }

    void marking()
    {
        QFETCH(QString, caption);
        QFETCH(int, position);
        QFETCH(QString, shown);
        QFETCH(QString, letter);
        QCOMPARE(WithMnemonic(caption, position), shown);
        const QChar read = MnemonicOf(shown);
        QCOMPARE(read.isNull() ? QString() : QString(read), letter);
    }
};

QTEST_APPLESS_MAIN(TestMnemonics)
#include "tst_Mnemonics.moc"
