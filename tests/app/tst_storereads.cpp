// Reading the settings store never loses what it holds: a store that is no regular
// file or too large is neither read nor overwritten, lines it cannot parse and values
// it cannot restore stay.
#include "uMain.h"

#include "DefaultParams.h"
#include "Presets.h"
#include "StoreFile.h"
#include "TDirectoryEdit.h"
#include "TSpinEdit.h"

#include "StoreFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <csignal>
#include <sys/stat.h>

class TestStoreReads : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); }

    void init() { ClearStoreFolder(store_); }

    void storeThatIsNoRegularFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("device through a link") << "device";
        QTest::newRow("folder") << "folder";
    }

    void storeThatIsNoRegularFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(store_.path());
        QFile::remove(store_.path());
        QVERIFY(!QFileInfo::exists(store_.path()));
        if (kind == "fifo")
            QCOMPARE(mkfifo(path.constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store_.path()));
        else
            QVERIFY(QDir().mkdir(store_.path()));
        TestMessages boxes;
        boxes.ExpectInfo();
        {
            TfrmMain w; // a read of a FIFO would never return
            QCOMPARE(w.PageDV()->mParamsDV->toPlainText(), kDefaultParamsDV);
            w.Page264()->edX264->setText(QStringLiteral("/changed/x264"));
        }
        QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join('|')));
        QCOMPARE(boxes.warnings.size(), 1); // at the start, none at the save
        QVERIFY2(boxes.warnings[0].contains(store_.path()) && boxes.warnings[0].contains("not a regular file"),
                 qPrintable(boxes.warnings[0]));
        const QFileInfo there(store_.path());
        QCOMPARE(there.isSymLink(), kind == "device");
        QVERIFY(!there.isFile());
        QCOMPARE(FilesIn(store_.folder()), QStringList{QStringLiteral("Corvane.conf")});
    }

    void oversizedStoreIsKeptAsideUnread_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("within the limit, with room for the window's entries") << kStoreLimit - 8192 << true;
        QTest::newRow("one byte over") << kStoreLimit + 1 << false;
        QTest::newRow("ten megabytes") << 10 * kStoreLimit << false;
    }

    void oversizedStoreIsKeptAsideUnread()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QByteArray big = "[General]\nedX264.Text=/big/x264\n[Padding]\n";
        for (int i = 0; big.size() < size; ++i)
            big += "p" + QByteArray::number(i) + '=' + QByteArray(100, 'x') + '\n';
        big.truncate(size - 1);
        big += '\n';
        QCOMPARE(qint64(big.size()), size);
        QVERIFY(store_.setBytes(big));
        TestMessages boxes;
        if (!read)
            boxes.ExpectInfo();
        {
            TfrmMain w;
            QCOMPARE(w.Page264()->edX264->text() == QStringLiteral("/big/x264"), read);
            w.Page265()->edX265->setText(QStringLiteral("/after/x265"));
        }
        QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join('|')));
        QVERIFY(boxes.allAnswered());
        QCOMPARE(TfrmMain().Page265()->edX265->text(), QStringLiteral("/after/x265"));
        const QStringList files = FilesIn(store_.folder());
        if (read) {
            QCOMPARE(files, QStringList{QStringLiteral("Corvane.conf")});
            return;
        }
        QCOMPARE(files.size(), 2);
        const QString aside = files.at(files.at(0) == QStringLiteral("Corvane.conf") ? 1 : 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^Corvane\\.conf\\.\\d{4}-\\d\\d-\\d\\d-\\d{6}$")).match(aside).hasMatch(),
                 qPrintable(aside));
        QFile kept(QDir(store_.folder()).filePath(aside));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll() == big); // byte for byte
        QCOMPARE(boxes.warnings.size(), 1);
        QVERIFY2(boxes.warnings[0].contains(store_.path()) && boxes.warnings[0].contains(kept.fileName()) &&
                     boxes.warnings[0].contains("larger than 1 MB"),
                 qPrintable(boxes.warnings[0]));
    }

    void junkLinesAreNoWriteFailure_data()
    {
        QTest::addColumn<QByteArray>("junk");
        QTest::newRow("words") << QByteArray("this is not an entry");
        QTest::newRow("broken section") << QByteArray("[[General");
        QTest::newRow("entry without a key") << QByteArray("=value");
        QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe", 4);
    }

    void junkLinesAreNoWriteFailure()
    {
        QFETCH(QByteArray, junk);
        firstRun();
        QVERIFY(store_.setBytes(store_.bytes() + junk + '\n'));
        TestMessages boxes;
        {
            TfrmMain w;
            QCOMPARE(w.Page264()->edX264->text(), QStringLiteral("/first/x264")); // the good lines still count
            w.Page265()->edX265->setText(QStringLiteral("/junk/x265"));
        }
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('|')));
        QVERIFY(store_.bytes().contains(junk + '\n')); // kept: nothing is dropped unasked
        TfrmMain again;
        QCOMPARE(again.Page265()->edX265->text(), QStringLiteral("/junk/x265"));
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('|')));
    }

    void valueThatCannotBeRestoredIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("path with a byte that is never UTF-8")
            << "edInputDV.Text" << QByteArray("/v/\xff.264")
            << R"(The stored value of edInputDV.Text was not restored. The name is not valid UTF-8: /v/\xFF.264)";
        QTest::newRow("tool path with a broken sequence")
            << "edX264.Text" << QByteArray("/opt/\xc3(x264")
            << R"(The stored value of edX264.Text was not restored. The name is not valid UTF-8: /opt/\xC3(x264)";
        QTest::newRow("parameter text with an overlong slash")
            << "OtherParamsDV" << QByteArray("-g \xc0\xaf 24")
            << R"(The stored value of OtherParamsDV was not restored. The name is not valid UTF-8: -g \xC0\xAF 24)";
        QTest::newRow("text longer than its field")
            << "edTempDV.Text" << QByteArray("/t/") + QByteArray(40000, 't')
            << "The stored value of edTempDV.Text is 40003 characters long, more than the 32767 its field takes; "
               "it was not restored.";
    }

    void valueThatCannotBeRestoredIsReportedAndKept()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);
        firstRun();
        QList<QByteArray> lines = store_.bytes().split('\n');
        const QByteArray line = key.toLatin1() + '=' + value;
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const QByteArray& l) { return l.startsWith(key.toLatin1() + '='); });
        QVERIFY(it != lines.end());
        *it = line;
        QVERIFY(store_.setBytes(lines.join('\n')));
        TestMessages boxes;
        boxes.ExpectInfo();
        {
            TfrmMain w;
            QCOMPARE(boxes.warnings, QStringList{message});
            QCOMPARE(w.PageDV()->edInputDV->text(), QString());
            QCOMPARE(w.PageDV()->edTempDV->text(), QString());
            QCOMPARE(w.Page264()->edX264->text() == QStringLiteral("/first/x264"), key != QStringLiteral("edX264.Text"));
            QCOMPARE(w.PageDV()->mParamsDV->toPlainText(), kDefaultParamsDV);
            for (const QLineEdit* e : w.findChildren<QLineEdit*>())
                QVERIFY2(!e->text().contains(QChar(QChar::ReplacementCharacter)) && e->text().size() < 40000,
                         qPrintable(e->objectName()));
            w.Page265()->edX265->setText(QStringLiteral("/other/x265"));
        }
        QVERIFY2(boxes.unexpected.isEmpty(), qPrintable(boxes.unexpected.join('|')));
        QCOMPARE(boxes.warnings.size(), 1); // no failure at the save
        QVERIFY(store_.bytes().contains(line + '\n')); // left as it was
        QVERIFY(store_.bytes().contains("/other/x265"));
    }
};

QTEST_MAIN(TestStoreReads)
#include "tst_storereads.moc"
