#pragma once
#include <QString>

// The output a page suggests for an input: the input's folder and name with its
// last extension replaced by `suffix` (".264", "_BL.hevc"). Empty for an empty
// input, and where the suggestion would name the input itself.
QString SuggestedOutput(const QString& input, const QString& suffix);
