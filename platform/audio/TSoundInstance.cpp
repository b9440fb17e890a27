/*
 * Forwards stopping and volume to the manager, which holds the channels and finds the counted
 * reference behind the raw pointer.
 */
#include "platform/audio/TSoundInstance.h"

#include "platform/audio/TSoundManager.h"

void TSoundInstance::Stop() { TSoundManager::Instance()->StopInstance(this); }

void TSoundInstance::SetCallBack(TSoundCallBack* callBack, int value, const TSharedString& text) {
    mCallBack = callBack;
    mCallBackValue = value;
    mCallBackText = text;
}

void TSoundInstance::SetVolume(float volume) {
    // The negated test sends NaN to 0 as well.
    mVolume = !(volume > 0.0f) ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    TSoundManager::Instance()->ApplyVolume(*this);
}

float TSoundInstance::GetEffectiveVolume() const { return TSoundManager::Instance()->EffectiveVolume(*this); }
