// The selection filter: its normalisation and its tests.
#include "eclipse/filter.h"

namespace umbrax {

namespace {

int positiveMod(int v, int m) {
  return ((v % m) + m) % m;
}

// The filter's codes come from the settings file as any number; they wrap
// into their range as the key loop's counting does.
template <typename Code>
Code wrapped(Code c, int count) {
  return static_cast<Code>(positiveMod(static_cast<int>(c), count));
}

}  // namespace

void NORMALISE_FILTER(SearchFilter& f) {
  f.kind = wrapped(f.kind, KIND_COUNT);
  f.phase = wrapped(f.phase, f.penumbral ? PENUMBRAL_PHASE_COUNT : UMBRAL_PHASE_COUNT);
  if (!(f.kind == EclipseKind::Solar && f.phase == PhaseClass::AnnularOrTotal &&
        f.visibility == Visibility::Global))
    f.central = CentralCondition::Any;
  f.visibility = wrapped(f.visibility, VISIBILITY_COUNT);
}

bool KIND_SELECTED(const SearchFilter& f, EclipseKind syzygyKind) {
  return f.kind == EclipseKind::Both || f.kind == syzygyKind;
}

bool PHASE_FILTER_PASSES(const SearchFilter& f, EclipseKind syzygyKind, EclipseType c,
                         bool hybrid) {
  // A penumbral eclipse passes "all" and the penumbral phase, which passes
  // nothing else.
  if (c == EclipseType::Penumbral || f.phase == PhaseClass::Penumbral) {
    return c == EclipseType::Penumbral &&
           (f.phase == PhaseClass::All || f.phase == PhaseClass::Penumbral);
  }
  if (f.visibility != Visibility::Global) {
    return !(f.phase >= PhaseClass::Annular && c == EclipseType::Partial);
  }
  const bool solar = syzygyKind == EclipseKind::Solar;
  const bool deeperThanPartial = c >= EclipseType::Annular;
  switch (f.phase) {
    case PhaseClass::All:
      return true;
    case PhaseClass::Partial:
      return c == EclipseType::Partial;
    case PhaseClass::Annular:
      return solar ? isAnnular(c) : deeperThanPartial;
    case PhaseClass::Total:
      return solar ? isTotal(c) : deeperThanPartial;
    case PhaseClass::AnnularOrTotal:
      if (!solar) return deeperThanPartial;
      if (f.central == CentralCondition::NonCentral) {
        return c == EclipseType::Annular || c == EclipseType::Total;
      }
      if (f.central == CentralCondition::Hybrid) return c == EclipseType::TotalCentral && hybrid;
      return deeperThanPartial;
    default:
      return false;
  }
}

}  // namespace umbrax
