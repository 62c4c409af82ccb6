#include "platform/events.h"

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace platform {

bool poll_event(EVENT& event) { return detail::backend().poll_event(event); }

bool input_can_arrive()
{
    return current_backend() != BACKEND::headless || scripted_input_remaining();
}

void wait_for_events(int milliseconds) { detail::backend().wait_for_events(milliseconds); }

}  // namespace platform
