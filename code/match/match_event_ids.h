// Every event id the engine posts, written once: the id, the name the engine posts it by, and the routines
// that post it. The commentary's events configuration is written against this index; an id of 8000..8676
// that is not listed here is the configuration's own. Ids without one fixed meaning carry the name of the
// family of play that posts them and their number within the 677 ids.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// X(id, name, posting routines)
#define TACTIVO_MATCH_EVENT_IDS(X) \
    X(8000, take_on_0, "MATCH_PLAYER::take_on") \
    X(8001, move_1, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8002, move_2, "MATCH_PLAYER::move_to") \
    X(8003, shot_3, "MATCH_PLAYER::shoot") \
    X(8004, decision_4, "MATCH_PLAYER::decide_on_ball") \
    X(8005, move_5, "MATCH_PLAYER::move_to") \
    X(8006, move_6, "MATCH_PLAYER::move_to, MATCH_PLAYER::defend") \
    X(8007, control_7, "MATCH_PLAYER::control_ball") \
    X(8008, move_8, "MATCH_PLAYER::move_to") \
    X(8009, move_9, "MATCH_PLAYER::move_to") \
    X(8010, move_10, "MATCH_PLAYER::move_to") \
    X(8012, move_12, "MATCH_PLAYER::move_to") \
    X(8013, move_13, "MATCH_PLAYER::move_to") \
    X(8014, move_14, "MATCH_PLAYER::move_to") \
    X(8016, move_16, "MATCH_PLAYER::move_to") \
    X(8017, move_17, "MATCH_PLAYER::move_to") \
    X(8018, move_18, "MATCH_PLAYER::move_to") \
    X(8019, move_19, "MATCH_PLAYER::move_to") \
    X(8020, move_20, "MATCH_PLAYER::move_to") \
    X(8021, move_21, "MATCH_PLAYER::move_to") \
    X(8022, injured_plays_on, "ZEV_MATCH_ENGINE::handle_injured_players") \
    X(8023, injured_carried_off, "ZEV_MATCH_ENGINE::handle_injured_players") \
    X(8024, injury_24, "ZEV_MATCH_ENGINE::handle_injured_players") \
    X(8025, substitution_25, "MATCH_MANAGER::make_substitutions") \
    X(8026, substitution_26, "MATCH_MANAGER::make_substitutions") \
    X(8027, substitution_27, "MATCH_MANAGER::make_substitutions") \
    X(8028, substitution_28, "MATCH_MANAGER::make_substitutions") \
    X(8029, control_29, "MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8030, interception_30, "MATCH_PLAYER::contest_pass, MATCH_PLAYER::take_on") \
    X(8031, interception_31, "MATCH_PLAYER::contest_pass") \
    X(8032, move_32, "MATCH_PLAYER::move_to") \
    X(8033, move_33, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8034, move_34, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8036, move_36, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8037, take_on_37, "MATCH_PLAYER::take_on") \
    X(8038, take_on_38, "MATCH_PLAYER::take_on") \
    X(8039, pass_39, "MATCH_PLAYER::pass") \
    X(8041, pass_41, "MATCH_PLAYER::pass") \
    X(8042, pass_42, "MATCH_PLAYER::pass") \
    X(8043, pass_43, "MATCH_PLAYER::pass") \
    X(8045, pass_45, "MATCH_PLAYER::pass") \
    X(8047, pass_47, "MATCH_PLAYER::pass") \
    X(8048, pass_48, "MATCH_PLAYER::pass") \
    X(8049, interception_49, "MATCH_PLAYER::contest_pass, MATCH_PLAYER::pass") \
    X(8050, pass_50, "MATCH_PLAYER::pass") \
    X(8051, pass_51, "MATCH_PLAYER::pass") \
    X(8052, kick_off, "ZEV_MATCH_ENGINE::step") \
    X(8053, corner, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal, ZEV_MATCH_ENGINE::ball_out_of_play") \
    X(8054, throw_in, "ZEV_MATCH_ENGINE::ball_out_of_play") \
    X(8055, goal_kick, "ZEV_MATCH_ENGINE::ball_out_of_play") \
    X(8056, pass_56, "MATCH_PLAYER::pass, MATCH_PLAYER::shoot") \
    X(8057, free_kick, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8058, penalty, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8059, pass_59, "MATCH_PLAYER::pass") \
    X(8060, pass_60, "MATCH_PLAYER::pass") \
    X(8061, pass_61, "MATCH_PLAYER::pass") \
    X(8062, pass_62, "MATCH_PLAYER::pass") \
    X(8063, shot_value_63, "MATCH_PLAYER::get_shot_score") \
    X(8064, pass_64, "MATCH_PLAYER::pass") \
    X(8065, shot_value_65, "MATCH_PLAYER::get_shot_score") \
    X(8068, take_on_68, "MATCH_PLAYER::take_on") \
    X(8069, take_on_69, "MATCH_PLAYER::take_on") \
    X(8070, shot_value_70, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8071, shot_71, "MATCH_PLAYER::shoot") \
    X(8072, shot_72, "MATCH_PLAYER::shoot") \
    X(8073, shot_value_73, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8074, shot_74, "MATCH_PLAYER::shoot") \
    X(8075, shot_value_75, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8076, shot_76, "MATCH_PLAYER::shoot") \
    X(8077, shot_value_77, "MATCH_PLAYER::get_shot_score") \
    X(8078, shot_value_78, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8079, shot_79, "MATCH_PLAYER::shoot") \
    X(8080, shot_80, "MATCH_PLAYER::shoot") \
    X(8081, shot_value_81, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8082, shot_value_82, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8083, shot_value_83, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8084, shot_84, "MATCH_PLAYER::shoot") \
    X(8085, shot_85, "MATCH_PLAYER::shoot") \
    X(8086, shot_value_86, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8087, shot_87, "MATCH_PLAYER::shoot") \
    X(8088, shot_88, "MATCH_PLAYER::shoot") \
    X(8089, shot_value_89, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8090, shot_90, "MATCH_PLAYER::shoot") \
    X(8091, shot_91, "MATCH_PLAYER::shoot") \
    X(8092, shot_value_92, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8093, shot_value_93, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8094, shot_94, "MATCH_PLAYER::shoot") \
    X(8095, shot_95, "MATCH_PLAYER::shoot") \
    X(8096, shot_96, "MATCH_PLAYER::shoot") \
    X(8097, shot_97, "MATCH_PLAYER::shoot") \
    X(8098, shot_value_98, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8099, shot_value_99, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8100, shot_100, "MATCH_PLAYER::shoot") \
    X(8101, shot_value_101, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8102, shot_102, "MATCH_PLAYER::shoot") \
    X(8103, shot_value_103, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8104, shot_value_104, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8105, shot_value_105, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8106, shot_value_106, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8107, shot_value_107, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8108, shot_value_108, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8109, shot_value_109, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8110, shot_value_110, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8111, shot_value_111, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8112, shot_value_112, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8113, shot_value_113, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8114, shot_114, "MATCH_PLAYER::shoot") \
    X(8115, shot_value_115, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8116, shot_116, "MATCH_PLAYER::shoot") \
    X(8117, shot_value_117, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8118, shot_value_118, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8119, shot_value_119, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8120, shot_value_120, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8121, shot_value_121, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8122, shot_value_122, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8123, shot_value_123, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8124, shot_value_124, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8125, shot_value_125, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8126, shot_value_126, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8127, shot_127, "MATCH_PLAYER::shoot") \
    X(8128, shot_128, "MATCH_PLAYER::shoot") \
    X(8129, shot_129, "MATCH_PLAYER::shoot") \
    X(8130, shot_130, "MATCH_PLAYER::shoot") \
    X(8131, shot_131, "MATCH_PLAYER::shoot") \
    X(8132, shot_132, "MATCH_PLAYER::shoot") \
    X(8133, shot_133, "MATCH_PLAYER::shoot") \
    X(8134, shot_134, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8135, shot_135, "MATCH_PLAYER::shoot") \
    X(8136, shot_136, "MATCH_PLAYER::shoot") \
    X(8137, shot_137, "MATCH_PLAYER::shoot") \
    X(8138, shot_138, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8139, shot_139, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8140, quick_goal, "ZEV_MATCH_ENGINE::simulate_quick_match, MATCH_PLAYER::shoot") \
    X(8141, goal_mouth_141, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8142, quick_penalty_saved, "ZEV_MATCH_ENGINE::simulate_quick_match, MATCH_PLAYER::shoot") \
    X(8143, quick_penalty_goal, "ZEV_MATCH_ENGINE::simulate_quick_match, MATCH_PLAYER::shoot") \
    X(8144, shot_144, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8145, shot_145, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8146, shot_146, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8149, shot_149, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8150, shot_150, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8151, shot_151, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8152, shot_152, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8153, shot_153, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8154, shot_154, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8155, shot_155, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8156, shot_156, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8157, shot_157, "MATCH_PLAYER::shoot") \
    X(8158, shot_158, "MATCH_PLAYER::shoot") \
    X(8159, shot_159, "MATCH_PLAYER::shoot") \
    X(8160, shot_160, "MATCH_PLAYER::shoot") \
    X(8161, shot_161, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8162, interception_162, "MATCH_PLAYER::contest_pass, MATCH_PLAYER::take_on") \
    X(8163, take_on_163, "MATCH_PLAYER::take_on") \
    X(8164, shot_164, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8165, shot_165, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8166, shot_166, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8167, take_on_167, "MATCH_PLAYER::take_on") \
    X(8168, interception_168, "MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8169, move_169, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8170, shot_170, "MATCH_PLAYER::shoot") \
    X(8171, shot_171, "MATCH_PLAYER::shoot") \
    X(8172, shot_172, "MATCH_PLAYER::shoot") \
    X(8173, shot_173, "MATCH_PLAYER::shoot") \
    X(8174, shot_174, "MATCH_PLAYER::shoot") \
    X(8175, shot_175, "MATCH_PLAYER::shoot") \
    X(8176, shot_176, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8177, shot_177, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8178, shot_178, "MATCH_PLAYER::shoot") \
    X(8179, shot_179, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8180, move_180, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8181, whistle_181, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8182, professional_foul_red_card, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8183, second_yellow_card, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8184, red_card, "ZEV_MATCH_ENGINE::simulate_quick_match, ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8185, yellow_card, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8189, take_on_189, "MATCH_PLAYER::take_on") \
    X(8190, take_on_190, "MATCH_PLAYER::take_on") \
    X(8191, shot_191, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8192, shot_192, "MATCH_PLAYER::shoot") \
    X(8193, through_on_aggregate, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8194, quick_shootout_start, "ZEV_MATCH_ENGINE::step") \
    X(8195, played_shootout_start, "ZEV_MATCH_ENGINE::step") \
    X(8196, shootout_won, "ZEV_MATCH_ENGINE::take_shootout_kick") \
    X(8197, shootout_kick_to_stay_in, "ZEV_MATCH_ENGINE::take_shootout_kick") \
    X(8198, shootout_kick_to_win, "ZEV_MATCH_ENGINE::take_shootout_kick") \
    X(8199, substitution_made, "MATCH_MANAGER::reorganise") \
    X(8200, shot_200, "MATCH_PLAYER::shoot") \
    X(8201, move_201, "MATCH_PLAYER::move_to") \
    X(8202, shot_202, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8203, shot_203, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8204, shot_204, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8205, shot_205, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8206, shot_206, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8207, shot_207, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8208, shot_208, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8209, shot_209, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8210, shot_210, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8211, shot_211, "MATCH_PLAYER::shoot") \
    X(8213, shot_213, "MATCH_PLAYER::shoot") \
    X(8214, shot_214, "MATCH_PLAYER::shoot") \
    X(8216, shot_216, "MATCH_PLAYER::shoot") \
    X(8217, shot_217, "MATCH_PLAYER::shoot") \
    X(8218, shot_218, "MATCH_PLAYER::shoot") \
    X(8219, shot_219, "MATCH_PLAYER::shoot") \
    X(8222, shot_222, "MATCH_PLAYER::shoot") \
    X(8223, shot_223, "MATCH_PLAYER::shoot") \
    X(8224, shot_224, "MATCH_PLAYER::shoot") \
    X(8225, pass_225, "MATCH_PLAYER::pass") \
    X(8226, pass_226, "MATCH_PLAYER::pass") \
    X(8227, pass_227, "MATCH_PLAYER::pass") \
    X(8228, pass_228, "MATCH_PLAYER::pass") \
    X(8229, pass_229, "MATCH_PLAYER::pass") \
    X(8230, pass_230, "MATCH_PLAYER::pass") \
    X(8231, pass_231, "MATCH_PLAYER::pass") \
    X(8232, pass_232, "MATCH_PLAYER::pass") \
    X(8233, pass_233, "MATCH_PLAYER::pass") \
    X(8234, pass_234, "MATCH_PLAYER::pass") \
    X(8235, pass_235, "MATCH_PLAYER::pass") \
    X(8236, pass_236, "MATCH_PLAYER::pass") \
    X(8237, pass_237, "MATCH_PLAYER::pass") \
    X(8238, pass_238, "MATCH_PLAYER::pass") \
    X(8239, pass_239, "MATCH_PLAYER::pass") \
    X(8240, pass_240, "MATCH_PLAYER::pass") \
    X(8241, pass_241, "MATCH_PLAYER::pass") \
    X(8242, pass_242, "MATCH_PLAYER::pass") \
    X(8243, pass_243, "MATCH_PLAYER::pass") \
    X(8244, pass_244, "MATCH_PLAYER::pass") \
    X(8245, pass_245, "MATCH_PLAYER::pass") \
    X(8246, pass_246, "MATCH_PLAYER::pass") \
    X(8247, pass_247, "MATCH_PLAYER::pass") \
    X(8248, pass_248, "MATCH_PLAYER::pass") \
    X(8249, pass_249, "MATCH_PLAYER::pass") \
    X(8250, pass_250, "MATCH_PLAYER::pass") \
    X(8251, pass_251, "MATCH_PLAYER::pass") \
    X(8252, pass_252, "MATCH_PLAYER::pass") \
    X(8253, pass_253, "MATCH_PLAYER::pass") \
    X(8254, pass_254, "MATCH_PLAYER::pass") \
    X(8255, pass_255, "MATCH_PLAYER::pass") \
    X(8256, pass_256, "MATCH_PLAYER::pass") \
    X(8257, pass_257, "MATCH_PLAYER::pass") \
    X(8258, pass_258, "MATCH_PLAYER::pass") \
    X(8259, pass_259, "MATCH_PLAYER::pass") \
    X(8260, pass_260, "MATCH_PLAYER::pass") \
    X(8261, pass_261, "MATCH_PLAYER::pass") \
    X(8262, pass_262, "MATCH_PLAYER::pass") \
    X(8263, pass_263, "MATCH_PLAYER::pass") \
    X(8264, pass_264, "MATCH_PLAYER::pass") \
    X(8265, pass_265, "MATCH_PLAYER::pass") \
    X(8266, pass_266, "MATCH_PLAYER::pass") \
    X(8267, pass_267, "MATCH_PLAYER::pass") \
    X(8268, pass_268, "MATCH_PLAYER::pass") \
    X(8269, pass_269, "MATCH_PLAYER::pass") \
    X(8270, pass_270, "MATCH_PLAYER::pass") \
    X(8271, pass_271, "MATCH_PLAYER::pass") \
    X(8272, pass_272, "MATCH_PLAYER::pass") \
    X(8273, pass_273, "MATCH_PLAYER::pass") \
    X(8274, pass_274, "MATCH_PLAYER::pass") \
    X(8275, pass_275, "MATCH_PLAYER::pass") \
    X(8276, pass_276, "MATCH_PLAYER::pass") \
    X(8277, pass_277, "MATCH_PLAYER::pass") \
    X(8278, pass_278, "MATCH_PLAYER::pass") \
    X(8279, pass_279, "MATCH_PLAYER::pass") \
    X(8280, pass_280, "MATCH_PLAYER::pass") \
    X(8281, pass_281, "MATCH_PLAYER::pass") \
    X(8282, pass_282, "MATCH_PLAYER::pass") \
    X(8283, pass_283, "MATCH_PLAYER::pass") \
    X(8284, pass_284, "MATCH_PLAYER::pass") \
    X(8285, pass_285, "MATCH_PLAYER::pass") \
    X(8286, pass_286, "MATCH_PLAYER::pass") \
    X(8287, pass_287, "MATCH_PLAYER::pass") \
    X(8288, pass_288, "MATCH_PLAYER::pass") \
    X(8289, pass_289, "MATCH_PLAYER::pass") \
    X(8290, pass_290, "MATCH_PLAYER::pass") \
    X(8291, pass_291, "MATCH_PLAYER::pass") \
    X(8292, pass_292, "MATCH_PLAYER::pass") \
    X(8293, pass_293, "MATCH_PLAYER::pass") \
    X(8294, pass_294, "MATCH_PLAYER::pass") \
    X(8295, pass_295, "MATCH_PLAYER::pass") \
    X(8296, pass_296, "MATCH_PLAYER::pass") \
    X(8297, pass_297, "MATCH_PLAYER::pass") \
    X(8298, pass_298, "MATCH_PLAYER::pass") \
    X(8299, pass_299, "MATCH_PLAYER::pass") \
    X(8300, pass_300, "MATCH_PLAYER::pass") \
    X(8301, pass_301, "MATCH_PLAYER::pass") \
    X(8302, pass_302, "MATCH_PLAYER::pass") \
    X(8303, pass_303, "MATCH_PLAYER::pass") \
    X(8304, pass_304, "MATCH_PLAYER::pass") \
    X(8305, pass_305, "MATCH_PLAYER::pass") \
    X(8306, pass_306, "MATCH_PLAYER::pass") \
    X(8307, pass_307, "MATCH_PLAYER::pass") \
    X(8308, pass_308, "MATCH_PLAYER::pass") \
    X(8309, pass_309, "MATCH_PLAYER::pass") \
    X(8310, pass_310, "MATCH_PLAYER::pass") \
    X(8311, pass_311, "MATCH_PLAYER::pass") \
    X(8312, pass_312, "MATCH_PLAYER::pass") \
    X(8313, pass_313, "MATCH_PLAYER::pass") \
    X(8314, pass_314, "MATCH_PLAYER::pass") \
    X(8315, pass_315, "MATCH_PLAYER::pass") \
    X(8316, pass_316, "MATCH_PLAYER::pass") \
    X(8317, pass_317, "MATCH_PLAYER::pass") \
    X(8318, pass_318, "MATCH_PLAYER::pass") \
    X(8319, pass_319, "MATCH_PLAYER::pass") \
    X(8320, pass_320, "MATCH_PLAYER::pass") \
    X(8321, pass_321, "MATCH_PLAYER::pass") \
    X(8322, pass_322, "MATCH_PLAYER::pass") \
    X(8323, pass_323, "MATCH_PLAYER::pass") \
    X(8324, pass_324, "MATCH_PLAYER::pass") \
    X(8325, pass_325, "MATCH_PLAYER::pass") \
    X(8326, pass_326, "MATCH_PLAYER::pass") \
    X(8327, pass_327, "MATCH_PLAYER::pass") \
    X(8328, pass_328, "MATCH_PLAYER::pass") \
    X(8329, pass_329, "MATCH_PLAYER::pass") \
    X(8330, pass_330, "MATCH_PLAYER::pass") \
    X(8331, pass_331, "MATCH_PLAYER::pass") \
    X(8332, pass_332, "MATCH_PLAYER::pass") \
    X(8333, pass_333, "MATCH_PLAYER::pass") \
    X(8334, pass_334, "MATCH_PLAYER::pass") \
    X(8335, pass_335, "MATCH_PLAYER::pass") \
    X(8336, pass_336, "MATCH_PLAYER::pass") \
    X(8337, pass_337, "MATCH_PLAYER::pass") \
    X(8338, pass_338, "MATCH_PLAYER::pass") \
    X(8339, pass_339, "MATCH_PLAYER::pass") \
    X(8340, pass_340, "MATCH_PLAYER::pass") \
    X(8341, pass_341, "MATCH_PLAYER::pass") \
    X(8342, pass_342, "MATCH_PLAYER::pass") \
    X(8343, pass_343, "MATCH_PLAYER::pass") \
    X(8344, pass_344, "MATCH_PLAYER::pass") \
    X(8345, pass_345, "MATCH_PLAYER::pass") \
    X(8346, pass_346, "MATCH_PLAYER::pass") \
    X(8347, pass_347, "MATCH_PLAYER::pass") \
    X(8348, pass_348, "MATCH_PLAYER::pass") \
    X(8349, pass_349, "MATCH_PLAYER::pass") \
    X(8350, pass_350, "MATCH_PLAYER::pass") \
    X(8351, pass_351, "MATCH_PLAYER::pass") \
    X(8352, pass_352, "MATCH_PLAYER::pass") \
    X(8353, pass_353, "MATCH_PLAYER::pass") \
    X(8354, pass_354, "MATCH_PLAYER::pass") \
    X(8355, pass_355, "MATCH_PLAYER::pass") \
    X(8356, pass_356, "MATCH_PLAYER::pass") \
    X(8357, pass_357, "MATCH_PLAYER::pass") \
    X(8358, pass_358, "MATCH_PLAYER::pass") \
    X(8359, pass_359, "MATCH_PLAYER::pass") \
    X(8360, pass_360, "MATCH_PLAYER::pass") \
    X(8361, pass_361, "MATCH_PLAYER::pass") \
    X(8362, pass_362, "MATCH_PLAYER::pass") \
    X(8363, pass_363, "MATCH_PLAYER::pass") \
    X(8364, pass_364, "MATCH_PLAYER::pass") \
    X(8365, pass_365, "MATCH_PLAYER::pass") \
    X(8366, pass_366, "MATCH_PLAYER::pass") \
    X(8367, pass_367, "MATCH_PLAYER::pass") \
    X(8368, pass_368, "MATCH_PLAYER::pass") \
    X(8369, pass_369, "MATCH_PLAYER::pass") \
    X(8370, pass_370, "MATCH_PLAYER::pass") \
    X(8371, pass_371, "MATCH_PLAYER::pass") \
    X(8372, pass_372, "MATCH_PLAYER::pass") \
    X(8373, pass_373, "MATCH_PLAYER::pass") \
    X(8374, pass_374, "MATCH_PLAYER::pass") \
    X(8375, pass_375, "MATCH_PLAYER::pass") \
    X(8376, pass_376, "MATCH_PLAYER::pass") \
    X(8377, pass_377, "MATCH_PLAYER::pass") \
    X(8378, pass_378, "MATCH_PLAYER::pass") \
    X(8379, pass_379, "MATCH_PLAYER::pass") \
    X(8380, pass_380, "MATCH_PLAYER::pass") \
    X(8381, pass_381, "MATCH_PLAYER::pass") \
    X(8382, pass_382, "MATCH_PLAYER::pass") \
    X(8383, pass_383, "MATCH_PLAYER::pass") \
    X(8384, pass_384, "MATCH_PLAYER::pass") \
    X(8385, pass_385, "MATCH_PLAYER::pass") \
    X(8386, pass_386, "MATCH_PLAYER::pass") \
    X(8387, pass_387, "MATCH_PLAYER::pass") \
    X(8388, pass_388, "MATCH_PLAYER::pass") \
    X(8389, pass_389, "MATCH_PLAYER::pass") \
    X(8390, pass_390, "MATCH_PLAYER::pass") \
    X(8391, pass_391, "MATCH_PLAYER::pass") \
    X(8392, pass_392, "MATCH_PLAYER::pass") \
    X(8393, pass_393, "MATCH_PLAYER::pass") \
    X(8394, pass_394, "MATCH_PLAYER::pass") \
    X(8395, pass_395, "MATCH_PLAYER::pass") \
    X(8396, pass_396, "MATCH_PLAYER::pass") \
    X(8397, pass_397, "MATCH_PLAYER::pass") \
    X(8398, pass_398, "MATCH_PLAYER::pass") \
    X(8399, pass_399, "MATCH_PLAYER::pass") \
    X(8400, pass_400, "MATCH_PLAYER::pass") \
    X(8401, move_401, "MATCH_PLAYER::move_to") \
    X(8402, move_402, "MATCH_PLAYER::move_to") \
    X(8403, move_403, "MATCH_PLAYER::move_to") \
    X(8404, interception_404, "MATCH_PLAYER::contest_pass") \
    X(8405, shot_405, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8406, shot_406, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8407, substitution_407, "MATCH_MANAGER::make_substitutions") \
    X(8408, temper_408, "MATCH_PLAYER::temper_test") \
    X(8409, whistle_409, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8410, temper_410, "MATCH_PLAYER::temper_test") \
    X(8411, temper_411, "MATCH_PLAYER::temper_test") \
    X(8413, move_413, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test") \
    X(8414, move_414, "MATCH_PLAYER::move_to") \
    X(8415, whistle_415, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8416, whistle_416, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8417, temper_417, "MATCH_PLAYER::temper_test") \
    X(8418, temper_418, "MATCH_PLAYER::temper_test") \
    X(8419, temper_419, "MATCH_PLAYER::temper_test") \
    X(8420, temper_420, "MATCH_PLAYER::temper_test") \
    X(8421, temper_421, "MATCH_PLAYER::temper_test") \
    X(8422, temper_422, "MATCH_PLAYER::temper_test") \
    X(8424, move_424, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8425, move_425, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8426, move_426, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8427, move_427, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8428, move_428, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8429, shot_429, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8430, whistle_430, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8431, advantage_over, "ZEV_MATCH_ENGINE::step") \
    X(8432, whistle_432, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8433, half_time, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8434, full_time, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8435, extra_time_half_time, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8437, whistle_437, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8438, injury_438, "ZEV_MATCH_ENGINE::handle_injured_players") \
    X(8439, shot_439, "MATCH_PLAYER::shoot") \
    X(8440, shot_440, "MATCH_PLAYER::shoot") \
    X(8441, shot_441, "MATCH_PLAYER::shoot") \
    X(8442, goal_mouth_442, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8443, whistle_443, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8444, whistle_444, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8445, whistle_445, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8446, whistle_446, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8447, whistle_447, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8448, whistle_448, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8449, whistle_449, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8450, whistle_450, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8451, whistle_451, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8452, whistle_452, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8453, whistle_453, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8454, whistle_454, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8455, whistle_455, "ZEV_MATCH_ENGINE::award_pending_foul") \
    X(8456, temper_456, "MATCH_PLAYER::temper_test") \
    X(8457, whistle_457, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8458, spoken_to, "ZEV_MATCH_ENGINE::award_pending_foul, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, MATCH_PLAYER::temper_test, ZEV_MATCH_ENGINE::resolve_ball_contest, ZEV_MATCH_ENGINE::process_fouls") \
    X(8459, temper_459, "MATCH_PLAYER::temper_test") \
    X(8460, temper_460, "MATCH_PLAYER::temper_test") \
    X(8461, pass_461, "MATCH_PLAYER::pass") \
    X(8462, pass_462, "MATCH_PLAYER::pass") \
    X(8463, shot_463, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8464, shot_464, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8465, shot_465, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8466, shot_466, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8467, move_467, "MATCH_PLAYER::move_to, MATCH_PLAYER::defend") \
    X(8468, goal_mouth_468, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8469, goal_mouth_469, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8470, shot_470, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8471, shot_471, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8472, stoppage_472, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8473, pass_473, "MATCH_PLAYER::pass") \
    X(8474, pass_474, "MATCH_PLAYER::pass") \
    X(8475, goal_mouth_475, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8476, goal_mouth_476, "ZEV_MATCH_ENGINE::ball_at_goal") \
    X(8477, crowd_jeers, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::take_on, MATCH_MANAGER::make_substitutions") \
    X(8478, substitution_478, "MATCH_MANAGER::make_substitutions") \
    X(8479, pass_at_goal_mouth, "MATCH_PLAYER::pass") \
    X(8480, winning_on_aggregate, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8481, period_481, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8482, shot_482, "MATCH_PLAYER::shoot") \
    X(8483, shot_483, "MATCH_PLAYER::shoot") \
    X(8484, shot_484, "MATCH_PLAYER::shoot") \
    X(8485, shot_485, "MATCH_PLAYER::shoot") \
    X(8486, shot_486, "MATCH_PLAYER::shoot") \
    X(8487, stoppage_487, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8488, stoppage_488, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8489, stoppage_489, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8490, stoppage_490, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8491, stoppage_491, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8492, stoppage_492, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8493, stoppage_493, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8494, shot_494, "MATCH_PLAYER::shoot") \
    X(8495, first_kick_off, "ZEV_MATCH_ENGINE::step") \
    X(8496, pass_496, "MATCH_PLAYER::pass") \
    X(8497, pass_497, "MATCH_PLAYER::pass") \
    X(8498, shot_498, "MATCH_PLAYER::shoot") \
    X(8499, take_on_499, "MATCH_PLAYER::take_on") \
    X(8500, pass_500, "MATCH_PLAYER::pass") \
    X(8501, stoppage_501, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8502, stoppage_502, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8503, stoppage_503, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8504, stoppage_504, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8505, stoppage_505, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8506, stoppage_506, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8507, stoppage_507, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8508, stoppage_508, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8509, stoppage_509, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8510, interception_510, "MATCH_PLAYER::contest_pass") \
    X(8520, pass_520, "MATCH_PLAYER::pass") \
    X(8522, pass_522, "MATCH_PLAYER::pass") \
    X(8524, pass_524, "MATCH_PLAYER::pass") \
    X(8527, control_527, "MATCH_PLAYER::control_ball, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8528, move_528, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8532, shot_532, "MATCH_PLAYER::shoot") \
    X(8533, shot_533, "MATCH_PLAYER::shoot") \
    X(8534, move_534, "MATCH_PLAYER::move_to") \
    X(8535, pass_535, "MATCH_PLAYER::pass") \
    X(8536, move_536, "MATCH_PLAYER::move_to") \
    X(8538, move_538, "MATCH_PLAYER::move_to, MATCH_PLAYER::pass") \
    X(8539, move_539, "MATCH_PLAYER::move_to") \
    X(8540, move_540, "MATCH_PLAYER::move_to") \
    X(8541, move_541, "MATCH_PLAYER::move_to") \
    X(8542, move_542, "MATCH_PLAYER::move_to") \
    X(8543, move_543, "MATCH_PLAYER::move_to") \
    X(8544, move_544, "MATCH_PLAYER::move_to") \
    X(8545, move_545, "MATCH_PLAYER::move_to, MATCH_PLAYER::shoot") \
    X(8546, move_546, "MATCH_PLAYER::move_to, MATCH_PLAYER::pass") \
    X(8547, stoppage_547, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8548, control_548, "MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8550, stoppage_550, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8551, stoppage_551, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8552, move_552, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on, ZEV_MATCH_ENGINE::resolve_ball_contest") \
    X(8554, stoppage_554, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8555, stoppage_555, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8556, shot_556, "MATCH_PLAYER::shoot") \
    X(8557, take_on_557, "MATCH_PLAYER::take_on") \
    X(8558, control_558, "MATCH_PLAYER::control_ball") \
    X(8559, take_on_559, "MATCH_PLAYER::take_on") \
    X(8560, extra_time_golden_goal, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8561, extra_time, "ZEV_MATCH_ENGINE::period_completed, ZEV_MATCH_ENGINE::post_result_events") \
    X(8562, move_562, "MATCH_PLAYER::move_to") \
    X(8563, move_563, "MATCH_PLAYER::move_to") \
    X(8564, shot_564, "MATCH_PLAYER::shoot") \
    X(8565, shot_565, "MATCH_PLAYER::shoot") \
    X(8566, shot_566, "MATCH_PLAYER::shoot") \
    X(8571, abandoned, "ZEV_MATCH_ENGINE::step") \
    X(8602, shot_602, "MATCH_PLAYER::shoot") \
    X(8606, shot_606, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8607, shot_607, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8608, shot_608, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8609, shot_609, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8610, shot_610, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8611, shot_611, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8612, shot_612, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8613, shot_613, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8614, shot_614, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8615, shot_615, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8616, shot_616, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8617, shot_617, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8618, shot_618, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8619, shot_619, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8620, shot_620, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8621, shot_621, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8622, shot_622, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8623, shot_623, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event, ZEV_MATCH_ENGINE::may_post_situation_event") \
    X(8624, shot_624, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8625, shot_625, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8626, shot_626, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8627, shot_627, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8628, shot_628, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8629, shot_629, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8630, shot_630, "MATCH_PLAYER::shoot, ZEV_MATCH_ENGINE::ball_at_goal, MATCH_PLAYER::may_post_personal_event") \
    X(8631, shot_631, "MATCH_PLAYER::shoot, MATCH_PLAYER::may_post_personal_event") \
    X(8632, personal_632, "MATCH_PLAYER::may_post_personal_event") \
    X(8633, temper_633, "MATCH_PLAYER::temper_test") \
    X(8634, temper_634, "MATCH_PLAYER::temper_test") \
    X(8636, pass_636, "MATCH_PLAYER::pass") \
    X(8637, shot_value_637, "MATCH_PLAYER::get_shot_score, MATCH_PLAYER::shoot") \
    X(8638, shot_638, "MATCH_PLAYER::shoot") \
    X(8641, stoppage_641, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8642, shot_642, "MATCH_PLAYER::shoot") \
    X(8643, shot_643, "MATCH_PLAYER::shoot") \
    X(8644, shot_644, "MATCH_PLAYER::shoot") \
    X(8645, shot_645, "MATCH_PLAYER::shoot") \
    X(8646, shot_646, "MATCH_PLAYER::shoot") \
    X(8647, shot_647, "MATCH_PLAYER::shoot") \
    X(8648, shot_648, "MATCH_PLAYER::shoot") \
    X(8649, shot_649, "MATCH_PLAYER::shoot") \
    X(8650, shot_650, "MATCH_PLAYER::shoot") \
    X(8651, control_651, "MATCH_PLAYER::control_ball") \
    X(8652, control_652, "MATCH_PLAYER::control_ball") \
    X(8653, move_653, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on") \
    X(8654, move_654, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on") \
    X(8655, stoppage_655, "ZEV_MATCH_ENGINE::prepare_restart") \
    X(8656, shot_656, "MATCH_PLAYER::shoot") \
    X(8658, shot_658, "MATCH_PLAYER::shoot") \
    X(8659, shot_659, "MATCH_PLAYER::shoot") \
    X(8660, shot_660, "MATCH_PLAYER::shoot") \
    X(8661, pass_661, "MATCH_PLAYER::pass") \
    X(8662, take_on_662, "MATCH_PLAYER::take_on") \
    X(8663, shot_663, "MATCH_PLAYER::shoot") \
    X(8664, take_on_664, "MATCH_PLAYER::take_on") \
    X(8665, move_665, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on") \
    X(8666, move_666, "MATCH_PLAYER::move_to, MATCH_PLAYER::control_ball, MATCH_PLAYER::take_on") \
    X(8667, control_667, "MATCH_PLAYER::control_ball") \
    X(8668, control_668, "MATCH_PLAYER::control_ball") \
    X(8669, shot_669, "MATCH_PLAYER::shoot") \
    X(8671, move_671, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8672, move_672, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8673, move_673, "MATCH_PLAYER::move_to, MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::pass, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8674, interception_674, "MATCH_PLAYER::contest_pass, MATCH_PLAYER::control_ball, MATCH_PLAYER::shoot, MATCH_PLAYER::take_on") \
    X(8676, pass_676, "MATCH_PLAYER::pass, ZEV_MATCH_ENGINE::may_post_situation_event")


namespace match_event {

// Turns the id column of the table into named constants. The enum is unscoped, so the names are
// used as match_event::corner and convert to int without a cast, which lets
// find(match_event::corner) compile. The fixed 16-bit type leaves ample room for the table's range
// of 8000 to 8676, and an id above 32767 would be rejected by the compiler rather than wrapped.
// Every name becomes an identifier in this namespace, so two rows with the same name do not
// compile, nor does a row named after a keyword or after something else declared here, such as
// index, find or ENTRY.
enum ID : std::int16_t {
// The table takes the name of another macro and applies it to each row, so what a row turns into
// is decided here. This one keeps the first two columns and drops the routines text. For example,
// X(8053, corner, ...) becomes corner = 8053, with the comma that separates it from the next row.
// The comma after the final row is allowed in an enum. The macro is undefined straight after use
// because macros ignore namespaces and would otherwise reach every file that includes this header.
#define TACTIVO_MATCH_EVENT_ENUM(id, name, routines) name = id,
    // Each value is written out from its row instead of being counted up from the one before, so
    // the gaps in the numbering stay gaps: move_10 is 8010 and the next constant, move_12, is
    // 8012. Adding or removing a row therefore leaves the values of all other constants as they
    // were. Two rows with the same id but different names would still compile here, because an
    // enum accepts equal values, so uniqueness of ids rests on whoever edits the table.
    TACTIVO_MATCH_EVENT_IDS(TACTIVO_MATCH_EVENT_ENUM)
#undef TACTIVO_MATCH_EVENT_ENUM
};

// One row of the table in a form that can be read at run time, for code that has only a number and
// wants the text that goes with it. It is a plain aggregate with no constructor, so the rows can
// be brace-initialised as compile-time constants. The order of the fields matters: the initialiser
// of index fills them by position as id, name, routines, and swapping the two text fields would
// still compile while exchanging their contents.
struct ENTRY {
    // The sort key of index. It has the same 16-bit width as the ID enum, and because entries are
    // brace-initialised from constants, a value that does not fit is a compile error. It is
    // widened to int whenever find compares it with a wanted id.
    std::int16_t id;
    // The enumerator's spelling, made from the same column as the constant, so the two cannot
    // drift apart: the entry for 8053 reads "corner" and the constant is match_event::corner.
    // Renaming a row changes this text as well, which matters to any code that compares or stores
    // it. The view points at a string literal, which lives as long as the program, so copying an
    // entry copies no characters and the copy's text stays valid.
    std::string_view name;
    // A single piece of text holding one or more qualified routine names, separated by a comma and
    // a space. The entry for 8006, for instance, holds "MATCH_PLAYER::move_to,
    // MATCH_PLAYER::defend", so code that looks for one routine has to split or search the text
    // instead of comparing the whole of it. The compiler does not tie these names to real
    // functions: when a routine is renamed, or starts or stops posting an event, the row has to be
    // edited by hand.
    std::string_view routines;
};

// The whole table as an array, in the order of the rows. Element type and length are both deduced
// from the initialisers, so a new row lengthens the array with no count to update; this is also
// why each row is spelled ENTRY{...} and not as bare braces, which would give nothing to deduce
// from. The # operator turns the name column into text, so corner becomes "corner". Being
// constexpr, the array is ready before any run-time initialisation, and being inline, it is one
// shared object across all source files that include the header. Rows must stay in ascending id
// order, because find searches by halving and nothing here sorts them.
inline constexpr std::array index = {
#define TACTIVO_MATCH_EVENT_ENTRY(id, name, routines) ENTRY{id, #name, routines},
    TACTIVO_MATCH_EVENT_IDS(TACTIVO_MATCH_EVENT_ENTRY)
#undef TACTIVO_MATCH_EVENT_ENTRY
};

// The index entry of an id, or none when the engine never posts it.
inline const ENTRY* find(int id)
{
    // Finds the first entry whose id is not below the wanted one, in about ten comparisons for the
    // 595 rows. This only works while the rows ascend by id: a row added out of place can make
    // find miss that id or others near it, without any error. Were an id listed twice, the earlier
    // row would be the one returned. The comparison is done in int, so an argument beyond 16 bits
    // is not cut down to a listed id: 73536, which is 8000 plus 65536, lies past every entry and
    // is not mistaken for 8000.
    const auto* it = std::lower_bound(index.begin(), index.end(), id,
                                      [](const ENTRY& e, int wanted) { return e.id < wanted; });
    // The search stops at a position even when the id is absent, so equality still has to be
    // tested. Looking up 8011 stops at the entry for 8012, the ids differ, and the result is null;
    // 7999 stops at the entry for 8000 and is rejected the same way. For 9000 the search reaches
    // the end, where there is no entry to read, which is why the end test must come first. A null
    // result is ordinary for ids in the gaps, so callers have to check for it before using the
    // pointer. A non-null result points into index itself, stays valid for the whole run and must
    // not be freed.
    return it != index.end() && it->id == id ? &*it : nullptr;
}

}  // namespace match_event
