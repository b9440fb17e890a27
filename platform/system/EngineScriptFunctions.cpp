// The engine's own script functions on the window script.
#include "platform/files/TTextTable.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "platform/system/EngineStart.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindowManager.h"

namespace {

// GetString(label, a1..a5) -> the localized text ("#####" for a missing label).
int LuaGetString(lua_State* L) {
    const TSharedString label = LuaArgString(L, 1);
    TSharedString args[5];
    int count = lua_gettop(L) - 1;
    if (count > 5) count = 5;
    for (int i = 0; i < count; ++i) args[i] = LuaArgString(L, i + 2);
    const TSharedString text = TPlatform::Instance()->TextTable()->GetStringArgs(label, args, count < 0 ? 0 : count);
    LuaPushSharedString(L, text);
    return 1;
}

}  // namespace

void RegisterEngineScriptFunctions() {
    TScript* script = TWindowManager::Instance()->WindowScript();
    if (!script) return;
    script->RegisterFunction("GetString", LuaGetString, nullptr);
}
