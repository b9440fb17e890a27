/*
 * Defaults of the particle function base; its type tag is made from the address of TypeTag itself.
 */
#include "platform/particles/TParticleFunction.h"

TSharedString TParticleFunction::TypeName() const { return "TParticleFunction"; }

bool TParticleFunction::HasTypeTag(TTypeTag tag) const { return tag == TypeTag(); }

TParticleFunction::~TParticleFunction() {}

TTypeTag TParticleFunction::TypeTag() { return MakeTypeTag(&TParticleFunction::TypeTag); }
