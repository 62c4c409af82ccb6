// SDL key codes as the Windows virtual-key codes the game expects.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The virtual-key code of a key, 0 for keys the game has no code for.
int virtual_key_code(SDL_Keycode key);

}  // namespace platform::sdl
