// Chained record files: many chains of fixed-size records interleaved in one file, each slot a record followed
// by the int32 file offset of the next record of its chain (-1: none). An owner keeps the offsets of its chain's
// first and last record: both -1 for an empty chain; first set and last -1 for a chain that was reset, whose slots
// are written over by the next additions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BLOB_LIST;

class FILE_LLIST {
public:
    FILE_LLIST(const char* path, std::int32_t record_size);

    // Makes an offset -1 (owners set first and last so for an empty chain).
    static void init_offset(std::int32_t* offset);
    // Adds one record to an owner's chain and updates first and last. 1, or 0 after the failure was shown.
    int add_node(std::int32_t* first, std::int32_t* last, const void* record);
    // Adds every record of the list in order; the list itself is left as it is.
    int add_nodes(std::int32_t* first, std::int32_t* last, const BLOB_LIST& records);
    // Copies of the chain's records in order; null for an empty chain or after a failure was shown (a damaged
    // file whose chain leaves the file or never reaches last included).
    std::unique_ptr<BLOB_LIST> get_nodes(std::int32_t first, std::int32_t last) const;

    const std::string& path() const { return path_; }
    std::int32_t record_size() const { return record_size_; }

    // Many additions in a row (a season's archive): from begin_batch the file is opened once, at the first
    // addition, the additions change a copy of the pages they touch (read when first touched, a few megabytes
    // held at most), and end_batch writes the changed pages back (0 after the failure was shown); a batch
    // nothing was added in opens nothing. The file's bytes are those of the same additions made one by one;
    // get_nodes reads a chain from the same pages, and a list starting a chain goes to them too (a list behind
    // an existing chain writes the batch back first). Without a batch, or while the file cannot be read (an
    // addition then makes it), each addition opens and closes the file.
    void begin_batch();
    int end_batch();

    FILE_LLIST(FILE_LLIST&&) noexcept;
    FILE_LLIST& operator=(FILE_LLIST&&) noexcept;
    ~FILE_LLIST();

private:
    struct BATCH;
    int add_in_batch(std::int32_t* first, std::int32_t* last, const void* record);
    // The batch, opened now when one was begun and the file can be read; null otherwise.
    BATCH* held_batch();

    std::string path_;
    std::int32_t record_size_;
    mutable std::unique_ptr<BATCH> batch_;
    bool batch_wanted_ = false;  // begun: the file is opened at the next addition
};
