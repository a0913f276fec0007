// zentrikctl output: the built program against the simulated library, on its built-in bench
// (a USB reader, then a serial reader on COM3), for the factory configuration and an edited
// template.
#include "vantor/VantorConstants.h"
#include "tests/sim/SimTestSupport.h"

using namespace simtest;

namespace {

struct Ctl {
    int status = -1;
    std::string out, err;
};

class OutputCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VantorSimReset(nullptr, state_.c_str()), 1); }

    Ctl Run(const std::string& args) {
        const std::string cmd = "env -u VANTORAPI_LIBRARY -u VANTORSIM_BENCH VANTORSIM_STATE='" +
                                state_ + "' " + ZENTRIKCTL + " " + args + " 2>'" +
                                dir_.file("stderr") + "'";
        Ctl r;
        r.status = RunShell(cmd, &r.out);
        r.err = ReadAll(dir_.file("stderr"));
        return r;
    }

    /// A template edited from the USB reader's factory flash: quiet mode off; field 1 is the
    /// card number of track 2 after an F1; field 2 the name of track 1 after Shift+Tab;
    /// field 3 off.
    std::string EditedTemplate() {
        const std::pair<const char*, int> values[] = {
            {"quiet-mode", 0},     {"field1.track", 2},        {"field1.mag-field", 1},
            {"field1.length", 19}, {"field1.show-sep-sen", 0}, {"field1.key-count", 1},
            {"field1.key0", 0x3A}, {"field2.track", 1},        {"field2.mag-field", 2},
            {"field2.length", 40}, {"field2.show-sep-sen", 0}, {"field2.key-count", 1},
            {"field2.key0", 0x2B}, {"field2.key1", 0x02},      {"field3.enable", 0},
        };
        for (const auto& [name, value] : values)
            EXPECT_EQ(VantorSimSetFlashValue(1, name, value), 1) << name;
        const std::string file = dir_.file("till.mag");
        EXPECT_EQ(Run("save --reader 1 '" + file + "'").status, 0);
        return file;
    }

    TempDir dir_;
    std::string state_ = dir_.file("state");
};

const char kIsoSerialMasked[] = "%B411111******1111^*****************^2912101000000000000?"
                                ";411111******1111=29121010000000000?<CR>";

} // namespace

TEST_F(OutputCli, FactoryConfigurationOnTheSampleCards) {
    // The serial reader sends the whole tracks 1, 2 and 3; card numbers and names masked as on
    // the screens unless asked for whole.
    Ctl r = Run("output reader:2 --card iso");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kIsoSerialMasked) + "\n");
    r = Run("output reader:2 --card iso --unmasked");
    EXPECT_EQ(r.out, "%B4111111111111111^ZENTRIK/TEST<SPACE>CARD^2912101000000000000?"
                     ";4111111111111111=29121010000000000?<CR>\n");
    r = Run("output reader:2 --card three --unmasked");
    EXPECT_NE(r.out.find("?;0112345678901234567890=0123456789?<CR>"), std::string::npos) << r.out;

    // A damaged track is a bad read: the factory configuration has no skip fields.
    r = Run("output reader:2 --card damaged");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "<CR>\n");
    EXPECT_NE(r.err.find("bad read"), std::string::npos) << r.err;

    // --expect passes on the text shown and fails, naming both, on anything else.
    r = Run(std::string("output reader:2 --card iso --expect '") + kIsoSerialMasked + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    r = Run("output reader:2 --card iso --expect '%B4111<CR>'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("expected: %B4111<CR>"), std::string::npos) << r.err;

    // The USB reader leaves the factory in quiet mode: it types nothing, and says so.
    r = Run("output reader:1 --card iso --expect ''");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("quiet mode is on"), std::string::npos) << r.err;
}

TEST_F(OutputCli, AnEditedTemplateWithKeystrokesAndCardsGivenAsText) {
    const std::string tmpl = EditedTemplate();
    Ctl r = Run("output '" + tmpl + "' --card iso --unmasked");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<F1>4111111111111111<Shift+TAB>ZENTRIK/TEST<SPACE>CARD<ENTER>\n");
    r = Run("output '" + tmpl +
            "' --card iso --expect '<F1>411111******1111<Shift+TAB>*****************<ENTER>'");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    r = Run(
        "output '" + tmpl +
        "' --card iso --expect '<F1>4111111111111111<Shift+TAB>ZENTRIK/TEST<SPACE>CARD<ENTER>'");
    EXPECT_EQ(r.status, 1) << "masked by default, so the whole number differs";

    // Tracks given as text: sentinels and the LRC added as the reader reads them.
    r = Run("output '" + tmpl + "' --track1 'b1234^doe/j^4912' --track2 '1234=4912' --unmasked");
    EXPECT_EQ(r.out, "<F1>1234<Shift+TAB>DOE/J<ENTER>\n");

    // The parts as JSON: field, kind, tokens, USB words, what a US layout types.
    r = Run("output '" + tmpl + "' --card track2 --json");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* part :
         {"\"kind\": \"usb\"", "\"quiet\": false",
          "{\"field\": 1, \"kind\": \"keys\", \"tokens\": \"<F1>\", \"words\": [\"0x003A\"], "
          "\"typed\": \"\"}",
          "{\"field\": 2, \"kind\": \"data\", \"tokens\": \"\", \"words\": [], \"typed\": \"\"}",
          "{\"field\": 0, \"kind\": \"end\", \"tokens\": \"<ENTER>\", \"words\": [\"0x0028\"], "
          "\"typed\": \"\\n\"}",
          "\"typed\": \"601100******9424\\t\\n\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST_F(OutputCli, BadCardsAndArgumentsAreRefused) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"output reader:2 --card nosuch", "no sample card 'nosuch' (the cards: iso, track2"},
        {"output reader:2 --track2 '12A'", "track 2: character not allowed"},
        {"output reader:2 --track1 '%AB?CD'", "track 1: sentinel inside the data"},
        {"output reader:2", "output needs a card"},
        {"output reader:2 --card iso --track1 A", "output needs a card"},
        {"output reader:2 --card iso --card iso", "--card given twice"},
        {"output --card iso", "output takes one FILE or reader:SEL"},
        {"list --card iso", "only output takes --card"},
        {"output reader:9 --card iso", ""},
    };
    for (const auto& c : cases) {
        const Ctl r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}
