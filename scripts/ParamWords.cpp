#include "ParamWords.h"

#include "JobScript.h"
#include "StrToolz.h"

#include <algorithm>

namespace {

bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

// The characters cmd hands a program between two operators, each with its
// position in the text.
struct Segment {
    QString chars;
    QList<qsizetype> at;
};

// The length of the operator starting at i, 0 when none does. A digit is a handle
// only where a word starts (as cmd reads "2>").
qsizetype OperatorAt(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    qsizetype j = i;
    if (IsDigit(text[j]) && (j == 0 || IsBlank(text[j - 1])) && j + 1 < n &&
        (text[j + 1] == '>' || text[j + 1] == '<'))
        ++j;
    if (text[j] == '|' || text[j] == '&') {
        if (j != i)
            return 0;
        return j + 1 < n && text[j + 1] == text[j] ? 2 : 1;
    }
    if (text[j] == '<') {
        ++j;
    } else if (text[j] == '>') {
        ++j;
        if (j < n && text[j] == '>')
            ++j;
    } else {
        return 0;
    }
    if (j + 1 < n && text[j] == '&' && IsDigit(text[j + 1]))
        j += 2;
    return j - i;
}

// A redirection to a handle (">&1") is whole; every other operator needs a word after it.
bool NeedsWord(const QString& op)
{
    return !(op.size() > 2 && op[op.size() - 2] == '&' && IsDigit(op.back()));
}

// The words of one segment by the Microsoft C runtime's rules ("Parsing C++
// command-line arguments", Microsoft Learn): 2n backslashes before a double quote
// give n backslashes and the quote toggles grouping; 2n+1 give n backslashes and
// a literal quote; other backslashes are literal; inside a quoted part "" gives
// one literal quote and the part stays open (the runtime's rule since VS 2008,
// which the MinGW runtime under wine follows too).
QList<ParamToken> CrtWords(const Segment& s, qsizetype* unclosedAt)
{
    QList<ParamToken> words;
    QString word;
    bool inWord = false, quoted = false;
    qsizetype quoteAt = -1, from = 0;
    const qsizetype n = s.chars.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s.chars[i];
        if (!inWord)
            from = s.at[i];
        if (c == '\\') {
            qsizetype run = 0;
            while (i + run < n && s.chars[i + run] == '\\')
                ++run;
            inWord = true;
            if (i + run < n && s.chars[i + run] == '"') {
                word += QString(run / 2, '\\');
                i += run;
                if (run % 2 == 1) {
                    word += '"';
                    ++i;
                }
            } else {
                word += QString(run, '\\');
                i += run;
            }
            continue;
        }
        if (c == '"') {
            inWord = true;
            if (quoted && i + 1 < n && s.chars[i + 1] == '"') {
                word += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            quoteAt = s.at[i];
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words << ParamToken{false, word, from, s.at[i - 1] + 1};
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
        ++i;
    }
    if (inWord)
        words << ParamToken{false, word, from, s.at[n - 1] + 1};
    *unclosedAt = quoted ? quoteAt : -1;
    return words;
}

QString At(qsizetype index, qsizetype firstPosition)
{
    return QStringLiteral(" at position ") + QString::number(index + firstPosition);
}

} // namespace

ParamReading ReadParamWords(const QString& text, qsizetype firstPosition)
{
    ParamReading r;
    Segment segment;
    const auto flush = [&]() -> bool {
        qsizetype unclosedAt = -1;
        r.tokens << CrtWords(segment, &unclosedAt);
        segment = {};
        if (unclosedAt >= 0)
            r.problem = QStringLiteral("the double quote") + At(unclosedAt, firstPosition) +
                        QStringLiteral(" is not closed");
        return unclosedAt < 0;
    };

    // cmd's own quoting toggles at every double quote a caret does not escape,
    // backslash or not; inside it no character is an operator.
    bool cmdQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"')
            cmdQuoted = !cmdQuoted;
        const qsizetype length = cmdQuoted ? 0 : OperatorAt(text, i);
        if (!cmdQuoted && c == '^') {
            if (i + 1 == text.size()) {
                r.problem = QStringLiteral("the \"^\"") + At(i, firstPosition) +
                            QStringLiteral(" escapes nothing");
                return r;
            }
            ++i;
            segment.chars += text[i];
            segment.at << i;
        } else if (length > 0) {
            if (!flush())
                return r;
            r.tokens << ParamToken{true, text.mid(i, length), i, i + length};
            i += length - 1;
        } else {
            segment.chars += c;
            segment.at << i;
        }
    }
    if (!flush())
        return r;

    for (qsizetype t = 0; t < r.tokens.size(); ++t) {
        const ParamToken& op = r.tokens[t];
        if (op.isOperator && NeedsWord(op.text) && (t + 1 == r.tokens.size() || r.tokens[t + 1].isOperator)) {
            r.problem = '"' + op.text + '"' + At(op.from, firstPosition) +
                        QStringLiteral(" is not followed by a word");
            return r;
        }
    }
    return r;
}

ParamText ParamTextFor(ScriptDialect dialect, const QString& text, const QString& box,
                       qsizetype firstPosition)
{
    const ParamReading reading = ReadParamWords(text, firstPosition);
    if (!reading.problem.isEmpty())
        return {{}, box + QStringLiteral(": ") + reading.problem + QLatin1Char('.')};
    if (dialect == ScriptDialect::Cmd)
        return {text, {}};
    QString sh;
    qsizetype end = 0;
    // Blanks between the pieces stay; a gap that held a caret becomes one blank.
    const auto gap = [&](qsizetype upTo) {
        const QString between = text.mid(end, upTo - end);
        sh += std::all_of(between.cbegin(), between.cend(), IsBlank) ? between : QStringLiteral(" ");
    };
    for (const ParamToken& t : reading.tokens) {
        gap(t.from);
        const QString written = text.mid(t.from, t.to - t.from);
        if (t.isOperator)
            sh += t.text == QLatin1String("&") ? QStringLiteral(";") : t.text;
        else
            sh += ShReadsAsWritten(written, t.text) ? written : QuoteWordForSh(t.text);
        end = t.to;
    }
    gap(text.size());
    return {sh, {}};
}
