#include "MediaRead.h"

#include "Messages.h"

#include <QProcess>

#include <memory>
#include <utility>

namespace {

constexpr int kDefaultSeconds = 4;
constexpr int kMostSeconds = 600;

// A child started ahead of time, its library loaded, waiting for the next request:
// a read then costs the file's parse alone. Ended with the program (its input closes).
QProcess* gSpare = nullptr;
QString gSpareLibrary;

QProcess* StartChild(const QString& helper, const QString& library)
{
    auto* child = new QProcess;
    child->setStandardErrorFile(QProcess::nullDevice());
    child->start(helper, QStringList{});
    child->write(library.toUtf8() + '\0');
    return child;
}

// The spare when it still waits with the same library, else a new child.
QProcess* TakeChild(const QString& helper, const QString& library)
{
    QProcess* spare = std::exchange(gSpare, nullptr);
    // Asked now: whether it ended (a library it could not load) is only known
    // once its end is read.
    if (spare && !spare->waitForFinished(0) && spare->state() == QProcess::Running && gSpareLibrary == library)
        return spare;
    if (spare) {
        spare->kill();
        spare->waitForFinished();
        delete spare;
    }
    return StartChild(helper, library);
}

TMediaRead Run(const QString& file, const QStringList& request)
{
    TMediaRead read;
    const QString helper = MediaHelperPath();
    if (helper.isEmpty())
        return read;
    const QString library = MediaInfoLibraryPath();
    const std::unique_ptr<QProcess> owned(TakeChild(helper, library));
    QProcess& child = *owned;
    struct NextSpare {
        QString helper, library;
        ~NextSpare()
        {
            gSpare = StartChild(helper, library);
            gSpareLibrary = library;
        }
    } next{helper, library};
    if (!child.waitForStarted())
        return read;
    QByteArray input;
    for (const QString& text : QStringList{file} + request)
        input += text.toUtf8() + '\0';
    child.write(input);
    child.closeWriteChannel();
    const int seconds = MediaReadSeconds();
    if (!child.waitForFinished(seconds * 1000)) {
        child.kill();
        child.waitForFinished();
        read.status = TMediaReadStatus::TimedOut;
        Messages().Info(QStringLiteral("could not read %1 in %2 s").arg(file).arg(seconds));
        return read;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return read;
    const QByteArray out = child.readAllStandardOutput();
    switch (child.exitCode()) {
    case kMediaExitDone: read.status = TMediaReadStatus::Done; break;
    case kMediaExitNoLibrary: read.status = TMediaReadStatus::NoLibrary; return read;
    case kMediaExitFailed: break;
    default: return read;
    }
    if (request == QStringList{QStringLiteral("report")}) {
        read.report = QString::fromUtf8(out);
    } else {
        // Each text ends with a NUL: a text cut short by a failure is not one.
        QList<QByteArray> texts = out.split('\0');
        texts.removeLast();
        for (const QByteArray& text : texts)
            read.fields << QString::fromUtf8(text);
    }
    return read;
}

} // namespace

TMediaRead ReadMediaReport(const QString& file)
{
    return Run(file, QStringList{QStringLiteral("report")});
}

TMediaRead ReadMediaFields(const QString& file, const QList<TMediaField>& fields)
{
    QStringList request;
    for (const TMediaField& f : fields)
        request << (f.kind == TStreamKind::General ? QStringLiteral("G:")
                    : f.kind == TStreamKind::Audio ? QStringLiteral("A:")
                                                   : QStringLiteral("V:")) +
                       f.parameter;
    return Run(file, request);
}

int MediaReadSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("CORVANE_MEDIA_SECONDS", &ok);
    return ok && seconds >= 1 && seconds <= kMostSeconds ? seconds : kDefaultSeconds;
}
