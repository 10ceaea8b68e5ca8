// A bare Qt Widgets window with five tabs: what start-up costs with nothing of
// Corvane's own in it. Given a census (corvane_bench census), each tab holds the
// same controls as Corvane's page, with the same texts and items, laid out in a
// plain grid: what those controls cost with no logic, settings or styling of ours.
#include "ControlKinds.h"
#include "WindowShown.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QWidget* Make(const QJsonObject& c)
{
    const QString cls = c.value(QStringLiteral("class")).toString();
    const bench::ControlKind* kind = bench::KindNamed(cls);
    if (!kind) {
        std::fprintf(stderr, "unknown control class %s\n", qPrintable(cls));
        std::exit(2);
    }
    QWidget* w = kind->make(c.value(QStringLiteral("text")).toString());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        for (const QJsonValue& item : c.value(QStringLiteral("items")).toArray())
            combo->addItem(item.toString());
    return w;
}

// Four controls a row (two labels and their fields, mostly); a memo takes a row of
// its own.
QWidget* Page(const QJsonArray& controls)
{
    constexpr int kColumns = 4;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0, column = 0;
    for (const QJsonValue& c : controls) {
        QWidget* w = Make(c.toObject());
        const bool wide = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
        if (wide && column) {
            ++row;
            column = 0;
        }
        grid->addWidget(w, row, column, 1, wide ? kColumns : 1);
        column = wide ? kColumns : column + 1;
        if (column == kColumns) {
            ++row;
            column = 0;
        }
    }
    return page;
}

int Floor()
{
    QTabWidget window;
    for (const char* caption : {"x264", "x265", "Dolby Vision", "Audio", "Info"})
        window.addTab(new QWidget, QString::fromLatin1(caption));
    window.resize(644, 435);
    return bench::ShowAndEnd(window);
}

int Same(const QString& censusFile)
{
    QFile f(censusFile);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(censusFile));
        return 2;
    }
    const QJsonObject census = QJsonDocument::fromJson(f.readAll()).object();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget;
    column->addWidget(tabs);
    for (const QJsonValue& v : census.value(QStringLiteral("pages")).toArray()) {
        const QJsonObject page = v.toObject();
        tabs->addTab(Page(page.value(QStringLiteral("controls")).toArray()),
                     page.value(QStringLiteral("caption")).toString());
    }
    auto* strip = new QHBoxLayout;
    column->addLayout(strip);
    for (const QJsonValue& c : census.value(QStringLiteral("window")).toArray())
        strip->addWidget(Make(c.toObject()));
    // Corvane's size, fixed as its is: the same area laid out and painted.
    window.setFixedSize(644, 435);
    return bench::ShowAndEnd(window);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return argc > 1 ? Same(QString::fromLocal8Bit(argv[1])) : Floor();
}
