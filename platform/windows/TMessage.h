#pragma once
// Window messages: a kind and the name of the window that sent it.
#include "platform/core/TSharedString.h"

struct TMessage {
    int type = 0;
    TSharedString name;  // the sender's window name (or the name given by the script)
    TMessage() = default;
    TMessage(int type_, const TSharedString& name_) : type(type_), name(name_) {}
};

// Message kinds of the engine.
const int kQuitNow = 1;           // ends the run: the platform then delivers event 4
const int kButtonClicked = 2;     // a button was activated; sent to its parent
const int kSliderValChanged = 9;  // a slider's value was set (not silently); sent to its parent
