#pragma once
// A test that needs an installed tool skips without it and says which; under the
// README's test command (CORVANE_TESTS_NEED_ALL_TOOLS=1) a missing tool fails the
// test instead, so CI never passes by skipping.
#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

#include <initializer_list>

inline QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The first of names not installed, empty when all are.
inline QString MissingTool(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (Tool(name).isEmpty())
            return QString::fromLatin1(name);
    return {};
}

inline bool AllToolsRequired()
{
    return qEnvironmentVariable("CORVANE_TESTS_NEED_ALL_TOOLS") == QLatin1String("1");
}

// The wine tests' needs: wine found by CMake and the recorder MinGW-w64 builds.
inline QString MissingWineTools(const QString& wine, const QString& recorder)
{
    if (!QFileInfo(wine).isExecutable())
        return QStringLiteral("wine");
    if (!QFileInfo::exists(recorder))
        return QStringLiteral("MinGW-w64 (x86_64-w64-mingw32-g++)");
    return {};
}

// Ends the test function when `missing` (a tool's name) is not empty.
#define REQUIRE_TOOL(missing)                                                            \
    do {                                                                                 \
        const QString requireToolMissing = (missing);                                    \
        if (!requireToolMissing.isEmpty()) {                                             \
            const QByteArray requireToolText = (requireToolMissing + QStringLiteral(     \
                                                    " is not installed")).toLocal8Bit(); \
            if (AllToolsRequired())                                                      \
                QFAIL(requireToolText.constData());                                      \
            QSKIP(requireToolText.constData());                                          \
        }                                                                                \
    } while (false)

// REQUIRE_TOOLS("x264", "ffmpeg"): each looked up on PATH.
#define REQUIRE_TOOLS(...) REQUIRE_TOOL(MissingTool({__VA_ARGS__}))
