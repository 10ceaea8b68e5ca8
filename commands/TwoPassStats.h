#pragma once
#include "JobScript.h"

#include <QString>

// " --stats OUTPUT.stats", quoted for the dialect: the first pass's statistics named
// after the output, so two-pass jobs sharing a folder never share (and spoil) one
// statistics file. Placed before the pass option.
QString TwoPassStats(const QString& outputPath, ScriptDialect dialect);
