#pragma once
// Told when a playing sound instance has ended, by itself or through Stop.
#include "platform/core/TSharedString.h"

class TSoundInstance;

class TSoundCallBack {
public:
    virtual ~TSoundCallBack() {}
    // Once per instance, on the main thread, from TSoundManager::ReleaseFinished. `value` and
    // `text` are what was given to TSoundInstance::SetCallBack. The instance stays alive for
    // the call even when the callback drops the last reference to it.
    virtual void NotifyFinished(TSoundInstance* instance, int value, const TSharedString& text) = 0;
};
