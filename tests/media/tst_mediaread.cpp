// Reading through the child process gives what the library gives in-process: the
// same report, the same fields in the order asked, for any file name.
#include "MediaRead.h"

#include "MediaFixtures.h"
#include "RequireTool.h"

#include <QtTest>
#include <QTemporaryDir>

namespace {

// The in-process answer, to hold the child's against.
QStringList InProcess(const QString& file, const QList<TMediaField>& fields)
{
    TMediaInfoRequest request;
    request.Open(file);
    QStringList texts;
    for (const TMediaField& f : fields)
        texts << request.Get(f.kind, f.parameter);
    request.Close();
    return texts;
}

} // namespace

class TestMediaRead : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A clip under an awkward name, and the same bytes under a plain one for the
    // in-process reference: in-process, a name outside the C locale's characters
    // is not found under LANG=C, the child's is.
    struct Clips {
        QString awkward, plain;
    };
    Clips Clip(const QString& recipe, const QString& name)
    {
        const QString made = fixtures::Make(dir_.path(), recipe);
        const QString path = dir_.filePath(name);
        if (made.isEmpty() || (!QFile::exists(path) && !QFile::copy(made, path)))
            return {};
        return {path, made};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(LoadMediaInfo(MediaInfoLibraryPath()));
        QVERIFY(!MediaHelperPath().isEmpty());
    }

    void fields_data()
    {
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "p25.mkv" << "p25.mkv";
        QTest::newRow("blanks and letters") << "mbaff.mkv" << QStringLiteral(" Zürich Ωμέγα 日本 .mkv");
        QTest::newRow("quote and newline") << "bt2020.mkv" << QStringLiteral("a \"b\"\nc.mkv");
        QTest::newRow("audio only") << "audio.ac3" << "audio.ac3";
    }

    void fields()
    {
        QFETCH(QString, recipe);
        QFETCH(QString, name);
        REQUIRE_TOOLS("ffmpeg");
        const Clips clip = Clip(recipe, name);
        QVERIFY(!clip.awkward.isEmpty());
        const QList<TMediaField> asked = {
            {TStreamKind::Video, QStringLiteral("ScanType")},         {TStreamKind::Video, QStringLiteral("No such field")},
            {TStreamKind::Video, QStringLiteral("FrameRate")},        {TStreamKind::Video, QStringLiteral("colour_primaries")},
            {TStreamKind::General, QStringLiteral("Duration")},       {TStreamKind::General, QStringLiteral("FileSize")},
            {TStreamKind::General, QStringLiteral("CompleteName")}};
        const TMediaRead read = ReadMediaFields(clip.awkward, asked);
        QCOMPARE(read.status, TMediaReadStatus::Done);
        QCOMPARE(read.fields.size(), asked.size());
        // All but the name, which differs.
        QCOMPARE(read.fields.mid(0, asked.size() - 1), InProcess(clip.plain, asked).mid(0, asked.size() - 1));
        QVERIFY(!read.fields.last().isEmpty()); // the library found the file by that name
        QVERIFY(read.report.isEmpty());
    }

    void report()
    {
        REQUIRE_TOOLS("ffmpeg");
        const Clips clip = Clip(QStringLiteral("p25.mkv"), QStringLiteral("Zürich report.mkv"));
        QVERIFY(!clip.awkward.isEmpty());
        const TMediaRead read = ReadMediaReport(clip.awkward);
        QCOMPARE(read.status, TMediaReadStatus::Done);
        TMediaInfoRequest request;
        request.Open(clip.plain);
        QCOMPARE(read.report, request.Inform().replace(clip.plain, clip.awkward));
        request.Close();
        QVERIFY(read.report.contains(clip.awkward));
    }

    // A file the library cannot read is still a finished read.
    void unreadableFile()
    {
        const QString missing = dir_.filePath(QStringLiteral("gone.mkv"));
        const TMediaRead read = ReadMediaFields(missing, {{TStreamKind::Video, QStringLiteral("FrameRate")}});
        QCOMPARE(read.status, TMediaReadStatus::Done);
        QCOMPARE(read.fields, QStringList{QString()});
    }

    // Where the program finds its helper: beside it first, then the installed
    // folder, then the build's; "-" marks a place left empty.
    void helperFound_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        QTest::newRow("beside (Windows)") << true << false << "bin/corvane-mediainfo";
        QTest::newRow("installed (libexec)") << false << true << "libexec/corvane/corvane-mediainfo";
        QTest::newRow("beside wins") << true << true << "bin/corvane-mediainfo";
        QTest::newRow("neither: the build's") << false << false << "-";
    }

    void helperFound()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        const QString name = QFileInfo(MediaHelperPath()).fileName();
        const auto place = [&](const QString& folder) {
            QVERIFY(QDir(prefix.path()).mkpath(folder));
            QFile helper(prefix.filePath(folder + '/' + name));
            QVERIFY(helper.open(QIODevice::WriteOnly));
            QVERIFY(helper.setPermissions(helper.permissions() | QFileDevice::ExeOwner));
        };
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("libexec")));
        if (beside)
            place(QStringLiteral("bin"));
        if (installed)
            place(QStringLiteral("libexec/corvane"));
        // A file that is not executable does not count.
        QFile stray(prefix.filePath(QStringLiteral("libexec/") + name));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        const QString got = FindMediaHelper(prefix.filePath(QStringLiteral("bin")));
        if (found == QLatin1String("-")) {
            QVERIFY(!got.startsWith(prefix.path()));
            QVERIFY(QFileInfo(got).isExecutable());
        } else {
            QCOMPARE(got, prefix.filePath(found.replace(QLatin1String("corvane-mediainfo"), name)));
        }
    }

    void seconds_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("seconds");
        QTest::newRow("unset") << QByteArray() << 4;
        QTest::newRow("one") << QByteArray("1") << 1;
        QTest::newRow("most") << QByteArray("600") << 600;
        QTest::newRow("zero") << QByteArray("0") << 4;
        QTest::newRow("too many") << QByteArray("601") << 4;
        QTest::newRow("negative") << QByteArray("-3") << 4;
        QTest::newRow("fraction") << QByteArray("2.5") << 4;
        QTest::newRow("words") << QByteArray("ten") << 4;
    }

    void seconds()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, seconds);
        if (value.isNull())
            qunsetenv("CORVANE_MEDIA_SECONDS");
        else
            qputenv("CORVANE_MEDIA_SECONDS", value);
        QCOMPARE(MediaReadSeconds(), seconds);
        qunsetenv("CORVANE_MEDIA_SECONDS");
    }
};

QTEST_GUILESS_MAIN(TestMediaRead)
#include "tst_mediaread.moc"
