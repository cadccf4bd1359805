/*
 * Checks LoadMacros, which reads every lowercase ".xml" file in a folder into Macro records. The
 * tests cover file and macro order, the fields read from elements and attributes, choosing
 * language-suffixed elements, and leaving out broken files or macros while naming them in the
 * failure text. They also cover size and nesting limits, XmlElementDepth, unreadable files and a
 * missing folder. The MacroFolder fixture gives each test a fresh temporary folder that TearDown
 * removes with everything in it, so the files one test writes never reach another.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "macros/macrofile.h"
#include "macros/macroloader.h"

namespace {

// A macros folder of its own for each test.
class MacroFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so after the call `pattern` holds the
        // path of the folder it created.
        char pattern[] = "/tmp/brelvo-macros-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the bytes exactly as given, including the BOM and any '\r'.
        std::ofstream(m_dir + "/" + name, std::ios::binary) << text;
    }
    wxString Dir() const { return wxString::FromUTF8(m_dir); }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Collects macro names as UTF-8 so they can be compared with std::string lists.
    std::vector<std::string> Names(const std::vector<Macro>& macros)
    {
        std::vector<std::string> names;
        for (const Macro& m : macros)
            names.push_back(m.name.utf8_string());
        return names;
    }

    std::string m_dir;
};

// The smallest file that loads: a macroses root holding one macros element with only a name.
std::string OneMacro(const std::string& name)
{
    return "<macroses><macros><name>" + name + "</name></macros></macroses>";
}

} // namespace

TEST_F(MacroFolder, FilesInNameOrderMacrosInDocumentOrder)
{
    Write("b.xml", OneMacro("b1"));
    Write("a.xml", "<macroses><macros><name>a1</name></macros>"
                   "<other/><macros><name>a2</name></macros></macroses>");
    // Files sort by byte value, and 'B' (0x42) comes before 'a' (0x61), so B.xml loads before
    // a.xml and b.xml.
    Write("B.xml", OneMacro("B")); // capitals sort first
    Write("c.XML", OneMacro("not xml"));
    Write("c.xml.bak", OneMacro("not xml either"));
    // A folder whose name ends in ".xml" is skipped, like c.XML and c.xml.bak.
    ASSERT_EQ(::mkdir(Path("d.xml").c_str(), 0700), 0); // a folder, not a file
    // The vector starts with one default Macro. Only the four loaded names remain afterwards, so
    // LoadMacros replaces the vector's contents instead of adding to them.
    std::vector<Macro> macros{Macro()};
    const MacroLoadResult result = LoadMacros(Dir(), "", macros);
    EXPECT_TRUE(result.ok) << result.failure;
    EXPECT_EQ(Names(macros), (std::vector<std::string>{"B", "a1", "a2", "b1"}));
}

TEST_F(MacroFolder, TheFieldsOfAMacroAndItsArguments)
{
    // The file starts with a UTF-8 BOM and an XML declaration. It also holds an unknown element,
    // an unknown attribute and a <note/> among the arguments, and none of these stop the load.
    Write("m.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<macroses>\n"
                   " <macros>\n"
                   "  <name>Pocket</name><desc>A &amp; B</desc>\n"
                   "  <gcmc>pocket.gcmc</gcmc><image>pocket.png</image>\n"
                   "  <include>pocket.inc.gcmc</include><function>pocket(w)</function>\n"
                   "  <unknown>ignored</unknown>\n"
                   "  <arguments>\n"
                   "   <argument ref=\"w\" type=\"scalar\" defvalue=\"40\" other=\"x\" min=\"0\" min_open=\"yes\" "
                   "max=\"1000.5\" max_open=\"no\" integer=\"no\">\n"
                   "    <name>Width</name><desc>Pocket width</desc>\n"
                   "   </argument>\n"
                   "   <note/>\n"
                   "   <argument ref=\"side\" type=\"list\" defvalue=\"1\">\n"
                   "    <name>Side</name>\n"
                   "    <list value=\"0\" name=\"Inside\"/><list value=\"1\" name=\"Outside\"/>\n"
                   "   </argument>\n"
                   "   <argument ref=\"n\"/>\n"
                   "  </arguments>\n"
                   " </macros>\n"
                   "</macroses>\n");
    std::vector<Macro> macros;
    ASSERT_TRUE(LoadMacros(Dir(), "", macros).ok);
    ASSERT_EQ(macros.size(), 1u);
    const Macro& m = macros[0];
    EXPECT_EQ(m.name, "Pocket");
    // The &amp; entity is decoded to "&".
    EXPECT_EQ(m.desc, "A & B");
    EXPECT_EQ(m.gcmc, "pocket.gcmc");
    EXPECT_EQ(m.image, "pocket.png");
    EXPECT_EQ(m.include, "pocket.inc.gcmc");
    EXPECT_EQ(m.function, "pocket(w)");
    ASSERT_EQ(m.arguments.size(), 3u);
    EXPECT_EQ(m.arguments[0].ref, "w");
    EXPECT_TRUE(m.arguments[0].IsScalar());
    EXPECT_EQ(m.arguments[0].defvalue, "40");
    EXPECT_EQ(m.arguments[0].name, "Width");
    EXPECT_EQ(m.arguments[0].desc, "Pocket width");
    EXPECT_TRUE(m.arguments[0].list.empty());
    EXPECT_EQ(m.arguments[0].range.min, "0");
    // "yes" reads as true and "no" as false for the open and integer flags.
    EXPECT_TRUE(m.arguments[0].range.minOpen);
    EXPECT_EQ(m.arguments[0].range.max, "1000.5");
    EXPECT_FALSE(m.arguments[0].range.maxOpen);
    EXPECT_FALSE(m.arguments[0].range.integer);
    // An argument with no bound attributes has no range set.
    EXPECT_FALSE(m.arguments[1].range.IsSet());
    EXPECT_TRUE(m.arguments[1].IsList());
    ASSERT_EQ(m.arguments[1].list.size(), 2u);
    EXPECT_EQ(m.arguments[1].list[1].value, "1");
    EXPECT_EQ(m.arguments[1].list[1].name, "Outside");
    // An argument with nothing but its ref: a plain text field, no default.
    EXPECT_EQ(m.arguments[2].ref, "n");
    EXPECT_EQ(m.arguments[2].type, "");
    EXPECT_EQ(m.arguments[2].defvalue, "");
}

// With language "ru", whichever of the plain element and its _ru form comes later wins. The name
// goes plain then _ru, giving "Карман". The desc goes _ru then plain, giving "Description". List
// names follow the same rule by attribute order. A name_de element plays no part in a "ru" load.
TEST_F(MacroFolder, TheLaterOfPlainAndLanguageElementWins)
{
    Write("m.xml", "<macroses>"
                   "<macros><name>Pocket</name><name_ru>Карман</name_ru>"
                   " <desc_ru>Описание</desc_ru><desc>Description</desc>"
                   " <arguments><argument ref=\"s\" type=\"list\">"
                   "  <name_ru>Сторона</name_ru><name>Side</name>"
                   "  <list value=\"0\" name=\"Inside\" name_ru=\"Внутри\"/>"
                   "  <list value=\"1\" name_ru=\"Снаружи\" name=\"Outside\"/>"
                   " </argument></arguments></macros>"
                   "<macros><name_de>Tasche</name_de><name>Only plain</name></macros>"
                   "</macroses>");
    std::vector<Macro> ru;
    ASSERT_TRUE(LoadMacros(Dir(), "ru", ru).ok);
    ASSERT_EQ(ru.size(), 2u);
    EXPECT_EQ(ru[0].name.utf8_string(), "Карман");
    EXPECT_EQ(ru[0].desc, "Description");
    EXPECT_EQ(ru[0].arguments[0].name, "Side");
    EXPECT_EQ(ru[0].arguments[0].list[0].name.utf8_string(), "Внутри");
    EXPECT_EQ(ru[0].arguments[0].list[1].name, "Outside");
    EXPECT_EQ(ru[1].name, "Only plain");

    // English reads the plain elements only.
    std::vector<Macro> en;
    ASSERT_TRUE(LoadMacros(Dir(), "", en).ok);
    EXPECT_EQ(en[0].name, "Pocket");
    EXPECT_EQ(en[0].arguments[0].name, "Side");
    EXPECT_EQ(en[0].arguments[0].list[0].name, "Inside");
}

// a.xml's only top-level element is <other>, so it adds nothing. b.xml has a macroses element
// after <other/> at the top level, and that one is still read. Neither file counts as a failure.
TEST_F(MacroFolder, FilesWithoutTheRootElementAddNothing)
{
    Write("a.xml", "<other><macros><name>x</name></macros></other>");
    Write("b.xml", "<other/><macroses><macros><name>second root</name></macros></macroses>");
    Write("c.xml", OneMacro("c"));
    std::vector<Macro> macros;
    EXPECT_TRUE(LoadMacros(Dir(), "", macros).ok);
    EXPECT_EQ(Names(macros), (std::vector<std::string>{"second root", "c"}));
}

TEST_F(MacroFolder, ABrokenFileIsNamedAndTheOthersLoad)
{
    std::string nested;
    // 40000 nested elements stand far past the 64-level limit that the loader checks before
    // reading.
    for (int i = 0; i < 40000; ++i)
        nested += "<a>";
    const struct {
        std::string text;
        const char* failure;
    } cases[] = {
        {"", "Empty macros file"},
        {"no xml here", "expected <"},
        {"<macroses><macros><name>x</name></macros>", "unexpected end of data"},
        // The reader recurses per level: this one overflowed the stack.
        {"<macroses>" + nested, "nested deeper than 64 levels"},
        {std::string(5u << 20, ' '), "larger than 4 MB"},
    };
    // Each broken b.xml sits between two good files. The load fails, yet "first" and "after" still
    // come through.
    for (const auto& c : cases) {
        Write("a.xml", OneMacro("first"));
        Write("b.xml", c.text);
        Write("c.xml", OneMacro("after"));
        std::vector<Macro> macros;
        const MacroLoadResult result = LoadMacros(Dir(), "", macros);
        EXPECT_FALSE(result.ok) << c.failure;
        // rfind with position 0 equals 0 only when the failure text starts with the path of b.xml
        // followed by ": ".
        EXPECT_EQ(result.failure.utf8_string().rfind(Path("b.xml") + ": ", 0), 0u) << result.failure;
        EXPECT_NE(result.failure.utf8_string().find(c.failure), std::string::npos)
            << c.failure << ": " << result.failure;
        EXPECT_EQ(Names(macros), (std::vector<std::string>{"first", "after"})) << c.failure;
    }
}

// Each bad macro is the second in its file. A macro with a name is named in quotes; one without a
// usable name is named by its place, "#2". Both good macros around it still load.
TEST_F(MacroFolder, MacrosThatCanNotGoIntoCodeAreLeftOutAndNamed)
{
    const struct {
        std::string macro;
        const char* problem;
    } cases[] = {
        {"<macros><desc>no name</desc></macros>", "#2 left out: the macro has no name"},
        {"<macros><name>bad \xFF utf</name></macros>", "#2 left out: a text is not UTF-8"},
        {"<macros><name>Inc</name><include>a.gcmc\"); while(1){} //</include></macros>",
         "\"Inc\" left out: its include file name has a quote"},
        {"<macros><name>Ref</name><arguments><argument ref=\"w=1;while(1){}\"/></arguments></macros>",
         "the argument \"w=1;while(1){}\" is no GCMC name"},
        {"<macros><name>Def</name><arguments><argument ref=\"w\" defvalue=\"1;while(1){}\"/>"
         "</arguments></macros>",
         "the default value of \"w\" can not go into the code"},
        {"<macros><name>Sc</name><arguments><argument ref=\"w\" type=\"scalar\" defvalue=\"1+x\"/>"
         "</arguments></macros>",
         "the default value of \"w\""},
        {"<macros><name>List</name><arguments><argument ref=\"w\" type=\"list\">"
         "<list value=\"1}\" name=\"one\"/></argument></arguments></macros>",
         "a list value of \"w\" can not go into the code"},
        {"<macros><name>R1</name><arguments><argument ref=\"w\" type=\"scalar\" min=\"1e3\"/>"
         "</arguments></macros>",
         "the range of \"w\" is wrong: a bound is no number"},
        {"<macros><name>R2</name><arguments><argument ref=\"w\" type=\"scalar\" max=\"\"/>"
         "</arguments></macros>",
         "the range of \"w\" is wrong: a bound is no number"},
        {"<macros><name>R3</name><arguments><argument ref=\"w\" type=\"scalar\" integer=\"true\"/>"
         "</arguments></macros>",
         "the range of \"w\" is wrong: a bound is no number"},
        {"<macros><name>R4</name><arguments><argument ref=\"w\" type=\"scalar\" min_open=\"yes\"/>"
         "</arguments></macros>",
         "the range of \"w\" is wrong: a bound is no number"},
        {"<macros><name>R5</name><arguments><argument ref=\"w\" type=\"scalar\" min=\"5\" max=\"4\"/>"
         "</arguments></macros>",
         "the range of \"w\" is wrong: the minimum is not below the maximum"},
        {"<macros><name>R6</name><arguments><argument ref=\"w\" type=\"scalar\" min=\"5\" max=\"5\" "
         "max_open=\"yes\"/></arguments></macros>",
         "the range of \"w\" is wrong: the minimum is not below the maximum"},
        {"<macros><name>R7</name><arguments><argument ref=\"w\" type=\"scalar\" min=\"1.2\" max=\"1.8\" "
         "integer=\"yes\"/></arguments></macros>",
         "the range of \"w\" is wrong: no whole number lies in the range"},
        {"<macros><name>R8</name><arguments><argument ref=\"w\" type=\"list\" min=\"0\">"
         "<list value=\"1\" name=\"one\"/></argument></arguments></macros>",
         "the range of \"w\" is wrong: only a number has a range"},
        {"<macros><name>R9</name><arguments><argument ref=\"w\" type=\"scalar\" defvalue=\"0\" min=\"0\" "
         "min_open=\"yes\"/></arguments></macros>",
         "the default value of \"w\" is outside its range"},
        {"<macros><name>R10</name><arguments><argument ref=\"w\" type=\"scalar\" defvalue=\"2.5\" "
         "integer=\"yes\"/></arguments></macros>",
         "the default value of \"w\" is outside its range"},
    };
    for (const auto& c : cases) {
        // The bad macro goes between "good" and "also good", so a failure that dropped its
        // neighbours would show up in the names.
        Write("m.xml", "<macroses><macros><name>good</name></macros>" + c.macro +
                           "<macros><name>also good</name></macros></macroses>");
        std::vector<Macro> macros;
        const MacroLoadResult result = LoadMacros(Dir(), "", macros);
        EXPECT_FALSE(result.ok) << c.problem;
        // The failure names the file path followed by ": Macro ".
        EXPECT_NE(result.failure.utf8_string().find(Path("m.xml") + ": Macro "), std::string::npos) << result.failure;
        EXPECT_NE(result.failure.utf8_string().find(c.problem), std::string::npos)
            << c.problem << ": " << result.failure;
        EXPECT_EQ(Names(macros), (std::vector<std::string>{"good", "also good"})) << c.problem;
    }
}

TEST(XmlElementDepth, CountsElementsNotMarkup)
{
    // The "<d>" inside an attribute value is not counted: a holds c holds e, giving depth 3.
    EXPECT_EQ(XmlElementDepth("<a><b/><c x=\"<d>\"><e>t</e></c></a>", 64), 3);
    // The declaration, the comment and the CDATA section add no depth, so only <a/> counts.
    EXPECT_EQ(XmlElementDepth("<?xml version=\"1.0\"?><!-- <a><a> --><![CDATA[<a><a>]]><a/>", 64), 1);
    // With a limit of 2, counting stops at the third level and returns 3, one past the limit.
    EXPECT_EQ(XmlElementDepth("<a><a><a><a>", 2), 3); // stops once past the limit
}

TEST_F(MacroFolder, AnUnreadableFileNamesItsPath)
{
    Write("a.xml", OneMacro("a"));
    // Mode 0 takes every permission off the file.
    ASSERT_EQ(::chmod(Path("a.xml").c_str(), 0), 0);
    // Root reads any file: the loading runs as another user for a moment,
    // in a folder that user may list.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    std::vector<Macro> macros;
    const MacroLoadResult result = LoadMacros(Dir(), "", macros);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_FALSE(result.ok);
    // The whole failure text is just the message and the path.
    EXPECT_EQ(result.failure.utf8_string(), "Can not open file: " + Path("a.xml"));
}

TEST_F(MacroFolder, AMissingFolderIsAFailure)
{
    // The vector again starts with one Macro and ends up empty even though the load fails.
    std::vector<Macro> macros{Macro()};
    const MacroLoadResult result = LoadMacros(Dir() + "/missing", "", macros);
    EXPECT_FALSE(result.ok);
    // The failure names the path it could not read, which contains "missing".
    EXPECT_NE(result.failure.Find("missing"), wxNOT_FOUND);
    EXPECT_TRUE(macros.empty());
}
