// Byte builders and archive helpers for the managers' saved-game members.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/zip_file.h"

namespace manager_test {

// Builds the bytes of saved-game members and moves them in and out of zip archives. Each builder
// call appends to one string and returns the builder, so a chain of calls spells out a record in
// its order on disk, with numbers copied as they lie in memory and no padding between them. The
// finished string goes to the writer, and the reader returns a member as a string to compare with
// it.
struct BYTES {
    std::string s;
    BYTES& i32(std::int32_t v) { return raw(&v, 4); }
    BYTES& i16(std::int16_t v) { return raw(&v, 2); }
    BYTES& u8(std::uint8_t v) { return raw(&v, 1); }
    BYTES& f64(double v) { return raw(&v, 8); }
    BYTES& fill(std::size_t n, std::uint8_t v) { s.append(n, static_cast<char>(v)); return *this; }
    // The text must fit in size: a longer one makes replace grow the field and shifts all bytes
    // after it.
    BYTES& text(const char* t, std::size_t size)
    {
        std::string field(size, '\0');
        field.replace(0, std::string(t).size(), t);
        s += field;
        return *this;
    }
    BYTES& date(int day, int year, int leap) { return i16(static_cast<std::int16_t>(day)).i16(static_cast<std::int16_t>(year)).i32(leap); }
    BYTES& raw(const void* p, std::size_t n)
    {
        s.append(static_cast<const char*>(p), n);
        return *this;
    }
    BYTES& add(const BYTES& other) { s += other.s; return *this; }
};

inline std::string read_member(const std::string& archive, const char* name)
{
    ZIP_FILE* file = zopen(archive.c_str(), name, zip_mode_read, 0, 0);
    EXPECT_NE(file, nullptr);
    std::string out;
    char buffer[65536];
    // EXPECT_NE does not leave the function, so the loop tests file itself and a failed open
    // yields an empty string.
    for (std::size_t n; file && (n = zread(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
    zclose(&file);
    return out;
}

inline void write_member(const std::string& archive, const char* name, const std::string& bytes)
{
    ZIP_FILE* file = zopen(archive.c_str(), name, zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(zwrite(bytes.data(), bytes.size(), 1, file), 1u);
    zclose(&file);
}

}  // namespace manager_test
