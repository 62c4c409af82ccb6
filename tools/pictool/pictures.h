// The project's own background pictures, drawn from simple shapes: 800 x 600 pictures in 5-6-5 pixels.
#pragma once

#include <string>
#include <vector>

#include "tools/rgntool/rgn_writer.h"

namespace pictool {

struct DRAWN_PICTURE {
    const char* file_name;   // in the pictures folder
    const char* section;     // the general section of pics.cfg that lists it
    const char* entry;       // its entry's name there
    rgntool::RGN_IMAGE (*draw)();
};

rgntool::RGN_IMAGE draw_pitch();
rgntool::RGN_IMAGE draw_stand();
rgntool::RGN_IMAGE draw_trophy_room();
rgntool::RGN_IMAGE draw_boardroom();

// Every picture the tool draws, in the order pics.cfg lists them.
const std::vector<DRAWN_PICTURE>& drawn_pictures();
// The text of pics.cfg: the general sections with their pictures; the sections named after database
// objects stay empty until an installation adds pictures of its own.
std::string pics_cfg_text();
// Writes every picture and pics.cfg into the folder (made when missing); false with a reason on failure.
bool write_pictures(const std::string& folder, std::string& error);

}  // namespace pictool
