// corvane-mediainfo: one MediaInfo request in a process of its own, which the
// program can end when the library never returns (a damaged file can make it
// spin with growing memory). The request comes on standard input as UTF-8 texts,
// each ended by a NUL: the library path, the media file, then either "report" or
// the fields wanted as "V:name" (video stream) or "G:name" (general stream). The
// answer goes to standard output: the report's UTF-8 text, or each field's text
// ended by a NUL, as far as the request got. Exit status: see MediaRead.h.
#include "HelperProcess.h"
#include "MediaInfoDll.h"
#include "MediaRead.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

// Room for the library on any real file; past it an allocation fails, so a
// runaway ends before the time limit would.
constexpr std::uint64_t kMemoryCap = std::uint64_t(2) << 30;

QList<QByteArray> ReadRequest()
{
    QByteArray in;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
        in.append(buffer, static_cast<qsizetype>(n));
    if (in.endsWith('\0'))
        in.chop(1);
    return in.split('\0');
}

void Write(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

} // namespace

int main()
{
    sys::UseBinaryStdio();
    sys::UseUserLocale();
    sys::LimitOwnMemory(kMemoryCap);
    const QList<QByteArray> request = ReadRequest();
    if (request.size() < 3)
        return kMediaExitUsage;
    if (!LoadMediaInfo(QString::fromUtf8(request[0])))
        return kMediaExitNoLibrary;
    int status = kMediaExitDone;
    try {
        TMediaInfoRequest info;
        info.Open(QString::fromUtf8(request[1]));
        if (request[2] == "report") {
            Write(info.Inform().toUtf8());
        } else {
            for (qsizetype i = 2; i < request.size(); ++i) {
                const QByteArray& field = request[i];
                const TStreamKind kind = field.startsWith("G:") ? TStreamKind::General : TStreamKind::Video;
                Write(info.Get(kind, QString::fromUtf8(field.mid(2))).toUtf8());
                Write(QByteArray(1, '\0'));
            }
        }
        info.Close();
    } catch (...) {
        status = kMediaExitFailed;
    }
    std::fflush(stdout);
    return status;
}
