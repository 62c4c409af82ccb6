// The days between the database's start and the human managers' start day, run without turns or screens.
#pragma once

// Runs the calendar from game_date up to game_start_date (the matches and the competitions in every part
// of the day, a shortened evening list), then sets the last processed part of day to the evening before,
// builds the shortlists and sets every squad player's start fitness.
void run_pre_game_days();
