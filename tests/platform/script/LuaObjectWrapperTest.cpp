// TLuaObjectWrapper keeps a Lua value alive from C++ and lets Lua collect it once released.
#include <gtest/gtest.h>

#include <memory>

#include "platform/script/LuaApi.h"
#include "platform/script/TLuaObjectWrapper.h"
#include "platform/script/TScript.h"

namespace {

// Lets a test tell whether the wrapper alone keeps a Lua object alive. SetUp stores the object in
// the global obj and in a table with weak values, WrapObj leaves the wrapper as the one strong
// holder, and Collected runs a full collection and then looks whether the weak slot is empty.
class WrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(script.DoLuaString(
            "weak = setmetatable({}, {__mode='v'}); obj = {tag='held'}; weak[1] = obj"));
        L = script.GetState();
    }
    // Wraps the global "obj" and drops the script's own reference to it.
    std::unique_ptr<TLuaObjectWrapper> WrapObj() {
        lua_getglobal(L, "obj");
        // The wrapper takes its own reference while the value is still on the stack; after the pop
        // and obj = nil nothing else would hold it.
        auto w = std::make_unique<TLuaObjectWrapper>(L, -1);
        lua_pop(L, 1);
        EXPECT_TRUE(script.DoLuaString("obj = nil"));
        return w;
    }
    bool Collected() {
        EXPECT_TRUE(script.DoLuaString("collectgarbage('collect')"));
        lua_getglobal(L, "weak");
        lua_rawgeti(L, -1, 1);
        bool gone = lua_isnil(L, -1);
        lua_pop(L, 2);
        return gone;
    }
    // The registry entry is keyed by the wrapper's own address, so two wrappers of one object have
    // two entries.
    bool RegistryHas(const void* key) {
        lua_pushlightuserdata(L, const_cast<void*>(key));
        lua_rawget(L, LUA_REGISTRYINDEX);
        bool has = !lua_isnil(L, -1);
        lua_pop(L, 1);
        return has;
    }

    TScript script;
    lua_State* L = nullptr;
};

}  // namespace

TEST_F(WrapperTest, HoldsThenReleasesOnDestruction) {
    auto w = WrapObj();
    EXPECT_TRUE(w->IsSet());
    EXPECT_TRUE(RegistryHas(w.get()));
    EXPECT_FALSE(Collected());

    ASSERT_TRUE(w->Push(L));
    lua_getfield(L, -1, "tag");
    EXPECT_STREQ(lua_tostring(L, -1), "held");
    // Drops the text and the object. An object left on the stack would be a strong reference and
    // make the later Collected() fail.
    lua_pop(L, 2);

    const void* key = w.get();
    w.reset();
    EXPECT_FALSE(RegistryHas(key));
    EXPECT_TRUE(Collected());
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(WrapperTest, CopiesHoldTheirOwnEntry) {
    auto w = WrapObj();
    auto copy = std::make_unique<TLuaObjectWrapper>(*w);
    EXPECT_TRUE(RegistryHas(copy.get()));
    w->Release();
    EXPECT_FALSE(w->IsSet());
    EXPECT_FALSE(w->Push(L));  // pushes nil
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    EXPECT_FALSE(Collected());

    TLuaObjectWrapper assigned;
    assigned = *copy;
    // The first wrapper is released and the copy is gone, so the assigned wrapper must hold the
    // object by itself.
    copy.reset();
    EXPECT_FALSE(Collected());
    assigned = TLuaObjectWrapper();
    EXPECT_TRUE(Collected());
}

TEST_F(WrapperTest, SettingNilReleasesAndStateDeathIsHarmless) {
    auto w = WrapObj();
    lua_pushnil(L);
    w->Set(L, -1);
    lua_pop(L, 1);
    EXPECT_FALSE(w->IsSet());
    EXPECT_TRUE(Collected());

    auto other = std::make_unique<TScript>();
    ASSERT_TRUE(other->DoLuaString("x = {}"));
    lua_getglobal(other->GetState(), "x");
    TLuaObjectWrapper survivor(other->GetState(), -1);
    lua_pop(other->GetState(), 1);
    other.reset();  // closes the state under the wrapper
    EXPECT_FALSE(survivor.IsSet());
    EXPECT_EQ(survivor.GetState(), nullptr);
}
