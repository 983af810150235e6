/*
 * Keeps one process-wide notice hook in an atomic pointer; setting swaps it in, and reporting
 * calls whatever is set.
 */
#include "astro/notices.h"

#include <atomic>

namespace umbrax {

namespace {
std::atomic<AstroNoticeHook> noticeHook{nullptr};
}  // namespace

AstroNoticeHook SET_ASTRO_NOTICE_HOOK(AstroNoticeHook hook) {
  return noticeHook.exchange(hook);
}

void REPORT_ASTRO_NOTICE(AstroNotice notice) {
  // Loading once means the null check and the call use the same hook, even if another thread swaps
  // it between them.
  const AstroNoticeHook hook = noticeHook.load();
  if (hook != nullptr) hook(notice);
}

}  // namespace umbrax
