// A damaged store restores what it can and every page still encodes; an unwritable
// store says so and keeps the old one.
#include "uMain.h"

#include "StoredSettings.h"
#include "TSpinEdit.h"

#include "EncodeEveryPage.h"
#include "TestMessages.h"
#include "TestStore.h"
#include "UndeletableFolder.h"

#include <QtTest>
#include <QComboBox>

class TestSettingsFailures : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QTemporaryDir work_;

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void damagedStore_data()
    {
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<bool>("reported"); // too long for the line fields: said, not cut
        QTest::newRow("not a number") << "twelve" << false;
        QTest::newRow("index past every list") << "99" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("far out of range") << "99999999999999999999" << false;
        QTest::newRow("check state that is none") << "maybe" << false;
        QTest::newRow("very long text") << QString(100000, QLatin1Char('x')) << true;
        QTest::newRow("control characters") << QStringLiteral("\x01\x02\x7f\x1b[0m") << false;
        QTest::newRow("list-looking text") << "a, b, c" << false;
    }

    void damagedStore()
    {
        QFETCH(QString, hostile);
        QFETCH(bool, reported);
        for (const TStoredSetting& s : StoredSettings())
            store_.write(s.Key(), hostile);
        auto boxes = std::make_unique<TestMessages>();
        if (reported)
            boxes->ExpectInfo();
        TfrmMain w;
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('|')));
        QCOMPARE(boxes->warnings.size(), int(reported));
        for (const QLineEdit* e : w.findChildren<QLineEdit*>())
            QVERIFY2(e->text() != hostile.left(e->maxLength()) || !reported, qPrintable(e->objectName())); // none cut
        boxes.reset(); // the encodes answer their own
        for (QComboBox* c : w.findChildren<QComboBox*>())
            QVERIFY2(c->currentIndex() >= 0 && c->currentIndex() < c->count(), qPrintable(c->objectName()));
        for (TSpinEdit* s : w.findChildren<TSpinEdit*>())
            QVERIFY2(s->value() >= s->minimum() && s->value() <= s->maximum(), qPrintable(s->objectName()));
        QVERIFY(w.PageAudio()->rbAudEac3To->isChecked() != w.PageAudio()->rbAudFFMpeg->isChecked());
        for (const PageEncodeOutcome& o : EncodeEveryPage(w, work_.path())) {
            QVERIFY2(o.launched != !o.messages.isEmpty(),
                     qPrintable(o.page + ": " + o.messages.join(QStringLiteral(" / "))));
            if (o.launched)
                QVERIFY2(o.script.contains(QFile::encodeName(work_.filePath("exists.bin"))), o.script.constData());
        }
    }

    void unwritableStoreSaysSoAndKeepsTheOldOne()
    {
        const TestStore other; // in use until it goes
        const QString path = other.path();
        {
            TfrmMain first;
            first.Page264()->edX264->setText(QStringLiteral("/first/x264"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray old = f.readAll();
        f.close();
        QVERIFY(old.contains("/first/x264"));
        {
            UndeletableFolder locked(other.folder());
            if (!locked.holds())
                QSKIP("the folder cannot be made read-only here");
            TestMessages boxes;
            boxes.ExpectInfo();
            {
                TfrmMain second;
                second.Page264()->edX264->setText(QStringLiteral("/second/x264"));
            }
            QCOMPARE(boxes.warnings.size(), 1);
            QVERIFY2(boxes.warnings[0].startsWith("The settings could not be saved to " + path + ": "),
                     qPrintable(boxes.warnings[0]));
            QVERIFY(boxes.warnings[0].size() > ("The settings could not be saved to " + path + ": ").size());
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }
};

QTEST_MAIN(TestSettingsFailures)
#include "tst_settingsfailures.moc"
