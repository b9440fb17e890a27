// Mistakes the typed script functions and the type tag lines turn into compile errors. CTest
// compiles this file once per case (-DCASE_...) and expects the case's message; CASE_FITTING
// holds the same code done right and must compile.
#include "platform/script/ScriptBinding.h"
#include "platform/windows/TWindow.h"

void TakesAFlag(bool) {}
void TakesAPointer(const char*) {}
void TakesAnOutText(TSharedString&) {}
const char* ReturnsAPointer() { return ""; }

struct TOwner {
    TScriptObjectRef<TOwner> self{*this};
    void Act(int) {}
};
struct TStranger {
    void Act(int) {}
};

class TFirstWindow : public TWindow {
    WINDOW_TYPE(TFirstWindow)
};
class TSecondWindow : public TWindow {
#if defined(CASE_WINDOW_TYPE_OF_ANOTHER_CLASS)
    WINDOW_TYPE(TFirstWindow)
#else
    WINDOW_TYPE(TSecondWindow)
#endif
};

void Register(TScript& script) {
    TOwner owner;
#if defined(CASE_FITTING)
    RegisterScriptFunction(script, "F", &TakesAFlag);
    RegisterScriptMethod(script, "M", owner.self, &TOwner::Act);
#elif defined(CASE_POINTER_ARGUMENT)
    RegisterScriptFunction(script, "F", &TakesAPointer);
#elif defined(CASE_OUT_ARGUMENT)
    RegisterScriptFunction(script, "F", &TakesAnOutText);
#elif defined(CASE_POINTER_RESULT)
    RegisterScriptFunction(script, "F", &ReturnsAPointer);
#elif defined(CASE_MEMBER_OF_ANOTHER_CLASS)
    RegisterScriptMethod(script, "M", owner.self, &TStranger::Act);
#endif
    (void)owner;
}
