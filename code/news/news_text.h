// The news text renderer: the catalogue of news type ids, the registry of the text functions that other
// subsystems provide for the types they create, and the rendering of one item (NEWS_ITEM::get_text, declared
// with the item).
//
// An item keeps only its type and fields; its headline (mode 0) or body (any other mode) is made each time it
// is shown. The renderer writes the competition and friendly texts, the manager messages and the competition
// record headline itself, asks the competition object of the item for the fate, prize-money, television-money,
// forced-move and record texts, and calls the registered text function for every other type. A catalogued type
// whose owner has registered no function yet renders like an unassigned id: an error report and an empty text.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

class COMP_TEXT;
struct NEWS_ITEM;

// Clickable word kinds of the news texts.
inline constexpr std::int32_t link_competition = 2000;
inline constexpr std::int32_t link_tournament_slot = 2001;
inline constexpr std::int32_t link_match_stats = 2003;
inline constexpr std::int32_t link_club = 2005;
inline constexpr std::int32_t link_person = 2007;
inline constexpr std::int32_t link_injured_person = 2008;
inline constexpr std::int32_t link_dressing_room_person = 2010;
inline constexpr std::int32_t link_diary_person = 2011;
inline constexpr std::int32_t link_group = 2021;

// The object of a group's clickable word: the competition id in the top ten bits, the group's round code in
// the next eleven.
std::int32_t pack_group_link(std::int32_t comp_id, std::int32_t round_code);

// Who renders a catalogued type.
enum class NEWS_TEXT_OWNER : std::uint8_t {
    renderer,     // the renderer's own texts (competition, friendly, messages)
    competition,  // the competition object of the item (fates, money, forced moves, the record body)
    registered,   // the text function another subsystem registers
};

struct NEWS_TYPE_INFO {
    std::int32_t id;
    const char* name;  // e.g. "NEWS_MATCH_REARRANGED"
    NEWS_TEXT_OWNER owner;
};

// The catalogue entry of a type id; null for an id the catalogue does not define.
const NEWS_TYPE_INFO* find_news_type(std::int32_t type_id);
// The number of catalogued ids (171), and the entry at an index 0 to count - 1 (in id order).
int news_type_count();
const NEWS_TYPE_INFO& news_type_at(int index);

// A text function: replaces the text with the item's headline (mode 0) or body (any other mode) and adds its
// clickable words; 1 when rendered, 0 on failure.
using NEWS_TEXT_FUNCTION = std::function<int(const NEWS_ITEM& item, int mode, COMP_TEXT& text)>;

// The text functions of the types that other subsystems create. One registry for the game; the shell (or a
// test) registers each subsystem's functions and resets it with the game.
class NEWS_TEXT_REGISTRY {
public:
    // Registers the function for a catalogued type of kind `registered`; false (nothing stored) for any other
    // id or an empty function. A second registration replaces the first.
    bool register_function(std::int32_t type_id, NEWS_TEXT_FUNCTION function);
    // The function registered for the type, null when none.
    const NEWS_TEXT_FUNCTION* find(std::int32_t type_id) const;
    // The competitions' texts: the renderer's own competition and friendly types (owner `renderer`, all but
    // the messages) and the types their competition objects write (owner `competition`).
    void set_competition_texts(NEWS_TEXT_FUNCTION renderer, NEWS_TEXT_FUNCTION competition)
    {
        comp_renderer_ = std::move(renderer);
        comp_objects_ = std::move(competition);
    }
    const NEWS_TEXT_FUNCTION& competition_texts(NEWS_TEXT_OWNER owner) const
    {
        return owner == NEWS_TEXT_OWNER::competition ? comp_objects_ : comp_renderer_;
    }
    void reset()
    {
        functions_.clear();
        comp_renderer_ = nullptr;
        comp_objects_ = nullptr;
    }

private:
    std::unordered_map<std::int32_t, NEWS_TEXT_FUNCTION> functions_;
    NEWS_TEXT_FUNCTION comp_renderer_;
    NEWS_TEXT_FUNCTION comp_objects_;
};

NEWS_TEXT_REGISTRY& news_text_registry();
