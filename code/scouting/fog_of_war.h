// The fog of war: what each human manager knows of every person, a level 0 (nothing) to 3 (fully known) with
// the day it was last refreshed. Knowledge is built from his relations to the person when he takes control of
// a club, raised by his scouts and by playing against a side, falls a level after 540 days without refresh and
// never below a daily floor. Everything runs only while the game's attribute masking is on (the byte
// game_state().fog_of_war_option); while it is off every person counts as fully known.
//
// Saved as the member fog.dat: the masking byte (0 ends the member), then 16 slot blocks, slot 0 first: an
// int32 marker (0 empty, anything else filled), and for a filled slot the int32 manager id (the slot's own
// human: person count - 1 - slot) and one 9-byte record per person in id order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/services/comp_team_stats.h"

class STATE_STREAM;
class ZIP_ARCHIVE;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct STAFF;

inline constexpr int fog_slots = 16;
inline constexpr int fog_decay_days = 540;
// Saves older than this have no fog.dat.
inline constexpr std::int32_t first_version_with_fog = 254006;

#pragma pack(push, 1)
struct FOG_OF_WAR_RECORD {
    std::uint8_t level;
    RUN_DATE refreshed;
};
#pragma pack(pop)
static_assert(sizeof(FOG_OF_WAR_RECORD) == 9);

// Whether attribute masking is on in the running game.
bool attribute_masking_on();

class FOG_OF_WAR {
public:
    // With a manager every record is built from his relations, dated today; without one the records are left
    // for describe() to read.
    explicit FOG_OF_WAR(const STAFF* manager);

    const STAFF* manager() const { return manager_; }
    std::span<FOG_OF_WAR_RECORD> records() { return records_; }
    std::span<const FOG_OF_WAR_RECORD> records() const { return records_; }

    // The manager id and the records through the stream; a read takes the manager only when the id is the
    // slot's own human (`expected_id`) and every level is 0..3.
    void describe(STATE_STREAM& stream, std::int32_t expected_id);

    // Decay of knowledge not refreshed for more than 540 days, then each person raised to his floor.
    void daily_update();
    // The level at which the manager sees the person, relations to his own club and country included.
    int get_knowledge_level(const STAFF* person) const;
    // Refreshes the person and raises his level by the scout's judging (no scout: fully known).
    void scout_person(const STAFF* person, const STAFF* scout);

    static int get_initial_level(const STAFF& manager, const STAFF& person);
    static int get_minimum_level(const STAFF& manager, const STAFF& person);

private:
    std::vector<FOG_OF_WAR_RECORD> records_;
    const STAFF* manager_ = nullptr;
};

class FOG_OF_WAR_MANAGER {
public:
    // A new game's: every slot empty.
    FOG_OF_WAR_MANAGER() = default;

    // Builds knowledge for every active human (kind byte 1) whose slot is empty; nothing while masking is off.
    void build_active_slots();

    void daily_update();
    // The person's level becomes 0 for every manager (a record reused for a new player).
    void forget_person(const STAFF* person);
    // Builds the human manager's knowledge in his slot, replacing what was there.
    void add_manager(const STAFF* manager);
    // The human manager's knowledge, or null (no person, not a human-manager record, nothing kept).
    FOG_OF_WAR* get_fog_of_war(const STAFF* manager) const;
    // The human sides' managers learn the opposing players who took part.
    void process_match(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block);

    // fog.dat.
    std::vector<std::uint8_t> write_member() const;
    // Reads a whole member; false (after an error report, every slot emptied) when refused. The masking
    // byte read stays in force.
    bool read_member(std::span<const std::uint8_t> bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // Loads fog.dat of a save of the version; an older save without it builds knowledge afresh. A missing or
    // damaged member is reported, and knowledge is built afresh; 0 then.
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

private:
    static int slot_of(std::int32_t id);
    std::array<std::unique_ptr<FOG_OF_WAR>, fog_slots> slots_;
};

// The running game's fog-of-war manager, or null.
FOG_OF_WAR_MANAGER* get_fog_of_war_manager();
// Makes the game's manager: a new game's (no archive), or from the saved game.
FOG_OF_WAR_MANAGER* create_fog_of_war_manager(ZIP_ARCHIVE* archive, std::int32_t save_version);
void destroy_fog_of_war_manager();
