/*
 * Passes loading and playing on to the one TSoundManager, which also creates the sounds.
 */
#include "platform/audio/TSound.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/TSoundManager.h"

TSound::TSound(const TSharedString& name, int group, const boost::shared_ptr<TSoundSample>& sample)
    : mName(name), mGroup(group), mSample(sample) {}

TSound::~TSound() = default;

bool TSound::Get(TSoundRef& out, const TSharedString& file, bool decodeToMemory, int group) {
    return TSoundManager::Instance()->LoadSound(out, file, group);
}

// shared_from_this needs a sound already owned by a shared_ptr; LoadSound, which makes them, sees
// to that.
bool TSound::Play(TSoundInstanceRef& out, bool loop) {
    return TSoundManager::Instance()->PlaySound(shared_from_this(), loop, out);
}

float TSound::GetLength() const { return mSample->length; }
