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

}  // namespace umbrax
