/*
 * Looks up the player's texts by key, fills in their arguments with ICU, and shows them through
 * LocalizationText. One Language object, shared through Global, holds the language and its table,
 * and the first lookup loads it. LoadLocalLanguageFile prefers the file in the asset cache and
 * falls back to the built-in one. Lookups that fail give an empty string rather than an exception.
 */
#include "framework/resources/localization.h"

#include <fmt/format.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <optional>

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
    // Every entry here also has one in Texts, which GetKeyByContent relies on when it calls at().
    // A key that the file repeats is listed twice here but has a single text.
    std::vector<std::string> Keys;
    // The transparent comparison lets GetString search by string_view without building a string.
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
    // A code that names no language gives en, and max lifts any value ordered before en to en.
    return std::max(ParseEnum<LanguageType>(code).value_or(LanguageType::en), LanguageType::en);
}

/// ICU writes the region after the underscore in capitals; ASCII digits keep counts as the other texts show numbers.
icu::Locale IcuLocale(LanguageType type) {
    std::string name = EnumName(type);
    const auto region = std::ranges::find(name, '_');
    std::transform(region, name.end(), region, [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return icu::Locale((name + "@numbers=latn").c_str());
}

/// How many arguments a text asks for, or nothing when it names one instead of numbering it.
std::optional<int> ArgumentCount(const icu::MessagePattern& pattern) {
    int count = 0;
    for (int i = 0; i < pattern.countParts(); ++i) {
        const icu::MessagePattern::Part& part = pattern.getPart(i);
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME) return std::nullopt;
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER) count = std::max(count, part.getValue() + 1);
    }
    return count;
}

// A count stays a number, so that plural rules and number formats in the text can work on it;
// words are passed as text.
icu::Formattable IcuArg(const Localization::TextArg& arg) {
    if (arg.Count) return {static_cast<int64_t>(*arg.Count)};
    return {icu::UnicodeString::fromUTF8(arg.Words)};
}

// While no file has loaded, each call tries again. Once the built-in file is in, the language
// bundle is taken up only by another call to LoadLocalLanguageFile.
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

// An empty result stands for a missing text, a malformed pattern or unsuitable arguments; the
// causes found here are logged with the key.
std::string Format(std::string_view key, const std::vector<TextArg>& args) {
    const std::string text = GetString(key);
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(text);
    const icu::MessageFormat format(pattern, IcuLocale(GetCurrentLangageType()), status);
    if (U_FAILURE(status)) {
        Log::Error("The text of '{}' is no message format ({}): {}", key, u_errorName(status), text);
        return {};
    }
    icu::MessagePattern parts(pattern, nullptr, status);
    const std::optional<int> wanted = U_SUCCESS(status) ? ArgumentCount(parts) : std::nullopt;
    // ICU would not fail on a missing argument but write its placeholder, such as "{2}", into the
    // text, so the count is checked first. Surplus arguments are accepted, named ones refused.
    if (!wanted || *wanted > static_cast<int>(args.size())) {
        Log::Error("The text of '{}' asks for more than its {} arguments: {}", key, args.size(), text);
        return {};
    }
    std::vector<icu::Formattable> values;
    std::ranges::transform(args, std::back_inserter(values), IcuArg);
    icu::UnicodeString shown;
    icu::FieldPosition ignored;
    format.format(values.data(), static_cast<int32_t>(values.size()), shown, ignored, status);
    if (U_FAILURE(status)) {
        Log::Error("The text of '{}' does not fit its arguments ({}): {}", key, u_errorName(status), text);
        return {};
    }
    std::string result;
    return shown.toUTF8String(result);
}

// Skips leading tags, so "<b>hello</b>" becomes "<b>Hello</b>". A tag that is never closed, or a
// first character that is not a lower-case letter, leaves the text as it was.
std::string StartWithCapital(std::string_view text) {
    std::size_t letters = 0;
    while (letters < text.size() && text[letters] == '<') {
        const std::size_t end = text.find('>', letters);
        if (end == std::string_view::npos) return std::string(text);
        letters = end + 1;
    }
    const icu::UnicodeString rest = icu::UnicodeString::fromUTF8(icu::StringPiece(text.substr(letters)));
    if (rest.isEmpty() || !u_islower(rest.char32At(0))) return std::string(text);
    // The first character may take two UTF-16 units, so its end is found by code point. Its
    // capital may be longer, as "ß" becomes "SS", which is why the rest is appended to it.
    const int32_t second = rest.moveIndex32(0, 1);
    icu::UnicodeString capital(rest, 0, second);
    capital.toUpper(IcuLocale(GetCurrentLangageType()));
    std::string result(text.substr(0, letters));
    return capital.append(rest, second, rest.length() - second).toUTF8String(result);
}

// maxDecimals is an upper limit without padding: in English, 2.5 with 2 gives "2.5" and 1234 gives
// "1,234". If ICU reports an error, the number is written plainly instead of being lost.
std::string FormatNumber(double value, int maxDecimals) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString shown = icu::number::NumberFormatter::withLocale(IcuLocale(GetCurrentLangageType()))
                                         .precision(icu::number::Precision::maxFraction(maxDecimals))
                                         .formatDouble(value, status)
                                         .toString(status);
    if (U_FAILURE(status)) {
        Log::Error("The number {} cannot be written in the player's language: {}", value, u_errorName(status));
        return fmt::format("{}", value);
    }
    std::string result;
    return shown.toUTF8String(result);
}

// Walks the keys in the file's order, so of several keys with the same text the first wins; no
// match gives an empty string.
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
            // Parsed into a new table, so a file that throws halfway leaves language.Table empty
            // for the built-in texts.
            language.Table = JsonUtils::FormJson<TextTable>(file->Text);
            language.IsLoaded = true;
            return;
        } catch (const JsonError& error) {
            Log::Error("The language file {} of {} cannot be read, so the built-in one is used: {}", path,
                       kLanguageBundle, error.what());
            // Renaming the downloaded bundle makes the next load take the shipped one; this
            // session continues with the built-in file below.
            AssetBundleManager::Instance().SetAsideDownloaded(kLanguageBundle);
        }
    }
    // The loading screen also needs its texts before the language bundle is in.
    const auto builtIn = Resources().Load<TextAsset>(path);
    // Without a built-in file, or if it cannot be read, IsLoaded is false and the next lookup
    // starts over.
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

// Setting Key alone leaves the old text on screen until UpdateText runs, so code that changes the
// key should come through here.
void LocalizationText::ChangeKey(std::string_view key) {
    Key = key;
    UpdateText();
}

void LocalizationText::UpdateText() {
    // An empty key leaves the present text in place.
    if (!Key.empty()) SetValue(Localization::GetString(Key));
}

// Key stays as it is, so the next UpdateText replaces a value set directly, unless Key is empty.
// The Text must be on the same node.
void LocalizationText::SetValue(std::string value) {
    auto* target = GetNode().Get<Text>();
    if (!target) return Log::Error("\"{}\" has no text to show \"{}\" in", GetNode().Name, Key);
    target->Value = std::move(value);
}

}  // namespace Tovrin::Framework
