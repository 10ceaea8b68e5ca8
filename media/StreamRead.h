#pragma once
// The fields the stream check judges, read in one request through the
// time-limited MediaInfo child (MediaRead.h).
#include "MediaRead.h"
#include "StreamCheck.h"

struct TStreamRead {
    TMediaReadStatus status = TMediaReadStatus::Failed;
    TStreamFields fields;
};

// Raises nothing; the status says why nothing was read (a time-out's message shown).
TStreamRead ReadStreamFields(const QString& path);
