#pragma once
// The engine's settings store: text keys to text values, set at start-up and read anywhere.
#include "platform/core/TSharedString.h"

void SetConfig(const TSharedString& key, const TSharedString& value);
TSharedString GetConfig(const TSharedString& key, const TSharedString& defaultValue = TSharedString());
bool HasConfig(const TSharedString& key);
// Tests start from an empty store.
void ClearConfig();
