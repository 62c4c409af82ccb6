// A manager object of the running game as the saved game sees it: the shell keeps one of each kind in its
// table of game objects (code/shell/game_objects.cpp), saves each through save_to_disk and rebuilds each at a
// load through the load constructor that its subsystem enters in that table's row.
#pragma once

class ZIP_ARCHIVE;

class SAVED_GAME_OBJECT {
public:
    virtual ~SAVED_GAME_OBJECT() = default;
    // Writes the object's member into the saved game being written (kind 22 or 23, container format 3 or 4),
    // or its state file into the game's temporary folder, which the save packs. 1 only when all of it was
    // written; a failure ends the save and changes nothing in the running game.
    virtual int save_to_disk(ZIP_ARCHIVE& archive, int kind, int format) const = 0;
};
