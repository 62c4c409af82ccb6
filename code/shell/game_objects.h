// The manager objects of a running game in one table: for each, the member it saves, its progress step in
// the save (1-37) and in the load (7-45), its place in the clean-up, and the load constructor that its
// subsystem enters in the table's row when it lands (null: the object does not exist yet and every step
// skips it). The running GAME (code/shell/game.h) holds the table and owns the objects; the functions
// here are its forwarders, and clean_up_game destroys the objects through them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "code/services/saved_game.h"

class COMP;

// Builds the object from its member of the saved game being loaded; null when it cannot.
using LOAD_CONSTRUCTOR = std::unique_ptr<SAVED_GAME_OBJECT> (*)(ZIP_ARCHIVE& archive);

struct GAME_OBJECT_STEP {
    const char* object;      // the class, e.g. "HUMAN_MANAGER"
    const char* member;      // the member or state file it writes ("" for none)
    int save_step;           // 1-37; 0 when it is not saved
    int load_step;           // 7-45 (3 for the shell's own members); 0 when it is built only for a new game
    int clean_up_rank;       // order of destruction
    LOAD_CONSTRUCTOR load;   // null until its subsystem exists
};

// The rows in the order of the load; the save walks them by save step.
const std::vector<GAME_OBJECT_STEP>& game_object_steps();
// The row's object, or null; install gives the table an object (replacing and destroying the old one).
SAVED_GAME_OBJECT* game_object(const char* object);
void install_game_object(const char* object, std::unique_ptr<SAVED_GAME_OBJECT> instance);
// Destroys every object in clean-up order.
void destroy_game_objects();
// The load constructors a test wants in place of the table's (null puts the table's back); by row name.
void set_load_constructor(const char* object, LOAD_CONSTRUCTOR load);

// The competition objects by competition record id (null where no object exists): the competitions' own
// registry, so that a tournament entered or removed during the game is seen by every walk of it.
std::vector<COMP*>& comp_objects();
// Fills comp_objects from the playable-nation entries and the friendly manager; 1, or 0 when the table
// cannot be had (after an error report).
int build_comp_objects();
// Enters the competitions that another one owns under their own ids, once every nation's competitions are
// entered (at a new game and at a restored one): Spain's placeholder third level. An id already taken by a
// played competition is left to it. 1.
int create_sub_comps();
