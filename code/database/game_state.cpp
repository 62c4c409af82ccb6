/*
 * Resets the shared game state, language hook included, and switches language through that hook.
 */
#include "code/database/game_state.h"

void reset_game_state() { game_state() = GAME_STATE{}; }

int set_game_language(LANGUAGE_ID language)
{
    GAME_STATE& state = game_state();
    if (state.set_language) return state.set_language(language);
    state.language = language;
    return 1;
}
