// The description files shipped in data/resources.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "codedesc/codedefsreader.h"
#include "codedesc/placeholders.h"
#include "interpreter/cmdparser.h"
#include "prefs/keywordsets.h"

namespace {

const std::string kResources = std::string(BRELVO_SOURCE_DATA_DIR) + "/resources/";

std::vector<std::string> Words(const char* list)
{
    std::istringstream in(list);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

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
    for (int kind = Interpreter::OWORD_SUB; kind <= Interpreter::OWORD_ENDREPEAT; ++kind)
        EXPECT_EQ(templates.count(GCODE_KEY_OWORD_BASE + kind), 1u) << kind;
}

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

TEST(ShippedCodeDefs, ALineWithoutWordsShowsNoUnfilledPlaceholder)
{
    Interpreter::CmdParser block(nullptr);
    ASSERT_TRUE(block.parse("g0"));
    for (const auto& [key, text] : ReadGCodeTemplatesFile(kResources + "code_defs.ini")) {
        const std::string filled = FillPlaceholders(text, block);
        for (std::size_t i = filled.find('='); i != std::string::npos; i = filled.find('=', i + 1)) {
            if (i == 0 || i + 1 >= filled.size())
                continue;
            EXPECT_FALSE(std::toupper(static_cast<unsigned char>(filled[i - 1])) == filled[i + 1] &&
                         std::isupper(static_cast<unsigned char>(filled[i + 1])))
                << key << ": " << filled;
        }
    }
}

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

TEST(ShippedDefinitionFiles, NoLineIsSplitByTheReader)
{
    for (const char* name : {"code_defs.ini", "gcmc_code_defs.ini"}) {
        std::ifstream in(kResources + name);
        ASSERT_TRUE(in) << name;
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            EXPECT_LT(line.size(), 400u) << name << ":" << lineNumber;
        }
    }
}

} // namespace
