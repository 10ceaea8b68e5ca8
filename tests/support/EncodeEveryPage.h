#pragma once
// Presses each encoder page's button with every path it checks pointing at a real
// file, whatever else the window holds, and tells what came of it: a script handed
// to the terminal, or messages. For tests that feed the window odd stored state.
#include "FakeTerminal.h"
#include "TestMessages.h"
#include "uMain.h"

#include "TDirectoryEdit.h"
#include "TFilenameEdit.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

struct PageEncodeOutcome {
    QString page;
    bool launched = false;   // a script reached the terminal
    QByteArray script;
    QStringList messages;    // every box shown (overwrite questions answered No)
};

inline QList<PageEncodeOutcome> EncodeEveryPage(TfrmMain& w, const QString& workFolder)
{
    const QString file = QDir(workFolder).filePath(QStringLiteral("exists.bin"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString out = QDir(workFolder).filePath(QStringLiteral("out"));
    struct Page {
        const char* name;
        QPushButton* button;
        QList<QLineEdit*> files;
        QList<QLineEdit*> outputs;
    };
    const Page pages[] = {
        {"x264", w.Page264()->btnEncode264, {w.Page264()->edX264, w.Page264()->edInput264}, {w.Page264()->edOutput264}},
        {"x265", w.Page265()->btnEncode265, {w.Page265()->edX265, w.Page265()->edFFmpeg, w.Page265()->edInput265}, {w.Page265()->edOutput265}},
        {"dv", w.PageDV()->btnEncodeDV,
         {w.PageDV()->edPythonDV, w.PageDV()->edScriptDV, w.PageDV()->edDEE, w.PageDV()->edDEELicense, w.PageDV()->edFFMpegDV, w.PageDV()->edInputDV, w.PageDV()->edMetadataDV},
         {w.PageDV()->edOutputBL, w.PageDV()->edOutputEL}},
        {"audio", w.PageAudio()->btnAudioEncode, {w.PageAudio()->edAudEac3To, w.PageAudio()->edAudFFMpeg, w.PageAudio()->edAudInput}, {w.PageAudio()->edAudOutput}},
    };
    QList<PageEncodeOutcome> outcomes;
    for (const Page& page : pages) {
        for (QLineEdit* f : page.files)
            f->setText(file);
        for (int i = 0; i < page.outputs.size(); ++i)
            page.outputs[i]->setText(out + QString::number(i) + QStringLiteral(".bin"));
        w.PageDV()->edTempDV->setText(QDir(workFolder).filePath(QStringLiteral("dv temp")));
        FakeTerminal terminal(false);
        TestMessages messages;
        page.button->click();
        PageEncodeOutcome outcome;
        outcome.page = QString::fromLatin1(page.name);
        // The terminal starts detached: give it time when no message said no.
        outcome.launched = messages.shown.isEmpty() ? QTest::qWaitFor([&] { return terminal.called(); }, 20000)
                                                    : terminal.called();
        outcome.script = terminal.script();
        outcome.messages = messages.shown;
        if (outcome.launched)
            QFile::remove(terminal.scriptPath());
        outcomes << outcome;
    }
    return outcomes;
}
