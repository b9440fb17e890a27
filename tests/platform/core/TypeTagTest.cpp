// Class identity by type tags: the one identity line of a class answers its own tag and then
// its nearest tagged base's, found from the class head alone.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/TypeTag.h"

namespace {

// The root writes out its identity members by hand. Its HasTypeTag compares with its own tag only,
// so a question handed up from a subclass ends here.
class TRoot {
public:
    // The last test deletes a TLeaf through a TRoot pointer, which needs a virtual destructor.
    virtual ~TRoot() {}
    virtual TSharedString TypeName() const { return "TRoot"; }
    virtual bool HasTypeTag(TTypeTag tag) const { return tag == TypeTag(); }
    static TTypeTag TypeTag() { return MakeTypeTag(&TRoot::TypeTag); }
    TYPE_TAG_ROOT(TRoot)
};

// Tagged without a factory, so its tag is made from its own TypeTag function.
class TMiddle : public TRoot {
    TYPE_TAGGED(TMiddle)
};

// No identity line of its own: it answers as TMiddle does, and its subclasses skip it.
class TUntagged : public TMiddle {};

class TLeaf : public TUntagged {
    // TRoot is named here although the nearest tagged base is TMiddle; the assertions on
    // TTypeTagBase show that the base is found without this argument.
    TYPE_TAGGED_FACTORY(TLeaf, TRoot)
};

class TSibling : public TRoot {
    TYPE_TAGGED_FACTORY(TSibling, TRoot)
};

// Checked while compiling: a wrong base stops the build before a test can run.
static_assert(std::is_same<TTypeTagBase<TMiddle>, TRoot>::value, "a direct base");
static_assert(std::is_same<TTypeTagBase<TLeaf>, TMiddle>::value, "the nearest tagged base, over an untagged one");
static_assert(std::is_same<TTypeTagBase<TSibling>, TRoot>::value, "a sibling's own base");

// Each object is asked through a TRoot pointer, so the answer must come from its real class. The
// yes lists run from the object's own tag up to TRoot, and the no lists hold subclasses, siblings
// and the null tag, which must match nothing.
TEST(TypeTag, AClassAnswersItsOwnTagThenEveryTaggedBase) {
    struct Case {
        const TRoot* object;
        std::vector<TTypeTag> yes;
        std::vector<TTypeTag> no;
    };
    TRoot root;
    TMiddle middle;
    TUntagged untagged;
    TLeaf leaf;
    TSibling sibling;
    const Case cases[] = {
        {&root, {TRoot::TypeTag()}, {TMiddle::TypeTag(), TLeaf::TypeTag(), nullptr}},
        {&middle, {TMiddle::TypeTag(), TRoot::TypeTag()}, {TLeaf::TypeTag(), TSibling::TypeTag()}},
        {&untagged, {TMiddle::TypeTag(), TRoot::TypeTag()}, {TLeaf::TypeTag()}},
        {&leaf, {TLeaf::TypeTag(), TMiddle::TypeTag(), TRoot::TypeTag()}, {TSibling::TypeTag(), nullptr}},
        {&sibling, {TSibling::TypeTag(), TRoot::TypeTag()}, {TMiddle::TypeTag(), TLeaf::TypeTag()}},
    };
    for (const Case& c : cases) {
        for (TTypeTag t : c.yes) EXPECT_TRUE(c.object->HasTypeTag(t)) << c.object->TypeName().Str();
        for (TTypeTag t : c.no) EXPECT_FALSE(c.object->HasTypeTag(t)) << c.object->TypeName().Str();
    }
    EXPECT_EQ(middle.TypeName(), "TMiddle");
    // An untagged class inherits the name as well as the tag of its base.
    EXPECT_EQ(untagged.TypeName(), "TMiddle");
    EXPECT_EQ(leaf.TypeName(), "TLeaf");
}

TEST(TypeTag, AFactoryClassIsTaggedByItsFactory) {
    // The address of Create serves as the tag, so two classes with different factories get
    // different tags.
    EXPECT_EQ(TLeaf::TypeTag(), MakeTypeTag(&TLeaf::Create));
    EXPECT_NE(TLeaf::TypeTag(), TSibling::TypeTag());
    EXPECT_EQ(TMiddle::TypeTag(), MakeTypeTag(&TMiddle::TypeTag));
    std::unique_ptr<TRoot> made(TLeaf::Create());
    EXPECT_TRUE(made->HasTypeTag(TLeaf::TypeTag()));
    EXPECT_EQ(made->TypeName(), "TLeaf");
}

}  // namespace
