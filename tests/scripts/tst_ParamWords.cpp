// A parameter text read into words and operators as cmd and the C runtime read it,
// and what each script dialect makes of it.
#include "JobScript.h"
#include "ParamWords.h"

#include <QtTest>

namespace {

// The tokens as one list, an operator written as "op:" and its text.
QStringList Tokens(const ParamReading& r)
{
    QStringList list;
    for (const ParamToken& t : r.tokens)
        list << (t.isOperator ? QStringLiteral("op:") : QString()) + t.text;
    return list;
}

} // namespace

class TestParamWords : public QObject {
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("blanks separate, runs and tabs too") << "a  b\tc " << QStringList{"a", "b", "c"};
        QTest::newRow("quotes group and go") << "-metadata \"title=a b\"x" << QStringList{"-metadata", "title=a bx"};
        QTest::newRow("empty quotes are an empty word") << "\"\" x" << QStringList{"", "x"};
        QTest::newRow("shell characters are plain") << "$HOME `id` a;b (c) *~#'q'"
                                                     << QStringList{"$HOME", "`id`", "a;b", "(c)", "*~#'q'"};
        QTest::newRow("backslash literal before other characters") << "a\\b\\\\c\\" << QStringList{"a\\b\\\\c\\"};
        QTest::newRow("odd backslashes give a literal quote") << "a\\\"b c\\\\\\\"d"
                                                               << QStringList{"a\"b", "c\\\"d"};
        QTest::newRow("even backslashes halve, quote groups") << "a\\\\\"b c\" d" << QStringList{"a\\b c", "d"};
        QTest::newRow("doubled quote inside quotes stays open") << "\"a\"\"b c\" d" << QStringList{"a\"b c", "d"};
        QTest::newRow("operators split words") << "a&&b|c||d&e" << QStringList{"a", "op:&&", "b", "op:|", "c",
                                                                                "op:||", "d", "op:&", "e"};
        QTest::newRow("redirections") << "a >log 2>err <in >>all 2>&1"
                                      << QStringList{"a", "op:>", "log", "op:2>", "err", "op:<", "in", "op:>>",
                                                     "all", "op:2>&1"};
        QTest::newRow("a digit inside a word is no handle") << "x2>y" << QStringList{"x2", "op:>", "y"};
        QTest::newRow("quoted operators are plain") << "\"a & b | c\"" << QStringList{"a & b | c"};
        // cmd's own quoting turns at \" too, so the & stays inside it.
        QTest::newRow("cmd quotes turn at an escaped quote") << "a\\\"&b\\\" x" << QStringList{"a\"&b\"", "x"};
        QTest::newRow("caret escapes an operator, kept in quotes") << "x^&y \"p^q\" r^^s"
                                                                   << QStringList{"x&y", "p^q", "r^s"};
        QTest::newRow("caret quote does not turn cmd quotes") << "^\"a b^\" c" << QStringList{"a b", "c"};
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tokens);
        const ParamReading r = ReadParamWords(text);
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
        QCOMPARE(Tokens(r), tokens);
    }

    void problems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unclosed quote") << "--a \"b c" << 1 << "the double quote at position 5 is not closed";
        QTest::newRow("unclosed after a closed pair") << "\"a\" \"b" << 1 << "the double quote at position 5 is not closed";
        QTest::newRow("counted from the given start") << "x \"y" << 10 << "the double quote at position 12 is not closed";
        QTest::newRow("unclosed before an operator") << "\\\"a\" | b" << 1
                                                     << "the double quote at position 4 is not closed";
        QTest::newRow("pipe at the end") << "a |" << 1 << "\"|\" at position 3 is not followed by a word";
        QTest::newRow("and at the end, blank after") << "a && " << 1 << "\"&&\" at position 3 is not followed by a word";
        QTest::newRow("redirection at the end") << "a 2>" << 1 << "\"2>\" at position 3 is not followed by a word";
        QTest::newRow("two operators") << "a > | b" << 1 << "\">\" at position 3 is not followed by a word";
        QTest::newRow("caret at the end") << "a ^" << 1 << "the \"^\" at position 3 escapes nothing";
    }

    void problems()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(QString, problem);
        QCOMPARE(ReadParamWords(text, first).problem, problem);
    }

    // cmd keeps the bytes; sh keeps what it reads alike and quotes the rest.
    void dialects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sh");
        QTest::newRow("plain words, quotes and blanks as written") << "--preset  slow --colorprim \"bt709\" \"x y\""
                                                                   << "--preset  slow --colorprim \"bt709\" \"x y\"";
        QTest::newRow("double quotes kept where sh reads them alike") << "\"G(1,2) a;b\" \"$x\" \"a\\b\" \"!\""
                                                                      << "\"G(1,2) a;b\" '$x' 'a\\b' '!'";
        QTest::newRow("shell characters quoted") << "a$b 'c' \"\"" << "'a$b' ''\\''c'\\''' ''";
        QTest::newRow("runtime quote rules quoted") << "\"a\"\"b\" a\\\"b c\\d" << "'a\"b' 'a\"b' 'c\\d'";
        QTest::newRow("operators bare") << "x&&y > \"l g\" 2>&1" << "x&&y > \"l g\" 2>&1";
        QTest::newRow("cmd's & is sh's ;") << "x & y" << "x ; y";
        QTest::newRow("a caret between words is one blank") << "a ^ b^&c" << "a 'b&c'";
    }

    void dialects()
    {
        QFETCH(QString, text);
        QFETCH(QString, sh);
        const ParamText cmd = ParamTextFor(ScriptDialect::Cmd, text, QStringLiteral("Box"));
        QVERIFY(cmd.refusal.isEmpty());
        QCOMPARE(cmd.text, text);
        const ParamText posix = ParamTextFor(ScriptDialect::Sh, text, QStringLiteral("Box"));
        QVERIFY(posix.refusal.isEmpty());
        QCOMPARE(posix.text, sh);
    }

    void refusalNamesTheBoxInBothDialects()
    {
        for (ScriptDialect d : {ScriptDialect::Cmd, ScriptDialect::Sh}) {
            const ParamText t = ParamTextFor(d, QStringLiteral("a \"b"), QStringLiteral("\"Other x264 parameters\""));
            QCOMPARE(t.refusal,
                     QStringLiteral("\"Other x264 parameters\": the double quote at position 3 is not closed."));
            QVERIFY(t.text.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestParamWords)
#include "tst_ParamWords.moc"
