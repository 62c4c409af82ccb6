// The written histories' default picture: a trophy before a globe on a night-blue ground, 257 x 335 pixels in
// 5-6-5, as the history pop-up shows it beside the text.
#pragma once

#include <string>

#include "tools/rgntool/rgn_writer.h"

namespace histtool {

inline constexpr int picture_width = 257, picture_height = 335;
inline constexpr const char* default_picture_name = "wcup.hsr";

rgntool::RGN_IMAGE draw_history_picture();
// Copies every ".his" file of the source folder and writes the default picture into the target folder (made
// when missing); false with a reason on failure.
bool write_histories(const std::string& source, const std::string& target, std::string& error);

}  // namespace histtool
