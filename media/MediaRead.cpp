#include "MediaRead.h"

#include "Messages.h"

#include <QProcess>

namespace {

constexpr int kDefaultSeconds = 4;
constexpr int kMostSeconds = 600;

TMediaRead Run(const QString& file, const QStringList& request)
{
    TMediaRead read;
    const QString helper = MediaHelperPath();
    if (helper.isEmpty())
        return read;
    QByteArray input;
    for (const QString& text : QStringList{MediaInfoLibraryPath(), file} + request)
        input += text.toUtf8() + '\0';
    QProcess child;
    // Its complaints are no answer; the exit status says what went wrong.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(helper, QStringList{});
    if (!child.waitForStarted())
        return read;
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
        request << (f.kind == TStreamKind::General ? QStringLiteral("G:") : QStringLiteral("V:")) + f.parameter;
    return Run(file, request);
}

int MediaReadSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("CORVANE_MEDIA_SECONDS", &ok);
    return ok && seconds >= 1 && seconds <= kMostSeconds ? seconds : kDefaultSeconds;
}
