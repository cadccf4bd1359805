#include <gtest/gtest.h>

#include <string>

#include "programsource/codepage.h"
#include "programsource/textencoding.h"

namespace {

using std::string;

struct DecodeCase {
    const char* name;
    string bytes;
    string text; // UTF-8
    TextEncoding encoding;
    bool mark;
};

// "G1 Ж\n" in each encoding; Ж is U+0416.
const DecodeCase kDecodeCases[] = {
    {"utf8 no mark", string("G1 \xD0\x96\n"), string("G1 \xD0\x96\n"), TextEncoding::Utf8, false},
    {"utf8 mark", string("\xEF\xBB\xBFG1 \xD0\x96\n"), string("G1 \xD0\x96\n"), TextEncoding::Utf8, true},
    {"utf16 le",
     string("\xFF\xFEG\0"
            "1\0 \0\x16\x04\n\0",
            12),
     string("G1 \xD0\x96\n"), TextEncoding::Utf16LE, true},
    {"utf16 be",
     string("\xFE\xFF\0G\0"
            "1\0 \x04\x16\0\n",
            12),
     string("G1 \xD0\x96\n"), TextEncoding::Utf16BE, true},
    {"utf32 le", string("\xFF\xFE\0\0G\0\0\0\x16\x04\0\0", 12), string("G\xD0\x96"), TextEncoding::Utf32LE, true},
    {"utf32 be", string("\0\0\xFE\xFF\0\0\0G\0\0\x04\x16", 12), string("G\xD0\x96"), TextEncoding::Utf32BE, true},
    // A Windows-1251 comment: not UTF-8, and recognised as Cyrillic.
    {"cp1251 comment", string("G0 (\xCF\xF0\xE8)\n"), string("G0 (\xD0\x9F\xD1\x80\xD0\xB8)\n"), TextEncoding::CodePage,
     false},
    // A UTF-8 mark followed by bytes that are no UTF-8: the mark is text too.
    {"utf8 mark, bad rest", string("\xEF\xBB\xBF\xFF"), string("\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xBF"),
     TextEncoding::Latin1, false},
    // FF FE 00 00 with a length that is no UTF-32 is UTF-16 with a leading NUL.
    {"utf32 le mark, odd rest", string("\xFF\xFE\0\0A\0", 6), string("\0A", 2), TextEncoding::Utf16LE, true},
    // An unpaired surrogate is no UTF-16: the bytes are kept as Latin-1.
    {"utf16 unpaired surrogate", string("\xFF\xFE\x00\xD8", 4), string("\xC3\xBF\xC3\xBE\x00\xC3\x98", 7),
     TextEncoding::Latin1, false},
    {"empty", string(), string(), TextEncoding::Utf8, false},
    {"mark only", string("\xFE\xFF"), string(), TextEncoding::Utf16BE, true},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesAndWritesTheSameBytesBack)
{
    const DecodeCase& c = GetParam();
    const DecodedText decoded = DecodeFileBytes(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    // Taking over the bytes decodes them the same way.
    const DecodedText taken = DecodeFileBytes(string(c.bytes));
    EXPECT_EQ(taken.text, c.text);
    EXPECT_EQ(taken.encoding, decoded.encoding);
    EXPECT_EQ(decoded.encoding.encoding, c.encoding) << EncodingName(decoded.encoding.encoding);
    EXPECT_EQ(decoded.encoding.byteOrderMark, c.mark);
    EXPECT_TRUE(IsValidUtf8(decoded.text));

    string written;
    ASSERT_TRUE(EncodeFileBytes(decoded.text, decoded.encoding, written));
    EXPECT_EQ(written, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                             string name;
                             for (const char ch : string(info.param.name))
                                 name += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(DecodeFileBytes, EveryByteValueSurvivesARoundTrip)
{
    string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    for (const string& bytes :
         {all, string(all.rbegin(), all.rend()), string("\x80"), string("abc\xE2\x82"), string("\xC0\x80")}) {
        const DecodedText decoded = DecodeFileBytes(bytes);
        string written;
        ASSERT_TRUE(EncodeFileBytes(decoded.text, decoded.encoding, written));
        EXPECT_EQ(written, bytes);
    }
}

TEST(EncodeFileBytes, CharactersTheEncodingLacksFail)
{
    string bytes;
    EXPECT_FALSE(EncodeFileBytes("\xD0\x96", {TextEncoding::Latin1, false}, bytes));
    EXPECT_TRUE(EncodeFileBytes("\xC3\xA9", {TextEncoding::Latin1, false}, bytes));
    EXPECT_EQ(bytes, "\xE9");
    // Text that is no UTF-8 cannot be converted to another encoding.
    EXPECT_FALSE(EncodeFileBytes("\xFF", {TextEncoding::Utf16LE, true}, bytes));
}

TEST(EncodeFileBytes, CharactersBeyondTheBasicPlaneUseSurrogatePairs)
{
    const string clef = "\xF0\x9D\x84\x9E"; // U+1D11E
    string bytes;
    ASSERT_TRUE(EncodeFileBytes(clef, {TextEncoding::Utf16BE, true}, bytes));
    EXPECT_EQ(bytes, string("\xFE\xFF\xD8\x34\xDD\x1E", 6));
    ASSERT_TRUE(EncodeFileBytes(clef, {TextEncoding::Utf32LE, false}, bytes));
    EXPECT_EQ(bytes, string("\x1E\xD1\x01\x00", 4));
    EXPECT_EQ(DecodeFileBytes(string("\xFE\xFF\xD8\x34\xDD\x1E", 6)).text, clef);
}

// Bytes that are not valid in a UTF-16 or UTF-32 encoding are refused by it,
// with or without its mark, and text that is not UTF-8 cannot be written in
// it: the offset of the first bad character is told.
TEST(Utf16And32, MalformedBytesAreRefused)
{
    struct Case {
        const char* name;
        string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"odd length", string("G\0X", 3), TextEncoding::Utf16LE},
        {"lone low surrogate", string("\xDC\x00", 2), TextEncoding::Utf16BE},
        {"high surrogate at the end", string("G\0\x00\xD8", 4), TextEncoding::Utf16LE},
        {"high surrogate before a letter", string("\xD8\x00\x00G", 4), TextEncoding::Utf16BE},
        {"beyond U+10FFFF", string("\x00\x00\x11\x00", 4), TextEncoding::Utf32LE},
        {"surrogate as a code point", string("\x00\x00\xD8\x00", 4), TextEncoding::Utf32BE},
        {"cut short", string("G\0\0\0X", 5), TextEncoding::Utf32LE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedText decoded;
        EXPECT_FALSE(DecodeFileBytesAs(c.bytes, {c.encoding, false, {}}, decoded));
        string marked;
        ASSERT_TRUE(EncodeFileBytes("", {c.encoding, true, {}}, marked));
        EXPECT_FALSE(DecodeFileBytesAs(marked + c.bytes, {c.encoding, true, {}}, decoded));
    }
    for (const TextEncoding encoding :
         {TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf32LE, TextEncoding::Utf32BE}) {
        string bytes;
        std::size_t failedAt = 0;
        // An overlong form, a surrogate and a character cut short.
        for (const string& bad : {string("G1\xC0\x80"), string("G1\xED\xA0\x80"), string("G1\xE2\x82")}) {
            EXPECT_FALSE(EncodeFileBytes(bad, {encoding, true, {}}, bytes, &failedAt));
            EXPECT_EQ(failedAt, 2u);
        }
    }
}

// Comments as CAM post-processors write them, in the code pages of their
// systems: each is recognised, shown as its letters and saved back as it was.
TEST(DecodeFileBytes, RecognisesTheCodePageOfUnmarkedFiles)
{
    struct Case {
        const char* page;
        string bytes;
        string text;
    };
    const string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80"; // Привет мир
    const Case cases[] = {
        {"WINDOWS-1251", "G1 X1 (\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0)\nM30\n", "G1 X1 (" + privet + ")\nM30\n"},
        {"KOI8-R", "(\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2)\n", "(" + privet + ")\n"},
        {"IBM866", "(\x8F\xE0\xA8\xA2\xA5\xE2 \xAC\xA8\xE0)\n", "(" + privet + ")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const DecodedText decoded = DecodeFileBytes(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, CodePageEncoding(c.page));
        string written;
        ASSERT_TRUE(EncodeFileBytes(decoded.text, decoded.encoding, written));
        EXPECT_EQ(written, c.bytes);
    }
}

TEST(DecodeFileBytes, TheDefaultCodePageServesWhenNothingIsRecognised)
{
    // One byte says nothing about its language.
    const string bytes = "G0 (\xE9)\n";
    const DecodedText russian = DecodeFileBytes(bytes, "WINDOWS-1251");
    const DecodedText western = DecodeFileBytes(bytes, "ISO-8859-1");
    string written;
    for (const DecodedText* decoded : {&russian, &western}) {
        EXPECT_NE(decoded->encoding.encoding, TextEncoding::Utf8);
        ASSERT_TRUE(EncodeFileBytes(decoded->text, decoded->encoding, written));
        EXPECT_EQ(written, bytes);
    }
    // Bytes the detector and the default cannot both read: 0x98 has no
    // letter in Windows-1251, so ISO-8859-1 keeps every byte.
    const string odd = string("(\xCF\xF0\xE8\x98)\n");
    const DecodedText decoded = DecodeFileBytes(odd, "WINDOWS-1251");
    ASSERT_TRUE(EncodeFileBytes(decoded.text, decoded.encoding, written));
    EXPECT_EQ(written, odd);
}

TEST(DefaultCodePage, FollowsThePreferenceThenTheInterfaceLanguage)
{
    EXPECT_EQ(DefaultCodePage("", "ru"), "WINDOWS-1251");
    EXPECT_EQ(DefaultCodePage("", ""), "ISO-8859-1");
    EXPECT_EQ(DefaultCodePage("koi8-r", ""), "KOI8-R");
    EXPECT_EQ(DefaultCodePage("no such page", "ru"), "WINDOWS-1251");
}

TEST(DecodeFileBytesAs, ReadsInTheChosenEncodingOrRefuses)
{
    const string cp1251 = "(\xCF\xF0\xE8)\n";
    DecodedText decoded;
    ASSERT_TRUE(DecodeFileBytesAs(cp1251, CodePageEncoding("KOI8-R"), decoded));
    EXPECT_EQ(decoded.text, "(\xD0\xBE\xD0\x9F\xD0\xA5)\n"); // (оПХ): what the user asked for
    EXPECT_EQ(decoded.encoding, CodePageEncoding("KOI8-R"));
    ASSERT_TRUE(DecodeFileBytesAs(cp1251, CodePageEncoding("WINDOWS-1251"), decoded));
    EXPECT_EQ(decoded.text, "(\xD0\x9F\xD1\x80\xD0\xB8)\n");
    // Not UTF-8, and 0x98 is no Windows-1251 letter.
    EXPECT_FALSE(DecodeFileBytesAs(cp1251, {TextEncoding::Utf8, false, {}}, decoded));
    EXPECT_FALSE(DecodeFileBytesAs("\x98", CodePageEncoding("WINDOWS-1251"), decoded));
    // A mark of the chosen encoding is dropped and kept for saving; UTF-16
    // without a mark is read as it is.
    ASSERT_TRUE(DecodeFileBytesAs(string("\xFF\xFEG\0", 4), {TextEncoding::Utf16LE, true, {}}, decoded));
    EXPECT_EQ(decoded.text, "G");
    EXPECT_TRUE(decoded.encoding.byteOrderMark);
    ASSERT_TRUE(DecodeFileBytesAs(string("G\0", 2), {TextEncoding::Utf16LE, true, {}}, decoded));
    EXPECT_EQ(decoded.text, "G");
    EXPECT_FALSE(decoded.encoding.byteOrderMark);
}

TEST(EncodeFileBytes, TellsWhichCharacterTheCodePageLacks)
{
    const string text = "G0 (\xD0\x9F\xD1\x80) (\xE2\x82\xAC)\n"; // (Пр) (€)
    string bytes;
    std::size_t failedAt = 0;
    EXPECT_FALSE(EncodeFileBytes(text, CodePageEncoding("KOI8-R"), bytes, &failedAt));
    EXPECT_EQ(Utf8CharacterAt(text, failedAt), "\xE2\x82\xAC");
    EXPECT_FALSE(EncodeFileBytes(text, {TextEncoding::Latin1, false, {}}, bytes, &failedAt));
    EXPECT_EQ(Utf8CharacterAt(text, failedAt), "\xD0\x9F");
    EXPECT_TRUE(EncodeFileBytes(text, CodePageEncoding("WINDOWS-1251"), bytes));
    EXPECT_EQ(bytes, "G0 (\xCF\xF0) (\x88)\n");
}

TEST(EncodingShownName, NamesWhatTheUserKnows)
{
    EXPECT_EQ(EncodingShownName({TextEncoding::Utf8, false, {}}), "UTF-8");
    EXPECT_EQ(EncodingShownName({TextEncoding::Utf8, true, {}}), "UTF-8 BOM");
    EXPECT_EQ(EncodingShownName({TextEncoding::Utf16LE, true, {}}), "UTF-16LE");
    EXPECT_EQ(EncodingShownName(CodePageEncoding("WINDOWS-1251")), "Windows-1251");
    EXPECT_EQ(EncodingShownName(CodePageEncoding("IBM866")), "CP866");
    EXPECT_EQ(EncodingShownName(CodePageEncoding("ISO-8859-1")), "ISO-8859-1");
    for (const FileEncoding& offered : OfferedEncodings())
        if (offered.encoding == TextEncoding::CodePage) {
            EXPECT_TRUE(IsKnownCodePage(offered.codePage)) << offered.codePage;
        }
}

TEST(IsValidUtf8, RejectsMalformedSequences)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xD0\x9F\xD1\x80\xD0\xB8")); // Cyrillic
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));         // U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));                // overlong NUL
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));            // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));            // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));        // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xD0"));                    // cut short
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));                // cut short
    EXPECT_FALSE(IsValidUtf8("\x80"));                    // lone continuation
}

TEST(LineEndLength, EndsLinesAsTheEditorDoes)
{
    const string text = "a\nb\rc\r\nd\r";
    EXPECT_EQ(LineEndLength(text, 0), 0u);
    EXPECT_EQ(LineEndLength(text, 1), 1u); // LF
    EXPECT_EQ(LineEndLength(text, 3), 1u); // lone CR
    EXPECT_EQ(LineEndLength(text, 5), 2u); // CR LF
    EXPECT_EQ(LineEndLength(text, 8), 1u); // CR at the end
    EXPECT_EQ(LineEndLength(text, 9), 0u); // past the end
}

TEST(Utf8PrefixLength, NeverCutsACharacter)
{
    const string text = "ab\xD0\x96\xE2\x82\xAC"; // a b Ж €
    EXPECT_EQ(Utf8PrefixLength(text, 2), 2u);
    EXPECT_EQ(Utf8PrefixLength(text, 3), 2u); // inside Ж
    EXPECT_EQ(Utf8PrefixLength(text, 4), 4u);
    EXPECT_EQ(Utf8PrefixLength(text, 6), 4u); // inside €
    EXPECT_EQ(Utf8PrefixLength(text, 100), text.size());
}

TEST(ValidUtf8, ReplacesOnlyMalformedBytes)
{
    EXPECT_EQ(ValidUtf8("G1 \xD0\x96"), "G1 \xD0\x96");
    EXPECT_EQ(ValidUtf8("a\xE9"
                        "b\xD0"),
              "a?b?");
    EXPECT_EQ(ValidUtf8("\xE2\x82x"), "??x");
}

} // namespace
