// The name search engine of the find screen: clubs, senior national sides, players or non-players whose names,
// or the names of their nation, continent, club or division, contain a text; and keywords that list people by
// a condition. Its matchers also serve the search filters' text test and the news screen's filter.
#pragma once

#include <cstdint>
#include <vector>

struct CLUB;
struct CLUB_COMP;
struct CONTINENT;
struct NATION;
struct STAFF;

// 1 when the needle occurs in the haystack, compared through the language's character table without regard to
// case; an empty needle is found everywhere. A missing text is reported and gives 0.
int text_contains(const char* haystack, const char* needle);
int continent_matches_text(const CONTINENT* continent, const char* text);
int nation_matches_text(const NATION* nation, const char* text);
int club_matches_text(const CLUB* club, const char* text);
int comp_matches_text(const CLUB_COMP* comp, const char* text);
int person_name_matches_text(const STAFF* person, const char* text);

class SEARCH_ENGINE {
public:
    // Room for the larger of the person and club counts.
    SEARCH_ENGINE();

    // national 0 clubs, 1 senior national sides; sorted by short name.
    void search_clubs(const char* text, int national);
    // non_player 0 players, 1 non-players; in person-table order.
    void search_people(const char* text, int non_player);

    std::int32_t count() const { return count_; }
    // The records found by the last search: CLUB after search_clubs, STAFF after search_people.
    const void* result(std::int32_t index) const { return index >= 0 && index < count_ ? results_[static_cast<std::size_t>(index)] : nullptr; }

private:
    bool ready() const;
    void add(const void* record);

    std::vector<const void*> results_;
    std::int32_t count_ = 0;
};
