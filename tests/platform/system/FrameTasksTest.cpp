// The frame task list: tasks may remove themselves or others while the list runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Task.h"
#include "platform/system/FrameTasks.h"

namespace {

struct TRecordingTask : TTask {
    std::string name;
    std::string* log;
    std::function<void()> action;
    TRecordingTask(const std::string& n, std::string* l) : name(n), log(l) {}
    void Run() override {
        *log += name;
        if (action) action();
    }
};

}  // namespace

TEST(FrameTasks, RemovalWhileRunning) {
    std::string log;
    TFrameTaskList list;
    TRecordingTask a("a", &log), c("c", &log), d("d", &log);
    auto b = std::make_unique<TRecordingTask>("b", &log);
    TRecordingTask* bRaw = b.get();
    // b removes and deletes itself, then removes a (already run) and d (not yet run).
    b->action = [&] {
        EXPECT_TRUE(list.Remove(bRaw));
        EXPECT_TRUE(list.Remove(&a));
        EXPECT_TRUE(list.Remove(&d));
        EXPECT_FALSE(list.Remove(&d));  // once only
        b.reset();
    };
    list.Add(&a);
    list.Add(bRaw);
    list.Add(&c);
    list.Add(&d);
    list.RunAll();
    EXPECT_EQ("abc", log);
    EXPECT_EQ(1, list.Count());

    log.clear();
    list.RunAll();
    EXPECT_EQ("c", log);
}

TEST(FrameTasks, AddedDuringARunWaitsForTheNextAndDuplicatesAreIgnored) {
    std::string log;
    TFrameTaskList list;
    TRecordingTask a("a", &log), b("b", &log);
    a.action = [&] { list.Add(&b); };
    list.Add(&a);
    list.Add(&a);
    list.RunAll();
    EXPECT_EQ("a", log);
    a.action = nullptr;
    list.RunAll();
    EXPECT_EQ("aab", log);
    EXPECT_EQ(2, list.Count());
    EXPECT_FALSE(list.Remove(nullptr));
}
