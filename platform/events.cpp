/*
 * Passes both calls on to the back-end that detail::backend() returns, keeping no state.
 */
#include "platform/events.h"

#include "platform/backend.h"

namespace platform {

bool poll_event(EVENT& event) { return detail::backend().poll_event(event); }

void wait_for_events(int milliseconds) { detail::backend().wait_for_events(milliseconds); }

}  // namespace platform
