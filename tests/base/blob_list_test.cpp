/*
 * Exercises a linked list of copied byte blocks: adding, walking both ways, removing by content or
 * by node, copying, and the limit on its count. The fixture's tests start from X, Y and Z, while
 * the empty and full cases build their own list. The cursor belongs to the list itself, so walk()
 * sets it first and leaves it moved.
 */
#include "base/blob_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ITEM {
    char text[8];
};

ITEM item(const char* text)
{
    // Zeroing all eight bytes terminates the text and makes items with the same letters equal byte
    // for byte, which removal by content needs.
    ITEM i{};
    std::strncpy(i.text, text, sizeof i.text - 1);
    return i;
}

std::vector<std::string> walk(BLOB_LIST& list)
{
    std::vector<std::string> seen;
    // get_next() hands out the item under the cursor and then advances, so a full pass ends with
    // the cursor null.
    list.cursor = list.head;
    while (void* p = list.get_next()) seen.push_back(static_cast<ITEM*>(p)->text);
    return seen;
}

class BlobList : public ::testing::Test {
protected:
    BlobList()
    {
        for (const char* t : {"X", "Y", "Z"}) {
            const ITEM i = item(t);
            list.add(&i, sizeof i);
        }
    }
    BLOB_LIST list;
};

}  // namespace

TEST(BlobListEmpty, NewListIsEmptyAndClearIsHarmless)
{
    BLOB_LIST list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.get_next(), nullptr);
    EXPECT_EQ(list.get_previous(), nullptr);
    list.clear();
    EXPECT_EQ(list.head, nullptr);
    const ITEM i = item("A");
    EXPECT_EQ(list.add(nullptr, 4), nullptr);
    EXPECT_EQ(list.add(&i, 0), nullptr);
    EXPECT_EQ(list.count, 0);
}

TEST_F(BlobList, AddCopiesAndIteratesBothWays)
{
    ITEM w = item("W");
    void* copy = list.add(&w, sizeof w);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<void*>(&w));
    std::strcpy(w.text, "changed");
    EXPECT_STREQ(static_cast<ITEM*>(copy)->text, "W");
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(walk(list), (std::vector<std::string>{"X", "Y", "Z", "W"}));
    EXPECT_EQ(list.cursor, nullptr);

    list.cursor = list.tail;
    EXPECT_STREQ(static_cast<ITEM*>(list.get_current())->text, "W");
    // The item is returned before the step back: W, then Z, which leaves the cursor on Y.
    EXPECT_STREQ(static_cast<ITEM*>(list.get_previous())->text, "W");
    EXPECT_STREQ(static_cast<ITEM*>(list.get_previous())->text, "Z");
    const ITEM v = item("V");
    list.add(&v, sizeof v);  // the cursor stays where it is
    EXPECT_STREQ(static_cast<ITEM*>(list.get_current())->text, "Y");
}

TEST_F(BlobList, RemoveByContentMovesCursorAndTail)
{
    list.cursor = list.head->next;  // on Y
    const ITEM y = item("Y");       // a different buffer with equal bytes
    // Removing the node under the cursor moves the cursor on to Z.
    EXPECT_EQ(list.remove(&y), 1);
    EXPECT_STREQ(static_cast<ITEM*>(list.get_current())->text, "Z");
    EXPECT_EQ(list.remove(&y), 0);
    EXPECT_EQ(list.remove_node(list.tail), 1);
    EXPECT_STREQ(static_cast<ITEM*>(list.tail->item())->text, "X");
    EXPECT_EQ(list.tail->next, nullptr);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(walk(list), (std::vector<std::string>{"X"}));

    const ITEM x = item("X");
    // With two equal items in the list, each remove() takes out just one.
    list.add(&x, sizeof x);
    EXPECT_EQ(list.remove(&x), 1);
    EXPECT_EQ(list.remove(&x), 1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST_F(BlobList, CopyKeepsOrderAndLeavesSourceCursorAtEnd)
{
    BLOB_LIST other;
    const ITEM old = item("old");
    other.add(&old, sizeof old);
    // Copying replaces what the target held, so "old" is gone afterwards.
    other.copy(list);
    EXPECT_EQ(other.count, 3);
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(walk(other), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_NE(other.head->item(), list.head->item());
}

TEST(BlobListFull, CountNeverPassesItsSixteenBits)
{
    BLOB_LIST list;
    const char byte = 'b';
    // 32767 is the largest signed 16-bit value; one more add is refused with null.
    for (int i = 0; i < 32767; ++i) ASSERT_NE(list.add(&byte, 1), nullptr);
    EXPECT_EQ(list.add(&byte, 1), nullptr);
    EXPECT_EQ(list.count, 32767);
}
