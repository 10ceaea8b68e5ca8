// corvane-mediainfo: one MediaInfo request in a process of its own, which the
// program can end when the library never returns (a damaged file can make it
// spin with growing memory). The request comes on standard input as UTF-8 texts,
// each ended by a NUL: the library path (loaded at once, so that the program can
// start a child ahead of its next request), the media file, then either "report" or
// the fields wanted as "V:name" (video stream), "A:name" (audio stream) or "G:name"
// (general stream). The answer goes to standard output: the report's UTF-8 text, or
// each field's text ended by a NUL, as far as the request got. Exit status: see
// MediaRead.h.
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

// One text up to its NUL, or up to the end of input.
QByteArray ReadText()
{
    QByteArray text;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\0';)
        text.append(static_cast<char>(c));
    return text;
}

QList<QByteArray> ReadRest()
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
    // The library is loaded before the rest of the request comes: a child
    // started ahead of time has it ready.
    if (!LoadMediaInfo(QString::fromUtf8(ReadText())))
        return kMediaExitNoLibrary;
    // The file, then "report" or the fields.
    const QList<QByteArray> request = ReadRest();
    if (request.size() < 2)
        return kMediaExitUsage;
    int status = kMediaExitDone;
    try {
        TMediaInfoRequest info;
        info.Open(QString::fromUtf8(request[0]));
        if (request[1] == "report") {
            Write(info.Inform().toUtf8());
        } else {
            for (qsizetype i = 1; i < request.size(); ++i) {
                const QByteArray& field = request[i];
                const TStreamKind kind = field.startsWith("G:")   ? TStreamKind::General
                                         : field.startsWith("A:") ? TStreamKind::Audio
                                                                  : TStreamKind::Video;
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
