// The stream guard at Encode and in the preview, through the real window on small
// full-size clips; and the line that checks the finished stream.
#include "JobQueue.h"
#include "uMain.h"

#include "JobPreviewDialog.h"
#include "TFilenameEdit.h"

#include "FakeTerminal.h"
#include "MediaFixtures.h"
#include "RequireTool.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <functional>

namespace {

QDialog* GuardDialogShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("dlgGuard") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// The finding texts the dialog lists, in order.
QStringList FindingTexts(const QDialog* d)
{
    QStringList texts;
    for (const QLabel* l : d->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lbFinding_")))
            texts << l->text();
    return texts;
}

QStringList FindingIds(const QDialog* d)
{
    QStringList ids;
    for (const QLabel* l : d->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lbFinding_")))
            ids << l->objectName().mid(10);
    return ids;
}

// Answers the guard dialog when it comes up: `act` runs on it while it is open and
// must close it. Seen tells whether it came at all.
struct GuardAnswer {
    bool seen = false;
    QObject alive; // the timer goes with the answer
    explicit GuardAnswer(std::function<void(QDialog*)> act)
    {
        QTimer::singleShot(0, &alive, [this, act] {
            if (QDialog* d = GuardDialogShown()) {
                seen = true;
                act(d);
            }
        });
    }
};

void Press(QDialog* d, const char* name)
{
    if (auto* b = d->findChild<QPushButton*>(QString::fromLatin1(name)))
        b->click();
    else
        d->reject(); // never left open: the test would hang
}

// The words sh makes of a line.
QStringList ShWords(const QString& line)
{
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' ") + line});
    sh.waitForFinished(10000);
    return QString::fromUtf8(sh.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestGuard : public QObject {
    Q_OBJECT
    TestStore store_;
    QTemporaryDir clips_, temp_;
    QString hdr_, p23976_;

    // The scripts written to the temporary folder.
    QStringList Scripts() const
    {
        return QDir(temp_.path()).entryList({QStringLiteral("*.sh")}, QDir::Files);
    }

    void Fill265(TfrmMain& w, const QString& input)
    {
        w.Page265()->edX265->setText(Tool("x265"));
        w.Page265()->edFFmpeg->setText(Tool("ffmpeg"));
        w.Page265()->edInput265->setText(input);
        w.Page265()->edOutput265->setText(clips_.filePath(QStringLiteral("out.hevc")));
        w.pcPages->setCurrentWidget(w.Page265()->ts265);
    }

    void Fill264(TfrmMain& w, const QString& rate)
    {
        w.Page264()->edX264->setText(Tool("x264"));
        w.Page264()->edInput264->setText(p23976_);
        w.Page264()->edOutput264->setText(clips_.filePath(QStringLiteral("it's out.264")));
        w.Page264()->cmbFrameRate264->setCurrentText(rate);
        w.pcPages->setCurrentWidget(w.Page264()->ts264);
    }

private slots:
    void initTestCase()
    {
        REQUIRE_TOOLS("ffmpeg", "x264", "x265");
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        hdr_ = fixtures::Make(clips_.path(), QStringLiteral("hdr10-1080.mkv"));
        p23976_ = fixtures::Make(clips_.path(), QStringLiteral("p1080-23976.mkv"));
        QVERIFY(!hdr_.isEmpty() && !p23976_.isEmpty());
    }
    void init() { store_.clear(); }

    // A 1080p source on the default x265 text: the fix rewrites --input-res and the
    // finding goes; Cancel writes nothing.
    void x265SizeFixedThenCancelled()
    {
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill265(w, hdr_);
        QStringList first, after;
        QString fixedText;
        bool fixed = false;
        GuardAnswer answer([&](QDialog* d) {
            first = FindingIds(d);
            Press(d, "btnFix_x265.input-res");
            fixed = QTest::qWaitFor(
                [&] { return !d->findChild<QLabel*>(QStringLiteral("lbFinding_x265.input-res")); });
            after = FindingIds(d);
            fixedText = w.Page265()->mParams265->toPlainText();
            Press(d, "btnGuardCancel");
        });
        w.Page265()->btnEncode265->click();
        QVERIFY(answer.seen);
        QVERIFY2(first.contains(QStringLiteral("x265.input-res")), qPrintable(first.join(' ')));
        QVERIFY(fixed);
        QVERIFY(!after.contains(QStringLiteral("x265.input-res")));
        QVERIFY2(fixedText.contains(QStringLiteral("--input-res 1920x1080")), qPrintable(fixedText));
        QVERIFY(!fixedText.contains(QStringLiteral("3840x2160")));
        QCOMPARE(Scripts(), QStringList());
        QVERIFY(!terminal.called());
        QCOMPARE(boxes.shown, QStringList());
    }

    // Errors come first; unticked, the disc rules stay quiet and the errors still show.
    void discRulesOffKeepsErrors_data()
    {
        QTest::addColumn<bool>("discRules");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void discRulesOffKeepsErrors()
    {
        QFETCH(bool, discRules);
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill265(w, hdr_);
        w.Page265()->chbHDR->setChecked(false); // a warning for a PQ source
        w.Page265()->chbGuard265->setChecked(discRules);
        QStringList texts;
        GuardAnswer answer([&](QDialog* d) {
            texts = FindingTexts(d);
            Press(d, "btnGuardCancel");
        });
        w.Page265()->btnEncode265->click();
        QVERIFY(answer.seen);
        const QStringList warnings = texts.filter(QRegularExpression(QStringLiteral("^Warning: ")));
        const QStringList errors = texts.filter(QRegularExpression(QStringLiteral("^Error: ")));
        QVERIFY(!errors.isEmpty());
        QCOMPARE(errors + warnings, texts);
        QCOMPARE(warnings.isEmpty(), !discRules);
    }

    // x264 at the source's rate passes unasked; at another rate the dialog comes and
    // "Encode anyway" launches the job.
    void x264Rate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("params");
        QTest::addColumn<bool>("discRules");
        QTest::addColumn<bool>("dialog");
        const QString defaults = QStringLiteral("--bluray-compat --level 4.1");
        QTest::newRow("23.976") << "23.976" << defaults << true << false;
        QTest::newRow("59.94") << "59.94" << defaults << true << true;
        QTest::newRow("no --bluray-compat") << "23.976" << "--level 4.1" << true << true;
        QTest::newRow("no --bluray-compat, rules off") << "23.976" << "--level 4.1" << false << false;
    }
    void x264Rate()
    {
        QFETCH(QString, rate);
        QFETCH(QString, params);
        QFETCH(bool, discRules);
        QFETCH(bool, dialog);
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill264(w, rate);
        w.Page264()->mParams264->setPlainText(params);
        w.Page264()->chbGuard264->setChecked(discRules);
        QString encodeCaption;
        GuardAnswer answer([&](QDialog* d) {
            encodeCaption = d->findChild<QPushButton*>(QStringLiteral("btnGuardEncode"))->text();
            Press(d, "btnGuardEncode");
        });
        w.Page264()->btnEncode264->click();
        QCOMPARE(answer.seen, dialog);
        if (dialog)
            QCOMPARE(encodeCaption, QStringLiteral("Encode anyway"));
        QTRY_VERIFY_WITH_TIMEOUT(terminal.called(), 20000);
        QCOMPARE(boxes.shown, QStringList());
    }

    // Add to queue meets the guard as Encode does: Cancel stores nothing, "Encode
    // anyway" stores the job.
    void addToQueueIsGuarded()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill264(w, QStringLiteral("59.94"));
        const QString folder = DefaultQueueFolder(nullptr);
        for (const char* button : {"btnGuardCancel", "btnGuardEncode"}) {
            GuardAnswer answer([button](QDialog* d) { Press(d, button); });
            w.QueueJob(w.Page264()->ts264);
            QVERIFY(answer.seen);
        }
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(ListQueue(folder).size(), 1);
        QVERIFY(!terminal.called());
        QCOMPARE(boxes.shown, QStringList());
    }

    // The last finding fixed: the dialog says so and its button reads "Encode".
    void allFixedReadsEncode()
    {
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill264(w, QStringLiteral("59.94"));
        QString caption;
        QStringList left;
        bool fixed = false;
        GuardAnswer answer([&](QDialog* d) {
            Press(d, "btnFix_bd.frame-rate");
            fixed = QTest::qWaitFor([&] { return !d->findChild<QLabel*>(QStringLiteral("lbFinding_bd.frame-rate")); });
            left = FindingIds(d);
            caption = d->findChild<QPushButton*>(QStringLiteral("btnGuardEncode"))->text();
            Press(d, "btnGuardEncode");
        });
        w.Page264()->btnEncode264->click();
        QVERIFY(answer.seen);
        QVERIFY(fixed);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QCOMPARE(caption, QStringLiteral("Encode"));
        QCOMPARE(w.Page264()->cmbFrameRate264->currentText(), QStringLiteral("23.976"));
        QTRY_VERIFY_WITH_TIMEOUT(terminal.called(), 20000);
    }

    // F4 shows the findings above the script.
    void previewShowsFindings()
    {
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        w.show();
        Fill265(w, hdr_);
        QVERIFY(w.ShowJobScript().delivered);
        auto* preview = w.findChild<JobPreviewDialog*>(QStringLiteral("dlgJobPreview"));
        QVERIFY(preview);
        QVERIFY(preview->lbJobFindings->isVisible());
        const QString text = preview->lbJobFindings->text();
        QVERIFY2(text.startsWith(QStringLiteral("Error: ")) && text.contains(QStringLiteral("--input-res")),
                 qPrintable(text));
        QVERIFY(preview->lbJobFindings->geometry().bottom() < preview->mJobScript->geometry().top());
        QVERIFY(preview->mJobScript->toPlainText().contains(QStringLiteral("--input-res 3840x2160")));
        preview->close();
    }

    // On, one line after the encoder's and before the pause line runs this program's
    // check on the output; off, the job is as it was.
    void checkStreamLine()
    {
        TestMessages boxes;
        boxes.answerGuard = false;
        TfrmMain w;
        Fill264(w, QStringLiteral("23.976"));
        w.Page264()->chbPause264->setChecked(true);
        const auto shown = [&] {
            return DeliverPageJob(w.ComposeJob(w.Page264()->ts264, false), JobDelivery::Show);
        };
        const DeliveredJob before = shown();
        w.Page264()->chbCheckStream264->setChecked(true);
        const DeliveredJob on = shown();
        w.Page264()->chbCheckStream264->setChecked(false);
        QCOMPARE(shown().script, before.script);
        QVERIFY(before.delivered && on.delivered);
        QCOMPARE(on.lines.size(), before.lines.size() + 1);
        qsizetype at = 0;
        while (at < before.lines.size() && on.lines[at] == before.lines[at])
            ++at;
        QCOMPARE(on.lines.mid(at + 1), before.lines.mid(at));
        QVERIFY2(before.lines[at - 1].contains(QStringLiteral("x264")), qPrintable(before.lines[at - 1]));
        QVERIFY2(before.lines[at].contains(QStringLiteral("Press Enter")), qPrintable(before.lines[at]));
        QCOMPARE(ShWords(on.lines[at]),
                 QStringList({QCoreApplication::applicationFilePath(), QStringLiteral("check"),
                              w.Page264()->edOutput264->text(), QStringLiteral("--disc"), QStringLiteral("bd")}));
    }
};

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
