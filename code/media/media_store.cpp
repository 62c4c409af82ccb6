// The press store's stories and their ageing, and the person queries of the other subsystems.
#include <algorithm>
#include <memory>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/people_records.h"
#include "code/database/records/club_record.h"
#include "code/media/media.h"

namespace {

// Callers widen ids to 64 bits before subtracting, so the difference between two 32-bit values
// cannot overflow and flip the sign.
template <class T>
int sign_of(T difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// The slot outlives every static object, so that a game object destroyed at the process's exit still finds
// it (and empties it) rather than a destroyed one.
std::unique_ptr<MEDIA>& media_slot()
{
    static auto* media = new std::unique_ptr<MEDIA>();
    return *media;
}

// Adds room in fixed steps of media_growth when the table is full. A reserve moves the elements,
// so iterators and pointers taken before the call are no longer valid.
template <class T>
void grow_for_one(std::vector<T>& table)
{
    if (table.size() == table.capacity()) table.reserve(table.capacity() + media_growth);
}

}  // namespace

// Orders by player, then by club. This order is what the binary search in add_transfer_rumour
// relies on.
int compare_transfer_rumours(const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b)
{
    const std::int32_t as = a.staff, bs = b.staff, ac = a.club, bc = b.club;
    if (as != bs) return sign_of(static_cast<std::int64_t>(as) - bs);
    // A club of -1 on either side matches any club: player 7 with -1 equals player 7 with club 40,
    // while two real clubs are told apart below.
    if (ac == -1 || bc == -1) return 0;
    return sign_of(static_cast<std::int64_t>(ac) - bc);
}

// Null sorts ahead of any record; two records go on to the comparison by reference.
int compare_media_stories(const MEDIA_STORY* a, const MEDIA_STORY* b)
{
    if (!a) return -1;
    if (!b) return 1;
    return compare_media_stories(*a, *b);
}

int compare_transfer_rumours(const TRANSFER_RUMOUR* a, const TRANSFER_RUMOUR* b)
{
    if (!a) return -1;
    if (!b) return 1;
    return compare_transfer_rumours(*a, *b);
}

void MEDIA::sort_stories()
{
    // Stable, so stories that compare equal stay in the order they came; add_story keeps the same
    // rule when it inserts.
    std::stable_sort(stories_.begin(), stories_.end(),
                     [](const MEDIA_STORY& a, const MEDIA_STORY& b) { return compare_media_stories(a, b) < 0; });
}

void MEDIA::sort_rumours()
{
    std::stable_sort(rumours_.begin(), rumours_.end(),
                     [](const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b) { return compare_transfer_rumours(a, b) < 0; });
}

// Takes over both tables, in whatever order they come, and sorts them, because the lookups are
// binary searches and would miss entries in an unsorted table.
void MEDIA::assign(std::vector<MEDIA_STORY> stories, std::vector<TRANSFER_RUMOUR> rumours)
{
    stories_ = std::move(stories);
    rumours_ = std::move(rumours);
    stories_.shrink_to_fit();
    rumours_.shrink_to_fit();
    sort_stories();
    sort_rumours();
}

void MEDIA::add_story(const STAFF* person, const CLUB* club, std::int32_t news_type, int subtype, int state)
{
    MEDIA_STORY story{};
    story.date = game_state().today;
    story.staff = person ? person->id : -1;
    story.club = club ? club->id : -1;
    story.state = static_cast<std::int8_t>(state);
    // The subtype is kept whole (the sending-off story's 130 does not fit a byte; find_story looks it up
    // by the same 16-bit value).
    story.subtype = static_cast<std::int16_t>(subtype);
    story.news_type = news_type;
    // Must come before the search below: growing may move the table and would leave the found
    // position dangling.
    grow_for_one(stories_);
    // The store is in order: the story goes after every one that sorts with it, where sorting it in after the
    // others (a stable sort) would put it.
    const auto at = std::upper_bound(stories_.begin(), stories_.end(), story,
                                     [](const MEDIA_STORY& a, const MEDIA_STORY& b) { return compare_media_stories(a, b) < 0; });
    stories_.insert(at, story);
    // A high-water mark: it rises with the table and is not lowered when stories are purged.
    tally_.most_stories = std::max(tally_.most_stories, stories_.size());
}

// Gives a pointer into the table itself, so callers can change the story's state. It holds until
// the next story is added or purged.
MEDIA_STORY* MEDIA::find_story(std::int32_t staff, std::int32_t club, std::int32_t news_type, int subtype)
{
    const auto wanted = static_cast<std::int16_t>(subtype);
    // A club story is looked up by club and subtype whoever it names. The table is ordered by
    // person first, so a binary search cannot do that and the table is walked.
    if (news_type == news_press_club_story) {
        for (MEDIA_STORY& story : stories_)
            if (story.news_type == news_type && story.club == club && story.subtype == wanted) return &story;
        return nullptr;
    }
    MEDIA_STORY key{};
    key.staff = staff;
    key.club = club;
    key.news_type = news_type;
    key.subtype = wanted;
    const auto at = std::lower_bound(stories_.begin(), stories_.end(), key,
                                     [](const MEDIA_STORY& a, const MEDIA_STORY& b) { return compare_media_stories(a, b) < 0; });
    // lower_bound gives the first place where the key could stand, which may hold a different
    // story, so equality is checked separately.
    if (at == stories_.end() || compare_media_stories(*at, key) != 0) return nullptr;
    return &*at;
}

bool MEDIA::has_story(const STAFF* person, const CLUB* club, std::int32_t news_type, int subtype, const DATE* since) const
{
    // The cast borrows the non-const lookup; the story found is only read here.
    MEDIA_STORY* story = const_cast<MEDIA*>(this)->find_story(person ? person->id : -1, club ? club->id : -1, news_type, subtype);
    if (!story) return false;
    // A club story blocks its kind about the club for as long as it is kept, whenever it ran.
    if (!since || news_type == news_press_club_story) return true;
    const DATE ran = story->date;
    return ran.days_since(*since) >= 0;
}

// A removed story is overwritten by the last one and the index stays put, so that the one moved in
// is tested as well. This breaks the order, which is restored at the end.
void MEDIA::purge_old_stories(const DATE& today)
{
    std::size_t count = stories_.size();
    for (std::size_t i = 0; i < count;) {
        const MEDIA_STORY story = stories_[i];
        const DATE ran = story.date;
        // A club story's limit is drawn afresh at each purge, from 40 days up, so stories of the
        // same day need not go together. Other stories share one fixed limit.
        const int limit = story.news_type == news_press_club_story ? 40 + random_number(40) : media_story_days;
        // A story whose age equals the limit stays one more day.
        if (today.days_since(ran) > limit) {
            stories_[i] = stories_[count - 1];
            --count;
        } else {
            ++i;
        }
    }
    // Nothing was removed, so the order is intact and the sort can be skipped.
    if (count == stories_.size()) return;
    stories_.resize(count);
    sort_stories();
}

void MEDIA::add_transfer_rumour(const STAFF& player, const CLUB& club, std::int32_t valuation, double rating)
{
    TRANSFER_RUMOUR key{};
    key.staff = player.id;
    key.club = club.id;
    const auto at = std::lower_bound(rumours_.begin(), rumours_.end(), key,
                                     [](const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b) { return compare_transfer_rumours(a, b) < 0; });
    // Already known: the first day, fee and rating stand, so the rumour ages from its first day.
    if (at != rumours_.end() && compare_transfer_rumours(*at, key) == 0) return;
    key.date = game_state().today;
    key.state = 0;
    key.valuation = std::min(valuation, media_most_valuation);
    // Stored in hundredths with the rest cut off: a rating of 0.457 becomes 45.
    key.likelihood = static_cast<std::int32_t>(rating * 100.0);
    grow_for_one(rumours_);
    // The position found above may be invalid after growing, so the rumour goes at the end and the
    // sort puts it in place.
    rumours_.push_back(key);
    sort_rumours();
    ++tally_.rumours_heard;
    // A rumour heard on or before the game's start date counts in both tallies.
    if (game_state().today.days_since(game_state().game_start_date) <= 0) ++tally_.rumours_heard_at_start;
}

// Removes all of the player's rumours whatever the club, with the same overwrite from the end as
// purge_old_stories.
void MEDIA::drop_transfer_rumours(std::int32_t player)
{
    std::size_t count = rumours_.size();
    for (std::size_t i = 0; i < count;) {
        const std::int32_t staff = rumours_[i].staff;
        if (staff == player) {
            rumours_[i] = rumours_[count - 1];
            --count;
        } else {
            ++i;
        }
    }
    if (count == rumours_.size()) return;
    // Must be worked out before the resize, while the difference between the two counts is still
    // the number removed.
    tally_.rumours_dropped_signed += static_cast<std::int64_t>(rumours_.size() - count);
    rumours_.resize(count);
    sort_rumours();
}

int MEDIA::pick_club_media_type(const CLUB& club) { return draw_media_type(club.reputation); }

int MEDIA::pick_player_media_type(const PLAYER& player) { return draw_media_type(player.current_reputation); }

// Up to a standing of 6250 the type is 2 or 4. Above it one draw is compared with rising limits,
// so their order matters: a draw of 30 fails 0, 7 and 14, passes 39 and gives 2. Type 4 does not
// occur there.
int MEDIA::draw_media_type(int standing)
{
    if (standing <= 6250) return random_number(4) != 3 ? 2 : 4;
    const int draw = random_number(100);
    if (draw == 0) return 6;
    if (draw <= 7) return 3;
    if (draw <= 14) return 5;
    if (draw <= 39) return 2;
    if (draw <= 59) return 0;
    return 1;
}

// The result looks into the table and copies nothing, so it must be used up before stories are
// added or purged. A person without stories gets an empty range.
std::span<const MEDIA_STORY> MEDIA::stories_about(std::int32_t person) const
{
    // The store is kept sorted with the person first (add, assign and purge sort it; the one erase keeps
    // the order), so his stories are one run of it, in store order.
    const auto first = std::partition_point(stories_.begin(), stories_.end(), [person](const MEDIA_STORY& s) {
        const std::int32_t staff = s.staff;
        return staff < person;
    });
    const auto last = std::partition_point(first, stories_.end(), [person](const MEDIA_STORY& s) {
        const std::int32_t staff = s.staff;
        return staff == person;
    });
    return {first, last};
}

bool MEDIA::player_hurt_by_manager_comments(const STAFF& person) const
{
    const auto about = stories_about(person.id);
    return std::any_of(about.begin(), about.end(), [](const MEDIA_STORY& s) { return s.state == 2; });
}

std::int16_t MEDIA::get_press_grievance(const STAFF* person) const
{
    // A person without a club has no press grievance, whatever stories are kept about him.
    if (!person || person->club < 0) return 0;
    for (const MEDIA_STORY& story : stories_about(person->id)) {
        const std::int16_t subtype = story.subtype;
        // The first match in store order is returned, not the latest by date.
        for (const std::int8_t grievance : press_grievance_subtypes)
            if (subtype == grievance) return subtype;
    }
    return 0;
}

int MEDIA::get_strain(std::int32_t person) const
{
    // The table is grown by add_strain when needed, so an id beyond its end simply has no strain
    // yet.
    return person >= 0 && static_cast<std::size_t>(person) < strain_.size() ? strain_[static_cast<std::size_t>(person)] : 0;
}

void MEDIA::add_strain(const STAFF& person, int amount)
{
    if (person.id < 0 || amount <= 0) return;
    const auto id = static_cast<std::size_t>(person.id);
    if (id >= strain_.size()) strain_.resize(id + 1, 0);
    // The sum is made as an int and held at 255, the most a byte takes: 250 plus 10 gives 255 and
    // does not wrap round to 4.
    strain_[id] = static_cast<std::uint8_t>(std::min(strain_[id] + amount, 255));
}

void MEDIA::clear_strain(const STAFF& person)
{
    if (person.id >= 0 && static_cast<std::size_t>(person.id) < strain_.size()) strain_[static_cast<std::size_t>(person.id)] = 0;
}

bool MEDIA::has_story_about(const STAFF& person) const
{
    return !stories_about(person.id).empty();
}

MEDIA* get_media() { return media_slot().get(); }

void destroy_media() { media_slot().reset(); }

// The old store goes first and the new one enters the slot only after loading. A failed load
// therefore returns null and leaves no store, and get_media() is null while loading runs. Without
// an archive the store starts empty.
MEDIA* create_media(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    destroy_media();
    auto media = std::make_unique<MEDIA>();
    if (archive && media->load_from_disk(*archive, save_version) < 0) return nullptr;
    media_slot() = std::move(media);
    return media_slot().get();
}
