// What the daily player update asks of the press, the shortlists and the transfer market. Installed by the
// shell as those subsystems land.
#pragma once

#include <cstdint>
#include <vector>

struct STAFF;
struct CLUB;

// Defaults: the press keeps no stories, so none is about anybody and none goes out.
class PRESS_STORY_SERVICES {
public:
    virtual ~PRESS_STORY_SERVICES() = default;
    virtual bool has_story_about(const STAFF&) const { return false; }
    // A praise story of a kind ('+' his club form, '3' his national side's) about him and a club.
    virtual void generate_player_praise_story(const STAFF&, const CLUB*, char /*kind*/) const {}
    // A form story of a kind (0, 1, 2, 3, 12, 13 or '#') about him and his club.
    virtual void generate_player_form_story(const STAFF&, const CLUB*, int /*kind*/) const {}
    // The press's transfer-request story about him.
    virtual void transfer_request_story(const STAFF&) const {}
    // The press's story of a player unhappy about his lack of first-team football.
    virtual void generate_first_team_story(const STAFF&) const {}
};

// Defaults: no club keeps a shortlist, so nobody is counted as wanted.
class SHORTLIST_SERVICES {
public:
    virtual ~SHORTLIST_SERVICES() = default;
    // Counts the clubs interested in him (any rating with the flag).
    virtual void count_interested_clubs(const STAFF&, int /*any_rating*/) const {}
    // Whether the club has him on its shortlist.
    virtual bool find_entry(const CLUB&, const STAFF&) const { return false; }
    // The state (0-15) of the club's shortlist entry for him; -1 when he is not on its shortlist.
    virtual int find_entry_state(const CLUB&, const STAFF&) const { return -1; }
    // He leaves the club's shortlist (reason 4: he left it; kind 2: released, from every shortlist).
    virtual void remove_player(const STAFF&, const CLUB&, int /*reason*/, int /*kind*/) const {}
    // The clubs that have him on their shortlists, in the shortlists' order (a club may come twice).
    virtual void get_shortlisting_clubs(const STAFF&, std::vector<std::int32_t>& clubs) const { clubs.clear(); }
};

// Defaults: no transfer offer, part-exchange offer or free-transfer listing exists.
class TRANSFER_OFFER_SERVICES {
public:
    virtual ~TRANSFER_OFFER_SERVICES() = default;
    virtual int get_player_offer_count(const STAFF&) const { return 0; }
    virtual int get_part_exchange_offer_count(const STAFF&) const { return 0; }
    virtual bool is_on_free_transfer_list(const STAFF&) const { return false; }
};
