// "Fit to disc…" through the window: the dialog over the x264 and x265 pages,
// its first audio row from the Audio page, and "Use" running the page's rules.
#include "uMain.h"

#include "DiscBudgetDialog.h"
#include "SizeEstimate.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"

#include "TestMessages.h"
#include "TestStore.h"

#include "BudgetFormula.h"

#include <QtTest>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

template <typename T>
T* Named(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// The open dialog, after its page's button was clicked.
QDialog* OpenDialog(TfrmMain& w, const QString& button)
{
    auto* b = w.findChild<QPushButton*>(button);
    if (!b)
        return nullptr;
    b->click();
    return w.findChild<QDialog*>(QStringLiteral("dlgFitDisc"));
}

} // namespace

class TestFitDisc : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); }

    void useWritesTheBitrateAndRunsThePageRules_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("disc");      // index in the dialog's list
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("max");       // the page's maximum bitrate
        QTest::newRow("x264 BD-25") << "264" << 0 << qint64(25025314816LL) << "02:30:00" << qint64(9000) << 40000;
        QTest::newRow("x264 BD-50 capped") << "264" << 1 << qint64(50050629632LL) << "01:00:00" << qint64(3600) << 35000;
        QTest::newRow("x265 BD-100") << "265" << 2 << qint64(100103356416LL) << "03:10:05" << qint64(11405) << 75000;
    }

    void useWritesTheBitrateAndRunsThePageRules()
    {
        QFETCH(QString, page);
        QFETCH(int, disc);
        QFETCH(qint64, bytes);
        QFETCH(QString, duration);
        QFETCH(qint64, seconds);
        QFETCH(int, max);
        TestMessages boxes;
        TfrmMain w;
        w.show();
        auto* bitrate = Named<TSpinEdit>(&w, qPrintable("edBitrate" + page));
        auto* maxBitrate = Named<TSpinEdit>(&w, qPrintable("edMaxBitrate" + page));
        auto* time = Named<TMaskEdit>(&w, qPrintable("edTime" + page));
        auto* size = Named<QLabel>(&w, qPrintable("lbSize" + page));
        QVERIFY(bitrate && maxBitrate && time && size);
        maxBitrate->setValue(max);
        time->setText(duration);
        bitrate->setValue(1000);
        w.PageAudio()->cmbAudBitrate->setCurrentIndex(w.PageAudio()->cmbAudBitrate->findText(QStringLiteral("640")));

        QDialog* dialog = OpenDialog(w, "btnFitDisc" + page);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        auto* list = Named<QListWidget>(dialog, "lstAudio");
        auto* discs = Named<QComboBox>(dialog, "cmbDisc");
        auto* shown = Named<TMaskEdit>(dialog, "edDuration");
        QVERIFY(list && discs && shown);
        QCOMPARE(shown->text(), duration);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("640"));
        discs->setCurrentIndex(disc);
        Named<QPushButton>(dialog, "btnAddAudio")->click();
        list->item(1)->setText(QStringLiteral("192"));

        const qint64 free = ExpectedVideoBudget(bytes, 200, seconds, {640, 192});
        const int want = int(qMin<qint64>(free, max));
        QVERIFY(Named<QLabel>(dialog, "lbVideoBitrate")->text().remove(QLatin1Char(' ')).startsWith(
            QString::number(want) + QStringLiteral("kb/s")));
        QVERIFY(Named<QLabel>(dialog, "lbSizes")->text().contains(EstimateSize(duration, want)));
        Named<QPushButton>(dialog, "btnUseFit")->click();
        QCOMPARE(bitrate->text(), QString::number(want));
        QCOMPARE(size->text(), EstimateSize(duration, want));
        QVERIFY(!dialog->isVisible());
        QVERIFY(boxes.shown.isEmpty());
    }

    void noBitrateNoUse_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QString>("word");
        QTest::newRow("zero duration") << "00:00:00" << "640" << "duration";
        QTest::newRow("audio fills the disc") << "01:00:00" << "99999999" << "audio";
        QTest::newRow("audio not a number") << "01:00:00" << "640k" << "Audio row 2";
    }

    void noBitrateNoUse()
    {
        QFETCH(QString, duration);
        QFETCH(QString, audio);
        QFETCH(QString, word);
        TestMessages boxes;
        TfrmMain w;
        w.show();
        w.Page264()->edTime264->setText(QStringLiteral("01:00:00"));
        w.Page264()->edBitrate264->setValue(12345);
        QDialog* dialog = OpenDialog(w, QStringLiteral("btnFitDisc264"));
        QVERIFY(dialog);
        Named<QPushButton>(dialog, "btnAddAudio")->click(); // two rows: the Audio page gives none
        auto* list = Named<QListWidget>(dialog, "lstAudio");
        Named<QPushButton>(dialog, "btnAddAudio")->click();
        list->item(0)->setText(QStringLiteral("0"));
        list->item(1)->setText(audio);
        Named<TMaskEdit>(dialog, "edDuration")->setText(duration);
        QVERIFY2(Named<QLabel>(dialog, "lbVideoBitrate")->text().contains(word, Qt::CaseInsensitive),
                 qPrintable(Named<QLabel>(dialog, "lbVideoBitrate")->text()));
        auto* use = Named<QPushButton>(dialog, "btnUseFit");
        QVERIFY(!use->isEnabled());
        use->click();
        Named<QPushButton>(dialog, "btnCancelFit")->click();
        QCOMPARE(w.Page264()->edBitrate264->text(), QStringLiteral("12345"));
        QVERIFY(boxes.shown.isEmpty());
    }
};

QTEST_MAIN(TestFitDisc)
#include "tst_fitdisc.moc"
