#pragma once
// The style table a script hands to TWindow::Configure (and then to ConfigureAfterChildren):
// a window's keys, read with defaults. Wrong types read as the default.
#include "platform/script/TLuaTable.h"

class TScript;

class TWindowStyle {
public:
    TWindowStyle() = default;
    explicit TWindowStyle(const TLuaTable& table) : mTable(table) {}
    TWindowStyle(lua_State* L, int index) : mTable(L, index) {}

    // Evaluates `luaTable` (a table constructor such as "{ name='a', x=3 }") in `script`. A text
    // that fails or gives no table is logged and yields an empty style.
    static TWindowStyle FromLua(TScript& script, const TSharedString& luaTable);

    const TLuaTable& Table() const { return mTable; }
    bool IsValid() const { return mTable.IsValid(); }

    double NumberAt(const TLuaKey& key, double def = 0) const { return mTable.NumberAt(key, def); }
    int IntAt(const TLuaKey& key, int def = 0) const { return mTable.IntAt(key, def); }
    bool BoolAt(const TLuaKey& key, bool def = false) const { return mTable.BoolAt(key, def); }
    TSharedString StringAt(const TLuaKey& key, const TSharedString& def = TSharedString()) const {
        return mTable.StringAt(key, def);
    }
    TLuaTable TableAt(const TLuaKey& key) const { return mTable.TableAt(key); }
    TRgbaColor ColorAt(const TLuaKey& key, const TRgbaColor& def = TRgbaColor()) const {
        return mTable.ColorAt(key, def);
    }
    bool Has(const TLuaKey& key) const { return mTable.Has(key); }

private:
    TLuaTable mTable;
};
