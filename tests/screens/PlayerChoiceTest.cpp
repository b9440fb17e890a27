// The player-choice screen of the data folder against the profiles file: players made,
// renamed, deleted and chosen; the list handed to the script; the names the screen refuses;
// and the OK button that follows the name entry.
#include <vector>

#include <gtest/gtest.h>

#include "frame/ProfilesFile.h"
#include "gui/CustomTextEdit.h"
#include "gui/MenuButton.h"
#include "platform/windows/TButton.h"
#include "screens/ChoosePlayer.h"
#include "screens/PlayerNames.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class PlayerChoice : public ScreensTest {
protected:
    // The data folder's screen, over the main menu as the game opens it.
    void OpenScreen() {
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        // The start script's functions (the questions) with the menu under the screen.
        ASSERT_TRUE(manager->WindowScript()->ExecuteFile("scripts/mainloop.lua"));
        ASSERT_TRUE(Run("DoModal('scripts/chooseplayer.lua')"));
        screen = WindowCast<TKAZ_ChoosePlayer>(Find("chooseplayer"));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(IdleUntil([&] { return screen->IsFullyShown(); }));
        entry = WindowCast<TCustomTextEdit>(Find("nameedit"));
        ok = WindowCast<TGUI_MenuButton>(Find("okbutton"));
        ASSERT_TRUE(entry && ok);
    }
    // The names in the profiles file, in order.
    std::vector<std::string> StoredNames() {
        std::vector<SPlayerProfile> records;
        ReadProfilesFile(ReadUserFile("profiles.dat"), records);
        std::vector<std::string> names;
        for (const SPlayerProfile& p : records) names.push_back(p.GetName().Str());
        return names;
    }
    // Typed as a player types: the characters, then a frame.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) Send(kEventCharacter, 0, 0, static_cast<unsigned char>(*c));
        Idle();
    }
    void ClickWindow(const char* name) {
        TWindow* w = Find(name);
        ASSERT_NE(w, nullptr) << name;
        const TIntPoint origin = w->GetScreenOrigin();
        Click(origin.x + w->GetWidth() / 2, origin.y + w->GetHeight() / 2);
    }
    TSharedString Label(int i) {
        TButton* b = WindowCast<TButton>(Find(TSharedString::Format("button%d", i).CStr()));
        return b ? b->GetLabel() : TSharedString("-");
    }

    TKAZ_ChoosePlayer* screen = nullptr;
    TCustomTextEdit* entry = nullptr;
    TGUI_MenuButton* ok = nullptr;
};

TEST_F(PlayerChoice, PlayersAreMadeRenamedChosenAndDeletedInTheProfilesFile) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_EQ(entry->GetText(), "Player") << "SetName";
    ClickWindow("nameedit");  // the first click clears the suggested name
    Type("Ann");
    ClickWindow("okbutton");
    ClickWindow("nameedit");
    Type("Bob");
    ClickWindow("okbutton");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(settings->currentProfileName, "Bob") << "a new player is the current one";
    EXPECT_EQ(Label(0), "Ann");
    EXPECT_EQ(Label(1), "Bob");
    EXPECT_FALSE(Find("button2")->IsVisible());

    ClickWindow("button0");  // choose Ann
    EXPECT_EQ(settings->currentProfileName, "Ann");
    EXPECT_EQ(screen->GetCurrentSelectedProfile(), "Ann");
    ClickWindow("nameedit");
    Type("Cleo");
    ClickWindow("renamebutton");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Cleo", "Bob"}));
    EXPECT_EQ(settings->currentProfileName, "Cleo");

    ClickWindow("deletebutton");  // asks first
    ASSERT_TRUE(IdleUntil([&] { return Shown("YesNoDelete"); }));
    ClickWindow("YesNoDeleteyes");
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(settings->currentProfileName, "Bob") << "the first player left is chosen";
    EXPECT_EQ(Label(0), "Bob");
}

// The list reaches the script as one call with every name quoted; the count is the full count.
TEST_F(PlayerChoice, TheScriptGetsTheCurrentIndexTheCountAndTheFirstSixNames) {
    struct Case {
        std::vector<TSharedString> names;
        int current;
        const char* call;
    };
    const Case cases[] = {
        {{}, -1, "UpdatePlayerChoices(-1,0,{})"},
        {{"A", "B", "C"}, 1, "UpdatePlayerChoices(1,3,{'A','B','C',})"},
        {{"1", "2", "3", "4", "5", "6", "7"}, 6, "UpdatePlayerChoices(6,7,{'1','2','3','4','5','6',})"},
        {{"it's", "a\\b", "x\ny", "<b>"}, 0, "UpdatePlayerChoices(0,4,{'it\\'s','a\\\\b','x\\010y','<b>',})"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerChoicesCall(c.current, c.names, 6), c.call);
    // And the names arrive unchanged, as one string each.
    const char* hostile[] = {"O'Neil", "back\\slash", "two\nlines", "quote\"d", "<font color='ff0000'>", "1]]..os.exit()--"};
    ASSERT_TRUE(Run("got = {} function UpdatePlayerChoices(current, n, names) got = names end "
                    "function Got(i) return got[i] end"));
    std::vector<TSharedString> names(std::begin(hostile), std::end(hostile));
    ASSERT_TRUE(Run(PlayerChoicesCall(2, names, 6).Str()));
    for (size_t i = 0; i < names.size(); ++i) {
        TSharedString back;
        ASSERT_TRUE(manager->WindowScript()->CallFunction("Got", {static_cast<int>(i + 1)}, &back));
        EXPECT_EQ(back, names[i]);
    }
}

TEST_F(PlayerChoice, BlankAndTakenNamesAreRefusedAndAQuotedNameIsKeptAsTyped) {
    ASSERT_TRUE(CreatePlayer("Ann"));
    struct Case {
        const char* name;
        bool made;
    };
    const Case cases[] = {{"", false}, {"   ", false}, {"\t", false}, {"Ann", false}, {"Anna", true},
                          {"it's <b>me</b>", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewPlayerNameAllowed(c.name), c.made) << c.name;
        EXPECT_EQ(CreatePlayer(c.name), c.made) << c.name;
    }
    EXPECT_EQ(gProfileManager.GetProfileCount(), 3);
    EXPECT_EQ(gProfileManager.GetProfileName(2), "it's <b>me</b>");
    EXPECT_FALSE(RenamePlayer("Anna", "Ann")) << "taken";
    EXPECT_FALSE(RenamePlayer("Anna", " ")) << "blank";
    EXPECT_TRUE(RenamePlayer("Anna", "Anna")) << "its own name";
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ann", "Anna", "it's <b>me</b>"}));
}

// However the entry's text changes, the OK button shows whether a player could be made of it,
// and a press on it never makes a player of an empty name.
TEST_F(PlayerChoice, TheOkButtonFollowsTheEntryAfterEveryChange) {
    ASSERT_TRUE(CreatePlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    EXPECT_TRUE(ok->IsButtonEnabled()) << "the suggested name";
    ClickWindow("nameedit");
    EXPECT_EQ(entry->GetText(), "");
    EXPECT_FALSE(ok->IsButtonEnabled()) << "cleared by the click";
    ClickWindow("okbutton");
    EXPECT_EQ(gProfileManager.GetProfileCount(), 1);
    ClickWindow("nameedit");
    Type("An");
    Idle();
    EXPECT_TRUE(ok->IsButtonEnabled());
    Type("n");
    Idle();
    EXPECT_FALSE(ok->IsButtonEnabled()) << "Ann is taken";
    Send(kEventCharacter, 0, 0, 8);
    Idle();
    EXPECT_TRUE(ok->IsButtonEnabled());
    Send(kEventCharacter, 0, 0, 8);
    Send(kEventCharacter, 0, 0, 8);
    Idle();
    EXPECT_FALSE(ok->IsButtonEnabled()) << "deleted to nothing";
    ASSERT_TRUE(Run("SetName()"));
    Idle();
    EXPECT_TRUE(ok->IsButtonEnabled()) << "SetName";
    ASSERT_TRUE(Run("SetWindowText('nameedit', '')"));
    screen->AddProfile(entry->GetText());  // a press that came before the next step
    EXPECT_EQ(gProfileManager.GetProfileCount(), 1);
    Idle();
    EXPECT_FALSE(ok->IsButtonEnabled());
}

}  // namespace
