// Every required file of every page through the window: an empty field is "not
// specified", a field naming no file is "not found" with the path the check used,
// and either way the keyboard focus lands on the field to put right.
#include "uMain.h"

#include "FakeTerminal.h"
#include "TestFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

struct RequiredField {
    const char* button;
    const char* field;
    const char* label;
    const char* choice;      // the radio button that makes the field required, or empty
    bool mayBeEmpty = false; // an empty field passes (Python runs the script itself then)
};

// Each page's required fields in the order its encode checks them.
const RequiredField kRequired[] = {
    {"btnEncode264", "edX264", "x264 encoder", ""},
    {"btnEncode264", "edInput264", "Input file", ""},
    {"btnEncode265", "edX265", "x265 encoder", ""},
    {"btnEncode265", "edFFmpeg", "FFMpeg", ""},
    {"btnEncode265", "edInput265", "Input file", ""},
    {"btnEncodeDV", "edPythonDV", "Python", "", true},
    {"btnEncodeDV", "edScriptDV", "Python script", ""},
    {"btnEncodeDV", "edDEE", "Dolby Encoder Engine", ""},
    {"btnEncodeDV", "edDEELicense", "Dolby Encoder License", ""},
    {"btnEncodeDV", "edFFMpegDV", "FFMpeg", ""},
    {"btnEncodeDV", "edInputDV", "Input file", ""},
    {"btnEncodeDV", "edMetadataDV", "XML data", ""},
    {"btnAudioEncode", "edAudEac3To", "Eac3to encoder", "rbAudEac3To"},
    {"btnAudioEncode", "edAudFFMpeg", "FFMpeg encoder", "rbAudFFMpeg"},
    {"btnAudioEncode", "edAudInput", "Input file", "rbAudFFMpeg"},
};

const char* const kOutputs[] = {"edOutput264", "edOutput265", "edOutputBL", "edOutputEL", "edAudOutput"};

} // namespace

class TestMissingFiles : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

    QTemporaryDir work_;
    QString tmp_;      // TMPDIR for the job scripts
    QString existing_; // stands in for every tool and input

private slots:
    void init() { store_.clear(); }
    void initTestCase()
    {
        tmp_ = MakeScriptTemp(work_.path());
        QVERIFY(!tmp_.isEmpty());
        existing_ = work_.filePath(QStringLiteral("exists.bin"));
        Touch(existing_);
        // Relative names are read against this folder.
        QVERIFY(QDir::setCurrent(work_.path()));
    }

    void requiredFileMessages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString here = QDir::currentPath();
        for (const RequiredField& r : kRequired) {
            const QString label = QString::fromUtf8(r.label);
            const auto row = [&](const char* what, const QString& text, const QString& message) {
                QTest::addRow("%s %s", r.field, what) << r.button << r.field << r.choice << text << message;
            };
            if (!r.mayBeEmpty)
                row("blank", QStringLiteral(" \t "), label + " not specified.");
            // Blanks around a relative name: the message shows the trimmed, absolute path.
            row("mistyped", QStringLiteral("  typo d.bin "), label + " not found: " + here + "/typo d.bin");
            row("a folder", work_.path(), label + " not found: " + work_.path());
        }
    }

    void requiredFileMessages()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FakeTerminal terminal(false);
        TfrmMain w;
        w.SetSaveSettingsOnClose(false);
        // Everything else of every page is fine, so only the field under test can fail.
        for (const RequiredField& r : kRequired)
            w.findChild<QLineEdit*>(QString::fromUtf8(r.field))->setText(existing_);
        for (const char* output : kOutputs)
            w.findChild<QLineEdit*>(QString::fromUtf8(output))->setText(work_.filePath(QStringLiteral("new.out")));
        w.findChild<QLineEdit*>(QStringLiteral("edTempDV"))->setText(work_.path());
        if (!choice.isEmpty())
            w.findChild<QRadioButton*>(choice)->setChecked(true);
        auto* edit = w.findChild<QLineEdit*>(field);
        auto* encode = w.findChild<QPushButton*>(button);
        QVERIFY(edit && encode);
        edit->setText(text);
        auto* pages = w.findChild<QTabWidget*>(QStringLiteral("pcPages"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(encode))
                pages->setCurrentIndex(i);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        encode->setFocus();
        TestMessages boxes;
        boxes.ExpectInfo();
        QTest::mouseClick(encode, Qt::LeftButton);
        QCOMPARE(boxes.warnings, QStringList{message});
        QCOMPARE(boxes.shown, QStringList{message});
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(Entries(tmp_).isEmpty());
        QVERIFY(!terminal.called());
    }
};

QTEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
