// Rules every field of a kind shares: quotes leave path fields only, the edit/view
// toggles, no line break from Enter in the parameter texts.
#include "uMain.h"

#include "TestStore.h"
#include "WindowFields.h"

#include <QtTest>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

class TestFieldRules : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); } // every test starts from a first run

    void quotesAreRemovedFromEveryFileField_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* f : kFileFields)
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void quotesAreRemovedFromEveryFileField()
    {
        QFETCH(QString, name);
        TfrmMain w;
        auto* edit = w.findChild<QLineEdit*>(name);
        edit->setText(QStringLiteral("\"/my files/in \"put\".mkv\""));
        QCOMPARE(edit->text(), QStringLiteral("/my files/in put.mkv"));
        edit->clear();
        edit->setEnabled(true); // the ffmpeg audio field starts disabled
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("\"/x y\""));
        QCOMPARE(edit->text(), QStringLiteral("/x y"));
    }

    void quotesStayInOtherFields()
    {
        TfrmMain w;
        w.PageAudio()->edAudAdditional->setText(QStringLiteral("-x \"y\""));
        QCOMPARE(w.PageAudio()->edAudAdditional->text(), QStringLiteral("-x \"y\""));
    }

    void editViewToggles_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("button");
        QTest::newRow("x264") << "mParams264" << "btnEditParams264";
        QTest::newRow("x265") << "mParams265" << "btnEditParams265";
        QTest::newRow("HDR") << "mParamsHDR" << "btnEditParamsHDR";
        QTest::newRow("DV") << "mParamsDV" << "btnEditParamsDV";
    }

    void editViewToggles()
    {
        QFETCH(QString, memo);
        QFETCH(QString, button);
        TfrmMain w;
        auto* m = w.findChild<QPlainTextEdit*>(memo);
        auto* b = w.findChild<QPushButton*>(button);
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        const QColor window = QApplication::palette().color(QPalette::Base);
        QVERIFY(buttonFace != window);
        QVERIFY(m->isReadOnly());
        QCOMPARE(b->text(), QStringLiteral("Edit"));
        QCOMPARE(m->palette().color(QPalette::Base), buttonFace);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!m->isReadOnly());
        QCOMPARE(b->text(), QStringLiteral("View"));
        QCOMPARE(m->palette().color(QPalette::Base), window);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(m->isReadOnly());
        QCOMPARE(b->text(), QStringLiteral("Edit"));
        QCOMPARE(m->palette().color(QPalette::Base), buttonFace);
    }

    void enterAddsNoLineBreakToMemos()
    {
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.Page264()->btnEditParams264, Qt::LeftButton);
        w.Page264()->mParams264->setPlainText(QStringLiteral("--a"));
        w.Page264()->mParams264->setFocus();
        w.Page264()->mParams264->moveCursor(QTextCursor::End);
        QTest::keyClick(w.Page264()->mParams264, Qt::Key_Return);
        QTest::keyClicks(w.Page264()->mParams264, QStringLiteral(" --b"));
        QCOMPARE(w.Page264()->mParams264->toPlainText(), QStringLiteral("--a --b"));
    }
};

QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
