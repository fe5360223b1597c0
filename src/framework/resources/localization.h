#pragma once

#include <string>
#include <string_view>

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
