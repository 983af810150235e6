// The coded values of the search, by name: how a search stopped, which
// eclipses the filter selects, of which type an instant is, where the contact
// walk stands. Where a code is kept in a file or printed as a number, the
// enum's values are those numbers, and the file's reader and writer convert
// at one place.
#pragma once

#include <cstdint>

namespace umbrax {

// How the last search or drawing ended.
enum class StopCode : int16_t {
  WindowEnd = -1,   // the search reached the end of its window
  None = 0,         // not stopped: a candidate was found
  EscInSearch = 1,  // Esc while stepping over the syzygies
  Aborted = 2,      // Esc in a drawing or at a list page, or a failed list write
};

// Esc or a failed write, as opposed to running out of window.
constexpr bool isAbort(StopCode c) {
  return c == StopCode::EscInSearch || c == StopCode::Aborted;
}

// Which eclipses: the kind of a syzygy (a new moon gives a solar, a full
// moon a lunar eclipse), or the filter's choice, where Both selects either.
// The numbers are the settings file's.
enum class EclipseKind : int16_t { Both = 0, Solar = 1, Lunar = 2 };
constexpr int KIND_COUNT = 3;

// The syzygy half a lunation on: a new moon follows a full moon and back.
constexpr EclipseKind otherSyzygy(EclipseKind k) {
  return k == EclipseKind::Solar ? EclipseKind::Lunar : EclipseKind::Solar;
}

// The filter's next kind in the key loop's cycle: both, solar, lunar.
constexpr EclipseKind nextInCycle(EclipseKind k) {
  return k == EclipseKind::Both    ? EclipseKind::Solar
         : k == EclipseKind::Solar ? EclipseKind::Lunar
                                   : EclipseKind::Both;
}

// Which type of eclipse at greatest eclipse the filter lets through.
// Penumbral selects the lunar eclipses in the Earth's penumbra only, and is
// there only when penumbral eclipses are asked for. The numbers are the
// settings file's.
enum class PhaseClass : int16_t {
  All = 0,
  Partial = 1,
  Annular = 2,
  Total = 3,
  AnnularOrTotal = 4,
  Penumbral = 5,
};

// How many phase classes there are without and with Penumbral.
constexpr int UMBRAL_PHASE_COUNT = 5;
constexpr int PENUMBRAL_PHASE_COUNT = 6;

// The next phase class in the key loop's cycle, from AnnularOrTotal back to
// All (the key loop never offers Penumbral).
constexpr PhaseClass nextInCycle(PhaseClass p) {
  return p >= PhaseClass::AnnularOrTotal ? PhaseClass::All
                                         : static_cast<PhaseClass>(static_cast<int>(p) + 1);
}

// The central condition among solar annular and total eclipses on the whole
// Earth: any, only those whose axis misses the Earth, only hybrid ones.
enum class CentralCondition : int16_t { NonCentral = -1, Any = 0, Hybrid = 1 };

// The next central condition in the key loop's cycle: any, hybrid, non-central.
constexpr CentralCondition nextInCycle(CentralCondition c) {
  return c == CentralCondition::Any      ? CentralCondition::Hybrid
         : c == CentralCondition::Hybrid ? CentralCondition::NonCentral
                                         : CentralCondition::Any;
}

// Where the eclipse is to be seen: anywhere on the Earth, at the place or in
// the region. The numbers are the settings file's.
enum class Visibility : int16_t { Global = 0, Place = 1, Region = 2 };
constexpr int VISIBILITY_COUNT = 3;

// The next visibility in the key loop's cycle: global, place, region.
constexpr Visibility nextInCycle(Visibility v) {
  return v == Visibility::Global  ? Visibility::Place
         : v == Visibility::Place ? Visibility::Region
                                  : Visibility::Global;
}

// The type of an instant (solar on the whole Earth or at a place, or lunar),
// and of an eclipse at its greatest. The codes 1..5 are ordered by depth;
// the numbers are what the tools print (see their one mapping).
enum class EclipseType : uint8_t {
  None = 0,
  Partial = 1,
  Annular = 2,  // lunar: never
  Total = 3,
  AnnularCentral = 4,  // solar on the whole Earth only
  TotalCentral = 5,    // solar on the whole Earth only
  // A lunar instant with the Moon in the Earth's penumbra but outside its
  // umbra; only when the filter asks for penumbral eclipses (otherwise such
  // an instant is None). Apart from the others: it is no deeper than Partial.
  Penumbral = 6,
};

// Annular or total, central or not (an umbral type above partial).
constexpr bool isAnnular(EclipseType t) {
  return t == EclipseType::Annular || t == EclipseType::AnnularCentral;
}
constexpr bool isTotal(EclipseType t) {
  return t == EclipseType::Total || t == EclipseType::TotalCentral;
}
// A central instant: the shadow axis meets the Earth.
constexpr bool isCentral(EclipseType t) {
  return t == EclipseType::AnnularCentral || t == EclipseType::TotalCentral;
}

// Where the contact walk (and the course drawing) stands against greatest
// eclipse: the lines before it describe the phase that begins, the lines
// after it the phase that ends.
enum class WalkStage : int16_t { BeforeGreatest = -1, AtGreatest = 0, AfterGreatest = 1 };

}  // namespace umbrax
