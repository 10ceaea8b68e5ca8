#pragma once
// The x264 and x265 builder tests' shared table form: each variant changes the
// page's defaults and gives the first of two passes; the second pass and the one
// pass follow from it.
#include "JobScript.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <cstddef>
#include <functional>

template <typename Options>
struct Variant {
    const char* name;
    std::function<void(Options&)> change;
    QString firstLine;
};

template <typename Options, std::size_t N>
void AddVariantRows(const Variant<Options> (&variants)[N])
{
    QTest::addColumn<int>("variant");
    for (int i = 0; i < int(N); ++i)
        QTest::newRow(variants[i].name) << i;
}

// The variant's lines from `build`, two passes and then one; `output` is the
// option the output path follows (" -o ", " --output ").
template <typename Options>
void CheckPasses(Options o, const Variant<Options>& v, const std::function<CommandLines(const Options&)>& build,
                 const QString& output)
{
    v.change(o);
    const CommandLines two = build(o);
    QCOMPARE(two.refusal, QString());
    QCOMPARE(two.lines.size(), 2);
    QCOMPARE(two.lines[0], v.firstLine);
    QString second = v.firstLine;
    second.replace(QStringLiteral(" --pass 1") + output, QStringLiteral(" --pass 2") + output);
    QCOMPARE(two.lines[1], second);

    o.twoPass = false;
    QString single = v.firstLine;
    // One pass keeps no statistics.
    single.replace(QRegularExpression(QStringLiteral(" --stats .* --pass 1") + QRegularExpression::escape(output)),
                   output);
    QCOMPARE(build(o).lines, QStringList{single});
}

// A refused request gives its message and no lines.
inline void CheckRefusal(const CommandLines& result, const QString& message)
{
    QVERIFY(result.lines.isEmpty());
    QCOMPARE(result.refusal, message);
}

// The item a list starts on, by the builder's default row.
inline QString DefaultItem(const QStringList& items, int row)
{
    return row >= 0 && row < items.size() ? items[row] : QStringLiteral("<row %1 outside the list>").arg(row);
}
