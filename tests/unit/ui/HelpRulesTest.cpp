// The About text, the update address and the manual's search order.
#include "ui/HelpRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {
std::string S(const wxString& s) {
    return std::string(s.utf8_str());
}
} // namespace

TEST(HelpRules, UptimeFromFourMillisecondTicks) {
    struct Case {
        unsigned ticks;
        const char* text;
    } cases[] = {
        {0, "0 days, 00:00:00"},
        {249, "0 days, 00:00:00"},           // whole seconds only
        {90061u * 250u, "1 days, 01:01:01"}, // a day, an hour, a minute and a second
        {90061u * 250u + 249, "1 days, 01:01:01"},
        {86399u * 250u, "0 days, 23:59:59"},
        {0xFFFFFFFFu, "198 days, 20:11:09"}, // the largest count: no overflow, no sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, S(UptimeText(c.ticks))) << c.ticks;
}

TEST(HelpRules, AboutWithoutReaderShowsOnlyTheVersions) {
    AboutInfo info;
    info.libMajor = 3;
    info.libMinor = 10;
    info.libBuild = 7;
    info.uptimeTicks = 12345; // ignored while no reader is connected
    EXPECT_EQ("Zentrik Configuration Utility\n\nConfigure your mag stripe readers\n\n"
              "ZentrikConfig Version 2.0.0\n\nLibrary Version 3.10.7\n\n"
              "Copyright Halvren\n\nAll rights reserved.\n",
              S(AboutText(info, "2.0.0")));
    // A library that writes nothing leaves the three parts at 0.
    EXPECT_NE(std::string::npos, S(AboutText(AboutInfo(), "2.0.0")).find("Library Version 0.0.0"));
}

TEST(HelpRules, AboutWithReaderAppendsSystemInformation) {
    AboutInfo info;
    info.libMajor = 1;
    info.connected = true;
    info.uptimeTicks = 90061u * 250u;
    info.cardsRead = 4000000000ul; // unsigned 32-bit: shown without a sign
    info.counters[0] = 5;
    info.counters[1] = -1; // signed diagnostics
    info.counters[2] = 0;
    info.counters[3] = 2147483647;
    info.appFirmware = 0x0123;
    info.bootFirmware = 0x1A4F;
    const std::string text = S(AboutText(info, "2.0.0"));
    const std::string tail = "All rights reserved.\n\n\nSystem Information\n"
                             "Zentrik up time: 1 days, 01:01:01\n"
                             "Total cards read: 4000000000\n"
                             "Diagnostics W5  U-1 V0 C2147483647\n\n"
                             "Application Firmware Version 1.2.3\n"
                             "Bootload Firmware Version 1A.4.F";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    EXPECT_EQ(0u, text.find("Zentrik Configuration Utility\n"));
}

TEST(HelpRules, UpdateAddress) {
    struct Case {
        const char* name;
        const char* version;
        const char* address;
    } cases[] = {
        {"ZentrikConfig", "2.0.0",
         "https://www.halvren.com/api/getnew.php?p=U@ZentrikConfig@2.0.0@."},
        {"", "", "https://www.halvren.com/api/getnew.php?p=U@@@."},
        // Nothing in a name or version can end the query early or add a parameter.
        {"A B&x=1", "2.0#9", "https://www.halvren.com/api/getnew.php?p=U@A%20B%26x%3D1@2.0%239@."},
    };
    for (const Case& c : cases) {
        const std::string a = S(UpdateAddress(kWebsiteUrl, c.name, c.version));
        EXPECT_EQ(c.address, a);
        EXPECT_EQ("@.", a.substr(a.size() - 2));
        EXPECT_EQ(0u, a.find("https://"));
    }
}

TEST(HelpRules, ManualSearchOrder) {
    EXPECT_EQ((std::vector<wxString>{"/home/u/Manual_Zentrik.pdf", "/opt/zk/bin/Manual_Zentrik.pdf",
                                     "/opt/zk/bin/../share/doc/zentrikconfig/Manual_Zentrik.pdf",
                                     "/usr/share/doc/zentrikconfig/Manual_Zentrik.pdf"}),
              ManualCandidates("/home/u", "/opt/zk/bin", "/usr/share/doc/zentrikconfig"));
    // An unknown folder is left out, a folder named twice is tried once.
    EXPECT_EQ((std::vector<wxString>{"/w/Manual_Zentrik.pdf",
                                     "/w/../share/doc/zentrikconfig/Manual_Zentrik.pdf",
                                     "/d/Manual_Zentrik.pdf"}),
              ManualCandidates("/w/", "/w", "/d"));
    EXPECT_EQ((std::vector<wxString>{"/d/Manual_Zentrik.pdf"}), ManualCandidates("", "", "/d"));

    const std::vector<wxString> c = ManualCandidates("/w", "/b", "/d");
    std::set<wxString> present;
    auto exists = [&present](const wxString& p) { return present.count(p) > 0; };
    EXPECT_EQ("", S(FindManual(c, exists)));
    present = {"/d/Manual_Zentrik.pdf", "/b/Manual_Zentrik.pdf"};
    EXPECT_EQ("/b/Manual_Zentrik.pdf", S(FindManual(c, exists)));
    present.insert("/w/Manual_Zentrik.pdf");
    EXPECT_EQ("/w/Manual_Zentrik.pdf", S(FindManual(c, exists)));
}
