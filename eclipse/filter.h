// The selection filter: which syzygies the search tests (kind) and which
// eclipses it stops at (phase, central condition). The search and the
// contact walk both read it; neither calls the other for it.
#pragma once

#include "eclipse/codes.h"

namespace umbrax {

struct SearchFilter {
  EclipseKind kind = EclipseKind::Both;
  PhaseClass phase = PhaseClass::All;
  CentralCondition central = CentralCondition::Any;
  Visibility visibility = Visibility::Global;
  // Lunar eclipses in the penumbra only are eclipses of their own type
  // (EclipseType::Penumbral): the full moons are judged against the penumbra.
  // Off in the program, which knows the umbra only; the command line turns it on.
  bool penumbral = false;
};

// The filter normalisation: kind mod 3, phase mod 5 (mod 6, keeping
// Penumbral, with penumbral eclipses asked for; as numbers: the settings file
// can hold any); central Any unless kind Solar, phase AnnularOrTotal and
// visibility Global; then visibility mod 3.
void NORMALISE_FILTER(SearchFilter& filter);

// Whether a syzygy of the kind (Solar at a new moon, Lunar at a full moon) is selected.
bool KIND_SELECTED(const SearchFilter& filter, EclipseKind syzygyKind);

// The phase and central filter on the type at greatest eclipse (Partial to
// TotalCentral, or Penumbral), for the kind of the syzygy; hybrid as the shadow
// geometry left it. A penumbral eclipse passes phase All and Penumbral,
// which passes nothing else.
bool PHASE_FILTER_PASSES(const SearchFilter& filter, EclipseKind syzygyKind, EclipseType maxType,
                         bool hybrid);

}  // namespace umbrax
