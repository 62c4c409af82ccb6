// A doubly linked list whose nodes each own a private copy of an item of any size (1 to 32,767 bytes), with
// one iteration cursor. Users read `count`, and start an iteration by setting `cursor` to `head`.
#pragma once

#include <cstdint>
#include <memory>

struct BLOB_NODE {
    BLOB_NODE(const void* item, std::int16_t size);
    BLOB_NODE(const BLOB_NODE&) = delete;
    BLOB_NODE& operator=(const BLOB_NODE&) = delete;

    void* item() const { return data_.get(); }

    std::int16_t size;
    BLOB_NODE* next = nullptr;
    BLOB_NODE* previous = nullptr;

private:
    std::unique_ptr<unsigned char[]> data_;
};

class BLOB_LIST {
public:
    BLOB_LIST() = default;
    ~BLOB_LIST();
    BLOB_LIST(const BLOB_LIST&) = delete;
    BLOB_LIST& operator=(const BLOB_LIST&) = delete;

    // Frees every node; the list is empty afterwards.
    void clear();
    // Appends a copy of the item; the copy, or null when it could not be stored (a null item, a size outside
    // 1..32,767, a full list or no memory). The cursor does not move.
    void* add(const void* item, std::int16_t size);
    // The cursor's item, moving the cursor forward or back; null at the end.
    void* get_next();
    void* get_previous();
    void* get_current() const;
    // Removes the first node whose item equals the given bytes over that node's size; 1, or 0 when none does.
    int remove(const void* item);
    // Unlinks and frees a node of this list; 1.
    int remove_node(BLOB_NODE* node);
    // Replaces this list's items with copies of the other's, in order (leaving the other's cursor at its end).
    void copy(BLOB_LIST& other);

    std::int16_t count = 0;
    BLOB_NODE* head = nullptr;
    BLOB_NODE* tail = nullptr;
    BLOB_NODE* cursor = nullptr;
};
