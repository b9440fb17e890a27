#pragma once
// A reference to a Lua table (a registry reference, released with the last copy). Reads are raw
// (no metamethods), so reading never runs script code and never raises. Anything that is not a
// table gives an empty table, whose reads all give their defaults.
#include <type_traits>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

struct lua_State;
struct TLuaValue;
struct TLuaTableEntry;

// A table key: a number or a text.
struct TLuaKey {
    template <class N, class = typename std::enable_if<std::is_arithmetic<N>::value &&
                                                      !std::is_same<N, bool>::value>::type>
    TLuaKey(N n) : isNumber(true), number(static_cast<double>(n)) {}
    TLuaKey(const char* s) : text(s) {}
    TLuaKey(const TSharedString& s) : text(s) {}

    bool isNumber = false;
    double number = 0;
    TSharedString text;
};

class TLuaTable {
public:
    TLuaTable() = default;
    // The value at stack `index` of `L`; the stack is left as it was.
    TLuaTable(lua_State* L, int index);

    bool IsValid() const { return static_cast<bool>(mRef); }
    lua_State* GetState() const;
    // Pushes the table (nil when empty or when its state is gone); false when nil was pushed.
    bool Push(lua_State* L) const;

    // Numbers, and texts that read as numbers.
    double NumberAt(const TLuaKey& key, double def = 0) const;
    // NumberAt truncated toward zero, clamped to the int range.
    int IntAt(const TLuaKey& key, int def = 0) const;
    // Booleans; numbers count as true when not 0; anything else gives `def`.
    bool BoolAt(const TLuaKey& key, bool def = false) const;
    // Texts, and numbers in Lua's notation.
    TSharedString StringAt(const TLuaKey& key, const TSharedString& def = TSharedString()) const;
    // The table at `key`, or an empty one.
    TLuaTable TableAt(const TLuaKey& key) const;
    // {r=, g=, b=, a=} or {r, g, b, a}, channels 0..1 (clamped); a missing channel keeps the
    // default's.
    TRgbaColor ColorAt(const TLuaKey& key, const TRgbaColor& def = TRgbaColor()) const;
    // True when the value at `key` is not nil.
    bool Has(const TLuaKey& key) const;
    TLuaValue ValueAt(const TLuaKey& key) const;

    // The length of the array part, as the # operator gives it.
    int Length() const;
    // Every (key, value) pair whose key is a number or a text: numeric keys first in ascending
    // order, then texts in byte order.
    std::vector<TLuaTableEntry> Entries() const;

private:
    struct TRef;
    boost::shared_ptr<TRef> mRef;
};

// A copy of one Lua value, as read from a table.
struct TLuaValue {
    enum TType { kNil, kBoolean, kNumber, kString, kTable, kOther };

    TType type = kNil;
    bool boolean = false;
    double number = 0;     // numbers, and strings that read as numbers (see numeric)
    bool numeric = false;  // the value is a number or a string that reads as one
    TSharedString text;    // strings, and numbers in Lua's notation
    TLuaTable table;       // tables

    bool IsNil() const { return type == kNil; }
    double AsNumber(double def = 0) const;
    int AsInt(int def = 0) const;
    bool AsBool(bool def = false) const;
    TSharedString AsString(const TSharedString& def = TSharedString()) const;
};

struct TLuaTableEntry {
    TLuaKey key;
    TLuaValue value;
};
