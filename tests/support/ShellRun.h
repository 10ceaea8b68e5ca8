#pragma once
// The program as a shell loop starts it: no display, no terminal, its store and
// temporary files in folders of the test's.
#include <QProcess>
#include <QString>
#include <QStringList>

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

inline Run RunWithoutDisplay(const QString& program, const QStringList& args, const QString& folder,
                             const QString& configHome)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TERMINAL"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("TMPDIR"), folder);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(program, args);
    p.closeWriteChannel();
    Run r;
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}
