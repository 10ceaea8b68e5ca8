#pragma once
#include "StoredSetting.h"

#include <vector>

// Everything the window keeps between runs, one row per entry of the store, in
// the order the entries are restored and saved: the position, the control
// properties, the parameter texts.
const std::vector<TStoredSetting>& StoredSettings();
