// The page commands of a headless script: "shot <name>" leaves <name>.png (the last frame) and <name>.txt
// (the text of every object on the page, one a line) in the folder TACTIVO_SHOT_DIR names (the working
// folder without it); "click_text <text>" clicks the object on show whose text is <text> (leading blanks
// aside). A command that cannot be carried out writes "[Script] ..." on the error stream.
#pragma once

// Hands the page commands of the headless back-end to the local display.
void install_page_script_commands();
