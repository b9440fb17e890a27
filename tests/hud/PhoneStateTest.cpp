// The HUD phone on the shipped data: the keypad's places, typing with each key's sound, the
// twelve-character limit, calls with their ring, light and the number handed to the HUD, the end
// of a call (its dialog unless a mini-game shows), the ring's channel taken by another sound,
// hover and cursor, a tutorial note holding the keypad, the number drawn only at full fade, and
// missing pictures.
#include <memory>

#include "frame/CursorManager.h"
#include "hud/PhoneState.h"
#include "tests/frame/TestPng.h"
#include "tests/hud/HudTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"

namespace {

// Full paths below the data folder, because the tests compare them with whole sound names from
// PlayingSfx and with the dialog player's file name; Played needs only a part of the name.
const char kRing[] = "audio/sfx/numbercall.ogg";
const char kPhoneDialog[] = "assets/levels/dialogs/dialog_phone.cfg";
// Longer than the ring.
const uint32_t kRingOverMs = 1700;

// Key centres: the top-left corners plus half the pictures (56 x 40 keys, 86 x 30 call and
// delete keys).
TIntPoint Digit(int k) { return TIntPoint(832 + 59 * (k % 3) + 28, 130 + 42 * (k / 3) + 20); }
// The bottom row continues Digit's grid as places 9, 10 and 11: star is at x = 832 + 28 = 860 and
// y = 130 + 42 * 3 + 20 = 276, with zero and hash 59 pixels further on each time.
const TIntPoint kStar(860, 276), kZero(919, 276), kHash(978, 276);
const TIntPoint kCallKey(876, 313), kDeleteKey(965, 313);

// Drives the phone state directly, without showing it through the HUD first. Two separate clocks
// matter here: Steps feeds frame time to the phone, which moves pulses and the light, while Wait
// moves engine time, which ends sounds. A ring therefore ends for the phone only after Wait and
// then one more Update.
class Phone : public hudtest::HudFixture {
protected:
    // The cursor manager has to exist before the phone handles a pointer move, since the hover
    // tests read the cursor from it. A failed assertion here skips the test body, so P() can
    // dereference without a check.
    void SetUp() override {
        HudFixture::SetUp();
        cursors.reset(new TQECursorManager);
        TQECursorManager::SetInstance(cursors.get());
        LoadHud();
        ASSERT_TRUE(hud.GetPhoneState());
    }
    // The global pointer goes first: cursors is freed only when the fixture is destroyed, after
    // TearDown, and the instance must not point at it then.
    void TearDown() override {
        TQECursorManager::SetInstance(nullptr);
        HudFixture::TearDown();
    }
    TQEGameInterfaceStatePhone& P() { return *hud.GetPhoneState(); }
    // The phone answers false even when a key was hit, so a press is judged by its effects, and
    // each call here also checks that answer.
    void Press(const TIntPoint& p) { EXPECT_FALSE(P().OnMouseDown(p)); }
    // Presses the digit keys of `number` (digits, "*" and "#").
    void Type(const std::string& number) {
        // '1' gives place 0 and '9' place 8. Zero needs its own branch, as '0' - '1' would be
        // place -1.
        for (char c : number) Press(c == '*' ? kStar : c == '#' ? kHash : c == '0' ? kZero : Digit(c - '1'));
    }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) P().Update(dt);
    }
    // Engine time passes: sounds that have ended free their channels.
    void Wait(uint32_t ms) {
        // The clock has to move before finished sounds are released, otherwise the ring would
        // still count as playing and keep its channel busy.
        time.Advance(ms);
        TSoundManager::Instance()->ReleaseFinished();
    }
    // The phone drawn alone into a fresh transparent screen.
    TTextureRef DrawPhone(float fade) {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            P().Draw(fade);
            renderer->EndRenderTarget();
        }
        return target;
    }
    // Bright pixels in the number's box.
    static int BrightPixelsOfTheNumber(const TTextureRef& picture) {
        int n = 0;
        for (int y = 95; y < 115; ++y)
            for (int x = 825; x < 975; ++x) {
                const uint32_t c = testsupport::PixelAt(picture, x, y);
                // Counts nearly opaque pixels that are strong in both red and green, so light text
                // counts and the transparent background does not.
                n += (c >> 24) > 200 && testsupport::Red(c) > 200 && testsupport::Green(c) > 200;
            }
        return n;
    }

    std::unique_ptr<TQECursorManager> cursors;
};

// ---------------------------------------------------------------- the keypad

struct SKeyCase {
    const char* what;
    TIntPoint point;
    // Index into the phone's keys, or -1 where no key may be hit.
    int key;
};

class PhoneKeys : public Phone, public ::testing::WithParamInterface<SKeyCase> {};

TEST_P(PhoneKeys, APointHitsTheKeyWhosePictureItFallsOn) {
    const SKeyCase& c = GetParam();
    EXPECT_EQ(P().HitKey(c.point.x, c.point.y), c.key);
    // The -1 cases have no key to look up, and using -1 as an index would read outside the array.
    if (c.key >= 0) {
        EXPECT_EQ(P().keys[c.key].x, c.point.x) << "the key's centre";
        EXPECT_EQ(P().keys[c.key].y, c.point.y);
    }
}

// The gap cases follow from the sizes: keys 56 wide stand 59 apart, so one covers x 832 to 888 and
// two starts at 891, leaving 889 between them. Likewise the first row ends at y 170 and the second
// starts at 172, leaving 171.
INSTANTIATE_TEST_SUITE_P(
    Places, PhoneKeys,
    ::testing::Values(SKeyCase{"one, top left", Digit(0), 0}, SKeyCase{"three, top right", Digit(2), 2},
                      SKeyCase{"five in the middle", Digit(4), 4}, SKeyCase{"nine", Digit(8), 8},
                      SKeyCase{"star below seven", kStar, TQEGameInterfaceStatePhone::kKeyStar},
                      SKeyCase{"zero below eight", kZero, TQEGameInterfaceStatePhone::kKeyZero},
                      SKeyCase{"hash below nine", kHash, TQEGameInterfaceStatePhone::kKeyHash},
                      SKeyCase{"call, bottom left", kCallKey, TQEGameInterfaceStatePhone::kKeyCall},
                      SKeyCase{"delete, bottom right", kDeleteKey, TQEGameInterfaceStatePhone::kKeyDelete},
                      SKeyCase{"the gap between one and two", TIntPoint(889, 150), -1},
                      SKeyCase{"the gap between two rows", TIntPoint(860, 171), -1},
                      SKeyCase{"the number's window", TIntPoint(900, 105), -1},
                      SKeyCase{"the scene", TIntPoint(400, 300), -1}),
    testsupport::NamedBy<&SKeyCase::what>());

struct STypeCase {
    const char* what;
    TIntPoint key;
    const char* appended;
    const char* sound;
};

class PhoneTyping : public Phone, public ::testing::WithParamInterface<STypeCase> {};

TEST_P(PhoneTyping, EachKeyAppendsItsCharacterWithItsOwnSound) {
    const STypeCase& c = GetParam();
    Type("12");
    // Silences the sounds of "12", so that the exact comparison below sees just the sound of the
    // key under test.
    gSoundChannels.StopAll();
    Press(c.key);
    EXPECT_EQ(P().GetNumber(), std::string("12") + c.appended);
    EXPECT_EQ(PlayingSfx(), std::vector<std::string>({c.sound}));
    EXPECT_EQ(hud.dialledNumber, "") << "typing calls nobody";
}

INSTANTIATE_TEST_SUITE_P(Keys, PhoneTyping,
                         ::testing::Values(STypeCase{"one", Digit(0), "1", "audio/sfx/number1.ogg"},
                                           STypeCase{"six", Digit(5), "6", "audio/sfx/number6.ogg"},
                                           STypeCase{"nine", Digit(8), "9", "audio/sfx/number9.ogg"},
                                           STypeCase{"star", kStar, "*", "audio/sfx/numberstar.ogg"},
                                           STypeCase{"zero", kZero, "0", "audio/sfx/number0.ogg"},
                                           STypeCase{"hash", kHash, "#", "audio/sfx/numbersharp.ogg"}),
                         testsupport::NamedBy<&STypeCase::what>());

TEST_F(Phone, DeleteRemovesTheLastCharacterAndOnAnEmptyNumberOnlySounds) {
    Type("5*");
    gSoundChannels.StopAll();
    Press(kDeleteKey);
    EXPECT_EQ(P().GetNumber(), "5");
    EXPECT_EQ(PlayingSfx(), std::vector<std::string>({"audio/sfx/numberdel.ogg"}));
    Press(kDeleteKey);
    Press(kDeleteKey);
    EXPECT_EQ(P().GetNumber(), "");
    // The clock stands still during the test, so the three delete sounds are still playing
    // together and can be counted, including the two pressed with one or no character left.
    EXPECT_EQ(Played("numberdel.ogg"), 3);
}

TEST_F(Phone, AThirteenthCharacterIsHeardAndShrinksItsKeyButTheNumberKeepsTwelve) {
    Type("123456789012");
    EXPECT_EQ(P().GetNumber(), "123456789012");
    gSoundChannels.StopAll();
    // Lets the 7 typed earlier grow back to full size; without this its pulseMode could still be 0
    // from that first press.
    Steps(5);
    Press(Digit(6));
    EXPECT_EQ(P().GetNumber(), "123456789012");
    EXPECT_EQ(PlayingSfx(), std::vector<std::string>({"audio/sfx/number7.ogg"}));
    EXPECT_EQ(P().keys[6].pulseMode, 0) << "it shrinks";
}

// The pulse changes by 6 a second: 0.025 s takes it from 1 to 0.85. The next 0.05 s would reach
// 0.55 but stops at 0.7 and turns the key round, and the excess time is not used for growing. Then
// 0.025 s gives 0.85 again, and 0.1 s stops at 1.
TEST_F(Phone, APressedKeyShrinksToSeventyPerCentAndGrowsBack) {
    Steps(3);
    EXPECT_EQ(P().keys[4].pulse, 1.0f) << "grown into view";
    Press(Digit(4));
    P().Update(0.025f);
    EXPECT_NEAR(P().keys[4].pulse, 0.85f, 1e-5);
    P().Update(0.05f);
    EXPECT_EQ(P().keys[4].pulse, 0.7f);
    EXPECT_EQ(P().keys[4].pulseMode, 1);
    P().Update(0.025f);
    EXPECT_NEAR(P().keys[4].pulse, 0.85f, 1e-5);
    P().Update(0.1f);
    EXPECT_EQ(P().keys[4].pulse, 1.0f);
    EXPECT_EQ(P().keys[3].pulse, 1.0f) << "only the pressed key moves";
}

// ---------------------------------------------------------------- calls

TEST_F(Phone, ACallRingsLightsUpAndHandsTheNumberToTheHudOnce) {
    Type("24187");
    gSoundChannels.StopAll();
    Press(kCallKey);
    EXPECT_EQ(hud.dialledNumber, "24187");
    EXPECT_EQ(PlayingSfx(), std::vector<std::string>({kRing}));
    // -1 stands for no ring channel.
    EXPECT_NE(P().callChannel, -1);
    EXPECT_TRUE(P().IsCallSoundPlaying());
    // The press sets only the target; the light's alpha follows it in Update.
    EXPECT_EQ(P().callLightTarget, 1.0f);
    ASSERT_TRUE(P().callAnim);
    EXPECT_TRUE(P().callAnim->IsPlaying()) << "the ringing over the light";
    EXPECT_EQ(P().GetNumber(), "24187") << "the number stays during the call";

    // A second call during the ring, with another number typed, changes nothing.
    Type("9");
    Press(kCallKey);
    EXPECT_EQ(hud.dialledNumber, "24187");
    EXPECT_EQ(Played(kRing), 1);

    // The light rises at 2.2 a second and stops at 1.
    P().Update(0.25f);
    EXPECT_NEAR(P().callLightAlpha, 0.55f, 1e-5);
    // Another 0.3 s would bring the light to 0.55 + 0.66 = 1.21, so it is held at 1. Engine time
    // has not moved, so the ring still plays and a full light alone does not end the call.
    Steps(3);
    EXPECT_EQ(P().callLightAlpha, 1.0f);
    EXPECT_FALSE(gGameContext.dialogPlayer.active) << "still ringing";
    EXPECT_EQ(P().GetNumber(), "241879");
}

TEST_F(Phone, TheEndOfARingClearsTheNumberPutsTheLightOutAndPlaysThePhoneDialog) {
    Type("77");
    Press(kCallKey);
    // Five steps of 0.1 s at 2.2 a second fill the light before the ring runs out.
    Steps(5);
    Wait(kRingOverMs);
    P().Update(0.1f);
    EXPECT_FALSE(P().IsCallSoundPlaying());
    EXPECT_EQ(P().callChannel, -1);
    EXPECT_EQ(P().callLightTarget, 0.0f);
    EXPECT_EQ(P().GetNumber(), "");
    EXPECT_EQ(hud.dialledNumber, "77") << "the HUD keeps the last call";
    EXPECT_TRUE(gGameContext.dialogPlayer.active);
    EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), kPhoneDialog);
    Steps(5);
    EXPECT_EQ(P().callLightAlpha, 0.0f) << "faded out";

    // The next call rings again.
    gGameContext.dialogPlayer.Clear();
    // Clears what the first call left playing, so the count below can only come from a new ring.
    gSoundChannels.StopAll();
    Type("1");
    Press(kCallKey);
    EXPECT_EQ(hud.dialledNumber, "1");
    EXPECT_EQ(Played(kRing), 1);
}

TEST_F(Phone, AnEmptyCallRingsAndEmptiesTheHudsNumber) {
    // Starts from a leftover number to show that an empty call overwrites it instead of leaving
    // it.
    hud.dialledNumber = "old";
    Press(kCallKey);
    EXPECT_EQ(hud.dialledNumber, "");
    EXPECT_EQ(Played(kRing), 1);
    Steps(5);
    Wait(kRingOverMs);
    P().Update(0.1f);
    EXPECT_EQ(gGameContext.dialogPlayer.GetFileName(), kPhoneDialog);
}

TEST_F(Phone, WhileAMiniGameShowsTheEndOfACallPlaysNoDialogButClearsTheNumber) {
    gGameContext.miniGames.fade = 1.0f;
    Type("5");
    Press(kCallKey);
    Steps(5);
    Wait(kRingOverMs);
    P().Update(0.1f);
    EXPECT_EQ(P().callLightTarget, 0.0f);
    EXPECT_EQ(P().GetNumber(), "");
    EXPECT_FALSE(gGameContext.dialogPlayer.active) << "the game decides";
    gGameContext.miniGames.fade = 0.0f;
}

// Once the ring has ended its channel is free, and the next effect takes it, here the first
// key pressed after the ring. The call is over all the same: the channel now holds another
// sound, not the ring.
TEST_F(Phone, TheRingHasEndedWhenItsChannelHoldsAnotherSound) {
    gSoundChannels.StopAll();
    Press(kCallKey);
    const int ring = P().callChannel;
    // With the channels just emptied the ring takes the first one, which is also the first free
    // one again after the ring. The key's sound below relies on this to land on the same channel.
    ASSERT_EQ(ring, TQESoundChannels::kFirstSfx);
    Wait(kRingOverMs);
    Press(Digit(0));
    ASSERT_TRUE(gSoundChannels.IsChannelBusy(ring)) << "the key's sound took the ring's channel";
    EXPECT_FALSE(P().IsCallSoundPlaying());
    // No Update has run since the ring ended, so the channel is already forgotten by the time the
    // question has been answered.
    EXPECT_EQ(P().callChannel, -1);

    // So a call from the hidden phone does not ring on for as long as other sounds take the
    // channel: the phone game sees the end at once.
    gSoundChannels.StopAll();
    Press(kCallKey);
    // One long step fills the light, so that only the ring holds the call open.
    P().Update(1.0f);
    Wait(kRingOverMs);
    Press(Digit(1));
    P().Update(0.1f);
    EXPECT_EQ(P().callLightTarget, 0.0f) << "the call ended";
}

// Every effect channel is filled first, so the call gets none and there is no ring to wait for.
// The light gains 0.22 a step: 0.88 after four steps, full on the fifth, and that same step ends
// the call.
TEST_F(Phone, WithNoFreeEffectChannelACallEndsAsSoonAsTheLightIsFull) {
    for (int c = TQESoundChannels::kFirstSfx; c <= TQESoundChannels::kLastSfx; ++c)
        gSoundChannels.PlaySfx("audio/sfx/number1.ogg");
    Type("3");
    Press(kCallKey);
    EXPECT_EQ(P().callChannel, -1);
    EXPECT_EQ(hud.dialledNumber, "3") << "copied all the same";
    Steps(5);
    EXPECT_EQ(P().callLightTarget, 0.0f);
    EXPECT_EQ(P().GetNumber(), "");
}

// ---------------------------------------------------------------- pointer and picture

TEST_F(Phone, HoverSoundsOnEnteringAKeyAndStaysWhenThePointerLeavesIntoTheScene) {
    gSoundChannels.StopAll();
    // Any value other than 0 would do: it shows that the phone itself sets the cursor back to 0.
    cursors->currentCursor = 3;
    EXPECT_FALSE(P().OnMouseMove(Digit(1)));
    EXPECT_TRUE(P().keys[1].hovered);
    EXPECT_EQ(Played("getabutton.ogg"), 1);
    EXPECT_EQ(cursors->currentCursor, 0);
    P().OnMouseMove(TIntPoint(Digit(1).x + 3, Digit(1).y));
    EXPECT_EQ(Played("getabutton.ogg"), 1) << "still on the same key";

    cursors->currentCursor = 3;
    P().OnMouseMove(TIntPoint(400, 300));
    EXPECT_EQ(cursors->currentCursor, 0) << "the normal cursor over the scene too";
    EXPECT_TRUE(P().keys[1].hovered) << "left of the panel the keys keep their hover";

    P().OnMouseMove(Digit(2));
    EXPECT_FALSE(P().keys[1].hovered);
    EXPECT_TRUE(P().keys[2].hovered);
    EXPECT_EQ(Played("getabutton.ogg"), 2);
    // This point is on the panel but on no key, so the hover is cleared, unlike the point in the
    // scene above.
    P().OnMouseMove(TIntPoint(900, 105));
    EXPECT_FALSE(P().keys[2].hovered);
}

TEST_F(Phone, WhileATutorialNoteShowsTheKeypadTakesNeitherHoverNorPresses) {
    // Lets the keys finish growing in, so that pulseMode 1 below means no press has reached them.
    Steps(3);
    gSoundChannels.StopAll();
    cursors->currentCursor = 3;
    gGameContext.tutorial.shown = true;
    P().OnMouseMove(Digit(0));
    Press(Digit(0));
    Press(kCallKey);
    gGameContext.tutorial.shown = false;
    EXPECT_FALSE(P().keys[0].hovered);
    EXPECT_EQ(P().keys[0].pulseMode, 1) << "not pressed";
    EXPECT_EQ(P().GetNumber(), "");
    EXPECT_EQ(P().callChannel, -1);
    EXPECT_TRUE(PlayingSfx().empty());
    EXPECT_EQ(cursors->currentCursor, 3) << "the note keeps its cursor";

    P().OnMouseMove(Digit(0));
    Press(Digit(0));
    EXPECT_TRUE(P().keys[0].hovered) << "once the note has gone";
    EXPECT_EQ(P().GetNumber(), "1");
}

TEST_F(Phone, TheNumberIsDrawnOnlyOnceThePhoneIsFullyShown) {
    Type("24187");
    Steps(3);
    // The full-fade count comes first to prove that the box really covers the number; only then
    // does a count of 0 mean that it was left out.
    EXPECT_GT(BrightPixelsOfTheNumber(DrawPhone(1.0f)), 20);
    EXPECT_EQ(BrightPixelsOfTheNumber(DrawPhone(0.6f)), 0);
}

TEST_F(Phone, TheHudGivesThePhoneItsPressesOnceItIsShown) {
    hud.SetState(kHudPhone);
    // One second of HUD frames lets the change to the phone finish, which the assertion confirms
    // before presses go through the HUD.
    Frames(10);
    ASSERT_EQ(hud.currentState, kHudPhone);
    hud.OnMouseDown(Digit(3));
    hud.OnMouseDown(kCallKey);
    EXPECT_EQ(hud.dialledNumber, "4");
}

// A level's end releases the phone, and shut-down releases it again; a late press or frame
// does nothing harmful.
TEST_F(Phone, ReleaseIsSafeToRepeatAndLeavesAPhoneThatDoesNothing) {
    Type("12");
    // Released in the middle of a call, so the later steps also cover an Update with a ring still
    // pending. The state object itself survives Release, which is why P() still works.
    Press(kCallKey);
    hud.Release();
    hud.Release();
    EXPECT_FALSE(P().numberText);
    EXPECT_FALSE(P().callAnim);
    Press(Digit(0));
    Press(kCallKey);
    Steps(10);
    DrawPhone(1.0f);
    EXPECT_EQ(P().GetNumber(), "");
}

// A keypad picture missing from the data: that key is neither drawn nor hit, the others work.
TEST(PhonePictures, AKeyWithoutItsPicturesIsNeitherDrawnNorHit) {
    testsupport::TempDir data;
    // Gives the twelve grid keys a normal and a hover picture each, named by two-digit index,
    // except key 4, which gets neither. Call and delete, keys 12 and 13, get none because the loop
    // stops at 11.
    for (int k = 0; k < 12; ++k) {
        if (k == 4) continue;
        for (const char* hover : {"", "_"})
            data.Write(TSharedString::Format("assets/interface/int_phone_%.2d%s.png", k, hover).Str(),
                       testpng::Solid(56, 40, 0xFF00FF00u));
    }
    // Key 7 has its normal picture only.
    data.Write("assets/interface/int_phone_07_.png", "");
    SetDataFolder(data.Path());
    // Pictures cached by earlier tests could otherwise stand in for the ones absent from this
    // folder.
    TTexture::ClearCache();
    TAnimatedTexture::ClearCache();
    {
        // Declared before the state so that it is destroyed after it. The inner block ends both
        // before the caches are cleared and the data folder is set back.
        TSharedString number;
        TQEGameInterfaceStateRef state;
        TQEGameInterfaceStatePhone::CreateShared(state, number);
        state->Load();
        TQEGameInterfaceStatePhone& phone = static_cast<TQEGameInterfaceStatePhone&>(*state);
        for (int k : {4, 7, 12, 13}) {
            EXPECT_FALSE(phone.keys[k].enabled) << k;
            EXPECT_EQ(phone.HitKey(phone.keys[k].x, phone.keys[k].y), -1) << k;
        }
        // Asks again at the place where the five belongs, whatever centre the disabled key
        // carries.
        EXPECT_EQ(phone.HitKey(Digit(4).x, Digit(4).y), -1);
        EXPECT_EQ(phone.HitKey(Digit(0).x, Digit(0).y), 0);

        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        ASSERT_TRUE(TRenderer::Instance()->BeginRenderTarget(target, true));
        // Grows the keys to full size before drawing, so that the centre of the one shows its
        // picture's exact green.
        state->Update(1.0f);
        state->Draw(1.0f);
        TRenderer::Instance()->EndRenderTarget();
        EXPECT_EQ(testsupport::PixelAt(target, Digit(0).x, Digit(0).y), 0xFF00FF00u);
        EXPECT_EQ(testsupport::PixelAt(target, Digit(7).x, Digit(7).y) >> 24, 0u) << "not drawn";
        state->OnMouseDown(Digit(0));
        EXPECT_EQ(phone.GetNumber(), "1");
        state->Release();
    }
    // Drops the plain green pictures, so later tests load the shipped ones again.
    TTexture::ClearCache();
    TAnimatedTexture::ClearCache();
    SetDataFolder("data");
}

}  // namespace
