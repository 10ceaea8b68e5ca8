#pragma once
// The stream guard's facts about a source, read in one request through the
// time-limited MediaInfo child (MediaRead.h).
#include "SourceFacts.h"

#include <QString>

// NoSource for an empty path or one that names no file; Unreadable when the
// library is missing, fails, runs out of time (its message shown) or finds neither
// a video nor an audio stream. Raises nothing.
TSourceFacts ReadSourceFacts(const QString& path);
