/*
 * Parses every text in the language folder with ICU and compares the forms of each plural with the
 * categories of its language. ChoicesOf collects the forms that a text offers, and CategoriesOf
 * asks ICU for those the language has. The two sets must be equal, so a surplus form fails just as
 * a lacking one does.
 */
#include <gtest/gtest.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Words = std::set<std::string>;

std::string Utf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

/// The plural categories that the language's rules give numbers: English has one and other, Russian four.
Words CategoriesOf(const std::string& language) {
    // ICU calls do nothing once status holds an error, so one check after the loop covers them
    // all.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(language.c_str()), status));
    const std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    Words categories;
    while (const icu::UnicodeString* keyword = keywords->snext(status)) categories.insert(Utf8(*keyword));
    EXPECT_TRUE(U_SUCCESS(status)) << language;
    return categories;
}

/// The choices that the plural selection opening at `start` makes, apart from exact numbers such as `=0`.
Words ChoicesOf(const icu::MessagePattern& pattern, int start) {
    Words choices;
    for (int i = start + 1; i < pattern.getLimitPartIndex(start); ++i) {
        const icu::MessagePattern::Part& part = pattern.getPart(i);
        // Jumps over the text of a choice, so that selectors of a plural nested inside it are not
        // mixed in. The reference still names the start part, so the next line continues past the
        // end.
        if (part.getType() == UMSGPAT_PART_TYPE_MSG_START) i = pattern.getLimitPartIndex(i);
        if (part.getType() != UMSGPAT_PART_TYPE_ARG_SELECTOR) continue;
        // A plural with =0, one and other yields one and other.
        if (const std::string choice = Utf8(pattern.getSubstring(part)); choice.front() != '=') choices.insert(choice);
    }
    return choices;
}

TEST(PluralTextsTest, EveryTextReadsAsAMessageAndEveryCountHasTheFormsOfItsLanguage) {
    int plurals = 0;
    for (const auto& file : std::filesystem::directory_iterator(KLONDIKE_SOURCE_DIR "/content/language")) {
        const auto texts = nlohmann::json::parse(std::ifstream(file.path()));
        for (const auto& [key, languages] : texts.items()) {
            for (const auto& [language, text] : languages.items()) {
                SCOPED_TRACE(key + " in " + language);
                UErrorCode status = U_ZERO_ERROR;
                const auto pattern = icu::UnicodeString::fromUTF8(text.get<std::string>());
                const icu::MessageFormat format(pattern, icu::Locale(language.c_str()), status);
                EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
                const icu::MessagePattern parts(pattern, nullptr, status);
                // This walks all parts, nested ones included, so an inner plural gets its own
                // comparison.
                for (int i = 0; U_SUCCESS(status) && i < parts.countParts(); ++i) {
                    if (parts.getPartType(i) != UMSGPAT_PART_TYPE_ARG_START ||
                        parts.getPart(i).getArgType() != UMSGPAT_ARG_TYPE_PLURAL) {
                        continue;
                    }
                    EXPECT_EQ(ChoicesOf(parts, i), CategoriesOf(language)) << text.get<std::string>();
                    ++plurals;
                }
            }
        }
    }
    // Without a single plural found, the comparisons above would pass by never running.
    EXPECT_GT(plurals, 0);
}

}  // namespace
