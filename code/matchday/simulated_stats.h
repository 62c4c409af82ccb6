// Simulated friendlies: the clubs of the nations that are not played in full have no competitions, so
// that their players still build up statistics, form and awards they are kept in groups of up to 16 clubs
// of similar reputation, and every evening the groups whose turn it is pair their available clubs and play
// quick-simulated matches. The results go straight to the players' statistics, contracts, injuries, awards
// and the transfer market; no fixture is scheduled and no block is stored. Saved as simulated_stats.dat:
// int32 G, then G groups of (int32 member count, 16 x int32 club id).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ZIP_ARCHIVE;

inline constexpr const char* simulated_stats_member = "simulated_stats.dat";
inline constexpr int simulated_group_size = 16;

#pragma pack(push, 1)
struct SIMULATED_GROUP {
    std::int32_t count;
    std::int32_t clubs[simulated_group_size];
};
#pragma pack(pop)
static_assert(sizeof(SIMULATED_GROUP) == 68);

class SIMULATED_STATS {
public:
    // With a saved game the groups are read from it (none when that fails); without, they are built.
    explicit SIMULATED_STATS(ZIP_ARCHIVE* archive = nullptr);

    void build_groups();
    // Deals n candidates (in order) into groups: none for none, else groups of 16 and one remainder group.
    static std::vector<SIMULATED_GROUP> deal(const std::vector<std::int32_t>& candidates);
    // The evening: one exchange per group, then the groups whose turn it is play.
    void daily_update();
    // The clubs with a fixture from two days before today to three days after, marked by club id: an
    // evening's pairings make them at their first club and ask the calendar again only for a marked club (the
    // friendlies add, move and remove no fixture).
    struct FIXTURE_MARKS {
        bool made = false;
        std::vector<std::uint8_t> clubs;
    };
    // The matches the group plays today (pairs of club ids), in order; each is played through `play_pair`.
    // `marks`, when given, are the evening's marks (made at their first use).
    std::vector<std::pair<std::int32_t, std::int32_t>> pair_group(int group, FIXTURE_MARKS* marks = nullptr);
    void play_pair(std::int32_t home, std::int32_t away);

    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> member_bytes() const;
    int read_member(std::span<const std::uint8_t> bytes);

    std::vector<SIMULATED_GROUP>& groups() { return groups_; }
    std::int32_t matches_played() const { return played_; }

private:
    std::vector<SIMULATED_GROUP> groups_;
    std::int32_t played_ = 0;
};

SIMULATED_STATS* get_simulated_stats();
SIMULATED_STATS* create_simulated_stats(ZIP_ARCHIVE* archive = nullptr);
void destroy_simulated_stats();
