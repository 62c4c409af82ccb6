// The press store's answers to the other subsystems (the daily player update, the match day, the match
// engine, the news) while the store exists.
#pragma once

// Installs them, and takes them out again.
void install_media_services();
void uninstall_media_services();
