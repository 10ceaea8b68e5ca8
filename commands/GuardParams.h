#pragma once
// Reading and rewriting one option of a parameter text, word by word as the tool
// receives it (ParamWords.h), for the stream guard's rules and fixes.
#include <QString>

#include <optional>

// The value after the first word `option` (or of a word "option=value"); an empty
// text for an option given with no value (the end of the text, or an operator,
// follows it). Nothing when the option is absent or the text does not read.
std::optional<QString> ParamValue(const QString& text, const QString& option);

// The text with `option` set to `value`: the first occurrence's value rewritten in
// place, the rest of the text kept as written; an empty value asks only that the
// option (a flag) is there. An absent option is added: an ffmpeg option (one dash)
// first, before the options already there, an encoder option (two dashes) last.
// A text that does not read is returned as it is.
QString SetParamValue(const QString& text, const QString& option, const QString& value);
