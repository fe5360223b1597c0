#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "framework/namespaces.h"
#include "framework/utils/json_fields.h"

namespace Tovrin::Framework {

/// From `en` on, the names are those of the language files.
enum class LanguageType { unKown = -2, des, en, fr, de, pt, es, ja, ko, ru, hi, it, zh_tw, uk, tr, pl, cs, hu };
ENUM_NAMES(LanguageType, unKown, des, en, fr, de, pt, es, ja, ko, ru, hi, it, zh_tw, uk, tr, pl, cs, hu)

/// The texts of the device's language, or of English when the game does not speak that.
namespace Localization {

/// Empty for an unknown key, and while there is no readable language file; the next lookup then tries again.
std::string GetString(std::string_view key);
std::string GetString(int id);
/// A value put into a text: a count, which also picks the plural form of the words it counts, or words.
struct TextArg {
    TextArg(int count) : Count(count) {}
    TextArg(long long count) : Count(count) {}
    TextArg(std::string words) : Words(std::move(words)) {}
    TextArg(const char* words) : Words(words) {}

    std::optional<long long> Count;
    std::string Words;
};
/// The text of the key with its arguments in place of `{0}`, `{1}`..., where a count picks the form that the
/// language's plural rules give it, as in `{0, plural, one {# card} other {# cards}}`, and words can pick one with
/// `{1, select, red {...} other {...}}`. Empty, with an error in the log, when the text does not fit its arguments.
std::string Format(std::string_view key, const std::vector<TextArg>& args);
/// The number as the language writes it, with its decimal separator and grouping ("1,2" in German, "1.2" in English),
/// in at most that many decimals and without trailing zeros.
std::string FormatNumber(double value, int maxDecimals);
/// The text with its first letter, after any tags, in upper case as the player's language writes it: a sentence that
/// its text begins with a word put in ("iki" in Turkish) begins "İki".
std::string StartWithCapital(std::string_view text);
/// The first key, in the file's order, that has this text; empty when there is none.
std::string GetKeyByContent(std::string_view content);

LanguageType GetCurrentLangageType();
/// Chooses the language from the device again, and loads its file.
void LoadLocalLanguageFile();
/// Stores the choice. It lasts only until the next load.
void SetLocalLanguageType(LanguageType lanType);
void SwitchLanguage(LanguageType lanType);

}  // namespace Localization

/// Fills the text on its node with the text of its key.
class LocalizationText final : public Component {
public:
    static void Describe(Fields& fields);

    void ChangeKey(std::string_view key);
    /// Leaves the text alone when the key is empty.
    void UpdateText();
    void SetValue(std::string value);

    std::string Key;

private:
    void OnCreate() override { SetValue(Localization::GetString(Key)); }
};

}  // namespace Tovrin::Framework
