// The random generator's state as a member of the saved game ("random.dat", 16 bytes: int32 cursor, int32
// last entry, int32 offset, uint32 run-time state), so that a loaded game goes on drawing exactly what the
// uninterrupted one would have drawn.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

inline constexpr const char* random_member_name = "random.dat";

class RANDOM_NUMBERS_MEMBER : public SAVED_GAME_OBJECT {
public:
    int save_to_disk(ZIP_ARCHIVE& archive, int kind, int format) const override;
};

// Reads the member and makes its state the generator's; null (the generator untouched) when the member
// is missing, short or out of range.
std::unique_ptr<SAVED_GAME_OBJECT> load_random_member(ZIP_ARCHIVE& archive);
