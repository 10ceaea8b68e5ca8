// The parameter boxes wrap only at blanks, never inside an option, and keep
// their text exactly as typed.
#include "uMain.h"

#include "TestStore.h"

#include <QtTest>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The laid-out lines that end inside a word although the line holds a blank it
// could have ended after, as "line|next".
QStringList BreaksInsideOptions(const QPlainTextEdit* memo, int* wrapped)
{
    QStringList bad;
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        *wrapped += layout->lineCount() - 1;
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString shown = text.mid(line.textStart(), line.textLength());
            const QString next = text.mid(layout->lineAt(i + 1).textStart(), layout->lineAt(i + 1).textLength());
            if (!shown.back().isSpace() && shown.contains(QLatin1Char(' ')))
                bad << shown + QLatin1Char('|') + next;
        }
    }
    return bad;
}

} // namespace

class TestMemoWrap : public QObject {
    Q_OBJECT
    TestStore store_; // never the user's settings

private slots:
    void init() { store_.clear(); }

    // The memos' own texts and one made of hyphenated options, at the window's
    // normal width and at narrower and wider ones.
    void wrapsOnlyAtBlanks_data()
    {
        QTest::addColumn<int>("widthChange"); // pixels added to the window's normal width
        for (int change = -200; change <= 200; change += 25)
            QTest::addRow("%+d px", change) << change;
    }

    void wrapsOnlyAtBlanks()
    {
        QFETCH(int, widthChange);
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString hyphenated = QStringLiteral("--no-b-pyramid --no-fast-pskip --no-mixed-refs "
                                                  "--no-weightb --no-dct-decimate --b-pyramid none ")
                                       .repeated(3);
        const auto memo = [&w](const char* name) { return w.findChild<QPlainTextEdit*>(QLatin1String(name)); };
        const auto page = [&w](const char* name) { return w.findChild<QWidget*>(QLatin1String(name)); };
        memo("mParamsDV")->setPlainText(hyphenated);
        w.resize(w.width() + widthChange, w.height());
        int wrapped = 0;
        for (auto [memoName, pageName] : {std::pair{"mParams264", "ts264"}, std::pair{"mParams265", "ts265"},
                                          std::pair{"mParamsHDR", "ts265"}, std::pair{"mParamsDV", "tsDV"}}) {
            QPlainTextEdit* shown = memo(memoName);
            w.findChild<QTabWidget*>(QStringLiteral("pcPages"))->setCurrentWidget(page(pageName));
            const QString typed = shown->toPlainText();
            shown->viewport()->grab(); // painted as the user sees it, so laid out
            const QStringList bad = BreaksInsideOptions(shown, &wrapped);
            QVERIFY2(bad.isEmpty(), qPrintable(QLatin1String(memoName) + QStringLiteral(": ") + bad.join(QStringLiteral(" / "))));
            QCOMPARE(shown->toPlainText(), typed);
        }
        QCOMPARE(memo("mParamsDV")->toPlainText(), hyphenated);
        QVERIFY(wrapped > 0); // the rows do wrap
    }
};

QTEST_MAIN(TestMemoWrap)
#include "tst_memowrap.moc"
