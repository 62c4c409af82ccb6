// The run of the game: the random numbers seeded, then the main loop (start menu and day road) for good.
#include <cstdlib>
#include <cstring>

#include "base/os.h"
#include "base/random.h"
#include "code/shell/main_loop.h"
#include "code/shell/startup.h"

namespace {

// The number after "-seed" on the command line; 0 (seed from the time) when there is none.
std::int32_t seed_from_command_line()
{
    const char* line = get_command_line_copy();
    const char* found = std::strstr(line, "-seed");
    if (!found) return 0;
    return static_cast<std::int32_t>(std::strtol(found + std::strlen("-seed"), nullptr, 10));
}

}  // namespace

void run_game()
{
    // The start menu reseeds for the game it sets up ("-seed" again, or the time).
    seed_random_numbers(seed_from_command_line());
    main_game_loop();
}
