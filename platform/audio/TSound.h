#pragma once
// A loaded sound. Every sound is decoded into memory, so any number of them play at once.
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "platform/core/TSharedString.h"

class TSound;
class TSoundInstance;
struct TSoundSample;
typedef boost::shared_ptr<TSound> TSoundRef;
typedef boost::shared_ptr<TSoundInstance> TSoundInstanceRef;

class TSound : public boost::enable_shared_from_this<TSound> {
public:
    // Loads `file` (a virtual path; without an extension ".ogg" is tried) into `group`; a
    // "?group=N" suffix on the name sets the group instead. Sounds are shared while anyone
    // holds them: the same name and group give the same sound. A missing or unreadable file
    // gives false, an empty `out` and a log line. `decodeToMemory` is accepted for the
    // interface; sounds are always decoded whole.
    static bool Get(TSoundRef& out, const TSharedString& file, bool decodeToMemory = true, int group = 0);

    // Starts a new instance. `out` always receives one: when the sound cannot be started it
    // is already finished (false is returned) and its notification still comes.
    bool Play(TSoundInstanceRef& out, bool loop = false);

    // Seconds.
    float GetLength() const;
    // The name as given to Get, suffix included.
    TSharedString GetName() const { return mName; }
    int GetGroup() const { return mGroup; }

    ~TSound();

private:
    friend class TSoundManager;
    TSound(const TSharedString& name, int group, const boost::shared_ptr<TSoundSample>& sample);
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    TSharedString mName;
    int mGroup;
    boost::shared_ptr<TSoundSample> mSample;
};
