/*
 * Gathers the fixed strings by which the game names its prefabs, sounds, level files and version
 * groups. They are inline constexpr pointers, so the sources that include the header share one
 * definition and nothing has to be set up at start. The compiler ties no path to a real file, so a
 * changed string and the asset it names must move together. The arrays in LevelRes and ConfigRes
 * repeat constants by hand, and a new name does not join them by itself. Compare two of these as
 * text, for `==` on the pointers compares addresses.
 */
#pragma once

namespace Tovrin::Common {

/// Panel and widget templates. A panel is opened, found and reported by its path.
namespace PrefabRes {
// The one prefab path here that starts with loading/ and not with common/prefab/, so code must not
// put a fixed folder in front of a bare name.
inline constexpr const char* LOADING = "loading/prefab_loading.prefab";
// The constant says TEST and the file says debug. Search by both words when tracing its uses.
inline constexpr const char* GAME_TEST = "common/prefab/prefab_debug.prefab";
inline constexpr const char* QUIT_MENU = "common/prefab/prefab_game_quit_menu.prefab";
inline constexpr const char* GAME_SETTING = "common/prefab/prefab_game_settings.prefab";
inline constexpr const char* GAME_RULE = "common/prefab/prefab_rule.prefab";
inline constexpr const char* CLOSE_AUTO_HINT = "common/prefab/close_auto_hint.prefab";
inline constexpr const char* GAME_APPRECIATE = "common/prefab/prefab_appreciate.prefab";
inline constexpr const char* GAME_LOSE_PANEL = "common/prefab/prefab_lose_tip.prefab";
inline constexpr const char* GAME_DOWNLOAD_TIP = "common/prefab/prefab_download.prefab";
inline constexpr const char* GAME_STATISTICS = "common/prefab/prefab_statistics.prefab";
inline constexpr const char* GAME_RESULT = "common/prefab/prefab_game_result.prefab";
// This panel and the two after it lie directly in common/prefab/, while PUSH_MAP_PANEL and its
// neighbours below lie in the pushMap/ folder. The prefix of a constant does not tell its folder.
inline constexpr const char* PUSH_MAP_LEVEL_SUCCESS_PANEL = "common/prefab/prefab_game_push_map_result.prefab";
inline constexpr const char* PUSH_MAP_LEVEL_FAIL_PANEL = "common/prefab/prefab_game_push_map_fail.prefab";
inline constexpr const char* PUSH_MAP_FAIL_PROP_PANEL = "common/prefab/prefab_push_map_fail_prop.prefab";
inline constexpr const char* GAME_DAILY = "common/prefab/prefab_daily_panel.prefab";
inline constexpr const char* GAME_THEMES = "common/prefab/prefab_themes_panel.prefab";
// The capital A in rewardAd belongs to the path. Where files are matched by case, an all-lowercase
// spelling finds nothing.
inline constexpr const char* REWARD_AD_TIP_PANEL = "common/prefab/prefab_rewardAd_tip.prefab";
inline constexpr const char* GAME_MENU = "common/prefab/prefab_game_menu.prefab";
inline constexpr const char* TOP_MENU = "common/prefab/prefab_game_top_menu.prefab";
inline constexpr const char* GAME_HINT_MENU = "common/prefab/prefab_game_hint_tip.prefab";
inline constexpr const char* GAME_MAGIC_WAND = "common/prefab/prefab_MagicWand_wand.prefab";
inline constexpr const char* GAME_RESULT_NUMBER = "common/prefab/prefab_result_number.prefab";
inline constexpr const char* QUIT_TIP = "common/prefab/prefab_quit_tip.prefab";
// A different prefab from LOADING above, in another folder. The two constants cannot stand in for
// each other.
inline constexpr const char* COMMON_LOADING = "common/prefab/prefab_bg_load_action.prefab";
inline constexpr const char* COMMON_TIP = "common/prefab/prefab_common_tip.prefab";
inline constexpr const char* NO_NETWORK_PANEL = "common/prefab/prefab_no_network.prefab";
inline constexpr const char* GAME_SOLUTION_MENU = "common/prefab/prefab_game_solution.prefab";
// The constant speaks of the draw and the file of a suit, so neither name can be worked out from
// the other.
inline constexpr const char* GAME_CHOOSE_DRAW = "common/prefab/prefab_choose_suit_tip.prefab";
// Differs from GAME_SOLUTION_MENU only by the ending _tip in the file name. Mixing them up still
// compiles and opens the other panel.
inline constexpr const char* GAME_SOLUTION_TIP = "common/prefab/prefab_game_solution_tip.prefab";
inline constexpr const char* COMMON_MASK_PANEL = "common/prefab/prefab_common_mask.prefab";
inline constexpr const char* UPDATE_PANEL = "common/prefab/prefab_update_panel.prefab";
inline constexpr const char* PREFAB_QIPAO_TAIL = "common/prefab/prefab_qipao_tail.prefab";
inline constexpr const char* PREFAB_COMMON_QUESTION_TIP = "common/prefab/prefab_common_question_tip.prefab";
// The letters ingme and the capital T are part of the path. Change them only together with the
// file.
inline constexpr const char* HALL_INGME_TIPS_LAMP = "common/prefab/prefab_ingme_Tips_lamp.prefab";
inline constexpr const char* REWARD_BG_EVENT_PANEL = "common/prefab/prefab_reward_bg_event_panel.prefab";
inline constexpr const char* AD_LOADING_PANEL = "common/prefab/prefab_ad_loading_panel.prefab";
inline constexpr const char* CUSTOM_NATIVE_BANNER_AD = "common/prefab/prefab_custom_native_banner_ad_panel.prefab";
// The word effect is in this constant but in the path of the next one: FLY_END_EFFECT is
// prefab_icon_light, and FLY_ICON is prefab_icon_effect. Go by the constant, because a match on
// the file name picks the wrong one.
inline constexpr const char* FLY_END_EFFECT = "common/prefab/prefab_icon_light.prefab";
inline constexpr const char* FLY_ICON = "common/prefab/prefab_icon_effect.prefab";
inline constexpr const char* BG_FLY_ICON = "common/prefab/prefab_bg_fly_icon.prefab";
inline constexpr const char* PUSH_MAP_PANEL = "common/prefab/pushMap/prefab_push_map_panel.prefab";
inline constexpr const char* PUSH_MAP_LEVEL = "common/prefab/pushMap/prefab_push_map_level.prefab";
inline constexpr const char* PREFAB_PUSH_MAP_ALBUM_PANEL = "common/prefab/pushMap/prefab_push_map_album_panel.prefab";
inline constexpr const char* PREFAB_PHOTO = "common/prefab/pushMap/prefab_photo.prefab";
inline constexpr const char* PREFAB_PUSH_MAP_TIP_PANEL = "common/prefab/pushMap/prefab_push_map_tip_panel.prefab";
inline constexpr const char* PREFAB_PUSH_NEW_PHOTO_PANEL = "common/prefab/pushMap/prefab_push_new_photo_panel.prefab";
// Back in common/prefab/, although the constants around it that start with PUSH_MAP or JOURNEY use
// the pushMap/ folder.
inline constexpr const char* PUSH_MAP_FLYBEE_MAGIC_PANEL = "common/prefab/prefab_flybee_magic_panel.prefab";
inline constexpr const char* PREFAB_BONUS_TIME_COMING_TIP = "common/prefab/prefab_bonus_time_coming_tip.prefab";
inline constexpr const char* PREFAB_BONUS_TIME_TIP = "common/prefab/prefab_bonus_time_tip.prefab";
// The journey panels live in the pushMap/ folder. LevelRes mixes the two words in the same way,
// with PushMapLevels naming journeyMaps1.
inline constexpr const char* JOURNEY_READY_PANEL = "common/prefab/pushMap/prefab_journey_ready_panel.prefab";
inline constexpr const char* JOURNEY_TIP_PANEL = "common/prefab/pushMap/prefab_journey_tip_panel.prefab";
// The main and view panels have file names in capitals without the prefab_ prefix, while the help
// panel beside them follows the usual pattern. Write such paths out in full and do not build them
// from a rule.
inline constexpr const char* STRIP_MAIN_PANEL = "common/prefab/strip/StripMainPanel.prefab";
inline constexpr const char* STRIP_VIEW_PANEL = "common/prefab/strip/StripViewPanel.prefab";
inline constexpr const char* STRIP_HELP_PANEL = "common/prefab/strip/prefab_strip_help.prefab";
inline constexpr const char* HALL_MAGIC_WAND_TIP_PANEL = "common/prefab/prefab_magic_wand_tip_panel.prefab";
inline constexpr const char* HALL_PERSPECTIVE_TIP_PANEL = "common/prefab/prefab_perspective_tip_panel.prefab";
}  // namespace PrefabRes

/// Sound files.
namespace AudioRes {
inline constexpr const char* PANEL_OPEN = "common/sound/panel_open.mp3";
inline constexpr const char* PANEL_CLOSE = "common/sound/panel_close.mp3";
inline constexpr const char* TOGGLE_CLICK = "common/sound/toggle_click.mp3";
inline constexpr const char* GAME_UNDO = "common/sound/game_undo.mp3";
inline constexpr const char* DAILY_SUCCEED = "common/sound/klondike_daily.mp3";
inline constexpr const char* GAME_VECTORY = "common/sound/game_vectory.mp3";
inline constexpr const char* GAME_DEAL = "common/sound/klondike_deal.mp3";
inline constexpr const char* GAME_HINT = "common/sound/game_hint.mp3";
inline constexpr const char* CARD_SHAKE = "common/sound/card_shake.mp3";
inline constexpr const char* GAME_OPEN_CARD = "common/sound/game_open_card.mp3";
inline constexpr const char* COMMON_SELECT = "common/sound/common_select.mp3";
inline constexpr const char* BTN_CLICK = "common/sound/btn_click.mp3";
inline constexpr const char* PAGE_CHANGE = "common/sound/page_change.mp3";
inline constexpr const char* MAGIC_WAND = "common/sound/magic_wand.mp3";
// A pattern and not yet a path: {0} has to be filled in before loading. With 1 it becomes
// common/sound/game_recover_1.mp3, and unfilled it would ask for a file with braces in its name.
inline constexpr const char* GAME_RECOVER = "common/sound/game_recover_{0}.mp3";
inline constexpr const char* AUTO_COLLECT = "common/sound/auto_collect_pop.mp3";
inline constexpr const char* CARDS_CONGRATULATION = "common/sound/cards_congratulation.mp3";
inline constexpr const char* PROP_OUT = "common/sound/prop_out.mp3";
inline constexpr const char* PROP_FLY = "common/sound/prop_fly.mp3";
inline constexpr const char* SWITCH_TOKEN_CARD = "common/sound/switch_token_card.mp3";
inline constexpr const char* STRIP_CLOTH_SOUND = "common/sound/strip_cloth_sound.mp3";
inline constexpr const char* STRIP_LIGHT_SOUND = "common/sound/strip_light_sound.mp3";
}  // namespace AudioRes

/// Names of the level files.
namespace LevelRes {
// Spelled with a small f, unlike StorageKeys::FixedLevels, which is "FixedLevels" and names an
// entry of the store. The constants share a name but not a text.
inline constexpr const char* FixedLevels = "fixedLevels";
inline constexpr const char* GuideLevels = "guideLevels";
inline constexpr const char* RandomLevels = "randomLevels";
// The 3 at the end does not make this the same file as Draw3NewDealLevels below. Both names are
// listed in `All`.
inline constexpr const char* NewDealLevels3 = "newDealLevels3";
inline constexpr const char* NewDealLevels2 = "newDealLevels2";
inline constexpr const char* DailyLevels = "dailyLevels";
inline constexpr const char* Draw3RandomLevels = "draw3RandomLevels";
inline constexpr const char* Draw3NewDealLevels = "draw3NewDealLevels";
inline constexpr const char* Draw3DailyLevels = "draw3DailyLevels";
inline constexpr const char* ProtectLevels = "protectLevels";
// The constant and the file differ: a search for pushMap does not find journeyMaps1. The next name
// adds only a b, and the two count as separate files in `All`.
inline constexpr const char* PushMapLevels = "journeyMaps1";
inline constexpr const char* PushMapLevelsb = "journeyMaps1b";
inline constexpr const char* StripLevels = "stripLevels";
/// Every one the game reads: the server's version record is taken for these alone.
inline constexpr const char* All[] = {
    FixedLevels,        GuideLevels,      RandomLevels,  NewDealLevels3, NewDealLevels2, DailyLevels, Draw3RandomLevels,
    Draw3NewDealLevels, Draw3DailyLevels, ProtectLevels, PushMapLevels,  PushMapLevelsb, StripLevels};
}  // namespace LevelRes

/// The two groups of the version file, and the files of its common group.
namespace ConfigRes {
inline constexpr const char* Klondike = "klondike";
inline constexpr const char* Common = "common";
inline constexpr const char* PhotoVersionConfig = "photo";
inline constexpr const char* PushMapVersionConfig = "pushMap";
inline constexpr const char* StripVersionConfig = "strip";
// Klondike and Common are left out because they name groups and not files. A file added to the
// common group has to be entered here as well, since the compiler does not notice one that is
// missing.
inline constexpr const char* AllCommon[] = {PhotoVersionConfig, PushMapVersionConfig, StripVersionConfig};
}  // namespace ConfigRes

}  // namespace Tovrin::Common
