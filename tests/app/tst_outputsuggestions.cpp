// A chosen input gives the page's empty outputs a name beside it; the output
// dialogs start in the input's folder; Dolby Vision's auto-detect sets the range's
// last frame from the source's frame count.
#include "uMain.h"

#include "SuggestedOutput.h"
#include "TFilenameEdit.h"
#include "TSpinEdit.h"

#include "MediaFixtures.h"
#include "RequireTool.h"
#include "TestStore.h"

#include <QtTest>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>

class TestOutputSuggestions : public QObject {
    Q_OBJECT
    TestStore store_;
    QTemporaryDir dir_;

    QString touch(const QString& name)
    {
        const QString path = QDir(dir_.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return QDir::toNativeSeparators(path);
    }
    QString beside(const QString& name) const { return QDir::toNativeSeparators(QDir(dir_.path()).filePath(name)); }

private slots:
    void init() { store_.clear(); }

    void suggestedOutput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension replaced") << "/v/film.mkv" << ".264" << "/v/film.264";
        QTest::newRow("only the last extension") << "/v/film.part1.m2ts" << "_BL.hevc" << "/v/film.part1_BL.hevc";
        QTest::newRow("no extension") << "/v/film" << ".hevc" << "/v/film.hevc";
        QTest::newRow("hidden file keeps its name") << "/v/.film" << ".ac3" << "/v/.film.ac3";
        QTest::newRow("blanks around") << "  /v/a b.mkv " << ".264" << "/v/a b.264";
        QTest::newRow("empty") << "" << ".264" << "";
        QTest::newRow("would be the input") << "/v/sound.ac3" << ".ac3" << "";
    }

    void suggestedOutput()
    {
        QFETCH(QString, input);
        QFETCH(QString, suffix);
        QFETCH(QString, expected);
        QCOMPARE(SuggestedOutput(QDir::toNativeSeparators(input), suffix), QDir::toNativeSeparators(expected));
    }

    void choosingAnInputSuggestsTheOutputs_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("x264") << "edInput264" << QStringList{"edOutput264"} << QStringList{"movie.264"};
        QTest::newRow("x265") << "edInput265" << QStringList{"edOutput265"} << QStringList{"movie.hevc"};
        QTest::newRow("Dolby Vision") << "edInputDV" << QStringList{"edOutputBL", "edOutputEL"}
                                      << QStringList{"movie_BL.hevc", "movie_EL.hevc"};
        QTest::newRow("Audio") << "edAudInput" << QStringList{"edAudOutput"} << QStringList{"movie.ac3"};
    }

    void choosingAnInputSuggestsTheOutputs()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, outputs);
        QFETCH(QStringList, names);
        const QString source = touch(QStringLiteral("movie.mkv"));
        TfrmMain w;
        auto* in = w.findChild<TFilenameEdit*>(input);
        for (const QString& o : outputs)
            w.findChild<TFilenameEdit*>(o)->clear();

        // Typing part of a path suggests nothing; the whole existing file does.
        in->setText(source.left(source.size() - 2));
        for (const QString& o : outputs)
            QCOMPARE(w.findChild<TFilenameEdit*>(o)->text(), QString());
        in->setText(source);
        for (int i = 0; i < outputs.size(); ++i)
            QCOMPARE(w.findChild<TFilenameEdit*>(outputs[i])->text(), beside(names[i]));

        // An output the user named stays.
        const QString other = touch(QStringLiteral("other.mkv"));
        w.findChild<TFilenameEdit*>(outputs[0])->setText(QStringLiteral("/mine/out.x"));
        in->setText(other);
        QCOMPARE(w.findChild<TFilenameEdit*>(outputs[0])->text(), QStringLiteral("/mine/out.x"));
    }

    void audioSuggestsTheChosenFormat()
    {
        const QString source = touch(QStringLiteral("track.thd"));
        TfrmMain w;
        w.PageAudio()->chbAudCore->setChecked(true);
        w.PageAudio()->edAudInput->setText(source);
        QCOMPARE(w.PageAudio()->edAudOutput->text(), beside(QStringLiteral("track.dts")));
    }

    void emptyOutputsDialogStartsInTheInputsFolder_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("x264") << "edInput264" << "edOutput264";
        QTest::newRow("x265") << "edInput265" << "edOutput265";
        QTest::newRow("base layer") << "edInputDV" << "edOutputBL";
        QTest::newRow("enhancement layer") << "edInputDV" << "edOutputEL";
        QTest::newRow("Audio") << "edAudInput" << "edAudOutput";
    }

    void emptyOutputsDialogStartsInTheInputsFolder()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QDir(dir_.path()).mkdir(QStringLiteral("in"));
        const QString source = touch(QStringLiteral("in/a.mkv"));
        TfrmMain w;
        auto* out = w.findChild<TFilenameEdit*>(output);
        w.findChild<TFilenameEdit*>(input)->setText(source);
        out->clear();
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        out->prepareDialog(dialog);
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(QDir(dir_.path()).filePath("in")).canonicalPath());
        // A field with a folder of its own starts there.
        out->setText(beside(QStringLiteral("x.264")));
        QFileDialog second;
        second.setOption(QFileDialog::DontUseNativeDialog);
        out->prepareDialog(second);
        QCOMPARE(QDir(second.directory()).canonicalPath(), QDir(dir_.path()).canonicalPath());
    }

    void dolbyVisionAutoDetectSetsTheLastFrame()
    {
        REQUIRE_TOOLS("ffmpeg");
        const QString file = fixtures::Make(dir_.path(), QStringLiteral("p25.mkv"));
        QVERIFY2(!file.isEmpty(), "ffmpeg could not make the sample file");
        TfrmMain w;
        w.SetStartupArguments({});
        w.PageDV()->edFramesTo->setValue(75000);
        w.PageDV()->edInputDV->setText(file);
        w.PageDV()->btnAutoDetectDV->click();
        // Two seconds at 25 frames: frames 0 to 49.
        QCOMPARE(w.PageDV()->edFramesTo->value(), 49);
    }
};

QTEST_MAIN(TestOutputSuggestions)
#include "tst_outputsuggestions.moc"
