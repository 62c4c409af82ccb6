// The news store in the game-object table: its member "news.dat", its load constructor and its end.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

// Owns the running game's news store for the table: destroying it destroys the store.
class NEWS;
class NEWS_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit NEWS_MEMBER(const NEWS* store) : store_(store) {}
    // Destroys the store it was made for, unless a newer one has replaced it.
    ~NEWS_MEMBER() override;
    int save_to_disk(ZIP_ARCHIVE& archive, int kind, int format) const override;

private:
    const NEWS* store_;
};

// A new game's empty store.
std::unique_ptr<SAVED_GAME_OBJECT> create_news_member();
// The store read from the saved game (empty when the member is missing); null when the member is damaged.
std::unique_ptr<SAVED_GAME_OBJECT> load_news_member(ZIP_ARCHIVE& archive);

// The managers' notes in the table: a new game's empty notes, and the notes read from the saved game (none
// for a game saved before notes existed; null when the member is damaged).
std::unique_ptr<SAVED_GAME_OBJECT> create_notes_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_notes_member(ZIP_ARCHIVE& archive);
