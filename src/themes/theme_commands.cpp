/*
 * Loads the three theme catalogues into the hall model and carries out changes of background, card
 * back and card face. A change writes the model and the stored id in its model step and tells the
 * views in its event step, so the model step has to run first. A journey photo and a catalogue id
 * exclude each other: choosing one clears the other.
 */
#include "themes/theme_commands.h"

#include <charconv>

#include "app/events.h"
#include "app/hall_model.h"
#include "app/user_model.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Common {
namespace {

/// The catalogue in the text, by key. Nothing when the text does not parse; keys that are not positive numbers are
/// left out, and a gap in the numbering is logged, since the panel shows key n in its n-th cell.
template <class Entry>
std::optional<std::map<int, Entry>> ReadCatalogue(std::string_view name, const std::string& text) {
    std::map<std::string, Entry> entries;
    try {
        entries = JsonUtils::FormJson<std::map<std::string, Entry>>(text);
    } catch (const JsonError& error) {
        Log::Error("The {} catalogue does not parse: {}", name, error.what());
        return std::nullopt;
    }
    std::map<int, Entry> catalogue;
    for (auto& [key, entry] : entries) {
        int number = 0;
        const auto [end, fault] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key must be a number: "12" passes, while "3a" stops early, "0" is below 1 and
        // a number too big for int sets the fault.
        if (fault != std::errc{} || end != key.data() + key.size() || number < 1) {
            Log::Error("The {} catalogue has the key \"{}\", which is not a position", name, key);
            continue;
        }
        // The numeric map puts 2 before 10, which the text order did not. Of two spellings of one
        // number, such as "01" and "1", the first in text order stays.
        catalogue.emplace(number, std::move(entry));
    }
    // Keys are distinct and at least 1, so the last one equals the count exactly when there is no
    // gap: 1, 2, 4 ends at 4 with three entries. The catalogue is used all the same.
    if (!catalogue.empty() && catalogue.rbegin()->first != static_cast<int>(catalogue.size()))
        Log::Error("The {} catalogue's keys do not run from 1 without gaps", name);
    return catalogue;
}

template <class Entry>
void Replace(std::map<int, Entry>& catalogue, std::string_view name, const std::string& text) {
    // Empty text leaves the catalogue alone, but text that parses to no entries empties it.
    if (text.empty()) return;
    if (auto read = ReadCatalogue<Entry>(name, text)) catalogue = std::move(*read);
}

}  // namespace

void InitThemeBgCfgCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    Replace(hall.ThemeBgCfg, "background", BgJson);
    Replace(hall.ThemeCardBackCfg, "card back", CardBackJson);
    Replace(hall.ThemeCardFaceCfg, "card face", CardFaceJson);
}

void ChangeMainBgCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    auto& user = GetModel<UserModel>();
    hall.NowMainBgId = Id;
    GetModel<HallStorageModel>().SaveNowMainBg(Id);
    if (PlayerSelfSetBg) user.HavePlayerSelfSetBg = true;
    // The photo is cleared before the event goes out, so a listener that reads the model finds
    // none. This happens even when UpdateView is false.
    if (!user.PlayerTempPushMapBg.Value().empty()) {
        user.PlayerTempPushMapBg = std::string();
        SendEvent<ChangePushMapPhotoBgEvent>();
    }
}

void ChangeMainBgCommand::HandleEvent() {
    if (!UpdateView) return;
    SendEvent(ThemeBgUpdateLight{Id, ThemeItemType::bg});
    SendEvent(ThemeChoose{.BgId = Id});
}

void ChangeCardBackCommand::HandleModelData() {
    GetModel<HallModel>().NowCardbackId = Id;
    GetModel<HallStorageModel>().SaveNowCardBackId(Id);
    auto& user = GetModel<UserModel>();
    if (!user.PlayerTempPushMapCardBack.Value().empty()) {
        user.PlayerTempPushMapCardBack = std::string();
        GetArchitecture().SendEvent(ChangePushMapPhotoCardBackEvent{});
    }
}

void ChangeCardBackCommand::HandleEvent() {
    // Here SendEvent is the flag, which hides the inherited method of that name, so this command
    // sends through GetArchitecture().
    if (!SendEvent) return;
    GetArchitecture().SendEvent(ThemeBgUpdateLight{Id, ThemeItemType::cardBack});
    GetArchitecture().SendEvent(ThemeChoose{.CbId = Id});
}

void ChangeCardFaceCommand::HandleModelData() {
    GetModel<HallModel>().NowCardFaceId = Id;
    GetModel<HallStorageModel>().SaveNowCardFaceId(Id);
}

void ChangeCardFaceCommand::HandleEvent() {
    SendEvent(ThemeBgUpdateLight{Id, ThemeItemType::cardFace});
    SendEvent(ThemeChoose{.CfId = Id});
}

void SetPushMapAsClassicBgCommand::HandleModelData() {
    auto& user = GetModel<UserModel>();
    auto& hall = GetModel<HallModel>();
    const auto& storage = GetModel<HallStorageModel>();
    user.PlayerTempPushMapBg = imgId;
    user.PlayerTempPushMapCardBack = imgId;
    // -1 stands for no catalogue entry. It is stored as well, so the old id does not outlive the
    // switch to the photo.
    hall.NowMainBgId = -1;
    storage.SaveNowMainBg(-1);
    // Counts as the player's own choice, which makes CheckNeedObeySeverBgQuery answer false.
    user.HavePlayerSelfSetBg = true;
    hall.NowCardbackId = -1;
    storage.SaveNowCardBackId(-1);
}

void SetPushMapAsClassicBgCommand::HandleEvent() {
    SendEvent(MainBgUpdate{false});
    SendEvent<ChangePushMapPhotoBgEvent>();
    SendEvent<ChangePushMapPhotoCardBackEvent>();
}

void UnlockAdRewardBgCommand::HandleModelData() {
    unlockSuccess = GetModel<UserModel>().AddAdRewardBg(unlockId);
}

void UnlockAdRewardBgCommand::HandleEvent() {
    if (unlockSuccess) SendEvent(UnlockAdRewardThemeBgEvent{unlockId});
}

}  // namespace Tovrin::Common
