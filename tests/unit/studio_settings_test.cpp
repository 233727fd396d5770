// The editor's settings page offers every key of [Questions] from the key
// table, and only the exact values the player recognises.
#include <gtest/gtest.h>

#include <set>

#include "package/definition_key_table.h"
#include "settings_table.h"

namespace quizora::studio {
namespace {

// The comparison runs both ways. The first loop takes each field to the key table and demands a
// choice for every value listed there; the second goes back from the table and finds keys that
// have no field.
TEST(StudioSettings, EveryQuestionsKeyHasAFieldWithItsExactValues) {
    std::set<std::string> keys;
    for (const auto& field : SettingFields()) {
        keys.insert(field.key);
        EXPECT_FALSE(field.label.empty()) << field.key;
        EXPECT_FALSE(field.group.empty()) << field.key;
        const DefinitionKey* entry = FindDefinitionKey(KeySection::Questions, field.key);
        // An assertion that ends the test, because the entry is dereferenced on the next line.
        ASSERT_NE(entry, nullptr) << field.key;
        for (const auto& value : entry->values)
            EXPECT_GE(ChoiceIndex(field, std::string(value.value)), 0) << field.key << "=" << value.value;
    }
    for (const auto& key : DefinitionKeys()) {
        if (key.section == KeySection::Questions) {
            EXPECT_TRUE(keys.count(std::string(key.name))) << key.name;
        }
    }
}

// ChoiceIndex gives -1 when nothing matches. The match is exact: "yes" is found, while "Yes" and a
// translated word are not.
TEST(StudioSettings, ValuesInAnotherSpellingAreNotOffered) {
    for (const auto& field : SettingFields()) {
        if (field.key == "Random") {
            EXPECT_GE(ChoiceIndex(field, "yes"), 0);
            EXPECT_EQ(ChoiceIndex(field, "Yes"), -1);
            EXPECT_EQ(ChoiceIndex(field, "да"), -1);
        }
        if (field.key == "PassTest" || field.key == "Parol") {
            EXPECT_EQ(field.kind, SettingKind::Password);
        }
    }
}

}  // namespace
}  // namespace quizora::studio
