#pragma once
// A level context with hand-made scene objects and tasks read from text, for the level logic's
// update, click and command tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/GameContext.h"
#include "play/LevelLogic.h"
#include "play/SceneObjects.h"

namespace logictest {

// A six-line task block.
inline std::string Block(const std::string& head, const std::string& prereq, const std::string& command,
                         const std::string& click = "", const std::string& fire = "") {
    return head + "\n" + prereq + "\n" + command + "\n" + click + "\n" + fire + "\n-\n";
}

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        gGameContext.roomManager = nullptr;
        gGameContext.ResetLevel();
        gGameContext.miniGames.games.clear();
        gGameContext.SetLevelName("level1");
    }

    TQELevelLogic& Logic() { return gGameContext.levelLogic; }
    SLogicTask& Task(const char* name) {
        const int i = Logic().FindTask(name);
        EXPECT_GE(i, 0) << name;
        return Logic().tasks[static_cast<size_t>(i < 0 ? 0 : i)];
    }
    std::vector<SSceneObject>& Objects() { return gGameContext.sceneObjects.objects; }
    SSceneObject& Object(const char* name) {
        for (SSceneObject& o : Objects())
            if (o.name == name) return o;
        ADD_FAILURE() << "no object " << name;
        return Objects().front();
    }

    // An object without a picture in room "hall", clicked for the tasks named in `links`.
    void AddObject(const char* name, std::vector<const char*> links, bool hideByClick = true,
                   const char* location = "hall") {
        SSceneObject o;
        o.name = name;
        o.kind = kSceneObjectNoImage;
        o.Location = location;
        o.HideByClick = hideByClick;
        o.positions[0].x = 100;
        o.positions[0].y = 200;
        for (const char* l : links) o.MouseClick.push_back(STaskLink(l));
        Objects().push_back(o);
    }

    // Reads the tasks and links the objects to them.
    void LoadTasks(const std::string& text) {
        Logic().LoadFromText("lvl", text, "test logic");
        Logic().LinkSceneObjects();
    }

    void Frames(int count, float dt = 0.016f) {
        for (int i = 0; i < count; ++i) Logic().Update(dt);
    }
};

}  // namespace logictest
