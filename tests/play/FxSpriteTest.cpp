// Effect sprites: the script bindings, child effects, fixed 12 ms steps and the end of a child.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TTexture.h"
#include "play/FxSprite.h"
#include "tests/support/TestSupport.h"

namespace {

class FxSpriteTest : public ::testing::Test {
protected:
    FxSpriteTest() : time(5000) {}
    void SetUp() override {
        SetDataFolder(data.Path());
        TTexture::ClearCache();
        TPlatform::Instance()->Shutdown();
        data.Write("fx/still.lua", "function Update(ms) end");
        data.Write("fx/parent.lua", "function Update(ms) end\nCreateFx{ x = 5, y = -20, layer = -1, spec = \"child.lua\" }");
        data.Write("fx/child.lua", "function Update(ms) end");
        // Ends at its first step.
        data.Write("fx/burst.lua", "function Update(ms) Done() end");
        data.Write("fx/mother.lua", "function Update(ms) end\nCreateFx{ spec = \"burst.lua\" }");
        data.Write("whole.lua", "CreateFx{ spec = \"child.lua\" }\nfunction Update(ms) end");
    }
    void TearDown() override {
        TPlatform::Instance()->Shutdown();
        TTexture::ClearCache();
        SetDataFolder("data");
    }

    static TFxSpriteRef Make(const char* spec, TFxSpriteAnimTask* task = nullptr, int layer = 0) {
        TSpriteRef sprite;
        TFxSprite::Create(sprite, layer, spec, task);
        return TFxSprite::Cast(sprite);
    }

    testsupport::TempDir data;
    TManualTime time;
};

// The effect and every effect below it.
std::vector<TFxSpriteRef> Family(const TFxSpriteRef& root) {
    std::vector<TFxSpriteRef> found{root};
    for (size_t i = 0; i < found.size(); ++i)
        for (const TSpriteRef& child : found[i]->GetChildren())
            if (const TFxSpriteRef fx = TFxSprite::Cast(child)) found.push_back(fx);
    return found;
}

// One frame of play: the family drawn, then each of its tasks run once.
void PlayFrame(const TFxSpriteRef& root, TManualTime& time) {
    root->Draw(TDrawSpec(TVec2(50, 50)), -1);
    time.Advance(15);
    const std::vector<TFxSpriteRef> family = Family(root);
    std::set<TFxSpriteAnimTask*> tasks;
    for (const TFxSpriteRef& fx : family)
        if (fx->animTask) tasks.insert(fx->animTask);
    for (TFxSpriteAnimTask* task : tasks) task->Run();
}

TEST_F(FxSpriteTest, ChildEffectsLoadUnderTheFirstFolderOfTheParentsSpec) {
    const TFxSpriteRef parent = Make("fx/parent.lua");
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->specFolder, "fx");
    EXPECT_EQ(parent->specName, "fx/parent.lua");
    ASSERT_EQ(parent->GetChildren().size(), 1u);
    const TFxSpriteRef child = TFxSprite::Cast(parent->GetChildren()[0]);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->specName, "fx/child.lua");
    EXPECT_EQ(child->GetParent(), parent.get());
    EXPECT_EQ(child->GetLayer(), -1);
    EXPECT_FLOAT_EQ(child->GetSpec().GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(child->GetSpec().GetPosition().y, -20.0f);
    // The child advances on a task of its own.
    ASSERT_NE(child->animTask, nullptr);
    EXPECT_NE(child->animTask, parent->animTask);

    // A spec without '/' is a folder as a whole: the child asked for is "whole.lua/child.lua",
    // which does not exist, so it stays a silent child that is still attached.
    testsupport::LogCapture log;
    const TFxSpriteRef whole = Make("whole.lua");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->specFolder, "whole.lua");
    ASSERT_EQ(whole->GetChildren().size(), 1u);
    EXPECT_GE(log.Count("whole.lua/child.lua"), 1);
    EXPECT_EQ(TFxSprite::Cast(whole->GetChildren()[0])->animTask, nullptr);
}

TEST_F(FxSpriteTest, StepsOnlyOnceDrawnInWholeTwelveMsStepsAtMostFour) {
    const int before = TPlatform::Instance()->FrameTaskCount();
    const TFxSpriteRef fx = Make("fx/still.lua");
    ASSERT_TRUE(fx && fx->animTask);
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before + 1);
    TFxSpriteAnimTask* task = fx->animTask;

    time.Advance(40);
    task->Run();
    EXPECT_EQ(fx->system.GetTimeMs(), 0u) << "never drawn: no time passes";

    fx->Draw(TDrawSpec(TVec2(10, 10)), -1);
    time.Advance(40);  // three steps; the remaining 4 ms are dropped
    task->Run();
    EXPECT_EQ(fx->system.GetTimeMs(), 36u);
    time.Advance(100);  // a stall: four steps at most
    task->Run();
    EXPECT_EQ(fx->system.GetTimeMs(), 36u + 48u);
}

// An idle engine sleeps until the next task that has work: effects that have not been drawn
// since their last step have none, so their tasks do not wake it (they still step whenever it
// is awake).
TEST_F(FxSpriteTest, ATaskWakesTheEngineOnlyForEffectsThatWereDrawn) {
    const TFxSpriteRef fx = Make("fx/still.lua");
    ASSERT_TRUE(fx && fx->animTask);
    TFxSpriteAnimTask* task = fx->animTask;
    uint32_t ms = 0;
    EXPECT_FALSE(task->MsUntilDue(ms)) << "not drawn yet";
    time.Advance(20);
    task->Run();
    EXPECT_FALSE(task->MsUntilDue(ms)) << "stepped, and still not drawn";

    fx->Draw(TDrawSpec(TVec2(10, 10)), -1);
    ASSERT_TRUE(task->MsUntilDue(ms));
    EXPECT_EQ(ms, 10u) << "its 15 ms beat: 5000 + 15 + 15";
    time.Advance(10);
    ASSERT_TRUE(task->MsUntilDue(ms));
    EXPECT_EQ(ms, 0u);

    // Once off the screen (its room left, its scene over) it wakes nobody, and still steps
    // whenever the engine is awake; drawn again, it wakes the engine again.
    time.Advance(15);
    task->Run();
    const uint32_t advanced = fx->system.GetTimeMs();
    EXPECT_GT(advanced, 0u);
    EXPECT_FALSE(task->MsUntilDue(ms)) << "stepped, and not drawn since";
    time.Advance(30);
    task->Run();
    EXPECT_EQ(fx->system.GetTimeMs(), advanced + 24u) << "two steps while it was not drawn";
    EXPECT_FALSE(task->MsUntilDue(ms));
    fx->Draw(TDrawSpec(TVec2(10, 10)), -1);
    EXPECT_TRUE(task->MsUntilDue(ms));

    fx->system.Done();
    EXPECT_FALSE(task->MsUntilDue(ms)) << "a finished effect is only taken off at the next step";
}

TEST_F(FxSpriteTest, DrawingFeedsTheEmitterUnlessFrozen) {
    const TFxSpriteRef fx = Make("fx/still.lua");
    fx->GetSpec().SetPosition(TVec2(10, 20));
    fx->Draw(TDrawSpec(TVec2(100, 200)), -1);
    EXPECT_FLOAT_EQ(fx->locus.point.x, 110.0f);
    EXPECT_FLOAT_EQ(fx->locus.point.y, 220.0f);
    EXPECT_FLOAT_EQ(fx->up.point.x, 0.0f);
    EXPECT_FLOAT_EQ(fx->up.point.y, -1.0f);
    EXPECT_TRUE(fx->drawnOnce);

    fx->emitterFrozen = true;
    fx->Draw(TDrawSpec(TVec2(300, 300)), -1);
    EXPECT_FLOAT_EQ(fx->locus.point.x, 110.0f);
    EXPECT_FLOAT_EQ(fx->locus.point.y, 220.0f);
}

TEST_F(FxSpriteTest, AFinishedChildIsDetachedAndItsRunningTaskOutlivesTheStep) {
    const TFxSpriteRef mother = Make("fx/mother.lua");
    ASSERT_EQ(mother->GetChildren().size(), 1u);
    const int tasks = TPlatform::Instance()->FrameTaskCount();
    TFxSpriteWeakRef child = TFxSprite::Cast(mother->GetChildren()[0]);
    TFxSpriteAnimTask* childTask = child.lock()->animTask;
    ASSERT_NE(childTask, nullptr);

    mother->Draw(TDrawSpec(TVec2(50, 50)), -1);  // draws the child too
    // First due step: the burst's script ends itself. The next step detaches it, which destroys
    // the child and with it the task that is running (under ASan a freed task would show here).
    for (int i = 0; i < 5 && !mother->GetChildren().empty(); ++i) {
        time.Advance(15);
        childTask->Run();
    }
    EXPECT_TRUE(mother->GetChildren().empty());
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), tasks - 1) << "the child's task left the frame tasks";
    // The mother goes on stepping.
    time.Advance(15);
    mother->animTask->Run();
}

TEST_F(FxSpriteTest, AScriptThatCannotLoadLeavesASilentSpriteWithoutTask) {
    const int before = TPlatform::Instance()->FrameTaskCount();
    testsupport::LogCapture log;
    const TFxSpriteRef fx = Make("fx/none.lua");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->animTask, nullptr);
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before);
    EXPECT_GE(log.Count("fx/none.lua"), 1);
    fx->Draw(TDrawSpec(), -1);  // draws nothing, does not fail
}

TEST_F(FxSpriteTest, TheSpritesDestructorTakesItsTaskOffTheFrameTasks) {
    const int before = TPlatform::Instance()->FrameTaskCount();
    {
        TFxSpriteAnimTask* task = new TFxSpriteAnimTask;
        task->Schedule(15, true, true, false);
        TPlatform::Instance()->AddFrameTask(task);
        const TFxSpriteRef fx = Make("fx/still.lua", task, 1);
        EXPECT_EQ(fx->animTask, task);
        EXPECT_EQ(fx->GetLayer(), 1);
        EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before + 1);
    }
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before);
}

TEST_F(FxSpriteTest, AnEffectThatSpawnsItselfStopsAtTheFamilyCap) {
    struct SCase {
        const char* what;
        const char* script;
    } cases[] = {
        // Doubles at every step: a thousand effects after ten frames.
        {"one of itself every step", "function Update(ms) CreateFx{ spec = \"self.lua\" } end"},
        // Three of itself, each three of itself, sixteen loads deep.
        {"three of itself at load", "for i = 1, 3 do CreateFx{ spec = \"self.lua\" } end\nfunction Update(ms) end"},
    };
    for (const SCase& c : cases) {
        data.Write("fx/self.lua", c.script);
        testsupport::LogCapture log;
        const TFxSpriteRef root = Make("fx/self.lua");
        ASSERT_TRUE(root && root->animTask) << c.what;
        for (int frame = 0; frame < 10; ++frame) PlayFrame(root, time);
        EXPECT_EQ(static_cast<int>(Family(root).size()), kMaxEffectFamily) << c.what;
        EXPECT_EQ(log.Count("Effect fx/self.lua: an effect and those it spawns are at most 64"), 1) << c.what;
    }
}

TEST_F(FxSpriteTest, AFamilyAtTheCapSpawnsAgainOnceItsChildrenEnd) {
    // A child every step, each ending at its first step: the family stays small and the spawning
    // goes on, where a count of every child ever made would stop it.
    data.Write("fx/fountain.lua", "function Update(ms) CreateFx{ spec = \"burst.lua\" } end");
    const TFxSpriteRef root = Make("fx/fountain.lua");
    ASSERT_TRUE(root);
    for (int frame = 0; frame < 2 * kMaxEffectFamily; ++frame) PlayFrame(root, time);
    const int family = static_cast<int>(Family(root).size());
    EXPECT_GT(family, 1);
    EXPECT_LE(family, 4);
}

// Effects that may never show (place and take effects) load their script at their first draw.
TEST_F(FxSpriteTest, AnEffectLoadedAtItsFirstDrawHoldsNoScriptUntilThen) {
    TSpriteRef sprite;
    TFxSprite::Create(sprite, 2, "fx/parent.lua", nullptr, kFxLoadWhenDrawn);
    const TFxSpriteRef fx = TFxSprite::Cast(sprite);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->IsSpecPending());
    EXPECT_FALSE(fx->system.HasState()) << "no Lua state until drawn";
    EXPECT_EQ(fx->specFolder, "fx");
    EXPECT_TRUE(fx->GetChildren().empty()) << "its script has not run";
    ASSERT_NE(fx->animTask, nullptr) << "it takes its task at once";
    TFxSpriteAnimTask* task = fx->animTask;

    // Its task runs meanwhile: a script not yet loaded must not count as finished and be let go.
    for (int i = 0; i < 3; ++i) {
        time.Advance(15);
        EXPECT_TRUE(task->AnimateStep());
    }
    EXPECT_EQ(task->sprites.size(), 1u);
    EXPECT_FALSE(fx->system.HasState());

    fx->Draw(TDrawSpec(TVec2(10, 10)), -1);
    EXPECT_FALSE(fx->IsSpecPending());
    EXPECT_TRUE(fx->system.HasState());
    EXPECT_EQ(fx->specName, "fx/parent.lua");
    ASSERT_EQ(fx->GetChildren().size(), 1u) << "CreateFx bound as at once";
    EXPECT_EQ(TFxSprite::Cast(fx->GetChildren()[0])->specName, "fx/child.lua");
    EXPECT_EQ(fx->animTask, task);
    time.Advance(40);
    task->Run();
    EXPECT_EQ(fx->system.GetTimeMs(), 36u) << "steps from its first draw, as one loaded at once";

    // Asking for the system loads it too.
    TFxSprite::Create(sprite, 0, "fx/still.lua", nullptr, kFxLoadWhenDrawn);
    const TFxSpriteRef asked = TFxSprite::Cast(sprite);
    EXPECT_EQ(asked->GetSystem().GetScriptName(), "fx/still.lua");
    EXPECT_FALSE(asked->IsSpecPending());
}

TEST_F(FxSpriteTest, AnEffectLoadedLateDrawsAndStepsExactlyAsOneLoadedAtOnce) {
    data.Write("fx/sparks.lua",
               "Emitter{ pos = \"dLocus\", spread = {20, 10}, dir = \"dUp\", angle = 90, speed = {10, 60}, "
               "rate = 40, life = {0.2, 0.6}, size = {0.5, 1.5}, alpha = {1, 0} }\n"
               "function Update(ms) if Time() > 150 and Random() < 0.5 then Emitter{ pos = \"dLocus\", burst = 3 } end end");
    TSpriteRef made;
    TFxSprite::Create(made, 1, "fx/sparks.lua", nullptr);
    const TFxSpriteRef now = TFxSprite::Cast(made);
    TSpriteRef put;
    TFxSprite::Create(put, 1, "fx/sparks.lua", nullptr, kFxLoadWhenDrawn);
    const TFxSpriteRef late = TFxSprite::Cast(put);
    ASSERT_TRUE(now && late && now->animTask && late->animTask);
    now->system.SetSeed(77);
    late->system.SetSeed(77);

    // Some time passes before either is shown.
    for (int i = 0; i < 5; ++i) {
        time.Advance(15);
        now->animTask->Run();
        late->animTask->Run();
    }
    for (int frame = 0; frame < 30; ++frame) {
        TDrawSpec at(TVec2(100.0f + frame * 3, 200.0f));
        at.transform.ApplyRotation(0.05f * frame);
        now->Draw(at, -1);
        late->Draw(at, -1);
        time.Advance(frame % 7 == 0 ? 40 : 15);
        now->animTask->Run();
        late->animTask->Run();
    }
    ASSERT_EQ(late->system.GetTimeMs(), now->system.GetTimeMs());
    ASSERT_EQ(late->system.GetEmitterCount(), now->system.GetEmitterCount());
    ASSERT_GT(now->system.GetParticleCount(), 0);
    for (int e = 0; e < now->system.GetEmitterCount(); ++e) {
        const auto& a = now->system.GetEmitter(e).GetParticles();
        const auto& b = late->system.GetEmitter(e).GetParticles();
        ASSERT_EQ(a.size(), b.size()) << "emitter " << e;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].pos.x, b[i].pos.x) << "emitter " << e << ", particle " << i;
            EXPECT_EQ(a[i].pos.y, b[i].pos.y) << "emitter " << e << ", particle " << i;
            EXPECT_EQ(a[i].age, b[i].age) << "emitter " << e << ", particle " << i;
        }
    }
}

TEST_F(FxSpriteTest, AScriptPutOffThatCannotLoadIsSilentAndItsTaskLetsItGo) {
    testsupport::LogCapture log;
    TSpriteRef sprite;
    TFxSprite::Create(sprite, 0, "fx/none.lua", nullptr, kFxLoadWhenDrawn);
    const TFxSpriteRef fx = TFxSprite::Cast(sprite);
    ASSERT_TRUE(fx && fx->animTask);
    EXPECT_EQ(log.Count("fx/none.lua"), 0) << "not read before it is drawn";
    fx->Draw(TDrawSpec(TVec2(10, 10)), -1);
    EXPECT_GE(log.Count("fx/none.lua"), 1);
    EXPECT_TRUE(fx->system.IsDone());
    time.Advance(15);
    EXPECT_TRUE(fx->animTask->AnimateStep());
    EXPECT_TRUE(fx->animTask->sprites.empty());
    EXPECT_FALSE(fx->animTask->AnimateStep()) << "nothing left to step: the task stops";
}

}  // namespace
