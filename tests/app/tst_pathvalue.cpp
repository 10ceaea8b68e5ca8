// Each field's path is decided once, and the check, the overwrite question, the
// Audio page's deletion and the command line all use that one value, on every page.
// The Dolby Vision page's fixed script name is never written through, and the Audio
// page never takes its input as its output.
#include "FileSizeLimit.h"
#include "uMain.h"

#include "TDirectoryEdit.h"
#include "TFilenameEdit.h"

#include "FakeTerminal.h"
#include "JobScript.h"
#include "StrToolz.h"
#include "TestFiles.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One page's encode: the fields that must name files, then its outputs, in check order.
struct Page {
    QString name;
    QPushButton* button;
    QList<QLineEdit*> files;
    QList<QLineEdit*> outputs;
    QStringList questions;
};

QList<Page> Pages(TfrmMain& w)
{
    const QString q = QStringLiteral("Output file already exists. Overwrite?");
    return {
        {"x264", w.Page264()->btnEncode264, {w.Page264()->edX264, w.Page264()->edInput264}, {w.Page264()->edOutput264}, {q}},
        {"x265", w.Page265()->btnEncode265, {w.Page265()->edX265, w.Page265()->edFFmpeg, w.Page265()->edInput265}, {w.Page265()->edOutput265}, {q}},
        {"dv", w.PageDV()->btnEncodeDV,
         {w.PageDV()->edPythonDV, w.PageDV()->edScriptDV, w.PageDV()->edDEE, w.PageDV()->edDEELicense, w.PageDV()->edFFMpegDV, w.PageDV()->edInputDV, w.PageDV()->edMetadataDV},
         {w.PageDV()->edOutputBL, w.PageDV()->edOutputEL},
         {"Output base layer file already exists. Overwrite?", "Output extended layer file already exists. Overwrite?"}},
        {"audio", w.PageAudio()->btnAudioEncode, {w.PageAudio()->edAudEac3To, w.PageAudio()->edAudInput}, {w.PageAudio()->edAudOutput}, {q}},
    };
}

// The path stands on the line as one word of its own.
bool OnTheLine(const QByteArray& script, const QString& path)
{
    const QRegularExpression word("(^|\\s)" + QRegularExpression::escape(QuotePath(path)) + "(\\s|$)",
                                  QRegularExpression::MultilineOption);
    return word.match(QString::fromUtf8(script)).hasMatch();
}

} // namespace

class TestPathValue : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings
    QTemporaryDir base_;
    QString home_, tmp_;
    int row_ = 0;

    // A fresh folder for one case, made the current folder.
    QString NewWork()
    {
        const QString work = base_.filePath(QString::number(++row_));
        QDir().mkpath(work);
        QDir::setCurrent(work);
        return work;
    }

private slots:
    void initTestCase()
    {
        home_ = QDir::currentPath();
        tmp_ = MakeScriptTemp(base_.path());
        QVERIFY(!tmp_.isEmpty());
    }
    void init() { store_.clear(); }
    void cleanupTestCase() { QDir::setCurrent(home_); }

    void everyPageUsesOneValue_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed"); // %s: a file's absolute path, %n: its bare name
        const char* forms[][2] = {{"trailing blank", "%s "},         {"leading blanks", "  %s"},
                                  {"tab at the end", "%s\t"},        {"newline at both ends", "\n%s\n"},
                                  {"relative", "%n"},                {"relative, blank at the end", "%n "},
                                  {"leading dash, relative", "-%n"}, {"double dash, relative", "--%n"}};
        for (const char* page : {"x264", "x265", "dv", "audio"})
            for (const auto& form : forms)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(page, form[0]))) << page << form[1];
    }

    void everyPageUsesOneValue()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        const QString work = NewWork();
        FakeTerminal terminal(false);
        TestMessages boxes;
        TfrmMain w;
        w.PageAudio()->rbAudEac3To->setChecked(true);
        Page p;
        for (const Page& each : Pages(w))
            if (each.name == page)
                p = each;
        const QString dash = typed.contains("--") ? "--" : typed.contains("-") ? "-" : "";
        QStringList paths, bareNames;
        auto fill = [&](QLineEdit* field, const QString& name) {
            const QString bare = dash + name;
            const QString path = work + '/' + bare;
            Touch(path);
            field->setText(QString(typed).remove(QRegularExpression("^-+")).replace("%s", path).replace("%n", bare));
            paths << path;
            bareNames << bare;
        };
        for (int i = 0; i < p.files.size(); ++i)
            fill(p.files[i], QStringLiteral("in%1.bin").arg(i));
        for (int i = 0; i < p.outputs.size(); ++i)
            fill(p.outputs[i], QStringLiteral("out%1.bin").arg(i));
        for (const QString& question : p.questions) {
            Q_UNUSED(question);
            boxes.ExpectYesNo(true);
        }
        QDir().mkpath(work + "/dv temp");
        w.PageDV()->edTempDV->setText(QString(typed).remove(QRegularExpression("^-+")).replace("%s", work + "/dv temp")
                                .replace("%n", "dv temp"));

        p.button->click();
        QCOMPARE(boxes.shown, p.questions); // every existing output was seen and asked about
        QVERIFY(boxes.unexpected.isEmpty());
        QTRY_VERIFY(terminal.called());
        const QByteArray script = terminal.script();
        for (const QString& path : paths)
            QVERIFY2(OnTheLine(script, path), qPrintable(path + "\n" + script));
        for (const QString& bare : bareNames) // never on its own, where it could pass for an option
            QVERIFY2(!script.contains(" " + bare.toUtf8()), qPrintable(bare));
        QCOMPARE(terminal.workingFolder(), page == "dv" ? work + "/dv temp" : work);
        if (page == "dv")
            QVERIFY2(OnTheLine(script, work + "/dv temp"), script.constData());
        // Only the Audio page deletes the old output, and the one it was asked about.
        QCOMPARE(QFile::exists(paths.last()), page != "audio");
        QFile::remove(terminal.scriptPath());
    }

    void refusedNamesStopAtTheirField_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("field"); // index into files then outputs
        QTest::newRow("x264 input") << "x264" << 1;
        QTest::newRow("x265 tool") << "x265" << 0;
        QTest::newRow("x265 output") << "x265" << 3;
        QTest::newRow("dv metadata") << "dv" << 6;
        QTest::newRow("dv enhancement layer") << "dv" << 8;
        QTest::newRow("audio output") << "audio" << 2;
    }

    // A NUL inside a name would cut it short on its way to the tool.
    void refusedNamesStopAtTheirField()
    {
        QFETCH(QString, page);
        QFETCH(int, field);
        const QString work = NewWork();
        const QStringList before = Entries(tmp_);
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.ExpectInfo();
        TfrmMain w;
        w.PageAudio()->rbAudEac3To->setChecked(true);
        w.PageDV()->edTempDV->setText(work + "/dv temp");
        Page p;
        for (const Page& each : Pages(w))
            if (each.name == page)
                p = each;
        const QList<QLineEdit*> fields = p.files + p.outputs;
        for (int i = 0; i < fields.size(); ++i) {
            const QString path = work + QStringLiteral("/f%1.bin").arg(i);
            if (i < p.files.size())
                Touch(path);
            fields[i]->setText(i == field ? path + QChar(0) + "x" : path);
        }
        p.button->click();
        QCOMPARE(boxes.shown, QStringList{"The name holds a NUL character, which no file name can hold: " + work +
                                          QStringLiteral("/f%1.bin\\x00x").arg(field)});
        QCOMPARE(w.focusWidget(), fields[field]);
        QVERIFY(!terminal.called());
        QCOMPARE(Entries(tmp_), before);
    }

    void dolbyVisionScriptNameIsReplaced_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("written");
        QTest::newRow("symlink to a file") << "symlink" << true;
        QTest::newRow("hard link") << "hardlink" << true;
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("folder") << "folder" << false;
    }

    void dolbyVisionScriptNameIsReplaced()
    {
        QFETCH(QString, planted);
        QFETCH(bool, written);
        const QString work = NewWork();
        const QString temp = work + "/temp";
        QDir().mkpath(temp);
        const QString name = temp + "/encode_DV" + ScriptExtension();
        const QString victim = work + "/victim.txt";
        Touch(victim, "precious");
        const QByteArray encoded = QFile::encodeName(name);
        if (planted == "symlink")
            QVERIFY(QFile::link(victim, name));
        else if (planted == "hardlink")
            QCOMPARE(::link(QFile::encodeName(victim).constData(), encoded.constData()), 0);
        else if (planted == "fifo")
            QCOMPARE(mkfifo(encoded.constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(name));
        FakeTerminal terminal(false);
        TestMessages boxes;
        if (!written)
            boxes.ExpectInfo();
        TfrmMain w;
        const QList<Page> pages = Pages(w);
        for (QLineEdit* f : pages[2].files) {
            const QString path = work + '/' + f->objectName();
            Touch(path);
            f->setText(path);
        }
        w.PageDV()->edOutputBL->setText(work + "/bl.hevc");
        w.PageDV()->edOutputEL->setText(work + "/el.hevc");
        w.PageDV()->edTempDV->setText(temp);
        w.PageDV()->btnEncodeDV->click();
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(ReadFile(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(victim).isExecutable());
        struct stat st {};
        QCOMPARE(lstat(encoded.constData(), &st), 0);
        if (written) {
            QVERIFY(boxes.shown.isEmpty());
            QTRY_VERIFY(terminal.called());
            QVERIFY(S_ISREG(st.st_mode));
            QCOMPARE(st.st_nlink, nlink_t(1));
            QCOMPARE(ReadFile(name), terminal.script());
        } else {
            QCOMPARE(boxes.shown.size(), 1);
            QVERIFY2(boxes.shown[0].startsWith("Cannot write the job script " + name + ": " + name + ": "),
                     qPrintable(boxes.shown[0]));
            QVERIFY(!terminal.called());
            QCOMPARE(S_ISFIFO(st.st_mode), planted == "fifo");
        }
        QCOMPARE(Entries(temp, QDir::AllEntries), QStringList{"encode_DV" + ScriptExtension()});
    }

    void audioOutputIsNeverItsInput_data()
    {
        QTest::addColumn<QString>("output"); // %i: the input's path, %w: the work folder
        QTest::newRow("the same name") << "%i";
        QTest::newRow("the same name with a blank") << "%i ";
        QTest::newRow("relative") << "in.wav";
        QTest::newRow("another spelling") << "%w/./in.wav";
        QTest::newRow("symlink") << "%w/link.wav";
        QTest::newRow("hard link") << "%w/hard.wav";
    }

    void audioOutputIsNeverItsInput()
    {
        QFETCH(QString, output);
        const QString work = NewWork();
        const QStringList before = Entries(tmp_);
        const QString input = work + "/in.wav";
        Touch(input, "the only copy");
        QVERIFY(QFile::link(input, work + "/link.wav"));
        QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(work + "/hard.wav").constData()), 0);
        Touch(work + "/eac3to");
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.ExpectInfo();
        TfrmMain w;
        w.PageAudio()->rbAudEac3To->setChecked(true);
        w.PageAudio()->edAudEac3To->setText(work + "/eac3to");
        w.PageAudio()->edAudInput->setText(input);
        w.PageAudio()->edAudOutput->setText(output.replace("%i", input).replace("%w", work));
        w.PageAudio()->btnAudioEncode->click();
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].endsWith(" is the input file " + input + ". Choose another output file."),
                 qPrintable(boxes.shown[0]));
        QCOMPARE(w.focusWidget(), w.PageAudio()->edAudOutput);
        QCOMPARE(ReadFile(input), QByteArray("the only copy"));
        QVERIFY(!terminal.called());
        QCOMPARE(Entries(tmp_), before);
    }

    // The old output goes only once the job is safe: a script that cannot be
    // written leaves it, and says what failed and where.
    void audioKeepsTheOutputWhenTheScriptFails()
    {
        const QString work = NewWork();
        const QStringList before = Entries(tmp_);
        Touch(work + "/eac3to");
        Touch(work + "/in.dts");
        const QString existing = work + "/old.ac3";
        Touch(existing, "old output");
        FakeTerminal terminal(false);
        TestMessages boxes;
        boxes.ExpectYesNo(true);
        boxes.ExpectInfo();
        TfrmMain w;
        w.PageAudio()->rbAudEac3To->setChecked(true);
        w.PageAudio()->edAudEac3To->setText(work + "/eac3to");
        w.PageAudio()->edAudInput->setText(work + "/in.dts");
        w.PageAudio()->edAudOutput->setText(existing);
        {
            FileSizeLimit full(0);
            w.PageAudio()->btnAudioEncode->click();
        }
        QVERIFY(boxes.unexpected.isEmpty());
        QCOMPARE(boxes.shown.size(), 2);
        const QString message = boxes.shown[1];
        QVERIFY2(message.startsWith("Cannot write the job script " + tmp_ + "/aud") &&
                     message.contains("writing " + tmp_ + "/") && message.contains("stopped after 0 of ") &&
                     message.endsWith(QString::fromLocal8Bit(strerror(EFBIG))) && !message.contains("Unknown error"),
                 qPrintable(message));
        QCOMPARE(ReadFile(existing), QByteArray("old output"));
        QVERIFY(!terminal.called());
        QCOMPARE(Entries(tmp_), before);
    }

    void dropOfANameThatIsNotUtf8_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("file field") << "edInput264";
        QTest::newRow("folder field") << "edTempDV";
    }

    void dropOfANameThatIsNotUtf8()
    {
        QFETCH(QString, field);
        const QString work = NewWork();
        // Made by its bytes; decoded, the name would read as the U+FFFD one beside it.
        const QByteArray bad = QFile::encodeName(work) + "/clip\xff";
        if (field == "edTempDV") {
            QCOMPARE(::mkdir(bad.constData(), 0700), 0);
        } else {
            const int fd = ::open(bad.constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        QDir().mkpath(work + QString::fromUtf8("/clip\xef\xbf\xbd"));
        TestMessages boxes;
        boxes.ExpectInfo();
        TfrmMain w;
        auto* edit = w.findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText("before");
        QMimeData mime;
        mime.setData("text/uri-list", "file://" + bad.toPercentEncoding("/") + "\r\n");
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(boxes.shown, QStringList{"The name is not valid UTF-8: " + work + "/clip\\xFF"});
        QCOMPARE(edit->text(), QStringLiteral("before"));
    }
};

QTEST_MAIN(TestPathValue)
#include "tst_pathvalue.moc"
