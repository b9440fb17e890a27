#pragma once
// Class identity without RTTI: each class's tag is the address of one of its functions
// (for window classes, the class's factory). Compare tags by value.
//
// A class of a tagged family states its identity with one line in its class body, naming only
// itself:
//     TYPE_TAGGED(TAnimatedSprite)                        its tag: the address of its TypeTag
//     TYPE_TAGGED_FACTORY(TEmitterUp, TParticleFunction)  its tag: its factory Create
//     WINDOW_TYPE(TButton)                                the same for a window (TWindow.h)
// The line gives TypeName (the class name), the static TypeTag, and HasTypeTag: true for the
// class's own tag, else what its base answers. The base is the nearest tagged class it derives
// from, found from the class head, so it is written once and cannot be the wrong one. The root
// of a family writes its own three and adds TYPE_TAG_ROOT(Class) so that its classes find it.
// A class that writes its HasTypeTag by hand instead is skipped by its subclasses' lines. The
// line leaves the class body in its public part.
#include <type_traits>

#include "platform/core/TSharedString.h"

typedef const void* TTypeTag;

template <typename F>
inline TTypeTag MakeTypeTag(F* function) {
    return reinterpret_cast<TTypeTag>(function);
}

// Every tagged class declares this probe; argument-dependent lookup finds those of a class and
// of its bases, the class's own is left out, and overload resolution prefers the most derived
// base. So its result is the nearest tagged base.
#define TYPE_TAG_ROOT(Class)                                                                      \
    template <class TProbed, typename std::enable_if<!std::is_same<TProbed, Class>::value, int>::type = 0> \
    friend Class* TypeTagBaseProbe(TProbed*, Class*) {                                            \
        return nullptr;                                                                           \
    }

// The tagged class that T's HasTypeTag asks after its own tag.
template <class T>
using TTypeTagBase = typename std::remove_pointer<decltype(TypeTagBaseProbe(
    static_cast<T*>(nullptr), static_cast<T*>(nullptr)))>::type;

#define TYPE_TAG_MEMBERS(Class)                                                                   \
public:                                                                                           \
    TYPE_TAG_ROOT(Class)                                                                          \
    TSharedString TypeName() const override { return #Class; }                                    \
    bool HasTypeTag(TTypeTag tag) const override {                                                \
        static_assert(std::is_same<decltype(this), const Class*>::value,                          \
                      "the type tag line of a class must name that class");                       \
        return tag == Class::TypeTag() || TTypeTagBase<Class>::HasTypeTag(tag);                   \
    }

#define TYPE_TAGGED(Class)   \
    TYPE_TAG_MEMBERS(Class) \
    static TTypeTag TypeTag() { return MakeTypeTag(&Class::TypeTag); }

#define TYPE_TAGGED_FACTORY(Class, Product)         \
    TYPE_TAG_MEMBERS(Class)                         \
    static Product* Create() { return new Class; } \
    static TTypeTag TypeTag() { return MakeTypeTag(&Class::Create); }
