// The news text renderer: the catalogue, the registry of text functions and NEWS_ITEM::get_text.
#include "code/news/news_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text_parts.h"

namespace {

constexpr NEWS_TYPE_INFO catalogue[] = {
#include "code/news/news_types.inc"
};
constexpr int catalogue_size = static_cast<int>(std::size(catalogue));
// Adding or removing a type in the included list means changing this count as well.
static_assert(catalogue_size == 171);

// The ids must rise strictly, as find_news_type does a binary search. Equal neighbours fail too,
// so this also rules out duplicate ids at compile time.
constexpr bool catalogue_in_order()
{
    for (int i = 1; i < catalogue_size; ++i)
        if (catalogue[i - 1].id >= catalogue[i].id) return false;
    return true;
}
static_assert(catalogue_in_order());

NEWS_TEXT_REGISTRY registry;

// Returns 0, the failure result of get_text, so that a caller can report and leave in one
// statement.
int report_failure(int line_of_note)
{
    debug_text("NEWS_ITEM::get_text: failure %d", line_of_note);
    REPORT_ERROR();
    return 0;
}

// 5000: a human manager's message, with the message it answers quoted in the body.
int render_message(const NEWS_ITEM& item, const STAFF* reader, int mode, int no_quote, COMP_TEXT& text)
{
    if (mode == 0) {
        char name[128] = {};
        // The name stays empty when the sender is not found, and the headline is still written.
        if (const STAFF* sender = database_tables().staff.get(item.fields[0])) get_staff_name(sender, name, sizeof name, 1);
        if (item.fields[1] != 0) return news_text::set(text, "Private message from <%s - manager name>", name);
        return news_text::set(text, "Public message from <%s - manager name>", name);
    }
    text.set_text("");
    const std::int32_t answered = item.fields[2];
    const NEWS* news = get_news();
    if (answered != 0 && no_quote == 0 && news) {
        NEWS_ITEM original(0);
        if (news->find_item(nullptr, answered, &original)) {
            COMP_TEXT quoted;
            // The last argument turns quoting off for the answered message. If C answers B and B
            // answers A, C shows B's words but not A's, and the calls cannot go on down a long
            // chain or round a loop.
            if (original.get_text(reader, &quoted, 1, 1) && quoted.text()) {
                text.add_text("> ");
                text.add_text(quoted.text());
                text.add_text("\n>\n");
            }
        }
    }
    char message[2000] = {};
    item.get_string(3, message, sizeof message);
    return text.add_text(message);
}

}  // namespace

std::int32_t pack_group_link(std::int32_t comp_id, std::int32_t round_code)
{
    // Competition 3 with round code 5 gives 12582912 + 10240 = 12593152. Shifting as unsigned lets
    // ids from 512 up reach the top bit without signed overflow. The mask keeps a round code out
    // of the competition's bits.
    const std::uint32_t packed = (static_cast<std::uint32_t>(comp_id) << 22) |
                                 ((static_cast<std::uint32_t>(round_code) & 0x7FFu) << 11);
    return static_cast<std::int32_t>(packed);
}

const NEWS_TYPE_INFO* find_news_type(std::int32_t type_id)
{
    const auto* end = catalogue + catalogue_size;
    const auto* it = std::lower_bound(catalogue, end, type_id,
                                      [](const NEWS_TYPE_INFO& info, std::int32_t id) { return info.id < id; });
    // The search stops at the first id not below the wanted one, which may be a higher id or the
    // end, so equality must be checked.
    return it != end && it->id == type_id ? it : nullptr;
}

int news_type_count() { return catalogue_size; }
const NEWS_TYPE_INFO& news_type_at(int index) { return catalogue[std::clamp(index, 0, catalogue_size - 1)]; }

bool NEWS_TEXT_REGISTRY::register_function(std::int32_t type_id, NEWS_TEXT_FUNCTION function)
{
    const NEWS_TYPE_INFO* info = find_news_type(type_id);
    if (!info || info->owner != NEWS_TEXT_OWNER::registered || !function) return false;
    functions_[type_id] = std::move(function);
    return true;
}

// The pointer leads into the map: it survives further registrations but not a reset.
const NEWS_TEXT_FUNCTION* NEWS_TEXT_REGISTRY::find(std::int32_t type_id) const
{
    const auto it = functions_.find(type_id);
    return it != functions_.end() ? &it->second : nullptr;
}

NEWS_TEXT_REGISTRY& news_text_registry() { return registry; }

int NEWS_ITEM::get_text(const STAFF* reader, COMP_TEXT* text, int mode, int no_quote) const
{
    if (!reader) return report_failure(159);
    if (!text) return report_failure(167);
    // Cleared before the remaining checks, so every later early return leaves an empty text.
    text->clear();
    // An item of category 0 gives no text and, unlike the other failures here, no error report.
    if (get_category() == 0) return 0;
    const NEWS_TYPE_INFO* info = find_news_type(type_id);
    if (!info) return report_failure(4646);
    int result = 0;
    switch (info->owner) {
    case NEWS_TEXT_OWNER::renderer:
    case NEWS_TEXT_OWNER::competition: {
        // Messages are handled here because they need the reader and no_quote, which a
        // NEWS_TEXT_FUNCTION does not receive.
        if (info->owner == NEWS_TEXT_OWNER::renderer && type_id == 5000) {
            result = render_message(*this, reader, mode, no_quote, *text);
            break;
        }
        const NEWS_TEXT_FUNCTION& function = registry.competition_texts(info->owner);
        // Calling an empty std::function would throw, so a missing one is reported instead.
        if (!function) return report_failure(4646);
        result = function(*this, mode, *text);
        break;
    }
    case NEWS_TEXT_OWNER::registered: {
        const NEWS_TEXT_FUNCTION* function = registry.find(type_id);
        if (!function) return report_failure(4646);
        result = (*function)(*this, mode, *text);
        break;
    }
    }
    if (result == 0) {
        // A failed text shows nothing rather than half a sentence.
        text->clear();
    }
    return result;
}
