#include "CommandTable.h"

QStringList SpeedPresetItems() { return ItemsOf(kSpeedPresets); }
