// Scene objects: reading "objects.cfg" (the sample level and broken files), exact names,
// pixel-exact picking, task queries and the take animation.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/SceneObjects.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

// A seven-line object block.
std::string Object(const std::string& name, const std::string& pos, const std::string& image,
                   const std::string& look = "1,1", const std::string& links = "",
                   const std::string& props = "Location=hall") {
    return name + "\n" + pos + "\n" + image + "\n" + look + "\n" + links + "\n" + props + "\n-\n";
}

class SceneObjectsTest : public ::testing::Test {
protected:
    // Textures are cached across tests while each test has its own folder, so a picture of the
    // same name from an earlier test could be served again if the caches were not cleared after
    // the folder is switched.
    void SetUp() override {
        TPlatform::Instance()->Shutdown();
        SetDataFolder(data.Path());
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        gGameContext.ResetLevel();
        // 40 x 40 opaque square, and a ring of the same size whose middle is transparent.
        data.Write("img/square.png", testpng::Solid(40, 40, 0xFF00FF00u));
        // Pixels less than 10 from the centre (20, 20) are fully transparent and the rest opaque
        // red. Since pictures are centred on their position, a click at the object's own position
        // falls into the hole.
        data.Write("img/ring.png", testpng::Encode(40, 40, [](int x, int y) {
                       const int dx = x - 20, dy = y - 20;
                       return dx * dx + dy * dy < 100 ? 0x00000000u : 0xFFFF0000u;
                   }));
        data.Write("img/anim.png", testpng::Solid(32, 8, 0xFFFFFFFFu));
        data.Write("img/anim.xml", "<animation image=\"anim.png\"><frames width=\"8\" height=\"8\" count=\"4\"/>"
                                   "<sequence name=\"DoAnim\" frames=\"0\" loop=\"0\"/></animation>");
    }
    void TearDown() override {
        // The objects are cleared while the platform still runs, so that their sprites and frame
        // tasks are released in working order. The caches follow, and the data folder is set back
        // because the temporary one goes away with the fixture.
        objects.Clear();
        gGameContext.ResetLevel();
        TPlatform::Instance()->Shutdown();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        SetDataFolder("data");
    }

    // Each call overwrites the same file, and several tests call this repeatedly. Loading
    // therefore has to replace the earlier objects, not add to them, and pointers into the old
    // list must not be used after it.
    void Load(const std::string& text) {
        data.Write("levels/lvl/objects.cfg", text);
        objects.LoadObjects("lvl");
    }
    // A missing name fails the test and then yields the first object, so that the test can go on.
    // That needs a list that is not empty, which is why tests check the count first where the
    // loading itself is in question.
    SSceneObject& Get(const char* name) {
        SSceneObject* o = objects.FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : objects.objects.front();
    }
    // An empty text stands for no hit, so a miss can be compared like any name. The returned
    // pointer belongs to the object and is good until the objects are loaded again or cleared.
    const char* Picked(int x, int y, const char* location = "hall") {
        const SSceneObject* o = objects.PickObject(x, y, location);
        return o ? o->name.CStr() : "";
    }

    testsupport::TempDir data;
    TQESceneObjects objects;
};

TEST_F(SceneObjectsTest, TheSampleLevelLoadsEveryObjectWithItsFields) {
    // The fixture's temporary folder is swapped for the project's own data here; TearDown sets the
    // folder back whatever a test chose.
    SetDataFolder(testsupport::SourceDataDir());
    testsupport::LogCapture log;
    objects.LoadObjects("level1");
    ASSERT_EQ(objects.GetObjectCount(), 23);
    EXPECT_EQ(log.Count("objects.cfg:"), 0) << "the sample file is clean";

    const SSceneObject& key = Get("key");
    EXPECT_EQ(key.kind, kSceneObjectPicture);
    EXPECT_EQ(key.positions[0].x, 215);
    EXPECT_EQ(key.positions[0].y, 390);
    // "x,y,0": every further value repeats the last one.
    EXPECT_EQ(key.positions[4].x, 0);
    // The values form one flat row of x, y and angle triples. With "215,390,0" the first triple
    // uses all three, and the last value, 0, fills every later one, so position 4 is at 0,0 and
    // not at the first position.
    EXPECT_EQ(key.positions[4].y, 0);
    EXPECT_EQ(key.Location, "hall");
    EXPECT_TRUE(key.SiluetMode);
    EXPECT_TRUE(key.HideByClick);
    ASSERT_EQ(key.MouseClick.size(), 1u);
    EXPECT_EQ(key.MouseClick[0].taskName, "find_key");
    EXPECT_EQ(key.MouseClick[0].taskIndex, -1) << "resolved only by the level logic";
    ASSERT_TRUE(key.sprite && key.sprite->GetTexture());
    EXPECT_EQ(key.sprite->GetTexture()->GetWidth(), 80);

    const SSceneObject& coin = Get("coin1");
    ASSERT_EQ(coin.MouseClick.size(), 2u);
    EXPECT_EQ(coin.MouseClick[1].taskName, "bag_gate");
    EXPECT_EQ(coin.SumValue, "15-$");
    EXPECT_EQ(Get("coin2").Location, "desk");
    // The clock parts: one task's silhouettes, one in each room.
    for (const char* part : {"cog", "spring", "clock_hand"}) {
        EXPECT_TRUE(Get(part).SiluetMode) << part;
        ASSERT_EQ(Get(part).MouseClick.size(), 1u) << part;
        EXPECT_EQ(Get(part).MouseClick[0].taskName, "find_parts") << part;
    }

    // The strongbox in the hall starts the lock and stays; the note on the desk is only looked at.
    EXPECT_FALSE(Get("strongbox").HideByClick);
    ASSERT_EQ(Get("strongbox").MouseClick.size(), 1u);
    EXPECT_EQ(Get("strongbox").MouseClick[0].taskName, "open_strongbox");
    EXPECT_TRUE(Get("lock_note").MouseClick.empty());
    EXPECT_EQ(Get("lock_note").Location, "desk");

    const SSceneObject& door = Get("door_to_garden");
    EXPECT_EQ(door.kind, kSceneObjectAnimation);
    EXPECT_FALSE(door.HideByClick);
    EXPECT_EQ(door.lastAnim, "DoAnim");
    EXPECT_EQ(Get("desk_spot").kind, kSceneObjectNoImage);
    EXPECT_FLOAT_EQ(Get("desk_spot").scale, 4.0f);
    const SSceneObject& lamp = Get("lamp");
    EXPECT_EQ(lamp.kind, kSceneObjectAnimation);
    ASSERT_EQ(lamp.AnimEnd.size(), 1u);
    EXPECT_EQ(lamp.AnimEnd[0].taskName, "lamp_lit");
    EXPECT_TRUE(Get("crate").MouseClick.empty()) << "MouseOn adds nothing";
    const SSceneObject& sparkle = Get("sparkle");
    EXPECT_EQ(sparkle.kind, kSceneObjectEffect);
    ASSERT_TRUE(TFxSprite::Cast(sparkle.sprite));
    EXPECT_NE(TFxSprite::Cast(sparkle.sprite)->animTask, nullptr);

    // The key lies on the book: the hole of its ring shows the book.
    EXPECT_STREQ(Picked(215, 390), "key");
    // The key's picture is 80 wide and centred on 215, so its left edge is at 175 and 193 is its
    // column 18. The key comes later than the book and would win the click if just its rectangle
    // were tested.
    EXPECT_STREQ(Picked(215 - 40 + 18, 390), "book");
}

TEST_F(SceneObjectsTest, AByteOrderMarkBeforeTheFirstObjectIsSkipped) {
    testsupport::LogCapture log;
    Load("\xEF\xBB\xBF" + Object("square", "100,100,0", "img/square.png"));
    ASSERT_EQ(objects.GetObjectCount(), 1);
    // The three bytes of the mark would otherwise become part of the first name, and since names
    // match exactly, no lookup for "square" would find it.
    EXPECT_EQ(objects.objects[0].name, "square");
    EXPECT_STREQ(Picked(100, 100), "square") << "drawn and picked in its room";
    EXPECT_EQ(log.Count("objects.cfg:"), 0);
}

TEST_F(SceneObjectsTest, BrokenLinesAreLoggedWithFileAndLineAndTheRestLoads) {
    struct SCase {
        const char* what;
        std::string text;
        int count;         // objects loaded
        const char* line;  // the one log line names the file and this line
    } cases[] = {
        {"positions not numbers", Object("a", "10,x,0", "") + Object("b", "5,6,0", ""), 2, "objects.cfg:2:"},
        {"unknown extension", Object("a", "1,1,0", "img/square.PNG"), 1, "objects.cfg:3:"},
        {"empty look line", Object("a", "1,1,0", "", ""), 1, "objects.cfg:4:"},
        {"event key of the wrong case", Object("a", "1,1,0", "", "1,1", "mouseclick=t"), 1, "objects.cfg:5:"},
        {"entry without a value", Object("a", "1,1,0", "", "1,1", "MouseClick="), 1, "objects.cfg:5:"},
        {"unknown property", Object("a", "1,1,0", "", "1,1", "", "Place=hall"), 1, "objects.cfg:6:"},
        {"long line keeps the blocks aligned",
         Object("a", "1,1,0", "", "1,1", "MouseClick=" + std::string(2000, 't')) + Object("b", "1,1,0", ""), 2,
         "objects.cfg:5:"},
        {"short last block", Object("a", "1,1,0", "") + "b\n7,8,0\n", 2, "objects.cfg:8:"},
        {"a name on the last line", Object("a", "1,1,0", "") + "b\n", 1, "objects.cfg:8:"},
    };
    // A new capture for each case starts the counts at zero. Exactly one line must name the bad
    // place: none would hide the mistake from whoever writes the level, and two would report it
    // twice.
    for (const SCase& c : cases) {
        testsupport::LogCapture log;
        Load(c.text);
        EXPECT_EQ(objects.GetObjectCount(), c.count) << c.what;
        EXPECT_EQ(log.Count(std::string("levels/lvl/") + c.line), 1) << c.what;
    }
    // What the bad lines leave behind.
    Load(Object("a", "1,1,0", "", ""));
    EXPECT_FLOAT_EQ(Get("a").scale, 1.0f) << "an empty line gives the defaults, not 0";
    EXPECT_FLOAT_EQ(Get("a").alpha, 1.0f);
    // The wrong key and the right one share a line, so this shows that one bad entry costs just
    // itself and not the rest of its line.
    Load(Object("a", "1,1,0", "", "1,1", "mouseclick=t,MouseClick=u"));
    ASSERT_EQ(Get("a").MouseClick.size(), 1u);
    EXPECT_EQ(Get("a").MouseClick[0].taskName, "u");
    // The extension is compared with its case: ".PNG" is not ".png", although that picture exists
    // under the lower-case name. The object stays in the list without a sprite, so indexes and
    // names of the others are unaffected.
    Load(Object("a", "1,1,0", "img/square.PNG"));
    EXPECT_EQ(Get("a").kind, kSceneObjectUnknown);
    EXPECT_FALSE(Get("a").sprite);
    // Location follows an unknown key and must still be read. The second block stops after its
    // position; its missing lines count as empty, which gives an object without a picture, in no
    // room.
    Load(Object("a", "1,1,0", "", "1,1", "", "Place=hall,HideByClick=2,Location=hall") + "b\n7,8,0\n");
    EXPECT_FALSE(Get("a").HideByClick) << "only 1 is true";
    EXPECT_EQ(Get("a").Location, "hall");
    EXPECT_EQ(Get("b").positions[0].x, 7);
    EXPECT_EQ(Get("b").kind, kSceneObjectNoImage) << "missing lines read as empty: no image";
    EXPECT_TRUE(Get("b").Location.IsEmpty());
}

TEST_F(SceneObjectsTest, AMissingFileOrRefusedNameGivesNoObjects) {
    testsupport::LogCapture log;
    objects.LoadObjects("nothing");
    EXPECT_EQ(objects.GetObjectCount(), 0);
    objects.LoadObjects("../lvl");
    EXPECT_EQ(objects.GetObjectCount(), 0);
    // The missing file logs no refusal, so the one line belongs to "../lvl", a name that would
    // lead out of the folder of levels. Either way the list ends up empty.
    EXPECT_EQ(log.Count("level name refused"), 1);
}

TEST_F(SceneObjectsTest, LinksAndPropertiesAsWritten) {
    // Six values fill two triples: 100, 200, 0.5 and 1, 2, 0. In the links a comma parts the
    // events and a "-" the tasks of one event, while in a property the "-" is plain text, so
    // "15-$" stays whole.
    Load(Object("a", "100,200,0.5,1,2,0", "", "2,0.5", "MouseClick=t1-t2,AnimEnd=t3,MouseOn=t4",
                "HideByClick=0,Location=garden,SiluetMode=1,SumValue=15-$"));
    const SSceneObject& a = Get("a");
    EXPECT_EQ(a.positions[0].x, 100);
    EXPECT_EQ(a.positions[0].y, 200);
    EXPECT_FLOAT_EQ(a.positions[0].angle, 0.5f);
    EXPECT_EQ(a.positions[1].x, 1);
    EXPECT_EQ(a.positions[1].y, 2);
    EXPECT_EQ(a.positions[2].x, 0) << "missing values repeat the last one";
    EXPECT_FLOAT_EQ(a.scale, 2.0f);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
    ASSERT_EQ(a.MouseClick.size(), 2u);
    EXPECT_EQ(a.MouseClick[0].taskName, "t1");
    EXPECT_EQ(a.MouseClick[1].taskName, "t2");
    ASSERT_EQ(a.AnimEnd.size(), 1u);
    EXPECT_EQ(a.AnimEnd[0].taskName, "t3");
    EXPECT_FALSE(a.HideByClick);
    EXPECT_EQ(a.Location, "garden");
    EXPECT_TRUE(a.SiluetMode);
    EXPECT_EQ(a.SumValue, "15-$");
}

TEST_F(SceneObjectsTest, ScalesFromTheFileAreBoundedByWhatTheyScale) {
    data.Write("fx/still.lua", "function Update(ms) end");
    struct SCase {
        const char* image;
        const char* look;
        float scale;
        bool logged;
    } cases[] = {
        // Pictures and animations are drawn at their scale.
        {"img/square.png", "1210,1", 8.0f, true},
        {"img/square.png", "-1e30,1", -8.0f, true},
        {"img/square.png", "inf,1", 8.0f, true},
        {"img/square.png", "nan,1", 1.0f, true},
        {"img/square.png", "8,1", 8.0f, false},
        {"img/anim.xml", "50,1", 8.0f, true},
        // Effects and objects without a picture only scale their hit square.
        {"", "50,1", 50.0f, false},
        {"", "1e9,1", 100.0f, true},
        {"fx/still.lua", "-250,1", -100.0f, true},
    };
    for (const SCase& c : cases) {
        testsupport::LogCapture log;
        // Which bound applies depends on the kind of object: 8 either way for what is drawn at its
        // scale, 100 for what has just a hit square. The sign is kept, "nan" falls back to 1, and
        // a value exactly on the bound is accepted without a log line.
        Load(Object("a", "100,100,0", c.image, c.look));
        EXPECT_FLOAT_EQ(Get("a").scale, c.scale) << c.image << " " << c.look;
        EXPECT_EQ(log.Count("objects.cfg:4:"), c.logged ? 1 : 0) << c.image << " " << c.look;
    }

    // At scale 1210 the 40 px square took a 48400 px surface in the software renderer (9 GB).
    Load(Object("big", "100,100,0.3", "img/square.png", "1210,1"));
    const TTextureRef target = TTexture::CreateRenderTexture(256, 192, true);
    ASSERT_TRUE(target);
    ASSERT_TRUE(TRenderer::Instance()->BeginRenderTarget(target, true));
    // No pixel is checked; the draw has to finish. The angle of 0.3 makes it a rotated draw, which
    // cannot be done by plain scaled copying.
    objects.DrawAll("hall", 1.0f);
    TRenderer::Instance()->EndRenderTarget();
    Load(Object("big", "100,100,0", "img/square.png", "1210,1"));
    // 1210 is bounded to 8, and 40 x 8 is 320 pixels, 160 to each side of 100. A click 159 away
    // hits and one 161 away misses, so picking uses the bounded scale as drawing does.
    EXPECT_STREQ(Picked(100 + 159, 100), "big") << "320 px across";
    EXPECT_STREQ(Picked(100 + 161, 100), "");
}

TEST_F(SceneObjectsTest, NamesMatchExactlyAndTheFirstInFileOrderWins) {
    Load(Object("Cup", "1,1,0", "") + Object("cup", "2,2,0", "") + Object("cup", "3,3,0", ""));
    ASSERT_EQ(objects.GetObjectCount(), 3);
    EXPECT_EQ(objects.FindObject("cup")->positions[0].x, 2);
    EXPECT_EQ(objects.FindObject("CUP"), nullptr);
    EXPECT_EQ(objects.FindObject("cup "), nullptr);

    // Two objects are called "cup". A change by name reaches the first of them alone, so the
    // second keeps its state here and gets no link below.
    objects.SetObjectShown("cup", false);
    EXPECT_TRUE(objects.objects[0].visible);
    EXPECT_FALSE(objects.objects[1].visible);
    EXPECT_TRUE(objects.objects[2].visible);

    // The object is switched off first to show that adding a task also wakes it: a link on an
    // inactive object could not be clicked.
    objects.objects[1].active = false;
    objects.AddTaskToObject("cup", "go", 4);
    ASSERT_EQ(objects.objects[1].MouseClick.size(), 1u);
    EXPECT_EQ(objects.objects[1].MouseClick[0].taskIndex, 4);
    EXPECT_TRUE(objects.objects[1].active);
    EXPECT_TRUE(objects.objects[2].MouseClick.empty());

    // An unknown name has to be ignored quietly, since the level's text files may name an object
    // that is not in this level. The check after it makes sure the call did not fall through to
    // some other object.
    objects.AddTaskToObject("nobody", "go", 4);  // nothing happens
    objects.SetObjectShown("nobody", true);
    EXPECT_EQ(objects.objects[2].MouseClick.size(), 0u);
}

TEST_F(SceneObjectsTest, TheLastObjectInFileOrderThatIsHitWins) {
    Load(Object("square", "100,100,0", "img/square.png") + Object("ring", "100,100,0", "img/ring.png") +
         Object("elsewhere", "300,100,0", "img/square.png", "1,1", "", "Location=garden"));
    // At 115 the click is 15 right of the centre; 15 squared is 225, above the ring's limit of
    // 100, so the pixel is opaque. The ring stands later in the file and so lies on top of the
    // square.
    EXPECT_STREQ(Picked(115, 100), "ring");
    EXPECT_STREQ(Picked(100, 100), "square") << "the ring's transparent middle shows the square";
    EXPECT_STREQ(Picked(121, 100), "") << "outside both pictures";
    EXPECT_STREQ(Picked(300, 100), "") << "another room's object";
    EXPECT_STREQ(Picked(300, 100, "garden"), "elsewhere");

    // Hidden and inactive are two separate flags, and either one takes the ring out of picking.
    // The click then passes on to the square beneath instead of being swallowed.
    Get("ring").visible = false;
    EXPECT_STREQ(Picked(115, 100), "square");
    Get("ring").visible = true;
    Get("ring").active = false;
    EXPECT_STREQ(Picked(115, 100), "square");
}

TEST_F(SceneObjectsTest, EffectsAndObjectsWithoutPictureTakeASquareOfTenTimesTheirScale) {
    data.Write("fx/still.lua", "function Update(ms) end");
    Load(Object("fx", "100,100,0", "fx/still.lua", "2,1") + Object("spot", "400,400,0", "", "1,1") +
         Object("odd", "600,600,0", "img/x.bmp"));
    EXPECT_EQ(Get("fx").kind, kSceneObjectEffect);
    // Ten times the scale is the reach from the centre to each side, edge included. With scale 2
    // that is 20, so 120,80 is a corner that still hits and 121 misses; with scale 1 the reach is
    // 10.
    EXPECT_STREQ(Picked(120, 80), "fx");
    EXPECT_STREQ(Picked(121, 100), "");
    EXPECT_STREQ(Picked(410, 390), "spot");
    EXPECT_STREQ(Picked(400, 411), "");
    EXPECT_STREQ(Picked(600, 600), "") << "an unknown kind is never hit";
}

TEST_F(SceneObjectsTest, PositionsAtTheEndsOfTheIntRangeAreMovedInAndStayPickable) {
    data.Write("fx/still.lua", "function Update(ms) end");
    testsupport::LogCapture log;
    Load(Object("picture", "-2147483648,-2147483648,0", "img/square.png") +
         Object("anim", "2147483647,-2147483648,0", "img/anim.xml") +
         Object("fx", "-2147483648,2147483647,0", "fx/still.lua") + Object("spot", "-2147483648,0,0", ""));
    ASSERT_EQ(objects.GetObjectCount(), 4);
    EXPECT_EQ(log.Count("objects.cfg:2:"), 1);
    EXPECT_EQ(log.Count("objects.cfg:9:"), 1);
    EXPECT_EQ(log.Count("objects.cfg:16:"), 1);
    EXPECT_EQ(log.Count("objects.cfg:23:"), 1);
    EXPECT_EQ(Get("picture").positions[0].x, -1000000);
    EXPECT_EQ(Get("anim").positions[0].x, 1000000);
    EXPECT_EQ(Get("fx").positions[0].y, 1000000);
    for (const TIntPoint& p : {TIntPoint(0, 0), TIntPoint(1023, 767), TIntPoint(-5, 900)})
        EXPECT_STREQ(Picked(p.x, p.y), "") << p.x << "," << p.y;
    EXPECT_STREQ(Picked(-1000000, -1000000), "picture");
    // The object without a picture is tested 5 away from its moved position, inside its reach of
    // 10, to show that the hit square moved along with it.
    EXPECT_STREQ(Picked(-1000000 + 5, 5), "spot");

    SSceneObject& taken = Get("picture");
    taken.active = false;
    taken.takeProgress = 0.5f;
    // The flight spans 1000500 pixels across, from -1000000 to 500, the longest kind of way the
    // bounds allow. The calls below have nothing to compare; they must get through without
    // overflowing.
    taken.flyTarget = TIntPoint(500, 600);
    objects.CreateFx(nullptr);
    objects.StartTakeFx(&taken);
    objects.Update(0.1f);
    objects.DrawAll("hall", 1.0f);
}

namespace {
// The task list's one pass agrees with the queries one task at a time.
void ExpectCollectAgrees(const TQESceneObjects& objects, const char* stage) {
    SCOPED_TRACE(stage);
    // The row asks for one task twice, for one without links and for -1. Each entry needs its own
    // answer, so the repeated 3 has to be counted in full both times, and -1 must not collect the
    // links that were left unresolved.
    const std::vector<int> tasks = {3, 2, -1, 3};
    for (const char* room : {"", "hall", "desk"}) {
        std::vector<TQESceneObjects::STaskItems> items;
        objects.CollectTaskItems(tasks, room, items);
        ASSERT_EQ(items.size(), tasks.size());
        for (size_t t = 0; t < tasks.size(); ++t) {
            EXPECT_EQ(items[t].total, objects.CountTaskItems(tasks[t], "")) << room << " task " << tasks[t];
            EXPECT_EQ(items[t].here, objects.CountTaskItems(tasks[t], room)) << room << " task " << tasks[t];
            // The expected list is built the slow way: indexes in file order of the task's active
            // objects that carry a value. The room plays no part in it, so the same list is due
            // for each of the three rooms.
            std::vector<int> valued;
            for (int k = 0; k < objects.GetObjectCount(); ++k)
                if (objects.IsObjectOfTask(k, tasks[t]) && objects.objects[static_cast<size_t>(k)].active &&
                    !objects.objects[static_cast<size_t>(k)].SumValue.IsEmpty())
                    valued.push_back(k);
            EXPECT_EQ(items[t].valued, valued) << room << " task " << tasks[t];
        }
    }
}
}  // namespace

TEST_F(SceneObjectsTest, TaskQueriesCountActiveLinksAndUnfinishedAnimations) {
    Load(Object("a", "1,1,0", "", "1,1", "MouseClick=t-t") + Object("b", "1,1,0", "", "1,1", "MouseClick=t", "Location=desk") +
         Object("anim", "1,1,0", "img/anim.xml", "1,1", "AnimEnd=t", "Location=hall,HideByClick=0"));
    // No level logic runs in this fixture, so the indexes are set by hand. Until that is done
    // every link has -1 and belongs to no task.
    for (SSceneObject& o : objects.objects) {
        for (STaskLink& l : o.MouseClick) l.taskIndex = 3;
        for (STaskLink& l : o.AnimEnd) l.taskIndex = 3;
    }
    // Links are counted, not objects: a gives 2 for "t-t", b gives 1 and the animation's end gives
    // 1, which makes 4. Without b, which is on the desk, the hall has 3.
    EXPECT_EQ(objects.CountTaskItems(3, ""), 4);
    EXPECT_EQ(objects.CountTaskItems(3, "hall"), 3);
    EXPECT_EQ(objects.CountTaskItems(2, ""), 0);
    EXPECT_EQ(objects.CountTaskItems(-1, ""), 0) << "unresolved links never count";
    Get("b").SumValue = "15-$";
    Get("anim").SumValue = "2-$";
    ExpectCollectAgrees(objects, "all running");

    const TAnimatedSpriteRef anim = TAnimatedSprite::Cast(Get("anim").sprite);
    ASSERT_TRUE(anim);
    // An AnimEnd link is open work for as long as the animation has not reached its last frame.
    // Moving it there by hand ends that, and the hall's count drops from 3 to 2.
    anim->SetCurrentFrame(anim->GetFrameCount() - 1);
    EXPECT_EQ(objects.CountTaskItems(3, "hall"), 2) << "the animation reached its last frame";
    EXPECT_FALSE(objects.IsObjectOfTask(2, 3));
    EXPECT_TRUE(objects.IsObjectOfTask(0, 3));
    EXPECT_FALSE(objects.IsObjectOfTask(3, 3)) << "out of range";
    EXPECT_FALSE(objects.IsObjectOfTask(-1, 3));
    ExpectCollectAgrees(objects, "the animation on its last frame");
    Get("b").active = false;
    ExpectCollectAgrees(objects, "one taken");
    Get("b").active = true;

    for (SSceneObject& o : objects.objects) o.active = o.visible = false;
    EXPECT_EQ(objects.CountTaskItems(3, ""), 0);
    // Activating goes by the same rule as the counting, so the finished animation is passed over.
    // Object a becomes active but not visible, because making it visible would put back something
    // the player has already taken.
    objects.ActivateTaskObjects(3);
    EXPECT_TRUE(Get("a").active);
    EXPECT_FALSE(Get("a").visible) << "taken away when clicked: stays hidden";
    EXPECT_FALSE(Get("anim").active) << "its animation is done";
}

TEST_F(SceneObjectsTest, ATakenObjectFadesAndItsEffectFollowsItToTheTarget) {
    TManualTime time(1000);
    Load(Object("a", "100,200,0", "img/square.png") + Object("b", "50,50,0", "img/square.png"));
    objects.CreateFx(nullptr);  // "fx/object_get.lua" is missing here: silent effects, still pooled
    ASSERT_EQ(static_cast<int>(objects.takeFxPool.size()), TQESceneObjects::kTakeFxPoolSize);

    SSceneObject& a = Get("a");
    a.active = false;
    a.visible = false;
    // Any value above 0 marks the object as being on its way, and 0 means no flight. This small
    // start value sets it going, and Update takes over from there.
    a.takeProgress = 0.001f;
    a.flyTarget = TIntPoint(500, 600);
    objects.StartTakeFx(&a);
    ASSERT_TRUE(objects.takeFxPool[0].active);
    EXPECT_EQ(objects.takeFxPool[0].object, &a);

    objects.Update(0.5f);
    // Half a second adds 0.55 to the start value of 0.001, so a flight runs at 1.1 a second. The
    // effect is then at 320,420: 400 x 0.551 is cut to 220 and added to the start of 100,200.
    EXPECT_NEAR(a.takeProgress, 0.551f, 1e-4);
    EXPECT_EQ(objects.takeFxPool[0].x, static_cast<int>(400 * a.takeProgress) + 100);
    EXPECT_EQ(objects.takeFxPool[0].y, static_cast<int>(400 * a.takeProgress) + 200);
    objects.DrawAll("hall", 1.0f);  // draws the object on its way and the effect

    objects.Update(0.5f);
    // 0.551 + 0.55 is 1.101, past the end, and the progress goes back to 0. The effect has its own
    // clock: it is still busy at 1.0 s and is handed back to the pool at 1.2 s.
    EXPECT_EQ(a.takeProgress, 0.0f) << "past 1: done";
    EXPECT_TRUE(objects.takeFxPool[0].active) << "the effect lives about 1.11 s";
    objects.Update(0.2f);
    EXPECT_FALSE(objects.takeFxPool[0].active);
    EXPECT_EQ(objects.takeFxPool[0].object, nullptr);
    EXPECT_EQ(objects.takeFxPool[0].x, 0);

    // All slots are free again at this point, so the loop asks for one more than there are. The
    // surplus call has to leave the running effects alone instead of taking one of them over.
    for (int i = 0; i < TQESceneObjects::kTakeFxPoolSize + 1; ++i) objects.StartTakeFx(&Get("b"));
    int busy = 0;
    for (const STakeFx& r : objects.takeFxPool) busy += r.active ? 1 : 0;
    EXPECT_EQ(busy, TQESceneObjects::kTakeFxPoolSize) << "an eleventh take runs without an effect";
}

// Hundreds of objects lead somewhere and few of their place effects ever show: the place and
// take effects hold no script until drawn.
TEST_F(SceneObjectsTest, PlaceAndTakeEffectsLoadTheirScriptsWhenFirstDrawn) {
    data.Write("fx/place.lua", "function Update(ms) end");
    data.Write("fx/object_get.lua", "Emitter{ pos = \"dLocus\", rate = 50 }\nfunction Update(ms) end");
    Load(Object("a", "100,200,0", "img/square.png", "1,1", "MouseClick=t") + Object("b", "300,200,0", "", "1,1", "MouseClick=t"));
    // Place effects are made for objects that lead to a task, and an unresolved link does not
    // count as leading anywhere, so the index must be set before PrepareFx.
    objects.objects[0].MouseClick[0].taskIndex = 0;
    objects.objects[1].MouseClick[0].taskIndex = 0;
    objects.PrepareFx(1000.0);
    TClock clock;
    objects.CreateFx(&clock);
    // The effects exist and already have the game's clock, but none has opened its script. That
    // splits the cost: the objects are made while loading, and a script is paid for when its
    // effect is first seen.
    for (const SSceneObject& o : objects.objects) {
        const TFxSpriteRef fx = TFxSprite::Cast(o.placeFx);
        ASSERT_TRUE(fx) << o.name.CStr();
        EXPECT_FALSE(fx->system.HasState()) << o.name.CStr();
        EXPECT_EQ(fx->GetAnimTask()->GetClock(), &clock) << o.name.CStr();
    }
    for (const STakeFx& r : objects.takeFxPool) {
        ASSERT_TRUE(r.sprite);
        EXPECT_FALSE(r.sprite->system.HasState());
    }

    SSceneObject& a = Get("a");
    a.active = a.visible = false;
    a.takeProgress = 0.001f;
    a.flyTarget = TIntPoint(500, 600);
    objects.StartTakeFx(&a);
    objects.Update(0.1f);
    // Update has moved the effect but does not load it; the draw does. One emitter and one sprite
    // on the task show that the script really ran, while the slots not in use stay empty.
    objects.DrawAll("hall", 1.0f);
    const TFxSpriteRef take = objects.takeFxPool[0].sprite;
    ASSERT_TRUE(take->system.HasState()) << "loaded by its first draw";
    EXPECT_EQ(take->system.GetEmitterCount(), 1);
    EXPECT_EQ(take->animTask->sprites.size(), 1u);
    EXPECT_FALSE(objects.takeFxPool[1].sprite->system.HasState()) << "the idle ones still wait";
    EXPECT_FALSE(TFxSprite::Cast(objects.objects[1].placeFx)->system.HasState()) << "not drawn: no SwitchPlace task";
}

TEST_F(SceneObjectsTest, ClearDropsObjectsEffectsAndTheirFrameTasks) {
    data.Write("fx/still.lua", "function Update(ms) end");
    data.Write("fx/place.lua", "function Update(ms) end");
    data.Write("fx/object_get.lua", "function Update(ms) end");
    // The count is taken before loading because the platform may already have tasks of its own;
    // the test compares against it at the end to find any task that Clear left behind.
    const int before = TPlatform::Instance()->FrameTaskCount();
    Load(Object("fx", "100,100,0", "fx/still.lua", "1,1", "MouseClick=t") + Object("bad", "1,1,0", "fx/none.lua"));
    objects.objects[0].MouseClick[0].taskIndex = 0;
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before + 1) << "a script that fails keeps no task";
    TClock clock;
    objects.CreateFx(&clock);
    EXPECT_TRUE(objects.objects[0].placeFx);
    EXPECT_FALSE(objects.objects[1].placeFx);
    EXPECT_EQ(TFxSprite::Cast(objects.objects[0].sprite)->animTask->GetClock(), &clock);
    // One task belongs to the object's own effect, one to its place effect, and the rest to the
    // pool, which is filled in full at once whether or not anything is ever taken.
    EXPECT_GE(TPlatform::Instance()->FrameTaskCount(), before + 2 + TQESceneObjects::kTakeFxPoolSize);

    // Pausing has to reach both effects of an object, the one that is its picture and the one that
    // marks its place, or one would go on giving off particles in a paused game.
    objects.SetPaused(true);
    EXPECT_TRUE(TFxSprite::Cast(objects.objects[0].sprite)->emitterFrozen);
    EXPECT_TRUE(TFxSprite::Cast(objects.objects[0].placeFx)->emitterFrozen);

    objects.Clear();
    EXPECT_EQ(objects.GetObjectCount(), 0);
    EXPECT_TRUE(objects.takeFxPool.empty());
    EXPECT_EQ(objects.doorObject, nullptr);
    EXPECT_EQ(TPlatform::Instance()->FrameTaskCount(), before);
}

}  // namespace

// The loader makes the place effects ahead over its last calls; the game window's CreateFx then
// only puts them on its clock, and follows the links as they are by then.
TEST_F(SceneObjectsTest, PlaceEffectsMadeAheadAreTheOnesCreateFxKeeps) {
    data.Write("fx/place.lua", "function Update(ms) end");
    data.Write("fx/object_get.lua", "function Update(ms) end");
    Load(Object("door", "100,100,0", "", "1,1", "MouseClick=t") + Object("lamp", "200,100,0", "", "1,1", "MouseClick=t") +
         Object("rug", "300,100,0", "") + Object("late", "400,100,0", ""));
    objects.objects[0].MouseClick[0].taskIndex = 0;
    objects.objects[1].MouseClick[0].taskIndex = 0;
    // The argument is the time the call may spend and the result is how many effects are still to
    // be made, so a loader can call it again until it returns 0. The two objects without links are
    // not counted.
    EXPECT_EQ(objects.PrepareFx(0.0), 2) << "no time given: nothing made, two to make";
    EXPECT_EQ(objects.PrepareFx(1000.0), 0);
    // Holding the reference keeps this very sprite alive, so the later comparison tells whether
    // CreateFx kept it or replaced it with a new one.
    const TSpriteRef door = objects.objects[0].placeFx;
    ASSERT_TRUE(door);
    ASSERT_TRUE(objects.objects[1].placeFx);
    EXPECT_FALSE(objects.objects[2].placeFx) << "leads nowhere";
    EXPECT_FALSE(TFxSprite::Cast(door)->GetAnimTask()->IsScheduled()) << "still before the game's clock exists";

    // Meanwhile the saved game took the lamp's link and gave the last object one.
    objects.objects[1].MouseClick.clear();
    objects.AddTaskToObject("late", "t", 0);
    TClock clock;
    // One call has to handle all three cases: keep the door's effect and give it the clock, drop
    // the lamp's since its link is gone, and make one for the object that gained a link.
    objects.CreateFx(&clock);
    EXPECT_EQ(objects.objects[0].placeFx, door) << "made ahead, kept";
    EXPECT_EQ(TFxSprite::Cast(door)->GetAnimTask()->GetClock(), &clock);
    EXPECT_FALSE(TFxSprite::Cast(door)->GetAnimTask()->IsScheduled()) << "nothing to step before its first draw";
    door->Draw(TDrawSpec(TVec2(100, 100)), -1);
    // An effect that was not drawn yet takes no time in the frame's tasks. The first draw
    // schedules it, and it must do so on the clock from CreateFx, so that it stops when the game's
    // time does.
    EXPECT_TRUE(TFxSprite::Cast(door)->GetAnimTask()->IsScheduled()) << "steps from its first draw";
    EXPECT_EQ(TFxSprite::Cast(door)->GetAnimTask()->GetClock(), &clock);
    EXPECT_FALSE(objects.objects[1].placeFx) << "leads nowhere any more";
    EXPECT_FALSE(objects.objects[2].placeFx);
    ASSERT_TRUE(objects.objects[3].placeFx) << "made by CreateFx itself";
    EXPECT_EQ(TFxSprite::Cast(objects.objects[3].placeFx)->GetAnimTask()->GetClock(), &clock);
}
