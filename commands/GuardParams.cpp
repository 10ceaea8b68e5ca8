#include "GuardParams.h"

#include "ParamWords.h"

namespace {

struct Found {
    qsizetype at = -1; // the option's word
    bool joined = false; // written as option=value
};

Found FindOption(const ParamReading& r, const QString& option)
{
    const QString joinedPrefix = option + QLatin1Char('=');
    for (qsizetype i = 0; i < r.tokens.size(); ++i) {
        const ParamToken& t = r.tokens[i];
        if (t.isOperator)
            continue;
        if (t.text == option)
            return {i, false};
        if (t.text.startsWith(joinedPrefix))
            return {i, true};
    }
    return {};
}

// "-" alone (standard input) and "-2" are values; "-f" and "--fps" are options.
bool IsOptionWord(const QString& word)
{
    return word.size() > 1 && word[0] == QLatin1Char('-') && !word[1].isDigit() && word[1] != QLatin1Char('.');
}

// A value word follows the option: not an operator, and not the next option.
bool HasValueWord(const ParamReading& r, qsizetype at)
{
    return at + 1 < r.tokens.size() && !r.tokens[at + 1].isOperator && !IsOptionWord(r.tokens[at + 1].text);
}

} // namespace

std::optional<QString> ParamValue(const QString& text, const QString& option)
{
    const ParamReading r = ReadParamWords(text, 0);
    if (!r.problem.isEmpty())
        return std::nullopt;
    const Found f = FindOption(r, option);
    if (f.at < 0)
        return std::nullopt;
    if (f.joined)
        return r.tokens[f.at].text.mid(option.size() + 1);
    return HasValueWord(r, f.at) ? r.tokens[f.at + 1].text : QString();
}

QString SetParamValue(const QString& text, const QString& option, const QString& value)
{
    const ParamReading r = ReadParamWords(text, 0);
    if (!r.problem.isEmpty())
        return text;
    const Found f = FindOption(r, option);
    const QString written = value.isEmpty() ? option : option + QLatin1Char(' ') + value;
    if (f.at < 0) {
        if (option.startsWith(QLatin1String("--")))
            return text.trimmed().isEmpty() ? written : text + QLatin1Char(' ') + written;
        return text.trimmed().isEmpty() ? written : written + QLatin1Char(' ') + text;
    }
    if (value.isEmpty())
        return text;
    const ParamToken& word = r.tokens[f.at];
    QString result = text;
    if (f.joined)
        return result.replace(word.from, word.to - word.from, option + QLatin1Char('=') + value);
    if (HasValueWord(r, f.at)) {
        const ParamToken& old = r.tokens[f.at + 1];
        return result.replace(old.from, old.to - old.from, value);
    }
    return result.insert(word.to, QLatin1Char(' ') + value);
}
