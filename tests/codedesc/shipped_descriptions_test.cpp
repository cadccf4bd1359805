// The description files shipped in data/resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "codedesc/codedefsreader.h"
#include "codedesc/gcodedescription.h"
#include "codedesc/placeholders.h"
#include "description_test_support.h"
#include "interpreter/cmdparser.h"
#include "interpreter/environmentsimple.h"
#include "prefs/apppaths.h"
#include "prefs/keywordsets.h"

namespace {

// BRELVO_SOURCE_DATA_DIR is a macro given to the build; the shipped files are read from its
// resources folder.
const std::string kResources = std::string(BRELVO_SOURCE_DATA_DIR) + "/resources/";

// Splits a keyword list on white space.
std::vector<std::string> Words(const char* list)
{
    std::istringstream in(list);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The placeholders of a text, each with the "X=" before it when it has one
// (the form whose word is left out when the line does not give it).
std::multiset<std::string> Placeholders(const std::string& text)
{
    std::multiset<std::string> found;
    // The search resumes two characters on, so "%%" is counted as one entry. A % in the last
    // position is not counted. For example, "Target: Z=%z." gives the entry "Z=%z".
    for (std::size_t i = text.find('%'); i != std::string::npos && i + 1 < text.size(); i = text.find('%', i + 2)) {
        const bool named = i >= 2 && text[i - 1] == '=' && std::isalpha(static_cast<unsigned char>(text[i - 2]));
        found.insert(named ? text.substr(i - 2, 4) : text.substr(i, 2));
    }
    return found;
}

bool HasCyrillic(const std::string& text)
{
    // U+0400-U+04FF: UTF-8 lead bytes 0xD0-0xD3.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xD0 && b <= 0xD3;
    });
}

// Map keys come out in sorted order, so two key vectors are equal only when both files define the
// same keys.
template <typename Map>
std::vector<typename Map::key_type> Keys(const Map& map)
{
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

// Loop values use the key form, where 382 stands for G38.2, and the message prints them back as
// G38.2. gcode_group gives -1 for a number the interpreter does not accept. Requiring more than 80
// accepted codes keeps the test from passing over an empty group table.
TEST(ShippedCodeDefs, DescribesEveryAcceptedGCode)
{
    const auto templates = ReadGCodeTemplatesFile(kResources + "code_defs.ini");
    ASSERT_FALSE(templates.empty());
    int accepted = 0;
    for (int g = 0; g <= 999; ++g) {
        if (Interpreter::gcode_group(g) == -1)
            continue;
        ++accepted;
        auto it = templates.find(g);
        EXPECT_TRUE(it != templates.end() && !it->second.empty()) << "G" << g / 10 << "." << g % 10;
    }
    EXPECT_GT(accepted, 80);
}

// M codes are keyed from GCODE_KEY_MCODE_BASE. Each of the three word entries must also contain
// its own placeholder.
TEST(ShippedCodeDefs, DescribesCommonMCodesAndTheWords)
{
    const auto templates = ReadGCodeTemplatesFile(kResources + "code_defs.ini");
    for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 48, 49, 60, 98, 99})
        EXPECT_EQ(templates.count(GCODE_KEY_MCODE_BASE + m), 1u) << "M" << m;
    ASSERT_EQ(templates.count(GCODE_KEY_AXIS_WORDS), 1u);
    ASSERT_EQ(templates.count(GCODE_KEY_SPINDLE_WORD), 1u);
    ASSERT_EQ(templates.count(GCODE_KEY_FEED_WORD), 1u);
    EXPECT_NE(templates.at(GCODE_KEY_AXIS_WORDS).find("%x"), std::string::npos);
    EXPECT_NE(templates.at(GCODE_KEY_SPINDLE_WORD).find("%s"), std::string::npos);
    EXPECT_NE(templates.at(GCODE_KEY_FEED_WORD).find("%f"), std::string::npos);
}

TEST(ShippedCodeDefs, DescribesEveryOWordKeyword)
{
    const auto templates = ReadGCodeTemplatesFile(kResources + "code_defs.ini");
    // The loop steps through every value from OWORD_SUB to OWORD_ENDREPEAT, and each one needs an
    // entry.
    for (int kind = Interpreter::OWORD_SUB; kind <= Interpreter::OWORD_ENDREPEAT; ++kind)
        EXPECT_EQ(templates.count(GCODE_KEY_OWORD_BASE + kind), 1u) << kind;
}

// After every %, the next character, upper-cased, must be one of these word letters. A % at the
// very end fails the ASSERT.
TEST(ShippedCodeDefs, PlaceholdersNameWordLetters)
{
    const std::string letters = "ABCXYZDEFIJKPQRSUVWHLT";
    for (const auto& [key, text] : ReadGCodeTemplatesFile(kResources + "code_defs.ini")) {
        for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 2)) {
            ASSERT_LT(i + 1, text.size()) << key;
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
            EXPECT_NE(letters.find(letter), std::string::npos) << key << ": " << text;
        }
    }
}

// Filled for a line that gives no words, a named placeholder must vanish; a leftover such as "F=F"
// fails here. An equals sign at either end of the text is skipped so that its neighbours can be
// read.
TEST(ShippedCodeDefs, ALineWithoutWordsShowsNoUnfilledPlaceholder)
{
    Interpreter::CmdParser block(nullptr);
    ASSERT_TRUE(block.parse("g0"));
    for (const char* name : {"code_defs.ini", "ru/code_defs.ini"}) {
        for (const auto& [key, text] : ReadGCodeTemplatesFile(kResources + name)) {
            const std::string filled = FillPlaceholders(text, block);
            for (std::size_t i = filled.find('='); i != std::string::npos; i = filled.find('=', i + 1)) {
                if (i == 0 || i + 1 >= filled.size())
                    continue;
                EXPECT_FALSE(std::toupper(static_cast<unsigned char>(filled[i - 1])) == filled[i + 1] &&
                             std::isupper(static_cast<unsigned char>(filled[i + 1])))
                    << name << " " << key << ": " << filled;
            }
        }
    }
}

// The translation must have the same keys, the same placeholders counted with their labels, the
// same number of line breaks, and some Cyrillic letters in every entry.
TEST(ShippedRussianCodeDefs, TranslatesEveryEntryKeepingItsWordsAndLines)
{
    const auto english = ReadGCodeTemplatesFile(kResources + "code_defs.ini");
    const auto russian = ReadGCodeTemplatesFile(kResources + "ru/code_defs.ini");
    ASSERT_EQ(Keys(russian), Keys(english));
    for (const auto& [key, text] : english) {
        const std::string& translated = russian.at(key);
        EXPECT_EQ(Placeholders(translated), Placeholders(text)) << key << ": " << translated;
        EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'), std::count(text.begin(), text.end(), '\n'))
            << key << ": " << translated;
        EXPECT_TRUE(HasCyrillic(translated)) << key << ": " << translated;
    }
}

TEST(ShippedRussianCodeDefs, TheRussianInterfaceDescribesALineWithItsValues)
{
    AppPaths paths(BRELVO_SOURCE_DATA_DIR, BRELVO_SOURCE_DATA_DIR, wxString());
    // With the language set to "ru", the resource lookup must resolve to the ru subfolder.
    paths.SetLanguageCode("ru");
    const std::string path = paths.GetResourcePath("code_defs.ini").utf8_string();
    EXPECT_EQ(path, kResources + "ru/code_defs.ini");

    Interpreter::EnvironmentSimple parameters;
    GCodeDescription description(path, &parameters);
    ASSERT_TRUE(description.Find("G1 X10 F100", ""));
    const EntryList entries = ListEntries(description);
    ASSERT_EQ(entries.size(), 2u); // G1 and the feed word
    EXPECT_EQ(entries[0].first, "G1");
    const std::string& move = entries[0].second;
    EXPECT_TRUE(HasCyrillic(move)) << move;
    for (const char* given : {"X=10", "F=100"})
        EXPECT_NE(move.find(given), std::string::npos) << move;
    // The Y and Z labels must be gone, since the line gives no such words, and no percent sign may
    // be left unfilled.
    for (const char* absent : {"%", "Y=", "Z="})
        EXPECT_EQ(move.find(absent), std::string::npos) << move;
    EXPECT_EQ(entries[1].first, "");
    EXPECT_TRUE(HasCyrillic(entries[1].second) && entries[1].second.find("100") != std::string::npos)
        << entries[1].second;
}

// Every word in the lexer's function, statement and unit keyword lists must have a non-empty
// description.
TEST(ShippedGcmcDefs, DescribesEveryKeywordOfTheLexer)
{
    const auto descriptions = ReadGcmcDescriptionsFile(kResources + "gcmc_code_defs.ini");
    for (const char* list : {kGcmcFunctionKeywords, kGcmcStatementKeywords, kGcmcUnitKeywords}) {
        for (const std::string& word : Words(list)) {
            auto it = descriptions.find(word);
            EXPECT_TRUE(it != descriptions.end() && !it->second.empty()) << word;
        }
    }
}

TEST(ShippedRussianGcmcDefs, TranslatesEveryDescriptionKeepingItsSignature)
{
    const auto english = ReadGcmcDescriptionsFile(kResources + "gcmc_code_defs.ini");
    const auto russian = ReadGcmcDescriptionsFile(kResources + "ru/gcmc_code_defs.ini");
    ASSERT_EQ(Keys(russian), Keys(english));
    for (const auto& [name, text] : english) {
        const std::string& translated = russian.at(name);
        EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'), std::count(text.begin(), text.end(), '\n'))
            << name << ": " << translated;
        // The first line is the written form of the call, so the translation must keep it byte for
        // byte.
        if (text.find('\n') != std::string::npos) { // the first line shows how it is written
            EXPECT_EQ(translated.substr(0, translated.find('\n')), text.substr(0, text.find('\n'))) << name;
        }
        EXPECT_TRUE(HasCyrillic(translated)) << name << ": " << translated;
    }
}

TEST(ShippedDefinitionFiles, NoLineIsSplitByTheReader)
{
    // English lines keep a margin; a Cyrillic letter takes two bytes, so the
    // translations are held to the reader's own limit, counted in bytes.
    const struct {
        const char* name;
        std::size_t limit;
    } files[] = {
        {"code_defs.ini", 400}, {"gcmc_code_defs.ini", 400}, {"ru/code_defs.ini", 511}, {"ru/gcmc_code_defs.ini", 511}};
    for (const auto& file : files) {
        std::ifstream in(kResources + file.name);
        ASSERT_TRUE(in) << file.name;
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            // getline strips the line break, so the size is the line's length in bytes without it.
            EXPECT_LT(line.size(), file.limit) << file.name << ":" << lineNumber;
        }
    }
}

} // namespace
