#include "Batch.h"
#include "BudgetCommand.h"
#include "Console.h"
#include "QueueCommand.h"
#include "uMain.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QByteArray g_held; // what Qt said while starting, replayed once it has started

// Qt ends a start whose display cannot be reached with an abort and a page of
// advice; a start from a shell gets one line and the usage status instead.
void StartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
        std::_Exit(2);
    }
    // The offscreen plugin's absence where the minimal one then serves is no news.
    if (qstrcmp(context.category, "qt.qpa.plugin") == 0)
        return;
    g_held += qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    const bool outputClosed = console::ReopenClosedStandardStreams();
    QList<QByteArray> raw;
    for (const std::string& argument : console::Arguments(argc, argv))
        raw << QByteArray::fromStdString(argument);
    if (IsBudgetCommand(raw)) {
        console::AttachToParent();
        return RunBudget(raw.mid(1));
    }
    if (IsQueueCommand(raw)) {
        console::AttachToParent();
        return RunQueueCommand(raw, argv[0]);
    }
    StartRequest request = ReadCommandLine(raw);
    request.outputClosed = outputClosed;
    // Qt reads no argument of the user's: a path such as "-style" stays a path.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    if (request.action != StartAction::Window) {
        console::AttachToParent();
        if (request.action != StartAction::Encode) {
            const QCoreApplication app(qtArgc, qtArgv);
            return RunBatch(request);
        }
    } else if (console::NoDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toLocal8Bit().constData());
        return 2;
    }
    // A run from the shell never shows the window, so it needs no display; the
    // terminal it may start must not inherit the choice. Where Qt has no offscreen
    // plugin (a build without FreeType, as on Windows) the minimal one serves.
    const bool offscreen = request.action == StartAction::Encode && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen;minimal");
    const QtMessageHandler previous = qInstallMessageHandler(StartMessages);
    QApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(previous);
    if (offscreen)
        qunsetenv("QT_QPA_PLATFORM");
    std::fputs(g_held.constData(), stderr);
    app.setApplicationName(QStringLiteral("Corvane"));
    app.setWindowIcon(QIcon(QStringLiteral(":/corvane.svg")));
    if (request.action == StartAction::Encode)
        return RunBatch(request);
    TfrmMain frmMain;
    OpenWindow(frmMain, request);
    return app.exec();
}
