#include "base/file_llist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/blob_list.h"
#include "tests/support/recording_reports.h"

namespace {

struct RECORD {
    std::int32_t value;
    char tag[8];
};
constexpr std::int32_t slot = sizeof(RECORD) + 4;

RECORD record(std::int32_t value)
{
    RECORD r{};
    r.value = value;
    std::snprintf(r.tag, sizeof r.tag, "r%u", static_cast<unsigned>(value) % 1000000u);  // fits the tag
    return r;
}

std::vector<std::int32_t> values(const std::unique_ptr<BLOB_LIST>& list)
{
    std::vector<std::int32_t> seen;
    if (!list) return seen;
    for (BLOB_NODE* n = list->head; n; n = n->next) seen.push_back(static_cast<RECORD*>(n->item())->value);
    return seen;
}

void fill(BLOB_LIST& list, std::initializer_list<std::int32_t> items)
{
    for (std::int32_t v : items) {
        const RECORD r = record(v);
        list.add(&r, sizeof r);
    }
}

std::int32_t next_offset_at(const std::string& path, std::int32_t offset)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(offset + static_cast<std::int32_t>(sizeof(RECORD)));
    std::int32_t next = 0;
    in.read(reinterpret_cast<char*>(&next), 4);
    return next;
}

void write_next_offset(const std::string& path, std::int32_t offset, std::int32_t next)
{
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(offset + static_cast<std::int32_t>(sizeof(RECORD)));
    io.write(reinterpret_cast<const char*>(&next), 4);
}

class FileLlist : public ::testing::Test {
protected:
    FileLlist() { FILE_LLIST::init_offset(&first), FILE_LLIST::init_offset(&last); }
    void add(std::int32_t v, std::int32_t* f = nullptr, std::int32_t* l = nullptr)
    {
        const RECORD r = record(v);
        ASSERT_EQ(chain.add_node(f ? f : &first, l ? l : &last, &r), 1);
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    std::string path = folder.file("club history.tmp");
    FILE_LLIST chain{path.c_str(), sizeof(RECORD)};
    std::int32_t first = 0;
    std::int32_t last = 0;
};

}  // namespace

TEST_F(FileLlist, SingleAdditionsLinkSlotsInOrder)
{
    EXPECT_EQ(chain.get_nodes(first, last), nullptr);  // empty chain, the file is never touched
    EXPECT_FALSE(std::filesystem::exists(path));
    add(1);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{1}));
    add(2);
    add(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2 * slot);
    EXPECT_EQ(next_offset_at(path, 0), slot);
    EXPECT_EQ(next_offset_at(path, slot), 2 * slot);
    EXPECT_EQ(next_offset_at(path, 2 * slot), -1);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(FileLlist, InterleavedOwnersKeepTheirOwnOrder)
{
    std::int32_t other_first = -1, other_last = -1;
    for (int i = 0; i < 3; ++i) {
        add(i);
        add(100 + i, &other_first, &other_last);
    }
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(values(chain.get_nodes(other_first, other_last)), (std::vector<std::int32_t>{100, 101, 102}));
}

TEST_F(FileLlist, ResetChainIsWrittenOverInPlace)
{
    for (int v : {1, 2, 3}) add(v);
    const auto size = std::filesystem::file_size(path);
    last = -1;  // reset
    add(7);
    add(8);
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{7, 8}));
    add(9);
    add(10);  // beyond the old chain: appended
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{7, 8, 9, 10}));
    EXPECT_GT(std::filesystem::file_size(path), size);
}

// One script of additions (new chains, interleaved owners, a reset chain written over and then grown, lists),
// made once with the file opened for each addition and once inside a batch: the same bytes, and reads in
// the middle of the batch see every addition so far.
TEST_F(FileLlist, BatchedAdditionsWriteTheSameBytes)
{
    const auto run = [](const std::string& file, bool batched) {
        FILE_LLIST list{file.c_str(), sizeof(RECORD)};
        std::int32_t a_first = -1, a_last = -1, b_first = -1, b_last = -1;
        const auto put = [&list](std::int32_t* f, std::int32_t* l, std::int32_t v) {
            const RECORD r = record(v);
            return list.add_node(f, l, &r);
        };
        int added = put(&a_first, &a_last, 1) + put(&a_first, &a_last, 2) + put(&a_first, &a_last, 3);
        if (batched) list.begin_batch();
        added += put(&b_first, &b_last, 100);
        a_last = -1;  // reset: the next additions take the chain's old slots, then the file's end
        for (int v : {7, 8, 9, 10}) {
            added += put(&a_first, &a_last, v);
            added += put(&b_first, &b_last, 100 + v);
        }
        const std::vector<std::int32_t> middle = values(list.get_nodes(a_first, a_last));
        BLOB_LIST more;
        fill(more, {20, 21});
        std::int32_t c_first = -1, c_last = -1;
        added += list.add_nodes(&c_first, &c_last, more) + list.add_nodes(&b_first, &b_last, more);
        added += put(&a_first, &a_last, 11);
        EXPECT_EQ(values(list.get_nodes(c_first, c_last)), (std::vector<std::int32_t>{20, 21}));
        EXPECT_EQ(list.end_batch(), 1);
        EXPECT_EQ(added, 15);
        EXPECT_EQ(middle, (std::vector<std::int32_t>{7, 8, 9, 10}));
        EXPECT_EQ(values(list.get_nodes(b_first, b_last)), (std::vector<std::int32_t>{100, 107, 108, 109, 110, 20, 21}));
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::vector<char> one_by_one = run(folder.file("single.tmp"), false);
    const std::vector<char> batched = run(folder.file("batched.tmp"), true);
    EXPECT_EQ(one_by_one.size(), 14u * slot);
    EXPECT_EQ(batched, one_by_one);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

// A chain read while a batch lasts comes from the batch's pages: it holds the additions (and a reset chain's
// slots written over) so far, and reading it leaves them unwritten to the end; a damaged chain still ends with
// the error. A list starting a chain stays in the batch; one behind an existing chain writes the batch back.
TEST_F(FileLlist, ChainsReadInABatchComeFromItsPages)
{
    for (int v : {1, 2, 3}) add(v);
    const auto size = std::filesystem::file_size(path);
    std::int32_t other_first = -1, other_last = -1;
    chain.begin_batch();
    last = -1;  // reset: 7 over 1, then 8 over 2
    add(7);
    add(8);
    add(50, &other_first, &other_last);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(values(chain.get_nodes(other_first, other_last)), (std::vector<std::int32_t>{50}));
    add(9);
    add(10);  // past the old chain: appended behind 50
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{7, 8, 9, 10}));
    BLOB_LIST career;
    fill(career, {30, 31, 32});
    std::int32_t new_first = -1, new_last = -1;
    ASSERT_EQ(chain.add_nodes(&new_first, &new_last, career), 1);  // a new chain's list stays in the batch too
    EXPECT_EQ(values(chain.get_nodes(new_first, new_last)), (std::vector<std::int32_t>{30, 31, 32}));
    EXPECT_EQ(new_first, 5 * slot);
    EXPECT_EQ(new_last, 7 * slot);
    EXPECT_EQ(std::filesystem::file_size(path), size);  // nothing written yet
    {
        std::ifstream in(path, std::ios::binary);
        RECORD on_disk{};
        in.read(reinterpret_cast<char*>(&on_disk), sizeof on_disk);
        EXPECT_EQ(on_disk.value, 1);
    }
    ASSERT_EQ(reports.boxes().size(), 0u);
    EXPECT_EQ(chain.get_nodes(8 * slot, 8 * slot), nullptr);  // the file with the additions ends there
    EXPECT_EQ(reports.boxes().size(), 1u);
    BLOB_LIST more;
    fill(more, {20});
    ASSERT_EQ(chain.add_nodes(&other_first, &other_last, more), 1);
    EXPECT_GT(std::filesystem::file_size(path), size);
    EXPECT_EQ(values(chain.get_nodes(other_first, other_last)), (std::vector<std::int32_t>{50, 20}));
    EXPECT_EQ(chain.end_batch(), 1);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{7, 8, 9, 10}));
    EXPECT_EQ(values(chain.get_nodes(new_first, new_last)), (std::vector<std::int32_t>{30, 31, 32}));
}

// A batch begun before its file exists: the first addition makes the file, the rest wait for the end.
TEST_F(FileLlist, ABatchBegunBeforeItsFileHoldsTheAdditionsAfterTheFirst)
{
    chain.begin_batch();
    add(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(slot));
    add(2);
    add(3);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(slot));
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(chain.end_batch(), 1);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(3 * slot));
    add(4);  // after the end each addition is written at once
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(4 * slot));
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(reports.boxes().size(), 0u);
}

// A batch over a file of many megabytes (a world's careers): the additions behind chains spread over the whole
// file touch more pages than a batch holds, so pages go back early and are read again, the later additions
// growing chains whose last slot was itself added in the batch. The file ends as the additions one by one
// would leave it, worked out here beside it.
TEST_F(FileLlist, ABatchOverALargeFileKeepsEveryByte)
{
    constexpr std::int32_t owners = 700000;  // 11.2 MB
    std::vector<char> expected(static_cast<std::size_t>(owners) * slot);
    const auto put_record = [&expected](std::int64_t at, std::int32_t v, std::int32_t next) {
        const RECORD r = record(v);
        if (expected.size() < static_cast<std::size_t>(at + slot)) expected.resize(static_cast<std::size_t>(at + slot));
        std::memcpy(expected.data() + at, &r, sizeof r);
        std::memcpy(expected.data() + at + sizeof r, &next, 4);
    };
    for (std::int32_t k = 0; k < owners; ++k) put_record(static_cast<std::int64_t>(k) * slot, k, -1);
    {
        std::ofstream out(path, std::ios::binary);
        out.write(expected.data(), static_cast<std::streamsize>(expected.size()));
    }
    std::vector<std::int32_t> lasts(static_cast<std::size_t>(owners));
    for (std::int32_t k = 0; k < owners; ++k) lasts[static_cast<std::size_t>(k)] = k * slot;

    chain.begin_batch();
    int added = 0, tried = 0;
    for (int round = 0; round < 2; ++round) {
        for (std::int32_t k = 0; k < owners; k += round == 0 ? 97 : 89) {
            std::int32_t f = k * slot, l = lasts[static_cast<std::size_t>(k)];
            const std::int32_t v = owners + k + round;
            const RECORD r = record(v);
            ++tried;
            added += chain.add_node(&f, &l, &r);
            const auto at = static_cast<std::int64_t>(expected.size());
            std::memcpy(expected.data() + lasts[static_cast<std::size_t>(k)] + sizeof(RECORD), &at, 4);
            put_record(at, v, -1);
            EXPECT_EQ(l, at);
            lasts[static_cast<std::size_t>(k)] = l;
        }
    }
    const std::int32_t both = 97 * 89;  // an owner both rounds grew
    EXPECT_EQ(values(chain.get_nodes(both * slot, lasts[both])), (std::vector<std::int32_t>{both, owners + both, owners + both + 1}));
    EXPECT_EQ(chain.end_batch(), 1);
    EXPECT_EQ(added, tried);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(written == expected);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(FileLlist, ListAdditionsLieInOneBlockAndLeaveTheCallersList)
{
    BLOB_LIST block;
    fill(block, {1, 2, 3});
    ASSERT_EQ(chain.add_nodes(&first, &last, block), 1);
    EXPECT_EQ(last, 2 * slot);
    EXPECT_EQ(next_offset_at(path, slot), 2 * slot);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{1, 2, 3}));

    const auto size = std::filesystem::file_size(path);
    last = -1;
    BLOB_LIST two;
    fill(two, {5, 6});
    ASSERT_EQ(chain.add_nodes(&first, &last, two), 1);
    EXPECT_EQ(two.count, 2);
    EXPECT_EQ(two.cursor, nullptr);
    EXPECT_EQ(last, slot);
    EXPECT_EQ(next_offset_at(path, slot), -1);  // the rest of the old chain is dropped
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{5, 6}));

    BLOB_LIST more;
    fill(more, {7, 8});
    ASSERT_EQ(chain.add_nodes(&first, &last, more), 1);
    EXPECT_EQ(values(chain.get_nodes(first, last)), (std::vector<std::int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(chain.get_nodes(first, first)->count, 1);
}

TEST_F(FileLlist, DamagedChainsEndWithAnError)
{
    for (int v : {1, 2, 3}) add(v);
    write_next_offset(path, slot, 0);  // 1 -> 2 -> 1 -> ... never reaching last
    EXPECT_EQ(chain.get_nodes(first, last), nullptr);
    ASSERT_EQ(reports.boxes().size(), 1u);
    EXPECT_EQ(reports.boxes()[0].caption, "Disk I/O Error");
    EXPECT_NE(reports.boxes()[0].text.find("FILE_LLIST::get_nodes() : Could not read data"), std::string::npos);
    EXPECT_EQ(reports.boxes()[0].text.rfind("Unable to access data from disk.\nDebug Info: v", 0), 0u);

    write_next_offset(path, slot, 1 << 20);  // outside the file
    EXPECT_EQ(chain.get_nodes(first, last), nullptr);
    EXPECT_EQ(chain.get_nodes(1 << 20, 1 << 20), nullptr);
    std::int32_t bad_last = 1 << 20;
    const RECORD r = record(4);
    EXPECT_EQ(chain.add_node(&first, &bad_last, &r), 0);
    EXPECT_EQ(reports.boxes().size(), 4u);
    EXPECT_EQ(reports.boxes()[3].caption, "Disk Space Error");

    FILE_LLIST missing(folder.file("none.tmp").c_str(), sizeof(RECORD));
    EXPECT_EQ(missing.get_nodes(0, 0), nullptr);
    EXPECT_NE(reports.boxes().back().text.find("Could not open file"), std::string::npos);
}
