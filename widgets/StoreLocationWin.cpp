#include "StoreFile.h"

QString UserStoreFile()
{
    return {}; // the registry
}
