// One club's side of the staff job rating (MANAGER_MANAGER::rate_staff_for_job), held for a search that rates many
// people for one job at one club: the viewer who rates them (the given one, else the club's chairman, else a
// neutral eye of the club's nation), the scopes he sees people at, his and the club's lists of favoured and
// disliked people, the viewer match's divisors and the attribute factors' weights of the job's column, and the
// foreigner test at the club's nation. A search changes none of them, so every rating reads them as the rating of
// one person worked them out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/people_records.h"

struct CLUB;
struct NATION;
struct NON_PLAYER;

// The foreigner test at one nation (is_foreigner_for_nation with the game's rules flag), person by person. Unless
// the nation is Portugal (where a person's EU standing and contract count too) the test reads nothing of a person
// but his two nations, so with `keep_answers` the answer for a man of one nation and no second is worked out once
// for all of his nation.
class FOREIGNER_TEST {
public:
    FOREIGNER_TEST(const NATION* nation, bool keep_answers);
    bool foreigner(const STAFF& person)
    {
        // A kept answer without the call.
        const std::int32_t own = person.nation;
        if (person.second_nation < 0 && own >= 0 && static_cast<std::size_t>(own) < kept_.size() &&
            kept_[static_cast<std::size_t>(own)] != unknown)
            return kept_[static_cast<std::size_t>(own)] != 0;
        return asked(person);
    }

private:
    static constexpr std::int8_t unknown = -1;
    bool asked(const STAFF& person);
    const NATION* nation_;
    std::vector<std::int8_t> kept_;
};

class JOB_RATING_VIEW {
public:
    // `keep_answers` false for a rating or two: nothing is kept from one person to the next.
    JOB_RATING_VIEW(const CLUB& club, const STAFF* viewer, int job, bool keep_answers = true);
    JOB_RATING_VIEW(const JOB_RATING_VIEW&) = delete;
    JOB_RATING_VIEW& operator=(const JOB_RATING_VIEW&) = delete;

    const CLUB& club() const { return club_; }
    const NATION* club_nation() const { return club_nation_; }
    bool foreigner(const STAFF& person) { return foreigners_.foreigner(person); }

private:
    friend class MANAGER_MANAGER;
    static constexpr std::size_t match_count = 9, factor_count = 8;

    const CLUB& club_;
    int job_;
    int column_;
    const NATION* club_nation_;
    STAFF neutral_{};                        // the eye of nobody at the club, where it has no viewer
    const STAFF* viewer_ = nullptr;          // null: the neutral eye
    const NON_PLAYER* viewer_data_ = nullptr;
    REPUTATION_VIEWPOINT seen_;
    PERSON_LIKES viewer_likes_;
    CLUB_LIKES club_likes_;
    std::array<double, match_count> match_divisors_{};  // with a viewer outside the physio's column
    std::array<int, factor_count> factor_offsets_{};
    std::array<double, factor_count> factor_weights_{};
    std::size_t factors_ = 0;  // the factors of the column, weight 0 left out
    FOREIGNER_TEST foreigners_;
    // The manager's job at a club whose reputation keeps every factor of the rating at 0 or more: its ceiling can
    // be worked out (MANAGER_MANAGER::manager_rating_ceiling).
    bool ceiling_ = false;
    bool national_ = false;  // a national side
    bool big_club_ = false;  // the big clubs' terms: above 7,250, in a division, of a nation of standing above 10
    std::int32_t staff_count_ = 0, first_human_slot_ = 0;  // the human managers' slots: the table's last entries
};
