/*
 * Keeps copies of raw byte items in a chain of nodes linked both ways. add() hangs a node on the
 * tail, remove() finds one by its bytes and leaves the unlinking to remove_node(), and copy()
 * empties the list before it adds the other's items. A list has a single cursor, which copy() uses
 * as well, so two walks over the same list cannot overlap.
 */
#include "base/blob_list.h"

#include <cstring>
#include <new>

namespace {
// The most that the 16-bit count can hold.
constexpr std::int16_t maximum_count = 32767;
}

BLOB_NODE::BLOB_NODE(const void* item, std::int16_t item_size)
    : size(item_size), data_(new unsigned char[static_cast<std::size_t>(item_size)])
{
    std::memcpy(data_.get(), item, static_cast<std::size_t>(item_size));
}

BLOB_LIST::~BLOB_LIST() { clear(); }

void BLOB_LIST::clear()
{
    BLOB_NODE* node = head;
    while (node) {
        // Read before the delete, since the link lives in the node.
        BLOB_NODE* next = node->next;
        delete node;
        node = next;
    }
    count = 0;
    head = tail = cursor = nullptr;
}

void* BLOB_LIST::add(const void* item, std::int16_t size)
{
    if (!item || size < 1 || count >= maximum_count) return nullptr;
    BLOB_NODE* node = new (std::nothrow) BLOB_NODE(item, size);
    if (!node) return nullptr;
    if (count == 0) {
        head = node;
    } else {
        tail->next = node;
        node->previous = tail;
    }
    tail = node;
    ++count;
    return node->item();
}

void* BLOB_LIST::get_next()
{
    if (!cursor) return nullptr;
    void* item = cursor->item();
    // The cursor is already past the returned item, so that item can be removed before the next
    // call.
    cursor = cursor->next;
    return item;
}

void* BLOB_LIST::get_previous()
{
    if (!cursor) return nullptr;
    void* item = cursor->item();
    cursor = cursor->previous;
    return item;
}

void* BLOB_LIST::get_current() const { return cursor ? cursor->item() : nullptr; }

int BLOB_LIST::remove(const void* item)
{
    if (!item) return 0;
    for (BLOB_NODE* node = head; node; node = node->next) {
        // The caller's item must have at least node->size readable bytes.
        if (std::memcmp(node->item(), item, static_cast<std::size_t>(node->size)) == 0) return remove_node(node);
    }
    return 0;
}

int BLOB_LIST::remove_node(BLOB_NODE* node)
{
    if (!node) return 0;
    if (node == head)
        head = node->next;
    else
        node->previous->next = node->next;
    if (node == tail)
        tail = node->previous;
    else
        node->next->previous = node->previous;
    --count;
    // A cursor on this node moves on instead of pointing at freed memory; at the tail it becomes
    // null.
    if (cursor == node) cursor = node->next;
    delete node;
    return 1;
}

void BLOB_LIST::copy(BLOB_LIST& other)
{
    if (&other == this) return;
    clear();
    other.cursor = other.head;
    while (other.cursor) {
        BLOB_NODE* node = other.cursor;
        if (!node->item()) break;
        add(node->item(), node->size);
        other.cursor = node->next;
    }
}
