#include "framework/resources/localization.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/fault.h"
#include "engine/scene/fields.h"
#include "engine/store/key_value_store.h"
#include "engine/text/text.h"
#include "framework/hooks.h"
#include "framework/resources/res_load.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Framework {
namespace {

constexpr char kLanguageKey[] = "LanguageNew";
constexpr char kLanguageBundle[] = "language.ab";

/// A language file: found by key, and kept in the file's order.
struct TextTable {
    std::vector<std::string> Keys;
    std::map<std::string, std::string, std::less<>> Texts;

    void ReadJson(JsonReader json) {
        json.ForEachMember([this](const std::string& key, JsonReader text) {
            Keys.push_back(key);
            ReadJsonValue(text, Texts[key]);
        });
    }
};

struct Language {
    LanguageType Type = LanguageType::unKown;
    TextTable Table;
    bool IsLoaded = false;
};

LanguageType DeviceLanguage() {
    const std::string code = Hooks().SystemLanguageName();
    Log::Info("kfv >>>>>>>>>> language = {}", code);
    if (code == "zh") return LanguageType::zh_tw;
    return std::max(ParseEnum<LanguageType>(code).value_or(LanguageType::en), LanguageType::en);
}

const Language& LoadedLanguage() {
    if (!Global<Language>().IsLoaded) Localization::LoadLocalLanguageFile();
    return Global<Language>();
}

}  // namespace

namespace Localization {

std::string GetString(std::string_view key) {
    const Language& language = LoadedLanguage();
    if (const auto found = language.Table.Texts.find(key); found != language.Table.Texts.end()) return found->second;
    // The player just sees no text; tests and the driver's report want to know.
    if (language.IsLoaded && !key.empty()) ReportFault(fmt::format("There is no text for the key '{}'", key));
    return {};
}

std::string GetString(int id) {
    return GetString(std::to_string(id));
}

std::string GetKeyByContent(std::string_view content) {
    const TextTable& table = LoadedLanguage().Table;
    const auto found =
        std::ranges::find_if(table.Keys, [&](const auto& key) { return table.Texts.at(key) == content; });
    return found == table.Keys.end() ? "" : *found;
}

LanguageType GetCurrentLangageType() {
    if (Global<Language>().Type == LanguageType::unKown) LoadLocalLanguageFile();
    return Global<Language>().Type;
}

void LoadLocalLanguageFile() {
    auto& language = Global<Language>();
    language.Table = {};
    language.Type = DeviceLanguage();
    const std::string name = EnumName(language.Type);
    SetTextLanguage(name);
    const std::string path = "language/" + name + ".json";
    if (const auto file = ResLoad::Instance().GetAssetCache<TextAsset>(path)) {
        try {
            language.Table = JsonUtils::FormJson<TextTable>(file->Text);
            language.IsLoaded = true;
            return;
        } catch (const JsonError& error) {
            Log::Error("The language file {} of {} cannot be read, so the built-in one is used: {}", path,
                       kLanguageBundle, error.what());
            AssetBundleManager::Instance().SetAsideDownloaded(kLanguageBundle);
        }
    }
    // The loading screen also needs its texts before the language bundle is in.
    const auto builtIn = Resources().Load<TextAsset>(path);
    language.IsLoaded = builtIn && JsonUtils::FormJson(builtIn->Text, language.Table);
}

void SetLocalLanguageType(LanguageType lanType) {
    Global<Language>().Type = lanType;
    Store().SetString(kLanguageKey, kLanguageKey + std::to_string(static_cast<int>(lanType)));
}

void SwitchLanguage(LanguageType lanType) {
    SetLocalLanguageType(lanType);
    LoadLocalLanguageFile();
}

}  // namespace Localization

ENGINE_COMPONENT(LocalizationText);

void LocalizationText::Describe(Fields& fields) {
    fields.Add("Key", &LocalizationText::Key);
}

void LocalizationText::ChangeKey(std::string_view key) {
    Key = key;
    UpdateText();
}

void LocalizationText::UpdateText() {
    if (!Key.empty()) SetValue(Localization::GetString(Key));
}

void LocalizationText::SetValue(std::string value) {
    auto* target = GetNode().Get<Text>();
    if (!target) return Log::Error("\"{}\" has no text to show \"{}\" in", GetNode().Name, Key);
    target->Value = std::move(value);
}

}  // namespace Tovrin::Framework
