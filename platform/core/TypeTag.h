#pragma once
// Class identity without RTTI: each class's tag is the address of one of its functions
// (for window classes, the class's factory). Compare tags by value.
typedef const void* TTypeTag;

template <typename F>
inline TTypeTag MakeTypeTag(F* function) {
    return reinterpret_cast<TTypeTag>(function);
}
