// The user's languages from the environment, and the catalog folders.
#include "ui/Translations.h"

#include <gtest/gtest.h>

TEST(Translations, PreferredLanguagesFromTheEnvironment) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        std::vector<wxString> expected;
    } cases[] = {
        {"", "", "", "", {}},
        {"de", "", "", "", {"de"}}, // enough on a C-only machine
        {"de", "", "", "C.UTF-8", {"de"}},
        {"", "", "", "de_DE.UTF-8", {"de_DE"}},
        {"", "", "", "de_AT.UTF-8@euro", {"de_AT"}},
        {"fr:de_CH::en", "", "", "", {"fr", "de_CH", "en"}},    // empty entries skipped
        {"", "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT", {"de_DE"}}, // LC_ALL wins
        {"", "", "fr_FR.UTF-8", "it_IT", {"fr_FR"}},            // then LC_MESSAGES
        {"de", "", "", "de", {"de"}},                           // named twice, tried once
        {"", "POSIX", "de_DE", "", {}},                         // C and POSIX name no language
        {"../../tmp/x:de", "", "", "", {"de"}},                 // never a path
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PreferredLanguages(c.language, c.lcAll, c.lcMessages, c.lang))
            << c.language << " | " << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
}

TEST(Translations, CatalogFoldersBuildTreeFirst) {
    EXPECT_EQ(
        (std::vector<wxString>{"/b/bin/../locale", "/b/bin/../share/locale", "/usr/share/locale"}),
        CatalogDirs("/b/bin", "/usr/share/locale"));
    EXPECT_EQ((std::vector<wxString>{"/usr/share/locale"}), CatalogDirs("", "/usr/share/locale"));
}
