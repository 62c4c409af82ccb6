// The game's 43 ruling bodies as the discipline manager reaches them (RULING_BODY_CALLS) and as the season
// ends reach them (RULING_BODY_SERVICES): the bodies are made, saved and dropped at the discipline manager's
// call. Installed by the shell beside the discipline manager.
#pragma once

#include <array>
#include <memory>

#include "code/services/discipline_calls.h"
#include "code/services/ruling_bodies.h"

class RULING_BODY;

class RULING_BODY_TABLE final : public RULING_BODY_CALLS, public RULING_BODY_SERVICES {
public:
    RULING_BODY_TABLE();
    ~RULING_BODY_TABLE() override;
    RULING_BODY_TABLE(const RULING_BODY_TABLE&) = delete;
    RULING_BODY_TABLE& operator=(const RULING_BODY_TABLE&) = delete;

    // The body of an index, null when it is not made.
    RULING_BODY* body(int index) const;
    // The person whose record at the body holds the ban, -1 none.
    std::int32_t find_ban_holder(int index, std::int16_t ban) const;

    bool create_body(int index, const std::uint8_t* block, std::size_t size) const override;
    bool write_block(int index, std::vector<std::uint8_t>& out) const override;
    void destroy_bodies() const override;
    std::int16_t get_ban_index(int index, std::int32_t person) const override;
    void register_ban(int index, std::int32_t person, std::int16_t ban) const override;
    void unregister_ban(int index, std::int32_t person) const override;
    bool is_banned(int index, const STAFF& person, bool global_only, int matches_ahead, const FIXTURE* fixture) const override;
    bool check_one_card_from_ban(int index, std::int32_t person, std::int32_t comp) const override;
    int get_status_text(int index, const STAFF& person, char* text, int length) const override;
    void process_pending(int index, std::int16_t day, std::uint16_t year) const override;
    void remove_pending_items(int index, std::int32_t person) const override;
    int get_comp_body(std::int32_t comp) const override;
    void release_record(int index, std::int32_t person) const override;
    void create_record(int index, std::int32_t person) const override;
    void process_match(int index, const FIXTURE& fixture, const PLAYED_MATCH& match, bool home, bool away,
                       bool serve) const override;
    void get_name(int index, char* text, int length, int form) const override;

    void new_season(std::uint8_t ruling_body) const override;

private:
    // The bodies belong to the discipline manager's game; the calls are const as the interface is.
    mutable std::array<std::unique_ptr<RULING_BODY>, ruling_body_count> bodies_;
};

// The game's table.
RULING_BODY_TABLE& get_ruling_body_table();
// The body of an index of the game's table, null when it is not made.
RULING_BODY* game_ruling_body(int index);
