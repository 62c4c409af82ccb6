// The commentary's sounds, synthesised: the crowd loop under the live lines and the event sounds that the
// events files name (cheers, groans, whistles, the ball on the post ...), written as 16-bit mono WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int sample_rate = 22050;

// Every sound the tool makes, by file name (the crowd loop first).
const std::vector<std::string>& sound_names();
// The samples of one sound; empty for a name the tool does not know.
std::vector<std::int16_t> synthesise(const std::string& name);
// The bytes of a WAV file of mono 16-bit samples.
std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples);
// Writes every sound into the folder; false when one cannot be written.
bool write_sounds(const std::string& folder);

}  // namespace soundgen
