// Every interface of this folder, with what fills it in the running game. One line a seam:
//   SEAM(interface, header stem, state, who)
// state  installed  a running game installs it; `who` is the file that does (and uninstalls it at the end)
//        pending    no subsystem fills it yet; `who` is the capability that will, and until then every caller
//                   takes the interface's documented default
//        passed     not a slot: an object handed to its user by reference (`who` says by whom)
// A seam that two subsystems could fill names its owner here, with the reason. A ctest reads the headers and
// this list: no interface twice, none missing; and a started game has installed exactly the installed ones.
// Include only where the list is walked (the shell and its tests): it names no types, only spellings.
//
// Owners decided where two subsystems could fill a seam:
// - HUMAN_MANAGER_SERVICES and HUMAN_TACTICS_SERVICES: one object of the human managers (code/manager) serves
//   both, so the tactics and the match day read the same tactic slot; which PC a manager sits at, and who is
//   at the screen, the shell's screen manager answers.
// - CLUB_RECORD_CALLS: one interface (club_records.h) for the league records and the players' club totals.
// - SEASON_SERVICES: the shell, from the players' statistics (rating average) and the competitions'
//   playable-nation calendars (season dates).
// - FIXTURE_LIST_SERVICES and STADIUM_SERVICES: the shell, from the competitions' fixture and stadium managers
//   in the match day's view of a fixture.
#pragma once

// Walks the seams as an X-macro: the caller passes the name of a four-argument macro, and each row
// expands to one call of it, in the order listed. Rows have no separators, so that macro must
// supply its own commas or semicolons. Interface, stem and state arrive as bare tokens, to be
// stringised or pasted; `who` is already a string literal. Stem scouting, for example, stands for
// code/services/scouting.h and recurs once for each interface there. Every row but the last needs
// its closing backslash, and a // comment inside would swallow the rows after it, because lines
// are joined before comments are removed.
#define TACTIVO_SEAMS(SEAM)                                                                                            \
    SEAM(HISTORY_TEXT_CALLS, awards, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(AWARD_DAY_CALLS, awards, installed, "code/shell/records_members.cpp")                                         \
    SEAM(BACKGROUND_SERVICES, backgrounds, installed, "code/shell/service_wiring.cpp")                                 \
    SEAM(FRIENDLY_CALLS, calendar_calls, installed, "code/comp/friendly.cpp")                                          \
    SEAM(RESERVE_CALLS, calendar_calls, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(NATIONAL_DUTY_CALLS, calendar_calls, installed, "code/shell/national_teams_member.cpp")                       \
    SEAM(CUP_LEG_CALLS, calendar_calls, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(COMP_FORM_CALLS, calendar_calls, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(CLUB_RECORD_CALLS, club_records, installed, "code/shell/records_members.cpp")                                 \
    SEAM(CLUB_RECORD_TEXT_SERVICES, club_records, installed, "code/shell/records_members.cpp")                         \
    SEAM(CLUB_HISTORY_QUERIES, club_history_queries, installed, "code/shell/records_members.cpp")                      \
    SEAM(COMPETITION_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SEASON_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(LEAGUE_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(COMPETITION_STANDING_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                      \
    SEAM(SQUAD_NUMBER_SERVICES, competitions, installed, "code/shell/seeding_members.cpp")                             \
    SEAM(KEY_NATION_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                                \
    SEAM(SEASON_BREAK_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(COMP_KIND_CALLS, competitions, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(COMP_SCREEN_SERVICES, comp_screens, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(STATS_SEASON_CALLS, competitions, installed, "code/shell/service_wiring.cpp")                                 \
    SEAM(STANDING_SERVICES, competitions, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(CONTINENTAL_PLACES_SERVICES, continental_places, installed, "code/shell/seeding_members.cpp")                 \
    SEAM(CONTRACT_CLAUSE_CALLS, contract_clauses, installed, "code/shell/subsystem_members.cpp")                       \
    SEAM(CONTRACT_MANAGER_SERVICES, contracts, installed, "code/shell/subsystem_members.cpp")                          \
    SEAM(CONTRACT_LOOKUP_CALLS, contract_lookups, installed, "code/shell/subsystem_members.cpp")                       \
    SEAM(CONTRACT_SCREEN_OPENERS, contract_screens, installed, "code/shell/service_wiring.cpp")                       \
    SEAM(PERSON_ACTION_SCREENS, person_screens, installed, "code/shell/service_wiring.cpp")                            \
    SEAM(TRANSFER_ACTION_SCREENS, person_screens, installed, "code/shell/service_wiring.cpp")                          \
    SEAM(TRANSFER_SCREEN_OPENERS, transfer_screens, installed, "code/shell/service_wiring.cpp")                       \
    SEAM(PART_EXCHANGE_PICKER, transfer_screens, installed, "code/shell/service_wiring.cpp")                          \
    SEAM(TRANSFER_STATUS_SCREENS, transfer_status_screens, installed, "code/shell/service_wiring.cpp")               \
    SEAM(LOAN_SCREEN_OPENERS, transfer_screens, installed, "code/shell/service_wiring.cpp")                           \
    SEAM(CONTRACT_GRIEVANCE_SERVICES, contracts, installed, "code/shell/subsystem_members.cpp")                        \
    SEAM(CONTRACT_MOOD_CALLS, contracts, installed, "code/shell/subsystem_members.cpp")                                \
    SEAM(CONTRACT_VALUE_SERVICES, contracts, installed, "code/shell/subsystem_members.cpp")                            \
    SEAM(CONTRACT_OFFER_CALLS, contracts, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(CONTRACT_PRICE_CALLS, contracts, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(CONTRACT_LOAN_CALLS, contracts, installed, "code/shell/subsystem_members.cpp")                                \
    SEAM(CONTRACT_REQUEST_CALLS, contracts, installed, "code/shell/subsystem_members.cpp")                             \
    SEAM(DISCIPLINE_SERVICES, discipline, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(AWOL_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                                        \
    SEAM(LOAN_BAN_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                                    \
    SEAM(BAN_APPEAL_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                                  \
    SEAM(FINE_COUNT_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                                  \
    SEAM(DISCIPLINE_CONTRACT_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                         \
    SEAM(DISCIPLINE_CONDITION_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                        \
    SEAM(FINE_BOARD_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                                \
    SEAM(DISCIPLINE_DAY_CALLS, discipline, installed, "code/shell/subsystem_members.cpp")                              \
    SEAM(DISCIPLINE_CALLS, discipline_calls, installed, "code/shell/subsystem_members.cpp")                            \
    SEAM(DRESSING_ROOM_NEWS_SERVICES, dressing_room, installed, "code/shell/service_wiring.cpp")                       \
    SEAM(ABSENCE_SERVICES, dressing_room, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(DISPUTE_SERVICES, dressing_room, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(FINANCE_SERVICES, finance, installed, "code/shell/service_wiring.cpp")                                        \
    SEAM(CURRENCY_SERVICES, finance, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(FINANCE_CONTRACT_SERVICES, finance_calls, installed, "code/shell/subsystem_members.cpp")                      \
    SEAM(FINANCE_WORLD_SERVICES, finance_calls, installed, "code/shell/service_wiring.cpp")                            \
    SEAM(STADIUM_SERVICES, fixtures, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(FIXTURE_LIST_SERVICES, fixtures, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(FIXTURE_SERVICES, fixtures, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(FRIENDLY_NEWS_CALLS, friendly_news, installed, "code/comp/friendly.cpp")                                      \
    SEAM(GAME_OPTION_SERVICES, game_options, installed, "code/shell/service_wiring.cpp")                            \
    SEAM(HALL_OF_FAME_SERVICES, hall_of_fame, installed, "code/shell/records_members.cpp")                             \
    SEAM(HUMAN_MANAGER_SERVICES, human_managers, installed, "code/shell/subsystem_members.cpp")                        \
    SEAM(FA_HEARING_SERVICES, fa_hearings, installed, "code/shell/subsystem_members.cpp")                              \
    SEAM(BOARD_MATCH_CALLS, fa_hearings, installed, "code/shell/service_wiring.cpp")                                   \
    SEAM(MANAGER_PRESSURE_CALLS, manager_pressure, installed, "code/shell/service_wiring.cpp")                         \
    SEAM(MANAGER_DECISION_CALLS, manager_decisions, installed, "code/shell/service_wiring.cpp")                        \
    SEAM(MANAGER_JOB_CALLS, manager_jobs, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(STAFF_JOB_RATER, manager_jobs, passed, "MANAGER_JOB_CALLS::staff_job_rater, to a search that rates many")     \
    SEAM(BOARD_RELATION_CALLS, manager_jobs, installed, "code/shell/subsystem_members.cpp")                            \
    SEAM(MANAGER_TENURE_CALLS, manager_tenure, installed, "code/shell/tenure_link.cpp")                                \
    SEAM(MANAGER_SERVICES, managers, installed, "code/shell/subsystem_members.cpp")                                    \
    SEAM(HUMAN_TACTICS_SERVICES, managers, installed, "code/shell/subsystem_members.cpp")                              \
    SEAM(MATCH_RESULT_SERVICES, match_results, installed, "code/shell/service_wiring.cpp")                             \
    SEAM(MATCH_STORY_SERVICES, match_results, installed, "code/shell/media_member.cpp")                                \
    SEAM(CONTRACT_MOOD_SERVICES, match_results, installed, "code/shell/subsystem_members.cpp")                         \
    SEAM(MATCH_WATCHER_SERVICES, match_watchers, installed, "code/shell/subsystem_members.cpp")                        \
    SEAM(WEATHER_SERVICES, matchday, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(RECORDED_MATCH_LINES, matchday, passed, "the match day, to the result steps")                                 \
    SEAM(MATCH_DAY_SERVICES, matchday, installed, "code/shell/service_wiring.cpp")                                     \
    SEAM(MATCH_EVENT_SERVICES, match_events, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(MATCH_EVENT_SINK, match_events, passed, "the match event services, to the match engine (its handler)")         \
    SEAM(MATCH_SOUND_CALLS, match_events, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(MATCH_DAY_CALLS, matchday, installed, "code/shell/service_wiring.cpp")                                        \
    SEAM(MATCH_SERVICES, matches, installed, "code/shell/service_wiring.cpp")                                          \
    SEAM(MATCH_IN_PLAY, matches, passed, "the match engine, to the match day while a match is played")                 \
    SEAM(MEDIA_DAY_CALLS, media, installed, "code/shell/media_member.cpp")                                             \
    SEAM(PRESS_TRANSFER_CALLS, media, installed, "code/shell/media_member.cpp")                                        \
    SEAM(PRESS_STORE_DAY_CALLS, media, installed, "code/shell/media_member.cpp")                                       \
    SEAM(PRESS_ANSWER_CALLS, media, installed, "code/shell/media_member.cpp")                                          \
    SEAM(PRESS_OUTLET_CALLS, media, installed, "code/shell/media_member.cpp")                                          \
    SEAM(PRESS_BOARD_CALLS, press_board, installed, "code/shell/media_member.cpp")                                     \
    SEAM(PRESS_ARCHIVE_SERVICES, media, installed, "code/shell/media_member.cpp")                                      \
    SEAM(MENUBAR_CALLS, menubar_calls, installed, "code/shell/service_wiring.cpp")                                     \
    SEAM(MENUBAR_QUERIES, menubar_queries, installed, "code/matchday/screens/match_screen_wiring.cpp")                \
    SEAM(NATIONAL_TEAM_SERVICES, national_teams, installed, "code/shell/national_teams_member.cpp")                    \
    SEAM(NATIONAL_DUTY_SERVICES, national_teams, installed, "code/shell/national_teams_member.cpp")                    \
    SEAM(NATIONAL_INJURY_CALLS, national_teams, installed, "code/shell/national_teams_member.cpp")                     \
    SEAM(NATIONAL_TOURNAMENT_SERVICES, national_teams, installed, "code/shell/national_teams_member.cpp")              \
    SEAM(PREMATCH_SCREEN_OPENERS, match_screens, installed, "code/shell/service_wiring.cpp")                           \
    SEAM(MATCH_TACTICS_SCREENS, match_screens, installed, "code/shell/service_wiring.cpp")                             \
    SEAM(CLUB_TACTICS_SCREENS, match_screens, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(CLUB_TRAINING_SCREENS, training_screens, installed, "code/shell/service_wiring.cpp")                          \
    SEAM(PLAYER_STATUS_CALLS, training_screens, installed, "code/shell/service_wiring.cpp")                            \
    SEAM(OFFICIAL_STATS_VIEW, match_screens, installed, "code/matchday/screens/match_screen_wiring.cpp")               \
    SEAM(NATIONAL_TEAM_DAY_CALLS, national_teams, installed, "code/shell/national_teams_member.cpp")                   \
    SEAM(NATIONAL_DUTY_ON_DATE_SERVICES, national_teams, installed, "code/shell/national_teams_member.cpp")            \
    SEAM(NATIONAL_COMPETITION_SERVICES, national_teams, installed, "code/shell/national_teams_member.cpp")             \
    SEAM(NETWORK_SERVER_SERVICES, network, installed, "code/shell/service_wiring.cpp")                                 \
    SEAM(NEWS_SERVICES, news, installed, "code/shell/service_wiring.cpp")                                              \
    SEAM(NEWS_DAY_CALLS, news, installed, "code/shell/service_wiring.cpp")                                             \
    SEAM(NEWS_RESPONSE_SCREENS, news_decisions, installed, "code/shell/service_wiring.cpp")                            \
    SEAM(TRANSFER_RESPONSE_CALLS, news_decisions, installed, "code/shell/service_wiring.cpp")                          \
    SEAM(CONTRACT_RESPONSE_CALLS, news_decisions, installed, "code/shell/subsystem_members.cpp")                       \
    SEAM(JOB_RESPONSE_CALLS, news_decisions, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(FRIENDLY_RESPONSE_CALLS, news_decisions, installed, "code/comp/friendly.cpp")                                 \
    SEAM(COMP_RESPONSE_CALLS, news_decisions, installed, "code/shell/seeding_members.cpp")                             \
    SEAM(NATIONAL_RESPONSE_CALLS, news_decisions, installed, "code/shell/national_teams_member.cpp")                   \
    SEAM(BAN_RESPONSE_CALLS, news_decisions, installed, "code/shell/subsystem_members.cpp")                            \
    SEAM(NEWS_RESPONSE_SERVICES, news_responses, installed, "code/shell/service_wiring.cpp")                           \
    SEAM(NEWS_STORE_SERVICES, news_store, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(PAGE_FRAME_CALLS, page_frame, installed, "code/shell/service_wiring.cpp")                                     \
    SEAM(SCREEN_SHELL_SERVICES, screen_shell, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(PLAYER_STATS_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                                 \
    SEAM(INJURY_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                                       \
    SEAM(PLAYER_FITNESS_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(PLAYER_PROFILE_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                               \
    SEAM(LANGUAGE_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                                     \
    SEAM(INJURY_LOAD_SERVICES, people, installed, "code/shell/subsystem_members.cpp")                                  \
    SEAM(PLAYER_REGEN_CALLS, people, installed, "code/shell/regen_members.cpp")                                       \
    SEAM(CLUB_EVENT_CALLS, people, installed, "code/shell/subsystem_members.cpp")                                      \
    SEAM(PLAYER_REGEN_DAY_CALLS, people, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(STATS_ARCHIVE_CALLS, people, installed, "code/shell/subsystem_members.cpp")                                   \
    SEAM(VIRTUAL_STAFF_CALLS, people, installed, "code/shell/regen_members.cpp")                                      \
    SEAM(REGEN_WORLD_CALLS, regen_world, installed, "code/shell/service_wiring.cpp")                                   \
    SEAM(ASSISTANT_REPORT_SERVICES, player_reactions, installed, "code/shell/service_wiring.cpp")                       \
    SEAM(PLAYER_TRAINING_ENTRY_SERVICES, player_reactions, installed, "code/shell/service_wiring.cpp")                  \
    SEAM(PRESS_STORY_SERVICES, player_stories, installed, "code/shell/media_member.cpp")                               \
    SEAM(PRESS_RUMOUR_CALLS, press_rumours, installed, "code/shell/media_member.cpp")                                  \
    SEAM(PROGRESS_LINE_CALLS, progress_line, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SHORTLIST_SERVICES, player_stories, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(TRANSFER_OFFER_SERVICES, player_stories, installed, "code/shell/service_wiring.cpp")                          \
    SEAM(SHORTLIST_RATING_INPUTS, rating_inputs, installed, "code/shell/service_wiring.cpp")                           \
    SEAM(STAFF_RECORD_SERVICES, records_history, installed, "code/shell/records_members.cpp")                          \
    SEAM(CLUB_HISTORY_SERVICES, records_history, installed, "code/shell/records_members.cpp")                          \
    SEAM(CAREER_EFFECT_CALLS, records_history, installed, "code/shell/service_wiring.cpp")                             \
    SEAM(RULING_BODY_SERVICES, ruling_bodies, installed, "code/shell/subsystem_members.cpp")                           \
    SEAM(RULING_BODY_CALLS, ruling_bodies, installed, "code/shell/subsystem_members.cpp")                              \
    SEAM(SEEDING_DAY_CALLS, ruling_bodies, installed, "code/shell/seeding_members.cpp")                                \
    SEAM(SAVED_GAME_OBJECT, saved_game, passed, "each running manager, to the shell's table of saved objects")         \
    SEAM(FOG_OF_WAR_SERVICES, scouting, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(SCOUTED_FIXTURE_SERVICES, scouting, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SCOUTING_DAY_CALLS, scouting, installed, "code/shell/service_wiring.cpp")                                     \
    SEAM(SCOUTING_SERVICES, scouting, installed, "code/shell/service_wiring.cpp")                                      \
    SEAM(TURN_SCREEN_OPENERS, screen_openers, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(LEAGUE_TABLE_SERVICES, season_ends, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SEASON_CLOSE_SERVICES, season_ends, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SEEDING_CALLS, seeding, installed, "code/shell/seeding_members.cpp")                                          \
    SEAM(CONTINENTAL_SEEDING_SERVICES, seeding, installed, "code/shell/seeding_members.cpp")                           \
    SEAM(SHELL_SCREEN_OPENERS, shell_screens, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(SQUAD_CONTRACT_CALLS, squad_contracts, installed, "code/shell/seeding_members.cpp")                           \
    SEAM(SQUAD_STATUS_CALLS, squad_status, installed, "code/shell/subsystem_members.cpp")                              \
    SEAM(STORY_CALLS, stories, installed, "code/shell/service_wiring.cpp")                                             \
    SEAM(TACTICS_SERVICES, tactics, installed, "code/shell/service_wiring.cpp")                                        \
    SEAM(TRAINING_SERVICES, tactics, installed, "code/shell/service_wiring.cpp")                                       \
    SEAM(FORMATION_SERVICES, tactics, installed, "code/shell/subsystem_members.cpp")                                   \
    SEAM(TRANSFER_SERVICES, transfers, installed, "code/shell/service_wiring.cpp")                                     \
    SEAM(TRANSFER_RULE_SERVICES, transfers, installed, "code/shell/service_wiring.cpp")                                \
    SEAM(INJURY_MARKET_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                   \
    SEAM(TRANSFER_MARKET_SERVICES, transfers, installed, "code/shell/service_wiring.cpp")                              \
    SEAM(TRANSFER_DAY_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(TRANSFER_CONTRACT_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                               \
    SEAM(SHORTLIST_RATING_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                \
    SEAM(SHORTLIST_PLAN_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                  \
    SEAM(DEAL_VERDICT_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                    \
    SEAM(TRANSFER_RELEASE_SERVICES, transfers, installed, "code/shell/service_wiring.cpp")                             \
    SEAM(TRANSFER_RECORD_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                 \
    SEAM(CUP_TIE_CALLS, transfers, installed, "code/shell/service_wiring.cpp")                                         \
    SEAM(INTERNATIONAL_COUNT_CALLS, transfers, installed, "code/shell/national_teams_member.cpp")                      \
    SEAM(COMP_RECORD_HISTORY, comp_screens, passed, "the competition screen answers, to the competition history screen")
