/*
 * Gives C++ a handle on a Lua table and copies of the values in it. A handle holds a TRef, which
 * pairs a registry reference with the state's life token; ValueAt and Entries fetch the table
 * through it, and ReadValue turns a stack slot into a TLuaValue that no longer depends on the
 * stack. Nested tables come back as further handles, so they still show later changes made by
 * scripts. The typed getters build on ValueAt and the As* conversions, which supply the caller's
 * default. Once the state has closed, lookups find nothing and Length gives 0.
 */
#include "platform/script/TLuaTable.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/script/LuaApi.h"
#include "platform/script/LuaStateLife.h"
#include "platform/script/LuaStrings.h"

// Owns one luaL_ref slot and gives it back when the last shared owner goes, unless the state has
// closed by then. LUA_NOREF is ignored by luaL_unref, so a TRef destroyed before it gets a slot
// frees nothing.
struct TLuaTable::TRef {
    boost::shared_ptr<TLuaStateLife> life;
    int ref = LUA_NOREF;

    lua_State* State() const { return (life && life->alive) ? life->state : nullptr; }
    ~TRef() {
        if (lua_State* L = State()) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    }
};

namespace {

void PushKey(lua_State* L, const TLuaKey& key) {
    if (key.isNumber)
        lua_pushnumber(L, key.number);
    else
        LuaPushSharedString(L, key.text);
}

// A copy of the value at `index` (absolute).
TLuaValue ReadValue(lua_State* L, int index) {
    TLuaValue v;
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            break;
        case LUA_TBOOLEAN:
            v.type = TLuaValue::kBoolean;
            v.boolean = lua_toboolean(L, index) != 0;
            break;
        case LUA_TNUMBER:
            v.type = TLuaValue::kNumber;
            v.number = lua_tonumber(L, index);
            v.numeric = true;
            LuaToSharedString(v.text, L, index);
            break;
        case LUA_TSTRING:
            v.type = TLuaValue::kString;
            LuaToSharedString(v.text, L, index);
            // A string that Lua can convert keeps its text and also counts as numeric: "12" gives
            // 12 through AsNumber, while "abc" gives the default.
            if (lua_isnumber(L, index)) {
                v.numeric = true;
                v.number = lua_tonumber(L, index);
            }
            break;
        case LUA_TTABLE:
            v.type = TLuaValue::kTable;
            v.table = TLuaTable(L, index);
            break;
        default:
            v.type = TLuaValue::kOther;
            break;
    }
    return v;
}

// Limits a colour channel to 0..1, so 1.5 becomes 1 and -0.2 becomes 0. A missing, non-numeric or
// NaN value gives `def`, which is not clamped.
float Channel(const TLuaValue& v, float def) {
    if (!v.numeric || std::isnan(v.number)) return def;
    return static_cast<float>(std::min(1.0, std::max(0.0, v.number)));
}

}  // namespace

TLuaTable::TLuaTable(lua_State* L, int index) {
    if (!L || !lua_istable(L, index)) return;
    boost::shared_ptr<TRef> r(new TRef);
    r->life = LuaStateLife(L);
    lua_pushvalue(L, index);
    lua_State* owner = r->life ? r->life->state : nullptr;
    if (owner != L) lua_xmove(L, owner, 1);  // keep the reference in the state's main thread
    // luaL_ref pops the copy, so both stacks end as they began. The slot is also visible from
    // coroutines, which share the registry.
    r->ref = luaL_ref(owner, LUA_REGISTRYINDEX);
    mRef = r;
}

lua_State* TLuaTable::GetState() const { return mRef ? mRef->State() : nullptr; }

bool TLuaTable::Push(lua_State* L) const {
    if (!L) return false;
    lua_State* owner = GetState();
    if (!owner) {
        lua_pushnil(L);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, mRef->ref);
    return true;
}

TLuaValue TLuaTable::ValueAt(const TLuaKey& key) const {
    lua_State* L = GetState();
    if (!L || !lua_checkstack(L, 4)) return TLuaValue();
    if (key.isNumber && std::isnan(key.number)) return TLuaValue();  // a NaN key is no key
    lua_rawgeti(L, LUA_REGISTRYINDEX, mRef->ref);
    PushKey(L, key);
    // Replaces the key on the stack with its value. The read is raw, so no __index metamethod runs
    // and fields inherited through a metatable are not found.
    lua_rawget(L, -2);
    TLuaValue v = ReadValue(L, lua_gettop(L));
    lua_pop(L, 2);
    return v;
}

double TLuaTable::NumberAt(const TLuaKey& key, double def) const { return ValueAt(key).AsNumber(def); }
int TLuaTable::IntAt(const TLuaKey& key, int def) const { return ValueAt(key).AsInt(def); }
bool TLuaTable::BoolAt(const TLuaKey& key, bool def) const { return ValueAt(key).AsBool(def); }
TSharedString TLuaTable::StringAt(const TLuaKey& key, const TSharedString& def) const {
    return ValueAt(key).AsString(def);
}
TLuaTable TLuaTable::TableAt(const TLuaKey& key) const { return ValueAt(key).table; }
bool TLuaTable::Has(const TLuaKey& key) const { return !ValueAt(key).IsNil(); }

TRgbaColor TLuaTable::ColorAt(const TLuaKey& key, const TRgbaColor& def) const {
    TLuaTable t = TableAt(key);
    if (!t.IsValid()) return def;
    // One named channel switches all four to names: {r=1, 0.2, 0.3} takes only red from the table,
    // and the rest from `def`. Without names, {1, 0.5} sets red and green by position and leaves
    // blue and alpha at `def`.
    bool named = t.Has("r") || t.Has("g") || t.Has("b") || t.Has("a");
    auto get = [&](const char* name, int index, float d) {
        return Channel(named ? t.ValueAt(name) : t.ValueAt(index), d);
    };
    return TRgbaColor(get("r", 1, def.r), get("g", 2, def.g), get("b", 3, def.b), get("a", 4, def.a));
}

int TLuaTable::Length() const {
    lua_State* L = GetState();
    if (!L) return 0;
    lua_rawgeti(L, LUA_REGISTRYINDEX, mRef->ref);
    // The raw length, without a metamethod. For a table with holes Lua may give any border, so
    // this is no count of the entries.
    size_t n = lua_objlen(L, -1);
    lua_pop(L, 1);
    return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

std::vector<TLuaTableEntry> TLuaTable::Entries() const {
    std::vector<TLuaTableEntry> out;
    lua_State* L = GetState();
    if (!L || !lua_checkstack(L, 4)) return out;
    lua_rawgeti(L, LUA_REGISTRYINDEX, mRef->ref);
    int table = lua_gettop(L);
    // A nil key starts the walk. Each lua_next pops the key and pushes the next key and value; at
    // the end it pushes nothing, which leaves just the table for the last pop.
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        int keyType = lua_type(L, -2);
        // A TLuaKey holds a number or a text, so entries under other keys, such as booleans or
        // tables, are left out.
        if (keyType == LUA_TNUMBER || keyType == LUA_TSTRING) {
            TLuaKey key = (keyType == LUA_TNUMBER) ? TLuaKey(static_cast<double>(lua_tonumber(L, -2)))
                                                   : TLuaKey(LuaArgString(L, -2));
            out.push_back(TLuaTableEntry{key, ReadValue(L, lua_gettop(L))});
        }
        lua_pop(L, 1);  // the value; the key stays for lua_next
    }
    lua_pop(L, 1);
    // lua_next promises no order, so sorting makes the result repeatable: number keys come first,
    // ascending, then texts. Keys "b", 10 and 2 come out as 2, 10, "b". Lua allows no NaN key, so
    // the number comparison is a valid ordering.
    std::stable_sort(out.begin(), out.end(), [](const TLuaTableEntry& a, const TLuaTableEntry& b) {
        if (a.key.isNumber != b.key.isNumber) return a.key.isNumber;
        if (a.key.isNumber) return a.key.number < b.key.number;
        return a.key.text < b.key.text;
    });
    return out;
}

double TLuaValue::AsNumber(double def) const { return numeric ? number : def; }

int TLuaValue::AsInt(int def) const {
    if (!numeric || std::isnan(number)) return def;
    // Limits come before the cast, which is undefined for a double outside the int range; within
    // it the fraction is dropped, so 2.9 gives 2.
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(number);
}

// Differs from Lua's truth and from LuaArgBool: the number 0 is false here, and a string, even
// "true" or "1", gives `def`, as nil and tables do.
bool TLuaValue::AsBool(bool def) const {
    if (type == kBoolean) return boolean;
    if (type == kNumber) return number != 0;
    return def;
}

TSharedString TLuaValue::AsString(const TSharedString& def) const {
    // For a number, `text` is the Lua notation that ReadValue stored; a boolean is not spelled out
    // but gives `def`.
    return (type == kString || type == kNumber) ? text : def;
}
