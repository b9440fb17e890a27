#include "platform/script/ScriptBinding.h"

#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/script/LuaApi.h"

namespace scriptbinding {
namespace {

struct TObjectTable {
    uint64_t lastId = 0;
    std::unordered_map<uint64_t, void*> objects;
    // The functions of gone objects already reported: a script that keeps calling one (every
    // frame, say) must not fill the log.
    std::set<std::pair<uint64_t, std::string>> reported;
};

// Never freed: objects with static storage may clear their references after every other
// static is gone.
TObjectTable& Objects() {
    static TObjectTable* table = new TObjectTable;
    return *table;
}

}  // namespace

const void* UpvalueBlock(lua_State* L) { return L ? lua_touserdata(L, lua_upvalueindex(1)) : nullptr; }

void PushFlag(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }

void PushNumber(lua_State* L, double value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }

uint64_t AddObject(void* object) {
    TObjectTable& table = Objects();
    const uint64_t id = ++table.lastId;
    table.objects[id] = object;
    return id;
}

void RemoveObject(uint64_t id) { Objects().objects.erase(id); }

void* FindObject(uint64_t id) {
    const TObjectTable& table = Objects();
    auto it = table.objects.find(id);
    return it == table.objects.end() ? nullptr : it->second;
}

void ReportObjectGone(lua_State* L, uint64_t object) {
    lua_Debug ar;
    const char* name = nullptr;
    if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar)) name = ar.name;
    const std::string shown = name ? name : "?";
    if (!Objects().reported.insert(std::make_pair(object, shown)).second) return;
    DebugPrintf("Script function \"%s\" called after its object was deleted; it does nothing", shown.c_str());
}

void ReportBadRegistration(const char* name, const char* problem) {
    DebugPrintf("Script function \"%s\" not registered: %s", name ? name : "?", problem);
}

}  // namespace scriptbinding
