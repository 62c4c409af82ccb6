// The discovery datagrams and the game list.
#include "base/net/game_list.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds and recognises the fixed-layout datagrams by which hosts are found, and keeps the games
// heard of in a sorted array. note_datagram() takes in what arrives, and its entries are keyed by
// sender address, so two hosts may carry the same name. refresh() ages the entries and an answer
// sets the age back to zero, so one refresh belongs to each request sent out.
constexpr char request_text[] = "ZEV LIST SERVER REQ";  // sent with its terminating zero: 20 bytes
constexpr char answer_tag[] = "ZEV LIST SERVER ACK";
constexpr char leave_tag[] = "ZEV LIST SERVER BYE";
// The tags travel without their terminating zero, directly before the host field: 19 + 50 = 69 is
// where the name starts, and 69 + 50 = 119 is the whole datagram.
constexpr std::size_t tag_length = 19;
constexpr std::size_t host_offset = 19;
constexpr std::size_t name_offset = 69;

static_assert(sizeof request_text == discovery_request_length);

// Copies a received 50-byte field as a text of at most 49 characters.
void copy_field(char (&out)[game_name_size], const std::uint8_t* field)
{
    // The sender's 50th byte is ignored, so a field that came without a zero still ends as a text.
    std::memcpy(out, field, game_name_size - 1);
    out[game_name_size - 1] = 0;
}

void put_field(std::uint8_t* field, const char* text)
{
    // Clearing the whole field first pads a short text with zeros and leaves the last byte zero
    // when 49 characters are copied.
    std::memset(field, 0, game_name_size);
    if (text == nullptr) return;
    std::size_t length = std::strlen(text);
    if (length > game_name_size - 1) length = game_name_size - 1;
    std::memcpy(field, text, length);
}

std::array<std::uint8_t, discovery_answer_length> datagram(const char* tag, const char* host, const char* name)
{
    std::array<std::uint8_t, discovery_answer_length> bytes{};
    std::memcpy(bytes.data(), tag, tag_length);
    put_field(bytes.data() + host_offset, host);
    put_field(bytes.data() + name_offset, name);
    return bytes;
}

}  // namespace

bool is_discovery_request(const std::uint8_t* data, std::size_t length)
{
    return data != nullptr && length == discovery_request_length &&
           std::memcmp(data, request_text, discovery_request_length) == 0;
}

const std::uint8_t* discovery_request() { return reinterpret_cast<const std::uint8_t*>(request_text); }

std::array<std::uint8_t, discovery_answer_length> discovery_answer(const char* host_name, const char* game_name)
{
    return datagram(answer_tag, host_name, game_name);
}

std::array<std::uint8_t, discovery_answer_length> discovery_leave(const char* host_name)
{
    return datagram(leave_tag, host_name, nullptr);
}

void GAME_LIST::refresh()
{
    // Runs from the end because remove() moves the later entries down; counting upwards would skip
    // the one that slid into place i.
    for (int i = count_ - 1; i >= 0; --i)
        if (++entries_[static_cast<std::size_t>(i)].silent_refreshes >= game_refreshes_unanswered) remove(i);
}

int GAME_LIST::find_address(const char* address) const
{
    for (int i = 0; i < count_; ++i)
        if (std::strcmp(entries_[static_cast<std::size_t>(i)].address, address) == 0) return i;
    return -1;
}

// The pointer leads into the array, so it is good only until the list next changes. Of several
// games with one name the first listed is returned.
const GAME_ENTRY* GAME_LIST::find(const char* name) const
{
    if (name == nullptr) return nullptr;
    for (int i = 0; i < count_; ++i)
        if (std::strncmp(entries_[static_cast<std::size_t>(i)].name, name, game_name_size - 1) == 0)
            return &entries_[static_cast<std::size_t>(i)];
    return nullptr;
}

void GAME_LIST::remove(int index)
{
    for (int i = index; i + 1 < count_; ++i) entries_[static_cast<std::size_t>(i)] = entries_[static_cast<std::size_t>(i) + 1];
    --count_;
}

bool GAME_LIST::note_datagram(const char* sender, const std::uint8_t* data, std::size_t length)
{
    // The length is tested before the tags are compared, since each comparison reads 19 bytes.
    if (sender == nullptr || data == nullptr || length < tag_length) return false;
    if (std::memcmp(data, answer_tag, tag_length) == 0) {
        if (length < name_offset + game_name_size) return false;
        const int known = find_address(sender);
        if (known >= 0) {
            // The name first stored stays, and since nothing visible changed the result is false.
            entries_[static_cast<std::size_t>(known)].silent_refreshes = 0;
            return false;
        }
        if (count_ >= game_list_limit) return false;
        GAME_ENTRY& added = entries_[static_cast<std::size_t>(count_)];
        // The place may still hold an entry that was removed, with its old count of silent
        // refreshes.
        added = GAME_ENTRY{};
        copy_field(added.name, data + name_offset);
        std::snprintf(added.address, sizeof added.address, "%s", sender);
        ++count_;
        // Neighbouring pairs exchanged until a pass exchanges nothing: the list stays sorted by name.
        for (bool exchanged = true; exchanged;) {
            exchanged = false;
            for (int i = 0; i + 1 < count_; ++i) {
                GAME_ENTRY& a = entries_[static_cast<std::size_t>(i)];
                GAME_ENTRY& b = entries_[static_cast<std::size_t>(i) + 1];
                if (std::strcmp(a.name, b.name) > 0) {
                    std::swap(a, b);
                    exchanged = true;
                }
            }
        }
        return true;
    }
    // A leave needs no more than its tag: the game is found by the sender's address, and the host
    // name in the datagram is not read.
    if (std::memcmp(data, leave_tag, tag_length) == 0) {
        const int known = find_address(sender);
        if (known < 0) return false;
        remove(known);
        return true;
    }
    return false;
}

void format_address(std::uint32_t host, char (&text)[game_name_size])
{
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (host >> 24) & 255u, (host >> 16) & 255u, (host >> 8) & 255u,
                  host & 255u);
}

bool parse_address(const char* text, std::uint32_t& host)
{
    if (text == nullptr) return false;
    unsigned part[4] = {};
    char rest = 0;
    if (std::sscanf(text, "%u.%u.%u.%u%c", &part[0], &part[1], &part[2], &part[3], &rest) != 4) return false;
    for (unsigned p : part)
        if (p > 255) return false;
    host = (part[0] << 24) | (part[1] << 16) | (part[2] << 8) | part[3];
    return true;
}
