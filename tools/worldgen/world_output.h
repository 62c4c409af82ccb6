// Writes a built world as a data folder: index.dat and the table files, eng.lng, an English-only
// language.ldb, weather.cfg, a default game.cfg and an example auto_setup.cfg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "code/database/records/database_folder.h"

class DATABASE_TABLES;

namespace world {

using ::WRITTEN_TABLE;

// Writes every file into `folder` (which must exist); each file is written safely. False with a message
// when a file cannot be written.
bool write_world_folder(const DATABASE_TABLES& tables, const std::string& weather_cfg_text, const std::string& folder,
                        std::vector<WRITTEN_TABLE>& written, std::string& error);

// Copies the first season's European qualifiers (world/euro.cfg of the sources, UTF-8) into `folder` as
// euro.cfg in the game's code page. False with a message when it cannot be read, converted or written.
bool write_euro_config(const std::string& sources_folder, const std::string& folder, std::string& error);

// The name file of the tables' names (the eng.lng layout).
std::vector<std::uint8_t> build_name_file(const DATABASE_TABLES& tables);

// game.cfg with the installation's defaults: English, pounds, monthly auto-save interval, outline faces.
std::vector<std::uint8_t> build_default_game_config();

// An example automatic set-up file: English leagues in the foreground, a few others behind them.
std::string example_auto_setup_text();

}  // namespace world
