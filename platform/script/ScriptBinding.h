#pragma once
// Typed script functions. A C++ function becomes a Lua global through one template that reads
// the arguments and pushes the result by the function's own types, so the reader always fits
// the function it calls:
//
//     void PauseGame(bool paused);
//     RegisterScriptFunction(script, "PauseGame", &PauseGame);
//
//     TScriptObjectRef<TQESettings> mScriptSelf{*this};   // a member of the object
//     RegisterScriptMethod(script, "GetNumUsers", mScriptSelf, &TQESettings::GetNumUsers);
//
// Arguments may be texts (TSharedString, by value or const reference), flags (bool) and
// numbers (int, float, double); a result may be nothing, a flag, a number or a text. Any other
// type does not compile. Arguments are read as the LuaArg* readers read them: a missing or
// wrong one gives "", false or 0, never an error.
//
// The globals are made by TScript::RegisterFunctionData, so they are guarded like the engine's
// own functions; the closure's one userdata holds the function, or the object's reference and
// the member, sized for what it holds. Game code includes this header, never a Lua header.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/core/TSharedString.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"

struct lua_State;

namespace scriptbinding {

// --- the engine side (ScriptBinding.cpp)
// The block of the running closure's userdata upvalue; null when it has none.
const void* UpvalueBlock(lua_State* L);
void PushFlag(lua_State* L, bool value);
void PushNumber(lua_State* L, double value);
// The objects of TScriptObjectRef by id; ids are never given twice, so a cleared one stays gone.
uint64_t AddObject(void* object);
void RemoveObject(uint64_t id);
void* FindObject(uint64_t id);
// The log line for a call whose object `object` is gone, named after the running function:
// once for each function of that object, however often a script calls it.
void ReportObjectGone(lua_State* L, uint64_t object);
void ReportBadRegistration(const char* name, const char* problem);

template <class T>
struct TNeverTrue : std::false_type {};

// --- reading the arguments: one reader per type a script function may take
template <class A>
struct TArgument {
    static_assert(TNeverTrue<A>::value,
                  "a script function takes texts (TSharedString), flags (bool) and numbers (int, float, double)");
    static A Read(lua_State* L, int index);
};
template <>
struct TArgument<TSharedString> {
    static TSharedString Read(lua_State* L, int index) { return LuaArgString(L, index); }
};
template <>
struct TArgument<const TSharedString&> : TArgument<TSharedString> {};
template <>
struct TArgument<bool> {
    static bool Read(lua_State* L, int index) { return LuaArgBool(L, index); }
};
template <>
struct TArgument<int> {
    static int Read(lua_State* L, int index) { return LuaArgInt(L, index); }
};
template <>
struct TArgument<float> {
    static float Read(lua_State* L, int index) { return static_cast<float>(LuaArgNumber(L, index)); }
};
template <>
struct TArgument<double> {
    static double Read(lua_State* L, int index) { return LuaArgNumber(L, index); }
};

// --- pushing the result: the number of results and how to push one (or its empty value)
template <class R>
struct TResult {
    static_assert(TNeverTrue<R>::value,
                  "a script function returns nothing, a flag (bool), a number (int, float, double) or a text");
};
template <>
struct TResult<void> {
    static int PushEmpty(lua_State*) { return 0; }
};
template <>
struct TResult<bool> {
    static int Push(lua_State* L, bool value) { return PushFlag(L, value), 1; }
    static int PushEmpty(lua_State* L) { return Push(L, false); }
};
template <>
struct TResult<int> {
    static int Push(lua_State* L, int value) { return PushNumber(L, value), 1; }
    static int PushEmpty(lua_State* L) { return Push(L, 0); }
};
template <>
struct TResult<float> {
    static int Push(lua_State* L, float value) { return PushNumber(L, value), 1; }
    static int PushEmpty(lua_State* L) { return Push(L, 0.0f); }
};
template <>
struct TResult<double> {
    static int Push(lua_State* L, double value) { return PushNumber(L, value), 1; }
    static int PushEmpty(lua_State* L) { return Push(L, 0.0); }
};
template <>
struct TResult<TSharedString> {
    static int Push(lua_State* L, const TSharedString& value) { return LuaPushSharedString(L, value), 1; }
    static int PushEmpty(lua_State* L) { return Push(L, TSharedString()); }
};
template <>
struct TResult<const TSharedString&> : TResult<TSharedString> {};

// Calls `call` with the Lua arguments 1..n read as A..., and pushes what it returns.
template <class R, class... A, class Call, size_t... I>
int CallWithArguments(lua_State* L, Call& call, std::index_sequence<I...>) {
    if constexpr (std::is_void<R>::value) {
        call(TArgument<A>::Read(L, static_cast<int>(I) + 1)...);
        return 0;
    } else {
        return TResult<R>::Push(L, call(TArgument<A>::Read(L, static_cast<int>(I) + 1)...));
    }
}

// The userdata block as it was registered; false when there is none.
template <class TBlock>
bool ReadBlock(lua_State* L, TBlock& out) {
    static_assert(std::is_trivially_copyable<TBlock>::value, "a binding block is copied as bytes");
    const void* block = UpvalueBlock(L);
    if (!block) return false;
    std::memcpy(&out, block, sizeof(out));
    return true;
}

// A free function: the block is its pointer, of its own type.
template <class R, class... A>
struct TFunctionBinding {
    R (*function)(A...);

    static int Thunk(lua_State* L) {
        TFunctionBinding binding;
        if (!ReadBlock(L, binding) || !binding.function) return 0;
        return CallWithArguments<R, A...>(L, binding.function, std::index_sequence_for<A...>());
    }
};

// A member function: the block is the object's reference and the member, of its own type.
template <class T, class TMember, class R, class... A>
struct TMethodBinding {
    uint64_t object;
    TMember member;

    static int Thunk(lua_State* L) {
        TMethodBinding binding;
        if (!ReadBlock(L, binding)) return 0;
        T* target = static_cast<T*>(FindObject(binding.object));
        if (!target) {
            ReportObjectGone(L, binding.object);
            return TResult<R>::PushEmpty(L);
        }
        auto call = [&](A... args) -> R { return (target->*binding.member)(std::forward<A>(args)...); };
        return CallWithArguments<R, A...>(L, call, std::index_sequence_for<A...>());
    }
};

}  // namespace scriptbinding

// An object's reference for the script functions bound to it. The object holds one as a member
// (made with *this) and clears it in its destructor: from then on those functions do nothing,
// give false, 0 or "" and log that their object is gone, once for each function. Not copyable:
// a copy of the object is another object.
template <class T>
class TScriptObjectRef {
public:
    explicit TScriptObjectRef(T& object) : mId(scriptbinding::AddObject(&object)) {}
    ~TScriptObjectRef() { Clear(); }
    TScriptObjectRef(const TScriptObjectRef&) = delete;
    TScriptObjectRef& operator=(const TScriptObjectRef&) = delete;

    void Clear() {
        if (mId) scriptbinding::RemoveObject(mId);
        mId = 0;
    }
    bool IsSet() const { return mId != 0; }
    uint64_t Id() const { return mId; }

private:
    uint64_t mId;
};

// Makes `name` a global of `script` that calls `function`; a later registration of the same
// name replaces it.
template <class R, class... A>
void RegisterScriptFunction(TScript& script, const char* name, R (*function)(A...)) {
    using TBinding = scriptbinding::TFunctionBinding<R, A...>;
    if (!function) return scriptbinding::ReportBadRegistration(name, "no function");
    const TBinding binding{function};
    script.RegisterFunctionData(name, &TBinding::Thunk, &binding, sizeof(binding));
}

// Makes `name` a global of `script` that calls `member` on the object of `object`, for as long
// as that reference is set.
template <class T, class TClass, class R, class... A>
void RegisterScriptMethod(TScript& script, const char* name, const TScriptObjectRef<T>& object,
                          R (TClass::*member)(A...)) {
    static_assert(std::is_base_of<TClass, T>::value, "the member belongs to another class than the object");
    using TBinding = scriptbinding::TMethodBinding<T, R (TClass::*)(A...), R, A...>;
    if (!member) return scriptbinding::ReportBadRegistration(name, "no member");
    if (!object.IsSet()) return scriptbinding::ReportBadRegistration(name, "its object is gone");
    const TBinding binding{object.Id(), member};
    script.RegisterFunctionData(name, &TBinding::Thunk, &binding, sizeof(binding));
}

template <class T, class TClass, class R, class... A>
void RegisterScriptMethod(TScript& script, const char* name, const TScriptObjectRef<T>& object,
                          R (TClass::*member)(A...) const) {
    static_assert(std::is_base_of<TClass, T>::value, "the member belongs to another class than the object");
    using TBinding = scriptbinding::TMethodBinding<T, R (TClass::*)(A...) const, R, A...>;
    if (!member) return scriptbinding::ReportBadRegistration(name, "no member");
    if (!object.IsSet()) return scriptbinding::ReportBadRegistration(name, "its object is gone");
    const TBinding binding{object.Id(), member};
    script.RegisterFunctionData(name, &TBinding::Thunk, &binding, sizeof(binding));
}
