// The running game: the one owner of the manager objects a game is made of. Its table names each object's
// row (the member it saves, its steps in the save and the load, its place in the clean-up, its load
// constructor); the game takes each object made for it into its row, holds it, and destroys them all in the
// clean-up order. Between games it holds nothing, so that a second game starts from nothing.
// The subsystems' own pointers to their running managers (fixture_manager, stadium_manager ...) and the
// shell's game_object() are views of objects held here; they are set while the row's object lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/shell/game_objects.h"

class CONTRACT_MANAGER;
class HUMAN_MANAGER;
class MANAGER_MANAGER;

class GAME {
public:
    GAME();
    // Destroys whatever objects are left, in clean-up order.
    ~GAME();
    GAME(const GAME&) = delete;
    GAME& operator=(const GAME&) = delete;

    // The rows in the order of the load; the save walks them by save step.
    const std::vector<GAME_OBJECT_STEP>& steps() const { return steps_; }
    // The row's object, or null.
    SAVED_GAME_OBJECT* object(const char* name);
    // Gives the row an object, replacing and destroying the old one; an unknown row is reported.
    void install(const char* name, std::unique_ptr<SAVED_GAME_OBJECT> instance);
    // Destroys every object in clean-up order.
    void destroy_objects();
    // A test's load constructor in place of the table's (null puts the table's back).
    void set_load_constructor(const char* name, LOAD_CONSTRUCTOR load);

    // The objects no subsystem keeps a pointer to; null between games.
    CONTRACT_MANAGER* contract_manager();
    HUMAN_MANAGER* human_manager();
    MANAGER_MANAGER* manager_manager();

private:
    int row_of(const char* name);

    // The daily passes ask for the same few rows by the same literal names many thousand times a day: the
    // row last found for a name's address is tried first (checked by its text, so a reused buffer finds its
    // own row).
    struct ROW_HINT {
        const char* object = nullptr;
        int row = -1;
    };
    std::vector<GAME_OBJECT_STEP> steps_;
    std::vector<std::unique_ptr<SAVED_GAME_OBJECT>> objects_;
    std::array<ROW_HINT, 64> hints_{};
};

// The program's one running game (its table stays; its objects come and go with each game).
GAME& running_game();
