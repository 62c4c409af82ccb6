#include "base/file_llist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/blob_list.h"
#include "base/debug_info_box.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/little_endian.h"

namespace {

struct FILE_CLOSER {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FILE_PTR = std::unique_ptr<std::FILE, FILE_CLOSER>;

constexpr std::int32_t no_offset = -1;

const char chain_caption_disk_io[] = "Disk I/O Error";
const char chain_caption_disk_space[] = "Disk Space Error";
const char chain_caption_memory[] = "Memory Allocation Error";

const char chain_message_read[] =
    "Unable to access data from disk.\nDebug Info: <%s - File debug info>\nUnable to access required data from disk, "
    "this could be caused by the file containing the data being locked or corrupted.";
const char chain_message_write[] =
    "Unable to write data to disk.\nDebug Info: <%s - File debug info>\nTactivo has been unable to write data to "
    "disk, reasons for this could be (1) lack of disk-space, (2) file locked by system, (3) bad sectors on disk being "
    "written to.";
const char chain_message_memory[] =
    "Unable to allocate requested memory.\nDebug Info: <%s - File debug info>\nThis is caused by a lack of system "
    "memory, you can increase the amount of memory available by freeing up more diskspace (for virtual memory), "
    "closing other active programs or upgrading your hardware.";

// Shows the game's box: the translated caption and message, the message carrying "v<version> <file>.<ext> <line>
// (<developer text>)"; the developer text also goes to the debug text.
void report_chain_failure(const char* caption, const char* message, const char* developer_text, const char* source,
                          int line)
{
    show_debug_info_box(caption, message, source, line, developer_text);
}

#define CHAIN_FAILURE(caption, message, text) report_chain_failure(caption, message, text, __FILE__, __LINE__)

bool write_offset(std::FILE* f, std::int32_t value)
{
    unsigned char raw[4];
    store_le(raw, value);
    return std::fwrite(raw, 1, 4, f) == 4;
}

bool read_offset(std::FILE* f, std::int32_t& value)
{
    unsigned char raw[4];
    if (std::fread(raw, 1, 4, f) != 4) return false;
    value = load_le<std::int32_t>(raw);
    return true;
}

std::int64_t end_of(std::FILE* f)
{
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

// An offset read from the file or kept by an owner must name a whole slot inside the file.
bool slot_inside(std::int64_t offset, std::int64_t slot, std::int64_t file_size)
{
    return offset >= 0 && offset + slot <= file_size;
}

}  // namespace

// The file's bytes while a batch lasts, in pages read from the file when first touched: a season's archive
// touches a few bytes behind each chain's last record, scattered over a file that grows with every season,
// and appends the rest. Changed pages go back in order of offset, up to the file's size as the additions
// left it; past a page limit they go back early and the pages are read again as needed.
struct FILE_LLIST::BATCH {
    static constexpr std::int64_t page_size = 4096;
    static constexpr std::size_t page_limit = 2048;  // 8 MB held at most
    struct PAGE {
        std::vector<unsigned char> bytes = std::vector<unsigned char>(static_cast<std::size_t>(page_size));
        bool changed = false;
    };

    std::string path;
    FILE_PTR file;                 // unbuffered, for the pages: it reads what write_back wrote
    std::int64_t size = 0;         // the file's size with the additions
    std::int64_t disk_size = 0;    // and without those not yet written back
    std::unordered_map<std::int64_t, PAGE> pages;
    bool failed = false;

    // The page at a page index, read from the file when first touched; null when the file cannot be read.
    PAGE* page(std::int64_t index)
    {
        if (const auto found = pages.find(index); found != pages.end()) return &found->second;
        if (pages.size() >= page_limit && !write_back()) return nullptr;
        PAGE fresh;
        const std::int64_t from = index * page_size;
        if (from < disk_size) {
            const auto wanted = static_cast<std::size_t>(std::min(page_size, disk_size - from));
            if (std::fseek(file.get(), static_cast<long>(from), SEEK_SET) != 0 ||
                std::fread(fresh.bytes.data(), 1, wanted, file.get()) != wanted)
                return nullptr;
        }
        return &pages.emplace(index, std::move(fresh)).first->second;
    }
    bool get(std::int64_t at, void* out, std::size_t count)
    {
        auto* to = static_cast<unsigned char*>(out);
        while (count > 0) {
            PAGE* p = page(at / page_size);
            if (!p) return false;
            const std::int64_t within = at % page_size;
            const auto part = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), page_size - within));
            std::memcpy(to, p->bytes.data() + within, part);
            to += part;
            at += static_cast<std::int64_t>(part);
            count -= part;
        }
        return true;
    }
    bool offset_at(std::int64_t at, std::int32_t& value)
    {
        unsigned char raw[4];
        if (!get(at, raw, 4)) return false;
        value = load_le<std::int32_t>(raw);
        return true;
    }
    bool put(std::int64_t at, const void* data, std::size_t count)
    {
        const auto* from = static_cast<const unsigned char*>(data);
        while (count > 0) {
            PAGE* p = page(at / page_size);
            if (!p) return false;
            const std::int64_t within = at % page_size;
            const auto part = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), page_size - within));
            std::memcpy(p->bytes.data() + within, from, part);
            p->changed = true;
            from += part;
            at += static_cast<std::int64_t>(part);
            count -= part;
            // Part by part: pages written back early end where the bytes written so far do.
            size = std::max(size, at);
        }
        return true;
    }
    bool put_offset(std::int64_t at, std::int32_t value)
    {
        unsigned char raw[4];
        store_le(raw, value);
        return put(at, raw, 4);
    }
    // The changed pages into the file, in order of offset; the pages are let go. False after a failure was shown.
    bool write_back()
    {
        std::vector<std::int64_t> changed;
        for (const auto& [index, p] : pages)
            if (p.changed) changed.push_back(index);
        if (changed.empty()) {
            pages.clear();
            return !failed;
        }
        std::sort(changed.begin(), changed.end());
        FILE_PTR f(open_file(path.c_str(), "r+b"));
        bool ok = f != nullptr;
        for (std::size_t i = 0; ok && i < changed.size(); ++i) {
            const std::int64_t from = changed[i] * page_size;
            const auto count = static_cast<std::size_t>(std::min(page_size, size - from));
            // Runs of neighbouring pages need no seek of their own.
            const bool follows = i > 0 && changed[i - 1] + 1 == changed[i];
            ok = (follows || std::fseek(f.get(), static_cast<long>(from), SEEK_SET) == 0) &&
                 std::fwrite(pages[changed[i]].bytes.data(), 1, count, f.get()) == count;
        }
        if (f) ok = std::fclose(f.release()) == 0 && ok;
        pages.clear();
        if (!ok) {
            failed = true;
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write data");
            return false;
        }
        disk_size = size;
        return true;
    }
};

FILE_LLIST::FILE_LLIST(const char* path, std::int32_t record_size) : path_(path ? path : ""), record_size_(record_size) {}

void FILE_LLIST::init_offset(std::int32_t* offset)
{
    if (offset) *offset = no_offset;
}

namespace {

// Adds one record behind `last` in an open file: written over the slot that follows last when one is left from
// before a reset (with -1 behind it when `drop_rest`), else appended at the end of the file.
bool add_behind_last(std::FILE* f, std::int32_t& last, const void* record, std::int32_t record_size, bool drop_rest)
{
    const std::int64_t slot = record_size + 4;
    const std::int64_t size = end_of(f);
    std::int32_t next = no_offset;
    if (!slot_inside(last, slot, size) || std::fseek(f, last + record_size, SEEK_SET) != 0) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot seek to last offset");
        return false;
    }
    if (!read_offset(f, next) || (next != no_offset && !slot_inside(next, slot, size))) {
        CHAIN_FAILURE(chain_caption_disk_io, chain_message_read, "FILE_LLIST::add_node() : Could not read next offset");
        return false;
    }
    if (next != no_offset) {
        if (std::fseek(f, next, SEEK_SET) != 0) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not seek to next record");
            return false;
        }
        if (std::fwrite(record, 1, static_cast<std::size_t>(record_size), f) != static_cast<std::size_t>(record_size)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write data");
            return false;
        }
        if (drop_rest && !write_offset(f, no_offset)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write next offset");
            return false;
        }
        last = next;
        return true;
    }
    if (size + slot > INT32_MAX || std::fseek(f, 0, SEEK_END) != 0) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write data");
        return false;
    }
    const auto added = static_cast<std::int32_t>(size);
    if (std::fwrite(record, 1, static_cast<std::size_t>(record_size), f) != static_cast<std::size_t>(record_size)) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write data");
        return false;
    }
    if (!write_offset(f, no_offset)) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write next offset");
        return false;
    }
    if (std::fseek(f, last + record_size, SEEK_SET) != 0 || !write_offset(f, added)) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write,
                      "FILE_LLIST::add_node() : Could not write offset of new record");
        return false;
    }
    last = added;
    return true;
}

// Writes a record into the chain's first slot, kept from before while the chain was emptied (the last
// offset is then none).
bool write_first_slot(std::FILE* f, std::int32_t first, std::int64_t slot, const void* record, std::size_t record_bytes)
{
    if (!slot_inside(first, slot, end_of(f)) || std::fseek(f, first, SEEK_SET) != 0) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot seek to first node");
        return false;
    }
    if (std::fwrite(record, 1, record_bytes, f) != record_bytes) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write data");
        return false;
    }
    return true;
}

bool close_written(FILE_PTR& f)
{
    const bool ok = std::fclose(f.release()) == 0;
    if (!ok) CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write data");
    return ok;
}

}  // namespace

int FILE_LLIST::add_node(std::int32_t* first, std::int32_t* last, const void* record)
{
    if (!first || !last || !record || record_size_ < 1) return 0;
    const std::int64_t slot = record_size_ + 4;
    const auto record_bytes = static_cast<std::size_t>(record_size_);

    if (held_batch()) return add_in_batch(first, last, record);

    if (*first == no_offset) {
        FILE_PTR f(open_file(path_.c_str(), "ab"));
        const std::int64_t end = f ? end_of(f.get()) : -1;
        if (end < 0 || end + slot > INT32_MAX) {
            CHAIN_FAILURE(chain_caption_disk_io, chain_message_read, "FILE_LLIST::add_node() : Cannot append to file");
            return 0;
        }
        *first = *last = static_cast<std::int32_t>(end);
        if (std::fwrite(record, 1, record_bytes, f.get()) != record_bytes) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write record");
            return 0;
        }
        if (!write_offset(f.get(), no_offset)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write next offset");
            return 0;
        }
        return close_written(f) ? 1 : 0;
    }

    FILE_PTR f(open_file(path_.c_str(), "r+b"));
    if (!f) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot open file");
        return 0;
    }
    if (*last == no_offset) {
        if (!write_first_slot(f.get(), *first, slot, record, record_bytes)) return 0;
        *last = *first;
        return close_written(f) ? 1 : 0;
    }
    if (!add_behind_last(f.get(), *last, record, record_size_, false)) return 0;
    return close_written(f) ? 1 : 0;
}

int FILE_LLIST::add_nodes(std::int32_t* first, std::int32_t* last, const BLOB_LIST& records)
{
    if (!first || !last || record_size_ < 1) return 0;
    const BLOB_NODE* node = records.head;
    if (!node) return 1;
    for (const BLOB_NODE* n = node; n; n = n->next) {
        if (n->size != record_size_) {  // every record must be a whole slot's worth
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write data");
            return 0;
        }
    }
    // A new chain's records follow one another at the file's end: in a batch they go to its pages one by one,
    // the same bytes. A list behind an existing chain goes straight to the file: a batch in progress is written
    // back and read again afterwards.
    if (held_batch() && *first == no_offset) {
        for (; node; node = node->next)
            if (add_in_batch(first, last, node->item()) != 1) return 0;
        return 1;
    }
    const std::int64_t slot = record_size_ + 4;
    const auto record_bytes = static_cast<std::size_t>(record_size_);
    const bool batched = batch_ != nullptr;
    if (batched && !end_batch()) return 0;
    struct RESUME {
        FILE_LLIST& list;
        bool batched;
        ~RESUME()
        {
            if (batched) list.begin_batch();
        }
    } resume{*this, batched};

    if (*first == no_offset) {
        FILE_PTR f(open_file(path_.c_str(), "ab"));
        const std::int64_t end = f ? end_of(f.get()) : -1;
        if (end < 0 || end + slot * records.count > INT32_MAX) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot append to file");
            return 0;
        }
        auto offset = static_cast<std::int32_t>(end);
        *first = offset;
        for (; node; node = node->next) {
            *last = offset;
            if (std::fwrite(node->item(), 1, record_bytes, f.get()) != record_bytes) {
                CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot write record");
                return 0;
            }
            offset += static_cast<std::int32_t>(slot);
            if (!write_offset(f.get(), node->next ? offset : no_offset)) {
                CHAIN_FAILURE(chain_caption_disk_space, chain_message_write,
                              "FILE_LLIST::add_node() : Cannot write next offset");
                return 0;
            }
        }
        return close_written(f) ? 1 : 0;
    }

    FILE_PTR f(open_file(path_.c_str(), "r+b"));
    if (!f) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot open file");
        return 0;
    }
    if (*last == no_offset) {
        if (!write_first_slot(f.get(), *first, slot, node->item(), record_bytes)) return 0;
        *last = *first;
        node = node->next;
    }
    for (; node; node = node->next)
        if (!add_behind_last(f.get(), *last, node->item(), record_size_, true)) return 0;
    return close_written(f) ? 1 : 0;
}

std::unique_ptr<BLOB_LIST> FILE_LLIST::get_nodes(std::int32_t first, std::int32_t last) const
{
    if (last == no_offset) return nullptr;
    // Within a batch the chain is read from the batch's pages: the file's bytes with the additions so far.
    BATCH* const batch = batch_.get();
    FILE_PTR f;
    if (!batch) {
        f.reset(open_file(path_.c_str(), "rb"));
        if (!f) {
            CHAIN_FAILURE(chain_caption_disk_io, chain_message_read, "FILE_LLIST::get_nodes() : Could not open file");
            return nullptr;
        }
    }
    std::unique_ptr<BLOB_LIST> list(new (std::nothrow) BLOB_LIST);
    if (!list || record_size_ < 1 || record_size_ > INT16_MAX) {
        CHAIN_FAILURE(chain_caption_memory, chain_message_memory, "FILE_LLIST::get_nodes() : Could not allocate memory");
        return nullptr;
    }
    const std::int64_t slot = record_size_ + 4;
    const std::int64_t size = batch ? batch->size : end_of(f.get());
    std::vector<unsigned char> record(static_cast<std::size_t>(record_size_));
    const auto read_slot = [&](std::int32_t offset, std::int32_t& next) {
        if (batch) return batch->get(offset, record.data(), record.size()) && batch->offset_at(offset + record_size_, next);
        return std::fseek(f.get(), offset, SEEK_SET) == 0 && std::fread(record.data(), 1, record.size(), f.get()) == record.size() &&
               read_offset(f.get(), next);
    };
    // A chain visits each slot at most once; a walk longer than the file holds slots has looped.
    const std::int64_t most_slots = size / slot;
    std::int32_t offset = first;
    for (std::int64_t walked = 0;; ++walked) {
        std::int32_t next = no_offset;
        if (walked >= most_slots || !slot_inside(offset, slot, size) || !read_slot(offset, next)) {
            CHAIN_FAILURE(chain_caption_disk_io, chain_message_read, "FILE_LLIST::get_nodes() : Could not read data");
            return nullptr;
        }
        if (!list->add(record.data(), static_cast<std::int16_t>(record_size_))) {
            CHAIN_FAILURE(chain_caption_memory, chain_message_memory, "FILE_LLIST::get_nodes() : Could not allocate memory");
            return nullptr;
        }
        if (next == no_offset || offset == last) break;
        offset = next;
    }
    return list;
}

FILE_LLIST::FILE_LLIST(FILE_LLIST&&) noexcept = default;
FILE_LLIST& FILE_LLIST::operator=(FILE_LLIST&&) noexcept = default;
FILE_LLIST::~FILE_LLIST()
{
    if (batch_) end_batch();
}

// add_node's steps on the batch's pages of the file, with the same checks and reports.
int FILE_LLIST::add_in_batch(std::int32_t* first, std::int32_t* last, const void* record)
{
    BATCH& b = *batch_;
    const std::int64_t slot = record_size_ + 4;
    const auto record_bytes = static_cast<std::size_t>(record_size_);
    const std::int64_t size = b.size;
    const auto append = [&](std::int32_t& added) {
        if (size + slot > INT32_MAX || !b.put(size, record, record_bytes) || !b.put_offset(size + record_size_, no_offset)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write data");
            return false;
        }
        added = static_cast<std::int32_t>(size);
        return true;
    };
    if (*first == no_offset) {
        std::int32_t added = no_offset;
        if (!append(added)) return 0;
        *first = *last = added;
        return 1;
    }
    if (*last == no_offset) {
        if (!slot_inside(*first, slot, size) || !b.put(*first, record, record_bytes)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot seek to first node");
            return 0;
        }
        *last = *first;
        return 1;
    }
    if (!slot_inside(*last, slot, size)) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Cannot seek to last offset");
        return 0;
    }
    std::int32_t next = no_offset;
    if (!b.offset_at(*last + record_size_, next) || (next != no_offset && !slot_inside(next, slot, size))) {
        CHAIN_FAILURE(chain_caption_disk_io, chain_message_read, "FILE_LLIST::add_node() : Could not read next offset");
        return 0;
    }
    if (next != no_offset) {
        if (!b.put(next, record, record_bytes)) {
            CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write data");
            return 0;
        }
        *last = next;
        return 1;
    }
    std::int32_t added = no_offset;
    if (!append(added)) return 0;
    if (!b.put_offset(*last + record_size_, added)) {
        CHAIN_FAILURE(chain_caption_disk_space, chain_message_write, "FILE_LLIST::add_node() : Could not write offset of new record");
        return 0;
    }
    *last = added;
    return 1;
}

void FILE_LLIST::begin_batch() { batch_wanted_ = true; }

FILE_LLIST::BATCH* FILE_LLIST::held_batch()
{
    if (batch_ || !batch_wanted_) return batch_.get();
    // A file missing or unreadable leaves the addition to make or open it, and to show the failure, on its own;
    // the next addition asks again.
    FILE_PTR f(open_file(path_.c_str(), "rb"));
    const std::int64_t size = f ? end_of(f.get()) : -1;
    if (size < 0 || size > INT32_MAX) return nullptr;
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    auto batch = std::make_unique<BATCH>();
    batch->path = path_;
    batch->file = std::move(f);
    batch->size = batch->disk_size = size;
    batch_ = std::move(batch);
    return batch_.get();
}

int FILE_LLIST::end_batch()
{
    batch_wanted_ = false;
    if (!batch_) return 1;
    const bool ok = batch_->write_back();
    batch_.reset();
    return ok ? 1 : 0;
}

#undef CHAIN_FAILURE
