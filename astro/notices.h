// What the astronomy reports instead of words. The astronomy writes nothing
// itself: a routine that meets something worth a console line reports its
// code to the hook, and the front end words it (the text catalogue, lang/,
// writes it as a console line in the language chosen).
#pragma once

#include <cstdint>

namespace umbrax {

enum class AstroNotice : uint8_t {
  EvalOutsideInterval,   // T_EVAL: x not inside [a, b]; the value is extrapolated
  MoonFitDegreeTooHigh,  // T_FIT_MOON: N above 13; fitted with 13
  SunFitDegreeTooHigh,   // T_FIT_SUN: N above 13; fitted with 13
};

using AstroNoticeHook = void (*)(AstroNotice notice);

// Takes the routine that hears the notices from now on (null: none is
// heard); returns the one before. Safe to call while other threads report.
AstroNoticeHook SET_ASTRO_NOTICE_HOOK(AstroNoticeHook hook);

// Takes a notice; hands it to the hook, if one is set.
void REPORT_ASTRO_NOTICE(AstroNotice notice);

}  // namespace umbrax
