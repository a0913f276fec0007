// Card numbers and names hidden on screen: which tracks carry one, what is hidden, and that a
// masked track cuts into the same fields as the track itself.
#include "preview/ExtractRules.h"
#include "preview/MaskRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MaskCardNumbers, HidesAllButSixAndFourDigitsAndTheName) {
    struct Case {
        const char* what;
        std::string track;
        std::string shown;
    };
    const Case cases[] = {
        // The sample card, both tracks, with the LRC character after the end sentinel.
        {"track 1", "%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?7",
         "%B411111******1111^*****************^2912101000000000000?7"},
        {"track 2", ";4111111111111111=29121010000000000?3",
         ";411111******1111=29121010000000000?3"},
        // ISO test cards of each length the networks issue, 13 to 19 digits.
        {"13 digits", ";4222222222222=2512?", ";422222***2222=2512?"},
        {"14 digits", ";36000000000008=2512?", ";360000****0008=2512?"},
        {"15 digits", "%B378282246310005^SMITH/ANN^2512?", "%B378282*****0005^*********^2512?"},
        {"16 digits", ";5555555555554444=2512?", ";555555******4444=2512?"},
        {"17 digits", ";60110009901394240=2512?", ";601100*******4240=2512?"},
        {"18 digits", ";630490017740292441=2512?", ";630490********2441=2512?"},
        {"19 digits", ";6304900017740292441=2512?", ";630490*********2441=2512?"},
        {"20 digits: no card number", ";63049000177402924419=2512?", ";63049000177402924419=2512?"},
        // The check digit is a hint only: a wrong one is masked like any other.
        {"Luhn wrong", ";4111111111111112=2512?", ";411111******1112=2512?"},
        // Ten digits or fewer leave nothing between the six and the four; the name still goes.
        {"short number", "%B1234^DOE/J^4912?", "%B1234^*****^4912?"},
        {"track 1 without a name", "%B4111111111111111^^2912?", "%B411111******1111^^2912?"},
        {"name up to the end sentinel", "%B4111111111111111^DOE/J?x", "%B411111******1111^*****?x"},
        {"blanks of the printed groups", "%B3782 822463 10005^A^?", "%B3782 82**** *0005^*^?"},
        {"no start sentinel", "B4111111111111111^DOE/J^", "B411111******1111^*****^"},
        // No card number: another format code, letters, no digits, nothing at all.
        {"format code A", "%A4111111111111111^DOE/J^2912?", "%A4111111111111111^DOE/J^2912?"},
        {"not a payment card", "%ZENTRIK^STAFF 0042^?", "%ZENTRIK^STAFF 0042^?"},
        {"loyalty track 2", ";=123?", ";=123?"},
        {"letters in the number", ";4111x11111111111=2512?", ";4111x11111111111=2512?"},
        {"empty", "", ""},
        {"only sentinels", "%?", "%?"},
        {"track 3 with its format code", ";0112345678901234567890=0123456789?",
         ";0112345678901234567890=0123456789?"},
        // Damaged tracks: a number cut short is hidden when its check digit says it is one.
        {"separator lost, Luhn right", "%B4111111111111111ZENTRIK/TEST^29?",
         "%B411111******1111ZENTRIK/TEST^29?"},
        {"separator lost, Luhn wrong", "%B4111111111111112ZENTRIK/TEST^29?",
         "%B4111111111111112ZENTRIK/TEST^29?"},
        {"cut after the number", ";4111111111111111", ";411111******1111"},
        {"cut in the name", "%B4111111111111111^ZENTRIK/TE", "%B411111******1111^**********"},
        {"cut in the number", ";41111111", ";41111111"},
        {"zero byte ends the track", std::string("%B4111111111111111^DOE\0/J^", 26),
         std::string("%B411111******1111^***\0/J^", 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string masked = MaskCardNumbers(c.track);
        EXPECT_EQ(c.shown, masked);
        ASSERT_EQ(c.track.size(), masked.size());
        // The payment industry's bound for display holds whatever the card.
        const CardNumberPlace place = FindCardNumber(c.track);
        if (place.number.start >= 0) {
            int shownDigits = 0;
            for (int i = place.number.start; i < place.number.end; ++i)
                shownDigits += masked[i] >= '0' && masked[i] <= '9';
            EXPECT_LE(shownDigits, 10) << "more than six and four digits shown";
        }
    }
}

TEST(FindCardNumber, PlacesDigitsAndLuhn) {
    const CardNumberPlace p = FindCardNumber("%B4111111111111111^ZENTRIK/TEST CARD^29?");
    EXPECT_EQ(2, p.number.start);
    EXPECT_EQ(18, p.number.end);
    EXPECT_EQ(19, p.name.start);
    EXPECT_EQ(36, p.name.end);
    EXPECT_EQ(16, p.digits);
    EXPECT_TRUE(p.luhn);
    EXPECT_FALSE(FindCardNumber(";4111111111111112=29?").luhn);
    EXPECT_EQ(-1, FindCardNumber(";4111111111111111=29?").name.start) << "track 2 has no name";

    EXPECT_TRUE(LuhnValid("79927398713"));
    EXPECT_TRUE(LuhnValid("4111 1111 1111 1111"));
    EXPECT_FALSE(LuhnValid("79927398710"));
    EXPECT_FALSE(LuhnValid(""));
}

TEST(MaskCardNumbers, FieldsCutAtTheSamePlaces) {
    // Every cut of every track, masked and not: the same places, the same statistics, the
    // same length of text. A termination character that only occurs among the hidden digits
    // or in the name ("1", "Z") must not move a cut either.
    const std::string tracks[] = {
        "%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?7",
        ";4111111111111111=29121010000000000?3",
        "%B1234^DOE/J^4912?7",
        "%B4111111111111111^^2912?1",
        "%B4111111111111111ZENTRIK/TEST^29?",
        ";4111111111111111",
    };
    const int terms[] = {0xFF, '1' - '0', 'Z' - ' ', '*' - ' ', 0};
    for (const std::string& t : tracks) {
        const unsigned char raw = t[0] == ';' ? 0x0B : 0x45;
        const int track = t[0] == ';' ? 2 : 1;
        for (int field = 0; field <= 5; ++field)
            for (int offset : {0, 1, 3, 7, 17})
                for (int length : {1, 4, 12, 40})
                    for (int term : terms)
                        for (int show = 0; show < 4; ++show) {
                            FieldCut cut{track, field,           offset,         length,
                                         term,  (show & 1) != 0, (show & 2) != 0};
                            const FieldExtract plain = ExtractField(t, raw, cut);
                            cut.maskCardNumbers = true;
                            const FieldExtract masked = ExtractField(t, raw, cut);
                            SCOPED_TRACE(t + " field " + std::to_string(field) + " offset " +
                                         std::to_string(offset) + " term " + std::to_string(term));
                            EXPECT_EQ(plain.start, masked.start);
                            EXPECT_EQ(plain.end, masked.end);
                            EXPECT_EQ(plain.text.size(), masked.text.size());
                            EXPECT_EQ(StatsText(plain.stats, field == 0),
                                      StatsText(masked.stats, field == 0));
                            EXPECT_EQ(
                                StatsText(plain.stats, true),
                                StatsText(ExtractField(MaskCardNumbers(t), raw, cut).stats, true))
                                << "the masked track itself counts the same";
                        }
    }
    // The whole track, delimiters hidden: the masked text is the masked track without them.
    FieldCut whole{1, 0, 0, 0, 0xFF};
    whole.maskCardNumbers = true;
    EXPECT_EQ("B411111******1111*****************29121010000000000007",
              ExtractField(tracks[0], 0x45, whole).text);
}

} // namespace
