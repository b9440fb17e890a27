#pragma once
// The player actions a tutorial note can wait for. Other parts of play report them to the
// tutorial window (TQETutorialWindow::Notify); the tutorial files name them by their type names.
#include "platform/core/TSharedString.h"

enum ETutorialCode {
    kTutorialNone = 0,                // any other type name: the note waits for no action
    kTutorialClickObj = 1,            // "TYPE_CLICK_OBJ": a click matched a task; the object's name
    kTutorialInvObj = 2,              // "TYPE_INV_OBJ": a bag item picked up
    kTutorialDisguise = 3,            // "TYPE_DISGUISE": the dressing game
    kTutorialCase = 4,                // "TYPE_CASE": the bag opened
    kTutorialClosePlace = 5,          // "TYPE_CLOSE_PLACE": a close-up left
    kTutorialIntHint = 6,             // "TYPE_INT_HINT": a hint given, a click matched a task
    kTutorialIntPhone = 7,            // "TYPE_INT_PHONE": nothing reports it
    kTutorialIntPhoto = 8,            // "TYPE_INT_PHOTO": nothing reports it
    kTutorialSiluete = 9,             // "TYPE_SILUETE": the task list, a click matched a task
    kTutorialPhoto = 10,              // "TYPE_PHOTO": a camera shot taken
    kTutorialTime = 11,               // "TYPE_TIME": the note's own time runs out (ms)
    kTutorialBug = 12,                // "TYPE_BUG": a click matched a ShowBug task
    kTutorialAnyClick = 13,           // "TYPE_ANY_CLICK": any click judged in the scene
    kTutorialPlaceObjMiniGame = 14,   // "TYPE_PLACE_OBJ_MINIGAME": the dressing game's skip
};

// The code of a type name as the tutorial files write it (exact case); kTutorialNone for any
// other text.
int TutorialCodeFromName(const TSharedString& name);
